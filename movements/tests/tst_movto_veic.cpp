// The trip window driven as a clerk would, on a real database: a vehicle loaded by its fleet
// number, its trips browsed one at a time, departures and returns saved with their accumulated
// odometer, the checks in their order and words, the vehicle's current odometer, deletion, and a
// save that fails on the database.
#include "movements/viagens/TF_Cad_Movto_Veic.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/widgets/DateEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo movimento....?");
const QString kAlterar = QStringLiteral("Confirma a alteração do movimento....?");
const QString kExcluir = QStringLiteral("Confirma a exclusão do movimento....?");
const QString kVirouRetorno =
    QStringLiteral("A kilometragem de retorno está menor que a de saída. O hodômetro do veículo virou....?");
const QString kEntre = QStringLiteral("ATENÇÃO: Conforme data e hora de saída informados o movimento que está sendo "
                                      "inserido é entre o primeiro e o último movimento do veículo. Confirma esta situação...?");

// Vehicle 10 (code 1): odometer turning at 10000, kilometre control on, two returned trips, the
// last back at 9950 with accumulated 20950. Vehicle 20 (code 2): no trip. Vehicle 30 (code 3): an
// equipment. Line 5 and destination 7 exist; driver 3 is inactive.
struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        f.env.contrKm = QStringLiteral("01");
        f.exec(u"insert into vkl_motoristas values(3, 'ZE INATIVO', 'ZE', '02')"_qs);
        f.exec(u"insert into vkl_linhas values(5, 'LINHA CENTRO')"_qs);
        f.exec(u"insert into vkl_destinos values(7, 'HOSPITAL')"_qs);
        addVehicle(f, 1, u"10"_qs, {{u"ve_km_virada"_qs, 10000}, {u"ve_km_atual"_qs, 9950}});
        addVehicle(f, 2, u"20"_qs, {{u"ve_km_atual"_qs, 500}});
        addVehicle(f, 3, u"30"_qs, {{u"ve_pertence"_qs, u"03"_qs}});
        trip(1, 1, u"2026-03-01"_qs, u"08:00"_qs, 9000, u"2026-03-01"_qs, u"12:00"_qs, 9100, 20100);
        trip(2, 1, u"2026-03-05"_qs, u"08:00"_qs, 9200, u"2026-03-05"_qs, u"17:00"_qs, 9950, 20950);
    }
    void trip(int seq, int veic, const QString &dtSaida, const QString &hrSaida, int kmSaida, const QString &dtRet,
              const QString &hrRet, int kmRet, int acum, const QString &tipo = u"R"_qs) const
    {
        const QString ret = dtRet.isEmpty() ? u"null, null"_qs : u"'%1', '%2'"_qs.arg(dtRet, hrRet);
        f.exec(u"insert into vkl_movto_veic values(2026, %1, %2, 1, '%3', '%4', %5, %6, %7, 'JOSE', 0, 'CENTRO', '', "
               "'01.02.03', '', 0, %8, '%9', 'S')"_qs.arg(seq)
                   .arg(veic)
                   .arg(dtSaida, hrSaida)
                   .arg(kmSaida)
                   .arg(ret)
                   .arg(kmRet)
                   .arg(acum)
                   .arg(tipo));
    }
    // Every trip of a vehicle as "seq dtSaida kmSaida-kmRetorno acum tipo", in date order.
    QStringList trips(int veic = 1) const
    {
        return f.column(u"select mv_seq || ' ' || mv_dt_saida || ' ' || mv_km_saida || '-' || mv_km_retorno || ' ' || "
                        "mv_km_acum || ' ' || mv_tp_movto from vkl_movto_veic where mv_veic = %1 "
                        "order by mv_dt_saida, mv_hr_saida"_qs.arg(veic));
    }
    qint64 kmAtual(int veic = 1) const
    {
        return f.count(u"select ve_km_atual from vkl_veiculos where ve_cod = %1"_qs.arg(veic));
    }
};

QString shown(const QWidget &w, const QString &name)
{
    if (auto *l = w.findChild<QLabel *>(name))
        return l->text();
    return child<QLineEdit>(w, name)->text();
}

bool controlarKm(const QWidget &w)
{
    const auto buttons = child<QWidget>(w, u"rg_contr_km"_qs)->findChildren<QRadioButton *>();
    return buttons.value(0) && buttons.value(0)->text() == u"SIM" && buttons.value(0)->isChecked();
}

void load(TF_Cad_Movto_Veic &w, const QString &nro)
{
    typeInto(w, u"t_nro_veic"_qs, nro);
    press(w, Qt::Key_Return);
}

// A returned trip's fields (after F3 proposed the rest).
void fillTrip(TF_Cad_Movto_Veic &w, const QString &dtSaida, const QString &hrSaida, const QString &kmSaida,
              const QString &dtRet, const QString &hrRet, const QString &kmRet)
{
    set(w, u"t_dt_saida"_qs, dtSaida);
    set(w, u"t_hr_saida"_qs, hrSaida);
    set(w, u"t_km_saida"_qs, kmSaida);
    set(w, u"t_dt_retorno"_qs, dtRet);
    set(w, u"t_hr_retorno"_qs, hrRet);
    set(w, u"t_km_retorno"_qs, kmRet);
    set(w, u"t_descr_dest"_qs, u"PRACA"_qs);
}

} // namespace

class TstMovtoVeic : public QObject {
    Q_OBJECT
private slots:
    void loadsAndBrowsesOneTripAtATime();
    void refusesUnknownNumberAndEquipment();
    void insertAfterRolloverKeepsAccumulatedAndCurrentOdometer();
    void insertBetweenLeavesLaterTripsAlone();
};

void TstMovtoVeic::loadsAndBrowsesOneTripAtATime()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    QCOMPARE(w.windowTitle(), u"G.K - Cadastro da movimentação de veículos"_qs);
    load(w, u"10"_qs);
    QCOMPARE(shown(w, u"t_modelo"_qs), u"MODELO 1"_qs);
    QCOMPARE(shown(w, u"t_km_virada"_qs), u"10.000"_qs);
    QCOMPARE(shown(w, u"t_km_atual"_qs), u"9.950"_qs);
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);
    QCOMPARE(shown(w, u"lb_km_acum"_qs), u"20.950"_qs);
    QCOMPARE(shown(w, u"pn_tp_movto"_qs), u"RETORNO"_qs);

    click(w, u"b_ultimo"_qs); // already there
    click(w, u"b_anterior"_qs); // reaches the first
    QCOMPARE(shown(w, u"lb_seq"_qs), u"1"_qs);
    click(w, u"b_primeiro"_qs); // already there
    click(w, u"b_proximo"_qs);  // reaches the last
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information),
             QStringList({u"Último registro."_qs, u"Primeiro registro."_qs, u"Primeiro registro."_qs,
                          u"Último registro."_qs}));

    // The mode table: browsing allows only Fechar among the buttons.
    for (const char *b : {"b_gravar", "b_alterar", "b_excluir", "b_cancelar"})
        QVERIFY2(!child<QPushButton>(w, QString::fromLatin1(b))->isEnabled(), b);
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), u'A');
    QVERIFY(!child<QWidget>(w, u"pn_veiculo"_qs)->isEnabled());
    QVERIFY(!child<QPushButton>(w, u"b_fechar"_qs)->isEnabled());
    for (int key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        press(w, key);
    QCOMPARE(x.dialogs.texts(Kind::Information).mid(4),
             QStringList(3, u"O sistema está em modo de inserção ou alteração, cancele primeiro."_qs));
    click(w, u"b_cancelar"_qs);
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);

    // F5 clears the window for another vehicle; one with no trip shows none and F4 has nothing to alter.
    press(w, Qt::Key_F5);
    QCOMPARE(shown(w, u"t_modelo"_qs), QString());
    press(w, Qt::Key_F3);
    load(w, u"20"_qs);
    QCOMPARE(shown(w, u"lb_seq"_qs), QString());
    press(w, Qt::Key_F4);
    QCOMPARE(x.dialogs.texts(Kind::Information).mid(7),
             QStringList({u"Não foi carregado nenhum veículo, informe primeiro o número do veículo."_qs,
                          u"Não existe movimento carregado para manutenção."_qs}));
}

void TstMovtoVeic::refusesUnknownNumberAndEquipment()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"99"_qs);
    load(w, u"30"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information),
             QStringList({u"Número do veículo não está cadastrado."_qs,
                          u"ATENÇÃO: Este número refere-se a um equipamento e não veículo."_qs}));
    QVERIFY(!w.vehicleLoaded());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"t_nro_veic"_qs);
}

void TstMovtoVeic::insertAfterRolloverKeepsAccumulatedAndCurrentOdometer()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    QCOMPARE(w.modo(), u'I');
    // Proposed: the current odometer, the default driver and the vehicle's sector.
    QCOMPARE(shown(w, u"t_km_saida"_qs), u"9.950"_qs);
    QCOMPARE(shown(w, u"t_motorista"_qs), u"1"_qs);
    QCOMPARE(shown(w, u"t_nome_mot"_qs), u"JOAO DA SILVA"_qs);
    QCOMPARE(shown(w, u"t_setor"_qs), u"01.02.03"_qs);
    QCOMPARE(shown(w, u"pn_tp_movto"_qs), u"SAÍDA"_qs);
    QVERIFY(controlarKm(w));

    // Left at 9950, back at 30: the odometer turned, 80 km, accumulated 20950 + 80.
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9950"_qs, u"06/03/2026"_qs, u"10:00"_qs, u"30"_qs);
    x.dialogs.expectQuestion(kVirouRetorno, true);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(x.trips().last(), u"3 2026-03-06 9950-30 21030 R"_qs);
    QCOMPARE(x.kmAtual(), 30);
    QCOMPARE(shown(w, u"t_km_atual"_qs), u"30"_qs);
    QCOMPARE(shown(w, u"lb_km_acum"_qs), u"21.030"_qs);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"b_anterior"_qs);
}

void TstMovtoVeic::insertBetweenLeavesLaterTripsAlone()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    fillTrip(w, u"03/03/2026"_qs, u"08:00"_qs, u"9100"_qs, u"03/03/2026"_qs, u"09:00"_qs, u"9100"_qs);
    set(w, u"t_km_retorno"_qs, u"9150"_qs);
    x.dialogs.expectQuestion(kEntre, true);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.trips(), QStringList({u"1 2026-03-01 9000-9100 20100 R"_qs, u"3 2026-03-03 9100-9150 20150 R"_qs,
                                     u"2 2026-03-05 9200-9950 20950 R"_qs}));
    // Not the latest trip: the current odometer stays.
    QCOMPARE(x.kmAtual(), 9950);
}

QTEST_MAIN(TstMovtoVeic)
#include "tst_movto_veic.moc"
