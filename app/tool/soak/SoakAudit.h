#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

namespace zedera::soak {

// What the audit of the fleet data finds on the soak's database, one line per problem.
QStringList auditProblems(Connection &connection, const ConnectionSettings &settings, int year);

} // namespace zedera::soak
