#pragma once
// A row of a window's form: a caption and the edit beside it.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace korsec::ui {

// An edit holding TEXT in column 1 of ROW, its caption LABEL in column 0.
inline QLineEdit* LabelledEdit(QGridLayout* grid, int row, const char* label, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace korsec::ui
