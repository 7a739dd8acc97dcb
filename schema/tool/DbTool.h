#pragma once

#include "platform/db/Connection.h"
#include "schema/tool/Catalogue.h"
#include "schema/tool/ToolArguments.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace zedera::dbtool {

// Switches synchronous writes of a database on or off. Every DDL statement commits on its own, so
// with them on, building the schema waits for the disk hundreds of times. A database being built
// is used by nobody else and is removed on failure, so it is built with them off and handed over
// with them on.
void setForcedWrites(const ConnectionSettings &settings, bool on);

// Makes a new database with the whole schema and then lets `fill` load rows into it. Refuses a
// file that already exists (and leaves it alone). When anything fails after the file was made, the
// database is dropped, so that no half-built file is left for the program to open later.
void createDatabase(const ConnectionSettings &settings, const std::function<void(Connection &)> &fill = {});

// Adds the program's own objects to a database that already holds the administration suite's
// tables, touching none of the suite's rows. Refuses a database that already has our tables, that
// lacks a suite table, or that holds an object with one of our names.
//
// Firebird commits every DDL statement on its own, so a plain script run that fails half way
// would leave a mixed database. Instead the statements that define objects run first, each
// committed; the statements that write rows then run together in one transaction, committed only
// at the very end. On any failure that transaction is rolled back and every object the install
// created (found by comparing the catalogue with a picture taken before) is dropped again.
//
// Before anything is written, the suite's columns the program reads are checked, and the rows it
// adds to suite tables are completed with neutral values for the columns the suite requires
// (listed in the report).
struct InstallReport {
    QStringList filled; // one line per suite column filled with a neutral value
};
InstallReport installFleet(const ConnectionSettings &settings, const QStringList &scriptPaths);

// Refuses (ToolError, ending with `outcome`) a database whose suite tables lack a column the
// program reads or give it a type the program cannot use.
void refuseUnsuitableSuite(Connection &connection, const QString &outcome);

// After a failed install or upgrade: drops what the run created (anything the catalogue holds
// that `before` did not) and returns the refusal that says so, with the server's text.
ToolError failedRun(const QString &what, const ConnectionSettings &settings, const QString &failure,
                    const QSet<CatalogueObject> &before);

// What a command is given: its database (a file path, or host:path for a server) with the account
// of --usuario and --senha, and its own options with their values.
struct CommandArguments {
    QString file;
    ConnectionSettings settings;
    QHash<QString, QString> options;
};

// A command that a program built above this library adds to the tool: commands whose work lives in
// a higher layer (the monthly summary) are handed in here, so that the schema never links upward.
struct ExtraCommand {
    QString name;
    QString usage;       // its lines of the usage text, each ending in a newline
    QStringList options; // the options it takes besides the account's, each with a value ("--mes")
    // Returns the exit code; a ToolError it throws is reported as the tool's own are.
    std::function<int(const CommandArguments &arguments, QTextStream &out, QTextStream &err)> run;
    // The exit code when its command line is refused or it throws: a command whose 1 means
    // something else (problems found) tells "could not run" apart with its own code.
    int failureCode = 1;
};

// The command line: `create FILE`, `install FILE`, `demo FILE`, `upgrade FILE` and the extra
// commands given. Returns the process's exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, const QList<ExtraCommand> &extra = {});

} // namespace zedera::dbtool
