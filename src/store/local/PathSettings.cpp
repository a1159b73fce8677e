#include "store/local/PathSettings.h"

#include "store/sql/Database.h"
#include "store/sql/Flag.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace store {

namespace {
QString field(const QSqlRecord& r, const char* name)
{
    const int at = r.indexOf(QLatin1String(name));
    return at < 0 ? QString() : r.value(at).toString().trimmed();
}
}  // namespace

PathSettings PathSettings::read(Database& dblocal)
{
    QSqlQuery q = dblocal.exec(QStringLiteral("select * from path"));
    if (!dblocal.next(q))
        throw StoreError(QStringLiteral("A tabela path não tem a linha de configuração desta estação"));
    const QSqlRecord r = q.record();
    PathSettings p;
    p.dados = field(r, "dados");
    p.local = asBool(field(r, "local"));
    p.preview = asBool(field(r, "preview"));
    p.ipserver = field(r, "ipserver");
    p.hostserver = field(r, "hostserver");
    p.banco = field(r, "banco");
    p.portabanco = field(r, "portabanco");
    p.user = field(r, "user");
    p.pw = field(r, "pw");
    p.portaEtiquetadora = field(r, "porta_etiquetadora");
    p.modeloEtiquetadora = field(r, "modelo_etiquetadora").toInt();
    p.alterarQtdeProduto = asBool(field(r, "Alterar_qtde_produto"));
    p.taNomeImpressora80mm = field(r, "TA_Nome_Impressora_80mm");
    p.pastaNfeCompra = field(r, "pasta_nfe_compra");
    p.danfeNaEtiquetadora = asBool(field(r, "danfe_na_etiquetadora"));
    p.danfeModeloEtiqueta = field(r, "danfe_modelo_etiqueta").toInt();
    return p;
}

void addPurchaseNfeFolder(Database& dblocal)
{
    try {
        if (!dblocal.exists(QStringLiteral("select 1 from pragma_table_info('path') where name='pasta_nfe_compra'")))
            dblocal.exec(QStringLiteral("alter table path add column pasta_nfe_compra varchar(100)"));
    } catch (const StoreError&) {
    }
}

void addDanfeNaEtiquetadora(Database& dblocal)
{
    const auto add = [&](const char* column, const char* type) {
        if (!dblocal.exists(QStringLiteral("select 1 from pragma_table_info('path') where name=?"), {QLatin1String(column)}))
            dblocal.exec(QStringLiteral("alter table path add column ") + QLatin1String(column) + QLatin1Char(' ')
                         + QLatin1String(type));
    };
    add("danfe_na_etiquetadora", "boolean");
    add("danfe_modelo_etiqueta", "integer");
}

bool writePurchaseNfeFolder(Database& dblocal, const QString& pasta)
{
    // A cut folder name would point elsewhere: one that does not fit is not kept.
    if (pasta.size() > larguraPastaNfeCompra)
        return false;
    dblocal.exec(QStringLiteral("update path set pasta_nfe_compra=?"), {pasta});
    return true;
}

void saveDanfeOnLabelPrinter(Database& dblocal, bool naEtiquetadora, int modelo)
{
    dblocal.exec(QStringLiteral("update path set danfe_na_etiquetadora=?, danfe_modelo_etiqueta=?"),
                 {naEtiquetadora, modelo > 0 ? QVariant(modelo) : QVariant()});
}

}  // namespace store
