/*
 * Implements the zedera-db command line. run reads the arguments, hands a matching extra command
 * its own options, and otherwise dispatches to create, install, upgrade or demo. createDatabase
 * makes the file, builds the schema with synchronous writes off, lets an optional callback fill
 * it, and turns writes back on; if any of these steps throws, it drops the database. installFleet
 * splits the scripts into object statements and row statements. On a first connection it checks
 * every precondition and completes the suite inserts before anything is written. On a second
 * connection it runs the objects, then all rows in one transaction; failedRun undoes a failed run
 * against a catalogue snapshot.
 */
#include "schema/tool/DbTool.h"

#include "schema/tool/Catalogue.h"
#include "schema/tool/ScriptRun.h"
#include "schema/tool/SuiteTables.h"
#include "schema/tool/Upgrade.h"
#include "schema/SchemaBuilder.h"
#include "schema/Version.h"
#include "schema/demo/DemoData.h"

#include <QFile>
#include <QFileInfo>
#include <ibase.h>

#include <memory>

namespace zedera::dbtool {

namespace {

// Removes a database the tool itself created. Dropping through the client library also works for
// a database on a server; a local file that is still there afterwards is deleted directly.
bool dropDatabase(const ConnectionSettings &settings)
{
    const QByteArray name = settings.databaseName.toUtf8();
    // The same attach parameters as a normal connection, so dropping uses the account given on the
    // command line.
    const QByteArray dpb = schema::attachParameters(settings);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_attach_database(status, short(name.size()), name.constData(), &db, short(dpb.size()),
                        dpb.constData());
    bool dropped = false;
    // Client library convention: status[0] == 1 with a nonzero status[1] means the call failed, so
    // the drop is tried only after a successful attach.
    if (!(status[0] == 1 && status[1] > 0)) {
        isc_drop_database(status, &db);
        dropped = !(status[0] == 1 && status[1] > 0);
    }
    // A server path has no local file to check, so the drop result alone decides.
    if (schema::isRemoteDatabase(settings.databaseName))
        return dropped;
    // Even when attach or drop failed, a local file is deleted directly; the result is whether the
    // file is gone afterwards.
    if (QFileInfo::exists(settings.databaseName))
        QFile::remove(settings.databaseName);
    return !QFileInfo::exists(settings.databaseName);
}

// Refuses in a fixed order: fleet tables already present, then suite tables missing, then name
// clashes. The first refusal found is the one reported, and nothing has been written yet.
void checkInstallPreconditions(Connection &connection, const QSet<CatalogueObject> &before,
                               const QStringList &statements)
{
    const QString file = connection.settings().databaseName;
    if (schema::hasFleetObjects(connection))
        throw ToolError(QStringLiteral("O banco %1 já contém as tabelas do sistema de frota; "
                                       "nada foi instalado.")
                            .arg(file));
    // Catalogue names are "KIND NAME" strings, so a suite table is looked up as "TABLE " plus its
    // upper-case name.
    const QSet<QString> present = catalogueNames(before);
    QStringList missing;
    for (const QString &table : suiteTableNames())
        if (!present.contains(QStringLiteral("TABLE ") + table))
            missing << table.toLower();
    if (!missing.isEmpty())
        throw ToolError(QStringLiteral("O banco %1 não contém as tabelas do sistema de administração "
                                       "que a frota usa: %2. Nada foi instalado.")
                            .arg(file, missing.join(QStringLiteral(", "))));
    // Tables, procedures and functions share their names in practice; any object of the name
    // counts as taken.
    QSet<QString> taken;
    // Keeps only the part after the first space, so "TABLE SETORES" becomes "SETORES" and a
    // procedure of that name also blocks a table of it.
    for (const QString &name : present)
        taken.insert(name.section(u' ', 1));
    QStringList clashes;
    // Every statement is scanned, row statements included, because createdNames picks out only
    // what creates objects.
    for (const QString &name : createdNames(statements))
        if (taken.contains(name.section(u' ', 1)))
            clashes << name.section(u' ', 1).toLower();
    if (!clashes.isEmpty())
        throw ToolError(QStringLiteral("O banco %1 já contém objetos com nomes usados pelo sistema de "
                                       "frota: %2. Nada foi instalado.")
                            .arg(file, clashes.join(QStringLiteral(", "))));
}

} // namespace

// Any DbError is replaced by a message naming the file, and the server's text is dropped.
void setForcedWrites(const ConnectionSettings &settings, bool on)
{
    try {
        schema::setForcedWrites(settings, on);
    } catch (const DbError &) {
        throw DbError(
            QStringLiteral("Não foi possível ajustar a gravação do banco %1.").arg(settings.databaseName));
    }
}

void createDatabase(const ConnectionSettings &settings, const std::function<void(Connection &)> &fill)
{
    // A failure here means the tool made no file (for example, one already exists), so nothing is
    // dropped.
    try {
        schema::createDatabaseFile(settings);
    } catch (const DbError &e) {
        throw ToolError(
            QStringLiteral("Não foi possível criar o banco %1: %2").arg(settings.databaseName, e.message()));
    }
    try {
        // Writes are switched off before the first attachment that builds the schema.
        setForcedWrites(settings, false);
        {
            // The connection is closed and destroyed at the end of this block, before forced
            // writes are switched back on.
            auto c = openConnection(settings);
            schema::createSchema(*c);
            // A default-constructed fill, as used by create, skips loading rows.
            if (fill)
                fill(*c);
            c->close();
        }
        setForcedWrites(settings, true);
    } catch (const std::exception &e) {
        // A DbError's own message is preferred over what(); other exceptions fall back to their
        // what() text.
        const QString reason = dynamic_cast<const DbError *>(&e) ? static_cast<const DbError &>(e).message()
                                                                 : QString::fromUtf8(e.what());
        // The outcome line tells the operator whether the created file is gone or must be deleted
        // by hand.
        const QString outcome = dropDatabase(settings)
                                    ? QStringLiteral("O arquivo criado foi removido.")
                                    : QStringLiteral("ATENÇÃO: não foi possível remover o arquivo criado; "
                                                     "apague-o antes de usar o sistema.");
        throw ToolError(QStringLiteral("Não foi possível criar o banco %1: %2\n%3")
                            .arg(settings.databaseName, reason, outcome));
    }
}

InstallReport installFleet(const ConnectionSettings &settings, const QStringList &scriptPaths)
{
    const QString file = settings.databaseName;
    // A server path cannot be checked on the local disk, so only local files are refused here.
    if (!schema::isRemoteDatabase(file) && !QFileInfo::exists(file))
        throw ToolError(QStringLiteral("O arquivo %1 não existe.").arg(file));

    QStringList objectStatements;
    QStringList rowStatements;
    const QStringList statements = readStatements(scriptPaths);
    for (const QString &s : statements) {
        // Script commit and rollback lines are discarded; the tool itself sets where the row
        // transaction ends.
        if (isTransactionControl(s))
            continue;
        (isRowStatement(s) ? rowStatements : objectStatements) << s;
    }

    // Everything that can be refused is refused here, before the first write.
    InstallReport report;
    QList<CompletedInsert> rows;
    QSet<CatalogueObject> before;
    // The checking connection lives only inside this try block, so it is released before writing
    // begins.
    try {
        auto c = openConnection(settings);
        before = readCatalogue(*c);
        checkInstallPreconditions(*c, before, statements);
        refuseUnsuitableSuite(*c, QStringLiteral("Nada foi instalado."));
        const QStringList suite = suiteTableNames();
        // A suite insert that needs a column with no neutral value throws DbError here, so the
        // install is refused with nothing written.
        for (const QString &s : std::as_const(rowStatements))
            rows << completeSuiteInsert(*c, s, suite);
    } catch (const DbError &e) {
        throw ToolError(QStringLiteral("Não foi possível instalar o sistema de frota em %1: %2\nNada foi instalado.")
                            .arg(file, e.message()));
    }
    // The schema version is recorded only when the scripts themselves create the version table.
    const bool versioned = createdNames(statements).contains(QStringLiteral("TABLE VKL_VERSAO_BD"));

    QString failure;
    {
        // A second connection for the writes, opened after all refusals have passed.
        auto c = openConnection(settings);
        try {
            // Each object statement commits on its own, before the row transaction starts.
            for (const QString &s : objectStatements)
                runStatement(*c, s);
            // All row writes share this transaction; it is committed only after every row and the
            // version record succeed.
            WriteTransaction tx(*c);
            for (const CompletedInsert &row : std::as_const(rows)) {
                // A statement with nothing filled is run unchanged.
                if (row.filled.isEmpty()) {
                    runStatement(*c, row.statement);
                    continue;
                }
                // A suite's own row of the same code is kept; only a row inserted was filled.
                Query q(*c, row.statement);
                q.exec();
                if (q.rowsAffected() > 0)
                    report.filled << row.filled;
            }
            if (versioned)
                schema::recordSchemaVersion(*c);
            tx.commit();
            return report;
        } catch (const DbError &e) {
            // The message is kept and the connection closes at the end of this scope, so the
            // cleanup below attaches afresh.
            failure = e.message();
        }
    }
    // Throws only when the return above was not reached, that is, after a DbError during writing.
    throw failedRun(QStringLiteral("instalar o sistema de frota"), settings, failure, before);
}

// Returns the error rather than throwing it; the caller throws it. leftOver holds either the
// objects that could not be dropped or the error that stopped the cleanup.
ToolError failedRun(const QString &what, const ConnectionSettings &settings, const QString &failure,
                    const QSet<CatalogueObject> &before)
{
    const QStringList leftOver = dropAddedObjects(settings, before);
    if (!leftOver.isEmpty())
        return ToolError(QStringLiteral("Não foi possível %1 em %2: %3\n"
                                        "ATENÇÃO: nem tudo o que foi criado pôde ser removido:\n%4")
                             .arg(what, settings.databaseName, failure, leftOver.join(u'\n')));
    return ToolError(QStringLiteral("Não foi possível %1 em %2: %3\nO banco foi deixado como estava.")
                         .arg(what, settings.databaseName, failure));
}

// Each problem goes on its own indented line, and the caller's outcome sentence comes last.
void refuseUnsuitableSuite(Connection &connection, const QString &outcome)
{
    const QStringList problems = checkSuiteColumns(connection);
    if (!problems.isEmpty())
        throw ToolError(QStringLiteral("As tabelas do sistema de administração em %1 não têm o que o sistema de "
                                       "frota lê:\n  %2\n%3")
                            .arg(connection.settings().databaseName, problems.join(QStringLiteral("\n  ")),
                                 outcome));
}

namespace {

const char *const kUsage =
    "Uso: zedera-db <comando> ARQUIVO [opções]\n"
    "  create ARQUIVO    cria um banco novo com todas as tabelas, sem movimentos\n"
    "  install ARQUIVO   instala as tabelas da frota num banco que já tem as do sistema de administração\n"
    "  demo ARQUIVO      cria um banco com um município de demonstração\n"
    "  upgrade ARQUIVO   traz um banco feito por uma versão anterior do programa para a atual\n"
    "  --version         mostra a versão do programa\n"
    "Opções:\n"
    "  --usuario NOME --senha SENHA   usuário do banco (padrão SYSDBA)\n"
    "  --veiculos N --meses N --semente N --hoje AAAA-MM-DD   tamanho e data da demonstração\n";

// Extra commands' usage lines are inserted just before the "  --version" line, so they are listed
// with the built-in commands.
QString usage(const QList<ExtraCommand> &extra)
{
    QString text = QString::fromUtf8(kUsage);
    QString commands;
    for (const ExtraCommand &c : extra)
        commands += c.usage;
    if (!commands.isEmpty())
        text.insert(text.indexOf(QStringLiteral("  --version")), commands);
    // trimmed removes the final newline of the fixed text.
    return text.trimmed();
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &err, const QList<ExtraCommand> &extra)
{
    // The command comes first; an extra command's own failure code holds even when the rest of
    // its command line cannot be read.
    int failureCode = 1;
    // Taken from the raw first argument before any parsing, so an extra command's refused command
    // line still exits with its own code.
    for (const ExtraCommand &c : extra)
        if (!arguments.isEmpty() && arguments.first() == c.name)
            failureCode = c.failureCode;
    try {
        // Only the argument list consisting of exactly "--version" prints the version.
        if (arguments == QStringList{QStringLiteral("--version")}) {
            out << QStringLiteral("zedera-db %1 (esquema da frota: versão %2)\n")
                       .arg(schema::programVersion())
                       .arg(schema::kSchemaVersion);
            out.flush();
            return 0;
        }
        const ToolArguments a = parseArguments(arguments, usage(extra));
        for (const ExtraCommand &c : extra) {
            if (a.command != c.name)
                continue;
            // Options start empty; each one given must be declared by the command.
            CommandArguments given{a.file, a.settings, {}};
            for (const auto &[option, value] : a.others) {
                if (!c.options.contains(option))
                    throw ToolError(QStringLiteral("Opção desconhecida: %1").arg(option));
                given.options.insert(option, value);
            }
            // The command's own exit code is returned unchanged; anything it throws reaches the
            // handlers below and yields failureCode.
            const int code = c.run(given, out, err);
            out.flush();
            err.flush();
            return code;
        }
        // Built-in commands accept no options beyond the account's, so the first leftover option
        // is refused.
        if (!a.others.isEmpty())
            throw ToolError(QStringLiteral("Opção desconhecida: %1").arg(a.others.first().first));
        if (a.command == u"create") {
            createDatabase(a.settings);
            out << QStringLiteral("Banco criado: %1\n").arg(a.file);
        } else if (a.command == u"install") {
            const InstallReport report = installFleet(a.settings, schema::fleetScripts());
            out << QStringLiteral("Sistema de frota instalado em %1\n").arg(a.file);
            if (!report.filled.isEmpty())
                out << QStringLiteral("Colunas obrigatórias das tabelas do sistema de administração preenchidas "
                                      "com valores neutros nas linhas incluídas:\n  %1\n")
                           .arg(report.filled.join(QStringLiteral("\n  ")));
        } else if (a.command == u"upgrade") {
            const UpgradeReport report = upgradeFleet(a.settings, schema::fleetScripts(), upgradeSteps());
            // No steps means nothing changed. Steps with equal from and to versions mean missing
            // parts were completed at the current version. Otherwise the version moved.
            if (report.done.isEmpty())
                out << QStringLiteral("O banco %1 já está na versão %2 do sistema de frota; nada foi alterado.\n")
                           .arg(a.file)
                           .arg(report.to);
            else if (report.from == report.to)
                out << QStringLiteral("Banco %1 completado na versão %2 do sistema de frota:\n  %3\n")
                           .arg(a.file)
                           .arg(report.to)
                           .arg(report.done.join(QStringLiteral("\n  ")));
            else
                out << QStringLiteral("Banco %1 atualizado da versão %2 para a versão %3 do sistema de frota:\n  %4\n")
                           .arg(a.file)
                           .arg(report.from)
                           .arg(report.to)
                           .arg(report.done.join(QStringLiteral("\n  ")));
        } else if (a.command == u"demo") {
            schema::DemoCounts counts;
            // counts is captured by reference and set inside createDatabase's fill step, so it
            // holds the loaded totals only after a successful create.
            createDatabase(a.settings, [&](Connection &c) { counts = schema::DemoData(a.demo).load(c); });
            out << QStringLiteral("Banco de demonstração criado: %1\n%2\n").arg(a.file, counts.summary());
        } else {
            throw ToolError(QStringLiteral("Comando desconhecido: %1\n%2").arg(a.command, usage(extra)));
        }
        out.flush();
        return 0;
    } catch (const ToolError &e) {
        // A ToolError's message is printed as it is; any other std::exception prints its what()
        // text.
        err << e.message() << u'\n';
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << u'\n';
    }
    err.flush();
    // Every failure path ends here with the command's failure code, 1 unless an extra command set
    // its own.
    return failureCode;
}

} // namespace zedera::dbtool
