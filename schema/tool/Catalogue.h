#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zedera::dbtool {

// One user object of a database as the system tables describe it. Columns and constraints added
// to a table that existed before carry that table in `owner`.
struct CatalogueObject {
    enum Kind {
        Trigger,
        Procedure,
        Function,
        ExternalFunction,
        View,
        Constraint,
        Index,
        Table,
        Column,
        Generator,
        Exception,
        Domain
    };
    Kind kind;
    QString name;
    QString owner;

    bool operator==(const CatalogueObject &o) const
    {
        return kind == o.kind && name == o.name && owner == o.owner;
    }
    // The statement that removes it.
    QString dropStatement() const;
};

size_t qHash(const CatalogueObject &o, size_t seed = 0);

// Every user-defined object of the database (system objects are left out), read from the system
// tables. Taken before an install, it tells afterwards exactly what the install added.
QSet<CatalogueObject> readCatalogue(Connection &connection);

// Drops the given objects, dependants first; an object that cannot be dropped yet because another
// one still refers to it is tried again after the others, as long as some progress is made.
// Returns the objects that could not be dropped, with the server's reason.
QStringList dropObjects(Connection &connection, const QSet<CatalogueObject> &objects);

// The names a script creates ("create table x", "create or alter procedure y", "create index z"
// ...), upper case, as "TABLE X", "PROCEDURE Y", "INDEX Z". Relations (tables and views) are all
// called "TABLE".
QStringList createdNames(const QStringList &statements);
// The same naming for what a catalogue holds, to compare with createdNames().
QSet<QString> catalogueNames(const QSet<CatalogueObject> &objects);

// One column of a table as the system tables describe it.
struct ColumnInfo {
    QString name;     // upper case, as stored
    int position = 0; // stored order, from 0
    int type = 0;     // rdb$field_type
    int subType = 0;
    int scale = 0;
    int precision = 0;
    int length = 0;   // characters, for CHAR and VARCHAR
    bool notNull = false;
    bool hasDefault = false; // a default other than NULL, on the column or its domain
    bool generated = false;  // computed or identity: the server fills it
    // "VARCHAR(14)", "NUMERIC(18,2)", "DATE" ...
    QString typeName() const;
    bool isInteger() const; // SMALLINT, INTEGER, BIGINT (scale 0)
    bool isExact() const;   // the integer types at any scale: NUMERIC, DECIMAL
    bool isText() const;    // CHAR, VARCHAR
};

// The columns of a table in stored order; empty when there is no such table.
QList<ColumnInfo> tableColumns(Connection &connection, const QString &table);

// The stored body of a procedure, function or trigger of ours (as "PROCEDURE X" etc. name it),
// or a null string when there is none.
QString storedSource(Connection &connection, const QString &createdName);

} // namespace zedera::dbtool
