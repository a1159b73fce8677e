#include "support/PurchaseFixture.h"

#include "store/session/Tdm.h"
#include "intake/import/ImportaNfe.h"
#include "support/ScriptedPrompts.h"

#include <QUuid>

namespace testsupport {

int importPurchase(store::Tdm& dm, const Invoice& invoice)
{
    const QString file =
        writeFile(dm.workingFolder(), QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".xml"), invoice.xml());
    ScriptedPrompts prompts;
    const auto r =
        intake::importanfe(dm.workspace(), prompts, intake::localImportServices(dm.pastadados()), file, 0, 0, 0);
    return r.ok ? r.numero : 0;
}

void addProduct(store::Tdm& dm, int codigo, double qtde)
{
    dm.banco().exec(QStringLiteral("insert into produtos (codigo,qtde,apagado) values (%1,%2,false)")
                        .arg(codigo)
                        .arg(qtde, 0, 'f', 3));
}

void associate(store::Tdm& dm, int numero, int item, int produto)
{
    dm.banco().exec(
        QStringLiteral("update compra1 set codigo=%1 where numero=%2 and item=%3").arg(produto).arg(numero).arg(item));
}

double numberOf(store::Tdm& dm, const QString& sql)
{
    return dm.banco().scalar(sql).toDouble();
}

}  // namespace testsupport
