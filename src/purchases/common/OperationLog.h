#pragma once

#include <QString>

namespace store {
class Tdm;
}

namespace purchases {

// The one-line logs left in the data folder's "logs" folder, through the file relay when
// the data is remote, under the signed-in user's name. The session is read only when a
// line is written. False when the file could not be written.
class OperationLog {
public:
    explicit OperationLog(const store::Tdm& dm) : dm_(dm) {}

    bool deletion(const QString& chave, int numero) const;
    bool reversal(const QString& chave, int numero) const;

private:
    bool write(const QString& relativePath, const QString& linha) const;

    const store::Tdm& dm_;
};

}  // namespace purchases
