#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace zedera::schema {

// The program's version as the build and the package name it ("0.1").
QString programVersion();

// The version of the fleet schema this program creates and expects. Raise it together with a
// step script under schema/sql/upgrade whenever a table, column or row the program needs changes,
// so that `zedera-db upgrade` can bring older databases along.
// 2: the service orders' numbers of each year kept in a table of their own.
constexpr int kSchemaVersion = 2;

// The fleet schema version a database holds: 0 when it has no fleet tables at all, 1 when it has
// them but predates the version table, otherwise the highest version recorded.
int databaseSchemaVersion(Connection &connection);

// Records that the database now holds `version` (unless it already says so). Runs inside the
// caller's transaction when one is open.
void recordSchemaVersion(Connection &connection, int version = kSchemaVersion);

} // namespace zedera::schema
