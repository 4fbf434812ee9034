#include "ui/widgets/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace korsec::ui {

namespace {

const char* const RECENT_FILES_KEY = "RecentFiles";

// The path that names a file one way only: links and ".." resolved where the
// file exists, the absolute path where it does not (any more).
QString SameFile(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QStringList WithoutRecentFile(QStringList list, const QString& path)
{
    const QString same = SameFile(path);
    list.removeIf([&](const QString& entry) { return SameFile(entry) == same; });
    return list;
}

QStringList WithRecentFile(QStringList list, const QString& path)
{
    list = WithoutRecentFile(std::move(list), path);
    list.prepend(SameFile(path));
    while (list.size() > RECENT_FILE_COUNT)
        list.removeLast();
    return list;
}

QStringList LoadRecentFiles()
{
    return QSettings().value(RECENT_FILES_KEY).toStringList();
}

void SaveRecentFiles(const QStringList& list)
{
    QSettings().setValue(RECENT_FILES_KEY, list);
}

} // namespace korsec::ui
