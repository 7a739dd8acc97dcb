/*
 * Reads which user objects a Firebird database holds from its rdb$ system tables, so a tool can
 * take a snapshot before an install and later drop exactly what was added. readCatalogue() fills a
 * set of CatalogueObject values keyed by kind, name and owner, and a set of added objects goes to
 * dropObjects(), which orders and retries the drops built by dropStatement(). createdNames() and
 * catalogueNames() put script statements and catalogue entries into the same "KIND NAME" text so
 * the two can be compared. tableColumns(), the ColumnInfo helpers and storedSource() read column
 * types and stored bodies for further checks.
 */
#include "schema/tool/Catalogue.h"

#include <QRegularExpression>

#include <algorithm>

namespace zedera::dbtool {

namespace {

QString quoted(const QString &name)
{
    // Doubles inner quotes and wraps the name, e.g. my"t becomes "my""t"; a quoted name keeps its
    // exact case, which fits names read back as stored.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads one or two trimmed text columns of a catalogue query.
QList<QStringList> rows(Connection &connection, const QString &sql, int columns)
{
    QList<QStringList> result;
    Query q(connection, sql);
    q.exec();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i).toString().trimmed();
        result << row;
    }
    return result;
}

} // namespace

QString CatalogueObject::dropStatement() const
{
    // Columns and constraints need their table in `owner` for the alter table form; a kind outside
    // the switch gives an empty statement.
    switch (kind) {
    case Trigger:
        return QStringLiteral("drop trigger ") + quoted(name);
    case Procedure:
        return QStringLiteral("drop procedure ") + quoted(name);
    case Function:
        return QStringLiteral("drop function ") + quoted(name);
    case ExternalFunction:
        return QStringLiteral("drop external function ") + quoted(name);
    case View:
        return QStringLiteral("drop view ") + quoted(name);
    case Constraint:
        return QStringLiteral("alter table %1 drop constraint %2").arg(quoted(owner), quoted(name));
    case Index:
        return QStringLiteral("drop index ") + quoted(name);
    case Table:
        return QStringLiteral("drop table ") + quoted(name);
    case Column:
        return QStringLiteral("alter table %1 drop %2").arg(quoted(owner), quoted(name));
    case Generator:
        return QStringLiteral("drop sequence ") + quoted(name);
    case Exception:
        return QStringLiteral("drop exception ") + quoted(name);
    case Domain:
        return QStringLiteral("drop domain ") + quoted(name);
    }
    return {};
}

size_t qHash(const CatalogueObject &o, size_t seed)
{
    // Hashes exactly the fields operator== compares, so equal objects hash alike and a QSet keeps
    // each object once.
    return qHashMulti(seed, int(o.kind), o.name, o.owner);
}

QSet<CatalogueObject> readCatalogue(Connection &connection)
{
    using K = CatalogueObject::Kind;
    QSet<CatalogueObject> objects;
    // Single-column queries give unowned objects; addOwned expects the owning table in column 0
    // and the object name in column 1.
    auto add = [&](K kind, const QString &sql) {
        for (const QStringList &r : rows(connection, sql, 1))
            objects.insert({kind, r[0], {}});
    };
    auto addOwned = [&](K kind, const QString &sql) {
        for (const QStringList &r : rows(connection, sql, 2))
            objects.insert({kind, r[1], r[0]});
    };
    // A null system flag counts as 0, a user object; the surrounding spaces let the text sit
    // between "where" and "and".
    const QString user = QStringLiteral(" coalesce(rdb$system_flag, 0) = 0 ");
    add(K::Table, QStringLiteral("select rdb$relation_name from rdb$relations where") + user +
                      QStringLiteral("and rdb$view_blr is null"));
    add(K::View, QStringLiteral("select rdb$relation_name from rdb$relations where") + user +
                     QStringLiteral("and rdb$view_blr is not null"));
    add(K::Trigger, QStringLiteral("select rdb$trigger_name from rdb$triggers where") + user);
    // Packaged routines are left out here. Among functions, a legacy flag of 1 marks an
    // ExternalFunction and 0 or null a Function.
    add(K::Procedure, QStringLiteral("select rdb$procedure_name from rdb$procedures where") + user +
                          QStringLiteral("and rdb$package_name is null"));
    add(K::Function, QStringLiteral("select rdb$function_name from rdb$functions where") + user +
                         QStringLiteral("and rdb$package_name is null and coalesce(rdb$legacy_flag, 0) = 0"));
    add(K::ExternalFunction, QStringLiteral("select rdb$function_name from rdb$functions where") + user +
                                 QStringLiteral("and rdb$legacy_flag = 1"));
    add(K::Generator, QStringLiteral("select rdb$generator_name from rdb$generators where") + user);
    add(K::Exception, QStringLiteral("select rdb$exception_name from rdb$exceptions where") + user);
    // Names starting with RDB$ are skipped, so the implicit domains behind columns do not count as
    // domains of their own.
    add(K::Domain, QStringLiteral("select rdb$field_name from rdb$fields where") + user +
                       QStringLiteral("and rdb$field_name not starting with 'RDB$'"));
    // Indexes that belong to a constraint go with it; only the ones made by "create index" count.
    add(K::Index,
        QStringLiteral("select i.rdb$index_name from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 "
                       "and not exists (select 1 from rdb$relation_constraints c "
                       "where c.rdb$index_name = i.rdb$index_name)"));
    // NOT NULL constraints are not listed. The table goes to owner so dropStatement() can alter
    // it.
    addOwned(K::Constraint, QStringLiteral("select c.rdb$relation_name, c.rdb$constraint_name "
                                           "from rdb$relation_constraints c join rdb$relations r "
                                           "on r.rdb$relation_name = c.rdb$relation_name "
                                           "where coalesce(r.rdb$system_flag, 0) = 0 "
                                           "and c.rdb$constraint_type <> 'NOT NULL'"));
    // Every column of every user table is listed, owned by its table; dropObjects() leaves out
    // those whose table is in the set, so only columns added to older tables are dropped one by
    // one.
    addOwned(K::Column,
             QStringLiteral("select f.rdb$relation_name, f.rdb$field_name from rdb$relation_fields f "
                            "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
                            "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null"));
    return objects;
}

QStringList dropObjects(Connection &connection, const QSet<CatalogueObject> &objects)
{
    // Views join the new relations too, so anything owned by one is dropped with it.
    QSet<QString> newTables;
    for (const CatalogueObject &o : objects)
        if (o.kind == CatalogueObject::Table || o.kind == CatalogueObject::View)
            newTables.insert(o.name);

    // Columns and constraints of a table that is itself new go away with the table.
    QList<CatalogueObject> pending;
    for (const CatalogueObject &o : objects) {
        const bool owned = o.kind == CatalogueObject::Column || o.kind == CatalogueObject::Constraint;
        if (!(owned && newTables.contains(o.owner)))
            pending << o;
    }
    // Dependants first: triggers and code refer to tables, views to tables, keys to other keys.
    std::sort(pending.begin(), pending.end(), [](const CatalogueObject &a, const CatalogueObject &b) {
        // Enum order sets the drop order: triggers first, then routines, views, constraints,
        // indexes, tables, columns, and generators, exceptions and domains last. Ties go by name,
        // so runs repeat the same order.
        return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
    });

    QStringList reasons;
    bool progress = true;
    // Passes repeat while any drop succeeds; e.g. if procedure B calls A, A fails first (sorted
    // ahead), B goes, and the next pass drops A. A pass without a success ends the loop with
    // pending still filled.
    while (!pending.isEmpty() && progress) {
        progress = false;
        // Cleared each pass, so only the failures of the last pass are returned.
        reasons.clear();
        QList<CatalogueObject> left;
        for (const CatalogueObject &o : std::as_const(pending)) {
            try {
                connection.execute(o.dropStatement());
                progress = true;
            } catch (const DbError &e) {
                left << o;
                reasons << o.dropStatement() + QStringLiteral(": ") + e.message();
            }
        }
        pending = left;
    }
    // Empty when every object went; otherwise one line per object left, with the server's message.
    return pending.isEmpty() ? QStringList() : reasons;
}

QStringList createdNames(const QStringList &statements)
{
    // Accepts create, recreate and create or alter, then any run of unique, asc, ascending, desc,
    // descending or global temporary before the kind, then a quoted name or a bare identifier.
    static const QRegularExpression create(
        QStringLiteral("^\\s*(?:create\\s+or\\s+alter|recreate|create)\\s+"
                       "(?:(?:unique|asc|ascending|desc|descending|global\\s+temporary)\\s+)*"
                       "(table|view|procedure|function|trigger|index|generator|sequence|exception|domain)"
                       "\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &s : statements) {
        const auto m = create.match(s);
        // Statements that match no create form, such as alter or grant, add no name.
        if (!m.hasMatch())
            continue;
        // Views become TABLE and sequences GENERATOR, as catalogueNames() names them.
        QString kind = m.captured(1).toUpper();
        if (kind == u"VIEW")
            kind = QStringLiteral("TABLE");
        if (kind == u"SEQUENCE")
            kind = QStringLiteral("GENERATOR");
        QString name = m.captured(2);
        // Quoted names keep their case without the quotes, and bare ones are upper-cased as the
        // server stores them; e.g. create table Foo gives TABLE FOO, create view "Bar" gives TABLE
        // Bar.
        name = name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name.toUpper();
        names << kind + u' ' + name;
    }
    return names;
}

QSet<QString> catalogueNames(const QSet<CatalogueObject> &objects)
{
    QSet<QString> names;
    for (const CatalogueObject &o : objects) {
        switch (o.kind) {
        case CatalogueObject::Table:
        case CatalogueObject::View:
            names.insert(QStringLiteral("TABLE ") + o.name);
            break;
        case CatalogueObject::Trigger:
            names.insert(QStringLiteral("TRIGGER ") + o.name);
            break;
        case CatalogueObject::Procedure:
            names.insert(QStringLiteral("PROCEDURE ") + o.name);
            break;
        case CatalogueObject::Function:
        // External functions share FUNCTION, since createdNames() has no separate kind for them.
        case CatalogueObject::ExternalFunction:
            names.insert(QStringLiteral("FUNCTION ") + o.name);
            break;
        case CatalogueObject::Index:
            names.insert(QStringLiteral("INDEX ") + o.name);
            break;
        case CatalogueObject::Generator:
            names.insert(QStringLiteral("GENERATOR ") + o.name);
            break;
        case CatalogueObject::Exception:
            names.insert(QStringLiteral("EXCEPTION ") + o.name);
            break;
        case CatalogueObject::Domain:
            names.insert(QStringLiteral("DOMAIN ") + o.name);
            break;
        // These have no counterpart in createdNames(), so they are left out of the comparison.
        case CatalogueObject::Constraint:
        case CatalogueObject::Column:
            break;
        }
    }
    return names;
}

QString ColumnInfo::typeName() const
{
    // Types 7, 8 and 16 (SMALLINT, INTEGER, BIGINT below) with a scale or a subtype are NUMERIC or
    // DECIMAL. Scale is stored negative, so precision 18, scale -2 and subtype 1 give
    // NUMERIC(18,2), and subtype 2 gives DECIMAL(18,2).
    const bool exactWithScale = (type == 7 || type == 8 || type == 16) && (scale != 0 || subType != 0);
    if (exactWithScale)
        return QStringLiteral("%1(%2,%3)")
            .arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
            .arg(precision)
            .arg(-scale);
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(length);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(length);
    case 23:
        return QStringLiteral("BOOLEAN");
    case 261:
        return subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    }
    // Any other type code is shown by its number.
    return QStringLiteral("tipo %1").arg(type);
}

bool ColumnInfo::isInteger() const
{
    // Only scale is checked, so a NUMERIC with scale 0 also counts as an integer.
    return (type == 7 || type == 8 || type == 16) && scale == 0;
}

bool ColumnInfo::isExact() const
{
    // Any scale counts, unlike isInteger().
    return type == 7 || type == 8 || type == 16;
}

bool ColumnInfo::isText() const
{
    return type == 14 || type == 37;
}

QList<ColumnInfo> tableColumns(Connection &connection, const QString &table)
{
    // A null flag on either the column or its domain means NOT NULL, and the column's default
    // source wins over the domain's. Computed and identity columns are flagged as generated.
    Query q(connection,
            QStringLiteral("select rf.rdb$field_name, rf.rdb$field_position, f.rdb$field_type, "
                           "coalesce(f.rdb$field_sub_type, 0), coalesce(f.rdb$field_scale, 0), "
                           "coalesce(f.rdb$field_precision, 0), coalesce(f.rdb$character_length, 0), "
                           "iif(coalesce(rf.rdb$null_flag, 0) = 1 or coalesce(f.rdb$null_flag, 0) = 1, 1, 0), "
                           "cast(coalesce(rf.rdb$default_source, f.rdb$default_source) as varchar(2000)), "
                           "iif(f.rdb$computed_blr is not null or rf.rdb$identity_type is not null, 1, 0) "
                           "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                           "where rf.rdb$relation_name = :p_tabela order by rf.rdb$field_position"));
    // Upper-cased to match table names as unquoted identifiers are stored.
    q.bind(QStringLiteral(":p_tabela"), table.toUpper()).exec();
    static const QRegularExpression defaultNull(QStringLiteral("^\\s*default\\s+null\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    QList<ColumnInfo> columns;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString().trimmed();
        c.position = q.value(1).toInt();
        c.type = q.value(2).toInt();
        c.subType = q.value(3).toInt();
        c.scale = q.value(4).toInt();
        c.precision = q.value(5).toInt();
        c.length = q.value(6).toInt();
        c.notNull = q.value(7).toInt() == 1;
        const QString defaultSource = q.value(8).toString();
        // A default counts only when some source is stored and it is not plain default null; e.g.
        // DEFAULT 0 counts, DEFAULT NULL does not.
        c.hasDefault = !q.value(8).isNull() && !defaultNull.match(defaultSource).hasMatch();
        c.generated = q.value(9).toInt() == 1;
        columns << c;
    }
    return columns;
}

QString storedSource(Connection &connection, const QString &createdName)
{
    // Splits "PROCEDURE X" at the first space into kind and the rest, so a name containing spaces
    // stays whole.
    const QString kind = createdName.section(u' ', 0, 0);
    const QString name = createdName.section(u' ', 1);
    QString sql;
    if (kind == u"PROCEDURE")
        sql = QStringLiteral("select rdb$procedure_source from rdb$procedures where rdb$procedure_name = :p_nome "
                             "and rdb$package_name is null");
    else if (kind == u"FUNCTION")
        sql = QStringLiteral("select rdb$function_source from rdb$functions where rdb$function_name = :p_nome "
                             "and rdb$package_name is null");
    else if (kind == u"TRIGGER")
        sql = QStringLiteral("select rdb$trigger_source from rdb$triggers where rdb$trigger_name = :p_nome");
    else
        return {};
    Query q(connection, sql);
    q.bind(QStringLiteral(":p_nome"), name).exec();
    // No such object: a null string.
    if (!q.next())
        return {};
    const QString source = q.value(0).toString();
    // An object without a stored body gives an empty but non-null string, which tells it apart
    // from a missing object.
    return source.isNull() ? QStringLiteral("") : source;
}

} // namespace zedera::dbtool
