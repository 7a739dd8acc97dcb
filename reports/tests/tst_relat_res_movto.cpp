// The movement summary through its window: the checks in order, the sums of a range of months
// across a year's end, average speed and consumption of kilometre and hour types, the costs per
// kilometre summed in the totals, a vehicle without summaries, the page turn, with and without the
// expenses specified.
#include "reports/resumo/TF_Relat_Res_Movto.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"

#include <QRadioButton>
#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// Inserts one monthly summary row for vehicle `veic` in month `mes` of year `ano`. The litre
// figure and each expense string are parsed into a Decimal before they are stored. `despesas` is
// read by position into fuel, maintenance, licensing, fines and insurance, so it needs at least
// five entries.
void resumo(RegistryFixture &f, int veic, int ano, int mes, int km, int minutos, int dias, const QString &litros,
            int abast, int kmAbast, const QList<QString> &despesas)
{
    insertRow(f, u"vkl_resumo_mensal"_qs,
              {{u"rm_ano"_qs, ano}, {u"rm_mes"_qs, mes}, {u"rm_veic"_qs, veic}, {u"rm_km_rodado"_qs, km},
               {u"rm_minuto_rodado"_qs, minutos}, {u"rm_dias_rodado"_qs, dias},
               {u"rm_litros_consu"_qs, QVariant::fromValue(*Decimal::parse(litros))}, {u"rm_qt_abast"_qs, abast},
               {u"rm_km_rod_abast"_qs, kmAbast},
               {u"rm_vr_combust"_qs, QVariant::fromValue(*Decimal::parse(despesas.at(0)))},
               {u"rm_vr_manut"_qs, QVariant::fromValue(*Decimal::parse(despesas.at(1)))},
               {u"rm_vr_licenc"_qs, QVariant::fromValue(*Decimal::parse(despesas.at(2)))},
               {u"rm_vr_multas"_qs, QVariant::fromValue(*Decimal::parse(despesas.at(3)))},
               {u"rm_vr_seguro"_qs, QVariant::fromValue(*Decimal::parse(despesas.at(4)))}});
}

// Sector 01.02.03: a truck moved over November 2025 to March 2026, a tractor counted in hours, a
// truck with kilometres but no time. Sector 01.02.04: `parados` vehicles without any summary.
void seedSummary(RegistryFixture &f, int parados)
{
    fleet::testing::seed(f);
    // Type 2 carries 'H', the hour-counted kind. Vehicle 2 is given this type below, which is why
    // its consumption is figured per hour rather than per kilometre.
    f.exec(u"insert into vkl_tipo_veic values(2, 'TRATOR', 'H')"_qs);
    // Gives sector 01.02.03 an abbreviation. Sector 01.02.04 is added for the 2026 exercise so the
    // vehicles with no summary land in a group of their own.
    f.exec(u"update setores set st_sigla = 'SMO' where st_cod = '01.02.03'"_qs);
    f.exec(u"insert into setores (st_exerc, st_cod, st_nome, st_sigla) values(2026, '01.02.04', 'SAUDE', 'SMS')"_qs);
    fleet::testing::addVehicle(f, 1, u"A-01"_qs, {{u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"1234"_qs}});
    fleet::testing::addVehicle(f, 2, u"A-02"_qs, {{u"ve_tipo_veic"_qs, 2}, {u"ve_letra_placa"_qs, u"TRA"_qs},
                                                  {u"ve_nro_placa"_qs, u"0002"_qs}});
    fleet::testing::addVehicle(f, 3, u"A-03"_qs, {{u"ve_letra_placa"_qs, u"KMS"_qs}, {u"ve_nro_placa"_qs, u"0003"_qs}});
    // Vehicles without summaries get codes from 10 upward and zero-padded names. For example, i =
    // 0 gives code 10 and name B-01, and i = 16 gives code 26 and name B-17.
    for (int i = 0; i < parados; ++i)
        fleet::testing::addVehicle(f, 10 + i, u"B-%1"_qs.arg(i + 1, 2, 10, QChar(u'0')), {{u"ve_setor"_qs, u"01.02.04"_qs}});
    // Four months from November to February count; October and March do not.
    resumo(f, 1, 2025, 10, 9999, 999, 9, u"999"_qs, 9, 999, {u"999"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
    // The four counted months of vehicle 1 sum to 1000 km, 600 minutes (10 hours), 8 days, 100
    // litres and 5 fuellings. Their expenses come to 570.50 fuel, 100 maintenance, 80 licensing,
    // 130.25 fines and 300 insurance, which is 1180.75 in all.
    resumo(f, 1, 2025, 11, 400, 300, 3, u"40"_qs, 2, 400, {u"250.50"_qs, u"100"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
    resumo(f, 1, 2025, 12, 200, 180, 2, u"20.5"_qs, 1, 200, {u"120"_qs, u"0"_qs, u"80"_qs, u"0"_qs, u"0"_qs});
    resumo(f, 1, 2026, 1, 300, 120, 2, u"30"_qs, 1, 300, {u"150"_qs, u"0"_qs, u"0"_qs, u"130.25"_qs, u"0"_qs});
    resumo(f, 1, 2026, 2, 100, 0, 1, u"9.5"_qs, 1, 100, {u"50"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"300"_qs});
    // The March row repeats October's 9999 figures just outside the range, so any month that
    // leaked into the sums would show plainly in the totals.
    resumo(f, 1, 2026, 3, 9999, 999, 9, u"999"_qs, 9, 999, {u"999"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
    // 10 hours over 50 litres: 5,00 litres an hour.
    resumo(f, 2, 2026, 1, 0, 600, 4, u"50"_qs, 2, 10, {u"300"_qs, u"45.10"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
    // Kilometres without time: its kilometres are its average speed.
    resumo(f, 3, 2026, 2, 300, 0, 1, u"0"_qs, 0, 300, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
}

// Types the four period fields in the order first month, first year, last month, last year. An
// empty string leaves its field empty, which the refusal rows rely on.
void period(QWidget &w, const QString &mesIni, const QString &anoIni, const QString &mesFin, const QString &anoFin)
{
    typeInto(w, u"t_mes_ini"_qs, mesIni);
    typeInto(w, u"t_ano_ini"_qs, anoIni);
    typeInto(w, u"t_mes_fin"_qs, mesFin);
    typeInto(w, u"t_ano_fin"_qs, anoFin);
}

} // namespace

// Each `*_data` slot feeds named rows to the slot of the same name, and QFETCH reads the row's
// columns back.
class TestRelatResMovto : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void emptyFleet();
    void pages_data();
    void pages();
};

// Each row gives the four bounds, the refusal message expected and the field that must hold focus
// afterwards. The rows follow the order in which the window checks the fields.
void TestRelatResMovto::checks_data()
{
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no first month") << QStringList{u""_qs, u""_qs, u""_qs, u""_qs}
                                    << u"O mês inicial deve ser informado."_qs << u"t_mes_ini"_qs;
    QTest::newRow("month 13") << QStringList{u"13"_qs, u""_qs, u""_qs, u""_qs}
                              << u"O mês inicial informado esta inválido."_qs << u"t_mes_ini"_qs;
    // A first year of "0" counts as not given. The invalid last month 14 in the same row is never
    // reported, which shows the first year is checked before the last month.
    QTest::newRow("no first year") << QStringList{u"1"_qs, u"0"_qs, u"14"_qs, u""_qs}
                                   << u"O ano inicial deve ser informado."_qs << u"t_ano_ini"_qs;
    // A last month of "00" is refused as missing, not as invalid as 14 is in the next row.
    QTest::newRow("no last month") << QStringList{u"1"_qs, u"2026"_qs, u"00"_qs, u""_qs}
                                   << u"O mês final deve ser informado."_qs << u"t_mes_fin"_qs;
    QTest::newRow("last month 14") << QStringList{u"1"_qs, u"2026"_qs, u"14"_qs, u""_qs}
                                   << u"O mês final informado esta inválido."_qs << u"t_mes_fin"_qs;
    QTest::newRow("no last year") << QStringList{u"1"_qs, u"2026"_qs, u"2"_qs, u""_qs}
                                  << u"O ano final deve ser informado."_qs << u"t_ano_fin"_qs;
}

// Every row seeds the full fleet, so the empty-register refusal can never be the one that fires,
// and only the period checks are exercised.
void TestRelatResMovto::checks()
{
    QFETCH(QStringList, bounds);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RegistryFixture f;
    seedSummary(f, 0);
    ScriptedDialogService d;
    TF_Relat_Res_Movto w(f.env);
    // The title is compared before the window is shown.
    QCOMPARE(w.windowTitle(), u"G.K - Resumo do Movimento"_qs);
    showActive(w);
    period(w, bounds.at(0), bounds.at(1), bounds.at(2), bounds.at(3));
    expectRefusal(w, d, message, focus);
}

// Only the base seed is loaded, so no vehicle is registered. A valid period passes every bound
// check, and the refusal comes from the empty register with focus left on the last year field.
void TestRelatResMovto::emptyFleet()
{
    RegistryFixture f;
    fleet::testing::seed(f);
    ScriptedDialogService d;
    TF_Relat_Res_Movto w(f.env);
    showActive(w);
    period(w, u"1"_qs, u"2026"_qs, u"2"_qs, u"2026"_qs);
    expectRefusal(w, d, u"ATENÇÃO: O cadastro de veículos esta vazio."_qs, u"t_ano_fin"_qs);
}

// With expenses not specified, 17 vehicles without summaries lengthen the list enough to need a
// page turn. With expenses specified, one such vehicle is enough.
void TestRelatResMovto::pages_data()
{
    QTest::addColumn<bool>("especificar");
    QTest::addColumn<int>("parados");
    QTest::addColumn<QString>("expected");
    QTest::newRow("totals only, page turn") << false << 17 << u"resumo_total"_qs;
    QTest::newRow("expenses specified") << true << 1 << u"resumo_despesas"_qs;
}

void TestRelatResMovto::pages()
{
    QFETCH(bool, especificar);
    QFETCH(int, parados);
    QFETCH(QString, expected);
    RegistryFixture f;
    seedSummary(f, parados);
    ScriptedDialogService d;
    TF_Relat_Res_Movto w(f.env);
    showActive(w);
    // "NÃO" is chosen when the window opens.
    QVERIFY(child<QWidget>(w, u"t_despesa"_qs)->findChildren<QRadioButton *>().at(1)->isChecked());
    // November 2025 to February 2026 crosses the year's end, so only vehicle 1's four middle
    // months, vehicle 2's January and vehicle 3's February fall inside.
    period(w, u"11"_qs, u"2025"_qs, u"2"_qs, u"2026"_qs);
    if (especificar)
        child<QWidget>(w, u"t_despesa"_qs)->findChildren<QRadioButton *>().at(0)->click();
    // The printed pages are compared against the stored expected text named by the row.
    compareWithExpected(printReport(w, d), expected);
}

// The `.moc` include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestRelatResMovto)
#include "tst_relat_res_movto.moc"
