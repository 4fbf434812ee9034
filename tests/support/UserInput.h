#pragma once
// Typing and clicking as a user does, for the window tests.
#include <QAbstractButton>
#include <QLineEdit>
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

} // namespace korsec::test
