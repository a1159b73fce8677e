#pragma once

#include "store/documents/DocumentText.h"
#include "store/documents/StateRegistration.h"

#include <QString>

namespace store::documents {

// The kinds of document the validator checks.
enum DocType { docCPF, docCNPJ, docInscEst, docCEP, docGTIN };

struct DocumentCheck {
    bool valid = false;
    QString formatted;  // the value in its standard punctuation, when valid
    QString message;    // why it was refused, when not valid
};

// Checks one document, ignoring the characters "./-" and surrounding blanks. The UF is
// used by docInscEst only. Never throws; any wrong input is simply not valid.
DocumentCheck validadocumento(DocType type, const QString& value, const QString& uf = {});

// The document check the party windows use: the text's digits (and the letters of an
// alphanumeric CNPJ) are a CPF when there are 11 of them, a CNPJ when there are 14;
// an empty text passes, any other count does not.
bool validadocumento(const QString& texto);

// 11 digits with both check digits right, not all the same digit.
bool validateCpf(const QString& cpf);

// 12 digits or capital letters followed by 2 check digits; each character is worth its
// code minus 48, so the numeric CNPJ is the case with no letters.
bool validateCnpj(const QString& cnpj);

// 8 digits, not all zeros.
bool validateCep(const QString& cep);

// "000.000.000-00" for a CPF, from its 11 digits or fewer (the leading zeros a number
// column drops are put back); the text as received when it is not that.
QString formatacpf(const QString& cpf);

// "00.000.000/0000-00" for a CNPJ, numeric or alphanumeric, in the same way.
QString formatacnpj(const QString& cnpj);

// "00000-000" for 8 digits; the text as received otherwise.
QString formatacep(const QString& cep);

}  // namespace store::documents
