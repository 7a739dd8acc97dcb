#pragma once

#include "platform/db/Connection.h"
#include "schema/Version.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace zedera::dbtool {

// The step scripts that bring a database from one fleet schema version to the next, by the
// version they lead to: schema/sql/upgrade/NNN_what.sql leads to version NNN. A step holds what
// the current scripts cannot say on their own: columns appended to a table that exists, data moved
// from one place to another. Columns are only ever appended, so stored orders never change.
QMap<int, QString> upgradeSteps();

struct UpgradeReport {
    int from = 0;
    int to = 0;
    QStringList done; // what was changed, one line each; empty when the database was up to date
};

// Brings a database made by an earlier version of the program to `target`:
//  - refuses a database without the fleet tables (that needs install) or newer than `target`,
//    and one whose suite tables lack what the program reads, before writing anything;
//  - runs the steps above the database's version;
//  - creates the tables, indexes, sequences, exceptions and domains of the current scripts that
//    are missing, and the reference rows of tables it created;
//  - creates the procedures, functions and triggers that are missing and replaces those whose
//    stored body differs from the scripts';
//  - adds the rows of code 0 that are missing and records the version.
// Nothing is ever dropped and no row is removed. Objects are defined one by one (Firebird cannot
// use a table in the transaction that creates it); code, rows and the version then go in one
// transaction. On any failure that transaction is rolled back and every object the run created is
// dropped again. A second run finds nothing to do and writes nothing.
UpgradeReport upgradeFleet(const ConnectionSettings &settings, const QStringList &fleetScriptPaths,
                           const QMap<int, QString> &steps, int target = schema::kSchemaVersion);

} // namespace zedera::dbtool
