#pragma once
// The desktop program's Notifier: a message box for each message, a Yes/No
// box for each question, both titled with the application title.
#include "util/Notifier.h"

namespace korsec::ui {

class MessageBoxNotifier : public Notifier {
public:
    void Message(const std::string& text) override;
    bool Ask(const std::string& question) override;
};

} // namespace korsec::ui
