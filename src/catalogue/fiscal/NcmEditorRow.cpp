#include "catalogue/fiscal/NcmEditorRow.h"

#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

namespace catalogue {

int incluiNcmIndefinido(store::Database& banco, const QString& ncm)
{
    store::Transaction transaction(banco);
    banco.exec(QStringLiteral("insert into cf (cf,descricao) values (?,'INDEFINIDO')"), {ncm});
    const int codigo = banco.scalar(QStringLiteral("select max(codigo) from cf where cf=?"), {ncm}).toInt();
    transaction.commit();
    return codigo;
}

QString classificationNcm(store::Database& banco, int codigo)
{
    return banco.scalar(QStringLiteral("select cf from cf where codigo=?"), {codigo}).toString();
}

}  // namespace catalogue
