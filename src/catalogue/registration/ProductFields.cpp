#include "catalogue/registration/ProductFields.h"

#include "store/helpers/Formatting.h"
#include "store/helpers/Text.h"
#include "store/schema/Schema.h"

#include <QStringList>

namespace catalogue {

namespace {

const QStringList numberColumns{
    QStringLiteral("qtde"),     QStringLiteral("custo"),      QStringLiteral("venda"),  QStringLiteral("minimo"),
    QStringLiteral("medio"),    QStringLiteral("comissao"),   QStringLiteral("desconto"), QStringLiteral("pis"),
    QStringLiteral("cofins"),   QStringLiteral("ipi"),        QStringLiteral("qtde_trib"), QStringLiteral("vbcstret"),
    QStringLiteral("vicmsstret"), QStringLiteral("pst")};
const QStringList integerColumns{QStringLiteral("validade"), QStringLiteral("codigo_grupo")};

QString invalid(const QString& column, const QString& value)
{
    return QStringLiteral("Valor inválido em %1: %2").arg(column, value);
}

// "12.5" and "12,5" alike; the window's own form has the comma.
std::optional<QString> numberText(const QString& value)
{
    QString text = value.trimmed();
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(',')))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    static const QString allowed = QStringLiteral("0123456789,-");
    for (QChar c : text)
        if (!allowed.contains(c))
            return std::nullopt;
    if (!store::textovalor(text))
        return std::nullopt;
    return text;
}

// The first reason a text cannot go into its column as given: a control character (a
// terminal escape, a bell) or more characters than the column holds.
std::optional<QString> textRefusal(const QString& column, const QString& value)
{
    if (store::hasControl(value, column == QLatin1String("obs")))
        return QStringLiteral("Caractere de controle não é aceito em %1").arg(column);
    const int width = store::schema::columnWidth(QStringLiteral("produtos"), column);
    if (width > 0 && value.size() > width)
        return QStringLiteral("Texto longo demais em %1: %2 caracteres, o campo aceita %3")
            .arg(column)
            .arg(value.size())
            .arg(width);
    return std::nullopt;
}

std::optional<bool> booleanText(const QString& value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("s"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("n") || v.isEmpty())
        return false;
    return std::nullopt;
}

}  // namespace

std::optional<QString> setField(ProductForm& form, const QString& column, const QString& value, bool stockEditable)
{
    const QString name = column.trimmed().toLower();
    if (name == QLatin1String("qtde") && !stockEditable)
        return QStringLiteral("Esta estação não altera o estoque pelo cadastro (path.Alterar_qtde_produto): qtde");
    if (name == QLatin1String("balanca")) {
        const auto flag = booleanText(value);
        if (!flag)
            return invalid(column, value);
        form.balanca = *flag;
        return std::nullopt;
    }
    if (name == QLatin1String("obs")) {
        if (const auto refusal = textRefusal(name, value))
            return refusal;
        form.obs = value;
        return std::nullopt;
    }
    if (name == QLatin1String("origem")) {
        bool ok = false;
        const int origem = value.trimmed().toInt(&ok);
        if (!ok || origem < 0 || origem > 8)
            return invalid(column, value);
        form.origem = origem;
        return std::nullopt;
    }
    QString ProductForm::*field = textField(name);
    if (!field)
        return QStringLiteral("Campo desconhecido: %1").arg(column);
    QString text = value;
    if (numberColumns.contains(name)) {
        const auto number = numberText(value);
        if (!number)
            return invalid(column, value);
        // Only the stock may fall below zero.
        if (name != QLatin1String("qtde") && store::textovalor(*number).value_or(0) < 0)
            return QStringLiteral("Valor negativo não é aceito em %1: %2").arg(column, value);
        text = *number;
        form.numerosLidos.remove(name);  // set outright: the value given, not the one stored
    } else if (integerColumns.contains(name) && !store::somentedigitos(value.trimmed())) {
        return invalid(column, value);
    } else if (const auto refusal = textRefusal(name, value)) {
        return refusal;
    }
    form.*field = text;
    return std::nullopt;
}

}  // namespace catalogue
