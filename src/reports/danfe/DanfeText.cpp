#include "reports/danfe/DanfeText.h"

#include "store/documents/DocumentValidator.h"
#include "store/helpers/Formatting.h"

#include <QStringList>

namespace reports::danfe {

QString valor(const QString& texto)
{
    return store::brazilianNumber(texto.trimmed().toDouble(), 2);
}

QString data(const QString& texto)
{
    if (texto.size() < 10)
        return {};
    return texto.mid(8, 2) + QLatin1Char('/') + texto.mid(5, 2) + QLatin1Char('/') + texto.left(4);
}

QString hora(const QString& texto)
{
    const qsizetype t = texto.indexOf(QLatin1Char('T'));
    return t < 0 ? QString() : texto.mid(t + 1, 8);
}

QString groupedKey(const QString& chave)
{
    QStringList grupos;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

QString cep(const QString& texto)
{
    return texto.size() == 8 ? texto.left(5) + QLatin1Char('-') + texto.mid(5) : texto;
}

QString documento(const QString& cnpj, const QString& cpf)
{
    if (!cnpj.isEmpty())
        return store::documents::formatacnpj(cnpj);
    return cpf.isEmpty() ? QString() : store::documents::formatacpf(cpf);
}

QString invoiceNumber(const QString& nNF)
{
    const QString nove = nNF.rightJustified(9, QLatin1Char('0'));
    return nove.left(3) + QLatin1Char('.') + nove.mid(3, 3) + QLatin1Char('.') + nove.mid(6);
}

QString freightPaidBy(const QString& modFrete)
{
    static const QStringList partes{QStringLiteral("0-Emitente"),          QStringLiteral("1-Destinatário"),
                                    QStringLiteral("2-Terceiros"),         QStringLiteral("3-Próprio Remetente"),
                                    QStringLiteral("4-Próprio Destinatário")};
    if (modFrete == u"9")
        return QStringLiteral("9-Sem Frete");
    bool ok = false;
    const int n = modFrete.toInt(&ok);
    return ok && n >= 0 && n < partes.size() ? partes.at(n) : modFrete;
}

}  // namespace reports::danfe
