// The driver analysis through its window: the checks in their order and the whole page of a few
// drivers (trips over midnight and over the odometer's rollover, trips without kilometre
// control, a trip still on the road, a driver of no kilometres, fines in and out of the period).
#include "reports/motoristas/TF_Relat_Analise_Mot.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

int g_seq = 0;

void trip(RegistryFixture &f, int motorista, int veic, const QDate &saida, const QTime &hrSaida, int kmSaida,
          const QDate &retorno, const QTime &hrRetorno, const QVariant &kmRetorno)
{
    insertRow(f, u"vkl_movto_veic"_qs,
              {{u"mv_ano"_qs, 2026}, {u"mv_seq"_qs, ++g_seq}, {u"mv_veic"_qs, veic}, {u"mv_motorista"_qs, motorista},
               {u"mv_dt_saida"_qs, saida}, {u"mv_hr_saida"_qs, hrSaida}, {u"mv_km_saida"_qs, kmSaida},
               {u"mv_dt_retorno"_qs, retorno.isValid() ? QVariant(retorno) : QVariant()},
               {u"mv_hr_retorno"_qs, hrRetorno.isValid() ? QVariant(hrRetorno) : QVariant()},
               {u"mv_km_retorno"_qs, kmRetorno}, {u"mv_destino"_qs, 0}, {u"mv_linha"_qs, 0}, {u"mv_km_acum"_qs, kmSaida}});
}

void fine(RegistryFixture &f, int seq, int motorista, const QDate &data)
{
    insertRow(f, u"vkl_multas"_qs, {{u"mu_seq"_qs, seq}, {u"mu_veic"_qs, 1}, {u"mu_motorista"_qs, motorista}, {u"mu_data"_qs, data}});
}

QDate march(int day)
{
    return QDate(2026, 3, day);
}

void drivers(RegistryFixture &f)
{
    g_seq = 0;
    fleet::testing::seed(f);
    f.exec(u"insert into vkl_motoristas values(3, 'ANA MARIA', 'ANA', '01')"_qs);
    f.exec(u"insert into vkl_motoristas values(4, 'CARLOS ALBERTO', 'CARLOS', '01')"_qs);
    fleet::testing::addVehicle(f, 1, u"V-01"_qs, {{u"ve_modelo"_qs, u"ONIBUS ESCOLAR"_qs}});
    fleet::testing::addVehicle(f, 2, u"V-02"_qs, {{u"ve_modelo"_qs, u"CAMINHONETE"_qs}, {u"ve_km_virada"_qs, 100000}});

    // João: two trips of 1 h 40 on one day, one over midnight and the rollover, one of no time.
    trip(f, 1, 1, march(2), QTime(8, 0), 1000, march(2), QTime(9, 40), 1100);
    trip(f, 1, 1, march(2), QTime(13, 0), 1100, march(2), QTime(14, 40), 1150);
    trip(f, 1, 2, march(3), QTime(22, 0), 99990, march(4), QTime(1, 0), 110);
    trip(f, 1, 2, march(5), QTime(8, 0), 110, march(5), QTime(8, 0), 110);
    // Pedro: a trip without kilometre control, one of 80 km in an hour, one still on the road.
    trip(f, 2, 1, march(10), QTime(7, 0), 2000, march(10), QTime(9, 0), 2000);
    trip(f, 2, 1, march(11), QTime(10, 0), 2000, march(11), QTime(11, 0), 2080);
    trip(f, 2, 2, march(12), QTime(6, 0), 110, QDate(), QTime(), QVariant());
    // Carlos drove no kilometre at all.
    trip(f, 4, 1, march(15), QTime(8, 0), 3000, march(15), QTime(8, 30), 3000);
    // Outside the period.
    trip(f, 1, 1, QDate(2026, 4, 1), QTime(8, 0), 5000, QDate(2026, 4, 1), QTime(9, 0), 5100);

    fine(f, 1, 1, march(3));
    fine(f, 2, 1, march(31));
    fine(f, 3, 1, QDate(2026, 2, 28));
    fine(f, 4, 3, march(10)); // Ana has a fine but no trip: not printed
}

void period(QWidget &w)
{
    typeInto(w, u"t_dt_ini"_qs, u"01032026"_qs);
    typeInto(w, u"t_dt_fin"_qs, u"31032026"_qs);
}

} // namespace

class TestRelatAnaliseMot : public QObject {
    Q_OBJECT
private slots:
    void pages()
    {
        RegistryFixture f;
        drivers(f);
        ScriptedDialogService d;
        TF_Relat_Analise_Mot w(f.env);
        showActive(w);
        period(w);
        compareWithExpected(printReport(w, d), u"analise_mot"_qs);
    }

    // One driver: his name shows beside the code and only his block is printed.
    void oneDriver()
    {
        RegistryFixture f;
        drivers(f);
        ScriptedDialogService d;
        TF_Relat_Analise_Mot w(f.env);
        showActive(w);
        period(w);
        typeInto(w, u"t_motorista"_qs, u"2"_qs);
        const QList<QStringList> pages = printReport(w, d);
        QCOMPARE(fleet::testing::text(w, u"t_nome_mot"_qs), u"PEDRO"_qs);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().filter(u"Veículos utilizados.:"_qs).size(), 1);
        QVERIFY(pages.first().at(10).startsWith(u"     2  PEDRO"_qs));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The driver is looked up before the dates are read.
        QTest::newRow("driver") << QString() << QString() << u"9"_qs << u"Código do motorista não está cadastrado."_qs
                                << u"t_motorista"_qs;
        QTest::newRow("no start") << QString() << u"31032026"_qs << QString()
                                  << u"A data inicial deve ser informada corretamente."_qs << u"t_dt_ini"_qs;
        QTest::newRow("impossible end") << u"01032026"_qs << u"30022026"_qs << QString()
                                        << u"A data final deve ser informada corretamente."_qs << u"t_dt_fin"_qs;
        QTest::newRow("only fines") << u"01032026"_qs << u"31032026"_qs << u"3"_qs
                                    << u"Nenhum registro encontrado nestas condições."_qs << u"t_dt_ini"_qs;
    }

    void checks()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fin);
        QFETCH(QString, driver);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RegistryFixture f;
        drivers(f);
        ScriptedDialogService d;
        TF_Relat_Analise_Mot w(f.env);
        showActive(w);
        typeInto(w, u"t_dt_ini"_qs, ini);
        typeInto(w, u"t_dt_fin"_qs, fin);
        typeInto(w, u"t_motorista"_qs, driver);
        expectRefusal(w, d, message, focus);
    }
};

QTEST_MAIN(TestRelatAnaliseMot)
#include "tst_relat_analise_mot.moc"
