/*
 * Decodes the whole byte array into one QString, in the encoding the XML declaration names, and
 * walks it with a single cursor, at_, giving one token per next() call. next() chooses the branch
 * from the characters at the cursor: startTag, endTag, characters, or markup for comments,
 * processing instructions, CDATA and the document type declaration. open_, the current element
 * name and the attribute names are QStringViews into text_in_, so that string must not change
 * after construction. fail() keeps the first failure with its position and moves the cursor to the
 * end, and every later next() returns Invalid.
 */
#include "intake/nfe/XmlScanner.h"

#include <QStringDecoder>

namespace intake {

namespace {

// Far deeper than any invoice; a guard against documents made to exhaust memory.
constexpr qsizetype deepestNesting = 256;

bool isBlank(QChar c)
{
    // Only the four whitespace characters XML allows between markup count as blanks; other Unicode
    // spaces do not.
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

bool endsName(QChar c)
{
    // A name runs until one of these, so "nfe:infNFe" is read whole, colon included, and localPart
    // splits it later.
    return isBlank(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('=')
        || c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Control characters other than tab and line breaks are not XML.
bool isXmlChar(char32_t c)
{
    // Surrogate code points pass this check; appendText refuses them separately.
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

QStringView localPart(QStringView qualified)
{
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    // Splits at the first colon: "nfe:infNFe" gives "infNFe", and a name without a colon comes
    // back whole.
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// The encoding the XML declaration names, UTF-8 when it names none.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QByteArrayLiteral("UTF-8");
    const qsizetype end = bytes.indexOf("?>");
    // Without a closing "?>" the declaration is taken as empty, so UTF-8 is assumed.
    const QByteArray declaration = bytes.left(end < 0 ? 0 : end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return QByteArrayLiteral("UTF-8");
    qsizetype at = declaration.indexOf('=', key);
    // Steps past the '=' and any spaces after it; at then rests on the opening quote or past the
    // end.
    while (at >= 0 && ++at < declaration.size() && declaration.at(at) == ' ')
        ;
    if (at < 0 || at >= declaration.size())
        return QByteArrayLiteral("UTF-8");
    const char quote = declaration.at(at);
    const qsizetype close = declaration.indexOf(quote, at + 1);
    // An unterminated value yields an empty name rather than the UTF-8 default.
    return close < 0 ? QByteArray() : declaration.mid(at + 1, close - at - 1);
}

}  // namespace

XmlScanner::XmlScanner(const QByteArray& bytes)
{
    const QByteArray encoding = declaredEncoding(bytes);
    auto kind = QStringConverter::encodingForName(encoding.constData());
    // An encoding with no converter stops everything: text_in_ stays empty and the recorded error
    // makes next() return Invalid at once.
    if (!kind) {
        fail(QStringLiteral("codificação desconhecida: %1").arg(QString::fromLatin1(encoding)));
        return;
    }
    QStringDecoder decode(*kind);
    text_in_ = decode(bytes);
    // Undecodable bytes leave the decoded text in place, but the recorded error makes every next()
    // return Invalid.
    if (decode.hasError())
        fail(QStringLiteral("conteúdo fora da codificação %1").arg(QString::fromLatin1(encoding)));
    // A byte order mark left by the decode is stepped over, so it is not read as text before the
    // root.
    if (text_in_.startsWith(QChar(0xFEFF)))
        at_ = 1;
}

QString XmlScanner::attribute(QStringView localName) const
{
    // Matches by local name only and returns the first in source order, so attributes that differ
    // only in prefix are not told apart.
    for (const Attribute& a : attributes_)
        if (a.localName == localName)
            return a.value;
    return {};
}

QString XmlScanner::error() const
{
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < errorAt_ && i < text_in_.size(); ++i)
        if (text_in_.at(i) == QLatin1Char('\n')) {
            ++line;
            lineStart = i + 1;
        }
    return QStringLiteral("Erro ao ler o arquivo XML (linha %1, coluna %2): %3")
        .arg(line)
        .arg(errorAt_ - lineStart + 1)
        .arg(error_);
}

XmlScanner::Token XmlScanner::fail(const QString& why)
{
    // Only the first failure is kept, so a later fail() does not overwrite the real cause or its
    // position.
    if (error_.isEmpty()) {
        error_ = why;
        errorAt_ = at_;
    }
    at_ = text_in_.size();
    open_.clear();
    return Token::Invalid;
}

XmlScanner::Token XmlScanner::next()
{
    if (!error_.isEmpty())
        return Token::Invalid;
    // The end of an empty-element tag is reported on the call after its start; localName_ still
    // holds the name set by startTag, so name() is right for it.
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.removeLast();
        rootClosed_ = open_.isEmpty();
        return Token::EndElement;
    }
    while (!atEnd()) {
        // Before and after the root, text may only be blanks; markup is still handled below, so
        // comments and processing instructions may surround the root.
        if (open_.isEmpty() && peek() != QLatin1Char('<')) {
            if (!skipOutsideText())
                return Token::Invalid;
            continue;
        }
        if (peek() != QLatin1Char('<'))
            return characters();
        if (peek(1) == QLatin1Char('/'))
            return endTag();
        // markup returns End for a skipped comment or processing instruction, and the loop goes on
        // to the next token.
        if (peek(1) == QLatin1Char('?') || peek(1) == QLatin1Char('!')) {
            const Token t = markup();
            if (t != Token::End)
                return t;
            continue;
        }
        return startTag();
    }
    // When input runs out, an open element means the document was cut short, and a root that never
    // closed means there was none, as in a blank or comment-only file.
    if (!open_.isEmpty())
        return fail(QStringLiteral("documento incompleto: falta fechar <%1>").arg(open_.last()));
    if (!rootClosed_)
        return fail(QStringLiteral("o documento não tem elementos"));
    return Token::End;
}

// Comments, processing instructions and CDATA; End when there is nothing to report.
XmlScanner::Token XmlScanner::markup()
{
    const QStringView rest = QStringView(text_in_).mid(at_);
    if (rest.startsWith(u"<?")) {
        if (!skipPast(u"?>"))
            return fail(QStringLiteral("instrução de processamento sem fim"));
        return Token::End;
    }
    if (rest.startsWith(u"<!--")) {
        if (!skipPast(u"-->"))
            return fail(QStringLiteral("comentário sem fim"));
        return Token::End;
    }
    // The declaration is reported, not skipped: the cursor stays on it, so calling next() again
    // reports Doctype again.
    if (rest.startsWith(u"<!DOCTYPE"))
        return Token::Doctype;
    if (rest.startsWith(u"<![CDATA[")) {
        if (open_.isEmpty())
            return fail(QStringLiteral("CDATA fora do elemento raiz"));
        // Steps over the nine characters of "<![CDATA[": for "<![CDATA[ab]]>" at 0, start is 9,
        // skipPast leaves at_ at 14 and the content is mid(9, 2), "ab".
        const qsizetype start = at_ + 9;
        at_ = start;
        if (!skipPast(u"]]>"))
            return fail(QStringLiteral("CDATA sem fim"));
        text_.truncate(0);
        // CDATA content keeps '&' as it stands, but control characters are still refused.
        if (!appendText(QStringView(text_in_).mid(start, at_ - 3 - start), text_, false))
            return Token::Invalid;
        return Token::Characters;
    }
    return fail(QStringLiteral("marcação inválida"));
}

bool XmlScanner::skipPast(QStringView terminator)
{
    // When the terminator is missing the cursor stays put, and the caller fails at the construct's
    // start.
    const qsizetype found = text_in_.indexOf(terminator, at_);
    if (found < 0)
        return false;
    at_ = found + terminator.size();
    return true;
}

XmlScanner::Token XmlScanner::startTag()
{
    // A second top-level element is refused; rootClosed_ becomes true only when an end tag brings
    // the depth back to zero.
    if (rootClosed_)
        return fail(QStringLiteral("conteúdo depois do elemento raiz"));
    // Checked before the tag is read, so the error points at the '<' of what would be the 257th
    // open element.
    if (open_.size() >= deepestNesting)
        return fail(QStringLiteral("elementos aninhados demais"));
    ++at_;
    const QStringView qualified = readName();
    if (qualified.isEmpty())
        return fail(QStringLiteral("nome de elemento esperado"));
    if (!readAttributes())
        return Token::Invalid;
    if (peek() == QLatin1Char('/') && peek(1) == QLatin1Char('>')) {
        at_ += 2;
        // An empty-element tag is still pushed on open_; pendingEnd_ makes the next call pop it
        // and report its end.
        pendingEnd_ = true;
    } else if (peek() == QLatin1Char('>')) {
        ++at_;
    } else {
        return fail(QStringLiteral("marca de início de <%1> sem fim").arg(qualified));
    }
    open_.append(qualified);
    localName_ = localPart(qualified);
    return Token::StartElement;
}

XmlScanner::Token XmlScanner::endTag()
{
    const qsizetype tagStart = at_;
    at_ += 2;
    const QStringView qualified = readName();
    skipBlanks();
    // Blanks may follow the name, as in "</a >", but nothing else may.
    if (peek() != QLatin1Char('>'))
        return fail(QStringLiteral("marca de fim sem '>'"));
    if (open_.isEmpty() || open_.last() != qualified) {
        // The cursor goes back to the '<', so the line and column point at the end tag that does
        // not match.
        at_ = tagStart;
        return fail(QStringLiteral("</%1> não fecha o elemento aberto").arg(qualified));
    }
    ++at_;
    open_.removeLast();
    rootClosed_ = open_.isEmpty();
    localName_ = localPart(qualified);
    return Token::EndElement;
}

XmlScanner::Token XmlScanner::characters()
{
    const qsizetype start = at_;
    // Text runs to the next '<' or the end of input; each run between tags becomes one Characters
    // token, reusing text_.
    const qsizetype lt = text_in_.indexOf(QLatin1Char('<'), at_);
    at_ = lt < 0 ? text_in_.size() : lt;
    const QStringView raw = QStringView(text_in_).mid(start, at_ - start);
    text_.truncate(0);
    if (!appendText(raw, text_))
        return Token::Invalid;
    return Token::Characters;
}

// Only blanks may stand before and after the root element.
bool XmlScanner::skipOutsideText()
{
    while (!atEnd() && peek() != QLatin1Char('<')) {
        if (!isBlank(peek())) {
            fail(QStringLiteral("texto fora do elemento raiz"));
            return false;
        }
        ++at_;
    }
    return true;
}

bool XmlScanner::appendText(QStringView raw, QString& out, bool resolveReferences)
{
    // copied marks how much of raw is already in out; plain runs are appended in one piece when a
    // reference or the end is reached.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw.at(i).unicode();
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) {
            // The cursor is moved onto the offending character inside text_in_, so the reported
            // column points at it and not at the tag.
            at_ = (raw.data() - text_in_.constData()) + i;
            fail(QStringLiteral("caractere inválido (código %1)").arg(int(c)));
            return false;
        }
        if (c != u'&' || !resolveReferences)
            continue;
        out += raw.mid(copied, i - copied);
        const qsizetype semicolon = raw.indexOf(QLatin1Char(';'), i);
        // A '&' with no ';' after it yields an empty reference, which matches nothing and fails.
        const QStringView reference = semicolon < 0 ? QStringView() : raw.mid(i + 1, semicolon - i - 1);
        char32_t code = 0;
        if (reference == u"lt")
            code = '<';
        else if (reference == u"gt")
            code = '>';
        else if (reference == u"amp")
            code = '&';
        else if (reference == u"quot")
            code = '"';
        else if (reference == u"apos")
            code = '\'';
        else if (reference.startsWith(u"#x") || reference.startsWith(u"#")) {
            // "#x" selects hexadecimal and any other "#" decimal: "#x41" and "#65" both give 'A',
            // while "#X41" is read as decimal and fails.
            const bool hex = reference.startsWith(u"#x");
            bool ok = false;
            const uint value = reference.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero doubles as "rejected": a number that does not parse, a character XML forbids or
            // a surrogate half all leave code at 0.
            code = ok && isXmlChar(value) && !(value >= 0xD800 && value <= 0xDFFF) ? value : 0;
        }
        if (code == 0) {
            at_ = (raw.data() - text_in_.constData()) + i;
            fail(QStringLiteral("referência inválida"));
            return false;
        }
        out += QString::fromUcs4(&code, 1);
        copied = semicolon + 1;
        // Jumping to the semicolon lets the loop's increment resume just after the reference.
        i = semicolon;
    }
    out += raw.mid(copied);
    return true;
}

bool XmlScanner::readAttributes()
{
    attributes_.clear();
    for (;;) {
        const qsizetype before = at_;
        skipBlanks();
        if (atEnd() || peek() == QLatin1Char('>') || peek() == QLatin1Char('/'))
            return true;
        // Each attribute must follow a blank: in <a b="1"c="2"> the cursor has not moved when c is
        // reached, so reading fails.
        if (at_ == before) {
            fail(QStringLiteral("espaço esperado antes do atributo"));
            return false;
        }
        const QStringView qualified = readName();
        skipBlanks();
        if (qualified.isEmpty() || peek() != QLatin1Char('=')) {
            fail(QStringLiteral("atributo malformado"));
            return false;
        }
        ++at_;
        skipBlanks();
        const QChar quote = peek();
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\'')) {
            fail(QStringLiteral("valor de atributo sem aspas"));
            return false;
        }
        // The value ends at the next quote of the same kind; the other quote character may appear
        // inside it.
        const qsizetype start = ++at_;
        const qsizetype close = text_in_.indexOf(quote, start);
        if (close < 0) {
            fail(QStringLiteral("valor de atributo sem fim"));
            return false;
        }
        const QStringView raw = QStringView(text_in_).mid(start, close - start);
        if (raw.contains(QLatin1Char('<'))) {
            fail(QStringLiteral("'<' em valor de atributo"));
            return false;
        }
        Attribute a{qualified, localPart(qualified), {}};
        if (!appendText(raw, a.value))
            return false;
        // Duplicates are found by qualified name, after the value is decoded, and the reported
        // position is the start of the repeated attribute's value.
        for (const Attribute& other : attributes_)
            if (other.qualifiedName == qualified) {
                fail(QStringLiteral("atributo repetido: %1").arg(qualified));
                return false;
            }
        attributes_.append(std::move(a));
        at_ = close + 1;
    }
}

void XmlScanner::skipBlanks()
{
    while (!atEnd() && isBlank(peek()))
        ++at_;
}

QStringView XmlScanner::readName()
{
    const qsizetype start = at_;
    // An empty view means no name character stood at the cursor; startTag and readAttributes treat
    // that as an error.
    while (!atEnd() && !endsName(peek()))
        ++at_;
    return QStringView(text_in_).mid(start, at_ - start);
}

}  // namespace intake
