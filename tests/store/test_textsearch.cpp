#include "store/sql/SqlText.h"
#include "store/sql/TextSearch.h"
#include "support/TestStore.h"

#include <QTest>

using store::Engine;

namespace {
struct Case {
    const char* pattern;
    const char* text;
    bool match;
};
const Case cases[] = {
    {"cafe", "CAFÉ PILÃO 500G", true},
    {"CAFÉ", "cafe pilao", true},
    {"pil*", "CAFÉ PILÃO 500G", true},
    {"pil%", "CAFÉ PILÃO 500G", true},
    {"pil", "CAFÉ PILÃO 500G", false},
    {"%lao", "CAFÉ PILÃO 500G", true},
    {"%ila%", "CAFÉ PILÃO 500G", true},
    {"%ilx%", "CAFÉ PILÃO 500G", false},
    {"cafe 500g", "CAFÉ PILÃO 500G", true},
    {"cafe 250g", "CAFÉ PILÃO 500G", false},
    {"500g cafe", "CAFÉ PILÃO 500G", true},
    {"coca-cola", "REFRI COCA COLA 2L", true},
    {"", "ANYTHING", true},
    {"arroz", "", false},
    {"ACUCAR", "Açúcar refinado", true},
    {"acucar", "AÇÚCAR REFINADO UNIÃO", true},
    {"uniao ref*", "AÇÚCAR REFINADO UNIÃO", true},
    {"o'brien", "SABAO O'BRIEN", true},
};
}  // namespace

class TextSearchTest : public QObject {
    Q_OBJECT
private slots:
    void function_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        for (const Case& c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text))))
                << QString::fromUtf8(c.pattern) << QString::fromUtf8(c.text) << c.match;
    }
    void function()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, match);
        QCOMPARE(store::textsearch(pattern, text), match);
    }

    // Both engines answer every case as the function does.
    void inSql_data()
    {
        testsupport::addEngineRows();
    }
    void inSql()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        for (const Case& c : cases) {
            const QString sql = QStringLiteral("select textsearch(%1, %2)")
                                    .arg(store::sql::literal(QString::fromUtf8(c.pattern)),
                                         store::sql::literal(QString::fromUtf8(c.text)));
            const QVariant v = store.banco().scalar(sql);
            QVERIFY2(v.toBool() == c.match, qPrintable(sql));
        }
    }
};

QTEST_MAIN(TextSearchTest)
#include "test_textsearch.moc"
