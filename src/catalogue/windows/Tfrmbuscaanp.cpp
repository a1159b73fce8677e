#include "catalogue/windows/Tfrmbuscaanp.h"

#include "store/session/Tdm.h"

namespace catalogue {

QString anpPattern(const QString& texto)
{
    QString pattern;
    for (const QChar c : texto) {
        if (c == QLatin1Char(' '))
            pattern += QStringLiteral("* ");
        else if (c != QLatin1Char('*'))
            pattern += c;
    }
    pattern = pattern.trimmed();
    if (!pattern.endsWith(QLatin1Char('*')))
        pattern += QLatin1Char('*');
    return pattern;
}

Tfrmbuscaanp::Tfrmbuscaanp(store::Tdm& dm, QWidget* parent)
    : FiscalSearch(dm.banco(), QStringLiteral("Tabela de códigos ANP"), QStringLiteral("Tabela ANP"),
                   QStringLiteral("anp"),
                   {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 400, {}, false, true},
                    {QStringLiteral("codigo"), QStringLiteral("Código"), 100}},
                   parent)
{
    addSearchText(QStringLiteral("Procurar por"), {QStringLiteral("descricao"), QStringLiteral("codigo")});
}

void Tfrmbuscaanp::searchChanged(const QString& texto)
{
    searchFor(texto, anpPattern(texto), searchFields_);
}

}  // namespace catalogue
