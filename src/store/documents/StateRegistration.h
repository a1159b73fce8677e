#pragma once

#include <QString>

#include <optional>

namespace store::documents {

// True for the 27 state abbreviations ("SP", "DF"…), in any letter case.
bool validUf(const QString& uf);

// The state registration in the state's display form when it is valid for the state,
// "ISENTO" for an exempt party; nothing when the state is unknown or the registration
// fails the state's rule. The characters "./-" and surrounding blanks are ignored.
std::optional<QString> checkIe(const QString& ie, const QString& uf);

bool validateIe(const QString& ie, const QString& uf);

// The registration in the state's display form, or the text as received when it is
// not a valid registration for the state.
QString formataie(const QString& ie, const QString& uf);

}  // namespace store::documents
