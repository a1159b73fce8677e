#include "support/LabelRows.h"

#include "store/sql/Database.h"

#include <QStringList>

namespace testsupport {

void insertRow(store::Database& banco, const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    banco.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks.join(',')), values);
}

int addLabelModel(store::Database& banco, int codigo, const QVariantMap& columns)
{
    QVariantMap row{{QStringLiteral("codigo"), codigo},
                    {QStringLiteral("descricao"), QStringLiteral("MODELO %1").arg(codigo)},
                    {QStringLiteral("ETQ_Impressao_por_Script"), true},
                    {QStringLiteral("ETQ_Unidade"), 0},
                    {QStringLiteral("ETQ_Temperatura"), 12}};
    row.insert(columns);
    insertRow(banco, QStringLiteral("etiquetas"), row);
    return codigo;
}

void addLabelElement(store::Database& banco, int numero, const QVariantMap& columns)
{
    QVariantMap row{{QStringLiteral("numero"), numero}};
    row.insert(columns);
    insertRow(banco, QStringLiteral("etiq1"), row);
}

}  // namespace testsupport
