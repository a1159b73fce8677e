#include "parties/registry/Salvacli.h"

#include "parties/registry/NotasCliente.h"
#include "store/counters/Counters.h"
#include "store/helpers/InternalCodes.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>
#include <QStringList>

namespace parties::registry {

namespace {

const QString tabela = QStringLiteral("cliente");

int filial(store::Database& banco)
{
    return banco.scalar(QStringLiteral("select filial from sistema")).toInt();
}

QDate dataCadastro(const QString& digitada, const QDate& hoje)
{
    const QDate data = QDate::fromString(digitada, QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? data : hoje;
}

// Every column the save writes, in the statement's order, with its bound value.
struct Colunas {
    QStringList nomes;
    QVariantList valores;
    void add(const QString& nome, const QVariant& valor)
    {
        nomes << nome;
        valores << valor;
    }
};

Colunas colunasDe(const PartyRecord& ficha, const QDateTime& agora)
{
    Colunas c;
    for (const QString& coluna : textColumns())
        c.add(coluna, store::sql::boundText(tabela, coluna, ficha.campo(coluna)));
    c.add(QStringLiteral("datacadastro"), dataCadastro(ficha.datacadastro, agora.date()));
    c.add(QStringLiteral("dtnascim"), QVariant(QMetaType::fromType<QDate>()));
    c.add(QStringLiteral("cliente"), ficha.cliente);
    c.add(QStringLiteral("fornecedor"), ficha.fornecedor);
    c.add(QStringLiteral("alerta"), ficha.alerta);
    c.add(QStringLiteral("data_alteracao"), agora.date());
    c.add(QStringLiteral("hora_alteracao"), agora.time().toString(QStringLiteral("hh:mm:ss")));
    return c;
}

void insere(store::Database& banco, const Colunas& c, int codigo)
{
    const QString marcas = QStringLiteral("?,").repeated(c.nomes.size()) + QLatin1Char('?');
    banco.exec(QStringLiteral("insert into cliente(codigo,") + c.nomes.join(QLatin1Char(',')) + QStringLiteral(") values(")
                   + marcas + QStringLiteral(")"),
               QVariantList{codigo} + c.valores);
}

void atualiza(store::Database& banco, const Colunas& c, int codigo)
{
    banco.exec(QStringLiteral("update cliente set ") + c.nomes.join(QStringLiteral("=?,")) + QStringLiteral("=? where codigo=?"),
               c.valores + QVariantList{codigo});
}

services::TCadastro_cliente paraServico(const QSqlRecord& r)
{
    const auto t = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
    services::TCadastro_cliente p;
    p.cnpj = t("cnpj");
    p.nome = t("nome");
    p.fantasia = t("fantasia");
    p.endereco = t("endereco");
    p.numero = t("numero");
    p.complemento = t("complemento");
    p.bairro = t("bairro");
    p.cidade = t("cidade");
    p.uf = t("uf");
    p.cep = t("cep");
    p.fone = t("fone");
    p.ie = t("ie");
    return p;
}

}  // namespace

Salvo salvacli(store::Database& banco, PartyRecord& ficha, const PartyServices& servicos, const QDateTime& agora)
{
    // Nothing is cut to fit without a word: refused before a number is taken.
    if (const QString longo = overlongText(ficha); !longo.isEmpty())
        throw store::StoreError(longo);
    const bool novo = ficha.codigo <= 0;
    // The number is taken in its own transaction and stays used if the save fails.
    const int codigo = novo ? store::proximocliente(banco) : ficha.codigo;
    if (novo || ficha.campo(QStringLiteral("id")).isEmpty())
        ficha.campos.insert(QStringLiteral("id"), store::partyCode(filial(banco), codigo));

    const Colunas colunas = colunasDe(ficha, agora);
    store::Transaction t(banco);
    if (novo)
        insere(banco, colunas, codigo);
    else
        atualiza(banco, colunas, codigo);
    t.commit();
    ficha.codigo = codigo;

    // The notes follow the row, never the other way round: a refused statement leaves them.
    Salvo salvo{codigo, writePartyNote(servicos.acesso, codigo, ficha.obs)};
    const QList<QSqlRecord> linha = banco.rows(QStringLiteral("select * from cliente where codigo=?"), {codigo});
    if (!linha.isEmpty())
        services::cadastrapart(servicos.ws, paraServico(linha.first()));
    return salvo;
}

}  // namespace parties::registry
