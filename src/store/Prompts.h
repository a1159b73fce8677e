#pragma once

#include <QString>

#include <optional>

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
    // A secret typed by the user (a certificate's password), never shown or kept by the
    // asker; nothing when the user gives none or there is no one to ask.
    virtual std::optional<QString> askSecret(const QString& question)
    {
        (void)question;
        return std::nullopt;
    }
    // The beep that goes before some questions (a refusal's comes with inform).
    virtual void beep() {}
    bool askAfterBeep(const QString& question)
    {
        beep();
        return ask(question);
    }
};

}  // namespace store
