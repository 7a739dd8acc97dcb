#include "reports/common/TripTime.h"

#include "platform/format/Format.h"

namespace zedera::reports {

qint64 tripDistance(qint64 departure, qint64 back, qint64 rollover)
{
    return back >= departure ? back - departure : rollover - departure + back;
}

qint64 elapsedMinutes(const DiasHoras &elapsed)
{
    return elapsed.dias * 24 * 60 + elapsed.horas.hour() * 60 + elapsed.horas.minute();
}

QString hoursAndMinutes(const DiasHoras &elapsed)
{
    return QString::number(elapsed.dias * 24 + elapsed.horas.hour()) + QStringLiteral(" hs e ")
           + QStringLiteral("%1").arg(elapsed.horas.minute(), 2, 10, QLatin1Char('0')) + QStringLiteral(" min");
}

std::optional<Decimal> speed(qint64 kilometres, qint64 minutes)
{
    // km / (minutes / 60), computed as km * 60 / minutes so that 50 minutes are not first rounded
    // to 0.8333 of an hour.
    return Decimal(kilometres * 60).dividedBy(Decimal(minutes));
}

QString speedText(qint64 kilometres, qint64 minutes, const QString &unit)
{
    const auto v = speed(kilometres, minutes);
    return v ? formatNumber(QStringLiteral(",#0.00"), *v) + unit : QStringLiteral("-");
}

} // namespace zedera::reports
