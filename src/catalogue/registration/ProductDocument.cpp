#include "catalogue/registration/ProductDocument.h"

#include "catalogue/registration/ProductStorage.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"

namespace catalogue {

namespace {

QString element(const char* name, const QString& text)
{
    const QString tag = QLatin1String(name);
    return QLatin1Char('<') + tag + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</") + tag
        + QLatin1Char('>');
}

}  // namespace

QStringList cprodLines(const ProductForm& f, const QString& cnpj, const QDateTime& agora)
{
    if (!store::validagtin(f.barra) || f.barra.startsWith(QLatin1Char('5')) || f.barra.startsWith(QLatin1Char('2')))
        return {};
    QStringList lines{QStringLiteral("<cprod>"), element("CNPJ", store::somentenumeros(cnpj)),
                      element("dh", agora.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss:zzz")))};
    const std::pair<const char*, const QString*> fields[] = {
        {"ref", &f.ref}, {"descricao", &f.descricao}, {"un", &f.un},  {"barra", &f.barra},
        {"marca", &f.marca}, {"ncm", &f.ncm},         {"CEST", &f.CEST},
    };
    for (const auto& [name, value] : fields)
        if (!value->isEmpty())
            lines << element(name, *value);
    lines << QStringLiteral("</cprod>");
    return lines;
}

void enviacadastroproduto(const ProductStorage& s, const ProductForm& f)
{
    const QString cnpj = s.banco.scalar(QStringLiteral("select cnpj from sistema")).toString();
    const QStringList lines = cprodLines(f, cnpj, QDateTime::currentDateTime());
    if (!lines.isEmpty())
        store::services::enviatextoxml(s.destino, lines, s.pastatemp);
}

}  // namespace catalogue
