/*
 * Builds the demo's store and supplier parties. Names and addresses come from fixed tables, while
 * each CNPJ and state registration is generated so that it passes the document checks. drawn
 * computes the parties once in a function-local static, drawing the store's numbers first and then
 * each supplier's in table order from one seeded Random. demoStoreParty and demoSuppliers both
 * hand out that single result, so the numbers are the same on every call and every run.
 */
#include "app/demo/DemoData.h"

#include "store/documents/CheckDigits.h"
#include "store/documents/StateRegistration.h"
#include "store/helpers/Text.h"
#include "store/sql/StoreError.h"

#include <array>

namespace demo {
using namespace store;

// The digits may start with 0; newCnpj draws its first digit apart and stateRegistration rejects a
// leading zero.
QString Random::digits(int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + below(10));
    return out;
}

// The first check digit weighs the twelve digits with the table from its second weight, 5, onward;
// the second weighs all thirteen digits, including the first check digit, with the full table.
QString withCnpjCheckDigits(const QString& twelveDigits)
{
    static constexpr std::array<int, 13> weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    QString cnpj = twelveDigits;
    cnpj += QString::number(documents::modulo11(documents::weightedSum(cnpj, std::span(weights).subspan(1))));
    cnpj += QString::number(documents::modulo11(documents::weightedSum(cnpj, weights)));
    return cnpj;
}

QString supplierCode(const Party& supplier, int number)
{
    return supplier.codePrefix + zeros(number, supplier.codeWidth);
}

namespace {

// Each state's registration has its own length and check digits: draw numbers of the
// state's length until the validator accepts one.
QString stateRegistration(Random& random, const QString& uf)
{
    static const QList<QPair<QString, int>> lengths{
        {QStringLiteral("PR"), 10}, {QStringLiteral("SP"), 12}, {QStringLiteral("SC"), 9},
        {QStringLiteral("RS"), 10}, {QStringLiteral("MG"), 13}};
    // A state missing from the list leaves length at 0, so the loop is skipped and the error is
    // thrown at once.
    int length = 0;
    for (const auto& [state, n] : lengths)
        if (state == uf)
            length = n;
    // Numbers with a leading zero are rejected; after 100000 failed draws the function throws
    // instead of looping on. Each rejected draw still advances the shared sequence, so the numbers
    // of every later party depend on it.
    for (int attempt = 0; length > 0 && attempt < 100000; ++attempt) {
        const QString ie = random.digits(length);
        if (ie.at(0) != u'0' && documents::validateIe(ie, uf))
            return ie;
    }
    throw StoreError(QStringLiteral("Inscrição estadual de demonstração impossível para %1").arg(uf));
}

QString newCnpj(Random& random)
{
    // The eight-digit base starts with 1 to 9, so the CNPJ never begins with zero; 0001 fills the
    // next four places before the two check digits.
    return withCnpjCheckDigits(QString::number(random.between(1, 9)) + random.digits(7) + QStringLiteral("0001"));
}

// Plain C strings let the tables below be constant aggregates; addressFrom reads them as Latin-1.
struct AddressRow {
    const char* endereco;
    const char* numero;
    const char* bairro;
    const char* cidade;
    const char* uf;
    const char* cep;
    const char* codigoMunicipio;
    const char* fone;
};

Address addressFrom(const AddressRow& a)
{
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    return {s(a.endereco), s(a.numero), s(a.bairro), s(a.cidade), s(a.uf), s(a.cep), s(a.codigoMunicipio), s(a.fone)};
}

struct SupplierRow {
    const char* nome;
    const char* fantasia;
    AddressRow address;
    const char* email;
    const char* contato;
    int crt;
    const char* codePrefix;
    int codeWidth;
};

// The towns are real, with their IBGE codes; the firms are invented.
const SupplierRow supplierRows[] = {
    {"DISTRIB. DE ALIMENTOS VALE DO IVAI LTDA", "VALE DO IVAI ALIMENTOS",
     {"AV. COLOMBO", "8420", "JARDIM UNIVERSITARIO", "MARINGA", "PR", "87020000", "4115200", "(44) 3228-4100"},
     "vendas@valedoivai.com.br", "ROSANGELA", 1, "", 5},
    {"COMERCIAL DE BEBIDAS MOGIANA LTDA", "MOGIANA BEBIDAS",
     {"AV. PRESIDENTE VARGAS", "2121", "JARDIM AMERICA", "RIBEIRAO PRETO", "SP", "14020260", "3543402",
      "(16) 3967-2200"},
     "pedidos@mogianabebidas.com.br", "EDSON", 3, "BB", 4},
    {"QUIMICA INDUSTRIAL LIMPA BEM LTDA", "LIMPA BEM",
     {"RUA DONA FRANCISCA", "5230", "ZONA INDUSTRIAL NORTE", "JOINVILLE", "SC", "89219600", "4209102",
      "(47) 3461-7700"},
     "comercial@limpabem.ind.br", "CLAUDIA", 3, "LB", 4},
    {"METALURGICA SERRA GAUCHA LTDA", "SERRA GAUCHA FERRAGENS",
     {"RUA SINIMBU", "1670", "CENTRO", "CAXIAS DO SUL", "RS", "95020002", "4305108", "(54) 3221-3344"},
     "vendas@serragaucha.com.br", "VALDIR", 3, "", 0},
    {"ATACADO TRIANGULO HIGIENE LTDA", "TRIANGULO HIGIENE",
     {"AV. JOAO NAVES DE AVILA", "3550", "SANTA MONICA", "UBERLANDIA", "MG", "38408100", "3170206",
      "(34) 3239-8800"},
     "atendimento@triangulohigiene.com.br", "PATRICIA", 3, "TH", 5},
    {"PAPELARIA E INFORMATICA CAMPINEIRA LTDA", "PAPELARIA CAMPINEIRA",
     {"AV. JOHN BOYD DUNLOP", "3900", "JARDIM IPAUSSURAMA", "CAMPINAS", "SP", "13060803", "3509502",
      "(19) 3228-5050"},
     "vendas@papelariacampineira.com.br", "MARCOS", 3, "PC", 5},
    {"HORTIFRUTI NORTE DO PARANA LTDA", "HORTI NORTE",
     {"RUA GUILHERME DE ALMEIDA", "1540", "VILA BRASIL", "LONDRINA", "PR", "86060470", "4113700",
      "(43) 3337-1919"},
     "hortinorte@hortinorte.com.br", "SEBASTIAO", 1, "", 4},
    {"TEXTIL E UTILIDADES BLUMENAU LTDA", "UTILIDADES BLUMENAU",
     {"RUA XV DE NOVEMBRO", "1340", "CENTRO", "BLUMENAU", "SC", "89010003", "4202404", "(47) 3322-6060"},
     "pedidos@utilidadesblumenau.com.br", "INGRID", 3, "UB", 4},
};

// Only the fixed fields are copied; codigo, cnpj and ie stay empty until drawn fills them.
Party partyFrom(const SupplierRow& row)
{
    Party p;
    p.nome = QLatin1String(row.nome);
    p.fantasia = QLatin1String(row.fantasia);
    p.address = addressFrom(row.address);
    p.email = QLatin1String(row.email);
    p.contato = QLatin1String(row.contato);
    p.crt = row.crt;
    p.codePrefix = QLatin1String(row.codePrefix);
    p.codeWidth = row.codeWidth;
    return p;
}

// Documents are drawn from one sequence, store first, so each party keeps its numbers.
struct Drawn {
    Party store;
    QList<Party> suppliers;
};

const Drawn& drawn()
{
    // The lambda runs once, on first use; C++ guarantees a function-local static is initialised
    // only once, even with several threads.
    static const Drawn d = [] {
        // Draws happen in a fixed order, so adding a supplier row or changing the store's state
        // changes every number drawn after it.
        Random random(20240611);
        Drawn out;
        out.store.codigo = 1;
        out.store.nome = QStringLiteral("MERCADO E FERRAGENS BOA ESPERANCA LTDA");
        out.store.fantasia = QStringLiteral("MERCADO BOA ESPERANCA");
        out.store.address = addressFrom(
            {"RUA SERGIPE", "1184", "CENTRO", "LONDRINA", "PR", "86010360", "4113700", "(43) 3323-4567"});
        out.store.email = QStringLiteral("contato@mercadoboaesperanca.com.br");
        out.store.crt = 1;
        out.store.cnpj = newCnpj(random);
        out.store.ie = stateRegistration(random, out.store.address.uf);
        int codigo = 0;
        for (const SupplierRow& row : supplierRows) {
            Party p = partyFrom(row);
            // Supplier codes run 1, 2, 3 and on in table order.
            p.codigo = ++codigo;
            p.cnpj = newCnpj(random);
            p.ie = stateRegistration(random, p.address.uf);
            out.suppliers << p;
        }
        return out;
    }();
    return d;
}

}  // namespace

// Both return by value from the cached draw, so every call gives the same parties.
Party demoStoreParty()
{
    return drawn().store;
}

QList<Party> demoSuppliers()
{
    return drawn().suppliers;
}

}  // namespace demo
