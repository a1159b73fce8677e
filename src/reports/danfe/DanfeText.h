#pragma once

#include <QString>

// The invoice's values as the DANFE prints them.
namespace reports::danfe {

// A number of the invoice ("1234.5") with two decimals ("1.234,50"); an empty one as "0,00".
QString valor(const QString& texto);
// "dd/mm/yyyy" and "hh:mm:ss" of a layout date ("2026-01-15" or "2026-01-15T10:00:00-03:00").
QString data(const QString& texto);
QString hora(const QString& texto);
// The access key in groups of four.
QString groupedKey(const QString& chave);
// "00000-000".
QString cep(const QString& texto);
// The CNPJ, or the CPF when there is no CNPJ, formatted.
QString documento(const QString& cnpj, const QString& cpf);
// "000.001.234" of the invoice number.
QString invoiceNumber(const QString& nNF);
// The freight's party as the layout's `modFrete` names it.
QString freightPaidBy(const QString& modFrete);

}  // namespace reports::danfe
