#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace zedera::dbtool {

// What the program needs of the administration suite's tables, checked against a municipality's
// database before anything is written to it: each column the program reads must be there with a
// type it can read, and the tables it writes without a column list must have exactly the columns
// it writes, in that order and wide enough. Returns one line per problem, naming the table, the
// column and what was found; empty when the database will do.
QStringList checkSuiteColumns(Connection &connection);

// A row the fleet adds to a suite table (the supplier of code 0) names only the columns the
// program knows. The suite may declare further columns NOT NULL without a default; such a
// statement is completed with a neutral value for each (0, empty text, today's date, ...), read
// from the catalogue. Statements into other tables, or without a column list, come back as they
// are. Throws DbError when a required column has a type without a neutral value.
struct CompletedInsert {
    QString statement;
    QStringList filled; // "fornecedores.fo_cnpj VARCHAR(14) = texto vazio", one per column
};
CompletedInsert completeSuiteInsert(Connection &connection, const QString &statement,
                                    const QStringList &suiteTables);

// The tables an insert statement (or an execute block of inserts) writes to, upper case.
QStringList insertTargets(const QString &statement);

} // namespace zedera::dbtool
