// The trips report through its window: the checks in order, the pages of a small fleet (rollover,
// times adding up, destinations of one to four lines, a trip still on the road, trips the joins
// leave out, the page turn) and the choice of one vehicle or driver.
#include "reports/movimento/TF_Relat_Movto_Veic.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"

#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// Shared by every call to trip() and reset in seedTrips, so each fixture numbers its trips from 1;
// the pre-increment gives the first trip mv_seq 1.
int g_seq = 0;

// Inserts one 2026 trip into vkl_movto_veic; an invalid retorno stands for a trip still on the
// road, and then kmRetorno is ignored.
void trip(RegistryFixture &f, int veic, int motorista, const QDateTime &saida, int kmSaida, const QDateTime &retorno,
          int kmRetorno, int destino, const QString &texto = {})
{
    QVariantHash v{{u"mv_ano"_qs, 2026},         {u"mv_seq"_qs, ++g_seq},
                   {u"mv_veic"_qs, veic},         {u"mv_motorista"_qs, motorista},
                   {u"mv_dt_saida"_qs, saida.date()}, {u"mv_hr_saida"_qs, saida.time()},
                   {u"mv_km_saida"_qs, kmSaida},  {u"mv_destino"_qs, destino},
                   {u"mv_descr_dest"_qs, texto},  {u"mv_linha"_qs, 0}};
    // Without a return the three return columns are left out of the hash entirely, so the row
    // carries no return date, time or kilometres.
    if (retorno.isValid()) {
        v.insert(u"mv_dt_retorno"_qs, retorno.date());
        v.insert(u"mv_hr_retorno"_qs, retorno.time());
        v.insert(u"mv_km_retorno"_qs, kmRetorno);
    }
    insertRow(f, u"vkl_movto_veic"_qs, v);
}

// The month defaults to March, the period the tests print; at(1, 6, 0, 4) is 1 April 2026 at
// 06:00, just past that period.
QDateTime at(int day, int hour, int minute, int month = 3)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// A-01 gets nine trips, seven of them in March with a known or empty destination; B-01 gets forty,
// two a day from 1 to 20 March, so the counts in oneVehicleOrDriver_data follow from here.
void seedTrips(RegistryFixture &f)
{
    fleet::testing::seed(f);
    f.exec(u"insert into vkl_destinos values(1, 'CENTRO')"_qs);
    f.exec(u"insert into vkl_destinos values(2, 'RUA DAS FLORES NUMERO CENTO E VINTE E TRES BAIRRO JARDIM')"_qs);
    f.exec(u"insert into vkl_destinos values(3, 'AAAAAAAAAAAAAAAAA BBBBBBBBBBBBBBBBB CCCCCCCCCCCCCCCCC')"_qs);
    fleet::testing::addVehicle(f, 1, u"A-01"_qs,
                               {{u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"1234"_qs},
                                {u"ve_km_virada"_qs, 100000}});
    fleet::testing::addVehicle(f, 2, u"B-01"_qs, {{u"ve_letra_placa"_qs, u"XYZ"_qs}, {u"ve_nro_placa"_qs, u"9876"_qs}});
    // g_seq outlives each test function and data row, so without this reset a second fixture would
    // number its trips from 50 on.
    g_seq = 0;
    // Two trips of 1 h 40 min: 3:20 Hrs.
    trip(f, 1, 1, at(1, 8, 0), 1000, at(1, 9, 40), 1100, 1);
    trip(f, 1, 1, at(1, 10, 0), 1100, at(1, 11, 40), 1150, 1, u"  ESCOLA MUNICIPAL  "_qs);
    // Over midnight and over the odometer's rollover: 50 - 99950 + 100000 km.
    trip(f, 1, 2, at(2, 22, 0), 99950, at(3, 1, 30), 50, 1);
    // Only a free text: no " - ".
    trip(f, 1, 1, at(5, 7, 0), 50, at(5, 7, 45), 80, 0, u"FAZENDA"_qs);
    // Four lines, the first three justified; then more words than four lines hold: the fourth
    // takes the rest, unjustified.
    trip(f, 1, 1, at(6, 7, 0), 80, at(7, 9, 5), 380, 2, u"PERTO DA ESCOLA ESTADUAL PROFESSORA MARIA DA SILVA SANTOS"_qs);
    // Three 17-character words against the long name of destination 3, with no kilometres run (380
    // to 380).
    trip(f, 1, 1, at(7, 10, 0), 380, at(7, 11, 0), 380, 3, u"DDDDDDDDDDDDDDDDD EEEEEEEEEEEEEEEEE FFFFFFFFFFFFFFFFF"_qs);
    // Still on the road.
    trip(f, 1, 1, at(9, 6, 30), 380, QDateTime(), 0, 1);
    // A destination without its row, a departure outside the period: left out.
    trip(f, 1, 1, at(10, 6, 0), 380, at(10, 7, 0), 400, 77);
    // Departs on 1 April, outside the March period, so it is one of the two A-01 trips left out.
    trip(f, 1, 1, at(1, 6, 0, 4), 400, at(1, 7, 0, 4), 410, 1);
    // The second vehicle: enough trips to turn the page.
    for (int i = 0; i < 40; ++i)
        trip(f, 2, 2, at(1 + i / 2, 8 + (i % 2) * 6, 0), 10 * i, at(1 + i / 2, 9 + (i % 2) * 6, 15), 10 * i + 10, 1);
}

// Types both dates as the user would; the tests pass them as dd/MM/yyyy, and an empty string
// leaves the field blank.
void period(ReportWindow &w, const QString &inicio, const QString &fim)
{
    typeInto(w, u"t_dt_ini"_qs, inicio);
    typeInto(w, u"t_dt_fim"_qs, fim);
}

} // namespace

class TestRelatMovtoVeic : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void pages();
    void oneVehicleOrDriver_data();
    void oneVehicleOrDriver();
};

// Each row fills the fields checked before its own correctly, so only its check fails; "no end"
// already has an unknown vehicle and "unknown vehicle" an unknown driver, so the end-date check
// comes before the vehicle check and the vehicle check before the driver check.
void TestRelatMovtoVeic::checks_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("veiculo");
    QTest::addColumn<QString>("motorista");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A valid end date for the rows that test a later check.
    const QString ok = u"31/03/2026"_qs;
    QTest::newRow("no start") << u""_qs << ok << u""_qs << u""_qs
                              << u"A data inicial deve ser informada corretamente."_qs << u"t_dt_ini"_qs;
    QTest::newRow("impossible start") << u"31/02/2026"_qs << ok << u""_qs << u""_qs
                                      << u"A data inicial deve ser informada corretamente."_qs << u"t_dt_ini"_qs;
    QTest::newRow("no end") << u"01/03/2026"_qs << u""_qs << u"ZZZ"_qs << u""_qs
                            << u"A data final deve ser informada corretamente."_qs << u"t_dt_fim"_qs;
    QTest::newRow("unknown vehicle") << u"01/03/2026"_qs << ok << u"ZZZ"_qs << u"99"_qs
                                     << u"O número do veículo não esta cadastrado."_qs << u"t_nro_veic"_qs;
    QTest::newRow("unknown driver") << u"01/03/2026"_qs << ok << u"a-01"_qs << u"99"_qs
                                    << u"O código do motorista não esta cadastrado."_qs << u"t_motorista"_qs;
    // No trip departs in January, so every check passes and only the search itself finds nothing;
    // the focus then goes back to the start date.
    QTest::newRow("nothing in the period") << u"01/01/2026"_qs << u"31/01/2026"_qs << u""_qs << u""_qs
                                           << u"Nenhum registro encontrado nesta condição."_qs << u"t_dt_ini"_qs;
}

void TestRelatMovtoVeic::checks()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, veiculo);
    QFETCH(QString, motorista);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RegistryFixture f;
    seedTrips(f);
    ScriptedDialogService d;
    TF_Relat_Movto_Veic w(f.env);
    // The title is checked before the window is shown, so it must already be set by the
    // constructor.
    QCOMPARE(w.windowTitle(), u"G.K - Relatório de Movimentação de Veículos"_qs);
    showActive(w);
    period(w, inicio, fim);
    typeInto(w, u"t_nro_veic"_qs, veiculo);
    typeInto(w, u"t_motorista"_qs, motorista);
    expectRefusal(w, d, message, focus);
}

void TestRelatMovtoVeic::pages()
{
    RegistryFixture f;
    seedTrips(f);
    ScriptedDialogService d;
    TF_Relat_Movto_Veic w(f.env);
    showActive(w);
    period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
    compareWithExpected(printReport(w, d), u"movto_veic"_qs);
}

// Counts worked from seedTrips: 7 March trips of A-01 plus 40 of B-01 make 47; driver 2 has A-01's
// midnight trip plus all 40 of B-01, 41; A-01 with driver 2 leaves that one trip. The lowercase
// "b-01" still picks B-01.
void TestRelatMovtoVeic::oneVehicleOrDriver_data()
{
    QTest::addColumn<QString>("veiculo");
    QTest::addColumn<QString>("motorista");
    QTest::addColumn<QStringList>("vehicles");
    QTest::addColumn<int>("trips");
    QTest::newRow("every trip") << u""_qs << u""_qs << QStringList{u"A-01"_qs, u"B-01"_qs} << 47;
    QTest::newRow("one vehicle") << u"b-01"_qs << u""_qs << QStringList{u"B-01"_qs} << 40;
    QTest::newRow("one driver") << u""_qs << u"2"_qs << QStringList{u"A-01"_qs, u"B-01"_qs} << 41;
    QTest::newRow("both") << u"A-01"_qs << u"2"_qs << QStringList{u"A-01"_qs} << 1;
}

// Which trips come in, told by the report's spreadsheet lines.
void TestRelatMovtoVeic::oneVehicleOrDriver()
{
    QFETCH(QString, veiculo);
    QFETCH(QString, motorista);
    QFETCH(QStringList, vehicles);
    QFETCH(int, trips);
    RegistryFixture f;
    seedTrips(f);
    ScriptedDialogService d;
    TF_Relat_Movto_Veic w(f.env);
    showActive(w);
    period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
    typeInto(w, u"t_nro_veic"_qs, veiculo);
    typeInto(w, u"t_motorista"_qs, motorista);
    // Printing is what fills w.sheet(); the spreadsheet lines are read only after it.
    QVERIFY(!printReport(w, d).isEmpty());
    QStringList groups;
    int details = 0;
    // A Group line opens each vehicle and holds its number in the first cell; every Detail line is
    // one trip, so counting them counts the trips that passed the filters.
    for (const ReportSheet::Line &line : w.sheet().lines()) {
        if (line.kind == ReportSheet::Kind::Group)
            groups << std::get<QString>(line.cells.at(0).value);
        details += line.kind == ReportSheet::Kind::Detail;
    }
    QCOMPARE(groups, vehicles);
    QCOMPARE(details, trips);
}

QTEST_MAIN(TestRelatMovtoVeic)
#include "tst_relat_movto_veic.moc"
