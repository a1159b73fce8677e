/*
 * Tests the XML scanner by turning its token stream into a short text and comparing that with an
 * expected string. trace calls next() until End, Invalid or Doctype, and reads name(), text() or
 * error() right after the token that makes each one meaningful. The well-formed rows cover
 * namespace prefixes, empty elements, references, CDATA, skipped markup, a byte order mark and
 * declared encodings. The malformed rows check that each refusal carries the usual prefix and its
 * reason, and a separate case pins the line and column reported.
 */
#include "intake/nfe/XmlScanner.h"

#include <QStringEncoder>
#include <QTest>

using intake::XmlScanner;

namespace {

// The tokens as text: "(name" a start, ")" an end, "'text'" characters, "!" a DTD, then
// "ok" or the error message.
QString trace(const QByteArray& bytes)
{
    XmlScanner xml(bytes);
    QStringList out;
    for (;;) {
        switch (xml.next()) {
        case XmlScanner::Token::StartElement:
            out << QLatin1Char('(') + xml.name().toString();
            break;
        case XmlScanner::Token::EndElement:
            out << QStringLiteral(")");
            break;
        case XmlScanner::Token::Characters:
            out << QLatin1Char('\'') + xml.text() + QLatin1Char('\'');
            break;
        case XmlScanner::Token::Doctype:
            // Stops at the DTD with whatever was read before it. When the document starts with
            // one, the list is empty and the result is just " !".
            return out.join(QLatin1Char(' ')) + QStringLiteral(" !");
        case XmlScanner::Token::Invalid:
            // Only the error text is returned; tokens read before the fault are dropped, so
            // malformed can test the message alone.
            return xml.error();
        case XmlScanner::Token::End:
            return out.join(QLatin1Char(' ')) + QStringLiteral(" ok");
        }
    }
}

}  // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT

private slots:
    void wellFormed_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("tokens");
        // Only local names reach name(): n:a and n:b come out as a and b, and the xmlns attribute
        // yields no token.
        QTest::newRow("prefixes dropped") << QByteArray("<n:a xmlns:n=\"urn:x\"><n:b>1</n:b></n:a>") << "(a (b '1' ) ) ok";
        QTest::newRow("empty element") << QByteArray("<a><b/><c /></a>") << "(a (b ) (c ) ) ok";
        // Named and numeric references are decoded: &#233; and &#xE9; both give é.
        QTest::newRow("references") << QByteArray("<a>A&amp;B &lt;&gt;&quot;&apos; &#233;&#xE9;</a>")
                                    << QString::fromUtf8("(a 'A&B <>\"' éé' ) ok");
        // CDATA content is passed through undecoded, so &amp; and <y> stay literal text.
        QTest::newRow("cdata kept as written") << QByteArray("<a><![CDATA[x &amp; <y>]]></a>") << "(a 'x &amp; <y>' ) ok";
        // The declaration, comments, processing instructions and the newlines outside the root
        // produce no tokens at all.
        QTest::newRow("comments and instructions")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- c --><a><?pi x?><!-- <b> --></a>\n<!-- end -->") << "(a ) ok";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<a>x</a>") << "(a 'x' ) ok";
        QTest::newRow("utf-8 text") << QByteArray("<a>AÇÚCAR</a>") << QString::fromUtf8("(a 'AÇÚCAR' ) ok");
        // The C string literal is split after \xDA because a hex escape absorbs every following
        // hex digit; "\xDACAR" would read \xDACA as one escape. The bytes C7 and DA must decode as
        // Ç and Ú under the declared Latin-1.
        QTest::newRow("latin-1 declared")
            << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><a>A\xC7\xDA""CAR</a>")
            << QString::fromUtf8("(a 'AÇÚCAR' ) ok");
        // The DTD is reported and reading ends, so the entity &x; is never expanded.
        QTest::newRow("doctype stops") << QByteArray("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>") << " !";
    }
    void wellFormed()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, tokens);
        QCOMPARE(trace(xml), tokens);
    }

    void attributes()
    {
        // Both quote styles are accepted and references in values are decoded. An absent attribute
        // gives a null QString, not an error.
        XmlScanner xml("<nfe:infNFe versao=\"4.00\" Id='NFe1&amp;2' xmlns:nfe=\"u\">");
        QCOMPARE(xml.next(), XmlScanner::Token::StartElement);
        QCOMPARE(xml.attribute(u"versao"), QStringLiteral("4.00"));
        QCOMPARE(xml.attribute(u"Id"), QStringLiteral("NFe1&2"));
        QCOMPARE(xml.attribute(u"nItem"), QString());
    }

    // Each of these is refused with where and why, never read as something else.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "não tem elementos";
        QTest::newRow("not xml") << QByteArray("isto nao e xml") << "texto fora do elemento raiz";
        QTest::newRow("truncated") << QByteArray("<a><b>1</b>") << "falta fechar <a>";
        QTest::newRow("cut inside a tag") << QByteArray("<a><b") << "sem fim";
        QTest::newRow("crossed tags") << QByteArray("<a><b></a></b>") << "</a> não fecha";
        QTest::newRow("two roots") << QByteArray("<a/><b/>") << "depois do elemento raiz";
        QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>") << "referência inválida";
        QTest::newRow("bare ampersand") << QByteArray("<a>A & B</a>") << "referência inválida";
        QTest::newRow("reference to nul") << QByteArray("<a>&#0;</a>") << "referência inválida";
        QTest::newRow("control character") << QByteArray("<a>x\x01y</a>") << "caractere inválido";
        QTest::newRow("unquoted attribute") << QByteArray("<a x=1/>") << "sem aspas";
        QTest::newRow("repeated attribute") << QByteArray("<a x='1' x='2'/>") << "atributo repetido";
        QTest::newRow("lt in attribute") << QByteArray("<a x='<'/>") << "'<' em valor";
        QTest::newRow("unfinished comment") << QByteArray("<a><!-- x</a>") << "comentário sem fim";
        QTest::newRow("bad utf-8") << QByteArray("<a>\xC3\x28</a>") << "fora da codificação";
        QTest::newRow("unknown encoding") << QByteArray("<?xml version='1.0' encoding='X-NONE'?><a/>")
                                          << "codificação desconhecida";
        // 1000 nested open tags must hit the depth limit before the end of input, which would
        // otherwise be reported as an unclosed element.
        QTest::newRow("too deep") << QByteArray("<a>").repeated(1000) << "aninhados demais";
    }
    void malformed()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        const QString error = trace(xml);
        // Every refusal begins with the same prefix, which includes the line of the fault.
        QVERIFY2(error.startsWith(QStringLiteral("Erro ao ler o arquivo XML (linha ")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void errorPosition()
    {
        QCOMPARE(trace("<a>\n  <b>\n  </c>\n</a>").section(QLatin1Char(':'), 0, 0),
                 QStringLiteral("Erro ao ler o arquivo XML (linha 3, coluna 3)"));
    }
};

QTEST_GUILESS_MAIN(TestXmlScanner)
#include "test_xml_scanner.moc"
