#pragma once

#include <QString>

#include <optional>

// What the file relay does with one request text, apart from HTTP.
namespace store::relay {

struct RelayConfig {
    QString data;   // the folder served
    QString dados;  // the same folder as the workstations name it (path.dados), when it differs
};

// The local folder a request's `pasta` stands for: inside `dados` as the workstations name
// it, a path inside `data`, or a relative path taken inside `data`. Nothing when it would
// leave `data`, also through a symbolic link.
std::optional<QString> servedFolder(const RelayConfig& config, const QString& pasta);

struct RelayOutcome {
    QString resposta;  // the answer text
    QString tpreq;
    QString pasta;
    QString arquivo;
    bool ok = false;
};

// ATIVO, PATH, RECTXT, ENVIO or APAGA; "FALHA" for anything else or anything that goes wrong.
// APAGA deletes only a kept invoice copy (xml/compras/KEY.xml) written in the last
// `keptCopyAge` seconds: the relay has no database, so the workstation that asks checks that
// no purchase and no inbox entry holds the key, and the age keeps older copies out of reach.
inline constexpr int keptCopyAge = 3600;
RelayOutcome answerRequest(const RelayConfig& config, const QString& pedido);

}  // namespace store::relay
