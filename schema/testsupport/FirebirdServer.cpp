#include "schema/testsupport/FirebirdServer.h"

#include "schema/SchemaBuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

namespace zedera::testing {

namespace {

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
    const auto m = QRegularExpression(QStringLiteral("ISC_PASSWORD=\"?([^\"\\n]*)\"?"))
                       .match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

FirebirdServer::~FirebirdServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

QString FirebirdServer::start()
{
    m_password = sysdbaPassword();
    if (m_password.isEmpty())
        return QStringLiteral("The server's SYSDBA password file cannot be read (run the tests as root, as CI does).");
    if (!serverListening()) {
        m_process.setProgram(QStringLiteral("/usr/sbin/firebird"));
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("The Firebird server did not start.");
        if (!QTest::qWaitFor(serverListening, 15000))
            return QStringLiteral("The Firebird server does not answer on 127.0.0.1:3050.");
    }
    // The server process writes the files; the folder must be open to it.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther);
    return {};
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
