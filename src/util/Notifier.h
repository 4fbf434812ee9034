#pragma once
// How a running command talks to the user without stopping: plain messages
// that let the computation go on ("Singular matrix.") and Yes/No questions.
// The desktop program shows message boxes; tests record.
#include <string>
#include <vector>

namespace korsec {

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Message(const std::string& text) = 0;
    virtual bool Ask(const std::string& question) = 0;
};

// Keeps every message and question; answers questions with a fixed reply.
class RecordingNotifier : public Notifier {
public:
    explicit RecordingNotifier(bool answer = true) : answer_(answer) {}
    void Message(const std::string& text) override { messages.push_back(text); }
    bool Ask(const std::string& question) override
    {
        questions.push_back(question);
        return answer_;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;

private:
    bool answer_;
};

} // namespace korsec
