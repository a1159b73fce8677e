/*
 * Writes one demo NF-e XML file, with its authorisation protocol, for each entry of `plans` into a
 * folder, and returns their paths. For each plan, ItemPicker picks lines from the supplier's
 * catalogue products and new goods, applyCharges sets each line's value, discount and freight,
 * applyTaxes fills IPI, ICMS, PIS and COFINS, headerFor builds the access key and protocol number,
 * and InvoiceWriter streams the document. A single Random seeded with 4001 and a single fresh-GTIN
 * counter are shared by all plans in turn, so reordering plans or calls changes every later draw.
 * Charges must come before taxes, because the taxes read vProd, vFrete and vDesc.
 */
#include "app/demo/DemoInvoices.h"

#include "store/documents/CheckDigits.h"
#include "store/helpers/Text.h"
#include "store/sql/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {
using namespace store;

namespace {

const QString nfeNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString semGtin = QStringLiteral("SEM GTIN");
constexpr int interstateRate = 12;  // between the South and Southeast states

// One invoice: who sends it, when, and how its items meet the catalogue.
struct Plan {
    // Index into the `suppliers` list passed to writeDemoInvoices; it is read with at().
    int supplier;
    int serie;
    int nNF;
    // The issue date is `today` minus this many days, at hour:minute with a random second.
    int daysAgo;
    int hour;
    int minute;
    // How many catalogue lines to take by registered barcode, by ref4 with a new GTIN, and by
    // reference without GTIN, in that order.
    int byBarcode;
    int byRef4;
    int byRef;
    // Total freight in cents, spread over the lines by applyCharges.
    int freightCents;
    // Applied to each line's vProd, not to the invoice total.
    int discountPercent;
    // Number of dup entries in billing, which divides the total by it.
    int installments;
    // Installment k falls due firstDays + k * periodDays after the issue date.
    int firstDays;
    int periodDays;
    int pedido;
};

// For example, the third plan asks supplier 2 for 9 barcode lines, 2 ref4 lines and 1 reference
// line, with 85.00 of freight, a 3% discount and two installments due after 28 and 42 days.
const Plan plans[] = {
    {0, 1, 48213, 6, 8, 42, 8, 3, 0, 0, 0, 3, 30, 30, 7731},
    {1, 1, 127745, 4, 14, 5, 6, 0, 1, 0, 0, 2, 28, 28, 3318},
    {2, 2, 20931, 3, 10, 27, 9, 2, 1, 8500, 3, 2, 28, 14, 10452},
    {3, 1, 9352, 1, 16, 11, 10, 0, 7, 0, 0, 3, 30, 30, 889},
};

// Selects which ICMS group icms() writes for a line.
enum class IcmsKind { Simples101, Normal00, Substitute10, Retained60 };
// Selects which PIS/COFINS group pisCofins() writes.
enum class PisKind { Taxed01, Monophase04, Simples99 };

// One invoice line; every money value is in cents, and the p* fields are percentages.
struct Item {
    QString cProd;
    QString cEAN;
    QString xProd;
    QString ncm;
    QString cest;
    QString un;
    QString cfop;
    int qtde = 0;
    // in cents
    qint64 vUn = 0;
    qint64 vProd = 0;
    qint64 vFrete = 0;
    qint64 vDesc = 0;
    IcmsKind icms = IcmsKind::Normal00;
    double pICMS = 0;
    double pMVAST = 0;
    double pICMSST = 0;
    double pST = 0;
    double pCredSN = 0;
    double pIPI = 0;
    qint64 vBC = 0;
    qint64 vICMS = 0;
    qint64 vBCST = 0;
    qint64 vICMSST = 0;
    qint64 vBCSTRet = 0;
    qint64 vICMSSubstituto = 0;
    qint64 vICMSSTRet = 0;
    qint64 vCredSN = 0;
    qint64 vIPI = 0;
    bool ipiGroup = false;
    PisKind pis = PisKind::Taxed01;
    qint64 vPIS = 0;
    qint64 vCOFINS = 0;
};

// Sums of the matching Item fields, with vNF derived in totalsOf.
struct Totals {
    qint64 vBC = 0;
    qint64 vICMS = 0;
    qint64 vBCST = 0;
    qint64 vST = 0;
    qint64 vProd = 0;
    qint64 vFrete = 0;
    qint64 vDesc = 0;
    qint64 vIPI = 0;
    qint64 vPIS = 0;
    qint64 vCOFINS = 0;
    qint64 vNF = 0;
};

// Rounds to the nearest cent with llround; for example, 12% of 1001 cents is 120.12, which becomes
// 120.
qint64 percentOf(qint64 cents, double percent)
{
    return std::llround(cents * percent / 100);
}

// Writes the whole units, a dot, and then the cents remainder passed to zeros with width 2.
QString money(qint64 cents)
{
    return QString::number(cents / 100) + QLatin1Char('.') + zeros(cents % 100, 2);
}

// Four decimals, so 12 becomes "12.0000".
QString rate(double percent)
{
    return QString::number(percent, 'f', 4);
}

QString digitsOf(const QString& text)
{
    return somentenumeros(text);
}

// Covers only the five states listed; any other UF throws StoreError, which aborts
// writeDemoInvoices.
QString ufCode(const QString& uf)
{
    static const QList<QPair<QString, QString>> codes{{QStringLiteral("PR"), QStringLiteral("41")},
                                                      {QStringLiteral("SP"), QStringLiteral("35")},
                                                      {QStringLiteral("SC"), QStringLiteral("42")},
                                                      {QStringLiteral("RS"), QStringLiteral("43")},
                                                      {QStringLiteral("MG"), QStringLiteral("31")}};
    for (const auto& [state, code] : codes)
        if (state == uf)
            return code;
    throw StoreError(QStringLiteral("UF sem código: %1").arg(uf));
}

// A Fisher–Yates shuffle driven by Random::below, so the order depends only on the seed. Each step
// swaps position i with a position in [0, i].
template <typename T>
void shuffle(QList<T>& list, Random& random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, random.below(static_cast<int>(i + 1)));
}

// CX gives 2–10, KG gives 5–25, PC gives 5–20, and any other unit gives a multiple of 6 from 6 to
// 36.
int quantityFor(const QString& un, Random& random)
{
    if (un == QLatin1String("CX"))
        return random.between(2, 10);
    if (un == QLatin1String("KG"))
        return random.between(5, 25);
    if (un == QLatin1String("PC"))
        return random.between(5, 20);
    return 6 * random.between(1, 6);
}

// Chooses the invoice's lines from the supplier's catalogue and new goods.
class ItemPicker {
public:
    // Keeps references only, so every argument must outlive the picker. freshCount is shared
    // across invoices so that new GTINs keep counting from one file to the next.
    ItemPicker(const Plan& plan, const Party& supplier, const Catalogue& catalogue, Random& random, int& freshCount)
        : plan_(plan), supplier_(supplier), catalogue_(catalogue), random_(random), freshCount_(freshCount)
    {
    }

    // Runs the three passes in a fixed order: used_ stops a product from appearing twice, so each
    // later pass sees fewer candidates. New goods are appended, and the whole list is then
    // shuffled.
    QList<Item> pick()
    {
        // A supplier with no code width sends the makers' references instead of codes of its own.
        const bool makerRefs = supplier_.codeWidth == 0;
        // Barcode lines keep the product's registered "789" barcode, so the store can match them
        // on it.
        take(plan_.byBarcode, [](const Product& p) { return p.barra.startsWith(QLatin1String("789")); },
             [&](const Product& p) { return line(p, p.barra, makerRefs ? p.ref : supplierCodeOf(supplier_, p)); });
        take(plan_.byRef4, [](const Product& p) { return !p.ref4.isEmpty() && p.barra.startsWith(QLatin1String("789")); },
             // A new GTIN the store has not registered: only the supplier's code finds it.
             [&](const Product& p) { return line(p, freshGtin(++freshCount_), p.ref4); });
        // For a maker the reference is the product's ref; for the other suppliers only products
        // registered from invoices qualify, and their ref holds the supplier's code.
        take(plan_.byRef, [&](const Product& p) { return makerRefs ? !p.ref.isEmpty() : p.fromInvoice; },
             [&](const Product& p) { return line(p, semGtin, p.ref); });
        addNewGoods();
        shuffle(items_, random_);
        return items_;
    }

private:
    // Candidates are the plan supplier's products that are not deleted, not kits and not sold by
    // weight, that are not already used, and that pass accept. A count of 0 adds nothing; too few
    // candidates throws.
    template <typename Accept, typename Make>
    void take(int count, Accept accept, Make make)
    {
        QList<const Product*> candidates;
        for (const Product& p : catalogue_.products)
            if (p.supplier == plan_.supplier && !p.apagado && !p.kit && !p.balanca && !used_.contains(p.codigo)
                && accept(p))
                candidates << &p;
        if (candidates.size() < count)
            throw StoreError(QStringLiteral("Catálogo de demonstração sem produtos para a nota %1").arg(plan_.nNF));
        // Shuffled before taking the first `count`, so which products are chosen comes from the
        // seed.
        shuffle(candidates, random_);
        for (int i = 0; i < count; ++i) {
            used_ << candidates.at(i)->codigo;
            items_ << make(*candidates.at(i));
        }
    }

    // Builds a catalogue line with a random quantity and a unit price near the product's cost.
    Item line(const Product& p, const QString& cEAN, const QString& cProd)
    {
        Item item;
        item.cProd = cProd;
        item.cEAN = cEAN;
        item.xProd = p.descricao;
        item.ncm = p.ncm;
        item.cest = p.cest;
        item.un = p.un;
        item.qtde = quantityFor(p.un, random_);
        // Goods under substitution come in cheaper: the tax is added on top.
        const bool substituted = !p.cest.isEmpty();
        // Lines with a CEST cost 80–86% of custo and the others 96–106%.
        const int percent = substituted ? random_.between(80, 86) : random_.between(96, 106);
        // custo is in units and percent is out of 100, so the product is already in cents: a custo
        // of 10.00 at 83 gives 830, that is 8.30.
        item.vUn = std::llround(p.custo * percent);
        return item;
    }

    // Adds every new item of this supplier. n counts only those items, so their codes run 9000,
    // 9001 and so on.
    void addNewGoods()
    {
        int n = 0;
        for (const NewItem& fresh : demoNewItems()) {
            if (fresh.supplier != plan_.supplier)
                continue;
            Item item;
            // Without a code width the code is "SGF-" plus the number, e.g. "SGF-9000".
            item.cProd = supplier_.codeWidth > 0 ? supplierCode(supplier_, 9000 + n)
                                                 : QStringLiteral("SGF-") + QString::number(9000 + n);
            ++n;
            item.cEAN = fresh.withoutGtin ? semGtin : freshGtin(++freshCount_);
            item.xProd = fresh.descricao;
            item.ncm = fresh.ncm;
            item.cest = fresh.cest;
            item.un = fresh.un;
            item.qtde = quantityFor(fresh.un, random_);
            // custo is in units, so it is multiplied by 100 and rounded to cents.
            item.vUn = std::llround(fresh.custo * 100);
            items_ << item;
        }
    }

    const Plan& plan_;
    const Party& supplier_;
    const Catalogue& catalogue_;
    Random& random_;
    int& freshCount_;
    QList<Item> items_;
    // codigos already placed on this invoice, across all three passes.
    QSet<int> used_;
};

// Freight spread over the items by value, the last item taking what rounding left.
void applyCharges(QList<Item>& items, const Plan& plan)
{
    // The first pass sets each line's value and discount and sums the values, which the freight
    // split needs before it starts.
    qint64 vProd = 0;
    for (Item& item : items) {
        item.vProd = item.qtde * item.vUn;
        item.vDesc = percentOf(item.vProd, plan.discountPercent);
        vProd += item.vProd;
    }
    qint64 spread = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        // The integer division truncates, so the last line takes the remainder and the parts
        // always sum to freightCents. For example, 8500 over values 3000, 5000 and 2000 gives
        // 2550, 4250 and then 8500 − 6800 = 1700.
        item.vFrete = i + 1 < items.size() ? plan.freightCents * item.vProd / vProd : plan.freightCents - spread;
        spread += item.vFrete;
    }
}

// Simples suppliers return early with only a credit. The two listed CEST codes take the retained
// case. Every other line pays its own ICMS at interstateRate, and becomes Substitute10 only when
// it has a CEST and its NCM has an MVA.
void applyIcms(Item& item, const Party& supplier, const Catalogue& catalogue, bool sameState)
{
    const Ncm* ncm = catalogue.ncm(item.ncm);
    // This fixed rate stands in when the line's NCM is not in the catalogue.
    const double internal = ncm ? ncm->icms : 19.5;
    // The ICMS base includes freight and subtracts the discount.
    const qint64 base = item.vProd + item.vFrete - item.vDesc;
    // Set first from the state match, then overwritten by the retained and substitution cases.
    item.cfop = sameState ? QStringLiteral("5102") : QStringLiteral("6102");
    if (supplier.crt == 1) {
        item.icms = IcmsKind::Simples101;
        item.pCredSN = 2.56;
        item.vCredSN = percentOf(base, item.pCredSN);
        return;
    }
    if (item.cest == QLatin1String("0301300") || item.cest == QLatin1String("0301500")) {
        // Bought from a substitute that already collected the tax.
        item.icms = IcmsKind::Retained60;
        item.cfop = QStringLiteral("6404");
        // For example, vProd 10000 gives vBCSTRet 14000; with pST 18 that is 2520, minus a
        // vICMSSubstituto of 1200, leaving 1320 of vICMSSTRet.
        item.vBCSTRet = std::llround(item.vProd * 1.4);
        item.pST = internal;
        item.vICMSSubstituto = percentOf(item.vProd, interstateRate);
        item.vICMSSTRet = percentOf(item.vBCSTRet, item.pST) - item.vICMSSubstituto;
        return;
    }
    item.pICMS = interstateRate;
    item.vBC = base;
    item.vICMS = percentOf(base, item.pICMS);
    if (!item.cest.isEmpty() && ncm && ncm->mva > 0) {
        item.icms = IcmsKind::Substitute10;
        item.cfop = QStringLiteral("6403");
        item.pMVAST = ncm->mva;
        item.pICMSST = internal;
        // The ST base includes vIPI, which is why applyTaxes sets IPI before it calls applyIcms.
        // Base 10000 with no IPI and MVA 40 gives 14000; at 18% that is 2520, minus the own 1200,
        // for a vICMSST of 1320.
        item.vBCST = std::llround((base + item.vIPI) * (1 + item.pMVAST / 100));
        item.vICMSST = percentOf(item.vBCST, item.pICMSST) - item.vICMS;
    }
}

void applyTaxes(QList<Item>& items, const Party& supplier, const Party& store, const Catalogue& catalogue)
{
    const bool sameState = supplier.address.uf == store.address.uf;
    // Only the maker among the suppliers charges IPI.
    const bool maker = supplier.codeWidth == 0;
    // Suppliers with the "BB" prefix get the monophase PIS/COFINS group.
    const bool drinks = supplier.codePrefix == QLatin1String("BB");
    for (Item& item : items) {
        if (maker) {
            const Ncm* ncm = catalogue.ncm(item.ncm);
            item.ipiGroup = true;
            // An NCM missing from the catalogue gets rate 0, which ipi() writes as the non-taxed
            // group.
            item.pIPI = ncm ? ncm->ipi : 0;
            item.vIPI = percentOf(item.vProd, item.pIPI);
        }
        applyIcms(item, supplier, catalogue, sameState);
        // The Simples check comes first, so a Simples supplier never gets the monophase group.
        item.pis = supplier.crt == 1 ? PisKind::Simples99 : drinks ? PisKind::Monophase04 : PisKind::Taxed01;
        if (item.pis == PisKind::Taxed01) {
            // The PIS/COFINS base is vProd minus the discount, with freight left out; det() passes
            // the same base when it writes them.
            item.vPIS = percentOf(item.vProd - item.vDesc, 1.65);
            item.vCOFINS = percentOf(item.vProd - item.vDesc, 7.6);
        }
    }
}

Totals totalsOf(const QList<Item>& items)
{
    Totals t;
    for (const Item& i : items) {
        t.vBC += i.vBC;
        t.vICMS += i.vICMS;
        t.vBCST += i.vBCST;
        t.vST += i.vICMSST;
        t.vProd += i.vProd;
        t.vFrete += i.vFrete;
        t.vDesc += i.vDesc;
        t.vIPI += i.vIPI;
        t.vPIS += i.vPIS;
        t.vCOFINS += i.vCOFINS;
    }
    // Own ICMS is not added because it is inside the price, while ST, freight and IPI are. For
    // example, 10000 − 300 + 1320 + 500 + 0 gives 11520.
    t.vNF = t.vProd - t.vDesc + t.vST + t.vFrete + t.vIPI;
    return t;
}

// States with an authoriser of their own; the others use the shared one.
QString authoriserVersion(const QString& uf)
{
    if (uf == QLatin1String("PR"))
        return QStringLiteral("PR-v4_9_9");
    if (uf == QLatin1String("SP"))
        return QStringLiteral("SP_NFE_PL009_V4");
    // Used only for verAplic in the protocol.
    return QStringLiteral("SVRS202405081012");
}

// Holds pointers to the plan and parties, which must outlive the writer; key is the 44-digit
// access key.
struct Header {
    const Plan* plan;
    const Party* supplier;
    const Party* store;
    QDateTime issued;
    QString key;
    QString cNF;
    QString nProt;
};

// Streams one nfeProc document; elements come out in the order the private methods are called, so
// reordering those calls reorders the XML.
class InvoiceWriter {
public:
    InvoiceWriter(QXmlStreamWriter& w, const Header& h) : w_(w), h_(h) {}

    void write(const QList<Item>& items, const Totals& totals)
    {
        w_.setAutoFormatting(true);
        w_.writeStartDocument();
        // infNFe and NFe are closed before protocol(), so protNFe becomes a sibling of NFe inside
        // nfeProc.
        w_.writeStartElement(QStringLiteral("nfeProc"));
        w_.writeDefaultNamespace(nfeNamespace);
        w_.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        w_.writeStartElement(QStringLiteral("NFe"));
        w_.writeStartElement(QStringLiteral("infNFe"));
        w_.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        w_.writeAttribute(QStringLiteral("Id"), QStringLiteral("NFe") + h_.key);
        ide();
        emitter();
        recipient();
        for (qsizetype i = 0; i < items.size(); ++i)
            det(static_cast<int>(i + 1), items.at(i));
        total(totals);
        transport(items.size());
        billing(totals.vNF);
        additional();
        w_.writeEndElement();  // infNFe
        w_.writeEndElement();  // NFe
        protocol();
        w_.writeEndElement();  // nfeProc
        w_.writeEndDocument();
    }

private:
    // close() ends the element opened most recently, so each open must be matched by exactly one
    // close.
    void el(const char* name, const QString& value) { w_.writeTextElement(QString::fromLatin1(name), value); }
    void open(const char* name) { w_.writeStartElement(QString::fromLatin1(name)); }
    void close() { w_.writeEndElement(); }

    QString stamp(const QDateTime& t) const
    {
        // Appends a fixed -03:00 offset whatever time zone the QDateTime carries.
        return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QStringLiteral("-03:00");
    }

    void ide()
    {
        const Party& s = *h_.supplier;
        const bool sameState = s.address.uf == h_.store->address.uf;
        open("ide");
        // cUF and cDV are cut from the key, so the ide fields always agree with it.
        el("cUF", h_.key.left(2));
        el("cNF", h_.cNF);
        el("natOp", s.codeWidth == 0 ? QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO")
                                     : QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"));
        el("mod", QStringLiteral("55"));
        el("serie", QString::number(h_.plan->serie));
        el("nNF", QString::number(h_.plan->nNF));
        el("dhEmi", stamp(h_.issued));
        // The departure time is set 40 minutes after issue.
        el("dhSaiEnt", stamp(h_.issued.addSecs(40 * 60)));
        el("tpNF", QStringLiteral("1"));
        // 1 when supplier and store share a UF, otherwise 2, matching the CFOP choice in
        // applyIcms.
        el("idDest", sameState ? QStringLiteral("1") : QStringLiteral("2"));
        el("cMunFG", s.address.codigoMunicipio);
        el("tpImp", QStringLiteral("1"));
        el("tpEmis", QStringLiteral("1"));
        el("cDV", h_.key.right(1));
        el("tpAmb", QStringLiteral("2"));
        el("finNFe", QStringLiteral("1"));
        el("indFinal", QStringLiteral("0"));
        el("indPres", QStringLiteral("9"));
        el("indIntermed", QStringLiteral("0"));
        el("procEmi", QStringLiteral("0"));
        el("verProc", QStringLiteral("GESTOR ERP 5.3.1"));
        close();
    }

    void address(const char* name, const Address& a)
    {
        open(name);
        el("xLgr", a.endereco);
        el("nro", a.numero);
        el("xBairro", a.bairro);
        el("cMun", a.codigoMunicipio);
        el("xMun", a.cidade);
        el("UF", a.uf);
        el("CEP", a.cep);
        el("cPais", QStringLiteral("1058"));
        el("xPais", QStringLiteral("BRASIL"));
        el("fone", digitsOf(a.fone));
        close();
    }

    void emitter()
    {
        const Party& s = *h_.supplier;
        open("emit");
        el("CNPJ", s.cnpj);
        el("xNome", s.nome);
        el("xFant", s.fantasia);
        address("enderEmit", s.address);
        el("IE", s.ie);
        el("CRT", QString::number(s.crt));
        close();
    }

    void recipient()
    {
        const Party& s = *h_.store;
        open("dest");
        el("CNPJ", s.cnpj);
        // The test environment's required recipient name: these invoices carry no fiscal value.
        el("xNome", QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
        address("enderDest", s.address);
        el("indIEDest", QStringLiteral("1"));
        el("IE", s.ie);
        el("email", s.email);
        close();
    }

    // The two closes end imposto and then det.
    void det(int n, const Item& i)
    {
        w_.writeStartElement(QStringLiteral("det"));
        w_.writeAttribute(QStringLiteral("nItem"), QString::number(n));
        product(n, i);
        open("imposto");
        icms(i);
        if (i.ipiGroup)
            ipi(i);
        pisCofins("PIS", i.pis, i.vProd - i.vDesc, 1.65, i.vPIS);
        pisCofins("COFINS", i.pis, i.vProd - i.vDesc, 7.6, i.vCOFINS);
        close();
        close();
    }

    void product(int n, const Item& i)
    {
        // Quantities are whole numbers padded to four decimals; the unit price 830 cents is
        // written "8.3000000000".
        const QString qtde = QString::number(i.qtde) + QStringLiteral(".0000");
        const QString unit = QString::number(i.vUn / 100.0, 'f', 10);
        open("prod");
        el("cProd", i.cProd);
        el("cEAN", i.cEAN);
        el("xProd", i.xProd);
        el("NCM", i.ncm);
        if (!i.cest.isEmpty())
            el("CEST", i.cest);
        el("CFOP", i.cfop);
        el("uCom", i.un);
        el("qCom", qtde);
        el("vUnCom", unit);
        el("vProd", money(i.vProd));
        el("cEANTrib", i.cEAN);
        el("uTrib", i.un);
        el("qTrib", qtde);
        el("vUnTrib", unit);
        // Freight and discount appear only when positive, while the totals always carry them.
        if (i.vFrete > 0)
            el("vFrete", money(i.vFrete));
        if (i.vDesc > 0)
            el("vDesc", money(i.vDesc));
        el("indTot", QStringLiteral("1"));
        el("xPed", QString::number(h_.plan->pedido));
        el("nItemPed", QString::number(n));
        close();
    }

    // The two closes end the inner group and then ICMS.
    void icms(const Item& i)
    {
        open("ICMS");
        switch (i.icms) {
        case IcmsKind::Simples101:
            open("ICMSSN101");
            el("orig", QStringLiteral("0"));
            el("CSOSN", QStringLiteral("101"));
            el("pCredSN", rate(i.pCredSN));
            el("vCredICMSSN", money(i.vCredSN));
            break;
        case IcmsKind::Normal00:
            open("ICMS00");
            ownIcms(i, "00");
            break;
        case IcmsKind::Substitute10:
            open("ICMS10");
            ownIcms(i, "10");
            el("modBCST", QStringLiteral("4"));
            el("pMVAST", rate(i.pMVAST));
            el("vBCST", money(i.vBCST));
            el("pICMSST", rate(i.pICMSST));
            el("vICMSST", money(i.vICMSST));
            break;
        case IcmsKind::Retained60:
            open("ICMS60");
            el("orig", QStringLiteral("0"));
            el("CST", QStringLiteral("60"));
            el("vBCSTRet", money(i.vBCSTRet));
            el("pST", rate(i.pST));
            el("vICMSSubstituto", money(i.vICMSSubstituto));
            el("vICMSSTRet", money(i.vICMSSTRet));
            break;
        }
        close();
        close();
    }

    void ownIcms(const Item& i, const char* cst)
    {
        el("orig", QStringLiteral("0"));
        el("CST", QString::fromLatin1(cst));
        el("modBC", QStringLiteral("3"));
        el("vBC", money(i.vBC));
        el("pICMS", rate(i.pICMS));
        el("vICMS", money(i.vICMS));
    }

    void ipi(const Item& i)
    {
        open("IPI");
        el("cEnq", QStringLiteral("999"));
        // A positive rate writes IPITrib with vProd as its base; otherwise IPINT with CST 53 is
        // written.
        if (i.pIPI > 0) {
            open("IPITrib");
            el("CST", QStringLiteral("50"));
            el("vBC", money(i.vProd));
            el("pIPI", rate(i.pIPI));
            el("vIPI", money(i.vIPI));
        } else {
            open("IPINT");
            el("CST", QStringLiteral("53"));
        }
        close();
        close();
    }

    // Element names are built from the tax name: "PIS" gives PISAliq, pPIS and vPIS. The Simples
    // group writes zero base, rate and value.
    void pisCofins(const char* tax, PisKind kind, qint64 base, double percent, qint64 value)
    {
        const QString name = QString::fromLatin1(tax);
        w_.writeStartElement(name);
        switch (kind) {
        case PisKind::Taxed01:
            w_.writeStartElement(name + QStringLiteral("Aliq"));
            el("CST", QStringLiteral("01"));
            el("vBC", money(base));
            w_.writeTextElement(QLatin1Char('p') + name, rate(percent));
            w_.writeTextElement(QLatin1Char('v') + name, money(value));
            break;
        case PisKind::Monophase04:
            w_.writeStartElement(name + QStringLiteral("NT"));
            el("CST", QStringLiteral("04"));
            break;
        case PisKind::Simples99:
            w_.writeStartElement(name + QStringLiteral("Outr"));
            el("CST", QStringLiteral("99"));
            el("vBC", money(0));
            w_.writeTextElement(QLatin1Char('p') + name, rate(0));
            w_.writeTextElement(QLatin1Char('v') + name, money(0));
            break;
        }
        close();
        close();
    }

    void total(const Totals& t)
    {
        open("total");
        open("ICMSTot");
        // Fields the code never computes are written as zero.
        const QString zero = money(0);
        el("vBC", money(t.vBC));
        el("vICMS", money(t.vICMS));
        el("vICMSDeson", zero);
        el("vFCP", zero);
        el("vBCST", money(t.vBCST));
        el("vST", money(t.vST));
        el("vFCPST", zero);
        el("vFCPSTRet", zero);
        el("vProd", money(t.vProd));
        el("vFrete", money(t.vFrete));
        el("vSeg", zero);
        el("vDesc", money(t.vDesc));
        el("vII", zero);
        el("vIPI", money(t.vIPI));
        el("vIPIDevol", zero);
        el("vPIS", money(t.vPIS));
        el("vCOFINS", money(t.vCOFINS));
        el("vOutro", zero);
        el("vNF", money(t.vNF));
        close();
        close();
    }

    void transport(qsizetype lines)
    {
        open("transp");
        el("modFrete", QStringLiteral("0"));
        open("vol");
        // Two volumes for each line.
        el("qVol", QString::number(lines * 2));
        el("esp", QStringLiteral("CAIXA"));
        close();
        close();
    }

    // Installments split the total evenly; the first takes the odd cents.
    void billing(qint64 vNF)
    {
        const Plan& p = *h_.plan;
        open("cobr");
        open("fat");
        el("nFat", QString::number(p.nNF));
        el("vOrig", money(vNF));
        el("vDesc", money(0));
        el("vLiq", money(vNF));
        close();
        // For example, 10001 cents in 3 installments gives a share of 3333, and the first
        // installment is 10001 − 6666 = 3335.
        const qint64 share = vNF / p.installments;
        for (int k = 0; k < p.installments; ++k) {
            open("dup");
            el("nDup", zeros(k + 1, 3));
            el("dVenc", h_.issued.date().addDays(p.firstDays + k * p.periodDays).toString(Qt::ISODate));
            el("vDup", money(k == 0 ? vNF - share * (p.installments - 1) : share));
            close();
        }
        close();
        open("pag");
        open("detPag");
        el("indPag", QStringLiteral("1"));
        el("tPag", QStringLiteral("15"));
        el("vPag", money(vNF));
        close();
        close();
    }

    void additional()
    {
        QString text = QStringLiteral("PEDIDO DE COMPRA N %1.").arg(h_.plan->pedido);
        if (h_.supplier->crt == 1)
            text += QStringLiteral(" DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL.");
        open("infAdic");
        el("infCpl", text);
        close();
    }

    void protocol()
    {
        w_.writeStartElement(QStringLiteral("protNFe"));
        w_.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        w_.writeStartElement(QStringLiteral("infProt"));
        w_.writeAttribute(QStringLiteral("Id"), QStringLiteral("ID") + h_.nProt);
        el("tpAmb", QStringLiteral("2"));
        el("verAplic", authoriserVersion(h_.supplier->address.uf));
        el("chNFe", h_.key);
        // The receipt time is set 47 seconds after issue.
        el("dhRecbto", stamp(h_.issued.addSecs(47)));
        el("nProt", h_.nProt);
        el("cStat", QStringLiteral("100"));
        el("xMotivo", QStringLiteral("Autorizado o uso da NF-e"));
        close();
        close();
    }

    QXmlStreamWriter& w_;
    const Header& h_;
};

// Draws from Random in a fixed order (the second, cNF, then the protocol digits) after the items
// have used it, so changing item picking shifts every header.
Header headerFor(const Plan& plan, const Party& supplier, const Party& store, const QDate& today, Random& random)
{
    Header h{&plan, &supplier, &store, {}, {}, {}, {}};
    h.issued = QDateTime(today.addDays(-plan.daysAgo), QTime(plan.hour, plan.minute, random.between(0, 59)));
    // cNF is drawn again while it equals nNF padded to 8 digits.
    do
        h.cNF = random.digits(8);
    while (h.cNF == zeros(plan.nNF, 8));
    const QString cUF = ufCode(supplier.address.uf);
    // 2 UF digits, 4 of yyMM, 14 of CNPJ, "55", 3 of serie, 9 of nNF, "1" and 8 of cNF make 43
    // digits, and the check digit makes 44.
    h.key = withAccessKeyCheckDigit(cUF + h.issued.toString(QStringLiteral("yyMM")) + supplier.cnpj
                                    + QStringLiteral("55") + zeros(plan.serie, 3) + zeros(plan.nNF, 9)
                                    + QStringLiteral("1") + h.cNF);
    // "1", the 2-digit UF code, 2 year digits and 10 random digits give 15 characters.
    h.nProt = QStringLiteral("1") + cUF + h.issued.toString(QStringLiteral("yy")) + random.digits(10);
    return h;
}

}  // namespace

// Expects exactly 43 digits, one for each weight.
QString withAccessKeyCheckDigit(const QString& fortyThreeDigits)
{
    // Weights 2 to 9 from the right, starting over after 9.
    std::array<int, 43> weights{};
    for (int i = 0; i < 43; ++i)
        weights[i] = 2 + (42 - i) % 8;
    return fortyThreeDigits + QString::number(documents::modulo11(documents::weightedSum(fortyThreeDigits, weights)));
}

QStringList writeDemoInvoices(const QString& folder, const Party& store, const QList<Party>& suppliers,
                              const Catalogue& catalogue, const QDate& today)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
    // A fixed seed, so the same catalogue and date give the same choices and amounts.
    Random random(4001);
    int freshCount = 0;
    QStringList files;
    for (const Plan& plan : plans) {
        const Party& supplier = suppliers.at(plan.supplier);
        // The ItemPicker is a temporary; it only has to live for pick(), which returns the list by
        // value.
        QList<Item> items = ItemPicker(plan, supplier, catalogue, random, freshCount).pick();
        applyCharges(items, plan);
        applyTaxes(items, supplier, store, catalogue);
        const Header header = headerFor(plan, supplier, store, today, random);
        // Files are named after the access key, so a new key means a new file name rather than an
        // overwrite.
        const QString path = QDir(folder).filePath(header.key + QStringLiteral("-procNFe.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw StoreError(QStringLiteral("Não foi possível gravar %1").arg(path));
        QXmlStreamWriter writer(&file);
        InvoiceWriter(writer, header).write(items, totalsOf(items));
        // Write errors are checked only once the whole document has been written. Any throw stops
        // the loop, and files already written stay in the folder.
        if (writer.hasError())
            throw StoreError(QStringLiteral("Não foi possível gravar %1").arg(path));
        files << path;
    }
    return files;
}

}  // namespace demo
