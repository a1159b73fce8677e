/*
 * Fills NfeSettings from the settings file and the store's database. configuranfe reads confnf.xml
 * and adopts its TLS protocol only when the value falls within the enum's range. applyStore then
 * overwrites the state, e-mail, certificate number and environment from the sistema and confignf
 * tables.
 */
#include "parties/queries/Configuranfe.h"

#include "store/sql/Database.h"

#include <QSqlRecord>
#include <QVariant>

namespace parties::queries {

namespace {

// Read as "0" followed by the text, so an empty value counts as 0.
int zeroFirst(const QVariant& value)
{
    // For example, "1" gives 1, and a NULL or blank column gives "0", which is 0.
    return (QStringLiteral("0") + value.toString().trimmed()).toInt();
}

void applyStore(store::Database& banco, NfeSettings& c)
{
    const QList<QSqlRecord> sistema = banco.rows(QStringLiteral("select uf, email from sistema"));
    // With no sistema row, uf and email keep whatever they held before; the confignf fields below
    // are reset instead.
    if (!sistema.isEmpty()) {
        c.uf = sistema.first().value(0).toString().trimmed();
        c.email = sistema.first().value(1).toString().trimmed();
    }
    const QList<QSqlRecord> confignf = banco.rows(QStringLiteral("select serie, operacao from confignf"));
    c.numeroCertificado = confignf.isEmpty() ? QString() : confignf.first().value(0).toString().trimmed();
    // Any nonzero operacao means production; an empty confignf table means the test environment.
    c.producao = !confignf.isEmpty() && zeroFirst(confignf.first().value(1)) != 0;
}

}  // namespace

void configuranfe(store::Database& banco, const QString& workingFolder, NfeSettings& configuracao)
{
    configuracao.comunicacao = readConfNf(workingFolder);
    const int protocolo = configuracao.comunicacao.tlsProtocolo;
    // The enum runs 0 to 6, so a value such as 9 or -1 keeps the protocol the caller had set.
    if (protocolo >= int(SecurityProtocol::Todos) && protocolo <= int(SecurityProtocol::SshV2))
        configuracao.protocolo = SecurityProtocol(protocolo);
    applyStore(banco, configuracao);
}

}  // namespace parties::queries
