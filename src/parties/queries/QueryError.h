#pragma once

#include <stdexcept>

#include <QString>

namespace parties::queries {

// A CNPJ query that did not answer: its text is what the user is shown.
class QueryError : public std::runtime_error {
public:
    explicit QueryError(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

}  // namespace parties::queries
