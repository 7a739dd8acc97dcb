#pragma once

#include "movements/summary/MonthlySummary.h"

#include <optional>

namespace zedera::movements {

// The figures the search shows beside a stored summary. A figure whose divisor is 0 is absent and
// shows nothing, never 0 or a quotient of nonsense.
struct SummaryDerived {
    Decimal totalGeral;                   // fuel, maintenance, fines, insurance and licensing
    std::optional<Decimal> kmPorLitro;    // kilometres between fuellings per litre
    std::optional<Decimal> velocMedia;    // trip kilometres per hour on trips
    std::optional<Decimal> vrKmRodado;    // value of fuel per trip kilometre
};

SummaryDerived deriveFigures(const SummaryFigures &f);

} // namespace zedera::movements
