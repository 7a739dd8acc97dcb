// `zedera-db resumo`, run as the fleet office schedules it: the same rows as the window on the same
// movements, its problem lines on standard error, and its refusals.
#include "movements/summary/MonthlySummary.h"
#include "movements/summary/SummaryCommand.h"
#include "movements/summary/TF_Gerar_Resumo_Mensal.h"
#include "movements/testsupport/SummaryFixture.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/TestDatabase.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::registry::testing;
using zedera::movements::testing::SummaryFixture;
using zedera::testing::ScriptedDialogService;

namespace {

// Holds what one run of the tool produced. The default exit code of -1 is also what a timed-out
// run returns, so any test that checks for 0 or 1 fails on it.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the tool at the path in ZEDERA_DB_TOOL with the resumo subcommand, then the database
// path, user and password, then the test's options. It waits up to 120000 ms and reads standard
// output and standard error separately as UTF-8.
Run zederaDb(const ConnectionSettings &settings, const QStringList &options)
{
    QProcess p;
    p.start(QStringLiteral(ZEDERA_DB_TOOL), QStringList{QStringLiteral("resumo"), settings.databaseName}
                                                << QStringLiteral("--usuario") << settings.user
                                                << QStringLiteral("--senha") << settings.password << options);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Two months of a small fleet: trips, fuellings, maintenance, a fine, and one trip and one fuelling
// that cannot be counted.
void twoMonths(SummaryFixture &f)
{
    f.vehicle(1, QStringLiteral("V1"), QStringLiteral("S"), 0);
    f.vehicle(2, QStringLiteral("V2"));
    // This fuelling is dated before either month the tests summarise.
    f.fuelling(1, QDate(2025, 12, 28), 1000, "40.00", "210.00");
    f.trip(1, QDate(2026, 1, 5), "08:00", 1000, QDate(2026, 1, 5), "12:10", 1120);
    // Its return reading, 1100, is below its departure reading, 1200.
    f.trip(1, QDate(2026, 1, 9), "08:00", 1200, QDate(2026, 1, 9), "09:00", 1100);
    f.fuelling(1, QDate(2026, 1, 10), 1180, "35.55", "199.91");
    f.fuelling(2, QDate(2025, 12, 30), 600, "20.00", "100.00");
    f.fuelling(2, QDate(2026, 1, 12), 500, "20.00", "100.00");
    f.fuelling(2, QDate(2026, 1, 20), 400, "10.00", "50.00");
    f.maintenance(1, QDate(2026, 2, 3), "0.50", "320.40");
    f.maintenance(1, QDate(2026, 2, 4), "0.20", "10.00");
    f.fuelling(1, QDate(2026, 2, 11), 1460, "30.00", "170.00");
    f.fine(2, QDate(2026, 2, 14), "195.23", QStringLiteral("E"));
}

} // namespace

class TestSummaryCommand : public QObject {
    Q_OBJECT

private slots:
    // The window on one copy and the command on another give the same rows, and the command's
    // problem lines are the window's messages, in the same order.
    void sameRowsAsTheWindow()
    {
        SummaryFixture f;
        twoMonths(f);
        // The fixture's connection is closed while its database file is copied and reopened once
        // the copy exists; the window then works on the original and the command on the copy.
        f.close();
        ConnectionSettings copy = f.settings();
        copy.databaseName = zedera::testing::TestDatabase::scratchDir() + QStringLiteral("/copia.gdb");
        QVERIFY(QFile::copy(f.settings().databaseName, copy.databaseName));
        f.reopen();

        ScriptedDialogService dialogs;
        {
            // The window lives only inside these braces, so it is gone before its rows are read
            // back.
            TF_Gerar_Resumo_Mensal w(f.environment());
            showActive(w);
            typeInto(w, QStringLiteral("t_mes"), QStringLiteral("1"));
            typeInto(w, QStringLiteral("t_ano"), QStringLiteral("2026"));
            QVERIFY(w.gerar());
            QVERIFY(w.gerar()); // the window has moved on to February
        }
        QStringList shown;
        // problemLine turns each message the window showed into the form the command prints, so
        // the two can be compared line for line.
        for (const auto &m : dialogs.messages())
            shown << problemLine(m.text);
        QCOMPARE(shown.size(), 2);
        const QList<SummaryFigures> window = readSummaries(f.connection());
        // Two vehicles in each of two months give four summary rows.
        QCOMPARE(window.size(), 4);

        // --mes and --ate cover the same January-to-February span as the window's two runs.
        const Run run = zederaDb(copy, {QStringLiteral("--mes"), QStringLiteral("2026-01"), QStringLiteral("--ate"),
                                        QStringLiteral("2026-02")});
        QCOMPARE(run.exitCode, 0);
        // Standard error, split into lines with blank ones dropped, must match the window's
        // messages in the same order.
        QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts), shown);
        QCOMPARE(run.out, QStringLiteral("Resumo gerado: 2026-01 (2 veículos)\nResumo gerado: 2026-02 (2 veículos)\n"));
        auto c = zedera::testing::TestDatabase::connect(copy);
        const QList<SummaryFigures> command = readSummaries(*c);
        QCOMPARE(command.size(), window.size());
        // Rows are compared position by position, which relies on readSummaries reading both
        // databases back in the same order.
        for (int i = 0; i < window.size(); ++i)
            QCOMPARE(command[i].columns(), window[i].columns());
    }

    // One vehicle by its fleet number, typed as a user would (lower case).
    void oneVehicle()
    {
        SummaryFixture f;
        twoMonths(f);
        f.close();
        // The fixture's connection stays closed while the command runs and is reopened afterwards
        // to read back what the command wrote.
        const Run run = zederaDb(f.settings(), {QStringLiteral("--mes"), QStringLiteral("2026-02"),
                                                QStringLiteral("--veiculo"), QStringLiteral("v2")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        f.reopen();
        const QList<SummaryFigures> rows = readSummaries(f.connection());
        QCOMPARE(rows.size(), 1);
        // Only vehicle 2's February row is written, though it was typed as "v2" against fleet
        // number V2, and that row counts the one fine set up for it.
        QCOMPARE(rows[0].veic, qint64(2));
        QCOMPARE(rows[0].qtMultas, qint64(1));
    }

    // Each refusal exits non-zero with its message and writes nothing.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("no month") << QStringList{} << "Informe o mês com --mes AAAA-MM.";
        QTest::newRow("month 13") << QStringList{"--mes", "2026-13"}
                                  << "Mês inválido para --mes: 2026-13 (use AAAA-MM, de 1900-01 em diante)";
        QTest::newRow("not a month") << QStringList{"--mes", "jan"}
                                     << "Mês inválido para --mes: jan (use AAAA-MM, de 1900-01 em diante)";
        // --ate may not name a month earlier than --mes.
        QTest::newRow("span backwards") << QStringList{"--mes", "2026-03", "--ate", "2026-02"}
                                        << "O mês de --ate (2026-02) é anterior ao de --mes (2026-03).";
        QTest::newRow("unknown vehicle") << QStringList{"--mes", "2026-02", "--veiculo", "ZZZ"}
                                         << "Número do veículo informado não está cadastrado.";
        QTest::newRow("unknown option") << QStringList{"--mes", "2026-02", "--todos", "S"}
                                        << "Opção desconhecida: --todos";
    }
    void refusals()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        SummaryFixture f;
        twoMonths(f);
        f.close();
        const Run run = zederaDb(f.settings(), options);
        // Every refusal exits with 1 and prints nothing but its message and a newline.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, message + u'\n');
        f.reopen();
        // Reading back after reopening shows that no summary row was written.
        QVERIFY(readSummaries(f.connection()).isEmpty());
    }

    void databaseThatCannotBeOpened()
    {
        // Fresh settings supply the user and password; only the database path is swapped for a
        // file that does not exist.
        ConnectionSettings missing = zedera::testing::TestDatabase::fresh();
        missing.databaseName = zedera::testing::TestDatabase::scratchDir() + QStringLiteral("/nao-existe.gdb");
        const Run run = zederaDb(missing, {QStringLiteral("--mes"), QStringLiteral("2026-02")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("Não foi possível abrir o banco %1: ").arg(missing.databaseName)),
                 qPrintable(run.err));
        // The failed open leaves no file behind at that path.
        QVERIFY(!QFile::exists(missing.databaseName));
    }
};

QTEST_MAIN(TestSummaryCommand)
#include "tst_summary_command.moc"
