#pragma once
// The boundary of a window's event handler: a command that stops with an
// error shows its text through the Notifier (a file's faults with their line
// number); what the command wrote before it stopped stays written.
#include "util/Notifier.h"

#include <exception>
#include <utility>

namespace korsec::ui {

// Runs COMMAND; true when it finished, false when it stopped with a message.
template <class Command> bool RunGuarded(Notifier& notifier, Command&& command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& e) {
        notifier.Message(e.what());
    }
    return false;
}

} // namespace korsec::ui
