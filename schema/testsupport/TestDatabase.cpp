/*
 * Hands out test databases as files in one temporary folder that lives until the program ends. The
 * first freshFile() builds a template with forced writes off and the schema installed, and every
 * later call copies that file under a new UUID name instead of rebuilding it. emptyFile() makes a
 * file without the schema, fresh() wraps a fresh file in settings, and connect() opens a
 * connection on any settings.
 */
#include "schema/testsupport/TestDatabase.h"

#include "schema/SchemaBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace zedera::testing {

namespace {

QTemporaryDir &tempDir()
{
    // A function-local static, made on first use and removed only at program exit, after every
    // path handed out.
    static QTemporaryDir dir;
    return dir;
}

QString newPath()
{
    return tempDir().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".gdb"));
}

const QString &templateFile()
{
    // Built once by the first caller; if building throws, the static stays uninitialized and the
    // next call tries again.
    static const QString path = [] {
        ConnectionSettings settings;
        settings.databaseName = tempDir().filePath(QStringLiteral("template.gdb"));
        schema::createDatabaseFile(settings);
        // Test databases are thrown away: no need to wait for the disk at every commit.
        schema::setForcedWrites(settings, false);
        {
            Connection c(QStringLiteral("zedera_test_template"), settings);
            c.open();
            schema::createSchema(c);
            // Closed before the path is returned, so copies are taken of a file this program holds
            // no connection to.
            c.close();
        }
        return settings.databaseName;
    }();
    return path;
}

} // namespace

QString TestDatabase::scratchDir()
{
    return tempDir().path();
}

QString TestDatabase::freshFile()
{
    const QString path = newPath();
    // QFile::copy fails when the target exists; the UUID name keeps clashes unlikely.
    if (!QFile::copy(templateFile(), path))
        throw DbError(QStringLiteral("Não foi possível copiar o banco de teste para %1").arg(path));
    // Read and write for owner and group; other users get nothing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return path;
}

QString TestDatabase::emptyFile()
{
    ConnectionSettings settings;
    settings.databaseName = newPath();
    schema::createDatabaseFile(settings);
    schema::setForcedWrites(settings, false);
    return settings.databaseName;
}

ConnectionSettings TestDatabase::fresh()
{
    ConnectionSettings settings;
    settings.databaseName = freshFile();
    return settings;
}

std::unique_ptr<Connection> TestDatabase::connect(const ConnectionSettings &settings, const QString &name)
{
    // Without a name, a UUID keeps connection names distinct across calls.
    auto c = std::make_unique<Connection>(
        name.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : name, settings);
    c->open();
    return c;
}

} // namespace zedera::testing
