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
    // For a test that stops the server and starts it again: the server must be this test's own
    // process, since stopping one that another program started would pull it from under that
    // program. A server of another test run is waited for (up to `wait` ms) to go; empty when a
    // server of ours answers, otherwise why not.
    QString startOwn(int wait = 120000);
    // Stops our server the way a crash or a power cut does (SIGKILL): its clients' connections
    // break without a word. Empty when it is gone; otherwise why not.
    QString stop();
    // Starts our server again after stop(); empty when it answers again.
    QString startAgain();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // A new database made from our schema on the server, as the settings to connect to it.
    ConnectionSettings newDatabase(const QString &fileName) const;

private:
    QString launch();

    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_password;
};

// The server stopped for as long as this lives, and started again when it goes, however the test
// ends: the tests that follow find it running.
class ServerOutage {
public:
    explicit ServerOutage(FirebirdServer &server) : m_server(server), m_why(server.stop()) {}
    ~ServerOutage() { end(); }
    ServerOutage(const ServerOutage &) = delete;
    ServerOutage &operator=(const ServerOutage &) = delete;

    // Empty when the server was stopped; otherwise why not.
    const QString &why() const { return m_why; }
    // Starts the server again (once); empty when it answers.
    QString end()
    {
        if (m_ended)
            return {};
        m_ended = true;
        return m_server.startAgain();
    }

private:
    FirebirdServer &m_server;
    QString m_why;
    bool m_ended = false;
};

} // namespace zedera::testing
