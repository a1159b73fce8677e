#include "intake/nfe/NfeReader.h"

#include "intake/nfe/XmlScanner.h"
#include "store/helpers/Formatting.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace intake {

namespace {

double decimal(const QString& text)
{
    return text.trimmed().toDouble();
}

double money(const QString& text)
{
    return store::arredondaAbnt(decimal(text), 4);
}

QDate dateOf(const QString& text)
{
    // dhEmi carries a time and zone after the date; dEmi and dVenc are bare dates.
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Walks the element tree keeping the path of local names, so prefixes don't matter and
// each value is taken only at the place it belongs.
class Walker {
public:
    explicit Walker(NfeDocument& doc) : doc_(doc) {}

    void start(const QStringView name, const XmlScanner& xml)
    {
        path_.append(name.toString());
        if (name == u"infNFe")
            doc_.versao = xml.attribute(u"versao");
        if (name == u"NFe")
            ++invoices_;
        if (invoices_ > 1)
            return;  // a batch: only its first invoice is read
        if (name == u"det" && under(u"infNFe")) {
            doc_.det.append(NfeItem{});
            doc_.det.last().nItem = xml.attribute(u"nItem").toInt();
        }
        if (name == u"dup" && under(u"cobr"))
            doc_.dup.append(NfeDuplicate{});
    }

    void end() { path_.removeLast(); }

    void text(const QString& value);

    int invoices() const { return invoices_; }

private:
    bool under(QStringView ancestor) const
    {
        for (const QString& p : path_)
            if (p == ancestor)
                return true;
        return false;
    }
    const QString& parent() const { return path_.at(path_.size() - 2); }
    void header(const QString& name, const QString& value);
    void emitter(const QString& name, const QString& value);
    void item(const QString& name, const QString& value);
    void totals(const QString& name, const QString& value);

    NfeDocument& doc_;
    QStringList path_;
    int invoices_ = 0;
};

void Walker::text(const QString& value)
{
    if (path_.size() < 2)
        return;
    const QString& name = path_.last();
    if (under(u"protNFe")) {
        if (name == u"chNFe" && doc_.chNFe.isEmpty())
            doc_.chNFe = value.trimmed();
        return;
    }
    if (!under(u"infNFe") || invoices_ > 1)
        return;
    if (under(u"det"))
        item(name, value);
    else if (under(u"emit"))
        emitter(name, value);
    else if (under(u"ICMSTot"))
        totals(name, value);
    else
        header(name, value);
}

void Walker::header(const QString& name, const QString& value)
{
    const QString& p = parent();
    if (p == u"ide" && name == u"nNF")
        doc_.nNF = value.trimmed();
    else if (p == u"ide" && (name == u"dhEmi" || (name == u"dEmi" && !doc_.dhEmi.isValid())))
        doc_.dhEmi = dateOf(value);
    else if (p == u"dest" && (name == u"CNPJ" || (name == u"CPF" && doc_.destDocumento.isEmpty())))
        doc_.destDocumento = value.trimmed();
    else if (p == u"dup" && !doc_.dup.isEmpty()) {
        NfeDuplicate& d = doc_.dup.last();
        if (name == u"nDup")
            d.nDup = value.trimmed();
        else if (name == u"dVenc")
            d.dVenc = dateOf(value);
        else if (name == u"vDup")
            d.vDup = money(value);
    }
}

void Walker::emitter(const QString& name, const QString& value)
{
    NfeEmitter& e = doc_.emitente;
    if (parent() == u"emit") {
        static const QHash<QString, QString NfeEmitter::*> fields{
            {QStringLiteral("CNPJ"), &NfeEmitter::CNPJ}, {QStringLiteral("CPF"), &NfeEmitter::CPF},
            {QStringLiteral("xNome"), &NfeEmitter::xNome}, {QStringLiteral("xFant"), &NfeEmitter::xFant},
            {QStringLiteral("IE"), &NfeEmitter::IE},       {QStringLiteral("IM"), &NfeEmitter::IM}};
        if (auto it = fields.constFind(name); it != fields.constEnd())
            e.*(*it) = value.trimmed();
    } else if (parent() == u"enderEmit") {
        static const QHash<QString, QString NfeAddress::*> fields{
            {QStringLiteral("xLgr"), &NfeAddress::xLgr},     {QStringLiteral("nro"), &NfeAddress::nro},
            {QStringLiteral("xCpl"), &NfeAddress::xCpl},     {QStringLiteral("xBairro"), &NfeAddress::xBairro},
            {QStringLiteral("CEP"), &NfeAddress::CEP},       {QStringLiteral("xMun"), &NfeAddress::xMun},
            {QStringLiteral("UF"), &NfeAddress::UF},         {QStringLiteral("fone"), &NfeAddress::fone}};
        if (auto it = fields.constFind(name); it != fields.constEnd())
            e.ender.*(*it) = value.trimmed();
    }
}

void Walker::item(const QString& name, const QString& value)
{
    if (doc_.det.isEmpty())
        return;
    NfeItem& i = doc_.det.last();
    const QString& p = parent();
    if (p == u"prod") {
        static const QHash<QString, QString NfeItem::*> texts{
            {QStringLiteral("cProd"), &NfeItem::cProd}, {QStringLiteral("cEAN"), &NfeItem::cEAN},
            {QStringLiteral("xProd"), &NfeItem::xProd}, {QStringLiteral("NCM"), &NfeItem::NCM},
            {QStringLiteral("CEST"), &NfeItem::CEST},   {QStringLiteral("uCom"), &NfeItem::uCom}};
        static const QHash<QString, double NfeItem::*> moneys{
            {QStringLiteral("vFrete"), &NfeItem::vFrete}, {QStringLiteral("vSeg"), &NfeItem::vSeg},
            {QStringLiteral("vDesc"), &NfeItem::vDesc},   {QStringLiteral("vOutro"), &NfeItem::vOutro}};
        if (auto it = texts.constFind(name); it != texts.constEnd())
            i.*(*it) = value.trimmed();
        else if (auto m = moneys.constFind(name); m != moneys.constEnd())
            i.*(*m) = money(value);
        else if (name == u"qCom")
            i.qCom = decimal(value);
        else if (name == u"vUnCom")
            i.vUnCom = decimal(value);
    } else if (under(u"ICMS") && !under(u"IBSCBS")) {
        static const QHash<QString, double NfeItem::*> icms{
            {QStringLiteral("vICMSST"), &NfeItem::vICMSST}, {QStringLiteral("vBCSTRet"), &NfeItem::vBCSTRet},
            {QStringLiteral("vICMSSTRet"), &NfeItem::vICMSSTRet}, {QStringLiteral("pST"), &NfeItem::pST}};
        if (auto it = icms.constFind(name); it != icms.constEnd())
            i.*(*it) = money(value);
    } else if (p == u"IPITrib" && name == u"vIPI") {
        i.vIPI = money(value);
    }
}

void Walker::totals(const QString& name, const QString& value)
{
    static const QHash<QString, double NfeTotals::*> fields{
        {QStringLiteral("vProd"), &NfeTotals::vProd}, {QStringLiteral("vFrete"), &NfeTotals::vFrete},
        {QStringLiteral("vSeg"), &NfeTotals::vSeg},   {QStringLiteral("vDesc"), &NfeTotals::vDesc},
        {QStringLiteral("vIPI"), &NfeTotals::vIPI},   {QStringLiteral("vOutro"), &NfeTotals::vOutro},
        {QStringLiteral("vNF"), &NfeTotals::vNF}};
    if (parent() != u"ICMSTot")
        return;
    if (auto it = fields.constFind(name); it != fields.constEnd())
        doc_.total.*(*it) = money(value);
}

constexpr qsizetype maxFieldLength = 4096;

}  // namespace

NfeReadResult readNfe(const QByteArray& bytes)
{
    NfeReadResult result;
    XmlScanner xml(bytes);
    Walker walker(result.document);
    QString pending;
    for (;;) {
        switch (xml.next()) {
        case XmlScanner::Token::Doctype:
            result.status = NfeReadResult::Status::Unreadable;
            result.error = QStringLiteral("O arquivo XML traz uma declaração de tipo de documento (DTD), "
                                          "que uma NF-e não tem.");
            return result;
        case XmlScanner::Token::Invalid:
            result.status = NfeReadResult::Status::Unreadable;
            result.error = xml.error();
            return result;
        case XmlScanner::Token::StartElement:
            pending.clear();
            walker.start(xml.name(), xml);
            break;
        case XmlScanner::Token::Characters:
            // No field read here is longer than a few hundred characters; a huge one
            // is cut rather than carried around.
            if (pending.size() < maxFieldLength)
                pending += QStringView(xml.text()).left(maxFieldLength - pending.size());
            break;
        case XmlScanner::Token::EndElement:
            if (!pending.isEmpty())
                walker.text(pending);
            pending.clear();
            walker.end();
            break;
        case XmlScanner::Token::End:
            if (walker.invoices() == 0)
                result.status = NfeReadResult::Status::NoInvoice;
            return result;
        }
    }
}

}  // namespace intake
