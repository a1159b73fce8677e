/*
 * Checks the text helpers shared by the store and the relay: request XML builders, lertag
 * extraction, XML escaping, the access key, form encoding, confining paths to the data folder,
 * file and host name checks, CRLF conversion and the services settings file. Almost every case is
 * data-driven: a _data slot adds rows, and the matching slot fetches each row and compares the
 * result of one call. The path helpers return std::optional, and the tests print an empty optional
 * as a marker, so a refusal stays distinct from an empty relative path.
 */
#include "parties/services/AccessKey.h"
#include "parties/services/Requests.h"
#include "parties/services/ServiceDirectory.h"
#include "store/files/DataPaths.h"
#include "store/files/LocalFiles.h"
#include "store/net/FormBody.h"
#include "store/net/Tags.h"
#include "store/relay/RelayTexts.h"
#include "store/services/ServiceSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace parties::services;
using namespace store::files;
using namespace store::net;
using namespace store::services;

namespace {
// Printed in place of an empty optional. The data folder itself maps to an empty string, so this
// marker must differ from that.
const QString refused = QStringLiteral("<recusado>");
}

class TestServiceTexts : public QObject {
    Q_OBJECT

private slots:
    void requestTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        TCadastro_cliente c;
        c.cnpj = QStringLiteral("12345678000195");
        // The ampersand and angle brackets in the name show that cadpart escapes field values.
        c.nome = QStringLiteral("Pao & Cia <Matriz>");
        c.fantasia = QStringLiteral("Pao");
        c.endereco = QStringLiteral("Rua A");
        c.numero = QStringLiteral("10");
        c.complemento = QStringLiteral("Sala 2");
        c.bairro = QStringLiteral("Centro");
        c.cidade = QStringLiteral("Campinas");
        c.uf = QStringLiteral("SP");
        c.cep = QStringLiteral("13010000");
        c.fone = QStringLiteral("1933334444");
        c.ie = QStringLiteral("110042490114");

        // In these rows the key goes in verbatim as chave, ahead of tpreq; the relay requests
        // built further down carry no chave.
        QTest::newRow("PART") << requests::part(QStringLiteral("K=="), QStringLiteral("12345678000195"))
                              << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>PART</tpreq>"
                                                "<cnpj>12345678000195</cnpj></req></tvx>");
        QTest::newRow("CADPART, name escaped")
            << requests::cadpart(QStringLiteral("K=="), c)
            << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>CADPART</tpreq><cnpj>12345678000195</cnpj>"
                              "<xNome>Pao &amp; Cia &lt;Matriz&gt;</xNome><xFant>Pao</xFant><xLgr>Rua A</xLgr>"
                              "<nro>10</nro><xCpl>Sala 2</xCpl><xBairro>Centro</xBairro><xMun>Campinas</xMun>"
                              "<UF>SP</UF><CEP>13010000</CEP><fone>1933334444</fone><IE>110042490114</IE>"
                              "</req></tvx>");
        // For this call, the PROD request ends with a literal ncm element of False.
        QTest::newRow("PROD") << requests::prod(QStringLiteral("K=="), QStringLiteral("7891000053508"))
                              << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>PROD</tpreq>"
                                                "<barra>7891000053508</barra><ncm>False</ncm></req></tvx>");
        QTest::newRow("CEP with a state")
            << requests::cep(QStringLiteral("K=="), QStringLiteral("01001000"), QStringLiteral("SP"))
            << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>CEP</tpreq><cep>01001000</cep><uf>SP</uf>"
                              "</req></tvx>");
        // XX is dropped just like an empty state, so the uf element is left out entirely.
        QTest::newRow("CEP, XX is no state")
            << requests::cep(QStringLiteral("K=="), QStringLiteral("01001000"), QStringLiteral("XX"))
            << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>CEP</tpreq><cep>01001000</cep></req></tvx>");
        QTest::newRow("CEP without a state")
            << requests::cep(QStringLiteral("K=="), QStringLiteral("01001000"), QString())
            << QStringLiteral("<tvx><req><chave>K==</chave><tpreq>CEP</tpreq><cep>01001000</cep></req></tvx>");
        QTest::newRow("ATIVO") << store::relay::requests::ativo() << QStringLiteral("<tvx><req><tpreq>ATIVO</tpreq></req></tvx>");
        // Folder paths, backslashes included, go into pasta unchanged.
        QTest::newRow("PATH") << store::relay::requests::path(QStringLiteral("c:\\tvx\\dados"))
                              << QStringLiteral("<tvx><req><tpreq>PATH</tpreq><pasta>c:\\tvx\\dados</pasta></req></tvx>");
        QTest::newRow("RECTXT")
            << store::relay::requests::rectxt(QStringLiteral("c:\\tvx\\dados\\compras"), QStringLiteral("compra_obs_7.txt"))
            << QStringLiteral("<tvx><req><tpreq>RECTXT</tpreq><pasta>c:\\tvx\\dados\\compras</pasta>"
                              "<arquivo>compra_obs_7.txt</arquivo></req></tvx>");
        // Text that imitates a closing tag and a new tpreq is escaped, so it cannot end the texto
        // element or add a request field.
        QTest::newRow("ENVIO, text escaped")
            << store::relay::requests::envio(QStringLiteral("/d/compras"), QStringLiteral("a.txt"),
                                 QStringLiteral("x</texto><tpreq>PATH</tpreq> & y"))
            << QStringLiteral("<tvx><req><tpreq>ENVIO</tpreq><pasta>/d/compras</pasta><arquivo>a.txt</arquivo>"
                              "<texto>x&lt;/texto&gt;&lt;tpreq&gt;PATH&lt;/tpreq&gt; &amp; y</texto></req></tvx>");
    }

    void requestTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void lertagCases_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("status OK") << "status" << "<tvx><resp><status>OK</status></resp></tvx>" << "OK";
        QTest::newRow("no element") << "status" << "<tvx><resp></resp></tvx>" << "";
        QTest::newRow("empty element") << "status" << "<tvx><resp><status></status></resp></tvx>" << "";
        // The result is empty even though a complete <a>y</a> follows the stray closing tag.
        QTest::newRow("closing first") << "a" << "</a>x<a>y</a>" << "";
        QTest::newRow("first of two") << "a" << "<a>1</a><a>2</a>" << "1";
        // The tag name is trimmed but compared case-sensitively, and the content comes back raw,
        // with its entities still escaped.
        QTest::newRow("name trimmed") << " status " << "<status>OK</status>" << "OK";
        QTest::newRow("case matters") << "STATUS" << "<status>OK</status>" << "";
        QTest::newRow("entities kept") << "x" << "<x>A &amp; B</x>" << "A &amp; B";
        // An opening tag with no matching close yields nothing.
        QTest::newRow("unclosed") << "x" << "<x>abc" << "";
    }

    void lertagCases()
    {
        QFETCH(QString, tag);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(lertag(tag, text), expected);
    }

    void escapingRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << "<texto>a & b</texto>";
        // Text that already holds entities is escaped again, so unescaping returns the literal
        // &amp; and not a bare &.
        QTest::newRow("entity-like") << "&amp; &lt; &#65; &";
        QTest::newRow("plain") << "Observação: 50% + 1 = x";
    }

    void escapingRoundTrip()
    {
        QFETCH(QString, text);
        const QString escaped = escapeXml(text);
        // No < may survive escaping, whatever the input.
        QVERIFY(!escaped.contains(QLatin1Char('<')));
        QCOMPARE(unescapeXml(escaped), text);
    }

    void unescapeReferences()
    {
        // Decimal and hex character references and the quot and apos names are decoded.
        QCOMPARE(unescapeXml(QStringLiteral("S&#227;o &#xE3; &quot;x&quot; &apos;")), QStringLiteral("São ã \"x\" '"));
        // Unknown names, a bare ampersand, &#0; and a malformed hex reference are all left as
        // written.
        QCOMPARE(unescapeXml(QStringLiteral("A & B &foo; &#0; &#xZZ;")), QStringLiteral("A & B &foo; &#0; &#xZZ;"));
    }

    void accessKey_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // "012090504ABCDE20240703": ms, hh, mm, ss, the letters, year, day, month.
        QTest::newRow("morning") << QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, 12)) << "ABCDE"
                                 << "MDEyMDkwNTA0QUJDREUyMDI0MDcwMw==";
        // Built with the same layout as the first row: 999, 23, 59, 59, TLVRA, 2024, 31, 12, so
        // day 31 comes before month 12.
        QTest::newRow("day before month") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)) << "TLVRA"
                                          << "OTk5MjM1OTU5VExWUkEyMDI0MzExMg==";
    }

    void accessKey()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString key = chaveacesso(text, at);
        QCOMPARE(key, expected);
        // The 22-character plain text encodes to 32 base64 characters, two of them padding,
        // because 22 bytes fill seven groups of three with one byte left over.
        QCOMPARE(key.size(), 32);
    }

    void formBody_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("body");
        // Blanks and line breaks at the ends are trimmed; with no = in the text, the inner space
        // is sent as is.
        QTest::newRow("blanks trimmed") << " \r\n<tvx>a b</tvx>\r\n " << QByteArray("<tvx>a b</tvx>");
        // Each character outside ASCII becomes one ?, so the encoded name keeps its character
        // count.
        QTest::newRow("outside ASCII becomes ?") << "<xNome>José Conceição</xNome>"
                                                 << QByteArray("<xNome>Jos? Concei??o</xNome>");
        // Everything up to and including the first = is sent raw. After it, reserved characters
        // are percent-encoded: = as %3D, < as %3C, / as %2F, space as %20, & as %26, + as %2B and
        // % as %25, while ã first becomes ? and then %3F.
        QTest::newRow("after the first = encoded")
            << "<chave>K==</chave><x>a b&c+d%e ã</x>"
            << QByteArray("<chave>K=%3D%3C%2Fchave%3E%3Cx%3Ea%20b%26c%2Bd%25e%20%3F%3C%2Fx%3E");
    }

    void formBody()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, body);
        QCOMPARE(encodeForm(text), body);
    }

    void formBodyReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no =") << "<tvx><req><tpreq>ATIVO</tpreq></req></tvx>";
        // A key that ends in = padding puts the first = inside the key, so the second = and
        // everything after it must survive the round trip.
        QTest::newRow("key padding") << requests::part(QStringLiteral("MDEyMDkwNTA0QUJDREUyMDI0MDcwMw=="),
                                                         QStringLiteral("123"));
        QTest::newRow("text with = % + &") << store::relay::requests::envio(QStringLiteral("/d"), QStringLiteral("a.xml"),
                                                                QStringLiteral("<?xml version=\"1.0\"?>\r\n50%+1 &x=y"));
    }

    void formBodyReadBack()
    {
        QFETCH(QString, text);
        // The rows stay within ASCII, because non-ASCII characters turn into ? and could not come
        // back.
        QCOMPARE(decodeForm(encodeForm(text)), text);
    }

    void folderInsideData_data()
    {
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("expected");
        // The data folder itself maps to an empty relative path.
        QTest::newRow("the data folder") << "/srv/dados" << "/srv/dados" << "";
        QTest::newRow("sub-folder") << "/srv/dados" << "/srv/dados/compras" << "compras";
        // Backslashes count as separators, and the result uses forward slashes.
        QTest::newRow("backslashes") << "/srv/dados" << "/srv/dados\\xml\\compras" << "xml/compras";
        QTest::newRow("extra separators") << "/srv/dados/" << "/srv/dados//compras/" << "compras";
        // In this row the drive letter and the folder names match whatever their case.
        QTest::newRow("windows name, any case") << "c:\\tvx\\dados" << "C:\\TVX\\dados\\logs" << "logs";
        // .. is resolved before the check, so it is accepted as long as the path stays under the
        // data folder.
        QTest::newRow(".. staying inside") << "/srv/dados" << "/srv/dados/compras/../logs" << "logs";
        QTest::newRow(".. leaving") << "/srv/dados" << "/srv/dados/../etc" << refused;
        QTest::newRow(".. leaving deeper") << "/srv/dados" << "/srv/dados/compras/../../etc" << refused;
        QTest::newRow("backslash ..") << "c:\\tvx\\dados" << "c:\\tvx\\dados\\..\\..\\windows" << refused;
        // Matching goes by path component, not by string prefix, so dadosx is not inside dados.
        QTest::newRow("same prefix, other folder") << "/srv/dados" << "/srv/dadosx" << refused;
        QTest::newRow("elsewhere") << "/srv/dados" << "/etc" << refused;
        QTest::newRow("relative against absolute") << "/srv/dados" << "compras" << refused;
        QTest::newRow("other drive") << "c:\\dados" << "d:\\dados" << refused;
        // A component holding a drive colon is refused even under the data folder.
        QTest::newRow("drive in a part") << "/srv/dados" << "/srv/dados/c:x" << refused;
        // With an empty data folder, relative paths that do not climb out are accepted and
        // absolute ones are refused.
        QTest::newRow("relative inside") << "" << "compras" << "compras";
        QTest::newRow("relative leaving") << "" << "../x" << refused;
        QTest::newRow("absolute against relative") << "" << "/etc" << refused;
    }

    void folderInsideData()
    {
        QFETCH(QString, dados);
        QFETCH(QString, pasta);
        QFETCH(QString, expected);
        const auto sub = subfolder(dados, pasta);
        // value_or turns a refusal into the marker, so one expected column covers both outcomes.
        QCOMPARE(sub.value_or(refused), expected);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("note") << "obscli_12.txt" << true;
        // A long digit name with an extension passes; the rows below show separators, .., a drive
        // colon and line breaks each making a name invalid.
        QTest::newRow("invoice copy") << "35240112345678000195550010000001231000001234.xml" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("climbing") << "../x.txt" << false;
        QTest::newRow("climbing, backslash") << "..\\x.txt" << false;
        QTest::newRow("sub-folder") << "a/b.txt" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("drive") << "c:x.txt" << false;
        QTest::newRow("line break") << "a\nb" << false;
    }

    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(validFileName(name), valid);
    }

    void namesInsideAFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file") << "nota.xml" << "/srv/dados/nota.xml";
        // Unlike validFileName, insideFolder accepts sub-folders and returns the joined absolute
        // path with forward slashes.
        QTest::newRow("sub-folders") << "xml/compras/nota.xml" << "/srv/dados/xml/compras/nota.xml";
        QTest::newRow("backslashes") << "xml\\compras\\nota.xml" << "/srv/dados/xml/compras/nota.xml";
        QTest::newRow(".. staying inside") << "xml/../logs/a.txt" << "/srv/dados/logs/a.txt";
        QTest::newRow(".. leaving") << "../nota.xml" << refused;
        // Climbing above the base after several levels is refused, even though the path descends
        // again afterwards.
        QTest::newRow(".. leaving deeper") << "xml/compras/../../../../tmp/x/settings.xml" << refused;
        QTest::newRow(".. leaving, backslash") << "xml\\..\\..\\nota.xml" << refused;
        QTest::newRow("absolute") << "/etc/passwd" << refused;
        QTest::newRow("absolute, backslash") << "\\etc\\passwd" << refused;
        // A leading double slash is refused like any other absolute path.
        QTest::newRow("share") << "//server/share/x" << refused;
        QTest::newRow("drive") << "c:\\x.xml" << refused;
        QTest::newRow("drive without separator") << "c:x.xml" << refused;
        QTest::newRow("drive inside") << "xml/c:x.xml" << refused;
        QTest::newRow("empty") << "" << refused;
        // A name that resolves to the folder itself is refused, like an empty name.
        QTest::newRow("only dots") << "./." << refused;
        QTest::newRow("line break") << "xml/a\nb.xml" << refused;
    }

    void namesInsideAFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(insideFolder(QStringLiteral("/srv/dados"), name).value_or(refused), expected);
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Every line, the last one included, ends in CRLF; a lone LF or CR becomes CRLF, and an
        // existing CRLF is not doubled.
        QTest::newRow("LF") << "a\nb" << "a\r\nb\r\n";
        QTest::newRow("CR LF kept") << "a\r\nb\r\n" << "a\r\nb\r\n";
        QTest::newRow("CR") << "a\rb" << "a\r\nb\r\n";
        QTest::newRow("empty line inside") << "a\n\nb" << "a\r\n\r\nb\r\n";
        // A single break gives exactly one CRLF, while empty text stays empty.
        QTest::newRow("one break") << "\n" << "\r\n";
        QTest::newRow("nothing") << "" << "";
    }

    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(crlfLines(text), expected);
    }

    void hostNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valid");
        QTest::newRow("name") << "ws.talvora.com.br" << true;
        // A bare name or address passes, while a path, credentials, a port, a leading hyphen or a
        // blank each make the host invalid.
        QTest::newRow("address") << "192.168.0.10" << true;
        QTest::newRow("path") << "evil.test/x" << false;
        QTest::newRow("credentials") << "user@evil.test" << false;
        QTest::newRow("port") << "ws.test:80" << false;
        QTest::newRow("leading hyphen") << "-ws.test" << false;
        QTest::newRow("blank inside") << "ws test" << false;
        QTest::newRow("empty") << "" << false;
    }

    void hostNames()
    {
        QFETCH(QString, host);
        QFETCH(bool, valid);
        QCOMPARE(validHostName(host), valid);
    }

    void settingsFile()
    {
        QTemporaryDir dir;
        const ServiceSettings defaults = ServiceSettings::padrao();
        QVERIFY(!defaults.site.isEmpty() && !defaults.upload.isEmpty() && !defaults.webservice.isEmpty());
        QCOMPARE(defaults.textochave.size(), 5);

        // Without the file, read returns the defaults, and the relay port defaults to 12003.
        const ServiceSettings noFile = ServiceSettings::read(dir.path());
        QCOMPARE(noFile.site, defaults.site);
        QCOMPARE(noFile.portaRelay, quint16(12003));

        QFile f(servicesFile(dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only site, upload and porta_relay are written, so the other fields go through the
        // fallback to their defaults.
        f.write("[servicos]\nsite=\nupload=127.0.0.1:8080\nporta_relay=12010\n");
        f.close();
        const ServiceSettings s = ServiceSettings::read(dir.path());
        QVERIFY(s.site.isEmpty());  // present but empty: off
        QCOMPARE(s.upload, QStringLiteral("127.0.0.1:8080"));
        QCOMPARE(s.webservice, defaults.webservice);  // absent: default
        QCOMPARE(s.textochave, defaults.textochave);
        // porta_relay is read as a 16-bit port, and 12010 replaces the default 12003.
        QCOMPARE(s.portaRelay, quint16(12010));
    }
};

QTEST_GUILESS_MAIN(TestServiceTexts)
#include "test_service_texts.moc"
