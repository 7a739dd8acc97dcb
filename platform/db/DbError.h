#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>

namespace zedera {

// The one exception of the database layer. It carries the text the window that catches it shows
// in its error box (the server's own text for a refused statement), and the server's SQL code for
// the few callers that react to a particular failure (a duplicate key).
class DbError : public std::runtime_error {
public:
    enum class Kind {
        // The server refused the statement: its text says why, and the connection still works.
        Refused,
        // The server went away (stopped, unreachable, the connection cut or shut down): what was
        // in progress is gone with the transaction, and the message is the clerk's, not the
        // client library's. The connection attaches again when it is next used.
        ConnectionLost,
    };

    explicit DbError(const QString &message, int sqlCode = 0, const QString &statement = {},
                     Kind kind = Kind::Refused, const QString &detail = {});
    static DbError fromSqlError(const QSqlError &error, const QString &statement = {});

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    const QString &statement() const { return m_statement; }
    Kind kind() const { return m_kind; }
    // The client library's own text when the message is ours (a lost connection), for a log.
    const QString &detail() const { return m_detail; }
    // -803: a primary or unique key already holds this value.
    bool isDuplicateKey() const { return m_sqlCode == -803; }
    bool isConnectionLost() const { return m_kind == Kind::ConnectionLost; }

private:
    QString m_message;
    int m_sqlCode;
    QString m_statement;
    Kind m_kind;
    QString m_detail;
};

} // namespace zedera
