#pragma once

#include "store/Prompts.h"

#include <QTextStream>

namespace cli {

// Answers questions as --yes/--no say; without them asks on the terminal, and says "no"
// when there is none. Messages go to standard error.
class CliPrompts : public store::Prompts {
public:
    enum class Answer { Ask, Yes, No };
    CliPrompts(QTextStream& err, Answer answer) : err_(err), answer_(answer) {}

    void inform(const QString& message) override;
    bool ask(const QString& question) override;
    // The certificate's password, from certificatePasswordOf().
    std::optional<QString> askSecret(const QString& question) override;

private:
    QTextStream& err_;
    Answer answer_;
};

// The certificate's password: TALVORA_CERT_PW, or asked on the terminal without echo; empty
// when neither.
QString certificatePasswordOf();

}  // namespace cli
