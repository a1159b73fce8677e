#include "store/files/DataFiles.h"
#include "store/net/FormBody.h"
#include "store/net/Tags.h"
#include "store/net/TextPost.h"
#include "store/relay/RelayServer.h"
#include "store/relay/RelayTexts.h"
#include "support/HttpTestServer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace store::files;
using namespace store::net;
using namespace store::relay;
using store::relay::RelayConfig;
using store::relay::RelayServer;

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A data folder with the kept-file folders, next to a file that must stay out of reach,
// served by a relay on loopback.
struct Fixture {
    QTemporaryDir root;
    QString data;
    std::unique_ptr<RelayServer> relay;
    QStringList log;

    explicit Fixture(const QString& dados = {})
    {
        data = QDir(root.path()).filePath(QStringLiteral("dados"));
        for (const char* sub : {"compras", "documentos", "logs", "xml/compras"})
            QDir().mkpath(QDir(data).filePath(QLatin1String(sub)));
        QFile secret(QDir(root.path()).filePath(QStringLiteral("secret.txt")));
        if (secret.open(QIODevice::WriteOnly))
            secret.write("segredo\n");
        relay = std::make_unique<RelayServer>(RelayConfig{data, dados});
        relay->setLog([this](const QString& line) { log << line; });
        if (!relay->listen(QHostAddress::LocalHost, 0))
            qFatal("relay: %s", qPrintable(relay->errorString()));
    }

    FileAccess local() const { return FileAccess{data, false, {}}; }
    FileAccess remote() const { return FileAccess{data, true, RelayAddress{QStringLiteral("127.0.0.1"), relay->port()}}; }
    QString folder(const char* sub) const { return data + QLatin1Char('/') + QLatin1String(sub); }

    // A request text straight to the relay, as another client could send it.
    QString send(const QString& text) const
    {
        return postText(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(relay->port())), text);
    }
};

}  // namespace

class TestFileRelay : public QObject {
    Q_OBJECT

private slots:
    void writeAndReadGiveTheSameLocallyAndRemotely_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("LF lines") << "linha 1\nlinha 2" << "linha 1\r\nlinha 2\r\n";
        QTest::newRow("CR LF lines") << "a\r\nb\r\n" << "a\r\nb\r\n";
        QTest::newRow("CR") << "x\ry" << "x\r\ny\r\n";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("accents kept") << "Observação: Água & pão ✓" << "Observação: Água & pão ✓\r\n";
        QTest::newRow("markup and form characters") << "Nota & <obs>x</obs>\n</texto> 50% + 1 = 2 &amp;"
                                                    << "Nota & <obs>x</obs>\r\n</texto> 50% + 1 = 2 &amp;\r\n";
        QTest::newRow("XML document") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"/>"
                                      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"/>\r\n";
    }

    void writeAndReadGiveTheSameLocallyAndRemotely()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        Fixture fx;
        const QString folder = fx.folder("compras");
        QVERIFY(gravatexto(fx.local(), text, folder, QStringLiteral("local.txt")));
        QVERIFY(gravatexto(fx.remote(), text, folder, QStringLiteral("remoto.txt")));
        QCOMPARE(bytesOf(folder + QStringLiteral("/remoto.txt")), bytesOf(folder + QStringLiteral("/local.txt")));
        QCOMPARE(bytesOf(folder + QStringLiteral("/local.txt")), text.toUtf8());  // no line break added

        QCOMPARE(lertexto(fx.local(), folder, QStringLiteral("remoto.txt")), readBack);
        QCOMPARE(lertexto(fx.remote(), folder, QStringLiteral("local.txt")), readBack);
    }

    void readingAccentedFile()
    {
        Fixture fx;
        writeBytes(fx.folder("documentos") + QStringLiteral("/obscli_5.txt"), "Observação\nÁgua & pão");
        const QString expected = QStringLiteral("Observação\r\nÁgua & pão\r\n");
        QCOMPARE(lertexto(fx.local(), fx.folder("documentos"), QStringLiteral("obscli_5.txt")), expected);
        QCOMPARE(lertexto(fx.remote(), fx.folder("documentos"), QStringLiteral("obscli_5.txt")), expected);
    }

    void missingFilesAndFolders()
    {
        Fixture fx;
        for (const FileAccess& a : {fx.local(), fx.remote()}) {
            QCOMPARE(lertexto(a, fx.folder("compras"), QStringLiteral("nada.txt")), QString());
            QVERIFY(pastaexiste(a, fx.data));
            QVERIFY(pastaexiste(a, fx.folder("xml/compras")));
            QVERIFY(!pastaexiste(a, fx.folder("nada")));
            QVERIFY(!gravatexto(a, QStringLiteral("x"), fx.folder("nada"), QStringLiteral("a.txt")));
            QVERIFY(!QFile::exists(fx.folder("nada")));
            QVERIFY(servidorativo(a));
        }
        // Writing creates the file.
        QVERIFY(gravatexto(fx.remote(), QStringLiteral("x"), fx.folder("logs"), QStringLiteral("novo.txt")));
        QCOMPARE(bytesOf(fx.folder("logs") + QStringLiteral("/novo.txt")), QByteArray("x"));
    }

    void unreachableRelay()
    {
        Fixture fx;
        FileAccess a = fx.remote();
        a.relay.port = testsupport::closedPort();
        QVERIFY(!servidorativo(a));
        QVERIFY(!pastaexiste(a, fx.data));
        QCOMPARE(lertexto(a, fx.data, QStringLiteral("a.txt")), QString());
        QVERIFY(!gravatexto(a, QStringLiteral("x"), fx.data, QStringLiteral("a.txt")));
        a.relay.host.clear();  // the server's name did not resolve
        QVERIFY(!servidorativo(a));
    }

    void silentRelayGivesUpAfterTheTimeOut()
    {
        testsupport::HttpTestServer silent;
        silent.beSilent();
        const FileAccess a{QStringLiteral("/srv/dados"), true, RelayAddress{QStringLiteral("127.0.0.1"), silent.port()}};
        QElapsedTimer t;
        t.start();
        QVERIFY(!gravatexto(a, QStringLiteral("x"), QStringLiteral("/srv/dados/compras"), QStringLiteral("a.txt")));
        const qint64 ms = t.elapsed();
        qInfo("silent relay: returned after %lld ms", ms);
        QCOMPARE(silent.requests().size(), 1);
        QCOMPARE(decodeForm(silent.requests().at(0).body),
                 requests::envio(QStringLiteral("/srv/dados/compras"), QStringLiteral("a.txt"), QStringLiteral("x")));
        QVERIFY2(ms >= 4000 && ms <= 9000, qPrintable(QString::number(ms)));
    }

    void clientRefusesNamesOutsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("folder climbing out") << "/../" << "secret.txt";
        QTest::newRow("file climbing out") << "" << "../secret.txt";
        QTest::newRow("file climbing out, backslash") << "" << "..\\secret.txt";
        QTest::newRow("absolute file name") << "" << "/etc/passwd";
        QTest::newRow("folder elsewhere") << "<root>" << "secret.txt";
    }

    void clientRefusesNamesOutsideTheDataFolder()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, arquivo);
        Fixture fx;
        const QString folder = pasta == QLatin1String("<root>") ? fx.root.path() : fx.data + pasta;
        for (const FileAccess& a : {fx.local(), fx.remote()}) {
            QCOMPARE(lertexto(a, folder, arquivo), QString());
            QVERIFY(!gravatexto(a, QStringLiteral("pwned"), folder, arquivo));
        }
        QCOMPARE(bytesOf(fx.root.path() + QStringLiteral("/secret.txt")), QByteArray("segredo\n"));
        QVERIFY(fx.log.isEmpty());  // nothing reached the relay
    }

    void relayRefusesNamesOutsideItsFolder_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("folder with ..") << "<data>/.." << "secret.txt";
        QTest::newRow("folder with .., backslashes") << "<data>\\compras\\..\\.." << "secret.txt";
        QTest::newRow("file with ..") << "<data>" << "../secret.txt";
        QTest::newRow("file with .., backslash") << "<data>" << "..\\secret.txt";
        QTest::newRow("folder elsewhere") << "<root>" << "secret.txt";
        QTest::newRow("relative folder climbing") << ".." << "secret.txt";
        QTest::newRow("windows folder elsewhere") << "c:\\windows" << "secret.txt";
        QTest::newRow("link leading out") << "<data>/fora" << "secret.txt";
        QTest::newRow("new file through a link") << "<data>/fora" << "novo.txt";
        QTest::newRow("file linked to one outside") << "<data>/documentos" << "link.txt";
        QTest::newRow("file linked to a missing one outside") << "<data>/documentos" << "solto.txt";
        QTest::newRow("file linked through a dangling link") << "<data>/documentos" << "cadeia.txt";
    }

    void relayRefusesNamesOutsideItsFolder()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, arquivo);
        Fixture fx;
        QVERIFY(QFile::link(fx.root.path(), fx.folder("fora")));
        const QString missing = fx.root.path() + QStringLiteral("/solto.txt");
        QVERIFY(QFile::link(fx.root.path() + QStringLiteral("/secret.txt"), fx.folder("documentos") + QStringLiteral("/link.txt")));
        QVERIFY(QFile::link(missing, fx.folder("documentos") + QStringLiteral("/solto.txt")));
        QVERIFY(QFile::link(fx.folder("documentos") + QStringLiteral("/solto.txt"),
                            fx.folder("documentos") + QStringLiteral("/cadeia.txt")));
        pasta.replace(QStringLiteral("<data>"), fx.data).replace(QStringLiteral("<root>"), fx.root.path());

        QCOMPARE(fx.send(requests::rectxt(pasta, arquivo)), falha());
        QCOMPARE(fx.send(requests::envio(pasta, arquivo, QStringLiteral("pwned"))), falha());
        QCOMPARE(bytesOf(fx.root.path() + QStringLiteral("/secret.txt")), QByteArray("segredo\n"));
        QVERIFY(!QFile::exists(fx.root.path() + QStringLiteral("/novo.txt")));
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(fx.log.size(), 2);
        QVERIFY(fx.log.at(0).contains(QStringLiteral("RECTXT")));
        QVERIFY(fx.log.at(0).endsWith(QStringLiteral("FALHA")));
    }

    void relayFolderNames_data()
    {
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("pasta");
        QTest::newRow("path inside the folder") << "" << "<data>/compras";
        QTest::newRow("relative path") << "" << "compras";
        QTest::newRow("workstations' name") << "c:\\tvx\\pq58-z\\dados" << "c:\\tvx\\pq58-z\\dados\\compras";
        QTest::newRow("workstations' name, other case") << "c:\\tvx\\pq58-z\\dados" << "C:\\TVX\\pq58-z\\dados/compras";
    }

    void relayFolderNames()
    {
        QFETCH(QString, dados);
        QFETCH(QString, pasta);
        Fixture fx(dados);
        pasta.replace(QStringLiteral("<data>"), fx.data);
        writeBytes(fx.folder("compras") + QStringLiteral("/compra_obs_3.txt"), "nota");
        QVERIFY(answerOk(fx.send(requests::path(pasta))));
        QCOMPARE(lertag(QStringLiteral("texto"), fx.send(requests::rectxt(pasta, QStringLiteral("compra_obs_3.txt")))),
                 QStringLiteral("nota\r\n"));
        QVERIFY(answerOk(fx.send(requests::envio(pasta, QStringLiteral("b.txt"), QStringLiteral("y")))));
        QCOMPARE(bytesOf(fx.folder("compras") + QStringLiteral("/b.txt")), QByteArray("y"));
    }

    // The relay deletes a kept invoice copy a failed import just wrote, and nothing else.
    void relayDeletesOnlyARecentKeptCopy_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("deleted");
        const QString key = QStringLiteral("35260111222333000181550010000012341000012345.xml");
        QTest::newRow("just written") << "xml/compras" << key << 5 << true;
        QTest::newRow("alphanumeric CNPJ") << "xml/compras" << "352601AB2C3D4E5F6G18550010000012341000012345.xml" << 5
                                           << true;
        QTest::newRow("older than an hour") << "xml/compras" << key << 2 * 3600 << false;
        QTest::newRow("not a key") << "xml/compras" << "nota.xml" << 5 << false;
        QTest::newRow("another folder") << "compras" << key << 5 << false;
        QTest::newRow("a link with the name") << "xml/compras" << "link" << 5 << false;
    }

    void relayDeletesOnlyARecentKeptCopy()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, arquivo);
        QFETCH(int, ageSeconds);
        QFETCH(bool, deleted);
        Fixture fx;
        const QString key = QStringLiteral("35260111222333000181550010000012341000012345.xml");
        if (arquivo == QLatin1String("link")) {
            arquivo = key;
            QVERIFY(QFile::link(fx.root.path() + QStringLiteral("/secret.txt"), fx.folder("xml/compras") + '/' + key));
        } else {
            const QString file = QDir(fx.data).filePath(pasta + QLatin1Char('/') + arquivo);
            writeBytes(file, "<nfeProc/>");
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        }
        const QString file = QDir(fx.data).filePath(pasta + QLatin1Char('/') + arquivo);
        QCOMPARE(answerOk(fx.send(requests::apaga(fx.data + QLatin1Char('/') + pasta, arquivo))), deleted);
        QCOMPARE(QFileInfo(file).exists() || QFileInfo(file).isSymLink(), !deleted);
        QCOMPARE(bytesOf(fx.root.path() + QStringLiteral("/secret.txt")), QByteArray("segredo\n"));
        // The same through a workstation's client.
        if (deleted) {
            writeBytes(file, "<nfeProc/>");
            QVERIFY(deleteKeptCopy(fx.remote(), fx.data + QLatin1Char('/') + pasta, arquivo));
            QVERIFY(!QFileInfo::exists(file));
        }
    }

    void relayAnswersFalhaToOtherRequests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown request") << "<tvx><req><tpreq>FORMATA</tpreq><pasta>x</pasta></req></tvx>";
        QTest::newRow("no request type") << "<tvx><req></req></tvx>";
        QTest::newRow("not a request") << "ola";
        QTest::newRow("a folder read as a file") << "<tvx><req><tpreq>RECTXT</tpreq><pasta>.</pasta>"
                                                    "<arquivo>compras</arquivo></req></tvx>";
    }

    void relayAnswersFalhaToOtherRequests()
    {
        QFETCH(QString, text);
        Fixture fx;
        QCOMPARE(fx.send(text), falha());
        QCOMPARE(fx.send(requests::ativo()), QStringLiteral("<tvx><resp><status>OK</status></resp></tvx>"));
    }

    void relayLogsOneLinePerRequest()
    {
        Fixture fx;
        QVERIFY(gravatexto(fx.remote(), QStringLiteral("x"), fx.folder("logs"), QStringLiteral("a.txt")));
        QCOMPARE(lertexto(fx.remote(), fx.folder("logs"), QStringLiteral("a.txt")), QStringLiteral("x\r\n"));
        QVERIFY(!pastaexiste(fx.remote(), fx.folder("nada")));
        QCOMPARE(fx.log.size(), 3);
        QVERIFY(fx.log.at(0).contains(QStringLiteral(" 127.0.0.1 ENVIO pasta=\"%1\" arquivo=\"a.txt\" OK")
                                          .arg(fx.folder("logs"))));
        QVERIFY(fx.log.at(1).contains(QStringLiteral("RECTXT")));
        QVERIFY(fx.log.at(2).contains(QStringLiteral("PATH")) && fx.log.at(2).endsWith(QStringLiteral("FALHA")));
        for (const QString& line : fx.log)
            QVERIFY2(!line.contains(QLatin1Char('\n')), "one line each");
    }

    // Every upload place held by a client that stalls: a new upload still gets through, as
    // the quietest gives way; what it had sent is not left in the data folder.
    void stalledUploadGivesWayToANewOne()
    {
        Fixture fx;
        fx.relay->setMaxUploads(1);
        const auto onDisk = [&] { return QDir(fx.data).entryList(QDir::Files | QDir::Hidden).size(); };
        QTcpSocket stalled;
        QByteArray answer;
        connect(&stalled, &QTcpSocket::readyRead, this, [&] { answer += stalled.readAll(); });
        stalled.connectToHost(QHostAddress::LocalHost, fx.relay->port());
        stalled.write("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(100000, 'a'));
        QTRY_COMPARE_WITH_TIMEOUT(stalled.bytesToWrite(), qint64(0), 5000);
        QTest::qWait(200);
        QVERIFY(answer.isEmpty());

        const QString big(200000, QLatin1Char('x'));
        QVERIFY(gravatexto(fx.remote(), big, fx.folder("compras"), QStringLiteral("b.txt")));
        QCOMPARE(bytesOf(fx.folder("compras") + QStringLiteral("/b.txt")), big.toLatin1());
        QTRY_VERIFY_WITH_TIMEOUT(answer.startsWith("HTTP/1.1 503"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(), 0, 5000);
    }

    void relayRefusesWhatIsNotAFormPost()
    {
        Fixture fx;
        // The relay runs in this thread: wait through the event loop, never blocking.
        QTcpSocket socket;
        QByteArray answer;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, fx.relay->port());
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(answer.endsWith(falha().toUtf8()), 5000);
        QVERIFY(answer.startsWith("HTTP/1.1 405"));
        QVERIFY(answer.endsWith(falha().toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestFileRelay)
#include "test_file_relay.moc"
