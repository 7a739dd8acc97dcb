/*
 * Rules for a fuelling that work from plain values. proposedValue and exceedsTank decide from
 * numbers alone. placeByDate, placeAfter and placeBeforeFirst each pass a pair of row indexes to
 * between, which turns them into FuellingNeighbours.
 */
#include "movements/abastecimento/FuellingRules.h"

namespace zedera::movements {

std::optional<Decimal> proposedValue(QChar modo, Decimal litres, Decimal price, Decimal value,
                                     bool fuelChanged)
{
    if (modo == u'A' && !value.isZero() && !fuelChanged)
        return std::nullopt;
    return (litres * price).rounded(2);
}

bool exceedsTank(Decimal litres, qint64 capacity)
{
    return litres > Decimal(capacity);
}

namespace {

FuellingNeighbours between(const QList<ListedFuelling> &listed, int previous, int next)
{
    FuellingNeighbours n;
    // A negative previous leaves both previous readings at 0. A next index outside the list means
    // the new fuelling goes last. Example: with two rows, previous 1 and next 2 give
    // DepoisDoUltimo with row 1's readings.
    if (previous >= 0) {
        n.previousKm = listed.at(previous).km;
        n.previousAcum = listed.at(previous).kmAcum;
    }
    if (next >= 0 && next < listed.size()) {
        n.nextKm = listed.at(next).km;
        n.nextAcum = listed.at(next).kmAcum;
        n.place = previous < 0 ? odometro::Posicao::AntesDoPrimeiro : odometro::Posicao::Entre;
    } else {
        n.place = odometro::Posicao::DepoisDoUltimo;
    }
    return n;
}

} // namespace

std::optional<FuellingNeighbours> placeByDate(const std::optional<ListedFuelling> &last, const QDate &data)
{
    if (!last)
        return FuellingNeighbours{};
    if (data >= last->data)
        return between({*last}, 0, -1);
    return std::nullopt;
}

int proposedPrevious(const QList<ListedFuelling> &listed, const QDate &data)
{
    int row = int(listed.size()) - 1;
    // The walk stops at row 0 even when its date is after the new one. For an empty list, row
    // starts at -1 and qMax turns it into 0.
    while (row > 0 && listed.at(row).data > data)
        --row;
    return qMax(row, 0);
}

std::optional<FuellingNeighbours> placeAfter(const QList<ListedFuelling> &listed, int row, const QDate &data)
{
    if (row < 0 || row >= listed.size() || listed.at(row).data > data)
        return std::nullopt;
    return between(listed, row, row + 1);
}

FuellingNeighbours placeBeforeFirst(const QList<ListedFuelling> &listed)
{
    return between(listed, -1, 0);
}

} // namespace zedera::movements
