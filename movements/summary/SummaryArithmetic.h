#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace zedera::movements {

// Kilometres of a returned trip: return minus departure, plus the vehicle's rollover point when the
// odometer turned over on the way. Nothing (a problem to report, counted as 0) when the result is
// still negative or beyond what the odometer can show.
std::optional<qint64> tripKilometres(qint64 departure, qint64 arrival, qint64 rollover);

// Minutes of a returned trip from its departure and return, whole days included. Nothing (a problem
// to report, counted as 0) when the return comes before the departure, a time is missing, or the
// span is beyond what the column holds.
std::optional<qint64> tripMinutes(const QDate &departureDate, const QTime &departureTime, const QDate &returnDate,
                                  const QTime &returnTime);

// Maintenance hours are kept as hours with the minutes as the two decimals (26.30 is 26 h 30 min).
// Adding them as plain decimals would make 0.40 + 0.40 come out as 0.80 instead of 1.20, so they
// are converted to minutes, added, and written back in the same form.
qint64 hoursToMinutes(Decimal hours);
Decimal minutesToHours(qint64 minutes);
Decimal addHours(Decimal a, Decimal b);

} // namespace zedera::movements
