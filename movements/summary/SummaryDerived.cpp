#include "movements/summary/SummaryDerived.h"

namespace zedera::movements {

SummaryDerived deriveFigures(const SummaryFigures &f)
{
    SummaryDerived d;
    d.totalGeral = f.vrCombust + f.vrManut + f.vrMultas + f.vrSeguro + f.vrLicenc;
    if (f.litrosConsu > Decimal())
        d.kmPorLitro = Decimal(f.kmRodAbast).dividedBy(f.litrosConsu);
    // Kilometres per hour as kilometres x 60 / minutes: the same quotient as dividing by the hours,
    // without rounding the hours first.
    if (f.minutoRodado > 0)
        d.velocMedia = Decimal(f.kmRodado * 60).dividedBy(Decimal(f.minutoRodado));
    if (f.kmRodado > 0)
        d.vrKmRodado = f.vrCombust.dividedBy(Decimal(f.kmRodado));
    return d;
}

} // namespace zedera::movements
