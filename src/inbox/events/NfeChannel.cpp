#include "inbox/events/NfeChannel.h"

#include <QDir>

namespace inbox {

namespace {

NfeChannel& atual()
{
    static NfeChannel comunicacao{QDir::currentPath()};
    return comunicacao;
}

}  // namespace

void useNfeChannel(const NfeChannel& comunicacao)
{
    atual() = comunicacao;
    if (!atual().certificado)
        atual().certificado = std::make_shared<parties::queries::A1Certificate>();
}

NfeChannel& nfeChannel()
{
    return atual();
}

}  // namespace inbox
