#pragma once

#include <QString>

// The request texts of the file relay. Values go between their tags XML-escaped.
namespace store::relay::requests {

QString ativo();
QString path(const QString& pasta);
QString rectxt(const QString& pasta, const QString& arquivo);
QString envio(const QString& pasta, const QString& arquivo, const QString& texto);
// Ours, not among the relay's original four: an older relay answers it "FALHA".
QString apaga(const QString& pasta, const QString& arquivo);

}  // namespace store::relay::requests
