#include "parties/registry/PartyRecord.h"

#include "store/schema/Schema.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

namespace parties::registry {

const QStringList& textColumns()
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

QString overlongText(const PartyRecord& ficha)
{
    for (const QString& c : textColumns()) {
        const int largura = store::schema::columnWidth(QStringLiteral("cliente"), c);
        const qsizetype tamanho = ficha.campo(c).size();
        if (largura > 0 && tamanho > largura)
            return QStringLiteral("%1: %2 caracteres, cabem %3").arg(c, QString::number(tamanho), QString::number(largura));
    }
    return {};
}

std::optional<PartyRecord> readParty(store::Database& banco, int codigo)
{
    const QList<QSqlRecord> linhas = banco.rows(QStringLiteral("select * from cliente where codigo=?"), {codigo});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    PartyRecord ficha;
    ficha.codigo = codigo;
    for (const QString& c : textColumns())
        ficha.campos.insert(c, r.value(c).toString());
    const QDate data = r.value(QStringLiteral("datacadastro")).toDate();
    ficha.datacadastro = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    ficha.cliente = store::asBool(r.value(QStringLiteral("cliente")));
    ficha.fornecedor = store::asBool(r.value(QStringLiteral("fornecedor")));
    ficha.alerta = store::asBool(r.value(QStringLiteral("alerta")));
    return ficha;
}

}  // namespace parties::registry
