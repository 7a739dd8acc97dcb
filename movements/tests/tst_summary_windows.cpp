// The generation and search windows of the monthly summary, driven as a user would, on rows written
// straight into a fresh database.
#include "movements/summary/SummaryChart.h"
#include "movements/summary/TF_Gerar_Resumo_Mensal.h"
#include "movements/summary/TF_Pesq_Resumo_Mensal.h"
#include "movements/testsupport/SummaryFixture.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/testsupport/RegistryTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::registry::testing;
using zedera::movements::testing::SummaryFixture;
using zedera::testing::ScriptedDialogService;

namespace {

// Returns the object name of whichever widget holds application focus, or an empty string when
// none does, so focus expectations compare as plain names.
QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A stored summary row with the given figures and zeros elsewhere.
void storeSummary(SummaryFixture &f, int ano, int mes, int veic, const QString &assignments = {})
{
    // The values list fills the key columns year, month and vehicle followed by sixteen zeros, so
    // it depends on the column order of vkl_resumo_mensal; the figures are set afterwards by a
    // second statement.
    f.connection().execute(QStringLiteral("insert into vkl_resumo_mensal values (%1, %2, %3, 0, 0, 0, 0, 0, 0, 0, 0, "
                                          "0, 0, 0, 0, 0, 0, 0, 0)")
                               .arg(ano)
                               .arg(mes)
                               .arg(veic));
    // The assignments text is spliced into the SQL as it stands, for example "rm_km_rodado = 22",
    // and the update is keyed on the same year, month and vehicle just inserted.
    if (!assignments.isEmpty())
        f.connection().execute(QStringLiteral("update vkl_resumo_mensal set %1 where rm_ano = %2 and rm_mes = %3 and "
                                              "rm_veic = %4")
                                   .arg(assignments)
                                   .arg(ano)
                                   .arg(mes)
                                   .arg(veic));
}

} // namespace

// Each test builds its own fixture, dialog service and window, so no rows or scripted answers
// carry over between tests or data rows.
class TestSummaryWindows : public QObject {
    Q_OBJECT

private slots:
    // The inputs are checked in order; each refusal names its field and writes nothing.
    void generationChecks_data()
    {
        // Each row leaves the earlier checks passing so exactly one refusal is reached; "month 13"
        // leaves the year empty yet gets the month message, which shows the month is checked
        // before the year. The "after the exercise" row uses 2027 against the fixture's exercise
        // of 2026.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("veic");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no month") << "" << "2026" << "" << "Mês deve ser informado." << "t_mes";
        QTest::newRow("month 13") << "13" << "" << "" << "Mês informado inválido." << "t_mes";
        QTest::newRow("no year") << "5" << "" << "" << "Ano deve ser informado." << "t_ano";
        QTest::newRow("year 1899") << "5" << "1899" << "" << "Ano informado inválido." << "t_ano";
        QTest::newRow("after the exercise")
            << "5" << "2027" << ""
            << "Ano informado esta maior que o exercício informado na entrada do sistema." << "t_ano";
        QTest::newRow("unknown vehicle") << "5" << "2026" << "ZZZ" << "Número do veículo informado não está cadastrado."
                                         << "t_veic";
    }
    void generationChecks()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, veic);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // One vehicle with a May 2026 maintenance gives a generation something to write, so the
        // empty summary table at the end shows the refusal stopped it.
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.maintenance(1, QDate(2026, 5, 2), "1.00", "10.00");
        ScriptedDialogService dialogs;
        TF_Gerar_Resumo_Mensal w(f.environment());
        showActive(w);
        typeInto(w, QStringLiteral("t_mes"), mes);
        typeInto(w, QStringLiteral("t_ano"), ano);
        typeInto(w, QStringLiteral("t_veic"), veic);
        // Typing may itself raise messages, so the log is cleared first and the count of one
        // covers only what gerar shows.
        dialogs.clearMessages();
        QVERIFY(!w.gerar());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text, message);
        // The caption is the environment's title set by SummaryFixture::environment.
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Administração de Zedera"));
        QCOMPARE(focusedName(), focus);
        QVERIFY(readSummaries(f.connection()).isEmpty());
    }

    // A year before the exercise asks first; No keeps everything as it was.
    void earlierYearAsks()
    {
        // The maintenance falls in May 2025, one year before the fixture's exercise of 2026, which
        // is what makes the window ask.
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.maintenance(1, QDate(2025, 5, 2), "1.00", "10.00");
        ScriptedDialogService dialogs;
        TF_Gerar_Resumo_Mensal w(f.environment());
        showActive(w);
        typeInto(w, QStringLiteral("t_mes"), QStringLiteral("5"));
        typeInto(w, QStringLiteral("t_ano"), QStringLiteral("2025"));
        const QString question = QStringLiteral(
            "Ano informado esta menor que o exercício informado na entrada do sistema.\r\rDeseja continuar assim mesmo.");
        // Queues the answer No for this exact question text; the "\r\r" separates its two lines.
        dialogs.expectQuestion(question, false);
        QVERIFY(!w.gerar());
        // The question must offer No as its default button.
        QVERIFY(!dialogs.lastMessage().defaultYes);
        QCOMPARE(focusedName(), QStringLiteral("t_ano"));
        QVERIFY(readSummaries(f.connection()).isEmpty());
        // The same question answered Yes lets the generation through, and one row appears for May
        // 2025.
        dialogs.expectQuestion(question, true);
        QVERIFY(w.gerar());
        QCOMPARE(readSummaries(f.connection(), 2025, 5).size(), 1);
        // No dialog appeared that the script did not expect.
        QVERIFY(dialogs.unexpected().isEmpty());
    }

    // "&Gerar" generates, tells of each movement it could not count, says "Resumo gerado." and
    // leaves the inputs on the next month; December moves on to January of the next year.
    void generates()
    {
        SummaryFixture f;
        // Vehicle 1 has a rollover of 0 and its trip runs from 500 to 400 km; that is the movement
        // the second generation names as "Seq.: 1 Veic.: V1".
        f.vehicle(1, QStringLiteral("V1"), QStringLiteral("S"), 0);
        f.vehicle(2, QStringLiteral("V2"));
        f.trip(1, QDate(2026, 12, 3), "08:00", 500, QDate(2026, 12, 3), "09:00", 400);
        // Vehicle 2 leaves at 08:00 and returns at 10:30 the same day, which gives the 150 minutes
        // checked below.
        f.trip(2, QDate(2026, 12, 3), "08:00", 100, QDate(2026, 12, 3), "10:30", 180);
        ScriptedDialogService dialogs;
        TF_Gerar_Resumo_Mensal w(f.environment());
        showActive(w);
        typeInto(w, QStringLiteral("t_mes"), QStringLiteral("12"));
        typeInto(w, QStringLiteral("t_ano"), QStringLiteral("2026"));
        // The number is typed in lower case and still selects vehicle V2.
        typeInto(w, QStringLiteral("t_veic"), QStringLiteral("v2"));
        click(w, QStringLiteral("b_gerar"));
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(child<QLabel>(w, QStringLiteral("pn_progresso"))->text(), QStringLiteral("Resumo gerado."));
        // After December 2026 the inputs move to month 1 of 2027.
        QCOMPARE(w.selection().value(QStringLiteral("t_mes")), QStringLiteral("1"));
        QCOMPARE(w.selection().value(QStringLiteral("t_ano")), QStringLiteral("2027"));
        QCOMPARE(focusedName(), QStringLiteral("t_mes"));
        QList<SummaryFigures> rows = readSummaries(f.connection(), 2026, 12);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].veic, qint64(2));
        QCOMPARE(rows[0].minutoRodado, qint64(150));

        typeInto(w, QStringLiteral("t_mes"), QStringLiteral("12"));
        typeInto(w, QStringLiteral("t_ano"), QStringLiteral("2026"));
        // An empty vehicle generates December for every vehicle; vehicle 1's trip gets a message
        // but its row is still written.
        typeInto(w, QStringLiteral("t_veic"), QString());
        click(w, QStringLiteral("b_gerar"));
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().kind, ScriptedDialogService::Kind::Information);
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Problema no movimento de veículos - Kilometragem\r\rSeq.: 1 Veic.: V1"));
        // Two rows, not three: generating vehicle 2's December again replaced its row rather than
        // adding another.
        QCOMPARE(readSummaries(f.connection(), 2026, 12).size(), 2);
    }

    // F2 on the number picks from the vehicle registry, shows the model and moves on to "&Gerar".
    void picksAVehicle()
    {
        // Seeds the vehicle registry through the fleet test kit; the added vehicle has code 7,
        // number "20" and model CAMINHAO, which the checks below expect.
        RegistryFixture rf;
        fleet::testing::seed(rf);
        fleet::testing::addVehicle(rf, 7, QStringLiteral("20"), {{QStringLiteral("ve_modelo"), QStringLiteral("CAMINHAO")}});
        ScriptedDialogService dialogs;
        TF_Gerar_Resumo_Mensal w(rf.env);
        showActive(w);
        child<QWidget>(w, QStringLiteral("t_veic"))->setFocus();
        // When the window executes the dialog named TF_Cad_Veic, the scripted service hands it to
        // this lambda, which picks the first grid row with Return; the lambda's return value
        // stands as the dialog result.
        dialogs.expectExec(QStringLiteral("TF_Cad_Veic"), [](QDialog &d) {
            showActive(d);
            auto *grid = child<QTableView>(d, QStringLiteral("Lista_Veic"));
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            press(d, Qt::Key_Return);
            return d.result();
        });
        // F2 is pressed while t_veic holds the focus set above.
        press(w, Qt::Key_F2);
        // Lets events queued while the picker closed run before the window's fields are read.
        QCoreApplication::processEvents();
        QCOMPARE(w.selection().value(QStringLiteral("t_veic")), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("t_modelo"))->text(), QStringLiteral("CAMINHAO"));
        // The picker was the active window; the focus the window keeps is what the user comes back to.
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), QStringLiteral("b_gerar"));
        QVERIFY(dialogs.unexpected().isEmpty());
    }

    // Empty fields list every summary by year, month and vehicle; the buttons walk the result and
    // stop at either end; a new search clears everything.
    void searchesAndWalks()
    {
        SummaryFixture f;
        // The two vehicles get different models so the shown model tells which row the walk is on.
        f.vehicle(1, QStringLiteral("V1"), QStringLiteral("S"), 0, QStringLiteral("CAMINHAO"));
        f.vehicle(2, QStringLiteral("V2"), QStringLiteral("S"), 0, QStringLiteral("ONIBUS"));
        // Rows are stored out of order; sorted by year, month and vehicle they read 11 (January,
        // V1), 12 (January, V2), 22 (February, V2).
        storeSummary(f, 2026, 2, 2, QStringLiteral("rm_km_rodado = 22"));
        storeSummary(f, 2026, 1, 2, QStringLiteral("rm_km_rodado = 12"));
        storeSummary(f, 2026, 1, 1, QStringLiteral("rm_km_rodado = 11"));
        ScriptedDialogService dialogs;
        TF_Pesq_Resumo_Mensal w(f.environment());
        showActive(w);
        click(w, QStringLiteral("b_ok"));
        // An empty search shows the first row in that order.
        QCOMPARE(w.mostrado(QStringLiteral("t_km_rodado")), QStringLiteral("11"));
        // The vehicle field shows the number V1, not the code 1.
        QCOMPARE(w.selection().value(QStringLiteral("t_veic")), QStringLiteral("V1"));
        QCOMPARE(w.mostrado(QStringLiteral("t_modelo")), QStringLiteral("CAMINHAO"));
        QCOMPARE(focusedName(), QStringLiteral("b_proximo"));
        // From the first row Anterior stays on 11; two Proximo steps reach 22 and a third stays
        // there; Primeiro and Ultimo jump to 11 and 22.
        const QList<QPair<QString, QString>> walk{{"b_anterior", "11"}, {"b_proximo", "12"}, {"b_proximo", "22"},
                                                  {"b_proximo", "22"}, {"b_primeiro", "11"}, {"b_ultimo", "22"}};
        for (const auto &[button, km] : walk) {
            click(w, button);
            QCOMPARE(w.mostrado(QStringLiteral("t_km_rodado")), km);
        }
        // The last row is February for vehicle 2, hence month 2 and model ONIBUS.
        QCOMPARE(w.selection().value(QStringLiteral("t_mes")), QStringLiteral("2"));
        QCOMPARE(w.mostrado(QStringLiteral("t_modelo")), QStringLiteral("ONIBUS"));

        click(w, QStringLiteral("b_nova_pesq"));
        QCOMPARE(w.mostrado(QStringLiteral("t_km_rodado")), QString());
        QCOMPARE(w.selection().value(QStringLiteral("t_veic")), QString());
        QCOMPARE(focusedName(), QStringLiteral("t_ano"));

        // Month 1 with vehicle V2 matches only the row of 12 km, so Proximo has nowhere to go and
        // the shown figure stays.
        typeInto(w, QStringLiteral("t_mes"), QStringLiteral("1"));
        typeInto(w, QStringLiteral("t_veic"), QStringLiteral("V2"));
        click(w, QStringLiteral("b_ok"));
        QCOMPARE(w.mostrado(QStringLiteral("t_km_rodado")), QStringLiteral("12"));
        click(w, QStringLiteral("b_proximo"));
        QCOMPARE(w.mostrado(QStringLiteral("t_km_rodado")), QStringLiteral("12"));
        // Walking past either end raised no message.
        QVERIFY(dialogs.messages().isEmpty());
    }

    void searchRefusals_data()
    {
        // Unlike generation, an empty year is accepted here: the unknown-vehicle row leaves month
        // and year empty and still reaches the vehicle check. "nothing stored" asks for March
        // while only January is stored, and that refusal focuses the year.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("veic");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("three-digit year") << "" << "999" << "" << "Ano deve ter quatro digitos." << "t_ano";
        QTest::newRow("month 13") << "13" << "2026" << "" << "Mês foi informado incorretamente." << "t_mes";
        QTest::newRow("unknown vehicle") << "" << "" << "ZZZ" << "Número do veículo não está cadastrado." << "t_veic";
        QTest::newRow("nothing stored") << "3" << "2026" << "" << "Nenhum registro encontrado nestas condições."
                                        << "t_ano";
    }
    void searchRefusals()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, veic);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // One vehicle and one January 2026 summary exist, so each row's refusal comes from its own
        // input.
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        storeSummary(f, 2026, 1, 1);
        ScriptedDialogService dialogs;
        TF_Pesq_Resumo_Mensal w(f.environment());
        showActive(w);
        typeInto(w, QStringLiteral("t_mes"), mes);
        typeInto(w, QStringLiteral("t_ano"), ano);
        typeInto(w, QStringLiteral("t_veic"), veic);
        // Clears any message typing raised so the count covers only pesquisar.
        dialogs.clearMessages();
        QVERIFY(!w.pesquisar());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text, message);
        QCOMPARE(focusedName(), focus);
    }

    // The stored figures with their masks, the total of the expenses, and the three quotients,
    // each empty when its divisor is 0.
    void derivedFigures_data()
    {
        // In the full row the stored figures show in Brazilian format, 1234.5 litres as
        // "1.234,50". The total is 300 + 1000.1 + 0.2 + 3 + 4 = 1307.3. Quotients show four
        // decimals: 500 km by 1234.5 litres is 0.4050, 120 km in 90 minutes is 80 km per hour, and
        // 300 of fuel over 120 km is 2.5 per km. The last three rows leave each divisor at 0.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QString full = QStringLiteral(
            "rm_litros_consu = 1234.5, rm_km_rod_abast = 500, rm_km_rodado = 120, rm_minuto_rodado = 90, "
            "rm_hrs_manut = 26.3, rm_vr_combust = 300, rm_vr_manut = 1000.1, rm_vr_multas = 0.2, "
            "rm_vr_seguro = 3, rm_vr_licenc = 4");
        QTest::newRow("litres") << full << "t_litros_consu" << "1.234,50";
        QTest::newRow("hours") << full << "t_hrs_manut" << "26,30";
        QTest::newRow("money") << full << "t_vr_manut" << "1.000,10";
        QTest::newRow("total") << full << "t_total_geral" << "1.307,30";
        QTest::newRow("km per litre") << full << "t_km_litro" << "0,4050";
        QTest::newRow("120 km in 90 minutes") << full << "t_veloc_media" << "80,0000";
        QTest::newRow("cost per km") << full << "t_vr_km_rodado" << "R$ 2,5000";
        QTest::newRow("no litres") << "rm_km_rod_abast = 500" << "t_km_litro" << "";
        QTest::newRow("no minutes") << "rm_km_rodado = 120" << "t_veloc_media" << "";
        QTest::newRow("no trip km") << "rm_vr_combust = 300" << "t_vr_km_rodado" << "";
    }
    void derivedFigures()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, text);
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        storeSummary(f, 2026, 1, 1, row);
        ScriptedDialogService dialogs;
        TF_Pesq_Resumo_Mensal w(f.environment());
        showActive(w);
        // With empty fields the search finds the single stored row.
        QVERIFY(w.pesquisar());
        QCOMPARE(w.mostrado(field), text);
    }

    // The plot holds the shown vehicle's last twelve generated months up to the shown one; a month
    // without litres has no kilometres-per-litre point.
    void plotsTwelveMonths()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.vehicle(2, QStringLiteral("V2"));
        // Fifteen months from January 2025 to March 2026 for vehicle 1, with 100 + i km; i = 10,
        // November 2025, gets 0 litres.
        for (int i = 0; i < 15; ++i) {
            const QDate m = QDate(2025, 1, 1).addMonths(i);
            storeSummary(f, m.year(), m.month(), 1,
                         QStringLiteral("rm_km_rodado = %1, rm_km_rod_abast = %1, rm_litros_consu = %2, "
                                        "rm_vr_manut = 10.5")
                             .arg(100 + i)
                             .arg(i == 10 ? 0 : 10));
        }
        // A February 2026 row for vehicle 2 with 7 km, which must not reach vehicle 1's plot.
        storeSummary(f, 2026, 2, 2, QStringLiteral("rm_km_rodado = 7"));
        ScriptedDialogService dialogs;
        TF_Pesq_Resumo_Mensal w(f.environment());
        showActive(w);
        typeInto(w, QStringLiteral("t_mes"), QStringLiteral("2"));
        typeInto(w, QStringLiteral("t_ano"), QStringLiteral("2026"));
        typeInto(w, QStringLiteral("t_veic"), QStringLiteral("V1"));
        QVERIFY(w.pesquisar());
        const SummaryChart &chart = w.grafico();
        // Twelve months ending at the shown February 2026 start at March 2025 (i = 2); March 2026
        // lies after the shown month, and January and February 2025 fall outside the twelve.
        QCOMPARE(chart.meses().size(), 12);
        QCOMPARE(chart.meses().first(), QStringLiteral("03/2025"));
        QCOMPARE(chart.meses().last(), QStringLiteral("02/2026"));
        QCOMPARE(chart.linhas(), QStringList({QStringLiteral("Km rodados"), QStringLiteral("Litros"),
                                              QStringLiteral("Total de despesas"), QStringLiteral("Km por litro")}));
        const QList<QPointF> km = chart.pontos(QStringLiteral("Km rodados"));
        QCOMPARE(km.size(), 12);
        // Points are indexed by position in the month list: index 0 is i = 2 with 102 km and index
        // 11 is i = 13 with 113 km.
        QCOMPARE(km.first(), QPointF(0, 102));
        QCOMPARE(km.last(), QPointF(11, 113));
        // Only maintenance money is stored, so each month's expense total is 10.5.
        QCOMPARE(chart.pontos(QStringLiteral("Total de despesas")).first(), QPointF(0, 10.5));
        // November 2025 (index 8) has no litres.
        const QList<QPointF> rate = chart.pontos(QStringLiteral("Km por litro"));
        // The rate line skips the zero-litre month instead of plotting 0, leaving eleven points
        // for twelve months.
        QCOMPARE(rate.size(), 11);
        QVERIFY(std::none_of(rate.begin(), rate.end(), [](const QPointF &p) { return qFuzzyCompare(p.x(), 8.0); }));
    }
};

QTEST_MAIN(TestSummaryWindows)
#include "tst_summary_windows.moc"
