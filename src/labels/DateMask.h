#pragma once

#include <QDateTime>
#include <QString>

namespace labels {

// A date and time laid out by a Delphi-style mask: d dd ddd dddd, m mm mmm mmmm (minutes
// when after h), yy yyyy, h hh, n nn, s ss, z zzz, "/" and ":" as they stand, text in
// quotes as it is; names of months and days in Portuguese. An empty mask gives
// "dd/mm/yyyy", with " hh:nn:ss" when there is a time of day.
QString mascaraData(const QDateTime& value, const QString& mask);

}  // namespace labels
