#pragma once

#include "platform/bands/BandReport.h"

namespace zedera {
class Query;
}

namespace zedera::bands {

// Every row of an executed query, with its columns named as the server names them. A name that
// repeats (two sums, one column read twice) gets the number of its repetition: SUM, SUM1, SUM2.
DataSet readDataSet(Query &query);

} // namespace zedera::bands
