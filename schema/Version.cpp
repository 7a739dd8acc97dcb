/*
 * Works out and records which fleet schema version a database holds. The version check goes in a
 * fixed order: are the fleet tables there, is the version table there, and what is the highest
 * recorded row. Recording inserts a row only when that version is not already present.
 */
#include "schema/Version.h"

#include "schema/SchemaBuilder.h"

namespace zedera::schema {

QString programVersion()
{
    // Set by schema/CMakeLists.txt from the project's version, on this file alone.
    return QStringLiteral(ZEDERA_VERSION);
}

namespace {

bool hasVersionTable(Connection &connection)
{
    Query q(connection, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'VKL_VERSAO_BD'"));
    return scalarInteger(q).value_or(0) > 0;
}

} // namespace

int databaseSchemaVersion(Connection &connection)
{
    if (!hasFleetObjects(connection))
        return 0;
    // Fleet tables without the version table mean the database was made before versions were
    // recorded.
    if (!hasVersionTable(connection))
        return 1;
    Query q(connection, QStringLiteral("select max(vb_versao) from vkl_versao_bd"));
    // An empty version table gives null, which is read as 1.
    return int(scalarInteger(q).value_or(1));
}

void recordSchemaVersion(Connection &connection, int version)
{
    // The insert selects from rdb$database under a not-exists filter, so recording the same
    // version twice leaves a single row.
    Query q(connection, QStringLiteral("insert into vkl_versao_bd (vb_versao, vb_momento) "
                                       "select cast(:p_versao as integer), current_timestamp from rdb$database "
                                       "where not exists (select 1 from vkl_versao_bd where vb_versao = :p_versao)"));
    q.bind(QStringLiteral(":p_versao"), version).exec();
}

} // namespace zedera::schema
