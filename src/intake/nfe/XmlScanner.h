#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace intake {

// A pull reader for the plain XML an invoice is made of: elements, attributes, text,
// character and the five predefined entity references, CDATA, comments and processing
// instructions. A document type declaration ends the reading (see `Token::Doctype`): with
// none, no entity can expand. Whatever is not well-formed ends with `Token::Invalid` and a
// message with its line and column.
// Several times faster than a general reader on a large invoice, which it exists for.
class XmlScanner {
public:
    enum class Token {
        StartElement,
        EndElement,
        Characters,
        Doctype,
        Invalid,
        End,
    };

    // Bytes in UTF-8 or in the encoding the XML declaration names.
    explicit XmlScanner(const QByteArray& bytes);

    Token next();

    // The element's name without its namespace prefix (start and end tokens).
    QStringView name() const { return localName_; }
    // An attribute of the element just started, by its name without prefix; empty when absent.
    QString attribute(QStringView localName) const;
    // The text of a Characters token, references resolved.
    const QString& text() const { return text_; }
    // Why reading ended with Token::Invalid, with the line and column.
    QString error() const;

private:
    struct Attribute {
        QStringView qualifiedName;
        QStringView localName;
        QString value;
    };

    Token fail(const QString& why);
    Token startTag();
    Token endTag();
    Token characters();
    bool skipOutsideText();
    Token markup();
    bool skipPast(QStringView terminator);
    bool readReference(QString& out);
    bool readAttributes();
    bool appendText(QStringView raw, QString& out, bool resolveReferences = true);
    void skipBlanks();
    QStringView readName();
    bool atEnd() const { return at_ >= text_in_.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return at_ + ahead < text_in_.size() ? text_in_.at(at_ + ahead) : QChar();
    }

    QString text_in_;
    qsizetype at_ = 0;
    QList<QStringView> open_;  // qualified names of the open elements
    bool rootClosed_ = false;
    bool pendingEnd_ = false;  // an empty-element tag ends right after it starts
    QStringView localName_;
    QList<Attribute> attributes_;
    QString text_;
    QString error_;
    qsizetype errorAt_ = 0;
};

}  // namespace intake
