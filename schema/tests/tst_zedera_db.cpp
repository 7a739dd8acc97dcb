#include "schema/tool/Catalogue.h"
#include "schema/tool/DbTool.h"
#include "schema/SchemaBuilder.h"
#include "schema/testsupport/TestDatabase.h"
#include "schema/demo/DemoData.h"

#include "schema/tool/Upgrade.h"
#include "schema/Version.h"

#include <QDir>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QtTest>

using namespace zedera;
using zedera::testing::TestDatabase;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(ZEDERA_DB_TOOL), arguments);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString newPath(const QString &name)
{
    static int n = 0;
    return TestDatabase::scratchDir() + QStringLiteral("/%1_%2.gdb").arg(name).arg(++n);
}

ConnectionSettings settingsFor(const QString &path)
{
    ConnectionSettings s;
    s.databaseName = path;
    return s;
}

qint64 count(Connection &c, const QString &sql)
{
    Query q(c, sql);
    return scalarInteger(q).value_or(-1);
}

// A municipality's database before the fleet arrives: the suite's tables with a few rows,
// including a supplier 0 of its own.
QString suiteDatabase()
{
    const QString path = TestDatabase::emptyFile();
    dbtool::setForcedWrites(settingsFor(path), false); // a scratch file: no need to wait for the disk
    auto c = TestDatabase::connect(settingsFor(path));
    for (const QString &script : schema::suiteScripts())
        schema::runResourceScript(*c, script);
    c->execute(u"insert into setores (st_exerc, st_cod, st_nome) values (2026, '01.01.00', 'GABINETE')"_qs);
    c->execute(
        u"insert into fornecedores (fo_cod, fo_nome, fo_fant) values (0, 'CAIXA INTERNA', 'CAIXA')"_qs);
    c->execute(u"insert into fornecedores (fo_cod, fo_nome, fo_fant) values (7, 'AUTO POSTO SOL', 'SOL')"_qs);
    c->execute(u"insert into material (mt_codigo, mt_descricao, mt_vrestoque, mt_estoque) "
               "values (1, 'GASOLINA', 600.00, 100.00)"_qs);
    return path;
}

// Every row of the suite tables the fixture fills, as text, to show that nothing changed.
QString suiteRows(Connection &c)
{
    QString all;
    for (const QString &table : {u"setores"_qs, u"fornecedores"_qs, u"material"_qs}) {
        Query q(c, QStringLiteral("select * from %1 order by 1, 2").arg(table));
        q.exec();
        while (q.next()) {
            for (int i = 0; i < q.raw().record().count(); ++i)
                all += q.value(i).toString() + u'|';
            all += u'\n';
        }
    }
    return all;
}

// A picture of a database that a change must not alter unnoticed: every user object, each table's
// columns in stored order with their types, and the stored body of each procedure and trigger.
QStringList catalogueDigest(Connection &c)
{
    QStringList digest;
    for (const dbtool::CatalogueObject &o : dbtool::readCatalogue(c)) {
        QString line = QStringLiteral("%1 %2 %3").arg(int(o.kind)).arg(o.owner, o.name);
        if (o.kind == dbtool::CatalogueObject::Table)
            for (const dbtool::ColumnInfo &col : dbtool::tableColumns(c, o.name))
                line += QStringLiteral(" | %1 %2 %3%4")
                            .arg(col.position)
                            .arg(col.name, col.typeName(), col.notNull ? u" NOT NULL"_qs : QString());
        const QString kind = o.kind == dbtool::CatalogueObject::Procedure ? u"PROCEDURE"_qs
                             : o.kind == dbtool::CatalogueObject::Trigger ? u"TRIGGER"_qs
                                                                           : QString();
        if (!kind.isEmpty())
            line += u" | "_qs + dbtool::storedSource(c, kind + u' ' + o.name).simplified();
        digest << line;
    }
    digest.sort();
    return digest;
}

// Every row of every user table, as text, in a fixed order.
QStringList allRows(Connection &c)
{
    QStringList rows;
    for (const dbtool::CatalogueObject &o : dbtool::readCatalogue(c)) {
        // The tables whose rows an upgrade writes by design are checked on their own.
        if (o.kind != dbtool::CatalogueObject::Table || o.name == u"VKL_VERSAO_BD" || o.name == u"VKL_NUMERO_ORD_SERV")
            continue;
        Query q(c, QStringLiteral("select * from %1").arg(o.name));
        q.exec();
        while (q.next()) {
            QString row = o.name;
            for (int i = 0; i < q.raw().record().count(); ++i)
                row += u'|' + q.value(i).toString();
            rows << row;
        }
    }
    rows.sort();
    return rows;
}

// A database as version 1 of the program made it: the frozen scripts of that version, run as
// that version's tool ran them, and a demo municipality's rows.
QString versionOneDatabase()
{
    const QString path = TestDatabase::emptyFile();
    auto c = TestDatabase::connect(settingsFor(path));
    const QString root = qEnvironmentVariable("ZEDERA_SOURCE_DIR") + u"/schema/tests/schema_v1/"_qs;
    for (const QString &folder : {u"suite"_qs, u"fleet"_qs}) {
        const QDir dir(root + folder);
        const QStringList scripts = dir.entryList({u"*.sql"_qs}, QDir::Files, QDir::Name);
        if (scripts.isEmpty())
            qFatal("the frozen scripts of version 1 are missing from %s", qPrintable(dir.path()));
        for (const QString &name : scripts) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(f.fileName()));
            schema::runScript(*c, QString::fromUtf8(f.readAll()));
        }
    }
    schema::DemoOptions options;
    options.today = QDate(2026, 3, 10);
    options.vehicles = 3;
    options.months = 2;
    schema::DemoData(options).load(*c);
    return path;
}

QString writeScript(const QString &text)
{
    // The application owns it: it lives until the test program ends, and goes (with its file) then.
    auto *file = new QTemporaryFile(TestDatabase::scratchDir() + QStringLiteral("/extra_XXXXXX.sql"),
                                    QCoreApplication::instance());
    file->setAutoRemove(true);
    file->open();
    file->write(text.toUtf8());
    file->close();
    return file->fileName();
}

} // namespace

class TestZederaDb : public QObject {
    Q_OBJECT
private slots:
    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("existingFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("create over a file") << QStringList{u"create"_qs} << true << u"já existe"_qs;
        QTest::newRow("demo over a file") << QStringList{u"demo"_qs} << true << u"já existe"_qs;
        QTest::newRow("install into nothing") << QStringList{u"install"_qs} << false << u"não existe"_qs;
        QTest::newRow("unknown command") << QStringList{u"apagar"_qs} << false << u"Comando desconhecido"_qs;
        QTest::newRow("no file") << QStringList{} << false << u"Uso: zedera-db"_qs;
        QTest::newRow("bad size") << QStringList{u"demo"_qs, u"--veiculos"_qs, u"zero"_qs} << false
                                  << u"Valor inválido para --veiculos"_qs;
    }

    // The tool never overwrites or half-builds: a refusal is a message, a non-zero exit, and the
    // file as it was (or no file at all).
    void commandLineRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, existingFile);
        QFETCH(QString, message);
        const QString path = newPath(u"cli"_qs);
        const QByteArray content = "not a database, but somebody's file";
        if (existingFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (!arguments.isEmpty())
            arguments.insert(1, path);
        const ToolRun r = runTool(arguments);
        QCOMPARE_NE(r.exitCode, 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        if (existingFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // The audit's 1 means "problems found": a command line it cannot run with ends in 2.
    void auditCommandLineRefusalsEndInTwo()
    {
        const struct {
            QStringList arguments;
            QString message;
        } cases[] = {
            {{u"verificar"_qs}, u"Uso: zedera-db"_qs},
            {{u"verificar"_qs, newPath(u"v"_qs), u"--mes"_qs, u"2025-01"_qs}, u"Opção desconhecida: --mes"_qs},
            {{u"verificar"_qs, newPath(u"v"_qs), u"--veiculo"_qs}, u"--veiculo"_qs},
            {{u"verificar"_qs, newPath(u"v"_qs)}, u"não existe"_qs},
        };
        for (const auto &c : cases) {
            const ToolRun r = runTool(c.arguments);
            QVERIFY2(r.exitCode == 2, qPrintable(c.arguments.join(u' ') + u": "_qs + QString::number(r.exitCode) + r.err));
            QVERIFY2(r.err.contains(c.message), qPrintable(r.err));
        }
    }

    void installAddsOursAndKeepsTheSuitesRows()
    {
        const QString path = suiteDatabase();
        QString rowsBefore;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            rowsBefore = suiteRows(*c);
        }
        ToolRun r = runTool({u"install"_qs, path});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QSet<dbtool::CatalogueObject> installed;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            QVERIFY(schema::hasFleetObjects(*c));
            QCOMPARE(suiteRows(*c), rowsBefore);
            QCOMPARE(count(*c, u"select count(*) from vkl_linhas where li_cod = 0"_qs), 1);
            QCOMPARE_GT(count(*c, u"select count(*) from vkl_cores"_qs), 0);
            // The code and trigger came along: an item's value reaches its entry's total.
            QCOMPARE(
                count(
                    *c,
                    u"select count(*) from rdb$triggers where rdb$trigger_name = 'TR_ITENS_MANUT_VEIC_TOTAL'"_qs),
                1);
            QCOMPARE(count(*c, u"select cast(f_right('2026' || '07', 2) as integer) from rdb$database"_qs),
                     7);
            installed = dbtool::readCatalogue(*c);
        }

        r = runTool({u"install"_qs, path});
        QCOMPARE_NE(r.exitCode, 0);
        QVERIFY2(r.err.contains(u"já contém as tabelas do sistema de frota"_qs), qPrintable(r.err));
        auto c = TestDatabase::connect(settingsFor(path));
        QVERIFY(dbtool::readCatalogue(*c) == installed);
    }

    // An install that fails late is undone, with the server's text (a suite's own trigger that
    // refuses supplier 0 among them); one the database is unfit for (a suite column the program
    // reads missing, or of a type it cannot use) is refused before anything is written. Either
    // way the catalogue and the rows stay as they were.
    void failedInstallLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QString>("prepare"); // run on the suite database first
        QTest::addColumn<QString>("extra");   // an extra script after ours, to fail late
        QTest::addColumn<QString>("message");
        QTest::newRow("an object fails after ours were made")
            << QString() << u"create table vkl_quebrada (x tipo_que_nao_existe);"_qs
            << u"O banco foi deixado como estava"_qs;
        QTest::newRow("a row fails after suite rows were changed")
            << QString()
            << u"update fornecedores set fo_nome = 'ALTERADO';\ninsert into vkl_linhas values (0, 'DE NOVO');"_qs
            << u"O banco foi deixado como estava"_qs;
        QTest::newRow("a suite table is missing") << u"drop table proj_almoxarifado"_qs << QString()
                                                  << u"não contém as tabelas do sistema de administração"_qs;
        QTest::newRow("one of our index names is taken")
            << u"create index ix_vkl_veiculos_nro on setores (st_nome)"_qs << QString()
            << u"já contém objetos"_qs;
        QTest::newRow("our function's name is taken")
            << u"create procedure f_right as begin end"_qs << QString() << u"já contém objetos"_qs;

        QTest::newRow("a suite trigger refuses supplier 0")
            << u"delete from fornecedores where fo_cod = 0;\n"
               "create exception e_fornecedor 'Fornecedor sem CNPJ não é aceito pelo setor de compras';\n"
               "SET TERM ^ ;\n"
               "create trigger tr_fornecedor_cnpj for fornecedores before insert as begin "
               "if (new.fo_nome = 'SEM FORNECEDOR') then exception e_fornecedor; end^\n"
               "SET TERM ; ^"_qs
            << QString() << u"Fornecedor sem CNPJ não é aceito pelo setor de compras"_qs;
        QTest::newRow("a column the program reads is missing")
            << u"alter table fornecedores drop fo_fant"_qs
            << QString() << u"fornecedores.fo_fant: coluna não encontrada"_qs;
        QTest::newRow("a price of floating point")
            << u"alter table material drop mt_vrestoque;\nalter table material add mt_vrestoque double precision"_qs
            << QString() << u"material.mt_vrestoque: é DOUBLE PRECISION"_qs;
        QTest::newRow("a code of text")
            << u"alter table itens_solicitacao_entrada drop ise_material;\n"
               "alter table itens_solicitacao_entrada add ise_material varchar(10)"_qs
            << QString()
            << u"itens_solicitacao_entrada.ise_material: é VARCHAR(10); o sistema de frota precisa de um número "
               "inteiro"_qs;
        QTest::newRow("insurers in another order")
            << u"alter table seguradoras_patrim alter sg_fone position 2"_qs
            << QString() << u"seguradoras_patrim: o sistema de frota grava as colunas sg_cod, sg_nome"_qs;
        QTest::newRow("a log event too narrow")
            << u"alter table acessos drop evento;\nalter table acessos add evento varchar(5)"_qs
            << QString() << u"acessos.evento: é VARCHAR(5); o sistema de frota grava até 7 caracteres"_qs;
    }

    void failedInstallLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, extra);
        QFETCH(QString, message);
        const QString path = suiteDatabase();
        QStringList before;
        QString rowsBefore;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            schema::runScript(*c, prepare);
            before = catalogueDigest(*c);
            rowsBefore = suiteRows(*c);
        }
        QStringList scripts = schema::fleetScripts();
        if (!extra.isEmpty())
            scripts << writeScript(extra);
        try {
            dbtool::installFleet(settingsFor(path), scripts);
            QFAIL("the install went through");
        } catch (const dbtool::ToolError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        auto c = TestDatabase::connect(settingsFor(path));
        QCOMPARE(catalogueDigest(*c), before);
        QCOMPARE(suiteRows(*c), rowsBefore);
    }

    // A municipality's suppliers carry further required columns of every kind. The supplier of
    // code 0 gets a neutral value in each of those without a default, read from the catalogue,
    // and the tool lists them; columns with a default or computed by the server are left alone.
    void installFillsTheSuitesRequiredColumns()
    {
        const QString path = TestDatabase::emptyFile();
        {
            auto c = TestDatabase::connect(settingsFor(path));
            for (const QString &script : schema::suiteScripts())
                schema::runResourceScript(*c, script);
            schema::runScript(*c, u"drop table fornecedores;\n"
                                  "create domain d_cnpj as varchar(14) not null;\n"
                                  "create table fornecedores (fo_cod integer not null primary key, "
                                  "fo_nome varchar(40), fo_fant varchar(40), fo_cnpj d_cnpj, "
                                  "fo_cadastro date not null, fo_hora time not null, fo_alterado timestamp not null, "
                                  "fo_ativo smallint not null, fo_limite numeric(18,2) not null, "
                                  "fo_obs blob sub_type text not null, fo_sigla char(3) not null, "
                                  "fo_pessoa char(1) default 'J' not null, fo_rotulo computed by (fo_nome || '-'), "
                                  "fo_site varchar(60));"_qs);
        }
        const ToolRun r = runTool({u"install"_qs, path});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        for (const QString &line : {u"fornecedores.fo_cnpj VARCHAR(14) = texto vazio"_qs,
                                    u"fornecedores.fo_cadastro DATE = data de hoje"_qs,
                                    u"fornecedores.fo_hora TIME = 00:00:00"_qs,
                                    u"fornecedores.fo_alterado TIMESTAMP = hoje, 00:00:00"_qs,
                                    u"fornecedores.fo_ativo SMALLINT = 0"_qs,
                                    u"fornecedores.fo_limite NUMERIC(18,2) = 0"_qs,
                                    u"fornecedores.fo_obs BLOB SUB_TYPE TEXT = texto vazio"_qs,
                                    u"fornecedores.fo_sigla CHAR(3) = texto vazio"_qs})
            QVERIFY2(r.out.contains(line), qPrintable(line + u"\n"_qs + r.out));
        for (const QString &left : {u"fo_pessoa"_qs, u"fo_rotulo"_qs, u"fo_site"_qs})
            QVERIFY2(!r.out.contains(left), qPrintable(r.out));

        auto c = TestDatabase::connect(settingsFor(path));
        Query q(*c, u"select fo_nome, fo_cnpj, fo_cadastro, fo_ativo, fo_limite, fo_pessoa, fo_site, "
                    "cast(fo_alterado as date) - current_date from fornecedores where fo_cod = 0"_qs);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"fo_nome"_qs), u"SEM FORNECEDOR"_qs);
        QCOMPARE(q.text(u"fo_cnpj"_qs), QString());
        QCOMPARE(q.date(u"fo_cadastro"_qs), QDate::currentDate());
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.text(u"fo_pessoa"_qs), u"J"_qs);
        QVERIFY(q.isNull(u"fo_site"_qs));
        QCOMPARE(q.value(7).toInt(), 0);
        QCOMPARE(schema::databaseSchemaVersion(*c), schema::kSchemaVersion);
    }

    // A database made by version 1 (before databases recorded their version) is brought to the
    // current schema: afterwards it describes itself exactly as a new database does, keeps every
    // row, and a second run finds nothing to do. Step 2 keeps the year's service-order numbers:
    // every number the orders hold, once, even one two companies share from earlier use.
    void upgradeFromVersionOne()
    {
        const QString path = versionOneDatabase();
        QStringList rowsBefore;
        QStringList orderNumbers;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            QCOMPARE(schema::databaseSchemaVersion(*c), 1);
            // Two companies sharing a number of one year, as two workstations could store it.
            c->execute(u"insert into vkl_empr_usu values(98, 'EMPRESA A')"_qs);
            c->execute(u"insert into vkl_empr_usu values(99, 'EMPRESA B')"_qs);
            for (const char *empresa : {"98", "99"})
                c->execute(QStringLiteral("insert into vkl_ord_serv select %1, 2019, 5, os_motorista, os_dt_requer, "
                                          "os_hr_requer, os_veic, os_km_requer, os_tipo_def, null, null, null, null, "
                                          "os_causa, null, null, 'C' from vkl_ord_serv rows 1")
                               .arg(QLatin1StringView(empresa)));
            rowsBefore = allRows(*c);
            QCOMPARE_GT(rowsBefore.size(), 100);
            Query q(*c, u"select distinct os_ano || '/' || os_nro from vkl_ord_serv"_qs);
            q.exec();
            while (q.next())
                orderNumbers << q.value(0).toString();
            QCOMPARE_GT(orderNumbers.size(), 2);
        }
        ToolRun r = runTool({u"upgrade"_qs, path});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(u"tabela vkl_versao_bd criada"_qs), qPrintable(r.out));
        QVERIFY2(r.out.contains(u"passo da versão 2: create table vkl_numero_ord_serv"_qs), qPrintable(r.out));
        QVERIFY2(r.out.contains(u"versão 2 registrada"_qs), qPrintable(r.out));
        {
            auto c = TestDatabase::connect(settingsFor(path));
            Query q(*c, u"select nos_ano || '/' || nos_nro from vkl_numero_ord_serv"_qs);
            q.exec();
            QStringList kept;
            while (q.next())
                kept << q.value(0).toString();
            kept.sort();
            orderNumbers.sort();
            QCOMPARE(kept, orderNumbers);
        }

        QStringList upgraded;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            auto fresh = TestDatabase::connect(TestDatabase::fresh());
            upgraded = catalogueDigest(*c);
            QCOMPARE(upgraded, catalogueDigest(*fresh));
            QCOMPARE(allRows(*c), rowsBefore);
            QCOMPARE(schema::databaseSchemaVersion(*c), schema::kSchemaVersion);
        }

        r = runTool({u"upgrade"_qs, path});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(u"nada foi alterado"_qs), qPrintable(r.out));
        auto c = TestDatabase::connect(settingsFor(path));
        QCOMPARE(catalogueDigest(*c), upgraded);
        QCOMPARE(allRows(*c), rowsBefore);
        QCOMPARE(count(*c, u"select count(*) from vkl_versao_bd"_qs), 1);
    }

    // What the first real upgrade will do, on a step of our own: a column appended to a table
    // that exists and filled in the same run; a step that fails leaves the database as it was.
    void upgradeSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("a column appended and filled")
            << u"alter table vkl_linhas add li_obs varchar(20);\n"
               "update vkl_linhas set li_obs = 'SEM LINHA' where li_cod = 0;"_qs
            << true;
        QTest::newRow("a step whose data does not fit")
            << u"alter table vkl_linhas add li_obs varchar(3);\n"
               "update vkl_linhas set li_obs = 'SEM LINHA' where li_cod = 0;"_qs
            << false;
    }

    void upgradeSteps()
    {
        QFETCH(QString, step);
        QFETCH(bool, succeeds);
        const ConnectionSettings settings = TestDatabase::fresh();
        QStringList catalogueBefore;
        QStringList rowsBefore;
        {
            auto c = TestDatabase::connect(settings);
            catalogueBefore = catalogueDigest(*c);
            rowsBefore = allRows(*c);
        }
        const QMap<int, QString> steps = {{schema::kSchemaVersion + 1, writeScript(step)}};
        try {
            const dbtool::UpgradeReport report =
                dbtool::upgradeFleet(settings, schema::fleetScripts(), steps, schema::kSchemaVersion + 1);
            QVERIFY(succeeds);
            QCOMPARE(report.from, schema::kSchemaVersion);
            QVERIFY2(report.done.join(u'\n').contains(u"passo da versão"_qs), qPrintable(report.done.join(u'\n')));
        } catch (const dbtool::ToolError &e) {
            QVERIFY2(!succeeds, qPrintable(e.message()));
            QVERIFY2(e.message().contains(u"O banco foi deixado como estava"_qs), qPrintable(e.message()));
        }
        auto c = TestDatabase::connect(settings);
        if (succeeds) {
            QCOMPARE(schema::databaseSchemaVersion(*c), schema::kSchemaVersion + 1);
            const QList<dbtool::ColumnInfo> columns = dbtool::tableColumns(*c, u"VKL_LINHAS"_qs);
            QCOMPARE(columns.last().name, u"LI_OBS"_qs);
            QCOMPARE(count(*c, u"select count(*) from vkl_linhas where li_obs = 'SEM LINHA'"_qs), 1);
        } else {
            QCOMPARE(catalogueDigest(*c), catalogueBefore);
            QCOMPARE(allRows(*c), rowsBefore);
            QCOMPARE(schema::databaseSchemaVersion(*c), schema::kSchemaVersion);
        }
    }

    // Upgrade refuses what it cannot bring along, and writes nothing.
    void upgradeRefusals_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("message");
        QTest::newRow("newer than the program")
            << true << u"insert into vkl_versao_bd values (99, current_timestamp)"_qs
            << u"está na versão 99 do sistema de frota, mais nova que a deste programa"_qs;
        QTest::newRow("fleet never installed") << false << QString() << u"zedera-db install"_qs;
        QTest::newRow("a column the program reads is missing")
            << true << u"alter table proj_almoxarifado drop pra_usando"_qs
            << u"proj_almoxarifado.pra_usando: coluna não encontrada"_qs;
    }

    void upgradeRefusals()
    {
        QFETCH(bool, installed);
        QFETCH(QString, prepare);
        QFETCH(QString, message);
        const QString path = installed ? TestDatabase::freshFile() : suiteDatabase();
        QStringList before;
        {
            auto c = TestDatabase::connect(settingsFor(path));
            if (!prepare.isEmpty())
                c->execute(prepare);
            before = catalogueDigest(*c);
        }
        const ToolRun r = runTool({u"upgrade"_qs, path});
        QCOMPARE_NE(r.exitCode, 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(r.err.contains(u"Nada foi alterado"_qs), qPrintable(r.err));
        auto c = TestDatabase::connect(settingsFor(path));
        QCOMPARE(catalogueDigest(*c), before);
    }

    void versionOption()
    {
        const ToolRun r = runTool({u"--version"_qs});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.trimmed(), QStringLiteral("zedera-db %1 (esquema da frota: versão %2)")
                                      .arg(schema::programVersion())
                                      .arg(schema::kSchemaVersion));
    }

    // A load that fails half way leaves no database behind for the program to open.
    void failedCreationRemovesTheFile()
    {
        const QString path = newPath(u"failed"_qs);
        schema::DemoOptions options;
        options.today = QDate(2026, 5, 20);
        options.vehicles = 2;
        options.months = 1;
        try {
            dbtool::createDatabase(settingsFor(path), [&](Connection &c) {
                schema::DemoData(options).load(c);
                c.execute(u"insert into vkl_veiculos (ve_cod) values (1)"_qs);
            });
            QFAIL("the creation went through");
        } catch (const dbtool::ToolError &e) {
            QVERIFY2(e.message().contains(u"removido"_qs), qPrintable(e.message()));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    void demoOdometersFollowTheRule()
    {
        // A period that crosses the turn of the year: sequences restart, both exercises are used.
        const QString path = newPath(u"demo"_qs);
        const ToolRun r = runTool({u"demo"_qs, path, u"--hoje"_qs, u"2026-02-10"_qs, u"--meses"_qs, u"4"_qs});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        auto c = TestDatabase::connect(settingsFor(path));

        // Each trip's accumulated odometer is the previous one plus the kilometres since the
        // previous return, a whole turn added when the reading did not grow; an open trip (the
        // vehicle's last) repeats the previous value.
        const QString trips =
            u"select mv_veic, mv_tp_movto tp, mv_km_saida dep, mv_km_retorno ret, mv_km_acum acc, "
            "ve_km_virada v, "
            "lag(mv_km_acum) over (partition by mv_veic order by mv_dt_saida, mv_hr_saida) pacc, "
            "lag(mv_km_retorno) over (partition by mv_veic order by mv_dt_saida, mv_hr_saida) pret, "
            "lead(mv_seq) over (partition by mv_veic order by mv_dt_saida, mv_hr_saida) nxt "
            "from vkl_movto_veic join vkl_veiculos on ve_cod = mv_veic"_qs;
        QCOMPARE(count(*c, u"select count(*) from ("_qs + trips +
                               u") where tp = 'R' and acc <> coalesce(pacc, 0) + ret - coalesce(pret, 0) "
                               "+ iif(ret - coalesce(pret, 0) <= 0, v, 0)"_qs),
                 0);
        QCOMPARE(
            count(
                *c,
                u"select count(*) from ("_qs + trips +
                    u") where tp = 'S' and (nxt is not null or acc <> iif(coalesce(pacc, 0) <> 0, pacc, dep))"_qs),
            0);
        QCOMPARE(count(*c, u"select count(*) from ("_qs + trips + u") where acc < pacc"_qs), 0);
        // The fixture must really turn an odometer and leave trips open.
        QCOMPARE_GT(count(*c, u"select count(*) from ("_qs + trips + u") where tp = 'R' and ret < pret"_qs),
                    0);
        QCOMPARE_GT(count(*c, u"select count(*) from vkl_movto_veic where mv_tp_movto = 'S'"_qs), 0);

        // Fuellings follow the same rule between fuellings; without control they repeat the
        // previous reading and accumulated value.
        const QString fuel = u"select ma_km km, ma_km_acum acc, ma_km_contr ctl, ve_km_virada v, "
                             "lag(ma_km_acum) over (partition by ma_veic order by ma_data, ma_km_acum) pacc, "
                             "lag(ma_km) over (partition by ma_veic order by ma_data, ma_km_acum) pkm "
                             "from vkl_movto_abast join vkl_veiculos on ve_cod = ma_veic"_qs;
        QCOMPARE(count(*c, u"select count(*) from ("_qs + fuel +
                               u") where (ctl = 'S' and acc <> coalesce(pacc, 0) + km - coalesce(pkm, 0) "
                               "+ iif(km - coalesce(pkm, 0) <= 0, v, 0)) "
                               "or (ctl = 'N' and (acc <> coalesce(pacc, 0) or km <> coalesce(pkm, 0)))"_qs),
                 0);
        QCOMPARE_GT(count(*c, u"select count(*) from ("_qs + fuel + u") where ctl = 'S' and km < pkm"_qs), 0);
        QCOMPARE_GT(count(*c, u"select count(*) from vkl_movto_abast where ma_km_contr = 'N'"_qs), 0);

        // Trips keep the current odometer: it is the last trip's return, or its departure while open.
        QCOMPARE(
            count(*c,
                  u"select count(*) from vkl_veiculos where ve_km_atual <> "
                  "(select first 1 iif(mv_km_retorno >= 1, mv_km_retorno, mv_km_saida) from vkl_movto_veic "
                  "where mv_veic = ve_cod order by mv_dt_saida desc, mv_hr_saida desc) "
                  "and exists (select 1 from vkl_movto_veic where mv_veic = ve_cod)"_qs),
            0);
        // No reading the windows would refuse: 0, or above the rollover point.
        QCOMPARE(count(*c,
                       u"select count(*) from vkl_movto_veic join vkl_veiculos on ve_cod = mv_veic "
                       "where mv_km_saida < 1 or mv_km_saida > ve_km_virada "
                       "or (mv_tp_movto = 'R' and (mv_km_retorno < 1 or mv_km_retorno > ve_km_virada))"_qs),
                 0);
    }

    void demoRowsAreWhatTheProgramShows()
    {
        const QString path = newPath(u"rows"_qs);
        schema::DemoOptions options;
        options.today = QDate(2026, 2, 10);
        schema::DemoCounts counts;
        dbtool::createDatabase(settingsFor(path),
                               [&](Connection &c) { counts = schema::DemoData(options).load(c); });
        auto c = TestDatabase::connect(settingsFor(path));

        const QList<QPair<QString, int>> tables = {{u"vkl_veiculos"_qs, counts.vehicles},
                                                   {u"vkl_motoristas"_qs, counts.drivers},
                                                   {u"vkl_movto_veic"_qs, counts.trips},
                                                   {u"vkl_movto_abast"_qs, counts.fuellings},
                                                   {u"vkl_manut_veic"_qs, counts.maintenance},
                                                   {u"vkl_itens_manut_veic"_qs, counts.maintenanceItems},
                                                   {u"vkl_licenciamento"_qs, counts.licensing},
                                                   {u"vkl_multas"_qs, counts.fines},
                                                   {u"vkl_seguros"_qs, counts.insurance},
                                                   {u"vkl_doc_veic"_qs, counts.documents},
                                                   {u"vkl_ord_serv"_qs, counts.serviceOrders},
                                                   {u"vkl_cad_lub"_qs, counts.lubrications}};
        for (const auto &[table, expected] : tables) {
            QVERIFY2(expected > 0, qPrintable(table));
            QCOMPARE(count(*c, u"select count(*) from "_qs + table), expected);
        }
        QCOMPARE(counts.vehicles, 20);
        QCOMPARE(count(*c, u"select count(*) from vkl_parametros where pr_ano in (2025, 2026)"_qs), 2);

        // The windows list through inner joins: a row missing a partner would vanish from them.
        QCOMPARE(count(*c,
                       u"select count(*) from vkl_veiculos, vkl_tipo_combust, vkl_tipo_veic, vkl_motoristas, "
                       "setores, proj_almoxarifado where ve_tipo_combust = tc_cod and ve_tipo_veic = tv_cod "
                       "and ve_motorista_padrao = mo_cod and ve_ano_setor = st_exerc and ve_setor = st_cod "
                       "and ve_proj = pra_proj and ve_sproj = pra_sproj"_qs),
                 counts.vehicles);
        QCOMPARE(
            count(*c,
                  u"select count(*) from vkl_movto_veic, vkl_motoristas, vkl_destinos, setores, vkl_linhas "
                  "where mv_motorista = mo_cod and mv_destino = de_cod and mv_ano = st_exerc "
                  "and mv_setor = st_cod and mv_linha = li_cod"_qs),
            counts.trips);
        QCOMPARE(
            count(*c,
                  u"select count(*) from vkl_movto_abast, vkl_motoristas, vkl_tipo_combust, fornecedores, "
                  "vkl_empr_usu where ma_motorista = mo_cod and ma_combust = tc_cod and ma_forn = fo_cod "
                  "and ma_usuario = eu_cod"_qs),
            counts.fuellings);
        QCOMPARE(count(*c,
                       u"select count(*) from vkl_doc_veic, vkl_veiculos, vkl_cores, vkl_tp_veic_doc, "
                       "vkl_tipo_combust, vkl_espec_veic, vkl_tipos_carroc, vkl_restricoes, vkl_categorias "
                       "where dv_veic = ve_cod and dv_cor = cor_cod and dv_tipo = tvd_cod "
                       "and dv_combust = tc_cod and dv_especie = esv_cod and dv_carroceria = tpc_cod "
                       "and dv_restricao = rt_cod and dv_categoria = cat_cod"_qs),
                 counts.documents);
        // Sequences start at 1 for every exercise and vehicle and leave no gap.
        const QStringList sequences[] = {{u"mv_seq"_qs, u"vkl_movto_veic"_qs, u"mv_ano, mv_veic"_qs},
                                         {u"ma_seq"_qs, u"vkl_movto_abast"_qs, u"ma_ano, ma_veic"_qs},
                                         {u"mtv_seq"_qs, u"vkl_manut_veic"_qs, u"mtv_ano, mtv_veic"_qs}};
        for (const QStringList &s : sequences)
            QCOMPARE(
                count(*c, QStringLiteral("select count(*) from (select count(*) n, min(%1) lo, max(%1) hi "
                                         "from %2 group by %3) where n <> hi or lo <> 1")
                              .arg(s[0], s[1], s[2])),
                0);
        QCOMPARE_GT(count(*c, u"select count(distinct mv_ano) from vkl_movto_veic"_qs), 1);
        QCOMPARE(count(*c,
                       u"select count(*) from vkl_manut_veic where mtv_vr_total <> (select sum(imtv_valor) "
                       "from vkl_itens_manut_veic where imtv_ano = mtv_ano and imtv_seq = mtv_seq "
                       "and imtv_veic = mtv_veic)"_qs),
                 0);
        // A fuelling is worth its litres at the day's price of the fuel, as the window proposes it.
        QCOMPARE(count(*c,
                       u"select count(*) from vkl_movto_abast join vkl_tipo_combust on tc_cod = ma_combust "
                       "where ma_valor <> cast(ma_qtde * (select first 1 cast(mo_vrunit as numeric(18,2)) "
                       "from movimento_materiais where mo_material = tc_material and mo_mov = 'E' "
                       "and mo_data <= ma_data order by mo_data desc) as numeric(18,2))"_qs),
                 0);
    }

    void demoIsRepeatable()
    {
        auto digest = [](quint32 seed) {
            const QString path = newPath(u"repeat"_qs);
            schema::DemoOptions options;
            options.today = QDate(2026, 9, 15);
            options.vehicles = 4;
            options.months = 2;
            options.seed = seed;
            dbtool::createDatabase(settingsFor(path),
                                   [&](Connection &c) { schema::DemoData(options).load(c); });
            auto c = TestDatabase::connect(settingsFor(path));
            Query q(*c, u"select (select count(*) || ':' || sum(mv_km_acum) || ':' || sum(mv_motorista) "
                        "from vkl_movto_veic) || '/' || (select sum(ma_valor) || ':' || sum(ma_km_acum) "
                        "from vkl_movto_abast) || '/' || (select sum(mtv_vr_total) from vkl_manut_veic) "
                        "from rdb$database"_qs);
            q.exec();
            q.next();
            return q.value(0).toString();
        };
        const QString first = digest(7);
        QCOMPARE(digest(7), first);
        QCOMPARE_NE(digest(8), first);
    }
};

QTEST_GUILESS_MAIN(TestZederaDb)
#include "tst_zedera_db.moc"
