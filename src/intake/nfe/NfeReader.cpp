/*
 * Reads an NF-e XML file into an NfeDocument. readNfe parses it with pugixml and refuses a DTD.
 * visit then walks the tree recursively, handing each element's start, its trailing text and its
 * end to a Walker. The Walker keeps the path of local names and, by the text's ancestors, routes
 * it to the header, emitter, item, totals, protocol, event or DANFE fields. Numbers and dates must
 * match the layout's forms. The first one that fails becomes the refusal, which conclude turns
 * into the result's status, as it also does when the file has no NFe element. Only the first
 * invoice of a batch is read.
 */
#include "intake/nfe/NfeReader.h"

#include "intake/nfe/NfeForms.h"
#include "store/helpers/Text.h"

#include <QHash>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>

namespace intake {

namespace {

// A numeric field of an item: where it goes (nothing when it is only checked), its form,
// and the start of the refusal that names it ("%1" the item; the text follows).
constexpr const char* quantidadeInvalida = "Quantidade inválida no ítem %1: ";

struct ItemNumber {
    // Written through item.*field in itemNumber; null for fields that are only checked.
    store::Decimal NfeItem::*field = nullptr;
    DecimalForm form;
    const char* refusal = nullptr;
};

// Walks the element tree keeping the path of local names, so prefixes don't matter and
// each value is taken only at the place it belongs.
class Walker {
public:
    // The walker writes straight into doc, so doc must outlive it; readNfe passes result.document.
    Walker(NfeDocument& doc, NfeReadOptions options) : doc_(doc), options_(options) {}

    void start(const QStringView name, const pugi::xml_node& element)
    {
        // The name is pushed first, so under() and the Signature check below see this element too.
        path_.append(name.toString());
        if (name == u"infNFe")
            doc_.versao = QString::fromUtf8(element.attribute("versao").value());
        // Inside a second NFe, invoices_ is already 2 here, so only the first invoice's Id is
        // kept.
        if (name == u"infNFe" && options_.danfe && invoices_ <= 1)
            doc_.danfe.campos.insert(QStringLiteral("infNFe/Id"), QString::fromUtf8(element.attribute("Id").value()));
        // Counted at the NFe start, so an nfeProc wrapper holding one NFe gives 1; a count of 0
        // leads conclude to NoInvoice.
        if (name == u"NFe")
            ++invoices_;
        // The name has already been pushed, so end() still pops it and the path stays balanced.
        if (invoices_ > 1)
            return;  // a batch: only its first invoice is read
        // Only a Signature directly under NFe counts; one nested anywhere else does not.
        if (name == u"Signature" && path_.size() >= 2 && path_.at(path_.size() - 2) == u"NFe")
            doc_.assinada = true;
        // An nItem attribute that is missing or not a number gives 0.
        if (name == u"det" && under(u"infNFe")) {
            doc_.det.append(NfeItem{});
            doc_.det.last().nItem = QString::fromUtf8(element.attribute("nItem").value()).toInt();
        }
        // Later nDup, dVenc and vDup texts fill dup.last() in header.
        if (name == u"dup" && under(u"cobr"))
            doc_.dup.append(NfeDuplicate{});
        // Cleared at each event, so no field of one event carries into the next.
        if (name == u"infEvento")
            evento_ = {};
    }

    void end()
    {
        // Looks at the element before popping it; an infEvento outside any retEvento never marks
        // the invoice.
        if (path_.last() == u"infEvento" && under(u"retEvento"))
            eventoRegistrado();
        path_.removeLast();
    }

    void text(const QString& value);

    int invoices() const { return invoices_; }

    // The invoice as a whole: items, their quantities and the issue date are required.
    void finish();
    // The first field out of its form, as the message that refuses the invoice.
    const QString& problem() const { return problem_; }

private:
    // Keeps only the first message, so the refusal names the earliest bad field in document order;
    // finish's checks come after all of them.
    void reject(const QString& message)
    {
        if (problem_.isEmpty())
            problem_ = message;
    }
    store::Decimal number(const QString& value, DecimalForm form, const QString& refusal);
    QDate date(const QString& value, const QString& refusal);
    void itemNumber(NfeItem& item, const ItemNumber& field, const QString& value);
    // Scans the whole path, so it matches the element itself or an ancestor at any depth.
    bool under(QStringView ancestor) const
    {
        for (const QString& p : path_)
            if (p == ancestor)
                return true;
        return false;
    }
    // Needs at least two names on the path; text() returns early otherwise.
    const QString& parent() const { return path_.at(path_.size() - 2); }
    void header(const QString& name, const QString& value);
    void emitter(const QString& name, const QString& value);
    void item(const QString& name, const QString& value);
    void totals(const QString& name, const QString& value);
    void danfeField(const QString& name, const QString& value);
    void danfeItem(NfeItem& item, const QString& name, const QString& value);
    void eventoRegistrado();

    // The authority's answer to an event, as the file carries it after the invoice.
    struct Evento {
        QString tpEvento;
        QString cStat;
        QString chNFe;
    };

    NfeDocument& doc_;
    // The event currently being read, filled by text() and judged at its end.
    Evento evento_;
    NfeReadOptions options_;
    QStringList path_;
    int invoices_ = 0;
    // Empty while nothing has been refused.
    QString problem_;
};

store::Decimal Walker::number(const QString& value, DecimalForm form, const QString& refusal)
{
    // Surrounding whitespace is trimmed before the check, so " 12.50 " passes formaValor, while
    // "12,50" is refused with its text and reads as zero.
    const QString text = value.trimmed();
    const auto parsed = decimalInForm(text, form);
    if (!parsed)
        reject(refusal + shownValue(text));
    return parsed.value_or(store::Decimal());
}

QDate Walker::date(const QString& value, const QString& refusal)
{
    // A refused date reads as a null QDate, which finish also sees as invalid.
    const QString text = value.trimmed();
    const auto parsed = dateInForm(text);
    if (!parsed)
        reject(refusal + shownValue(text));
    return parsed.value_or(QDate());
}

void Walker::itemNumber(NfeItem& item, const ItemNumber& field, const QString& value)
{
    // The refusal's item number is det.size(), the item's position counting from 1, not its nItem
    // attribute.
    const QString text = value.trimmed();
    const auto parsed = decimalInForm(text, field.form);
    // Every per-unit value divides by the quantity. The refusal is written only when needed:
    // a large invoice has thousands of numbers.
    if (!parsed || (field.field == &NfeItem::qCom && parsed->isZero()))
        reject(QString::fromUtf8(field.refusal).arg(doc_.det.size()) + shownValue(text));
    // qTrib and vProd carry a null field, so they are checked but stored nowhere.
    if (field.field)
        item.*(field.field) = parsed.value_or(store::Decimal());
}

void Walker::finish()
{
    // Runs once the walk is over, so it sees the whole invoice.
    if (doc_.det.isEmpty())
        reject(QStringLiteral("A nota não tem ítens"));
    // Catches items with no qCom element at all, whose quantity is still the default value; that
    // refusal ends at the colon, since there is no text to show.
    for (qsizetype n = 0; n < doc_.det.size(); ++n)
        if (doc_.det.at(n).qCom <= store::Decimal())
            reject(QString::fromUtf8(quantidadeInvalida).arg(n + 1));
    // Set when neither dhEmi nor dEmi was present; a badly written date was already refused, with
    // its text, and reject keeps that earlier message.
    if (!doc_.dhEmi.isValid())
        reject(QStringLiteral("Data de emissão inválida: "));
}

void Walker::text(const QString& value)
{
    // The root element's own text is ignored, which also keeps parent() valid below.
    if (path_.size() < 2)
        return;
    const QString& name = path_.last();
    // Event texts are taken only from infEvento's direct children, and the return keeps them out
    // of the invoice's fields.
    if (under(u"retEvento") && parent() == u"infEvento") {
        if (name == u"tpEvento")
            evento_.tpEvento = value.trimmed();
        else if (name == u"cStat")
            evento_.cStat = value.trimmed();
        else if (name == u"chNFe")
            evento_.chNFe = value.trimmed();
        return;
    }
    if (under(u"protNFe")) {
        // The first infProt cStat and the first chNFe anywhere in protNFe are kept; other protocol
        // texts, including a repeated chNFe, go only to the DANFE fields.
        if (name == u"cStat" && parent() == u"infProt" && doc_.cStatProtocolo.isEmpty())
            doc_.cStatProtocolo = value.trimmed();
        if (name == u"chNFe" && doc_.chNFe.isEmpty())
            doc_.chNFe = value.trimmed();
        else if (options_.danfe)
            danfeField(name, value);
        return;
    }
    // Texts outside infNFe, such as the signature's contents, and those of any later invoice are
    // not read.
    if (!under(u"infNFe") || invoices_ > 1)
        return;
    // det is tested first, so an item's texts never reach the header; emit comes before ICMSTot.
    if (under(u"det"))
        item(name, value);
    else if (under(u"emit"))
        emitter(name, value);
    else if (under(u"ICMSTot"))
        totals(name, value);
    else
        header(name, value);
    // The DANFE gets header, emitter and totals texts here; item texts reach it through danfeItem.
    if (options_.danfe && !under(u"det"))
        danfeField(name, value);
}

// Cancellation (110111) or cancellation by substitution (110112), registered (135) or
// registered out of time (155); an event of another invoice is not this one's.
void Walker::eventoRegistrado()
{
    static const QStringList cancelamentos{QStringLiteral("110111"), QStringLiteral("110112")};
    static const QStringList registrados{QStringLiteral("135"), QStringLiteral("155")};
    if (!cancelamentos.contains(evento_.tpEvento) || !registrados.contains(evento_.cStat))
        return;
    // The key compared is the one read so far: an event read before protNFe, or one without a key,
    // still marks the invoice cancelled.
    if (!evento_.chNFe.isEmpty() && !doc_.chNFe.isEmpty() && evento_.chNFe != doc_.chNFe)
        return;
    doc_.cancelada = true;
}

// A volume's count or weight, three decimals at most; 0 when it is not a number.
store::Decimal volume(const QString& text)
{
    // A text that does not convert reads as zero.
    return store::Decimal::fromSqlText(text.trimmed(), 3).value_or(store::Decimal());
}

// The header fields the DANFE shows; items, duplicates and the signature are not among them.
void Walker::danfeField(const QString& name, const QString& value)
{
    static const QStringList parents{QStringLiteral("ide"),        QStringLiteral("emit"),
                                     QStringLiteral("enderEmit"),  QStringLiteral("dest"),
                                     QStringLiteral("enderDest"),  QStringLiteral("ICMSTot"),
                                     QStringLiteral("IBSCBSTot"),  QStringLiteral("gIBS"),
                                     QStringLiteral("gCBS"),       QStringLiteral("transp"),
                                     QStringLiteral("transporta"), QStringLiteral("veicTransp"),
                                     QStringLiteral("vol"),        QStringLiteral("infAdic"),
                                     QStringLiteral("infProt")};
    // Only the direct parent counts, so the keys read like "ICMSTot/vBC" or "vol/qVol".
    const QString& p = parent();
    if (!parents.contains(p))
        return;
    const QString key = p + QLatin1Char('/') + name;
    // Volumes: the first one's marks, every one's count and weights.
    if (p == u"vol" && doc_.danfe.campos.contains(key)) {
        if (name == u"qVol" || name.startsWith(u"peso"))
            doc_.danfe.campos[key] = (volume(doc_.danfe.campos[key]) + volume(value)).sql().chopped(2);
        return;
    }
    // Elsewhere the first value wins; infAdic texts are kept with their whitespace.
    if (!doc_.danfe.campos.contains(key))
        doc_.danfe.campos.insert(key, p == u"infAdic" ? value : value.trimmed());
}

void Walker::danfeItem(NfeItem& i, const QString& name, const QString& value)
{
    const QString& p = parent();
    const QString text = value.trimmed();
    if (p == u"prod") {
        if (name == u"CFOP")
            i.CFOP = text;
        else if (name == u"vProd")
            i.vProd = text;
    } else if (p.startsWith(u"ICMS") && under(u"ICMS") && !under(u"IBSCBS")) {
        // orig is prefixed and CST or CSOSN appended, so either element order gives the same code:
        // orig "0" with CST "00" yields "000".
        if (name == u"orig")
            i.CST = text + i.CST;
        else if (name == u"CST" || name == u"CSOSN")
            i.CST += text;
        else if (name == u"vBC")
            i.vBC = text;
        else if (name == u"pICMS")
            i.pICMS = text;
        else if (name == u"vICMS")
            i.vICMS = text;
    } else if (p == u"IPITrib" && name == u"pIPI") {
        i.pIPI = text;
    } else if (p == u"det" && name == u"infAdProd") {
        i.infAdProd = text;
    }
}

void Walker::header(const QString& name, const QString& value)
{
    const QString& p = parent();
    // The dest CNPJ overrides a CPF, while a CPF fills the field only when it is still empty.
    if (p == u"ide" && name == u"nNF")
        doc_.nNF = value.trimmed();
    else if (p == u"ide" && (name == u"dhEmi" || (name == u"dEmi" && !doc_.dhEmi.isValid())))
        doc_.dhEmi = date(value, QStringLiteral("Data de emissão inválida: "));
    else if (p == u"dest" && (name == u"CNPJ" || (name == u"CPF" && doc_.destDocumento.isEmpty())))
        doc_.destDocumento = value.trimmed();
    else if (p == u"dup" && !doc_.dup.isEmpty()) {
        NfeDuplicate& d = doc_.dup.last();
        if (name == u"nDup")
            d.nDup = value.trimmed();
        else if (name == u"dVenc")
            d.dVenc = date(value, QStringLiteral("Vencimento inválido na parcela %1: ").arg(doc_.dup.size()));
        else if (name == u"vDup")
            d.vDup = number(value, formaValor, QStringLiteral("Valor inválido na parcela %1: ").arg(doc_.dup.size()));
    }
}

void Walker::emitter(const QString& name, const QString& value)
{
    NfeEmitter& e = doc_.emitente;
    // Only direct children of emit and enderEmit are read; unknown names are ignored.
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
    // DANFE texts are taken as written, before any form check.
    if (options_.danfe)
        danfeItem(i, name, value);
    const QString& p = parent();
    // Product texts are stored trimmed; numbers are checked against their forms, and vUnCom allows
    // up to ten decimals.
    if (p == u"prod") {
        static const QHash<QString, QString NfeItem::*> texts{
            {QStringLiteral("cProd"), &NfeItem::cProd}, {QStringLiteral("cEAN"), &NfeItem::cEAN},
            {QStringLiteral("xProd"), &NfeItem::xProd}, {QStringLiteral("NCM"), &NfeItem::NCM},
            {QStringLiteral("CEST"), &NfeItem::CEST},   {QStringLiteral("uCom"), &NfeItem::uCom}};
        static const QHash<QString, ItemNumber> numbers{
            {QStringLiteral("qCom"), {&NfeItem::qCom, formaQuantidade, quantidadeInvalida}},
            {QStringLiteral("qTrib"), {nullptr, formaQuantidade, "Quantidade tributável inválida no ítem %1: "}},
            {QStringLiteral("vUnCom"), {&NfeItem::vUnCom, formaValorUnitario, "Valor unitário inválido no ítem %1: "}},
            {QStringLiteral("vProd"), {nullptr, formaValor, "Valor do produto inválido no ítem %1: "}},
            {QStringLiteral("vFrete"), {&NfeItem::vFrete, formaValor, "Valor do frete inválido no ítem %1: "}},
            {QStringLiteral("vSeg"), {&NfeItem::vSeg, formaValor, "Valor do seguro inválido no ítem %1: "}},
            {QStringLiteral("vDesc"), {&NfeItem::vDesc, formaValor, "Valor do desconto inválido no ítem %1: "}},
            {QStringLiteral("vOutro"), {&NfeItem::vOutro, formaValor, "Valor de outras despesas inválido no ítem %1: "}}};
        if (auto it = texts.constFind(name); it != texts.constEnd())
            i.*(*it) = value.trimmed();
        else if (auto n = numbers.constFind(name); n != numbers.constEnd())
            itemNumber(i, *n, value);
    } else if (under(u"ICMS") && !under(u"IBSCBS")) {
        static const QHash<QString, ItemNumber> icms{
            {QStringLiteral("vICMSST"), {&NfeItem::vICMSST, formaValor, "Valor do ICMS ST inválido no ítem %1: "}},
            {QStringLiteral("vBCSTRet"),
             {&NfeItem::vBCSTRet, formaValor, "Base do ICMS ST retido inválida no ítem %1: "}},
            {QStringLiteral("vICMSSTRet"),
             {&NfeItem::vICMSSTRet, formaValor, "Valor do ICMS ST retido inválido no ítem %1: "}},
            {QStringLiteral("pST"), {&NfeItem::pST, formaPercentual, "Alíquota do ICMS ST inválida no ítem %1: "}}};
        if (auto it = icms.constFind(name); it != icms.constEnd())
            itemNumber(i, *it, value);
    } else if (p == u"IPITrib" && name == u"vIPI") {
        // vIPI is read only from IPITrib.
        itemNumber(i, {&NfeItem::vIPI, formaValor, "Valor do IPI inválido no ítem %1: "}, value);
    }
}

void Walker::totals(const QString& name, const QString& value)
{
    struct TotalNumber {
        store::Decimal NfeTotals::*field;
        const char* refusal;
    };
    static const QHash<QString, TotalNumber> fields{
        {QStringLiteral("vProd"), {&NfeTotals::vProd, "Valor total dos produtos inválido: "}},
        {QStringLiteral("vFrete"), {&NfeTotals::vFrete, "Valor total do frete inválido: "}},
        {QStringLiteral("vSeg"), {&NfeTotals::vSeg, "Valor total do seguro inválido: "}},
        {QStringLiteral("vDesc"), {&NfeTotals::vDesc, "Valor total do desconto inválido: "}},
        {QStringLiteral("vIPI"), {&NfeTotals::vIPI, "Valor total do IPI inválido: "}},
        {QStringLiteral("vOutro"), {&NfeTotals::vOutro, "Valor total de outras despesas inválido: "}},
        {QStringLiteral("vNF"), {&NfeTotals::vNF, "Valor total da nota inválido: "}}};
    // Only direct children of ICMSTot fill the totals; other total groups, such as IBSCBSTot,
    // reach only the DANFE.
    if (parent() != u"ICMSTot")
        return;
    if (auto it = fields.constFind(name); it != fields.constEnd())
        doc_.total.*(it->field) = number(value, formaValor, QString::fromUtf8(it->refusal));
}

// The layout's longest field (infCpl); a longer text is cut rather than carried around.
constexpr qsizetype maxFieldLength = 5000;

}  // namespace

namespace {

// What the whole document gives once it has been read to its end.
void conclude(Walker& walker, NfeReadResult& result)
{
    // With no NFe element, finish is skipped, so no item or date refusal is added.
    if (walker.invoices() == 0) {
        result.status = NfeReadResult::Status::NoInvoice;
        return;
    }
    // Must follow the whole walk, since it checks the items and the date as a whole.
    walker.finish();
    if (!walker.problem().isEmpty()) {
        result.status = NfeReadResult::Status::Invalid;
        result.error = walker.problem();
    }
}

}  // namespace

namespace {

// Far deeper than any invoice; the walk below is recursive.
constexpr int deepestNesting = 256;

QString localName(const pugi::xml_node& element)
{
    const QString name = QString::fromUtf8(element.name());
    // "nfe:det" gives "det"; without a colon, indexOf returns -1 and the whole name is kept.
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

// Hands the walker each element, and the text it holds after its last child element (the
// whole text of a leaf). False when the document nests deeper than any invoice.
bool visit(const pugi::xml_node& element, Walker& walker, int depth)
{
    // Depth is 1 at the document element; going past the limit stops the whole walk.
    if (depth > deepestNesting)
        return false;
    // start comes before the children, text after them and end last, which the path and the event
    // handling rely on.
    walker.start(localName(element), element);
    QString pending;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            if (!visit(child, walker, depth + 1))
                return false;
            // Text found before a child element is dropped, so only text after the last child is
            // handed on; a leaf's text and CDATA pieces are joined.
            pending.clear();
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // The joined text is capped at maxFieldLength characters, however many pieces it comes
            // in.
            if (pending.size() < maxFieldLength)
                pending += QString::fromUtf8(child.value()).left(maxFieldLength - pending.size());
        }
    }
    // Terminal escapes and bells in a supplier's text never reach the store or a screen.
    if (!pending.isEmpty())
        walker.text(store::withoutControls(pending, true));
    // Called even when there was no text, so each start is matched.
    walker.end();
    return true;
}

// The parser's reason in our words (its own descriptions are English).
QString parserProblem(pugi::xml_parse_status status)
{
    // Statuses not listed get the general message.
    switch (status) {
    case pugi::status_out_of_memory: return QStringLiteral("memória insuficiente");
    case pugi::status_unrecognized_tag: return QStringLiteral("marcação desconhecida");
    case pugi::status_bad_pi: return QStringLiteral("declaração ou instrução de processamento inválida");
    case pugi::status_bad_comment: return QStringLiteral("comentário inválido");
    case pugi::status_bad_cdata: return QStringLiteral("seção CDATA inválida");
    case pugi::status_bad_doctype: return QStringLiteral("declaração de tipo de documento inválida");
    case pugi::status_bad_pcdata: return QStringLiteral("texto inválido");
    case pugi::status_bad_start_element: return QStringLiteral("início de elemento inválido");
    case pugi::status_bad_attribute: return QStringLiteral("atributo inválido");
    case pugi::status_bad_end_element: return QStringLiteral("fim de elemento inválido");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("elementos que não fecham na ordem em que abriram (o arquivo pode estar incompleto)");
    case pugi::status_no_document_element: return QStringLiteral("o arquivo não tem nenhum elemento XML");
    default: return QStringLiteral("o arquivo não pôde ser lido");
    }
}

QString readerError(const QByteArray& bytes, qsizetype offset, const QString& why)
{
    const QByteArray before = bytes.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("Erro ao ler o arquivo XML (linha %1, coluna %2): %3").arg(line).arg(column).arg(why);
}

}  // namespace

NfeReadResult readNfe(const QByteArray& bytes, NfeReadOptions options)
{
    NfeReadResult result;
    pugi::xml_document xml;
    // Predefined entities and character references only: no entity is ever declared.
    const pugi::xml_parse_result parsed =
        xml.load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) {
        result.status = NfeReadResult::Status::Unreadable;
        result.error = readerError(bytes, qsizetype(parsed.offset), parserProblem(parsed.status));
        return result;
    }
    // A DOCTYPE can only appear among the document's top-level nodes.
    for (const pugi::xml_node& node : xml.children())
        if (node.type() == pugi::node_doctype) {
            result.status = NfeReadResult::Status::Unreadable;
            result.error = QStringLiteral("O arquivo XML traz uma declaração de tipo de documento (DTD), "
                                          "que uma NF-e não tem.");
            return result;
        }
    Walker walker(result.document, options);
    if (!visit(xml.document_element(), walker, 1)) {
        // Clears the partly filled document, so nothing from the interrupted walk is returned.
        result = {};
        result.status = NfeReadResult::Status::Unreadable;
        result.error = QStringLiteral("Erro ao ler o arquivo XML: elementos aninhados demais.");
        return result;
    }
    // Sets the status only when there was no invoice or a field was refused.
    conclude(walker, result);
    return result;
}

}  // namespace intake
