/*
 * Produces the text of a label element: either its literal or a field of the product, client or
 * system record, converted by the element's data type and mask. For text elements the result is
 * then cut to a range of columns by cortaDado.
 */
#include "labels/ElementData.h"

#include "labels/DateMask.h"
#include "labels/NumberMask.h"

namespace labels {

namespace {

enum Operacao { Texto = 0 };

const QSqlRecord* sourceRow(int fonte, const DataSources& fontes)
{
    switch (fonte) {
    case 1: return &fontes.produtos;
    case 2: return &fontes.cliente;
    case 3: return &fontes.sistema;
    default: return nullptr;
    }
}

QDateTime dateTimeOf(const QVariant& v)
{
    // A bare date becomes midnight; a bare time is placed on 1899-12-30.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QString t = v.toString();
    // Strings are tried as an ISO date-time, then their first ten characters as an ISO date, then
    // as an ISO time on 1899-12-30.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    if (!dt.isValid())
        dt = QDateTime(QDate(1899, 12, 30), QTime::fromString(t, Qt::ISODate));
    return dt;
}

// A value of any type as text, the way the field shows it: decimal comma, dates d/m/y.
QString plainText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return numberMask(v.toDouble(), QString());
    case QMetaType::QDate:
    case QMetaType::QDateTime: return mascaraData(dateTimeOf(v), QString());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

bool truth(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    // Anything else is true when it reads "true" in any case or a number other than zero; "abc"
    // reads as 0 and is false.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0;
}

QString converted(const QVariant& v, int dataType, const QString& mask)
{
    switch (dataType) {
    case 0: return plainText(v);
    case 1:
    // Numbers go through the value's text, so a non-numeric field becomes 0 before the mask.
    case 2: return numberMask(v.toString().toDouble(), mask);
    case 3: return truth(v) ? QStringLiteral("True") : QStringLiteral("False");
    case 4:
    case 5: return mascaraData(dateTimeOf(v), mask);
    // An unknown DataType, including the -1 used when it is absent, gives empty text.
    default: return {};
    }
}

QString uncut(const LabelElement& e, const DataSources& fontes)
{
    const int fonte = e.number("dado_fonte");
    if (fonte == 0)
        return e.text("dado_literal");
    const QSqlRecord* row = sourceRow(fonte, fontes);
    const QString field = e.text("dado").trimmed();
    // An empty field name, a field the record lacks or a null value all give empty text rather
    // than an error.
    if (!row || field.isEmpty() || row->indexOf(field) < 0)
        return {};
    const QVariant v = row->value(field);
    if (v.isNull())
        return {};
    return converted(v, e.number("DataType", -1), e.text("dado_mascara"));
}

}  // namespace

QString cortaDado(const QString& dado, int pinicio, int pfim)
{
    // An empty or reversed range, such as the default 1 and 1, returns the text whole.
    if (pinicio >= pfim)
        return dado;
    // Positions start at 1 and pfim is excluded: "ABCDEF" with 2 and 5 gives "BCD". Padding with
    // pfim spaces makes short text fill the width, so "AB" with 1 and 5 gives "AB" and two spaces.
    return (dado + QString(pfim, QLatin1Char(' '))).mid(qMax(pinicio, 1) - 1, pfim - pinicio);
}

QString elementData(const LabelElement& elemento, const DataSources& fontes)
{
    const QString dado = uncut(elemento, fontes);
    if (elemento.number("operacao") != Texto)
        return dado;
    return cortaDado(dado, elemento.number("dado_pinicio", 1), elemento.number("dado_pfim", 1));
}

}  // namespace labels
