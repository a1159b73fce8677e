#pragma once

#include <QString>

#include <optional>

// One function per state: given the registration with its punctuation removed and
// letters in capitals, the registration in the state's display form when its length,
// fixed digits and check digits are right, or nothing.
namespace store::documents::rules {

using Rule = std::optional<QString> (*)(const QString& registration);

// The shape most states share: nine digits, the last a modulo-11 check digit over
// the first eight weighted 9 down to 2, and an optional fixed start.
std::optional<QString> nineDigitsModulo11(const QString& registration, const char* start,
                                          const char* mask);

// North
std::optional<QString> ac(const QString& registration);
std::optional<QString> am(const QString& registration);
std::optional<QString> ap(const QString& registration);
std::optional<QString> pa(const QString& registration);
std::optional<QString> ro(const QString& registration);
std::optional<QString> rr(const QString& registration);
std::optional<QString> to(const QString& registration);

// Northeast
std::optional<QString> al(const QString& registration);
std::optional<QString> ba(const QString& registration);
std::optional<QString> ce(const QString& registration);
std::optional<QString> ma(const QString& registration);
std::optional<QString> pb(const QString& registration);
std::optional<QString> pe(const QString& registration);
std::optional<QString> pi(const QString& registration);
std::optional<QString> rn(const QString& registration);
std::optional<QString> se(const QString& registration);

// Centre-West, Southeast and South
std::optional<QString> df(const QString& registration);
std::optional<QString> es(const QString& registration);
std::optional<QString> go(const QString& registration);
std::optional<QString> mg(const QString& registration);
std::optional<QString> ms(const QString& registration);
std::optional<QString> mt(const QString& registration);
std::optional<QString> pr(const QString& registration);
std::optional<QString> rj(const QString& registration);
std::optional<QString> rs(const QString& registration);
std::optional<QString> sc(const QString& registration);
std::optional<QString> sp(const QString& registration);

}  // namespace store::documents::rules
