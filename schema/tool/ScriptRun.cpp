/*
 * Helpers shared by install and upgrade: they open connections under fresh names, read script
 * files into statements, classify statements as row writes or transaction control, list the
 * suite's tables, run statements with the failing text attached, and drop what a failed run added.
 */
#include "schema/tool/ScriptRun.h"

#include "schema/SchemaBuilder.h"
#include "schema/tool/DbTool.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

namespace zedera::dbtool {

std::unique_ptr<Connection> openConnection(const ConnectionSettings &settings)
{
    // The UUID gives each connection a distinct name, so several can be open at once, as during
    // install and cleanup.
    auto c = std::make_unique<Connection>(
        QStringLiteral("zedera_db_") + QUuid::createUuid().toString(QUuid::WithoutBraces), settings);
    c->open();
    return c;
}

bool isRowStatement(const QString &statement)
{
    // Only the statement's leading keyword counts, so a select inside a create statement does not
    // make it a row statement.
    static const QRegularExpression dml(
        QStringLiteral("^\\s*(insert|update|delete|merge|execute\\s+procedure|execute\\s+block|select)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return dml.match(statement).hasMatch();
}

bool isTransactionControl(const QString &statement)
{
    // The whole statement must be commit or rollback, optionally followed by "work".
    static const QRegularExpression tx(QStringLiteral("^\\s*(commit|rollback)(\\s+work)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return tx.match(statement).hasMatch();
}

QStringList readStatements(const QStringList &scriptPaths)
{
    QStringList statements;
    for (const QString &path : scriptPaths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw ToolError(QStringLiteral("Script de instalação não encontrado: %1").arg(path));
        statements << schema::splitStatements(QString::fromUtf8(file.readAll()));
    }
    return statements;
}

// The tables of the suite are those its scripts create.
QStringList suiteTableNames()
{
    QStringList tables;
    for (const QString &name : createdNames(readStatements(schema::suiteScripts())))
        if (name.startsWith(QStringLiteral("TABLE ")))
            tables << name.mid(6);
    return tables;
}

void runStatement(Connection &connection, const QString &statement)
{
    try {
        connection.execute(statement);
    } catch (const DbError &e) {
        // Only the first 200 characters are added to the message; the SQL code and the full
        // statement are carried along.
        throw DbError(e.message() + QStringLiteral("\n") + statement.left(200), e.sqlCode(), statement);
    }
}

QStringList dropAddedObjects(const ConnectionSettings &settings, const QSet<CatalogueObject> &before)
{
    try {
        auto c = openConnection(settings);
        const QSet<CatalogueObject> after = readCatalogue(*c);
        // The set difference is what the run added; objects that existed before are never touched.
        return dropObjects(*c, after - before);
    } catch (const DbError &e) {
        return {e.message()};
    }
}

} // namespace zedera::dbtool
