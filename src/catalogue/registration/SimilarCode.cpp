#include "catalogue/registration/SimilarCode.h"

#include "store/helpers/Text.h"

namespace catalogue {

QString similarPadded(const QString& similar)
{
    bool ok = false;
    const qint64 value = similar.toLongLong(&ok);
    if (similar.isEmpty() || !store::somentedigitos(similar) || !ok)
        return similar;
    return value < 1000000 ? store::zeros(value, 6) : QString::number(value);
}

}  // namespace catalogue
