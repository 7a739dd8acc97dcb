/*
 * Brings a fleet database up to a target version in two phases. Planning, on one connection, reads
 * the version and catalogue and collects the step scripts above that version, the structure the
 * current scripts define that is missing, the code whose stored body differs, and guarded rows
 * into existing tables; it writes nothing. Running, on a new connection, executes each structural
 * statement by itself, then code, rows and the version record inside one WriteTransaction. A
 * DbError while planning becomes a ToolError saying nothing changed; one while running is handed
 * to failedRun with the catalogue read before.
 */
#include "schema/tool/Upgrade.h"

#include "schema/SchemaBuilder.h"
#include "schema/tool/Catalogue.h"
#include "schema/tool/DbTool.h"
#include "schema/tool/ScriptRun.h"
#include "schema/tool/SuiteTables.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zedera::dbtool {

namespace {

QString collapsed(const QString &text)
{
    // Collapses every run of whitespace to one space, so re-indented or re-wrapped bodies still
    // compare equal.
    return text.simplified();
}

// The stored body is what followed the header when the object was made; the header (name,
// parameters, table and event) is the script's own, so comparing the end is enough.
bool sameBody(const QString &statement, const QString &stored)
{
    const QString body = collapsed(stored);
    // An empty stored body never matches, so such an object is always replaced. Example: stored
    // "begin x = 1; end" matches "create procedure p as begin\n  x = 1;\nend".
    return !body.isEmpty() && collapsed(statement).endsWith(body);
}

QString createOrAlter(const QString &statement)
{
    // Group 1 keeps the leading whitespace and group 2 the kind: "  CREATE TRIGGER t" becomes "
    // create or alter TRIGGER t". A statement already reading "create or alter" does not match and
    // is left unchanged.
    static const QRegularExpression create(QStringLiteral("^(\\s*)create\\s+(procedure|function|trigger)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString s = statement;
    return s.replace(create, QStringLiteral("\\1create or alter \\2"));
}

QString described(const QString &createdName, bool replaced)
{
    // createdName is the kind, a space, then the name: "TABLE VKL_X" gives "TABLE" and "vkl_x".
    const QString kind = createdName.section(u' ', 0, 0);
    const QString name = createdName.section(u' ', 1).toLower();
    static const QHash<QString, QPair<QString, bool>> words = {
        {QStringLiteral("TABLE"), {QStringLiteral("tabela"), true}},
        {QStringLiteral("INDEX"), {QStringLiteral("índice"), false}},
        {QStringLiteral("GENERATOR"), {QStringLiteral("sequência"), true}},
        {QStringLiteral("EXCEPTION"), {QStringLiteral("exceção"), true}},
        {QStringLiteral("DOMAIN"), {QStringLiteral("domínio"), false}},
        {QStringLiteral("PROCEDURE"), {QStringLiteral("procedimento"), false}},
        {QStringLiteral("FUNCTION"), {QStringLiteral("função"), true}},
        {QStringLiteral("TRIGGER"), {QStringLiteral("gatilho"), false}},
    };
    // The bool chooses the feminine participle. ("FUNCTION F", replaced) gives "função f
    // atualizada". An unknown kind falls back to its own lower-case word, treated as masculine.
    const auto [noun, feminine] = words.value(kind, {kind.toLower(), false});
    const QString verb = replaced ? (feminine ? QStringLiteral("atualizada") : QStringLiteral("atualizado"))
                                  : (feminine ? QStringLiteral("criada") : QStringLiteral("criado"));
    return QStringLiteral("%1 %2 %3").arg(noun, name, verb);
}

// One statement to run, the line reported for it, and, for a guarded row, the required suite
// columns that were filled in.
struct Planned {
    QString statement;
    QString description;
    bool guarded = false; // a row that is inserted only when missing: reported only when it was
    QStringList filled;
};

// These kinds are only created when missing and never replaced; procedures, functions and triggers
// are compared with their stored source instead.
bool isStructure(const QString &createdName)
{
    static const QStringList kinds = {QStringLiteral("TABLE"), QStringLiteral("INDEX"),
                                      QStringLiteral("GENERATOR"), QStringLiteral("EXCEPTION"),
                                      QStringLiteral("DOMAIN")};
    return kinds.contains(createdName.section(u' ', 0, 0));
}

QString firstLine(const QString &statement)
{
    // Step statements are reported by their first line, trimmed and cut to 100 characters.
    return statement.section(u'\n', 0, 0).trimmed().left(100);
}

int recordedVersionRows(Connection &connection, int version)
{
    Query q(connection, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'VKL_VERSAO_BD'"));
    // The table is looked up first, so a database without it counts as zero rows and the count
    // below is never run.
    if (scalarInteger(q).value_or(0) == 0)
        return 0;
    Query v(connection, QStringLiteral("select count(*) from vkl_versao_bd where vb_versao = :p_versao"));
    v.bind(QStringLiteral(":p_versao"), version);
    return int(scalarInteger(v).value_or(0));
}

} // namespace

QMap<int, QString> upgradeSteps()
{
    QMap<int, QString> steps;
    const QDir dir(QStringLiteral(":/schema/sql/upgrade"));
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        bool ok = false;
        // The part before the first underscore is the version: "012_x.sql" gives 12. A name
        // without a numeric prefix is skipped. Of two files with the same number, the later name
        // in sorted order replaces the earlier one in the map.
        const int version = name.section(u'_', 0, 0).toInt(&ok);
        if (ok)
            steps.insert(version, dir.filePath(name));
    }
    return steps;
}

UpgradeReport upgradeFleet(const ConnectionSettings &settings, const QStringList &fleetScriptPaths,
                           const QMap<int, QString> &steps, int target)
{
    const QString file = settings.databaseName;
    // A server path cannot be checked from here, so only a local file is refused before any
    // connection is opened.
    if (!schema::isRemoteDatabase(file) && !QFileInfo::exists(file))
        throw ToolError(QStringLiteral("O arquivo %1 não existe.").arg(file));
    schema::fleetScripts(); // registers the compiled-in scripts before the step folder is read

    UpgradeReport report;
    report.to = target;
    QList<Planned> structure; // each committed on its own
    QList<Planned> inOneGo;   // code, rows and the version, in one transaction
    QSet<CatalogueObject> before;
    bool recordVersion = false;
    try {
        auto c = openConnection(settings);
        report.from = schema::databaseSchemaVersion(*c);
        if (report.from == 0)
            throw ToolError(QStringLiteral("O banco %1 não contém as tabelas do sistema de frota; instale-as com "
                                           "\"zedera-db install\". Nada foi alterado.")
                                .arg(file));
        if (report.from > target)
            throw ToolError(QStringLiteral("O banco %1 está na versão %2 do sistema de frota, mais nova que a "
                                           "deste programa (%3). Use a versão mais nova do zedera-db. "
                                           "Nada foi alterado.")
                                .arg(file)
                                .arg(report.from)
                                .arg(target));
        refuseUnsuitableSuite(*c, QStringLiteral("Nada foi alterado."));
        before = readCatalogue(*c);
        // Starts as the catalogue's names and grows with every planned creation, so a script
        // statement for an object a step already creates is not planned again.
        QSet<QString> present = catalogueNames(before);
        const QStringList suite = suiteTableNames();

        // The steps first, in order: later scripts may rely on what they add.
        QSet<QString> createdTables;
        for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
            // Only versions in (from, target] run: with from 3 and target 5, steps 4 and 5.
            if (it.key() <= report.from || it.key() > target)
                continue;
            for (const QString &s : readStatements({it.value()})) {
                if (isTransactionControl(s))
                    continue;
                const QString description =
                    QStringLiteral("passo da versão %1: %2").arg(it.key()).arg(firstLine(s));
                // A step's row statements wait for the transaction; its other statements run
                // before it as structure.
                if (isRowStatement(s)) {
                    inOneGo << Planned{s, description, false, {}};
                    continue;
                }
                structure << Planned{s, description, false, {}};
                for (const QString &name : createdNames({s})) {
                    present.insert(name);
                    // "TABLE " is six characters, so mid(6) leaves the table name. Rows into these
                    // tables are later taken whole, unguarded.
                    if (name.startsWith(QStringLiteral("TABLE ")))
                        createdTables.insert(name.mid(6));
                }
            }
        }

        QList<Planned> code;
        QList<Planned> rows;
        for (const QString &s : readStatements(fleetScriptPaths)) {
            if (isTransactionControl(s))
                continue;
            // Only the first name a statement creates decides how it is handled.
            const QStringList names = createdNames({s});
            if (!names.isEmpty()) {
                const QString &name = names.first();
                if (isStructure(name)) {
                    // Existing structure is left as it is, even when the script defines it
                    // differently.
                    if (!present.contains(name)) {
                        structure << Planned{s, described(name, false), false, {}};
                        present.insert(name);
                        if (name.startsWith(QStringLiteral("TABLE ")))
                            createdTables.insert(name.mid(6));
                    }
                    continue;
                }
                // A null source means the object is absent and the script runs as written; a
                // differing body is turned into create or alter.
                const QString stored = storedSource(*c, name);
                if (stored.isNull())
                    code << Planned{s, described(name, false), false, {}};
                else if (!sameBody(s, stored))
                    code << Planned{createOrAlter(s), described(name, true), false, {}};
                continue;
            }
            if (!isRowStatement(s))
                continue; // any other change of a table that exists comes with a step
            const QStringList targets = insertTargets(s);
            // Every target must be a table this run creates; an empty target list never qualifies.
            const bool intoNewTables =
                !targets.isEmpty() && std::all_of(targets.cbegin(), targets.cend(),
                                                  [&](const QString &t) { return createdTables.contains(t); });
            if (intoNewTables) {
                rows << Planned{s,
                                QStringLiteral("linhas incluídas em %1")
                                    .arg(targets.join(QStringLiteral(", ")).toLower()),
                                false,
                                {}};
            } else if (s.contains(QStringLiteral("not exists"), Qt::CaseInsensitive) && !targets.isEmpty()) {
                const CompletedInsert completed = completeSuiteInsert(*c, s, suite);
                // Guarded, so the row is reported only when the insert actually added it, together
                // with the columns the completion filled.
                rows << Planned{completed.statement, targets.first().toLower(), true, completed.filled};
            }
        }
        // Fixes the order inside the transaction: code, then the steps' rows, then the scripts'
        // rows.
        inOneGo = code + inOneGo + rows;
        // The version row is added only when none exists for the target, so a rerun adds no
        // duplicate.
        recordVersion = recordedVersionRows(*c, target) == 0;
    } catch (const DbError &e) {
        throw ToolError(
            QStringLiteral("Não foi possível atualizar o sistema de frota em %1: %2\nNada foi alterado.")
                .arg(file, e.message()));
    }

    QString failure;
    {
        auto c = openConnection(settings);
        try {
            // These run before the WriteTransaction is opened, not inside it.
            for (const Planned &p : std::as_const(structure)) {
                runStatement(*c, p.statement);
                report.done << p.description;
            }
            WriteTransaction tx(*c);
            for (const Planned &p : std::as_const(inOneGo)) {
                if (!p.guarded) {
                    runStatement(*c, p.statement);
                    report.done << p.description;
                    continue;
                }
                // Run through a Query so rowsAffected shows whether the guard let the row in. On
                // failure, the first 200 characters of the statement are appended to the message
                // and the SQL code is kept.
                Query q(*c, p.statement);
                try {
                    q.exec();
                } catch (const DbError &e) {
                    throw DbError(e.message() + QStringLiteral("\n") + p.statement.left(200), e.sqlCode());
                }
                // Zero rows means the row was already there, so nothing is reported.
                if (q.rowsAffected() > 0) {
                    report.done << QStringLiteral("%1 linha incluída em %2").arg(q.rowsAffected()).arg(p.description);
                    for (const QString &f : p.filled)
                        report.done << QStringLiteral("  coluna obrigatória preenchida: %1").arg(f);
                }
            }
            if (recordVersion) {
                schema::recordSchemaVersion(*c, target);
                report.done << QStringLiteral("versão %1 registrada").arg(target);
            }
            // Nothing changed: the transaction ends without a trace (rolled back on leaving).
            if (!report.done.isEmpty())
                tx.commit();
            return report;
        } catch (const DbError &e) {
            // Only the message is kept. The throw below sits outside this block, so the
            // transaction and the writing connection are out of scope before failedRun works on
            // the database.
            failure = e.message();
        }
    }
    throw failedRun(QStringLiteral("atualizar o sistema de frota"), settings, failure, before);
}

} // namespace zedera::dbtool
