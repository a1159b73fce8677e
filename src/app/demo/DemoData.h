#pragma once

// The demo store's content as plain values, built the same way on every run, so that
// the tables and the invoices written from it agree with each other.

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <random>

namespace demo {

// A fixed-seed generator: mt19937's output is the same on every platform, which the
// standard distributions are not, so ranges are cut here.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    QString digits(int count);

private:
    std::mt19937 engine_;
};

struct Address {
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;              // 8 digits
    QString codigoMunicipio;  // IBGE, 7 digits
    QString fone;
};

// The store itself or a supplier.
struct Party {
    int codigo = 0;
    QString nome;
    QString fantasia;
    QString cnpj;  // 14 digits
    QString ie;    // digits
    QString email, contato;
    Address address;
    int crt = 3;  // 1 Simples Nacional, 3 regime normal
    // How the supplier writes its own product codes: prefix and digit count. An empty
    // width means it sends the makers' references (the store keeps those in `ref`).
    QString codePrefix;
    int codeWidth = 0;
};

Party demoStoreParty();
QList<Party> demoSuppliers();
// Twelve digits followed by the two CNPJ check digits.
QString withCnpjCheckDigits(const QString& twelveDigits);
// The code a supplier gives to its product number `number`.
QString supplierCode(const Party& supplier, int number);
struct Product;
// The code the product's supplier knows it by.
QString supplierCodeOf(const Party& supplier, const Product& product);

struct Ncm {
    QString ncm;
    QString descricao;
    QString cest;      // the one CEST of this NCM, when unambiguous
    double icms = 0;   // internal rate in the store's region
    double mva = 0;    // substitution margin, for the NCMs under substitution
    double ipi = 0;
};

struct Group {
    int codigo = 0;
    QString descricao;
};

struct Product {
    int codigo = 0;
    int grupo = 0;
    QString ref;
    QString descricao;
    QString un;
    QString barra;
    QString ref3;
    QString ref4;
    QString marca;
    QString ncm;
    QString cest;
    QString similar;
    QString codigoAnp;
    double custo = 0;
    double venda = 0;
    double qtde = 0;
    double minimo = 0;
    double medio = 0;
    double ipi = 0;
    int validade = 0;
    bool balanca = false;
    bool apagado = false;
    bool kit = false;
    int supplier = -1;  // index in demoSuppliers(), -1 for goods bought without invoice
    // Registered earlier from an invoice without GTIN: internal "500" barcode, the
    // supplier's code as reference.
    bool fromInvoice = false;
    int daysSinceUpdate = 0;
};

struct KitLine {
    int kit = 0;
    int member = 0;
    double qtde = 0;
};

struct Catalogue {
    QList<Group> groups;
    QList<Ncm> ncms;
    QList<Product> products;
    QList<KitLine> kitLines;

    const Product* product(int codigo) const;
    const Ncm* ncm(const QString& code) const;
};

Catalogue demoCatalogue(const QList<Party>& suppliers);

// A new product a supplier sends that the catalogue does not have yet.
struct NewItem {
    int supplier = 0;
    QString descricao;
    QString un;
    QString ncm;
    QString cest;
    double custo = 0;
    bool withoutGtin = false;
};
QList<NewItem> demoNewItems();

// A 13-digit GTIN no catalogue product carries, for the invoices' new barcodes.
QString freshGtin(int n);

}  // namespace demo
