#pragma once

#include "platform/db/Connection.h"
#include "schema/demo/DemoData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zedera::dbtool {

// What a command reports to the operator when it stops: a Portuguese sentence, never a raw stack.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The command line of zedera-db as read, before anything touches a database: the command, its
// file (made absolute unless it names a server), the account and the demonstration's options.
struct ToolArguments {
    QString command;
    QString file;
    ConnectionSettings settings;
    schema::DemoOptions demo;
    // Options none of the tool's own commands take, in the order given: an extra command's.
    QList<QPair<QString, QString>> others;
};

// The longest account name or password the client library can carry: its attach parameters give
// each value in one length byte, and a longer one would reach the server cut or garbled.
constexpr qsizetype kMaxAccountBytes = 255;

// Reads `arguments` (after the program's name). Throws ToolError with the reason, or with
// `usage` when the command or the file is missing or there are more positional arguments.
ToolArguments parseArguments(const QStringList &arguments, const QString &usage);

} // namespace zedera::dbtool
