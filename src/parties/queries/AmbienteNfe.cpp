#include "parties/queries/AmbienteNfe.h"

#include "store/sql/Database.h"

namespace parties::queries {

bool productionEnvironment(store::Database& banco)
{
    const QString operacao = banco.scalar(QStringLiteral("select operacao from confignf")).toString().trimmed();
    return (QStringLiteral("0") + operacao).toInt() != 0;
}

}  // namespace parties::queries
