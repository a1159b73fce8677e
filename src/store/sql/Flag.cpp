#include "store/sql/Flag.h"

#include "store/helpers/Text.h"

namespace store {

bool asBool(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    bool numeric = false;
    const int n = text.toInt(&numeric);
    return numeric ? n != 0 : textobool(text);
}

}  // namespace store
