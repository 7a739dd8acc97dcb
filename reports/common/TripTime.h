#pragma once

#include "platform/db/Decimal.h"
#include "platform/text/U_Funcoes.h"

#include <QString>

namespace zedera::reports {

// Kilometres of a trip from its two readings; a return reading below the departure one means the
// odometer went round at `rollover`.
qint64 tripDistance(qint64 departure, qint64 back, qint64 rollover);

// Minutes of an elapsed time (days, hours and minutes).
qint64 elapsedMinutes(const DiasHoras &elapsed);

// "26 hs e 05 min": the days counted in the hours.
QString hoursAndMinutes(const DiasHoras &elapsed);

// Kilometres per hour over `minutes`, kept to four places; nothing when no time went by.
std::optional<Decimal> speed(qint64 kilometres, qint64 minutes);

// The speed through a number mask (",#0.00 Km/Hr"), or a dash when no time went by: a trip that
// took no time has no speed, and a made-up figure would spoil every average read from the page.
QString speedText(const QString &mask, qint64 kilometres, qint64 minutes);


} // namespace zedera::reports
