// The insurance window: policies numbered per vehicle named by its fleet number, the rules when
// the focus enters the insurer, the total of deductible and premium, validation in order with its
// messages, and alterations and deletions that touch one policy of one vehicle.
#include "fleet/documentos/TF_Cad_Seguros.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");

// Vehicles 10 (code 1), 20 (code 2, equipment) and 30 (code 3, no policy); vehicle 10 holds
// policies 1, 2 and 4 (3 is free), vehicle 20 policy 1 of an insurer from the conversion.
struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        addVehicle(f, 1, u"10"_qs);
        addVehicle(f, 2, u"20"_qs, {{u"ve_pertence"_qs, u"03"_qs}, {u"ve_modelo"_qs, u"TRATOR"_qs}});
        addVehicle(f, 3, u"30"_qs);
        f.exec(u"insert into seguradoras_patrim (sg_cod, sg_nome) values (1, 'PORTO')"_qs);
        f.exec(u"insert into seguradoras_patrim (sg_cod, sg_nome) values (2, 'AZUL')"_qs);
        for (int seq : {1, 2, 4})
            f.exec(u"insert into vkl_seguros values (%1, 1, '2026-01-0%1', null, 100, 1, null, 'D%1', 10, 20, null)"_qs
                       .arg(seq));
        f.exec(u"insert into vkl_seguros values (1, 2, '2026-03-15', '2027-03-14', 5000, 2, 'ANTIGA', 'APOL-9', "
               "150, 1200, 'RENOVAR')"_qs);
    }
    // Every policy as "vehicle.number insurer document", in key order.
    QStringList keys() const
    {
        return f.column(u"select sv_veic || '.' || sv_seq || ' ' || sv_segur || ' ' || coalesce(sv_doc, '') "
                        "from vkl_seguros order by sv_veic, sv_seq"_qs);
    }
};

// A new policy as the clerk types it: the number (if any), the vehicle, then the insurer, whose
// entry runs the rules of the vehicle and of the number.
void typeNew(TF_Cad_Seguros &w, const QString &seq, const QString &veic)
{
    press(w, Qt::Key_F3);
    QCOMPARE(focused(), u"t_veic"_qs);
    if (!seq.isEmpty())
        typeInto(w, u"t_seq"_qs, seq);
    typeInto(w, u"t_veic"_qs, veic);
    typeInto(w, u"t_segur"_qs, u"2"_qs);
}

void selectRow(TF_Cad_Seguros &w, int row)
{
    auto *grid = child<QTableView>(w, u"Lista_Seg"_qs);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

QString key(const TF_Cad_Seguros &w)
{
    const RegistryRow row = w.currentRecord();
    return row.text(u"ve_nro"_qs) + u'.' + row.text(u"sv_seq"_qs);
}

} // namespace

class TestSeguros : public QObject {
    Q_OBJECT
private slots:
    void insertNumbersWithinTheVehicle_data();
    void insertNumbersWithinTheVehicle();
    void insertStoresWhatWasTyped();
    void existingNumberTurnsIntoItsAlteration();
    void enteringTheInsurerNeedsARegisteredVehicle_data();
    void enteringTheInsurerNeedsARegisteredVehicle();
    void insurerLookedUpOnTab();
    void totalOfDeductibleAndPremium();
    void validationInOrder_data();
    void validationInOrder();
    void vehicleChangedAfterTheInsurerIsSavedUnderTheNewOne();
    void alterTouchesOnePolicyAndKeepsTheConversion();
    void deleteFromTheEditPage();
    void pickers();
};

void TestSeguros::insertNumbersWithinTheVehicle_data()
{
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("stored");
    QTest::newRow("first policy of a vehicle") << QString() << u"30"_qs << u"30.1"_qs;
    QTest::newRow("next of a vehicle, whatever the others use") << QString() << u"20"_qs << u"20.2"_qs;
    QTest::newRow("next after the highest, not the gap") << QString() << u"10"_qs << u"10.5"_qs;
    QTest::newRow("a free number below the highest stays") << u"3"_qs << u"10"_qs << u"10.3"_qs;
    QTest::newRow("a number above the highest is replaced") << u"9"_qs << u"10"_qs << u"10.5"_qs;
    QTest::newRow("any number of a vehicle without policies") << u"4"_qs << u"30"_qs << u"30.1"_qs;
}

void TestSeguros::insertNumbersWithinTheVehicle()
{
    QFETCH(QString, seq);
    QFETCH(QString, veic);
    QFETCH(QString, stored);
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QCOMPARE(&w.connection(), x.f.transacao.get());
    const qint64 before = x.f.count(u"select count(*) from vkl_seguros"_qs);
    typeNew(w, seq, veic);
    QCOMPARE(w.modo(), QChar(u'I'));
    // A number above the highest is emptied as soon as the insurer is entered.
    if (seq == u"9" || seq == u"4")
        QCOMPARE(text(w, u"t_seq"_qs), QString());
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_seguros"_qs), before + 1);
    const QString veiculo = x.f.column(u"select ve_cod from vkl_veiculos where ve_nro = '%1'"_qs.arg(veic)).value(0);
    QCOMPARE(x.f.count(u"select count(*) from vkl_seguros where sv_veic = %1 and sv_seq = %2"_qs.arg(veiculo,
                                                                                                  stored.section(u'.', 1))),
             1);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(key(w), stored);
    QCOMPARE(text(w, u"t_seq"_qs), stored.section(u'.', 1));
}

// Every field reaches its column; blank dates are NULL, the conversion's insurer is NULL, the
// total is shown and not stored.
void TestSeguros::insertStoresWhatWasTyped()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    typeNew(w, {}, u"20"_qs);
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"TRATOR"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"03 - Equipamentos"_qs);
    typeInto(w, u"t_doc"_qs, u"apol-77"_qs);
    set(w, u"t_vr_franq"_qs, u"150"_qs);
    set(w, u"t_vr_premio"_qs, u"1200.5"_qs);
    set(w, u"t_km"_qs, u"45000"_qs);
    child<QPlainTextEdit>(w, u"t_obs"_qs)->setPlainText(u"pago à vista"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.f.column(u"select sv_seq || '|' || sv_veic || '|' || coalesce(sv_dt_ini, 'NULL') || '|' || "
                        "coalesce(sv_dt_term, 'NULL') || '|' || sv_km || '|' || sv_segur || '|' || "
                        "coalesce(sv_segur_conv, 'NULL') || '|' || sv_doc || '|' || sv_vr_franq || '|' || "
                        "sv_vr_premio || '|' || sv_obs from vkl_seguros where sv_veic = 2 and sv_seq = 2"_qs),
             QStringList{u"2|2|NULL|NULL|45000|2|NULL|APOL-77|150.00|1200.50|PAGO À VISTA"_qs});
    QCOMPARE(text(w, u"t_vr_total"_qs), u"1.350,50"_qs);
    QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
}

void TestSeguros::existingNumberTurnsIntoItsAlteration()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    typeNew(w, u"1"_qs, u"20"_qs);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_dt_ini"_qs);
    QCOMPARE(key(w), u"20.1"_qs);
    QCOMPARE(text(w, u"t_doc"_qs), u"APOL-9"_qs);
    // The key is fixed while the policy is altered.
    QVERIFY(!child<QWidget>(w, u"t_seq"_qs)->isEnabled());
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    press(w, Qt::Key_F3);
    QVERIFY(child<QWidget>(w, u"t_seq"_qs)->isEnabled() && child<QWidget>(w, u"t_veic"_qs)->isEnabled());
}

void TestSeguros::enteringTheInsurerNeedsARegisteredVehicle_data()
{
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("message");
    QTest::newRow("no vehicle") << QString() << u"Número do veículo deve ser informado."_qs;
    QTest::newRow("unregistered") << u"99"_qs << u"Número do veículo não está cadastrado."_qs;
}

void TestSeguros::enteringTheInsurerNeedsARegisteredVehicle()
{
    QFETCH(QString, veic);
    QFETCH(QString, message);
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // A vehicle seen first leaves its model on screen; the one now typed must not keep it.
    typeInto(w, u"t_veic"_qs, u"20"_qs);
    child<QWidget>(w, u"t_segur"_qs)->setFocus();
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"TRATOR"_qs);
    // A number of an existing policy is not tested against a vehicle that is not there.
    typeInto(w, u"t_seq"_qs, u"1"_qs);
    typeInto(w, u"t_veic"_qs, veic);
    child<QWidget>(w, u"t_segur"_qs)->setFocus();
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(focused(), u"t_veic"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(text(w, u"t_mod_veic"_qs), QString());
    QCOMPARE(text(w, u"t_pertence"_qs), QString());
}

void TestSeguros::insurerLookedUpOnTab()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    typeInto(w, u"t_veic"_qs, u"10"_qs);
    typeInto(w, u"t_segur"_qs, u"9"_qs);
    QTest::keyClick(child<QWidget>(w, u"t_segur"_qs), Qt::Key_Tab);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Código da seguradora não está cadastrado."_qs});
    QCOMPARE(focused(), u"t_segur"_qs);
    x.dialogs.clearMessages();
    typeInto(w, u"t_segur"_qs, u"2"_qs);
    QTest::keyClick(child<QWidget>(w, u"t_segur"_qs), Qt::Key_Tab);
    QCOMPARE(focused(), u"t_segur_conv"_qs);
    QCOMPARE(text(w, u"t_nome_segur"_qs), u"AZUL"_qs);
    QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
}

void TestSeguros::totalOfDeductibleAndPremium()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Shown with the policy: 150,00 + 1.200,00.
    selectRow(w, 3);
    QCOMPARE(key(w), u"20.1"_qs);
    QCOMPARE(text(w, u"t_vr_total"_qs), u"1.350,00"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"03 - Equipamentos"_qs);
    QCOMPARE(text(w, u"t_segur_conv"_qs), u"ANTIGA"_qs);
    // Recomputed when the focus enters it, after the values changed.
    press(w, Qt::Key_F4);
    set(w, u"t_vr_franq"_qs, u"0.01"_qs);
    set(w, u"t_vr_premio"_qs, u"99.99"_qs);
    QCOMPARE(text(w, u"t_vr_total"_qs), u"1.350,00"_qs);
    child<QWidget>(w, u"t_vr_total"_qs)->setFocus();
    QCOMPARE(text(w, u"t_vr_total"_qs), u"100,00"_qs);
    x.dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.f.column(u"select sv_vr_franq || ' ' || sv_vr_premio from vkl_seguros where sv_veic = 2"_qs),
             QStringList{u"0.01 99.99"_qs});
}

void TestSeguros::validationInOrder_data()
{
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("segur");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("focus");
    const QString bad = u"31/02/2026"_qs;
    QTest::newRow("vehicle empty, before all else") << QString() << bad << bad << QString()
                                                    << u"O número do veículo deve ser informado."_qs << u"t_veic"_qs;
    QTest::newRow("vehicle unregistered") << u"99"_qs << bad << QString() << QString()
                                          << u"O número do veículo não está cadastrado."_qs << u"t_veic"_qs;
    QTest::newRow("start date, before the end and the insurer") << u"10"_qs << bad << u"32/01/2026"_qs << QString()
                                                                << u"Data de início está inválida."_qs << u"t_dt_ini"_qs;
    QTest::newRow("end date, before the insurer") << u"10"_qs << QString() << u"32/01/2026"_qs << QString()
                                                  << u"Data de término está inválida."_qs << u"t_dt_term"_qs;
    QTest::newRow("insurer empty") << u"10"_qs << u"01/01/2026"_qs << QString() << QString()
                                   << u"O código da seguradora deve ser informado."_qs << u"t_segur"_qs;
    QTest::newRow("insurer unregistered") << u"10"_qs << QString() << QString() << u"9"_qs
                                          << u"O código da seguradora não está cadastrado."_qs << u"t_segur"_qs;
    QTest::newRow("end before start, no values: saved") << u"10"_qs << u"10/05/2026"_qs << u"09/05/2026"_qs << u"1"_qs
                                                         << QString() << QString();
}

void TestSeguros::validationInOrder()
{
    QFETCH(QString, veic);
    QFETCH(QString, ini);
    QFETCH(QString, term);
    QFETCH(QString, segur);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // Set without entering the fields, so only the save's checks speak.
    set(w, u"t_veic"_qs, veic);
    set(w, u"t_dt_ini"_qs, ini);
    set(w, u"t_dt_term"_qs, term);
    set(w, u"t_segur"_qs, segur);
    child<QWidget>(w, u"t_doc"_qs)->setFocus();
    const QStringList before = x.keys();
    if (message.isEmpty())
        x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    if (message.isEmpty()) {
        QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
        QCOMPARE(x.f.column(u"select sv_dt_ini || ' ' || sv_dt_term from vkl_seguros where sv_veic = 1 and sv_seq = 5"_qs),
                 QStringList{u"2026-05-10 2026-05-09"_qs});
        return;
    }
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(focused(), focus);
    QCOMPARE(x.keys(), before);
    QCOMPARE(w.modo(), QChar(u'I'));
}

// The number was tested against the vehicle shown when the insurer was entered; the clerk then
// changed the vehicle and saved without passing the insurer again. The policy goes to the vehicle
// on screen, numbered within it, never to the one seen before.
void TestSeguros::vehicleChangedAfterTheInsurerIsSavedUnderTheNewOne()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    typeNew(w, u"3"_qs, u"10"_qs); // 3 is free in vehicle 10 (1, 2, 4): kept
    QCOMPARE(text(w, u"t_seq"_qs), u"3"_qs);
    typeInto(w, u"t_veic"_qs, u"20"_qs); // vehicle 20's highest is 1
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.keys(), (QStringList{u"1.1 1 D1"_qs, u"1.2 1 D2"_qs, u"1.4 1 D4"_qs, u"2.1 2 APOL-9"_qs, u"2.2 2"_qs}));
    QCOMPARE(key(w), u"20.2"_qs);
}

void TestSeguros::alterTouchesOnePolicyAndKeepsTheConversion()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Ordered by fleet number and number: 10.1, 10.2, 10.4, 20.1.
    selectRow(w, 3);
    press(w, Qt::Key_F4);
    QCOMPARE(focused(), u"t_dt_ini"_qs);
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    typeInto(w, u"t_dt_ini"_qs, u"01/04/2026"_qs);
    typeInto(w, u"t_doc"_qs, u"APOL-10"_qs);
    typeInto(w, u"t_segur"_qs, u"1"_qs);
    x.dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.keys(), (QStringList{u"1.1 1 D1"_qs, u"1.2 1 D2"_qs, u"1.4 1 D4"_qs, u"2.1 1 APOL-10"_qs}));
    QCOMPARE(x.f.column(u"select sv_dt_ini || ' ' || sv_segur_conv || ' ' || sv_km from vkl_seguros where sv_veic = 2"_qs),
             QStringList{u"2026-04-01 ANTIGA 5000"_qs});
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(key(w), u"20.1"_qs);
    QCOMPARE(text(w, u"t_nome_segur"_qs), u"PORTO"_qs);
}

void TestSeguros::deleteFromTheEditPage()
{
    Fixture x;
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    selectRow(w, 2); // 10.4
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(x.keys(), (QStringList{u"1.1 1 D1"_qs, u"1.2 1 D2"_qs, u"2.1 2 APOL-9"_qs}));
    QCOMPARE(key(w), u"10.2"_qs);
    QCOMPARE(w.modo(), QChar(u'N'));

    // Emptied from the search page, the list has nothing left to delete.
    for (int i = 0; i < 3; ++i) {
        selectRow(w, 0);
        x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
        click(w, u"b_excluir_pesq"_qs);
    }
    QCOMPARE(x.keys(), QStringList{});
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Não existe registro para exclusão."_qs});
}

// F2 on the vehicle opens the vehicle registry and takes the fleet number, not the code; F2 on the
// insurer opens the insurer registry. Both run on the registries' own transaction.
void TestSeguros::pickers()
{
    Fixture x;
    // Codes and fleet numbers apart: vehicle code 4 has fleet number 15.
    addVehicle(x.f, 4, u"15"_qs, {{u"ve_modelo"_qs, u"VAN"_qs}});
    TF_Cad_Seguros w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    x.dialogs.expectExec(u"TF_Cad_Veic"_qs, [&x](QDialog &d) {
        showActive(d);
        [&] { QCOMPARE(&static_cast<RegistryWindow &>(d).connection(), x.f.trans01.get()); }();
        auto *grid = child<QTableView>(d, u"Lista_Veic"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0)); // 15, ordered by fleet number
        press(d, Qt::Key_Return);
        return d.result();
    });
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_veic"_qs), u"15"_qs);
    x.dialogs.expectExec(u"TF_Cad_Seguradora"_qs, [&x](QDialog &d) {
        showActive(d);
        [&] { QCOMPARE(&static_cast<RegistryWindow &>(d).connection(), x.f.cad.get()); }();
        auto *grid = child<QTableView>(d, u"Lista_Seguradora"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0)); // AZUL, ordered by name
        press(d, Qt::Key_Return);
        return d.result();
    });
    showActive(w);
    child<QWidget>(w, u"t_segur"_qs)->setFocus();
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"VAN"_qs);
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_segur"_qs), u"2"_qs);
    QVERIFY(x.dialogs.unexpected().isEmpty());
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(key(w), u"15.1"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_seguros where sv_veic = 4 and sv_seq = 1 and sv_segur = 2"_qs), 1);
}

QTEST_MAIN(TestSeguros)
#include "tst_seguros.moc"
