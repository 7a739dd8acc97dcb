#pragma once

#include <QSqlDatabase>
#include <QString>

#include <ibase.h>

namespace zedera {

struct ConnectionSettings;

// The server's text for a status vector of the client library, its lines joined by " - ".
QString firebirdMessage(const ISC_STATUS *status);

// Whether a status vector says the connection to the server is gone: the network failed or was
// cut, the server or the database was shut down, or the attachment was killed. Any code of the
// vector counts, since the client puts the network's failure behind its own first line.
bool isLostConnection(const ISC_STATUS *status);

// Why an open connection no longer answers, asked of the attachment itself (the SQL driver keeps
// only the SQL code, which a lost connection shares with many other failures): empty while it
// answers, the client library's text when the connection is gone.
QString lostAttachment(const QSqlDatabase &database);

// Why a database cannot be reached at all (the server stopped, the host unreachable), found by
// attaching as the driver would: empty when the failure is of another kind or there is none.
QString unreachableDatabase(const ConnectionSettings &settings);

} // namespace zedera
