#pragma once
// The handler boundary of the rebar dialogs: run a core command, show a
// refused number or position through the notifier, and say what it did.
#include "model/RebarEdit.h"
#include "util/Errors.h"
#include "util/Notifier.h"

namespace korsec::ui {

template <class Command> RebarCommandResult RunRebarCommand(Notifier& notifier, Command command)
{
    try {
        return command();
    } catch (const ConversionError& e) {
        notifier.Message(e.message());
    } catch (const std::runtime_error& e) { // InputError, ArithmeticError
        notifier.Message(e.what());
    }
    return {};
}

} // namespace korsec::ui
