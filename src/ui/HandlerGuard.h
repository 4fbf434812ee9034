#pragma once
// The boundary of a window's event handler: a command that stops with one of
// the program's errors shows its text through the Notifier; what the command
// wrote before it stopped stays written.
#include "util/Errors.h"
#include "util/Notifier.h"

#include <stdexcept>
#include <utility>

namespace korsec::ui {

// Runs COMMAND; true when it finished, false when it stopped with a message.
template <class Command> bool RunGuarded(Notifier& notifier, Command&& command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const ConversionError& e) {
        notifier.Message(e.message());
    } catch (const std::runtime_error& e) {
        notifier.Message(e.what());
    }
    return false;
}

} // namespace korsec::ui
