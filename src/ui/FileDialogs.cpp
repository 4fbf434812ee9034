#include "ui/FileDialogs.h"

#include "analysis/MomentConvention.h"
#include "ui/MainWindow.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace korsec::ui {

const char* const SAVE_CHANGES_QUESTION = "The section has unsaved changes. Save them first?";

QString QtFileFilter(const char* filter)
{
    const QStringList parts = QString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

QString QtFileDialogs::OpenFileName(QWidget* parent, const char* filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QtFileFilter(filter));
}

// The name is written exactly as chosen: no extension is added.
QString QtFileDialogs::SaveFileName(QWidget* parent, const char* filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), QtFileFilter(filter));
}

FileDialogs::Answer QtFileDialogs::AskSaveChanges(QWidget* parent)
{
    switch (QMessageBox::question(parent, APPLICATION_TITLE, SAVE_CHANGES_QUESTION,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// "Keep" is the default: Enter reads the file as its format says.
bool QtFileDialogs::AskSwapLoadMoments(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, APPLICATION_TITLE, LOAD_COLUMNS_QUESTION, QMessageBox::NoButton, parent);
    QPushButton* swap = box.addButton("Swap", QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton("Keep", QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == swap;
}

} // namespace korsec::ui
