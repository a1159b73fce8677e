#pragma once

#include "purchases/installments/InstallmentEdit.h"
#include "store/helpers/Decimal.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Database;
}

// What the installment editor shows and reads back, apart from its widgets.
namespace purchases {

// One line per account of `contas`: its code in three digits, a space, its description.
QStringList accountLines(store::Database& banco);
// The account a line stands for: its first three characters as a number, 0 when they are none.
int accountOfLine(const QString& linha);
// The last line standing for `conta`; -1 when none does.
int lineOfAccount(const QStringList& linhas, int conta);
// The line of the cash account, else the first line; -1 when there are no lines.
int cashLine(const QStringList& linhas, int contacaixa);
// sistema.contacaixa, 0 when empty.
int contacaixa(store::Database& banco);

// The amount as the editor holds it: formatavalor without its padding, which the
// field's width could not hold.
QString installmentValueText(const store::Decimal& valor);

// The editor's fields when it opens.
struct InstallmentFields {
    QString dup;
    QString venc;  // short date format
    QString valor;
    QString forma;
    std::optional<bool> pgto;  // empty: the check box stays as it was
    int linhaConta = -1;
};

InstallmentFields newInstallmentFields(const QStringList& linhas, int contacaixa, const QDate& hoje);
InstallmentFields installmentFields(const QSqlRecord& parcela, const QStringList& linhas, int contacaixa);

// The stored row a grid record stands for.
SelectedInstallment selecionadade(const QSqlRecord& parcela);

}  // namespace purchases
