#include "schema/testsupport/FirebirdServer.h"

#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

namespace zedera::testing {

namespace {

// Probes with a TCP connect and waits up to 500 ms; any program accepting on that port counts as
// the server.
bool serverListening()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), 3050);
    return socket.waitForConnected(500);
}

QString sysdbaPassword()
{
    QFile file(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes the value after ISC_PASSWORD=, with or without quotes, up to a quote or the line end;
    // e.g. ISC_PASSWORD="abc" gives abc. No match gives a null string, which start() reports as
    // unreadable.
    const auto m = QRegularExpression(QStringLiteral("ISC_PASSWORD=\"?([^\"\\n]*)\"?"))
                       .match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

const QString kServerProgram = QStringLiteral("/usr/sbin/firebird");

// Processes of the server program other than `own`, as "pid" texts, to name in a failure.
QStringList otherServers(qint64 own)
{
    QStringList found;
    // Each numeric folder under /proc is a process, and its exe link names the program it runs, so
    // a match finds servers whatever started them.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == own)
            continue;
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(entry)) == kServerProgram)
            found << entry;
    }
    return found;
}

} // namespace

FirebirdServer::~FirebirdServer()
{
    // Only the child started by launch() is ended: SIGTERM first, then SIGKILL if it has not
    // exited within five seconds. A server found already listening is left running.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString FirebirdServer::start()
{
    m_password = sysdbaPassword();
    if (m_password.isEmpty())
        return QStringLiteral("The server's SYSDBA password file cannot be read (run the tests as root, as CI does).");
    // A server already answering is used as it is and m_process stays not running, so running() is
    // false and stop() refuses it.
    if (!serverListening()) {
        const QString why = launch();
        if (!why.isEmpty())
            return why;
    }
    // The server process writes the files; the folder must be open to it.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther);
    return {};
}

QString FirebirdServer::launch()
{
    m_process.setProgram(kServerProgram);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("The Firebird server (%1) did not start: %2").arg(kServerProgram, m_process.errorString());
    // A started process is not yet a server: poll the port for up to 15 s until it accepts
    // connections.
    if (!QTest::qWaitFor(serverListening, 15000))
        return QStringLiteral("The Firebird server does not answer on 127.0.0.1:3050.");
    return {};
}

QString FirebirdServer::startOwn(int wait)
{
    // A listener that is not our child may belong to another test run; wait up to `wait` ms for it
    // to go. Passing -1 excludes no process, as no /proc entry has that id.
    if (!running() && serverListening() && !QTest::qWaitFor([] { return !serverListening(); }, wait)) {
        const QStringList pids = otherServers(-1);
        return QStringLiteral("The Firebird server on 127.0.0.1:3050 was not started by this test (%1) and did not "
                              "stop within %2 s; this test stops and starts the server, which it may only do to "
                              "its own: stop that server and run the test again.")
            .arg(pids.isEmpty() ? QStringLiteral("no process of %1 found").arg(kServerProgram)
                                : QStringLiteral("process %1 of %2").arg(pids.join(QStringLiteral(", ")), kServerProgram))
            .arg(wait / 1000);
    }
    const QString why = start();
    if (!why.isEmpty())
        return why;
    // If another server took the port between the wait and start(), start() reuses it without
    // launching, so our child is not running; refuse rather than later kill a server that is not
    // ours.
    if (!running())
        return QStringLiteral("The Firebird server on 127.0.0.1:3050 was started by another program while this test "
                              "waited for it; this test may only stop a server of its own.");
    return {};
}

QString FirebirdServer::stop()
{
    if (!running())
        return QStringLiteral("This test cannot stop the Firebird server: it did not start it (call startOwn()).");
    // SIGKILL at once rather than terminate(), so the server gets no chance to shut down and its
    // clients see a sudden loss.
    m_process.kill();
    if (!m_process.waitForFinished(10000))
        return QStringLiteral("The Firebird server (pid %1) did not end after SIGKILL.").arg(m_process.processId());
    // The process ending does not free the port at once; waiting until no connect succeeds keeps
    // startAgain() from taking a lingering listener for a foreign server.
    if (!QTest::qWaitFor([] { return !serverListening(); }, 10000))
        return QStringLiteral("Something still answers on 127.0.0.1:3050 after the server was killed.");
    return {};
}

QString FirebirdServer::startAgain()
{
    if (running())
        return {};
    // Our child must be the one that answers, so any listener now is someone else's.
    if (serverListening())
        return QStringLiteral("Another Firebird server took 127.0.0.1:3050 while ours was stopped.");
    return launch();
}

ConnectionSettings FirebirdServer::newDatabase(const QString &fileName) const
{
    ConnectionSettings settings;
    settings.databaseName = QStringLiteral("127.0.0.1:") + m_dir.filePath(fileName);
    settings.user = QStringLiteral("SYSDBA");
    settings.password = m_password;
    schema::createDatabaseFile(settings);
    Connection c(QStringLiteral("schema_") + fileName, settings);
    c.open();
    schema::createSchema(c);
    return settings;
}

} // namespace zedera::testing
