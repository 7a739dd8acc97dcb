#pragma once

#include "platform/db/Connection.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zedera::testing {

// The Firebird server on 127.0.0.1 for the tests of several workstations: started when it is not
// running yet (and stopped again when this goes), entered with the SYSDBA account of the server's
// password file, with databases made from our schema in a folder the server may write.
class FirebirdServer {
public:
    FirebirdServer() = default;
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Empty when the server answers; otherwise why it does not, for the test to fail with.
    QString start();
    // A new database made from our schema on the server, as the settings to connect to it.
    ConnectionSettings newDatabase(const QString &fileName) const;

private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_password;
};

} // namespace zedera::testing
