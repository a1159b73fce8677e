#include "app/cli/CliSignIn.h"

#include "intake/lookups/LocalizaProduto.h"
#include "purchases/express/DocumentoExpresso.h"
#include "purchases/express/LancaItem.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

namespace express = purchases::express;
using store::Decimal;

const QString uso = QStringLiteral("express FORNECEDOR DOCUMENTO PRODUTO:QTDE:CUSTO[:VENDA] … [--user NOME]");

// "1.5" and "1,5" alike.
std::optional<Decimal> valor(const QString& texto, int casas)
{
    return Decimal::fromSqlText(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')), casas);
}

// The product as the window's "Produto" field finds it (barcode, reference), else by code.
std::optional<int> produto(store::Database& banco, const QString& texto)
{
    const intake::FoundProduct found = intake::localizaproduto(banco, texto, false, false);
    if (found.kind == intake::FoundProduct::Kind::Product)
        return found.codigo;
    const auto codigo = cli::numberArgument(texto);
    if (codigo && banco.exists(QStringLiteral("select codigo from produtos where codigo=? and apagado is not true"),
                               {*codigo}))
        return codigo;
    return std::nullopt;
}

struct Item {
    int produto = 0;
    express::PurchaseItemValues valores;
};

// One argument; the sale price is the product's own when not given. Nothing on error,
// after saying why.
std::optional<Item> item(store::Database& banco, const QString& arg, QTextStream& err)
{
    const QStringList p = arg.split(QLatin1Char(':'));
    if (p.size() < 3 || p.size() > 4) {
        err << "express: item inválido: " << arg << "\n";
        return std::nullopt;
    }
    const auto codigo = produto(banco, p[0]);
    if (!codigo) {
        err << "Cadastro de produto não encontrado ! (" << p[0] << ")\n";
        return std::nullopt;
    }
    const auto qtde = valor(p[1], 3);
    const auto custo = valor(p[2], 2);
    const auto venda = p.size() == 4
        ? valor(p[3], 2)
        : std::optional<Decimal>(
              Decimal::fromSql(banco.scalar(QStringLiteral("select venda from produtos where codigo=?"), {*codigo}))
                  .rounded(2));
    if (!qtde || !custo || !venda || *qtde <= Decimal() || *custo < Decimal() || *venda < Decimal()) {
        err << express::msgFaltaDados << " (" << arg << ")\n";
        return std::nullopt;
    }
    return Item{*codigo, {*qtde, *custo, *venda}};
}

// Every item checked before the first is written: a bad one leaves nothing behind.
std::optional<QList<Item>> itens(store::Database& banco, int numero, const QStringList& args, QTextStream& err)
{
    QList<Item> lista;
    QSet<int> vistos;
    for (const QString& a : args) {
        const auto i = item(banco, a, err);
        if (!i)
            return std::nullopt;
        const auto ja = banco.scalar(QStringLiteral("select item from compra1 where numero=? and codigo=?"),
                                     {numero, i->produto});
        if (!ja.isNull()) {
            err << express::msgAlreadyExists(ja.toInt()) << " (" << a << ")\n";
            return std::nullopt;
        }
        if (vistos.contains(i->produto)) {
            err << "express: produto repetido: " << a << "\n";
            return std::nullopt;
        }
        vistos.insert(i->produto);
        lista << *i;
    }
    return lista;
}

int expressa(cli::Context& c)
{
    cli::Session session(c);
    const auto fornecedor = c.args.size() >= 3 ? cli::numberArgument(c.args.at(0)) : std::nullopt;
    if (!fornecedor) {
        c.err << "express: use " << uso << "\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    store::Database& banco = session.dm().banco();
    const QString documento = c.args.at(1).trimmed().toUpper();
    const express::DocumentoExpresso doc = express::documentoExpresso(banco, *fornecedor, documento);
    if (!doc.recusa.isEmpty() || documento.isEmpty()) {
        c.err << (documento.isEmpty() ? express::msgFaltaDados : doc.recusa) << "\n";
        return cli::Refused;
    }
    const auto lista = itens(banco, doc.numero, c.args.mid(2), c.err);
    if (!lista)
        return cli::Refused;
    int numero = doc.numero;
    // The whole run is one entry: a refusal, a failure or a kill part-way keeps none of its items.
    store::Transaction transaction(banco);
    const QDir temp(session.dm().workspace().tempFolder);
    QStringList scripts;
    // The records of entries that were undone go with them.
    const auto desfaz = [&] {
        for (const QString& s : scripts)
            QFile::remove(temp.filePath(s));
    };
    for (const Item& i : *lista) {
        express::ExpressRow l{*fornecedor, documento, QDate::currentDate(), {}, i.produto, i.valores, false};
        std::optional<express::Lancamento> r;
        try {
            r = express::lancaritem(session.dm().workspace(), l);
        } catch (const store::StoreError&) {
            desfaz();
            throw;
        }
        if (!r->script.isEmpty())
            scripts << r->script;
        if (r->resultado != express::Lancamento::Resultado::Gravado) {
            desfaz();
            c.err << (r->mensagem.isEmpty() ? express::msgFaltaDados : r->mensagem) << "\n";
            return cli::Refused;
        }
        numero = r->numero;
    }
    transaction.commit();
    c.out << numero << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("express"), uso, expressa);

}  // namespace
