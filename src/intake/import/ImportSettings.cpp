#include "intake/import/ImportSettings.h"

#include "store/helpers/Margin.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace intake {

namespace {
bool flag(const QSqlRecord& r, const char* name)
{
    return store::asBool(r.value(QLatin1String(name)));
}
}  // namespace

ImportSettings ImportSettings::read(store::Database& banco)
{
    ImportSettings s;
    QSqlQuery sistema = banco.exec(QStringLiteral("select filial, cnpj from sistema"));
    if (banco.next(sistema)) {
        s.filial = sistema.value(0).toInt();
        s.cnpjLoja = sistema.value(1).toString();
    }
    QSqlQuery confignf = banco.exec(
        QStringLiteral("select Compra_Atualizar_Preco_Pela_Venda, altera_venda, altera_custo, margempadrao, margem, "
                       "margem_zerada, COMPRA_Cadastrar_Automatico, Compra_Recusar_Assinatura from confignf"));
    if (banco.next(confignf)) {
        const QSqlRecord r = confignf.record();
        s.atualizarPrecoPelaVenda = flag(r, "Compra_Atualizar_Preco_Pela_Venda");
        s.alteraVenda = flag(r, "altera_venda");
        s.alteraCusto = flag(r, "altera_custo");
        s.margemPadrao = flag(r, "margempadrao");
        s.margem = store::Decimal::fromSql(r.value(QStringLiteral("margem")));
        s.margemZerada = flag(r, "margem_zerada");
        s.cadastrarAutomatico = flag(r, "COMPRA_Cadastrar_Automatico");
        s.recusarAssinatura = flag(r, "Compra_Recusar_Assinatura");
    }
    return s;
}

store::Decimal itemMargin(const ImportSettings& s, bool productFound, const store::Decimal& custo,
                            const store::Decimal& venda)
{
    if (s.atualizarPrecoPelaVenda)
        return productFound && custo > store::Decimal() ? store::marginOver({.custo = custo, .venda = venda}) : 50;
    if (s.alteraVenda && s.alteraCusto && s.margemPadrao)
        return s.margem;
    if (s.margemZerada)
        return 0;
    return 50;
}

}  // namespace intake
