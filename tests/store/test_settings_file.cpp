#include "store/local/SettingsFile.h"
#include "store/sql/StoreError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const store::SettingsRecord defaults{{QStringLiteral("etq_impressora_porta"), QStringLiteral("Generica")},
                                     {QStringLiteral("etq_etiqueta_modelo"), QStringLiteral("0")}};

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void firstOpenWritesTheDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("configetq.xml"));
        store::SettingsFile file(path, defaults);
        QCOMPARE(file.read(), defaults);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(file.open(), defaults);
        QVERIFY(QFile::exists(path));
        QCOMPARE(store::SettingsFile(path, {}).read(), defaults);
    }

    void valuesSurviveARoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("confnf.xml"));
        store::SettingsRecord record = defaults;
        record[QStringLiteral("etq_impressora_porta")] = QStringLiteral("Fila \"A\" & <B> D'ÁVILA\tç");
        record[QStringLiteral("vazio")] = QString();
        store::SettingsFile(path, defaults).write(record);
        QCOMPARE(store::SettingsFile(path, defaults).read(), record);
    }

    // Only this program writes these files, but a hand edit or a crash elsewhere must not stop it.
    void brokenFilesGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("Generica;0");
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW etq_etiqueta_modelo=\"7\"");
        QTest::newRow("another document") << QByteArray("<config><ROW etq_etiqueta_modelo=\"7\"/></config>");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<", 4);
    }
    void brokenFilesGiveTheDefaults()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("configetq.xml"));
        put(path, bytes);
        QCOMPARE(store::SettingsFile(path, defaults).open(), defaults);
    }

    void aFieldTheFileLacksTakesItsDefault()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("configetq.xml"));
        put(path, "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW etq_etiqueta_modelo=\"3\"/></ROWDATA></DATAPACKET>");
        const store::SettingsRecord read = store::SettingsFile(path, defaults).read();
        QCOMPARE(read.value(QStringLiteral("etq_etiqueta_modelo")), QStringLiteral("3"));
        QCOMPARE(read.value(QStringLiteral("etq_impressora_porta")), QStringLiteral("Generica"));
    }

    void aFailedWriteSaysSo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/configetq.xml"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, store::SettingsFile(path, defaults).write(defaults));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
