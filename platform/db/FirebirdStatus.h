#pragma once

#include <QString>

#include <ibase.h>

namespace zedera {

// The server's text for a status vector of the client library, its lines joined by " - ".
QString firebirdMessage(const ISC_STATUS *status);

} // namespace zedera
