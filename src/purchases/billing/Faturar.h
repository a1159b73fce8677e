#pragma once

#include "purchases/common/Permission.h"
#include "purchases/installments/ProvisionalSplit.h"
#include "store/helpers/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace store {
struct Workspace;
class Prompts;
}  // namespace store

namespace purchases::billing {

inline const QString msgDadosMinimos =
    QStringLiteral("Dados mínimos para o parcelamento não definido. Não é possível continuar !");
inline const QString perguntaParceladoMenor =
    QStringLiteral("O valor parcelado é menor do que o total a parcelar. Deseja continuar ?!");
inline const QString msgParceladoMaior =
    QStringLiteral("O valor parcelado é maior do que o total a parcelar. Não é possível continuar !");
// The supplier shown is not the one the purchases were bought from.
inline const QString msgOutroFornecedor =
    QStringLiteral("O fornecedor informado não é o fornecedor das compras marcadas. Não é possível continuar !");
// Another workstation billed (or reversed) one of the purchases since they were marked.
inline const QString msgJaFaturadas =
    QStringLiteral("As compras marcadas não estão mais pendentes de faturamento. Nada foi gravado !");

// "F2 - Finalizar" of the payables entry window: the marked purchases, the document's date,
// the supplier and the installments as the window holds them. The total they must add up
// to and the supplier's name are the purchases' own, read by the billing: what the window's
// fields show cannot change them.
struct Faturamento {
    QList<int> compras;
    QString terminal;
    QDate data;
    int fornecedor = 0;
    QString obs;  // the memo as shown
    QList<ProvisionalInstallment> parcelas;
};

// The sum of the installments.
store::Decimal parcelado(const QList<ProvisionalInstallment>& parcelas);

// Checks the installments against the purchases' total (a short split asks, then a sign-in
// for access 250) and the supplier against theirs, then in one transaction: the movement number M from the movement counter, one block
// of payables numbers from the payables counter, one payable per installment, the purchases
// billed and their marks here removed. Only when every purchase is still unbilled and all
// are one supplier's; otherwise nothing is written. M, or nothing when refused (told
// through prompts). A database error throws store::StoreError and leaves everything as it was.
std::optional<qint64> finaliza(const store::Workspace& ws, store::Prompts& prompts, const Permission& assina,
                               const Faturamento& f);

}  // namespace purchases::billing
