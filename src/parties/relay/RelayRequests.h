#pragma once

#include <QString>

#include <optional>

// What the file relay does with one request text, apart from HTTP.
namespace parties::relay {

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

// ATIVO, PATH, RECTXT or ENVIO; "FALHA" for anything else or anything that goes wrong.
RelayOutcome answerRequest(const RelayConfig& config, const QString& pedido);

}  // namespace parties::relay
