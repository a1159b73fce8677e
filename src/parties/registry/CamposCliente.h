#pragma once

#include <QString>

#include <optional>

// The checks the registration makes of the document fields, and their messages.
namespace parties::registry {

inline const QString msgDocumentoInvalido = QStringLiteral("CNPJ / CPF inválido !!");
inline const QString msgIeInvalida = QStringLiteral("Inscrição estadual inválida para a UF !");
inline const QString msgPesquisaInvalida = QStringLiteral("O conteúdo digitado não é um CNPJ ou CPF válido !");
inline const QString msgJaCadastrado = QStringLiteral("Cliente já cadastrado. Atualizar dados ?!");

// "CPF/CNPJ": empty stays empty; a valid CPF (11) or CNPJ (14) in its punctuation;
// nothing for anything else.
std::optional<QString> punctuatedDocument(const QString& texto);

// "RG/Insc.Estadual": checked only when filled and the CPF/CNPJ is a CNPJ; then in the
// state's form, or nothing when it is not valid for the UF (or there is no UF).
std::optional<QString> formattedIe(const QString& ie, const QString& cnpj, const QString& uf);

}  // namespace parties::registry
