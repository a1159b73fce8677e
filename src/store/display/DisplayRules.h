#pragma once

#include <QString>
#include <QVariant>

class QSqlRecord;

// How fields read in grids and reports: money with two decimals right-aligned, some
// quantities with three or five decimals, and values computed from a row.
namespace store::display {

enum class Rule { Plain, Money, Quantity, FiveDecimals, HistoryAmount };

// Data sets the rules are given for: the table names, plus the views below.
inline const QString similarView = QStringLiteral("produtos_similares");
inline const QString purchaseCompositionView = QStringLiteral("prod1_compra");
inline const QString postedPurchaseList = QStringLiteral("compras_baixadas");
inline const QString postedPurchaseItems = QStringLiteral("compras_baixadas_itens");
inline const QString salesHistory = QStringLiteral("historico_vendas");
inline const QString compositionStock = QStringLiteral("composicao_estoque");

Rule ruleFor(const QString& dataSet, const QString& field);
QString displayText(const QString& dataSet, const QString& field, const QVariant& value);

// An empty field counts as 0.
double number(const QVariant& value);

QString money(const QVariant& value);
QString quantity(const QVariant& value);
QString fiveDecimals(const QVariant& value);
QString historyAmount(const QVariant& value);

// compra
QString descTipo(const QVariant& tipo);
QString descFinanceiro(const QVariant& lctofinanceiro);
// compra2
QString pgto(const QVariant& pgto);
// compra1
struct ItemValues {
    double qtde = 0;
    double custo = 0;
    double frete = 0;
    double seguro = 0;
    double despesas = 0;
    double icmsSt = 0;
    double ipi = 0;
    double desconto = 0;
    double custoreal = 0;
    static ItemValues fromRecord(const QSqlRecord& item);
};
QString total(const ItemValues& item);
QString itemNaNf(int position);  // 1-based; 0 or less: no current record
double percentOfPurchase(const ItemValues& item, double icmsVlNf);
QString percentOfPurchaseText(const ItemValues& item, double icmsVlNf);
QString costAdditionalExpenses(const ItemValues& item, double icmsVlNf, double despesasAcessorias);
QString costCalculation(const QVariant& calcularCustoMedio);
// produtos
QString falta(const QVariant& qtde, const QVariant& minimo, const QVariant& medio);
QString vlminimo(const QVariant& venda, const QVariant& desconto);
// prod1, in a purchase's composition view
QString marginBreakdown(const QVariant& precoCadastro, const QVariant& custoCadastro);
QString profitBreakdown(const QVariant& precoCadastro, const QVariant& custoCadastro);
// histprod
QString operationDescription(const QVariant& operationKind);

}  // namespace store::display
