#include "parties/registry/FichaCliente.h"

#include "store/sql/Flag.h"
#include "store/sql/Database.h"

namespace parties::registry {

const QStringList& colunasTexto()
{
    static const QStringList colunas{
        QStringLiteral("id"),         QStringLiteral("nome"),      QStringLiteral("fantasia"),
        QStringLiteral("endereco"),   QStringLiteral("numero"),    QStringLiteral("complemento"),
        QStringLiteral("bairro"),     QStringLiteral("referencia"), QStringLiteral("cep"),
        QStringLiteral("cidade"),     QStringLiteral("uf"),        QStringLiteral("cnpj"),
        QStringLiteral("ie"),         QStringLiteral("fone"),      QStringLiteral("email"),
        QStringLiteral("email_nfe"),  QStringLiteral("email_financeiro"), QStringLiteral("contato"),
        QStringLiteral("pagina")};
    return colunas;
}

std::optional<FichaCliente> lerCliente(store::Database& banco, int codigo)
{
    const QList<QSqlRecord> linhas = banco.rows(QStringLiteral("select * from cliente where codigo=?"), {codigo});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    FichaCliente ficha;
    ficha.codigo = codigo;
    for (const QString& c : colunasTexto())
        ficha.campos.insert(c, r.value(c).toString());
    const QDate data = r.value(QStringLiteral("datacadastro")).toDate();
    ficha.datacadastro = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    ficha.cliente = store::asBool(r.value(QStringLiteral("cliente")));
    ficha.fornecedor = store::asBool(r.value(QStringLiteral("fornecedor")));
    ficha.alerta = store::asBool(r.value(QStringLiteral("alerta")));
    return ficha;
}

}  // namespace parties::registry
