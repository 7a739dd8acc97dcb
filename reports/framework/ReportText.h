#pragma once

// The reports lay free texts out with the program's one line breaker, which the printed records
// of the windows below the report layer share.
#include "platform/text/TextLines.h"

namespace zedera::reports {
using zedera::textLines;
} // namespace zedera::reports
