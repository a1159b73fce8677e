#include "purchases/installments/InstallmentEdit.h"

#include "purchases/installments/InstallmentId.h"
#include "store/Prompts.h"
#include "store/sql/Database.h"
#include "store/sql/SqlText.h"
#include "store/sql/Statement.h"

namespace purchases {

namespace {

QString condicao(int numero, const SelectedInstallment& s)
{
    using namespace store::sql;
    if (!s.id.isEmpty())
        return QStringLiteral("numero=%1 and id=%2").arg(numero).arg(literal(s.id));
    const QString dup = s.dup.isEmpty() ? QStringLiteral("dup is null") : QStringLiteral("dup=") + literal(s.dup);
    const QString venc = s.venc.isValid() ? QStringLiteral("venc=") + date(s.venc) : QStringLiteral("venc is null");
    return QStringLiteral("numero=%1 and id is null and %2 and %3").arg(numero).arg(dup, venc);
}

template <class Statement>
QString comValores(Statement st, int numero, const Installment& p)
{
    return st.integer(QStringLiteral("numero"), numero)
        .text(QStringLiteral("dup"), p.dup)
        .date(QStringLiteral("venc"), p.venc)
        .number(QStringLiteral("valor"), p.valor.toDouble())
        .text(QStringLiteral("forma"), p.forma)
        .flag(QStringLiteral("pgto"), p.pgto)
        .integer(QStringLiteral("conta"), p.conta)
        .text(QStringLiteral("id"), p.id)
        .sql();
}

}  // namespace

QString saveInstallment(store::Database& banco, int numero, Installment p, const std::optional<SelectedInstallment>& s)
{
    if (p.id.isEmpty())
        p.id = newInstallmentIds(banco, 1).first();
    const QString sql =
        s ? comValores(store::sql::Update(QStringLiteral("compra2")).where(condicao(numero, *s)), numero, p)
          : comValores(store::sql::Insert(QStringLiteral("compra2")), numero, p);
    banco.transaction([&] { banco.exec(sql); });
    return p.id;
}

bool deleteInstallment(store::Database& banco, store::Prompts& prompts, int numero,
                  const std::optional<SelectedInstallment>& s)
{
    if (!s || !banco.exists(QStringLiteral("select numero from compra2 where numero=?"), {numero})) {
        prompts.inform(msgSemParcela);
        return false;
    }
    if (!prompts.ask(perguntaApagarParcela))
        return false;
    banco.transaction([&] { banco.exec(QStringLiteral("delete from compra2 where ") + condicao(numero, *s)); });
    return true;
}

}  // namespace purchases
