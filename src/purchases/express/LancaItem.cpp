#include "purchases/express/LancaItem.h"

#include "purchases/express/DocumentoExpresso.h"
#include "purchases/express/ExpressTotals.h"
#include "store/counters/Counters.h"
#include "store/scripts/Scripts.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"
#include "store/sql/TransactionLock.h"

#include <QSqlRecord>

namespace purchases::express {

using Resultado = Lancamento::Resultado;

namespace {

bool completa(const ExpressRow& l)
{
    return l.fornecedor > 0 && !l.documento.trimmed().isEmpty() && l.produto > 0
        && l.valores.qtde > store::Decimal();
}

// The placeholder supplier, to be completed in the supplier registration, and the header.
int criaCompra(store::Database& banco, const ExpressRow& l, qint64 movimento, const QDate& hoje)
{
    // From the purchase counter, as imports are numbered: never a number another purchase
    // holds. The movement value stays in MOVIMENTO.
    const int numero = store::proximacompra(banco);
    if (!banco.exists(QStringLiteral("select codigo from cliente where codigo=?"), {l.fornecedor})) {
        banco.exec(QStringLiteral("insert into cliente (codigo,nome) values(?,?)"), {l.fornecedor, fornecedorIndefinido});
        store::reservacliente(banco, l.fornecedor);
    }
    banco.exec(QStringLiteral("insert into compra (numero,emissao,documento,codigo,status,tipo,data,lctofiscal,"
                              "MOVIMENTO,ICMS_VlFrete) values(?,?,?,?,'O',1,?,false,?,?)"),
               {numero, l.emissao, l.documento, l.fornecedor, hoje, double(movimento), l.frete.toDouble()});
    return numero;
}

}  // namespace

QString msgAlreadyExists(int item)
{
    return QStringLiteral("Já existe o produto na compra! Item nro.") + QString::number(item)
        + QStringLiteral(" (NÃO SERÁ EDITADO)");
}

Lancamento lancaritem(const store::Workspace& ws, const ExpressRow& linha, const QDateTime& agora)
{
    store::Database& banco = ws.banco;
    if (!completa(linha))
        return {Resultado::Recusado, msgFaltaDados};
    // Header and item together or neither: a run cut short leaves no purchase with part of its
    // items. The lock keeps another workstation from making the same document's header meanwhile.
    store::Transaction transaction(banco);
    store::lockUntilTransactionEnds(banco, travaDocumentoExpresso, linha.fornecedor);
    const DocumentoExpresso doc = documentoExpresso(banco, linha.fornecedor, linha.documento);
    if (!doc.recusa.isEmpty())
        return {Resultado::Recusado, doc.recusa};
    const qint64 movimento = qint64(store::proximomovimento(banco));

    Lancamento r;
    r.numero = doc.numero;
    const QList<QSqlRecord> produto = banco.rows(
        QStringLiteral("select codigo,ref,barra,descricao,un,ncm,qtde,marca,\"similar\",linha from produtos "
                       "where codigo=? and (apagado is null or apagado=false)"),
        {linha.produto});
    // Looked at before the header is made: a purchase without items is never left behind.
    if (produto.isEmpty()) {
        r.resultado = Resultado::SemProduto;
        transaction.commit();  // the click consumed its movement value
        return r;
    }
    if (doc.novo()) {
        r.numero = criaCompra(banco, linha, movimento, agora.date());
        r.compraNova = true;
    }
    const QList<QSqlRecord> existente =
        banco.rows(QStringLiteral("select item from compra1 where numero=? and codigo=? order by item"),
                   {r.numero, linha.produto});
    if (!existente.isEmpty() && !linha.edicao) {
        r.resultado = Resultado::JaExiste;
        r.item = existente.first().value(0).toInt();
        r.mensagem = msgAlreadyExists(r.item);
        transaction.commit();
        return r;
    }
    store::ScriptFile script(ws.tempFolder, expressPurchaseScript(movimento, agora));
    if (existente.isEmpty()) {
        script.add(insertPurchaseItem(r.numero, linha.fornecedor, produto.first(), linha.valores, agora));
    } else {
        r.item = existente.first().value(0).toInt();
        script.add(changeItem(r.numero, r.item, produto.first().value(QStringLiteral("descricao")).toString(),
                              linha.valores));
    }
    store::executascriptMantido(banco, script);
    r.script = script.name();
    if (existente.isEmpty())
        r.item = banco.scalar(QStringLiteral("select max(item) from compra1 where numero=? and codigo=?"),
                              {r.numero, linha.produto})
                     .toInt();
    r.resultado = Resultado::Gravado;
    refreshTotals(banco, r.numero);
    transaction.commit();
    return r;
}

}  // namespace purchases::express
