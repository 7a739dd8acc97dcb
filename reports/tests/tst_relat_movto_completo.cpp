// The complete movement report through its window: the checks in their order, and whole pages of
// a small fleet (trips with a rollover, an open trip and one of no time, fuellings measured from
// the one before the period, maintenance, documents, a vehicle without fuellings, a page turn in
// the middle of a trip).
#include "reports/movimento/TF_Relat_Movto_Completo.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include <QListWidget>
#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

void trip(RegistryFixture &f, int seq, int veic, int motorista, const char *saida, const char *hrSaida, int kmSaida,
          const QVariant &retorno, const QVariant &hrRetorno, const QVariant &kmRetorno, int destino,
          const QString &descr = {})
{
    insertRow(f, u"vkl_movto_veic"_qs,
              {{u"mv_ano"_qs, 2026}, {u"mv_seq"_qs, seq}, {u"mv_veic"_qs, veic}, {u"mv_motorista"_qs, motorista},
               {u"mv_dt_saida"_qs, QDate::fromString(QString::fromLatin1(saida), Qt::ISODate)},
               {u"mv_hr_saida"_qs, QTime::fromString(QString::fromLatin1(hrSaida))}, {u"mv_km_saida"_qs, kmSaida},
               {u"mv_dt_retorno"_qs, retorno.isNull() ? QVariant() : QVariant(QDate::fromString(retorno.toString(), Qt::ISODate))},
               {u"mv_hr_retorno"_qs, hrRetorno.isNull() ? QVariant() : QVariant(QTime::fromString(hrRetorno.toString()))},
               {u"mv_km_retorno"_qs, kmRetorno}, {u"mv_destino"_qs, destino}, {u"mv_descr_dest"_qs, descr},
               {u"mv_linha"_qs, 0}, {u"mv_km_acum"_qs, kmSaida}, {u"mv_tp_movto"_qs, u"N"_qs}, {u"mv_km_contr"_qs, u"S"_qs}});
}

void fuelling(RegistryFixture &f, int seq, int veic, const char *data, int km, int acum, const char *litros,
              const char *valor, const char *origem = "01")
{
    insertRow(f, u"vkl_movto_abast"_qs,
              {{u"ma_ano"_qs, 2026}, {u"ma_seq"_qs, seq}, {u"ma_veic"_qs, veic}, {u"ma_motorista"_qs, 1},
               {u"ma_data"_qs, QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}, {u"ma_km"_qs, km},
               {u"ma_combust"_qs, 1}, {u"ma_qtde"_qs, QVariant::fromValue(dec(litros))},
               {u"ma_valor"_qs, QVariant::fromValue(dec(valor))}, {u"ma_origem"_qs, QString::fromLatin1(origem)},
               {u"ma_usuario"_qs, 1}, {u"ma_km_acum"_qs, acum}, {u"ma_km_contr"_qs, u"S"_qs}});
}

// Three vehicles in March 2026. V-01: trips of 2 h 30 min, of a day and 45 minutes and of no time,
// fuellings after one of February, a maintenance and a fine. V-02: a trip over the odometer's
// rollover, a trip still on the road, its first fuelling ever and one of no litres. V-03: only
// licensing and insurance.
void smallFleet(RegistryFixture &f)
{
    fleet::testing::seed(f);
    f.exec(u"insert into vkl_destinos values(1, 'HOSPITAL REGIONAL')"_qs);
    f.exec(u"insert into vkl_empr_usu values(1, 'SECRETARIA DE SAUDE')"_qs);
    f.exec(u"insert into vkl_causa_manut values(1, 'REVISAO')"_qs);
    fleet::testing::addVehicle(f, 1, u"V-01"_qs, {{u"ve_modelo"_qs, u"ONIBUS ESCOLAR"_qs}, {u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"1234"_qs}});
    fleet::testing::addVehicle(f, 2, u"V-02"_qs, {{u"ve_modelo"_qs, u"CAMINHONETE"_qs}, {u"ve_km_virada"_qs, 100000}});
    fleet::testing::addVehicle(f, 3, u"V-03"_qs, {{u"ve_modelo"_qs, u"AMBULANCIA"_qs}});

    trip(f, 1, 1, 1, "2026-03-02", "08:00", 1000, u"2026-03-02"_qs, u"10:30"_qs, 1100, 1, u"CONSULTAS"_qs);
    trip(f, 2, 1, 2, "2026-03-03", "07:15", 1100, u"2026-03-04"_qs, u"08:00"_qs, 1350, 0, u"CAPITAL"_qs);
    trip(f, 3, 1, 1, "2026-03-05", "09:00", 1350, u"2026-03-05"_qs, u"09:00"_qs, 1350, 1);
    fuelling(f, 1, 1, "2026-02-20", 900, 900, "30.00", "180.00");
    fuelling(f, 2, 1, "2026-03-02", 1100, 1100, "40.00", "240.00");
    fuelling(f, 3, 1, "2026-03-05", 1350, 1350, "25.00", "150.50", "02");
    insertRow(f, u"vkl_manut_veic"_qs,
              {{u"mtv_ano"_qs, 2026}, {u"mtv_seq"_qs, 1}, {u"mtv_veic"_qs, 1}, {u"mtv_motorista"_qs, 1},
               {u"mtv_dt_entr"_qs, QDate(2026, 3, 4)}, {u"mtv_hr_entr"_qs, QTime(8, 0)}, {u"mtv_dt_saida"_qs, QDate(2026, 3, 5)},
               {u"mtv_hr_saida"_qs, QTime(12, 15)}, {u"mtv_hrs_manut"_qs, QVariant::fromValue(dec("6.50"))}, {u"mtv_km"_qs, 1200},
               {u"mtv_situa"_qs, u"P"_qs}, {u"mtv_tipo"_qs, u"C"_qs}, {u"mtv_causa"_qs, 1}, {u"mtv_forn"_qs, 0},
               {u"mtv_vr_total"_qs, QVariant::fromValue(dec("1350.00"))}});
    insertRow(f, u"vkl_multas"_qs,
              {{u"mu_seq"_qs, 1}, {u"mu_veic"_qs, 1}, {u"mu_motorista"_qs, 2}, {u"mu_data"_qs, QDate(2026, 3, 3)},
               {u"mu_km"_qs, 1150}, {u"mu_vr_total"_qs, QVariant::fromValue(dec("130.16"))}});

    trip(f, 1, 2, 2, "2026-03-02", "13:00", 99950, u"2026-03-02"_qs, u"14:10"_qs, 20, 0, u"ZONA RURAL"_qs);
    trip(f, 2, 2, 2, "2026-03-06", "06:00", 20, {}, {}, {}, 1);
    fuelling(f, 1, 2, "2026-03-02", 5000, 5000, "30.00", "180.00");
    fuelling(f, 2, 2, "2026-03-10", 5300, 5300, "0.00", "0.00");

    insertRow(f, u"vkl_licenciamento"_qs,
              {{u"lc_ano"_qs, 2026}, {u"lc_veic"_qs, 3}, {u"lc_dt_ini"_qs, QDate(2026, 3, 15)}, {u"lc_km"_qs, 7000},
               {u"lc_forn"_qs, 0}, {u"lc_vr_total"_qs, QVariant::fromValue(dec("180.50"))}});
    insertRow(f, u"vkl_seguros"_qs,
              {{u"sv_seq"_qs, 1}, {u"sv_veic"_qs, 3}, {u"sv_dt_ini"_qs, QDate(2026, 3, 20)}, {u"sv_km"_qs, 7100},
               {u"sv_segur"_qs, 0}, {u"sv_vr_franq"_qs, QVariant::fromValue(dec("200.00"))},
               {u"sv_vr_premio"_qs, QVariant::fromValue(dec("1000.00"))}});
}

void period(QWidget &w, const QString &ini = u"01032026"_qs, const QString &fin = u"31032026"_qs)
{
    typeInto(w, u"t_dt_ini"_qs, ini);
    typeInto(w, u"t_dt_fin"_qs, fin);
}

void tick(TF_Relat_Movto_Completo &w, const QString &ticks)
{
    w.selection().setFieldValue(u"t_selecao"_qs, ticks);
}

} // namespace

class TestRelatMovtoCompleto : public QObject {
    Q_OBJECT
private slots:
    // Every kind of movement of the whole fleet: the three vehicles with their summaries.
    void pages()
    {
        RegistryFixture f;
        smallFleet(f);
        ScriptedDialogService d;
        TF_Relat_Movto_Completo w(f.env);
        showActive(w);
        period(w);
        tick(w, u"SSSSSS"_qs);
        compareWithExpected(printReport(w, d), u"movto_completo"_qs);
    }

    // A long run of trips turns the page between the two lines of a trip; the new page's heading
    // still describes the chosen vehicle.
    void pageTurnInsideATrip()
    {
        RegistryFixture f;
        smallFleet(f);
        for (int i = 0; i < 24; ++i)
            trip(f, 10 + i, 1, 1, "2026-03-20", qPrintable(QTime(6, 0).addSecs(i * 1200).toString(u"hh:mm"_qs)),
                 2000 + i * 10, u"2026-03-20"_qs, QTime(6, 15).addSecs(i * 1200).toString(u"hh:mm"_qs), 2010 + i * 10, 1);
        ScriptedDialogService d;
        TF_Relat_Movto_Completo w(f.env);
        showActive(w);
        period(w);
        typeInto(w, u"t_veic"_qs, u"v-01"_qs);
        typeInto(w, u"t_motorista"_qs, u"1"_qs);
        // João's fuellings and maintenance come first: an odd number of lines before the trips.
        tick(w, u"SSSNNN"_qs);
        compareWithExpected(printReport(w, d), u"movto_completo_pagina"_qs);
    }

    // The heading names what was chosen; with only insurance and fines ticked it lists them as
    // "Multas, Seguros".
    void headingOfAChoice()
    {
        RegistryFixture f;
        smallFleet(f);
        ScriptedDialogService d;
        TF_Relat_Movto_Completo w(f.env);
        showActive(w);
        period(w);
        typeInto(w, u"t_setor"_qs, u"010203"_qs);
        w.selection().setItemIndex(u"t_opcao_setor"_qs, 1);
        w.selection().setItemIndex(u"t_origem"_qs, 2);
        tick(w, u"NNNNSS"_qs);
        const QList<QStringList> pages = printReport(w, d);
        QCOMPARE(pages.size(), 1);
        const QStringList &p = pages.first();
        QCOMPARE(p.at(9), fleet::testing::Line().at(1, u"Setor apuração.:"_qs).at(18, u"01.02.03 - OBRAS"_qs).at(80, u"Empresa....:"_qs));
        QCOMPARE(p.at(10), fleet::testing::Line().at(1, u"Posto..:"_qs).at(10, u"Particular"_qs).at(41, u"Movimentações..:"_qs).at(57, u"Multas, Seguros"_qs));
        // V-01's fine and V-03's insurance; nothing else.
        QStringList kinds;
        for (const QString &line : p)
            if (line.size() > 30 && line.at(2) == u'/')
                kinds << line.mid(27, 7).trimmed();
        QCOMPARE(kinds, (QStringList{u"Multa"_qs, u"Seguro"_qs}));
        QCOMPARE(p.filter(u"RESUMO DOS ABASTECIMENTOS"_qs).size(), 2);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no start") << u"t_dt_ini"_qs << QString() << u"Data inicial deve ser informada."_qs << u"t_dt_ini"_qs;
        QTest::newRow("impossible end") << u"t_dt_fin"_qs << u"31022026"_qs << u"Data final deve ser informada."_qs << u"t_dt_fin"_qs;
        QTest::newRow("vehicle") << u"t_veic"_qs << u"X-9"_qs << u"Número do veículo não esta cadastrado."_qs << u"t_veic"_qs;
        QTest::newRow("driver") << u"t_motorista"_qs << u"99"_qs << u"Código do motorista não está cadastrado."_qs << u"t_motorista"_qs;
        QTest::newRow("sector of another year") << u"t_setor"_qs << u"090909"_qs << u"Código do setor não está cadastrado."_qs << u"t_setor"_qs;
        QTest::newRow("company") << u"t_empresa"_qs << u"77"_qs << u"Código da empresa não está cadastrado."_qs << u"t_empresa"_qs;
        QTest::newRow("no kind") << u"t_selecao"_qs << QString()
                                 << u"ATENÇÃO: É necessário selecionar no mínimo um tipo de movimento."_qs << u"t_selecao"_qs;
        QTest::newRow("nothing in the period") << u"t_dt_fin"_qs << u"01032025"_qs
                                               << u"Nenhum registro foi encontrado nestas condições."_qs << u"t_dt_ini"_qs;
    }

    // Each check stops the printing with its message and puts the focus on its field; the ones
    // before it pass.
    void checks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RegistryFixture f;
        smallFleet(f);
        f.exec(u"insert into setores (st_exerc, st_cod, st_nome) values(2025, '09.09.09', 'VELHO')"_qs);
        ScriptedDialogService d;
        TF_Relat_Movto_Completo w(f.env);
        showActive(w);
        period(w);
        if (field == u"t_dt_fin"_qs && typed == u"01032025"_qs)
            period(w, u"01022025"_qs, typed);
        else if (field == u"t_selecao"_qs) {
            // Abastecimento comes ticked; the space bar unticks it.
            auto *list = child<QListWidget>(w, field);
            list->setFocus();
            list->setCurrentRow(1);
            QTest::keyClick(list, Qt::Key_Space);
            QCOMPARE(w.selection().value(field), u"NNNNNN"_qs);
        } else
            typeInto(w, field, typed);
        expectRefusal(w, d, message, focus);
    }
};

QTEST_MAIN(TestRelatMovtoCompleto)
#include "tst_relat_movto_completo.moc"
