#include "catalogue/search/BoundRead.h"

#include "store/sql/Database.h"
#include "store/sql/SqlText.h"
#include "store/sql/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace catalogue {

namespace {

QSqlQuery run(store::Database& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco.connection());
    q.setForwardOnly(true);
    const bool ok = q.prepare(sql) && [&] {
        for (const QVariant& v : valores)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!ok) {
        const QSqlError e = q.lastError();
        const QString text = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
        throw store::StoreError(text.isEmpty() ? QStringLiteral("Erro desconhecido do banco de dados") : text);
    }
    return q;
}

}  // namespace

QList<QSqlRecord> boundRows(store::Database& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = run(banco, sql, valores);
    QList<QSqlRecord> out;
    while (q.next())
        out << q.record();
    return out;
}

bool boundExists(store::Database& banco, const QString& sql, const QVariantList& valores)
{
    return run(banco, sql, valores).next();
}

QString withLiterals(const Condition& condicao)
{
    QString text;
    qsizetype next = 0;
    bool quoted = false;
    for (QChar c : condicao.sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            text += c;
            continue;
        }
        const QVariant& v = condicao.valores.at(next++);
        text += v.typeId() == QMetaType::QString ? store::sql::literal(v.toString()) : store::sql::integer(v.toLongLong());
    }
    return text;
}

}  // namespace catalogue
