#pragma once

#include <QString>

namespace store {

// How an operation tells the user something or asks a yes/no question midway. The
// program answers with its alert windows, the command-line tool with its flags or the
// terminal, tests with scripted answers.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A refusal or a notice: beep and show the message.
    virtual void inform(const QString& message) = 0;
    // A yes/no question; true for yes.
    virtual bool ask(const QString& question) = 0;
    // The beep that goes before some questions (a refusal's comes with inform).
    virtual void beep() {}
    bool askAfterBeep(const QString& question)
    {
        beep();
        return ask(question);
    }
};

}  // namespace store
