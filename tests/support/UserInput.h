#pragma once
// Typing and clicking as a user does, for the window tests.
#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QtTest>

namespace korsec::test {

// Replaces the edit's text as a user would: select everything, type.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The item TEXT of the menu MENU in W's menu bar (nullptr when there is none).
inline QAction* MenuItem(const QMainWindow& w, const QString& menu, const QString& text)
{
    for (QAction* top : w.menuBar()->actions())
        if (QString(top->text()).remove('&') == menu && top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->text() == text)
                    return item;
    return nullptr;
}

// The edit beside the caption CAPTION in WINDOW's form grids, as an engineer
// finds it on the screen; nullptr when there is none.
inline QLineEdit* EditBeside(QWidget* window, const QString& caption)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        auto* grid = label->parentWidget() ? qobject_cast<QGridLayout*>(label->parentWidget()->layout()) : nullptr;
        if (label->text() != caption || !grid)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        QLayoutItem* beside = grid->itemAtPosition(row, column + 1);
        if (auto* edit = beside ? qobject_cast<QLineEdit*>(beside->widget()) : nullptr)
            return edit;
    }
    return nullptr;
}

// The text of that edit, as an engineer reads it off the screen ("" with a
// failure when there is none).
inline QString TextBeside(QWidget* window, const QString& caption)
{
    if (QLineEdit* edit = EditBeside(window, caption))
        return edit->text();
    [&] { QFAIL(qPrintable("No edit beside " + caption)); }();
    return {};
}

} // namespace korsec::test
