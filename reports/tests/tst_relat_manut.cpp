// The maintenance report through its window: the checks in order, records with their
// work description and items, a record without items, the zero value, records the joins leave out,
// the summary per material, the summary alone, and the chosen vehicle and cause in the heading.
#include "reports/manutencao/TF_Relat_Manut.h"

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

// Parses a decimal literal such as "26.30" and dereferences the parse result directly, so every
// literal passed here must be one Decimal::parse accepts.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Inserts one maintenance record of year 2026 and driver 1; tipoSitua packs two codes, so "MP"
// stores mtv_tipo 'M' and mtv_situa 'P'.
void record(RegistryFixture &f, int seq, int veic, const QDateTime &entrada, const QDateTime &saida,
            const char *horas, int km, const QString &tipoSitua, int causa, int forn, const QString &especif,
            const char *valor)
{
    insertRow(f, u"vkl_manut_veic"_qs,
              {{u"mtv_ano"_qs, 2026}, {u"mtv_seq"_qs, seq}, {u"mtv_veic"_qs, veic}, {u"mtv_motorista"_qs, 1},
               {u"mtv_dt_entr"_qs, entrada.date()}, {u"mtv_hr_entr"_qs, entrada.time()},
               {u"mtv_dt_saida"_qs, saida.date()}, {u"mtv_hr_saida"_qs, saida.time()},
               {u"mtv_hrs_manut"_qs, QVariant::fromValue(dec(horas))}, {u"mtv_km"_qs, km},
               {u"mtv_tipo"_qs, tipoSitua.left(1)}, {u"mtv_situa"_qs, tipoSitua.mid(1, 1)}, {u"mtv_causa"_qs, causa},
               {u"mtv_forn"_qs, forn}, {u"mtv_especif"_qs, especif},
               {u"mtv_vr_total"_qs, QVariant::fromValue(dec(valor))}});
}

// Inserts one item; the record is found by seq and veic together, so seq 1 of vehicle 1 and seq 1
// of vehicle 2 are separate records.
void item(RegistryFixture &f, int seq, int veic, int n, int material, const char *quant, const char *valor)
{
    insertRow(f, u"vkl_itens_manut_veic"_qs,
              {{u"imtv_ano"_qs, 2026}, {u"imtv_seq"_qs, seq}, {u"imtv_veic"_qs, veic}, {u"imtv_item"_qs, n},
               {u"imtv_material"_qs, material}, {u"imtv_quant"_qs, QVariant::fromValue(dec(quant))},
               {u"imtv_valor"_qs, QVariant::fromValue(dec(valor))}});
}

// Every seeded moment falls in March 2026 unless built explicitly, as for record 4.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

// Seeds two causes, supplier 5, materials 10 and 20, vehicles A-01 and B-01 and five records,
// three of them inside the March period with their supplier present.
void seedMaintenance(RegistryFixture &f)
{
    fleet::testing::seed(f);
    f.exec(u"insert into vkl_causa_manut values(1, 'PREVENTIVA')"_qs);
    f.exec(u"insert into vkl_causa_manut values(2, 'QUEBRA')"_qs);
    f.exec(u"insert into fornecedores (fo_cod, fo_nome) values(5, 'OFICINA DO ZE')"_qs);
    f.exec(u"insert into material (mt_codigo, mt_descricao) values(10, 'OLEO 15W40')"_qs);
    f.exec(u"insert into material (mt_codigo, mt_descricao) values(20, 'FILTRO DE AR')"_qs);
    fleet::testing::addVehicle(f, 1, u"A-01"_qs);
    fleet::testing::addVehicle(f, 2, u"B-01"_qs);
    // Twenty repeated words followed by more text, long enough for the work description to take
    // more than one line.
    const QString longa = fleet::testing::words(u"REVISAO"_qs, 20) + u" COMPLETA DO MOTOR E TROCA DE OLEO"_qs;
    // Its total 350 equals the sum of its item values, 100 + 250.
    record(f, 1, 1, at(2, 8, 0), at(3, 17, 30), "26.30", 12345, u"MP"_qs, 1, 5, longa, "350");
    item(f, 1, 1, 1, 10, "4", "100");
    item(f, 1, 1, 2, 20, "1", "250");
    // No items, a zero value, a single short work description, the supplier of code 0.
    record(f, 2, 1, at(5, 9, 0), at(5, 11, 0), "2", 12400, u"EC"_qs, 2, 0, u"TROCA DE LAMPADA"_qs, "0");
    // Reuses seq 1 on vehicle B-01 with cause 1 and an empty work description.
    record(f, 1, 2, at(4, 7, 15), at(4, 9, 45), "2.30", 800, u"FR"_qs, 1, 5, QString(), "50");
    item(f, 1, 2, 1, 10, "2", "50");
    // A supplier without its row, and an entry outside the period: left out of the records.
    record(f, 3, 1, at(6, 8, 0), at(6, 9, 0), "1", 12500, u"MP"_qs, 1, 99, QString(), "10");
    // Entry on April 1 lies outside the March period even though its exit date is inside, and its
    // item of 7 x 700 must not reach the summary.
    record(f, 4, 1, QDateTime(QDate(2026, 4, 1), QTime(8, 0)), at(6, 9, 0), "1", 12600, u"MP"_qs, 1, 5, QString(), "10");
    item(f, 4, 1, 1, 20, "7", "700");
}

// Always types the March 2026 period; an empty vehicle or cause leaves that filter blank.
void choose(QWidget &w, const QString &veiculo, const QString &causa)
{
    typeInto(w, u"t_dt_ini"_qs, u"01/03/2026"_qs);
    typeInto(w, u"t_dt_fin"_qs, u"31/03/2026"_qs);
    typeInto(w, u"t_veic"_qs, veiculo);
    typeInto(w, u"t_causa"_qs, causa);
}

} // namespace

class TestRelatManut : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void pages_data();
    void pages();
};

void TestRelatManut::checks_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("veiculo");
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row keeps the later fields wrong too, so the message shows which field is checked
    // first: dates before the vehicle, the vehicle before the cause.
    QTest::newRow("no start") << u""_qs << u""_qs << u"ZZ"_qs << u"9"_qs
                              << u"A data inicial deve ser informada corretamente."_qs << u"t_dt_ini"_qs;
    QTest::newRow("impossible end") << u"01/03/2026"_qs << u"30/02/2026"_qs << u"ZZ"_qs << u"9"_qs
                                    << u"A data final deve ser informada corretamente."_qs << u"t_dt_fin"_qs;
    QTest::newRow("unknown vehicle") << u"01/03/2026"_qs << u"31/03/2026"_qs << u"ZZ"_qs << u"9"_qs
                                     << u"Número do veículo não está cadastrado."_qs << u"t_veic"_qs;
    QTest::newRow("unknown cause") << u"01/03/2026"_qs << u"31/03/2026"_qs << u"B-01"_qs << u"9"_qs
                                   << u"Código da causa não está cadastrado."_qs << u"t_causa"_qs;
    // B-01 exists and cause 2 exists, but B-01's only record has cause 1, so nothing matches.
    QTest::newRow("nothing") << u"01/03/2026"_qs << u"31/03/2026"_qs << u"B-01"_qs << u"2"_qs
                             << u"Nenhum registro encontrado nestas condições."_qs << u"t_dt_ini"_qs;
}

void TestRelatManut::checks()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, veiculo);
    QFETCH(QString, causa);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RegistryFixture f;
    seedMaintenance(f);
    ScriptedDialogService d;
    TF_Relat_Manut w(f.env);
    // The title is checked before the window is shown.
    QCOMPARE(w.windowTitle(), u"G.K - Relatório de Manutenção"_qs);
    showActive(w);
    typeInto(w, u"t_dt_ini"_qs, inicio);
    typeInto(w, u"t_dt_fin"_qs, fim);
    typeInto(w, u"t_veic"_qs, veiculo);
    typeInto(w, u"t_causa"_qs, causa);
    expectRefusal(w, d, message, focus);
}

void TestRelatManut::pages_data()
{
    QTest::addColumn<QString>("veiculo");
    QTest::addColumn<QString>("causa");
    QTest::addColumn<bool>("resumo");
    QTest::addColumn<QString>("expected");
    // Empty vehicle and cause with the full layout, compared with the stored "manut" pages.
    QTest::newRow("every record") << u""_qs << u""_qs << false << u"manut"_qs;
    // Vehicle A-01 with cause 1 keeps records 1 and 3 by their codes; record 3's supplier has no
    // row, and record 4 enters in April.
    QTest::newRow("summary of one vehicle and cause") << u"A-01"_qs << u"1"_qs << true << u"manut_resumo"_qs;
}

void TestRelatManut::pages()
{
    QFETCH(QString, veiculo);
    QFETCH(QString, causa);
    QFETCH(bool, resumo);
    QFETCH(QString, expected);
    RegistryFixture f;
    seedMaintenance(f);
    ScriptedDialogService d;
    TF_Relat_Manut w(f.env);
    showActive(w);
    choose(w, veiculo, causa);
    // Clicks the first radio button under t_resumo, the choice the "manut_resumo" pages are stored
    // for.
    if (resumo)
        child<QWidget>(w, u"t_resumo"_qs)->findChildren<QRadioButton *>().at(0)->click();
    compareWithExpected(printReport(w, d), expected);
}

QTEST_MAIN(TestRelatManut)
#include "tst_relat_manut.moc"
