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
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// The confirmation texts must match the window's wording character for character, because the
// scripted answers below are matched against the box text.
const QString kIncluir = QStringLiteral("Confirma a inclusão do novo movimento....?");
const QString kAlterar = QStringLiteral("Confirma a alteração do movimento....?");
const QString kExcluir = QStringLiteral("Confirma a exclusão do movimento....?");
// Asked when the return odometer is below the departure odometer, as in 9950 out and 30 back.
const QString kVirouRetorno =
    QStringLiteral("A kilometragem de retorno está menor que a de saída. O hodômetro do veículo virou....?");
// The two adjacent literals join into one string with a single space between "sendo" and
// "inserido". That exact text is the question asked when a new departure falls between the
// vehicle's first and last trips.
const QString kEntre = QStringLiteral("ATENÇÃO: Conforme data e hora de saída informados o movimento que está sendo "
                                      "inserido é entre o primeiro e o último movimento do veículo. Confirma esta situação...?");

// Vehicle 10 (code 1): odometer turning at 10000, kilometre control on, two returned trips, the
// last back at 9950 with accumulated 20950. Vehicle 20 (code 2): no trip. Vehicle 30 (code 3): an
// equipment. Line 5 and destination 7 exist; driver 3 is inactive.
struct Fixture {
    RegistryFixture f;
    // Tests queue the answer for each expected question before clicking a button, then read back
    // every box that was shown.
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        // "01" makes saved trips drive the vehicle's current odometer.
        // currentOdometerFollowsTheKilometreControl switches this to "02" and checks that the
        // odometer then stays put.
        f.env.contrKm = QStringLiteral("01");
        // Driver 3 has status '02' and serves as the inactive driver in the "motorista inativo"
        // refusal row.
        f.exec(u"insert into vkl_motoristas values(3, 'ZE INATIVO', 'ZE', '02')"_qs);
        f.exec(u"insert into vkl_linhas values(5, 'LINHA CENTRO')"_qs);
        f.exec(u"insert into vkl_destinos values(7, 'HOSPITAL')"_qs);
        // Code 1, number 10: its current odometer 9950 equals the return of the last fixture trip
        // below.
        addVehicle(f, 1, u"10"_qs, {{u"ve_km_virada"_qs, 10000}, {u"ve_km_atual"_qs, 9950}});
        // Number 20 has no turning point here; startValid adds one so the "acima da virada" rows
        // have a limit to exceed.
        addVehicle(f, 2, u"20"_qs, {{u"ve_km_atual"_qs, 500}});
        // A ve_pertence of '03' makes the window refuse this number as equipment when it is
        // loaded.
        addVehicle(f, 3, u"30"_qs, {{u"ve_pertence"_qs, u"03"_qs}});
        trip(1, 1, u"2026-03-01"_qs, u"08:00"_qs, 9000, u"2026-03-01"_qs, u"12:00"_qs, 9100, 20100);
        // The accumulated values follow the rule the tests expect: distance counts from the
        // previous trip's return, so 20100 + (9950 - 9100) = 20950.
        trip(2, 1, u"2026-03-05"_qs, u"08:00"_qs, 9200, u"2026-03-05"_qs, u"17:00"_qs, 9950, 20950);
    }
    // Inserts a raw row by column position, so the value order must follow the table's column
    // order. The chained arg calls fill %1 to %9 in turn, and the (date, time) pair fills %3 and
    // %4.
    void trip(int seq, int veic, const QString &dtSaida, const QString &hrSaida, int kmSaida, const QString &dtRet,
              const QString &hrRet, int kmRet, int acum, const QString &tipo = u"R"_qs) const
    {
        // An empty return date writes nulls for both return date and time, which makes an open
        // departure; hrRet is then ignored. Pass tipo "S" for such a row.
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
        // The rows are ordered by departure date and time, not by seq. A trip inserted between two
        // others therefore shows in the middle with a higher seq, as in
        // insertBetweenLeavesLaterTripsAlone.
        return f.column(u"select mv_seq || ' ' || mv_dt_saida || ' ' || mv_km_saida || '-' || mv_km_retorno || ' ' || "
                        "mv_km_acum || ' ' || mv_tp_movto from vkl_movto_veic where mv_veic = %1 "
                        "order by mv_dt_saida, mv_hr_saida"_qs.arg(veic));
    }
    qint64 kmAtual(int veic = 1) const
    {
        // Returns the vehicle's ve_km_atual as a number, looked up by vehicle code rather than by
        // fleet number.
        return f.count(u"select ve_km_atual from vkl_veiculos where ve_cod = %1"_qs.arg(veic));
    }
};

// The label is tried first and the line edit otherwise, so one helper reads both kinds of field.
// Numbers come back as displayed, with a dot as thousands separator, for example "9.950".
QString shown(const QWidget &w, const QString &name)
{
    if (auto *l = w.findChild<QLabel *>(name))
        return l->text();
    return child<QLineEdit>(w, name)->text();
}

bool controlarKm(const QWidget &w)
{
    const auto buttons = child<QWidget>(w, u"rg_contr_km"_qs)->findChildren<QRadioButton *>();
    // value(0) gives null on an empty list, so no radio buttons means false. The result is true
    // only when the first button reads SIM and is checked.
    return buttons.value(0) && buttons.value(0)->text() == u"SIM" && buttons.value(0)->isChecked();
}

void load(TF_Cad_Movto_Veic &w, const QString &nro)
{
    // The vehicle is looked up only when Return is pressed in the number field, not while typing.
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

// Every test body builds its own Fixture, so each test, and each data row, starts from the same
// seeded database.
class TstMovtoVeic : public QObject {
    Q_OBJECT
private slots:
    void loadsAndBrowsesOneTripAtATime();
    void refusesUnknownNumberAndEquipment();
    void vehiclePickedFromTheRegistry();
    void hourCounterAndTimeKeys();
    void insertAfterRolloverKeepsAccumulatedAndCurrentOdometer();
    void insertBetweenLeavesLaterTripsAlone();
    // QtTest runs refusalsInOrder once per row added here, with the columns fetched by name.
    void refusalsInOrder_data();
    void refusalsInOrder();
    void questionsAnsweredNoWriteNothing_data();
    void questionsAnsweredNoWriteNothing();
    void placementAgainstNeighbours_data();
    void placementAgainstNeighbours();
    void alterationAgainstNeighbours();
    void openDepartureIsReopenedForItsReturn();
    void currentOdometerFollowsTheKilometreControl();
    void alterationWithoutKilometreControlKeepsTheCount();
    void deletionFallsBackOnThePreviousTrip();
    void databaseErrorWritesNothingAndKeepsTyping();
};

namespace {

// F3 on vehicle 20 (no trips, current odometer 500, turning at 10000) and a valid returned trip.
void startValid(Fixture &x, TF_Cad_Movto_Veic &w)
{
    // Turning at 10000 gives the refusal rows a limit: 10001 exceeds it while 500 and 560 stay
    // below it.
    x.f.exec(u"update vkl_veiculos set ve_km_virada = 10000 where ve_cod = 2"_qs);
    // The window is shown active first because the focus checks read QApplication::focusWidget,
    // which is only set for an active window.
    showActive(w);
    load(w, u"20"_qs);
    // F3 enters insertion, mode 'I', and proposes the remaining fields before fillTrip overwrites
    // them.
    press(w, Qt::Key_F3);
    fillTrip(w, u"10/03/2026"_qs, u"08:00"_qs, u"500"_qs, u"10/03/2026"_qs, u"10:00"_qs, u"560"_qs);
}

// "field=value;field=value" over the fields.
void apply(QWidget &w, const QString &changes)
{
    // Each part splits at its first '=' only, so "t_km_saida=" clears the field and values may
    // hold further '=' signs. No value can contain ';'.
    for (const QString &change : changes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = change.indexOf(u'=');
        set(w, change.left(eq), change.mid(eq + 1));
    }
}

} // namespace

// The rows follow the order in which the window checks the fields. Each row breaks one field of
// the otherwise valid trip from startValid, so only that check's message may appear.
void TstMovtoVeic::refusalsInOrder_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const auto row = [](const char *name, const QString &changes, const QString &message, const QString &focus) {
        QTest::newRow(name) << changes << message << focus;
    };
    // February 31 is not a date, so the date check refuses it rather than any later comparison.
    row("data de saida", u"t_dt_saida=31/02/2026"_qs, u"A data de saída está incorreta, deve ser informada corretamente."_qs,
        u"t_dt_saida"_qs);
    row("hora de saida", u"t_hr_saida=25:00"_qs, u"A hora de saída está incorreta, deve ser informada corretamente."_qs,
        u"t_hr_saida"_qs);
    row("km de saida", u"t_km_saida="_qs, u"A kilometragem de saída deve ser informada."_qs, u"t_km_saida"_qs);
    row("saida acima da virada", u"t_km_saida=10001"_qs,
        u"A kilometragem de saída está maior que a de virada do hodômetro do veículo."_qs, u"t_km_saida"_qs);
    row("data de retorno", u"t_dt_retorno=31/02/2026"_qs,
        u"A data de retorno está incorreta, deve ser informada corretamente."_qs, u"t_dt_retorno"_qs);
    // The 09/03 return is a day before the 10/03 departure set by startValid.
    row("retorno antes da saida", u"t_dt_retorno=09/03/2026"_qs, u"A data de retorno está menor que a de saída."_qs,
        u"t_dt_retorno"_qs);
    row("hora de retorno", u"t_hr_retorno="_qs, u"A hora de retorno está incorreta, deve ser informada corretamente."_qs,
        u"t_hr_retorno"_qs);
    // Return 08:00 on the same day as an 08:00 departure is refused, since equal counts as not
    // later.
    row("mesmo minuto da saida", u"t_hr_retorno=08:00"_qs, u"A hora de retorno está menor ou igual a de saída."_qs,
        u"t_hr_retorno"_qs);
    row("km de retorno", u"t_km_retorno="_qs, u"A kilometragem de retorno deve ser informada."_qs, u"t_km_retorno"_qs);
    // A return of 500 equals the 500 departure and is refused before the turning check runs.
    row("retorno igual a saida", u"t_km_retorno=500"_qs, u"A kilometragem de retorno esta igual a se saída."_qs,
        u"t_km_retorno"_qs);
    row("retorno acima da virada", u"t_km_retorno=10001"_qs,
        u"A kilometragem de retorno está maior que a de virada do hodômetro do veículo."_qs, u"t_km_retorno"_qs);
    row("sem motorista", u"t_motorista="_qs, u"O código do motorista deve ser informado."_qs, u"t_motorista"_qs);
    row("motorista inexistente", u"t_motorista=9"_qs, u"O código do motorista não está cadastrado."_qs, u"t_motorista"_qs);
    row("motorista inativo", u"t_motorista=3"_qs, u"O motorista não está ativo, verifique."_qs, u"t_motorista"_qs);
    row("linha inexistente", u"t_linha=8"_qs, u"O código da linha não está cadastrado."_qs, u"t_linha"_qs);
    row("destino inexistente", u"t_destino=8"_qs, u"O código do destino não está cadastrado."_qs, u"t_destino"_qs);
    row("sem descricao do destino", u"t_descr_dest="_qs, u"A descrição do destino deve ser informada."_qs,
        u"t_descr_dest"_qs);
    // With all three return fields blanked the trip becomes a bare departure, and the destination
    // description is still required.
    row("partida sem descricao do destino", u"t_dt_retorno=;t_hr_retorno=;t_km_retorno=;t_descr_dest="_qs,
        u"A descrição do destino deve ser informada."_qs, u"t_descr_dest"_qs);
    row("sem setor", u"t_setor="_qs, u"O código do setor deve ser informado."_qs, u"t_setor"_qs);
    row("setor inexistente", u"t_setor=09.09.09"_qs, u"O código do setor não está cadastrado."_qs, u"t_setor"_qs);
}

void TstMovtoVeic::refusalsInOrder()
{
    QFETCH(QString, changes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    startValid(x, w);
    apply(w, changes);
    click(w, u"b_gravar"_qs);
    // Exactly one information box proves that no earlier check fired and that the window stopped
    // at the first refusal.
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(w.modo(), u'I');
    // Vehicle 2 has no trips in the fixture, so an empty list shows that nothing was written.
    QCOMPARE(x.trips(2), QStringList());
    // A refusal keeps what was typed in the other fields.
    if (!changes.contains(u"t_km_saida"))
        QCOMPARE(shown(w, u"t_km_saida"_qs), u"500"_qs);
    if (changes == u"t_setor=") // a blank sector is refilled with the vehicle's
        QCOMPARE(shown(w, u"t_setor"_qs), u"01.02.03"_qs);
}

// Each row leads to a question rather than a refusal, and answering No must leave mode 'I' with
// nothing written.
void TstMovtoVeic::questionsAnsweredNoWriteNothing_data()
{
    QTest::addColumn<QString>("vehicle"); // changes to vehicle 20
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("focus");
    // Departure 9950 with return 30 is below the departure, so the rollover question comes up.
    QTest::newRow("virou no retorno") << QString() << u"t_km_saida=9950;t_km_retorno=30"_qs << kVirouRetorno
                                      << u"t_km_retorno"_qs;
    // The valid trip runs 500 to 560, that is 60 km, which is below the 100 minimum.
    QTest::newRow("menos que o minimo")
        << u"ve_km_min = 100"_qs << QString()
        << u"Atenção o veículo rodou menos do que a kilometragem mínima ( 100 ). Deseja continuar...?"_qs
        << u"t_km_retorno"_qs;
    // The same 60 km exceeds the 50 maximum.
    QTest::newRow("mais que o maximo")
        << u"ve_km_max = 50"_qs << QString()
        << u"Atenção o veículo rodou mais do que a kilometragem máxima ( 50 ). Deseja continuar...?"_qs
        << u"t_km_retorno"_qs;
    // An empty focus skips the focus check, since no field is blamed for declining the final
    // confirmation.
    QTest::newRow("confirmacao") << QString() << QString() << kIncluir << u""_qs;
}

void TstMovtoVeic::questionsAnsweredNoWriteNothing()
{
    QFETCH(QString, vehicle);
    QFETCH(QString, changes);
    QFETCH(QString, question);
    QFETCH(QString, focus);
    Fixture x;
    if (!vehicle.isEmpty())
        x.f.exec(u"update vkl_veiculos set %1 where ve_cod = 2"_qs.arg(vehicle));
    TF_Cad_Movto_Veic w(x.f.env);
    startValid(x, w);
    apply(w, changes);
    // The queued answer is No, so the window must abandon the save.
    x.dialogs.expectQuestion(question, false);
    click(w, u"b_gravar"_qs);
    const auto asked = x.dialogs.lastMessage();
    QCOMPARE(asked.text, question);
    // Only the final confirmation preselects Yes; every warning question preselects No.
    QCOMPARE(asked.defaultYes, question == kIncluir);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(x.trips(2), QStringList());
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// Each row starts from a valid 06/03 trip after the fixture's last one, then moves it with the
// changes column.
void TstMovtoVeic::placementAgainstNeighbours_data()
{
    QTest::addColumn<QString>("changes");
    // Each question with its answer ("?Y text" / "?N text") or a refusal ("!text"), in order.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("trips");
    const QString antes = u"ATENÇÃO: Conforme data e hora de saída informados o movimento que está sendo inserido é "
                          "anterior ao primeiro movimento do veículo. Confirma esta situação...?"_qs;
    // The fixture's two trips unchanged, which is the expected result whenever the save is refused
    // or declined.
    const QStringList semMudanca{u"1 2026-03-01 9000-9100 20100 R"_qs, u"2 2026-03-05 9200-9950 20950 R"_qs};
    // With no earlier trip, the accumulated value equals the return odometer 8100, and the new row
    // takes seq 3.
    QTest::newRow("antes do primeiro")
        << u"t_dt_saida=01/02/2026;t_km_saida=8000;t_dt_retorno=01/02/2026;t_km_retorno=8100"_qs
        << QStringList{u"?Y "_qs + antes, u"?Y "_qs + kIncluir}
        << QStringList{u"3 2026-02-01 8000-8100 8100 R"_qs, semMudanca.at(0), semMudanca.at(1)};
    // Placement before the first trip is confirmed, and only then is the missing return refused.
    QTest::newRow("antes do primeiro sem retorno")
        << u"t_dt_saida=01/02/2026;t_km_saida=8000;t_dt_retorno="_qs
        << QStringList{u"?Y "_qs + antes,
                       u"!A data de retorno deve ser informada corretamente, quando for movimento anterior ao último."_qs}
        << semMudanca;
    // Departure 16:00 on 05/03 follows trip 2's 08:00 departure, so trip 2 is the previous trip,
    // and its 17:00 return is later than the new departure.
    QTest::newRow("saida antes do retorno anterior")
        << u"t_dt_saida=05/03/2026;t_hr_saida=16:00;t_dt_retorno=05/03/2026;t_hr_retorno=18:00"_qs
        << QStringList{u"!A hora de saída não pode ser menor que a de retorno ( 17:00:00 ) do movimento anterior."_qs}
        << semMudanca;
    // 9900 is below the previous return 9950; answering No to the rollover question writes
    // nothing.
    QTest::newRow("km abaixo do retorno anterior")
        << u"t_km_saida=9900"_qs
        << QStringList{u"?N A kilometragem de saída está menor que a de retorno ( 9.950 ) do movimento anterior. "
                       "O hodômetro do veículo virou...?"_qs}
        << semMudanca;
    // Worked through: 20100 + (9960 - 9100) = 20960, above trip 2's 20950. The return 9960 is also
    // above trip 2's departure 9200, which brings up the second question. The No answer to the
    // third question stops the save.
    QTest::newRow("acumulada acima da seguinte")
        << u"t_dt_saida=03/03/2026;t_km_saida=9100;t_dt_retorno=03/03/2026;t_km_retorno=9960"_qs
        << QStringList{u"?Y "_qs + kEntre,
                       u"?Y A kilometragem de retorno está maior que a de saída do ( 9.200 ) movimento posterior. "
                       "O hodômetro do veículo virou no movimento posterior...?"_qs,
                       u"?N ATENÇÃO: Kilometragem acumulada ( 20.960 ) esta maior do que o próximo movimento ( 20.950 ). "
                       "Verifique primeiro, pois causara problemas nos relatórios. Deseja continuar assim mesmo...?"_qs}
        << semMudanca;
    // Return 09:00 on 05/03 is after trip 2's 08:00 departure that same day, which is refused
    // outright.
    QTest::newRow("retorno depois da saida seguinte")
        << u"t_dt_saida=03/03/2026;t_km_saida=9100;t_dt_retorno=05/03/2026;t_hr_retorno=09:00;t_km_retorno=9150"_qs
        << QStringList{u"?Y "_qs + kEntre,
                       u"!A hora de retorno não pode ser maior que a de saída ( 08:00:00 ) do movimento posterior."_qs}
        << semMudanca;
}

void TstMovtoVeic::placementAgainstNeighbours()
{
    QFETCH(QString, changes);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, trips);
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9950"_qs, u"06/03/2026"_qs, u"10:00"_qs, u"9990"_qs);
    apply(w, changes);
    QStringList expected;
    // Only questions get a queued answer; refusals need none but still count among the expected
    // boxes.
    for (const QString &b : boxes) {
        if (b.startsWith(u'?'))
            x.dialogs.expectQuestion(b.mid(3), b.at(1) == u'Y');
        // mid(3) skips the '?', the answer letter and the space, while mid(1) skips the '!'.
        expected << (b.startsWith(u'?') ? b.mid(3) : b.mid(1));
    }
    click(w, u"b_gravar"_qs);
    QStringList shownBoxes;
    // Every box of every kind is collected in the order shown, so both extra and missing boxes
    // fail the comparison.
    for (const auto &m : x.dialogs.messages())
        shownBoxes << m.text;
    QCOMPARE(shownBoxes, expected);
    QCOMPARE(x.trips(), trips);
}

void TstMovtoVeic::alterationAgainstNeighbours()
{
    Fixture x;
    const QStringList before = x.trips();
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    click(w, u"b_primeiro"_qs);
    // Discards whatever the navigation showed, so the later checks see only the boxes from the
    // alteration.
    x.dialogs.clearMessages();
    press(w, Qt::Key_F4);
    // Trip 1 is before the first of the others: it must keep its return.
    set(w, u"t_dt_retorno"_qs, u"  /  /    "_qs);
    click(w, u"b_alterar"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information),
             QStringList{u"Data de retorno deve ser informada neste lançamento, pois é anterior ao primeiro."_qs});
    QCOMPARE(QApplication::focusWidget()->objectName(), u"t_dt_retorno"_qs);
    // Its departure now above the next trip's: asked with No preselected, and No writes nothing.
    set(w, u"t_dt_retorno"_qs, u"01/03/2026"_qs);
    set(w, u"t_km_saida"_qs, u"9300"_qs);
    set(w, u"t_km_retorno"_qs, u"9400"_qs);
    // The new departure 9300 is above trip 2's departure 9200.
    const QString question = u"ATENÇÃO: A kilometragem de saída esta maior que a de saída ( 9.200 ) do movimento "
                             "posterior. O hodômetro do veículo virou no movimento posterior...?"_qs;
    x.dialogs.expectQuestion(question, false);
    click(w, u"b_alterar"_qs);
    QCOMPARE(x.dialogs.lastMessage().text, question);
    QVERIFY(!x.dialogs.lastMessage().defaultYes);
    QCOMPARE(x.trips(), before);
    // Declining keeps the window in alteration mode with the typed values.
    QCOMPARE(w.modo(), u'A');
}

void TstMovtoVeic::openDepartureIsReopenedForItsReturn()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    // A blank return date with empty time and odometer saves the trip as a departure.
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9960"_qs, u"  /  /    "_qs, QString(), QString());
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar"_qs);
    // A departure keeps the previous accumulated odometer until it comes back.
    QCOMPARE(x.trips().last(), u"3 2026-03-06 9960-0 20950 S"_qs);
    // With kilometre control on, the current odometer follows the open departure's 9960.
    QCOMPARE(x.kmAtual(), 9960);
    QCOMPARE(x.f.count(u"select count(*) from vkl_movto_veic where mv_seq = 3 and mv_dt_retorno is null "
                       "and mv_hr_retorno is null"_qs),
             1);

    // With the latest trip still open, F3 does not start a new insertion. It reopens that trip in
    // alteration mode, focused on its return date.
    press(w, Qt::Key_F3);
    QCOMPARE(w.modo(), u'A');
    QCOMPARE(shown(w, u"lb_seq"_qs), u"3"_qs);
    QCOMPARE(shown(w, u"pn_tp_movto"_qs), u"RETORNO"_qs);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"t_dt_retorno"_qs);
    set(w, u"t_dt_retorno"_qs, u"06/03/2026"_qs);
    set(w, u"t_hr_retorno"_qs, u"11:00"_qs);
    set(w, u"t_km_retorno"_qs, u"10"_qs);
    // Return 10 is below departure 9960, so the rollover question comes before the alteration
    // confirmation, and both are answered Yes.
    x.dialogs.expectQuestion(kVirouRetorno, true);
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar"_qs);
    // Counted from the previous return 9950 past the turn at 10000 to 10: 60 km.
    QCOMPARE(x.trips().last(), u"3 2026-03-06 9960-10 21010 R"_qs);
    QCOMPARE(x.kmAtual(), 10);
}

void TstMovtoVeic::currentOdometerFollowsTheKilometreControl()
{
    Fixture x;
    // With "02" the trip is saved and accumulates 40 km, but ve_km_atual stays at 9950.
    x.f.env.contrKm = QStringLiteral("02"); // the fuellings keep it
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9950"_qs, u"06/03/2026"_qs, u"10:00"_qs, u"9990"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.trips().last(), u"3 2026-03-06 9950-9990 20990 R"_qs);
    QCOMPARE(x.kmAtual(), 9950);
}

void TstMovtoVeic::alterationWithoutKilometreControlKeepsTheCount()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    // F4 on the loaded vehicle alters its latest trip, seq 2.
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), u'A');
    const auto buttons = child<QWidget>(w, u"rg_contr_km"_qs)->findChildren<QRadioButton *>();
    buttons.at(1)->setChecked(true); // NÃO
    // Turning kilometre control off disables the departure odometer field.
    QVERIFY(!child<QWidget>(w, u"t_km_saida"_qs)->isEnabled());
    set(w, u"t_passageiros"_qs, u"MARIA"_qs);
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar"_qs);
    // Without kilometre control the trip counts no kilometre: it repeats the previous trip's
    // accumulated odometer, and its return reads as its departure.
    QCOMPARE(x.trips().last(), u"2 2026-03-05 9200-9200 20100 R"_qs);
    QCOMPARE(x.f.column(u"select mv_passageiros || ' ' || mv_km_contr from vkl_movto_veic where mv_seq = 2"_qs),
             QStringList{u"MARIA N"_qs});
    // The current odometer takes the trip's departure 9200, which now also stands as its return.
    QCOMPARE(x.kmAtual(), 9200);
}

void TstMovtoVeic::deletionFallsBackOnThePreviousTrip()
{
    Fixture x;
    // Seq 1 is reused for vehicle 2, so the sequence numbers in these rows repeat across vehicles.
    x.trip(1, 2, u"2026-03-02"_qs, u"08:00"_qs, 500, u"2026-03-02"_qs, u"09:00"_qs, 530, 530);
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    // The latest trip of vehicle 10: the current odometer falls back on the return before it.
    load(w, u"10"_qs);
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir"_qs);
    QCOMPARE(x.trips(), QStringList{u"1 2026-03-01 9000-9100 20100 R"_qs});
    QCOMPARE(x.kmAtual(), 9100);
    QCOMPARE(shown(w, u"lb_seq"_qs), u"1"_qs);
    // After the deletion the window shows the previous trip, seq 1, in browse mode 'N'.
    QCOMPARE(w.modo(), u'N');
    // The only trip of vehicle 20: nothing is left to read, the current odometer is 0.
    press(w, Qt::Key_F5);
    load(w, u"20"_qs);
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir"_qs);
    QCOMPARE(x.trips(2), QStringList());
    QCOMPARE(x.kmAtual(2), 0);
    // With no trip left, the sequence label is blank.
    QCOMPARE(shown(w, u"lb_seq"_qs), QString());
}

void TstMovtoVeic::databaseErrorWritesNothingAndKeepsTyping()
{
    Fixture x;
    // The vehicle's current odometer cannot be written: the trip inserted before it must go too.
    x.f.exec(u"create exception e_sem_km 'odometro bloqueado'"_qs);
    // A Firebird trigger that raises on any update of vkl_veiculos, so the save fails at the
    // odometer update after the trip insert.
    x.f.exec(u"create trigger t_sem_km for vkl_veiculos before update as begin exception e_sem_km; end"_qs);
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"10"_qs);
    press(w, Qt::Key_F3);
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9950"_qs, u"06/03/2026"_qs, u"10:00"_qs, u"9990"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    // Accepts an error box whatever its text; the next line checks that the text carries the
    // exception's message.
    x.dialogs.expectAnyError();
    click(w, u"b_gravar"_qs);
    QVERIFY(x.dialogs.lastMessage().text.contains(u"odometro bloqueado"));
    // Still two trips, so the insert was undone together with the failed update.
    QCOMPARE(x.trips().size(), 2);
    QCOMPARE(x.kmAtual(), 9950);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(shown(w, u"t_descr_dest"_qs), u"PRACA"_qs);
    // The typed return is kept and shown with its thousands separator.
    QCOMPARE(shown(w, u"t_km_retorno"_qs), u"9.990"_qs);
}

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

    // Each button at an end of the list, or reaching that end, shows a box, which gives the four
    // expected messages.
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
    // Each of F3, F4 and F5 is refused in alteration mode with the same message.
    for (int key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        press(w, key);
    // mid(4) skips the four navigation boxes shown earlier.
    QCOMPARE(x.dialogs.texts(Kind::Information).mid(4),
             QStringList(3, u"O sistema está em modo de inserção ou alteração, cancele primeiro."_qs));
    click(w, u"b_cancelar"_qs);
    QCOMPARE(w.modo(), u'N');
    // Cancelling reshows the last trip, seq 2.
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);

    // F5 clears the window for another vehicle; one with no trip shows none and F4 has nothing to alter.
    press(w, Qt::Key_F5);
    QCOMPARE(shown(w, u"t_modelo"_qs), QString());
    // F3 with no vehicle loaded is refused; this is the first of the two messages checked below.
    press(w, Qt::Key_F3);
    load(w, u"20"_qs);
    QCOMPARE(shown(w, u"lb_seq"_qs), QString());
    press(w, Qt::Key_F4);
    // mid(7) skips the four navigation boxes and the three mode refusals.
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
    // Neither number loads a vehicle, and focus returns to the number field.
    QVERIFY(!w.vehicleLoaded());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"t_nro_veic"_qs);
    // A registered vehicle whose sector has no row for its year is still that vehicle.
    addVehicle(x.f, 5, u"50"_qs, {{u"ve_ano_setor"_qs, 2024}});
    load(w, u"50"_qs);
    QVERIFY(w.vehicleLoaded());
    QCOMPARE(shown(w, u"t_modelo"_qs), u"MODELO 5"_qs);
    // Still two boxes, so loading vehicle 50 showed none.
    QCOMPARE(x.dialogs.texts(Kind::Information).size(), 2);
}

void TstMovtoVeic::vehiclePickedFromTheRegistry()
{
    Fixture x;
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    // The handler plays the vehicle registry dialog: it picks the grid's first row with Return,
    // and d.result() is what exec reports back to the window.
    x.dialogs.expectExec(u"TF_Cad_Veic"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = child<QTableView>(d, u"Lista_Veic"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0)); // 10, ordered by number
        press(d, Qt::Key_Return);
        return d.result();
    });
    // F2 in the number field opens the registry picker.
    press(w, Qt::Key_F2);
    QCOMPARE(shown(w, u"t_nro_veic"_qs), u"10"_qs);
    QVERIFY(w.vehicleLoaded());
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);
    // Once a vehicle is loaded, focus goes to the previous-trip button.
    QCOMPARE(w.focusWidget()->objectName(), u"b_anterior"_qs);
    // Nothing picked: the vehicle stays.
    x.dialogs.expectExec(QDialog::Rejected);
    showActive(w);
    // F2 acts by field, so focus must be back on the number field to open the picker again.
    child<QLineEdit>(w, u"t_nro_veic"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(shown(w, u"t_nro_veic"_qs), u"10"_qs);
    QCOMPARE(shown(w, u"lb_seq"_qs), u"2"_qs);
}

void TstMovtoVeic::hourCounterAndTimeKeys()
{
    Fixture x;
    // Type 2 carries 'H', which makes vehicle 40 count hours.
    x.f.exec(u"insert into vkl_tipo_veic values(2, 'TRATOR', 'H')"_qs);
    addVehicle(x.f, 4, u"40"_qs, {{u"ve_tipo_veic"_qs, 2}});
    TF_Cad_Movto_Veic w(x.f.env);
    showActive(w);
    load(w, u"40"_qs);
    // The accumulated title switches to hours for vehicle 40 and back to kilometres for vehicle
    // 10.
    QCOMPARE(shown(w, u"lb_km_acum_tit"_qs), u"Hrs Acumulada..:"_qs);
    QStringList units;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->text() == u"Hodômetro" || l->text() == u"Km")
            units << l->text();
    // Exactly two labels read "Hodômetro" and none reads "Km".
    QCOMPARE(units, QStringList(2, u"Hodômetro"_qs));
    press(w, Qt::Key_F5);
    load(w, u"10"_qs);
    QCOMPARE(shown(w, u"lb_km_acum_tit"_qs), u"Km Acumulada..:"_qs);

    // F2 in a time field puts the time of now.
    press(w, Qt::Key_F3);
    auto *hora = child<QLineEdit>(w, u"t_hr_saida"_qs);
    // Preset to a time that is surely not now, so an unchanged field fails the check.
    hora->setText(u"03:33"_qs);
    hora->setFocus();
    const QTime before = QTime::currentTime();
    press(w, Qt::Key_F2);
    const QTime typed = QTime::fromString(hora->text(), u"hh:mm"_qs);
    // The field holds only hh:mm, so the typed time is allowed within a minute either side of the
    // time read before the key press; this also covers a minute rolling over.
    QVERIFY2(typed.isValid() && typed.secsTo(before) < 60 && before.secsTo(typed) < 60, qPrintable(hora->text()));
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
    // Kilometre control is proposed as on for vehicle 10.
    QVERIFY(controlarKm(w));

    // Left at 9950, back at 30: the odometer turned, 80 km, accumulated 20950 + 80.
    fillTrip(w, u"06/03/2026"_qs, u"08:00"_qs, u"9950"_qs, u"06/03/2026"_qs, u"10:00"_qs, u"30"_qs);
    x.dialogs.expectQuestion(kVirouRetorno, true);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar"_qs);
    // A successful save returns the window to browse mode 'N'.
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(x.trips().last(), u"3 2026-03-06 9950-30 21030 R"_qs);
    QCOMPARE(x.kmAtual(), 30);
    // Values under 1000 show without a separator; 21030 shows as "21.030".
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

// QTEST_MAIN supplies main and builds the QApplication that the focus checks need. The moc include
// after it is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstMovtoVeic)
#include "tst_movto_veic.moc"
