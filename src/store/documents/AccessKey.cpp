#include "store/documents/AccessKey.h"

namespace store::documents {

bool isAccessKey(QStringView chave)
{
    if (chave.size() != 44)
        return false;
    for (qsizetype i = 0; i < chave.size(); ++i) {
        const QChar c = chave.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool cnpj = i >= 6 && i < 20;
        if (!digit && !(cnpj && c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}

}  // namespace store::documents
