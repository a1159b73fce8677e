#include "store/documents/DocumentValidator.h"

#include "store/documents/CheckDigits.h"
#include "store/helpers/Gtin.h"

namespace store::documents {

namespace {

bool allSameCharacter(const QString& text)
{
    return text.count(text.at(0)) == text.size();
}

bool isDigitOrCapital(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The bare document when it is `length` characters long or shorter and all digits,
// padded back to `length` with zeros; empty otherwise.
QString padded(const QString& text, qsizetype length)
{
    const QString bare = bareDocument(text);
    if (bare.size() == length)
        return bare;
    if (bare.size() < length && isAllDigits(bare))
        return bare.rightJustified(length, QLatin1Char('0'));
    return {};
}

}  // namespace

bool validateCpf(const QString& cpf)
{
    static constexpr int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const QString digits = stripPunctuation(cpf);
    if (!hasDigits(digits, 11) || allSameCharacter(digits))
        return false;
    return digitAt(digits, 9) == modulo11(weightedSum(digits, first))
           && digitAt(digits, 10) == modulo11(weightedSum(digits, second));
}

bool validateCnpj(const QString& cnpj)
{
    static constexpr int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QString text = stripPunctuation(cnpj);
    if (text.size() != 14 || !hasDigits(QStringView(text).right(2), 2) || allSameCharacter(text))
        return false;
    for (qsizetype i = 0; i < 12; ++i)
        if (!isDigitOrCapital(text.at(i)))
            return false;
    return digitAt(text, 12) == modulo11(weightedSum(text, first))
           && digitAt(text, 13) == modulo11(weightedSum(text, second));
}

bool validateCep(const QString& cep)
{
    const QString digits = stripPunctuation(cep);
    return hasDigits(digits, 8) && digits != QLatin1String("00000000");
}

QString formatacpf(const QString& cpf)
{
    const QString digits = padded(cpf, 11);
    if (!isAllDigits(digits))
        return cpf;
    return applyMask(digits, "999.999.999-99");
}

QString formatacnpj(const QString& cnpj)
{
    const QString characters = padded(cnpj, 14);
    if (characters.isEmpty())
        return cnpj;
    return applyMask(characters, "99.999.999/9999-99");
}

QString formatacep(const QString& cep)
{
    const QString digits = stripPunctuation(cep);
    if (!hasDigits(digits, 8))
        return cep;
    return applyMask(digits, "99999-999");
}

DocumentCheck validadocumento(DocType type, const QString& value, const QString& uf)
{
    DocumentCheck check;
    switch (type) {
    case docCPF:
        check.valid = validateCpf(value);
        if (check.valid)
            check.formatted = applyMask(stripPunctuation(value), "999.999.999-99");
        else
            check.message = QStringLiteral("CPF inválido");
        break;
    case docCNPJ:
        check.valid = validateCnpj(value);
        if (check.valid)
            check.formatted = applyMask(stripPunctuation(value), "99.999.999/9999-99");
        else
            check.message = QStringLiteral("CNPJ inválido");
        break;
    case docInscEst:
        if (!validUf(uf)) {
            check.message = QStringLiteral("UF inválida");
        } else if (const std::optional<QString> formatted = checkIe(value, uf)) {
            check.valid = true;
            check.formatted = *formatted;
        } else {
            check.message = QStringLiteral("Inscrição estadual inválida para a UF");
        }
        break;
    case docCEP:
        check.valid = validateCep(value);
        if (check.valid)
            check.formatted = formatacep(value);
        else
            check.message = QStringLiteral("CEP inválido");
        break;
    case docGTIN: {
        const QString digits = stripPunctuation(value);
        check.valid = store::validagtin(digits);
        if (check.valid)
            check.formatted = digits;
        else
            check.message = QStringLiteral("GTIN inválido");
        break;
    }
    }
    return check;
}

bool validadocumento(const QString& texto)
{
    const QString document = bareDocument(texto);
    if (document.isEmpty())
        return true;
    if (document.size() == 11)
        return validateCpf(document);
    if (document.size() == 14)
        return validateCnpj(document);
    return false;
}

}  // namespace store::documents
