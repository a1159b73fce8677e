/*
 * Turns an empty store into a demonstration store. fillDemoStore refuses a store that already has
 * products or clients, then builds the parties and catalogue. Inside one database transaction call
 * it writes the store settings, suppliers, fiscal tables, products, kits, the other demo tables
 * and the movement history. Afterwards it writes outside the database: product documents in the
 * data folder, the local setting that skips the password, and the suppliers' invoice files under
 * the work folder's notas. The store row records the last supplier and product codes, so later
 * numbering continues after the demo's explicit codes.
 */
#include "app/demo/DemoStore.h"

#include "app/demo/DemoMovements.h"

#include "store/session/Tdm.h"
#include "store/documents/DocumentValidator.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "app/demo/DemoData.h"
#include "app/demo/DemoInvoices.h"
#include "app/demo/DemoTables.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QSet>
#include <QTime>

namespace demo {
using namespace store;

namespace {

using demo::Catalogue;
using demo::Party;
using sql::Insert;
using sql::Update;

// Reads fixed text as Latin-1, the encoding the C string tables here are read with.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// One row in produtos or in cliente is enough to stop, before anything is written.
void refuseFilledStore(Database& banco)
{
    if (banco.exists(QStringLiteral("select codigo from produtos"))
        || banco.exists(QStringLiteral("select codigo from cliente")))
        throw StoreError(
            QStringLiteral("A loja já tem produtos ou clientes: a demonstração só é criada numa loja vazia"));
}

// The branch number of the sistema row with codigo 1; writeSuppliers and writeStaff use it.
int filialOf(Database& banco)
{
    return banco.scalar(QStringLiteral("select filial from sistema where codigo=1")).toInt();
}

// Updates only the sistema row with codigo 1; CNPJ, registration and postcode are stored
// formatted, the registration according to the store's state.
void writeStoreRow(Database& banco, const Party& store, int lastSupplier, int lastProduct)
{
    const demo::Address& a = store.address;
    Update row(QStringLiteral("sistema"));
    row.text(QStringLiteral("fantasia"), store.fantasia)
        .text(QStringLiteral("razao"), store.nome)
        .text(QStringLiteral("cnpj"), documents::formatacnpj(store.cnpj))
        .text(QStringLiteral("ie"), documents::formataie(store.ie, a.uf))
        .text(QStringLiteral("endereco"), a.endereco)
        .text(QStringLiteral("nro"), a.numero)
        .text(QStringLiteral("bairro"), a.bairro)
        .text(QStringLiteral("cidade"), a.cidade)
        .text(QStringLiteral("uf"), a.uf)
        .text(QStringLiteral("cep"), documents::formatacep(a.cep))
        .text(QStringLiteral("telefone"), a.fone)
        .text(QStringLiteral("email"), store.email)
        .text(QStringLiteral("pagina"), QStringLiteral("www.mercadoboaesperanca.com.br"))
        .number(QStringLiteral("juro"), 2)
        .number(QStringLiteral("mora"), 0.033)
        .number(QStringLiteral("multa"), 2)
        .integer(QStringLiteral("tolerancia"), 3)
        .integer(QStringLiteral("contacaixa"), 1)
        .integer(QStringLiteral("contasangria"), 1)
        .integer(QStringLiteral("ccvenda"), 1)
        .integer(QStringLiteral("cccompra"), 2)
        .integer(QStringLiteral("ccdespesas"), 3)
        .integer(QStringLiteral("ccfinanceiras"), 4)
        .integer(QStringLiteral("cccaixa"), 5)
        .text(QStringLiteral("desc_compl1_prod"), QStringLiteral("COR"))
        .text(QStringLiteral("desc_compl2_prod"), QStringLiteral("TAMANHO"))
        // Explicit codes were used: later numbers start after them.
        .integer(QStringLiteral("CLI_Numero_sequencial"), lastSupplier)
        .integer(QStringLiteral("PROD_Numero_sequencial"), lastProduct)
        .where(QStringLiteral("codigo=1"));
    banco.exec(row.statement());
}

void writePurchaseSettings(Database& banco)
{
    Update row(QStringLiteral("confignf"));
    row.flag(QStringLiteral("COMPRA_Cadastrar_Automatico"), false)
        .flag(QStringLiteral("Compra_Atualizar_Preco_Pela_Venda"), false)
        .flag(QStringLiteral("altera_venda"), true)
        .flag(QStringLiteral("altera_custo"), true)
        .flag(QStringLiteral("margempadrao"), true)
        .number(QStringLiteral("margem"), 40)
        .flag(QStringLiteral("margem_zerada"), false)
        .integer(QStringLiteral("crt"), 1)
        .integer(QStringLiteral("NFE_Serie"), 1)
        .integer(QStringLiteral("parcelas_duplicata"), 3);
    banco.exec(row.statement());
}

void writeSuppliers(Database& banco, const QList<Party>& suppliers, int filial, const QDate& today)
{
    for (const Party& p : suppliers) {
        const demo::Address& a = p.address;
        // Registration dates are staggered by code: supplier 1 is dated 363 days before today,
        // supplier 8 104 days before.
        const QDate since = today.addDays(-400 + 37 * p.codigo);
        // Each supplier is a cliente row flagged as supplier and not as client, with no credit
        // limit, and with an id built by partyCode from branch and code.
        banco.exec(Insert(QStringLiteral("cliente"))
                       .integer(QStringLiteral("codigo"), p.codigo)
                       .text(QStringLiteral("id"), partyCode(filial, p.codigo))
                       .text(QStringLiteral("nome"), p.nome)
                       .text(QStringLiteral("fantasia"), p.fantasia)
                       .text(QStringLiteral("endereco"), a.endereco)
                       .text(QStringLiteral("numero"), a.numero)
                       .text(QStringLiteral("bairro"), a.bairro)
                       .text(QStringLiteral("cep"), documents::formatacep(a.cep))
                       .text(QStringLiteral("cidade"), a.cidade)
                       .text(QStringLiteral("uf"), a.uf)
                       .text(QStringLiteral("fone"), a.fone)
                       .text(QStringLiteral("email"), p.email)
                       .text(QStringLiteral("email_nfe"), p.email)
                       .text(QStringLiteral("contato"), p.contato)
                       .text(QStringLiteral("cnpj"), documents::formatacnpj(p.cnpj))
                       .text(QStringLiteral("ie"), documents::formataie(p.ie, a.uf))
                       .date(QStringLiteral("datacadastro"), since)
                       .date(QStringLiteral("data_alteracao"), since)
                       .time(QStringLiteral("hora_alteracao"), QTime(9, 30))
                       .number(QStringLiteral("limite"), 0)
                       .flag(QStringLiteral("limitar"), false)
                       .flag(QStringLiteral("cliente"), false)
                       .flag(QStringLiteral("fornecedor"), true)
                       .flag(QStringLiteral("bloqueio"), false)
                       .flag(QStringLiteral("alerta"), false)
                       .flag(QStringLiteral("marca"), false)
                       .statement());
        // One contact row per supplier in cliente1, under the same codigo, naming the contact as
        // VENDEDOR with the supplier's phone and e-mail.
        banco.exec(Insert(QStringLiteral("cliente1"))
                       .integer(QStringLiteral("codigo"), p.codigo)
                       .text(QStringLiteral("nome"), p.contato)
                       .text(QStringLiteral("descricao"), QStringLiteral("VENDEDOR"))
                       .text(QStringLiteral("telefone"), a.fone)
                       .text(QStringLiteral("email"), p.email)
                       .statement());
    }
}

// The store's own rates for the other states it may buy from.
const QList<QPair<QString, double>>& stateRates()
{
    // writeFiscalTables writes one set of columns for each state in this list.
    static const QList<QPair<QString, double>> rates{{QStringLiteral("PR"), 19.5}, {QStringLiteral("SP"), 18},
                                                     {QStringLiteral("SC"), 17}, {QStringLiteral("RS"), 17},
                                                     {QStringLiteral("MG"), 18}};
    return rates;
}

void writeFiscalTables(Database& banco, const Catalogue& catalogue)
{
    int codigo = 0;
    for (const demo::Ncm& n : catalogue.ncms) {
        Insert row(QStringLiteral("cf"));
        // cf codes are given 1, 2, 3 and on in the order of catalogue.ncms.
        row.integer(QStringLiteral("codigo"), ++codigo)
            .text(QStringLiteral("cf"), n.ncm)
            .text(QStringLiteral("descricao"), n.descricao)
            .text(QStringLiteral("cest"), n.cest);
        for (const auto& [uf, general] : stateRates()) {
            // Basic foods and produce keep their reduced rate everywhere.
            const double rate = n.icms < 10 ? n.icms : general;
            row.number(uf, n.mva)
                .number(QLatin1Char('I') + uf, rate)
                .number(QStringLiteral("IV") + uf, rate)
                .number(QLatin1Char('R') + uf, 0);
        }
        banco.exec(row.statement());
    }
    struct CestRow {
        const char* cest;
        const char* ncm;
        const char* conteudo;
    };
    static const CestRow cestRows[] = {
        {"0301100", "22021000", "DEMAIS REFRIGERANTES, EXCETO OS EM VIDRO DESCARTAVEL"},
        {"0301300", "22029900", "BEBIDAS ENERGETICAS EM LATA"},
        {"0301500", "22029900", "BEBIDAS HIDROELETROLITICAS (ISOTONICAS)"},
        {"0302100", "22030000", "CERVEJA EM GARRAFA DE VIDRO RETORNAVEL"},
    };
    for (const CestRow& c : cestRows)
        banco.exec(Insert(QStringLiteral("cest"))
                       .text(QStringLiteral("CEST"), s(c.cest))
                       .text(QStringLiteral("NCM"), s(c.ncm))
                       .text(QStringLiteral("CONTEUDO"), s(c.conteudo))
                       .statement());
    // Two fixed ANP entries, written whether or not any product uses them.
    banco.exec(Insert(QStringLiteral("anp"))
                   .text(QStringLiteral("codigo"), QStringLiteral("210203001"))
                   .text(QStringLiteral("descricao"), QStringLiteral("GLP"))
                   .statement());
    banco.exec(Insert(QStringLiteral("anp"))
                   .text(QStringLiteral("codigo"), QStringLiteral("320102001"))
                   .text(QStringLiteral("descricao"), QStringLiteral("GASOLINA C COMUM"))
                   .statement());
}

void writeProduct(Database& banco, const demo::Product& p, const QDate& today)
{
    // A product with a CEST gets CSOSN 500 and CFOP 5405; any other gets 102 and 5102.
    const bool substituted = !p.cest.isEmpty();
    // The update time is 08:00 plus 97 seconds per code, wrapped within ten hours, so it falls
    // before 18:00; code 100 gives 10:41:40.
    Insert row(QStringLiteral("produtos"));
    // PIS, COFINS, commission and origin are zero for every product; non-kit products allow a
    // discount of 5.
    row.integer(QStringLiteral("codigo"), p.codigo)
        .text(QStringLiteral("ref"), p.ref)
        .text(QStringLiteral("descricao"), p.descricao)
        .text(QStringLiteral("un"), p.un)
        .text(QStringLiteral("barra"), p.barra)
        .text(QStringLiteral("ref3"), p.ref3)
        .text(QStringLiteral("ref4"), p.ref4)
        .text(QStringLiteral("marca"), p.marca)
        .text(QStringLiteral("ncm"), p.ncm)
        .text(QStringLiteral("CEST"), p.cest)
        .text(QStringLiteral("similar"), p.similar)
        .text(QStringLiteral("codigo_anp"), p.codigoAnp)
        .number(QStringLiteral("custo"), p.custo)
        .number(QStringLiteral("venda"), p.venda)
        .number(QStringLiteral("qtde"), p.qtde)
        .number(QStringLiteral("minimo"), p.minimo)
        .number(QStringLiteral("medio"), p.medio)
        .number(QStringLiteral("ipi"), p.ipi)
        .number(QStringLiteral("pis"), 0)
        .number(QStringLiteral("cofins"), 0)
        .number(QStringLiteral("comissao"), 0)
        .number(QStringLiteral("desconto"), p.kit ? 0 : 5)
        .flag(QStringLiteral("balanca"), p.balanca)
        .integer(QStringLiteral("validade"), p.validade)
        .integer(QStringLiteral("codigo_grupo"), p.grupo)
        .integer(QStringLiteral("origem"), 0)
        .text(QStringLiteral("cstpis_cofins"), QStringLiteral("49"))
        .text(QStringLiteral("CST_CSOSN_ICMS"), substituted ? QStringLiteral("500") : QStringLiteral("102"))
        .text(QStringLiteral("CFOP"), substituted ? QStringLiteral("5405") : QStringLiteral("5102"))
        .text(QStringLiteral("UN_Trib"), p.un)
        .number(QStringLiteral("Qtde_Trib"), 1)
        .text(QStringLiteral("prateleira"), QStringLiteral("CORREDOR ") + QString::number(p.grupo))
        .text(QStringLiteral("produto"), p.descricao)
        .date(QStringLiteral("data_ultima_atualizacao"), today.addDays(-p.daysSinceUpdate))
        .time(QStringLiteral("hora_ultima_atualizacao"), QTime(8, 0).addSecs(97 * p.codigo % 36000))
        .flag(QStringLiteral("apagado"), p.apagado);
    // Kits get no purchase date; other products were last bought three days before their last
    // update.
    if (!p.kit)
        row.date(QStringLiteral("data_ultima_compra"), today.addDays(-p.daysSinceUpdate - 3));
    banco.exec(row.statement());
}

void writeCatalogue(Database& banco, const Catalogue& catalogue, const QDate& today)
{
    // Groups and fiscal tables go in before the products, whose rows carry group codes and NCMs.
    for (const demo::Group& g : catalogue.groups)
        banco.exec(Insert(QStringLiteral("grupos"))
                       .integer(QStringLiteral("codigo"), g.codigo)
                       .text(QStringLiteral("descricao"), g.descricao)
                       .statement());
    writeFiscalTables(banco, catalogue);
    for (const demo::Product& p : catalogue.products)
        writeProduct(banco, p, today);
    // Each kit line copies its member's reference, description, unit, brand, cost and price into
    // prod1, so every member code must be a product in the catalogue.
    for (const demo::KitLine& line : catalogue.kitLines) {
        const demo::Product* m = catalogue.product(line.member);
        banco.exec(Insert(QStringLiteral("prod1"))
                       .integer(QStringLiteral("produto"), line.kit)
                       .integer(QStringLiteral("codigo"), line.member)
                       .number(QStringLiteral("qtde"), line.qtde)
                       .text(QStringLiteral("ref"), m->ref)
                       .text(QStringLiteral("descricao"), m->descricao)
                       .text(QStringLiteral("un"), m->un)
                       .text(QStringLiteral("marca"), m->marca)
                       .number(QStringLiteral("custo"), m->custo)
                       .number(QStringLiteral("venda"), m->venda)
                       .statement());
    }
}

// The demo opens without asking for a password.
void writeLocalSettings(Database& dblocal)
{
    // An existing COMPRAS row is left as it is, so a password setting already there is kept.
    if (!dblocal.exists(QStringLiteral("select programa from configs where programa='COMPRAS'")))
        dblocal.exec(Insert(QStringLiteral("configs"))
                         .text(QStringLiteral("programa"), QStringLiteral("COMPRAS"))
                         .flag(QStringLiteral("senha"), false)
                         .statement());
}

}  // namespace

// Uses today's date; the other overload takes a fixed day.
void fillDemoStore(const QString& workdir)
{
    fillDemoStore(workdir, QDate::currentDate());
}

void fillDemoStore(const QString& workdir, const QDate& today)
{
    store::Tdm dm(workdir);
    Database& banco = dm.banco();
    // Runs before the parties and catalogue are built and before the transaction, so a filled
    // store is left untouched.
    refuseFilledStore(banco);
    const Party store = demo::demoStoreParty();
    const QList<Party> suppliers = demo::demoSuppliers();
    const Catalogue catalogue = demo::demoCatalogue(suppliers);
    // Every database write of the demo store, including the movement history and its counter-based
    // purchase numbers, runs inside this one transaction call.
    banco.transaction([&] {
        const int filial = filialOf(banco);
        // The last supplier and product codes become the sequence starts, so both lists must be
        // non-empty and ordered by code.
        writeStoreRow(banco, store, suppliers.last().codigo, catalogue.products.last().codigo);
        writePurchaseSettings(banco);
        writeSuppliers(banco, suppliers, filial, today);
        writeCatalogue(banco, catalogue, today);
        demo::writeCities(banco);
        demo::writePaymentTables(banco);
        demo::writeStaff(banco, filial);
        demo::writeLabelTables(banco);
        demo::writeMovements(banco, catalogue, suppliers, today);
    });
    // The documents, the local setting and the invoices are written after the transaction, outside
    // it.
    demo::writeProductDocuments(dm.pastadados(), catalogue);
    writeLocalSettings(dm.dblocal());
    // The returned invoice paths are not used here.
    demo::writeDemoInvoices(QDir(workdir).filePath(QStringLiteral("notas")), store, suppliers, catalogue, today);
}

}  // namespace demo
