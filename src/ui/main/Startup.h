#pragma once
// What happens between launching the program and its main window appearing.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QStringList>

class QApplication;

namespace korsec::ui {

// The application's title (the taskbar text): "KOR Section v1.0".
void InitialiseApplication();

// `korsec FILE.sec`: ARGUMENTS as the application has them, the program
// first. Opens the file into the model; a file the reader refuses is reported
// through NOTIFIER with the reader's message and the program goes on with an
// empty section, whatever part of the file had been read. True when the
// file was read.
bool OpenStartupSection(SectionModel& model, const QStringList& arguments, Notifier& notifier);

// The whole run: splash, title, windows, the file of the command line, the
// message loop. Returns the exit code.
int RunProgram(QApplication& app);

} // namespace korsec::ui
