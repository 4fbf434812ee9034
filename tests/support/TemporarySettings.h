#pragma once
// Window tests keep the program's settings (the recent files among them) in
// a folder of their own that goes with the test, never in the user's.
#include <QSettings>
#include <QTemporaryDir>

namespace korsec::test {

struct TemporarySettings {
    TemporarySettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }
    QTemporaryDir dir;
};

} // namespace korsec::test
