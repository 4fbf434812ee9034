#pragma once
// The boundary of a window's event handler: a command that stops with an
// error shows its text through the Notifier (a file's faults with their line
// number); what the command wrote before it stopped stays written.
#include "util/Notifier.h"

#include <QString>

#include <exception>
#include <utility>

class QLineEdit;

namespace korsec::ui {

// Shows the text of the error a command stopped with. A number that did not
// convert names the edit it was typed into, by its caption ("Axial Force
// (kN): 'abc' is not a valid floating point value"), and the cursor is put
// into that edit with the text selected, its window brought to the front.
// The edit is the one of the program's windows (the front window first)
// whose text gives exactly this message; a text no edit holds (a file's)
// keeps its message as it is.
void ShowError(Notifier& notifier, const std::exception& e);

// The caption of an edit as the user reads it beside the edit: the label
// of its form row, else the nearest label left of it in its grid row, with
// the column heading above it when there is one ("Top Rebar Number"), else
// the label before it in its row; a caption that another edit of the window
// shares gets its group's title in front ("Transition X-Dir(mm)").
QString FieldCaption(const QLineEdit* edit);

// Runs COMMAND; true when it finished, false when it stopped with a message.
template <class Command> bool RunGuarded(Notifier& notifier, Command&& command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& e) {
        ShowError(notifier, e);
    }
    return false;
}

} // namespace korsec::ui
