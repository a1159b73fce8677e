#include "store/documents/StateRegistration.h"

#include "store/documents/CheckDigits.h"
#include "store/documents/DocumentText.h"
#include "store/documents/StateRules.h"

namespace store::documents {

namespace {

struct StateEntry {
    const char* uf;
    rules::Rule rule;
};

constexpr StateEntry states[] = {
    {"AC", rules::ac}, {"AL", rules::al}, {"AM", rules::am}, {"AP", rules::ap},
    {"BA", rules::ba}, {"CE", rules::ce}, {"DF", rules::df}, {"ES", rules::es},
    {"GO", rules::go}, {"MA", rules::ma}, {"MG", rules::mg}, {"MS", rules::ms},
    {"MT", rules::mt}, {"PA", rules::pa}, {"PB", rules::pb}, {"PE", rules::pe},
    {"PI", rules::pi}, {"PR", rules::pr}, {"RJ", rules::rj}, {"RN", rules::rn},
    {"RO", rules::ro}, {"RR", rules::rr}, {"RS", rules::rs}, {"SC", rules::sc},
    {"SE", rules::se}, {"SP", rules::sp}, {"TO", rules::to},
};

rules::Rule ruleFor(const QString& uf)
{
    const QString key = uf.trimmed().toUpper();
    for (const StateEntry& state : states)
        if (key == QLatin1String(state.uf))
            return state.rule;
    return nullptr;
}

}  // namespace

namespace rules {

std::optional<QString> nineDigitsModulo11(const QString& ie, const char* start, const char* mask)
{
    static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 9) || !ie.startsWith(QLatin1String(start)))
        return {};
    if (digitAt(ie, 8) != modulo11(weightedSum(ie, weights)))
        return {};
    return applyMask(ie, mask);
}

}  // namespace rules

bool validUf(const QString& uf)
{
    return ruleFor(uf) != nullptr;
}

std::optional<QString> checkIe(const QString& ie, const QString& uf)
{
    const rules::Rule rule = ruleFor(uf);
    if (!rule)
        return {};
    const QString registration = stripPunctuation(ie).toUpper();
    if (registration == QLatin1String("ISENTO"))
        return registration;
    return rule(registration);
}

bool validateIe(const QString& ie, const QString& uf)
{
    return checkIe(ie, uf).has_value();
}

QString formataie(const QString& ie, const QString& uf)
{
    return checkIe(ie, uf).value_or(ie);
}

}  // namespace store::documents
