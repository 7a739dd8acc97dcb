#pragma once

#include "movements/odometro/Odometro.h"

#include "platform/db/Decimal.h"

#include <QChar>
#include <QDate>
#include <QList>

#include <optional>

namespace zedera::movements {

// The rules of a fuelling that need neither a window nor the database: the value proposed from
// the fuel's price, the tank, and where a new fuelling entered out of date order goes among the
// vehicle's others.

// The value the window proposes for a fuelling: litres times the fuel's price, at the two places
// the value is stored with. An insert always takes it; an alteration only when its value is 0 or
// its fuel is no longer the stored one, so a price agreed at the pump survives an alteration that
// touches only the supplier or the document. nullopt: keep the value as it stands.
std::optional<Decimal> proposedValue(QChar modo, Decimal litres, Decimal price, Decimal value,
                                     bool fuelChanged);

// More litres than the tank holds. A vehicle registered with no capacity holds none, so every
// fuelling of it is refused until its capacity is registered.
bool exceedsTank(Decimal litres, qint64 capacity);

// The listed fuelling the new one is placed against: its date, odometer and accumulated odometer.
struct ListedFuelling {
    QDate data = {};
    qint64 km = 0;
    qint64 kmAcum = 0;
};

// The place of a new fuelling with the neighbours its checks and its accumulated odometer read:
// the previous fuelling's odometer and accumulated odometer, and the next one's (0 when there is
// none).
struct FuellingNeighbours {
    odometro::Posicao place = odometro::Posicao::Unica;
    qint64 previousKm = 0;
    qint64 previousAcum = 0;
    qint64 nextKm = 0;
    qint64 nextAcum = 0;
};

// What the date of a new fuelling settles on its own, from the vehicle's last fuelling alone: no
// fuelling yet (only), or a date not earlier than the last one's (after the last). nullopt: the
// date is earlier, and the user has to pick the fuelling that precedes it.
std::optional<FuellingNeighbours> placeByDate(const std::optional<ListedFuelling> &last, const QDate &data);

// The row the pick list starts on for an earlier date: stepping back from the last, the last
// fuelling whose date is not after the new one; the first row when every date is after it.
int proposedPrevious(const QList<ListedFuelling> &listed, const QDate &data);

// The user took row `row` as the fuelling that precedes the new one: between it and the next, or
// after the last when it is the last. nullopt: its date is after the new date, and the user has to
// pick again.
std::optional<FuellingNeighbours> placeAfter(const QList<ListedFuelling> &listed, int row, const QDate &data);

// The user said the new fuelling comes before the first: with no previous fuelling, the first one
// is its next whichever row was highlighted, so the checks compare it with the fuelling it really
// precedes.
FuellingNeighbours placeBeforeFirst(const QList<ListedFuelling> &listed);

} // namespace zedera::movements
