#pragma once
// The section files last opened or saved, newest first, as the File menu's
// "Recent Files" lists them. The list is kept in the program's settings.
#include <QString>
#include <QStringList>

namespace korsec::ui {

// How many files the list keeps.
constexpr int RECENT_FILE_COUNT = 8;

// LIST with PATH put in front: an entry naming the same file (the same
// canonical path) goes, and the list keeps its newest RECENT_FILE_COUNT.
QStringList WithRecentFile(QStringList list, const QString& path);
// LIST without the entries naming the same file as PATH.
QStringList WithoutRecentFile(QStringList list, const QString& path);

// The list as the settings keep it, and keeping a new one.
QStringList LoadRecentFiles();
void SaveRecentFiles(const QStringList& list);

} // namespace korsec::ui
