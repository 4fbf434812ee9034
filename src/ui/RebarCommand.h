#pragma once
// The handler boundary of the rebar dialogs: run a core command, show a
// refused number or position through the notifier, and say what it did.
#include "model/RebarEdit.h"
#include "ui/HandlerGuard.h"

namespace korsec::ui {

template <class Command> RebarCommandResult RunRebarCommand(Notifier& notifier, Command command)
{
    RebarCommandResult result;
    RunGuarded(notifier, [&] { result = command(); });
    return result;
}

} // namespace korsec::ui
