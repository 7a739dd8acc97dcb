#pragma once

#include "platform/db/Connection.h"
#include "schema/tool/Catalogue.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// What install and upgrade share: reading our scripts, telling objects from rows, and undoing a
// failed run by dropping whatever it created.
namespace zedera::dbtool {

std::unique_ptr<Connection> openConnection(const ConnectionSettings &settings);

// The statements of the scripts, in order; throws ToolError when a script cannot be read.
QStringList readStatements(const QStringList &scriptPaths);

// Statements that write rows (insert, update, execute block ...) rather than define objects.
bool isRowStatement(const QString &statement);
// "commit" and "rollback" lines of a script: the tool decides where transactions end.
bool isTransactionControl(const QString &statement);

// Runs a statement; a failure carries the start of the statement after the server's text.
void runStatement(Connection &connection, const QString &statement);

// The suite's tables, upper case: those the suite scripts create.
QStringList suiteTableNames();

// On a fresh attachment (so that nothing the failed one compiled keeps an object in use), drops
// every object the catalogue holds now and did not hold in `before`. Returns what could not be
// dropped, with the server's reasons.
QStringList dropAddedObjects(const ConnectionSettings &settings, const QSet<CatalogueObject> &before);

} // namespace zedera::dbtool
