/*
 * Plain integer arithmetic for the monthly summary: a trip's kilometres from odometer readings
 * with rollover, a trip's minutes from dates and times, and maintenance hours whose decimals are
 * minutes, moved through whole minutes so that they add correctly.
 */
#include "movements/summary/SummaryArithmetic.h"

namespace zedera::movements {

namespace {
constexpr qint64 kMaxKilometres = 999999998;
constexpr qint64 kMaxMinutes = 99999998;
} // namespace

std::optional<qint64> tripKilometres(qint64 departure, qint64 arrival, qint64 rollover)
{
    // Example: departure 999990, arrival 120 and rollover 1000000 give -999870, which becomes 130
    // once the rollover is added.
    qint64 km = arrival - departure;
    if (km < 0)
        km += rollover;
    if (km < 0 || km > kMaxKilometres)
        return std::nullopt;
    return km;
}

std::optional<qint64> tripMinutes(const QDate &departureDate, const QTime &departureTime, const QDate &returnDate,
                                  const QTime &returnTime)
{
    if (!departureDate.isValid() || !returnDate.isValid() || !departureTime.isValid() || !returnTime.isValid())
        return std::nullopt;
    // Seconds are not part of a trip's times: only hours and minutes count.
    qint64 minutes = qint64(returnTime.hour() - departureTime.hour()) * 60 + (returnTime.minute() - departureTime.minute());
    // Example: 23:50 on one day to 00:10 the next gives -1420 from the clock; adding 1440 for the
    // day gives 20.
    if (returnDate != departureDate)
        minutes += departureDate.daysTo(returnDate) * 1440;
    if (minutes < 0 || minutes > kMaxMinutes)
        return std::nullopt;
    return minutes;
}

qint64 hoursToMinutes(Decimal hours)
{
    const qint64 units = hours.units();
    const qint64 magnitude = units < 0 ? -units : units;
    const qint64 whole = magnitude / Decimal::kFactor;
    // The two decimals are minutes; the column keeps no further places.
    const qint64 minutes = (magnitude % Decimal::kFactor) / 100;
    // Example: 26.30 gives 26 * 60 + 30 = 1590; the sign is set aside and put back, so -26.30
    // gives -1590.
    const qint64 total = whole * 60 + minutes;
    return units < 0 ? -total : total;
}

Decimal minutesToHours(qint64 minutes)
{
    const qint64 magnitude = minutes < 0 ? -minutes : minutes;
    // Example: -90 minutes has magnitude 90, which is 1 h 30 min, written as 1.30 and then
    // negated.
    const Decimal value = Decimal::fromUnits((magnitude / 60) * Decimal::kFactor + (magnitude % 60) * 100);
    return minutes < 0 ? -value : value;
}

Decimal addHours(Decimal a, Decimal b)
{
    return minutesToHours(hoursToMinutes(a) + hoursToMinutes(b));
}

} // namespace zedera::movements
