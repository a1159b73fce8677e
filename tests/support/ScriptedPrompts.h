#pragma once

#include "store/Prompts.h"

#include <QStringList>

namespace testsupport {

// Answers questions from a list and remembers what was said.
class ScriptedPrompts : public store::Prompts {
public:
    explicit ScriptedPrompts(QList<bool> answers = {}) : answers_(std::move(answers)) {}

    void inform(const QString& message) override { messages << message; }
    bool ask(const QString& question) override
    {
        questions << question;
        return answers_.isEmpty() ? false : answers_.takeFirst();
    }

    void beep() override { ++beeps; }
    std::optional<QString> askSecret(const QString& question) override
    {
        questions << question;
        if (secrets.isEmpty())
            return std::nullopt;
        return secrets.takeFirst();
    }

    QStringList secrets;  // what askSecret answers, in turn; nothing once they run out

    QStringList messages;
    QStringList questions;
    int beeps = 0;

private:
    QList<bool> answers_;
};

}  // namespace testsupport
