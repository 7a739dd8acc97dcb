#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace zedera {

struct ConnectionSettings {
    // A file path opens the embedded engine; "host:/path/file.gdb" goes to a server.
    QString databaseName;
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("pinewheel");
};

// One connection to the database with at most one explicit transaction at a time. The program
// keeps three of them, one per transaction name, so that a window's write never closes the lists
// another name has open. Outside an explicit transaction every statement runs in its own short
// transaction and therefore sees what other workstations have committed.
//
// When the server goes away (stopped, the network cut) the failing statement throws a DbError of
// kind ConnectionLost with the clerk's message, and the transaction it ran in is gone with
// everything it wrote. The connection then attaches again when it is next used: a read or a save
// started afresh once the server answers again simply works, and while it does not answer the
// clerk reads that it does not.
class Connection {
public:
    Connection(const QString &name, const ConnectionSettings &settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Throws DbError with the server's text when the database cannot be opened.
    void open();
    void close();
    bool isOpen() const;

    const QString &name() const { return m_name; }
    const ConnectionSettings &settings() const { return m_settings; }
    QSqlDatabase database() const;

    void begin();
    // Throws DbError; one of kind ConnectionLost here says the outcome of the save is not known.
    void commit();
    // Never throws for a lost connection: its transaction is already gone.
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Whether the server went away under this connection since it last answered.
    bool isLost() const { return m_lost; }
    // Attaches again after a lost connection (nothing happens otherwise); throws DbError of kind
    // ConnectionLost while the server does not answer. Every statement and transaction calls it.
    void reattachIfLost();
    // What to run each time the connection has attached again by itself (the program marks its
    // attachment as the logged-in user's).
    void afterReattach(std::function<void()> step) { m_afterReattach = std::move(step); }

    // Runs a statement without parameters (DDL, fixed statements).
    void execute(const QString &sql);

    // The columns a select statement's text returns, as the driver described them the first
    // time it ran here. The driver describes a result with one query of the system tables per
    // decimal column, which would otherwise cost more than reading a record; a statement that
    // changes the schema through this connection, and every open or close, forgets them.
    const QSqlRecord *knownShape(const QString &sql) const;
    void rememberShape(const QString &sql, const QSqlRecord &shape);
    void forgetShapes() { m_shapes.clear(); }

private:
    friend class Query;
    // The DbError for a failed statement, transaction step or fetch: the server's refusal as it
    // gave it, unless the attachment no longer answers, which marks the connection lost.
    DbError failure(const QSqlError &error, const QString &statement = {}, bool atCommit = false);
    DbError openFailure(const QSqlError &error) const;
    void markLost();

    QString m_name;
    ConnectionSettings m_settings;
    bool m_inTransaction = false;
    bool m_lost = false;
    std::function<void()> m_afterReattach;
    QHash<QString, QSqlRecord> m_shapes;
};

// A statement with named parameters (":p_cod"), bound by name as written. Values typed by the user
// are always bound, never pasted into the text. The names are turned into the driver's positional
// marks here, not by Qt, so that a decimal can be bound at the places of the column each of its
// positions goes to (see bind(Decimal)).
class Query {
public:
    Query(Connection &connection, const QString &sql);

    Query &bind(const QString &name, const QVariant &value);
    Query &bind(const QString &name, const QString &value);
    Query &bind(const QString &name, const char *value) { return bind(name, QString::fromUtf8(value)); }
    Query &bind(const QString &name, int value);
    Query &bind(const QString &name, qint64 value);
    // Money, litres, quantities and unit prices are bound at the places of the column they go to,
    // as the server describes each parameter: rounded half away from zero to two places for a
    // NUMERIC(18,2) column, all four for a NUMERIC(18,4) one, whole for an integer. Throws DbError
    // when the value is too large to reach the column exactly (beyond 2^51 units of its places).
    Query &bind(const QString &name, Decimal value);
    // An invalid date or time (a blank field) is stored as NULL.
    Query &bind(const QString &name, const QDate &value);
    Query &bind(const QString &name, const QTime &value);
    Query &bind(const QString &name, const QDateTime &value);
    Query &bindNull(const QString &name);

    // Throws DbError carrying the server's message.
    Query &exec();
    // False once the rows are over. A fetch that fails throws DbError instead: a result cut short
    // by a lost server must never read as a complete one.
    bool next();
    bool isActive() const { return m_query.isActive(); }
    int rowsAffected() const { return m_query.numRowsAffected(); }

    // Column values by name (case-insensitive, as the server returns upper case) or position.
    QVariant value(const QString &column) const;
    QVariant value(int index) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    Decimal decimal(const QString &column) const;
    QDate date(const QString &column) const;
    QTime time(const QString &column) const;

    // The result's columns (names and types) once executed; empty for a statement without result.
    const QSqlRecord &record() const { return m_record; }
    // The driver's query, for its record and metadata. Bind through Query: the prepared text has
    // positional marks, so binding by name on the raw query reaches nothing.
    QSqlQuery &raw() { return m_query; }
    const QString &sql() const { return m_sql; }

private:
    void bindAt(const QString &name, const QVariant &value);
    QList<int> positionsOf(const QString &name) const;
    int placesAt(int position);

    Connection *m_connection;
    QSqlQuery m_query;
    QString m_sql;
    QSqlRecord m_record;
    // Where each name (with its colon) sits among the statement's parameters.
    QHash<QString, QList<int>> m_positions;
    int m_parameterCount = 0;
    // Decimal places of each parameter's column, asked of the server when a decimal is first bound.
    QList<int> m_places;
    // Columns of fixed width (CHAR): the driver hands them back padded to four bytes per character
    // of the UTF8 connection, so "S" would read "S   " and never equal a stored code.
    QList<bool> m_fixedWidth;
};

// Runs a statement that returns one integer (counts, max + 1) and gives it, or nullopt on NULL.
std::optional<qint64> scalarInteger(Query &query);

// A write transaction that rolls back unless committed: every save is one short explicit
// transaction (begin, allocate the key, write, commit).
class WriteTransaction {
public:
    explicit WriteTransaction(Connection &connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();
    Connection &connection() { return m_connection; }

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace zedera
