/*
 * Gives trip arithmetic: odometer distance that wraps at a rollover, elapsed time as minutes or as
 * text, and speed from kilometres and minutes.
 */
#include "reports/common/TripTime.h"

#include "reports/framework/ReportGroups.h"

namespace zedera::reports {

qint64 tripDistance(qint64 departure, qint64 back, qint64 rollover)
{
    // For departure 99950, back 50 and rollover 100000: 100000 - 99950 + 50 = 100 km.
    return back >= departure ? back - departure : rollover - departure + back;
}

qint64 elapsedMinutes(const DiasHoras &elapsed)
{
    // One day and 2:05 gives 1440 + 120 + 5 = 1565 minutes.
    return elapsed.dias * 24 * 60 + elapsed.horas.hour() * 60 + elapsed.horas.minute();
}

QString hoursAndMinutes(const DiasHoras &elapsed)
{
    // Zero days and 9:07 gives "9 hs e 07 min"; the minutes are padded to two digits.
    return QString::number(elapsed.dias * 24 + elapsed.horas.hour()) + QStringLiteral(" hs e ")
           + QStringLiteral("%1").arg(elapsed.horas.minute(), 2, 10, QLatin1Char('0')) + QStringLiteral(" min");
}

std::optional<Decimal> speed(qint64 kilometres, qint64 minutes)
{
    // Multiplies before dividing: 100 km over 50 minutes is 6000 / 50 = 120 km/h. Whatever
    // dividedBy gives for zero minutes is returned as it is.
    return Decimal(kilometres * 60).dividedBy(Decimal(minutes));
}

QString speedText(const QString &mask, qint64 kilometres, qint64 minutes)
{
    // km / (minutes / 60), computed as km * 60 / minutes so that 50 minutes are not first rounded
    // to 0.8333 of an hour.
    return formatQuotient(mask, Decimal(kilometres * 60), Decimal(minutes));
}

} // namespace zedera::reports
