#pragma once

#include "platform/bands/BandReport.h"

namespace zedera::reports {

// The band layouts of the fuelling reports, positions in millimetres from the left margin.

// The frame every fuelling report shares: the organisation with its coat of arms, the title and
// the period on the first page, the title, period, printing time and page count at the foot of
// every page.
void molduraAbastecimento(bands::ReportDefinition &definicao);

// Every fuelling, grouped by fleet number, with the vehicle's and the report's totals.
bands::ReportDefinition frxImprAnalitico();
// Litres and value per vehicle and fuel.
bands::ReportDefinition frxImprSintetico();
// Every fuelling with kilometres travelled and kilometres per litre, and per vehicle the mean of
// the fuellings' kilometres per litre (landscape).
bands::ReportDefinition frxImprimir();

} // namespace zedera::reports
