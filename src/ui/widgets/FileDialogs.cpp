/*
 * Turns the program's filter texts into Qt's file dialogs and the user's choices back into plain
 * names and answers. A save runs through SaveFileName, which takes the raw name and pattern number
 * from the virtual ChooseSaveFile and then completes the extension, so every implementation of the
 * interface gets the same completion. The Qt open and save dialogs start in the folder kept for
 * their filter and store the folder again once a file is chosen.
 */
#include "ui/widgets/FileDialogs.h"

#include "analysis/MomentConvention.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/KeptSettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace korsec::ui {

const char* const SAVE_CHANGES_QUESTION = "The section has unsaved changes. Save them first?";

QString QtFileFilter(const char* filter)
{
    // The parts alternate caption and pattern: "Picture|*.jpg;*.jpeg" becomes "Picture (*.jpg
    // *.jpeg)". A last caption without a pattern is dropped by the loop's bound.
    const QStringList parts = QString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

// Each kind of file starts in the folder one of its kind was last chosen in.
QString QtFileDialogs::OpenFileName(QWidget* parent, const char* filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, QString(), LastFolder(filter), QtFileFilter(filter));
    KeepLastFolder(filter, path);
    return path;
}

QString FilterExtension(const char* filter, int index)
{
    const QStringList parts = QString(filter).split('|');
    // Pattern INDEX is part 2 * index + 1, so index 1 needs four parts. A negative index arrives
    // here when indexOf did not find the chosen filter.
    if (index < 0 || 2 * index + 1 >= parts.size())
        return {};
    const QString pattern = parts[2 * index + 1].split(';').first().trimmed();
    const qsizetype dot = pattern.lastIndexOf('.');
    const QString extension = dot < 0 ? QString() : pattern.mid(dot + 1);
    return extension.contains('*') || extension.contains('?') ? QString() : extension;
}

QString WithFilterExtension(const QString& name, const char* filter, int index)
{
    const QString extension = FilterExtension(filter, index);
    const QString file = QFileInfo(name).fileName();
    // Only the file part is searched for a dot, so a dotted folder name does not count as an
    // extension. "mycol." counts as having none and gets just "sec" after its dot.
    if (name.isEmpty() || extension.isEmpty() || file.isEmpty() || (file.contains('.') && !file.endsWith('.')))
        return name;
    return name.endsWith('.') ? name + extension : name + "." + extension;
}

QString FileDialogs::SaveFileName(QWidget* parent, const char* filter)
{
    const SaveChoice choice = ChooseSaveFile(parent, filter);
    return WithFilterExtension(choice.name, filter, choice.filter);
}

FileDialogs::SaveChoice QtFileDialogs::ChooseSaveFile(QWidget* parent, const char* filter)
{
    QFileDialog dialog(parent, QString(), LastFolder(filter), QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = dialog.nameFilters();
    // filterSelected comes only when the user picks a filter, so the suffix of the first one is
    // set beforehand.
    dialog.setDefaultSuffix(FilterExtension(filter, 0));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(FilterExtension(filter, static_cast<int>(filters.indexOf(chosen))));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    KeepLastFolder(filter, dialog.selectedFiles().first());
    return {dialog.selectedFiles().first(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

FileDialogs::Answer QtFileDialogs::AskSaveChanges(QWidget* parent)
{
    switch (QMessageBox::question(parent, APPLICATION_TITLE, SAVE_CHANGES_QUESTION,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box without choosing a button also ends as Cancel.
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
