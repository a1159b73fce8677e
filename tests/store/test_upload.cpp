#include "store/services/Upload.h"
#include "support/HttpTestServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace store::services;
using testsupport::HttpTestServer;

namespace {

UploadTarget to(const QString& host)
{
    UploadTarget t;
    t.host = host;
    t.online = [] { return true; };  // the computer's own connection state plays no part on loopback
    return t;
}

struct Part {
    QMap<QByteArray, QByteArray> headers;  // names lower-cased
    QByteArray body;
};

// The parts of a multipart/form-data body, cut at the boundary its Content-Type names.
QList<Part> partsOf(const HttpTestServer::Request& r)
{
    const QRegularExpression boundaryParam(QStringLiteral("boundary=\"?([^\";]+)"));
    const QByteArray boundary =
        "--" + boundaryParam.match(QString::fromLatin1(r.headers.value("content-type"))).captured(1).toLatin1();
    QList<Part> parts;
    if (boundary.size() <= 2 || !r.body.startsWith(boundary))
        return parts;
    qsizetype at = boundary.size();
    while (r.body.mid(at, 2) == "\r\n") {
        const qsizetype next = r.body.indexOf("\r\n" + boundary, at);
        if (next < 0)
            return {};
        const QByteArray chunk = r.body.mid(at + 2, next - at - 2);
        const qsizetype headEnd = chunk.indexOf("\r\n\r\n");
        Part p;
        for (const QByteArray& line : chunk.left(headEnd).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                p.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        p.body = chunk.mid(headEnd + 4);
        parts << p;
        at = next + 2 + boundary.size();
    }
    return r.body.mid(at).startsWith("--") ? parts : QList<Part>();
}

const QByteArray invoice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc><xNome>S\xc3\xa3o Jo\xc3\xa3o</xNome>"
                           "</nfeProc>\r\n--not-a-boundary\r\n";

}  // namespace

class TestUpload : public QObject {
    Q_OBJECT

private slots:
    void postsTheFileAsOneMultipartPart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("35240112345678000195550010000001231000001234.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(invoice);
        f.close();

        HttpTestServer server;
        server.answer("gravado", "text/html");
        QVERIFY(enviaarquivoxml(to(server.address()), file));

        QCOMPARE(server.requests().size(), 1);
        const HttpTestServer::Request& r = server.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/upload.php?pasta=arquivos&"));
        QCOMPARE(r.headers.value("accept"), QByteArray("text/html, */*"));
        QCOMPARE(r.headers.value("user-agent"),
                 QByteArray("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0"));
        QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data; boundary="));

        const QList<Part> parts = partsOf(r);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].headers.value("content-disposition"),
                 QByteArray("form-data; name=\"arquivo\"; filename=\"35240112345678000195550010000001231000001234.xml\""));
        QCOMPARE(parts[0].headers.value("content-type"), QByteArray("text/xml"));
        QCOMPARE(parts[0].body, invoice);
    }

    void failuresGiveFalse_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("server error") << "500";
        QTest::newRow("refused connection") << "refused";
        QTest::newRow("no internet connection") << "offline";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("switched off") << "off";
    }

    void failuresGiveFalse()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("a.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<a/>");
        f.close();

        HttpTestServer server;
        server.answer("erro", "text/html", how == QLatin1String("500") ? 500 : 200);
        UploadTarget target = to(server.address());
        if (how == QLatin1String("refused"))
            target.host = QStringLiteral("127.0.0.1:%1").arg(testsupport::closedPort());
        if (how == QLatin1String("offline"))
            target.online = [] { return false; };
        if (how == QLatin1String("missing"))
            file = dir.filePath(QStringLiteral("nada.xml"));
        if (how == QLatin1String("off"))
            target.host.clear();

        QVERIFY(!enviaarquivoxml(target, file));
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), how == QLatin1String("500") ? 1 : 0);
    }

    void productDocumentWrittenThenSent()
    {
        QTemporaryDir temp;
        HttpTestServer server;
        server.answer("ok", "text/html");
        const QDateTime at(QDate(2024, 3, 7), QTime(9, 5, 4, 12));
        QVERIFY(enviatextoxml(to(server.address()), {QStringLiteral("<cprod>"), QStringLiteral("</cprod>")},
                              temp.path(), at));

        const QString file = temp.filePath(QStringLiteral("prod20240307090504012.xml"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("<cprod>\r\n</cprod>\r\n"));
        const QList<Part> parts = partsOf(server.requests().at(0));
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].body, QByteArray("<cprod>\r\n</cprod>\r\n"));
        QVERIFY(parts[0].headers.value("content-disposition").endsWith("filename=\"prod20240307090504012.xml\""));
    }

    void emptyProductDocumentDoesNothing()
    {
        QTemporaryDir temp;
        HttpTestServer server;
        QVERIFY(!enviatextoxml(to(server.address()), {}, temp.path()));
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
        QVERIFY(QDir(temp.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpload)
#include "test_upload.moc"
