#include "store/schema/Schema.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace store::schema;

Q_DECLARE_METATYPE(store::schema::ColumnType)

namespace {

QList<Table> allTables()
{
    return sharedTables() + localTables();
}

QStringList names(const QList<Table>& tables)
{
    QStringList out;
    for (const Table& t : tables)
        out << t.name;
    return out;
}

}  // namespace

class TestSchemaTables : public QObject {
    Q_OBJECT

private slots:
    void columnFacts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<ColumnType>("type");
        QTest::addColumn<int>("width");

        const auto row = [](const char* t, const char* c, ColumnType type, int width) {
            QTest::addRow("%s.%s", t, c) << QString::fromLatin1(t) << QString::fromLatin1(c) << type << width;
        };
        row("compra", "movimento", ColumnType::Float, 0);
        row("compra", "chave", ColumnType::String, 60);
        row("compra1", "item", ColumnType::AutoInc, 0);
        row("compra1", "descricaonfe", ColumnType::String, 80);
        row("compra1", "hora_entrada", ColumnType::Time, 0);
        row("compra2", "dup", ColumnType::String, 13);
        row("cp", "numero", ColumnType::String, 70);
        row("cp", "obs", ColumnType::Memo, 0);
        row("formas", "descricao", ColumnType::String, 21);
        row("produtos", "ncm", ColumnType::String, 12);
        row("produtos", "aplicacao", ColumnType::Memo, 0);
        row("cliente", "cnpj", ColumnType::String, 20);
        row("cliente", "email_financeiro", ColumnType::String, 100);
        row("sistema", "filial", ColumnType::Integer, 0);
        row("sistema", "CR_Numero_sequencial", ColumnType::Integer, 0);
        row("cf", "IVTO", ColumnType::Float, 0);
        row("cest", "CONTEUDO", ColumnType::String, 200);
        row("etiq1", "ImprimirReverso", ColumnType::Boolean, 0);
        row("path", "dados", ColumnType::String, 200);
        row("path", "local", ColumnType::Boolean, 0);
        row("histprod", "data_lcto", ColumnType::Date, 0);
        row("configs", "programa", ColumnType::String, 20);
    }

    void columnFacts()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(ColumnType, type);
        QFETCH(int, width);

        const Table* t = findTable(table);
        QVERIFY(t);
        const Column* c = t->column(column);
        QVERIFY(c);
        QCOMPARE(c->name, column);
        QCOMPARE(c->type, type);
        QCOMPARE(c->width, width);
        QCOMPARE(columnWidth(table, column), width);
    }

    void primaryKeys_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("key");
        QTest::newRow("compra") << "compra" << QStringList{"numero"};
        QTest::newRow("compra1") << "compra1" << QStringList{"numero", "item"};
        QTest::newRow("cp") << "cp" << QStringList{"nro"};
        QTest::newRow("compra2 has none") << "compra2" << QStringList{};
        QTest::newRow("caixa has none") << "caixa" << QStringList{};
    }

    void primaryKeys()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, key);
        QVERIFY(findTable(table));
        QCOMPARE(findTable(table)->primaryKey, key);
    }

    void columnNamesAreUniqueWithinATable()
    {
        for (const Table& t : allTables()) {
            QSet<QString> seen;
            for (const Column& c : t.columns) {
                QVERIFY2(!seen.contains(c.name.toLower()), qPrintable(t.name + QLatin1Char('.') + c.name));
                seen.insert(c.name.toLower());
            }
        }
    }

    void indexNamesAreUniqueAcrossBothDatabases()
    {
        QSet<QString> seen;
        for (const QString& n : names(allTables()))
            seen.insert(n.toLower());
        for (const Table& t : allTables())
            for (const Index& i : t.indexes) {
                QVERIFY2(!seen.contains(i.name.toLower()), qPrintable(i.name));
                seen.insert(i.name.toLower());
            }
    }

    void keysAndIndexesNameExistingColumns()
    {
        for (const Table& t : allTables()) {
            for (const QString& k : t.primaryKey)
                QVERIFY2(t.column(k), qPrintable(t.name + QLatin1Char('.') + k));
            for (const Index& i : t.indexes) {
                QVERIFY2(!i.columns.isEmpty(), qPrintable(i.name));
                for (const QString& c : i.columns)
                    QVERIFY2(t.column(c), qPrintable(i.name + QLatin1Char(' ') + c));
            }
        }
    }

    void localTablesAreOnlyTheWorkstations()
    {
        QCOMPARE(names(localTables()), (QStringList{"path", "configs", "histprod"}));
        for (const QString& n : names(localTables()))
            QVERIFY2(!names(sharedTables()).contains(n), qPrintable(n));
    }

    void lookupsIgnoreCase()
    {
        QVERIFY(findTable("PRODUTOS"));
        QCOMPARE(findTable("PRODUTOS")->name, QStringLiteral("produtos"));
        QCOMPARE(findTable("Path"), findTable("path"));
        QVERIFY(!findTable("produto"));
        QCOMPARE(columnWidth("COMPRA1", "DescricaoNFE"), 80);
        QCOMPARE(columnWidth("produtos", "custo"), 0);
        QCOMPARE(columnWidth("produtos", "nonexistent"), 0);
        QCOMPARE(columnWidth("nonexistent", "ref"), 0);
    }

    void everyTableCanBeCreatedOnSqlite()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema_tables");
            db.setDatabaseName(":memory:");
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const Table& t : allTables())
                for (const QString& sql : createStatements(t, store::Engine::SQLite))
                    QVERIFY2(q.exec(sql), qPrintable(sql.left(120) + QLatin1String(": ") + q.lastError().text()));
        }
        QSqlDatabase::removeDatabase("schema_tables");
    }
};

QTEST_GUILESS_MAIN(TestSchemaTables)
#include "test_schema_tables.moc"
