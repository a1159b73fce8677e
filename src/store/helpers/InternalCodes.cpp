#include "store/helpers/InternalCodes.h"

#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"

namespace store {

namespace {
QString withCheckDigit(const QString& twelve)
{
    return twelve + digitoean(twelve);
}

QString branchCode(const char* prefix, int filial, qint64 number)
{
    return withCheckDigit(QLatin1String(prefix) + zeros(filial, 2) + zeros(number, 8));
}
}  // namespace

QString partyCode(int filial, int codigo) { return branchCode("54", filial, codigo); }
QString installmentCode(int filial, int cr) { return branchCode("59", filial, cr); }
QString badgeCode(int filial, int codigo) { return branchCode("56", filial, codigo); }
QString internalProductCode(int codigo) { return withCheckDigit(QStringLiteral("500") + zeros(codigo, 9)); }

}  // namespace store
