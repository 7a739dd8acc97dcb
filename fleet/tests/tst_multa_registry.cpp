// The fines window driven as a clerk would: the vehicle resolved and its driver proposed as the
// focus enters the driver, numbers per vehicle, the checks in their order and words, every column
// written, alteration and deletion of one fine of one vehicle, search, pickers and the menu item.
#include "fleet/documentos/TF_Cad_Multa.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/widgets/DateEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");
const QString kAlterar = QStringLiteral("Confirma a alteração do registro atual.");
const QString kExcluir = QStringLiteral("Confirma a exclusão do registro selecionado.");
const QString kVeiculoNaoCadastrado = QStringLiteral("Número do veículo não está cadastrado.");

// Vehicle 10 (code 1, a third party's GOL) has fines 1, 2 and 4; vehicle 20 (code 2) fine 1;
// vehicle 40 (code 4) none; vehicle 30 (code 3) names a default driver that does not exist.
struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        addVehicle(f, 1, u"10"_qs, {{u"ve_modelo"_qs, u"GOL"_qs}, {u"ve_pertence"_qs, u"02"_qs}});
        addVehicle(f, 2, u"20"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}, {u"ve_motorista_padrao"_qs, 2}});
        addVehicle(f, 3, u"30"_qs, {{u"ve_motorista_padrao"_qs, 9}});
        addVehicle(f, 4, u"40"_qs, {{u"ve_pertence"_qs, u"03"_qs}});
        fine(1, 1, u"RUA A"_qs);
        fine(2, 1, u"RUA B"_qs);
        fine(4, 1, u"RUA D"_qs);
        fine(1, 2, u"PRACA"_qs);
    }
    void fine(int seq, int veic, const QString &local, const QString &resp = u"E"_qs) const
    {
        f.exec(u"insert into vkl_multas values(%1, %2, 1, '2026-03-10', 1500, '%3', '', 501, 'DOC', '%4', '', 100, null)"_qs
                   .arg(seq)
                   .arg(veic)
                   .arg(local, resp));
    }
    // Every fine as "vehicle.number local", by vehicle and number.
    QStringList rows() const
    {
        return f.column(u"select mu_veic || '.' || mu_seq || ' ' || mu_local from vkl_multas order by mu_veic, mu_seq"_qs);
    }
};

// F3, a number and a fleet number, then the focus into the driver as Enter takes it there.
void startInsert(TF_Cad_Multa &w, const QString &seq, const QString &veic)
{
    press(w, Qt::Key_F3);
    typeInto(w, u"t_seq"_qs, seq);
    typeInto(w, u"t_veic"_qs, veic);
    press(w, Qt::Key_Return);
}

// What a valid new fine needs beyond the vehicle and its proposed driver.
void fillValid(TF_Cad_Multa &w)
{
    set(w, u"t_data"_qs, u"15/03/2026"_qs);
    set(w, u"t_local"_qs, u"AV. BRASIL"_qs);
}

void focusRow(TF_Cad_Multa &w, int row)
{
    auto *grid = child<QTableView>(w, u"Lista_Multa"_qs);
    grid->setFocus();
    grid->setCurrentIndex(w.listModel().index(row, 0));
}

QString current(const TF_Cad_Multa &w)
{
    const RegistryRow row = w.currentRecord();
    return row.text(u"ve_nro"_qs) + u'.' + row.text(u"mu_seq"_qs);
}

} // namespace

class TestMultaRegistry : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void newFineProposesTheVehiclesDriver();
    void vehicleNotRegistered_data();
    void vehicleNotRegistered();
    void numbersWithinTheVehicle_data();
    void numbersWithinTheVehicle();
    void existingNumberTurnsIntoItsAlteration();
    void changedVehicleIsNumberedWithinItself();
    void enteringTheDateShowsTheDriver();
    void validation_data();
    void validation();
    void insertWritesEveryColumn();
    void alterationWritesOneFine();
    void savedOutsideTheListStaysShown();
    void deletion();
    void responsibilityOtherThanE();
    void searchItems();
    void pickers();
};

void TestMultaRegistry::opening()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QCOMPARE(w.windowTitle(), u"G.K - Cadastro de Multas"_qs);
    QCOMPARE(w.objectName(), u"TF_Cad_Multa"_qs);
    QCOMPARE(&w.connection(), x.f.transacao.get());
    auto *campo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    QCOMPARE(campo->count(), 14);
    QCOMPARE(campo->currentText(), u"Núm. veículo"_qs);
    QCOMPARE(w.campoOrdem(), u"ve_nro, mu_seq"_qs);
    // Ordered by fleet number and number; the fine of vehicle 30 would need driver 9.
    QStringList shown;
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        shown << w.listModel().row(r).text(u"ve_nro"_qs) + u'.' + w.listModel().row(r).text(u"mu_seq"_qs);
    QCOMPARE(shown, (QStringList{u"10.1"_qs, u"10.2"_qs, u"10.4"_qs, u"20.1"_qs}));
    QCOMPARE(w.listModel().columnCount(), 17);
    QCOMPARE(w.listModel().headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), u"Valor"_qs);
    QCOMPARE(w.listModel().cellText(0, 13), u"100,00"_qs);
    QCOMPARE(w.listModel().cellText(0, 12), u"E - Empresa"_qs);
    QCOMPARE(w.listModel().cellText(0, 7), u"10/03/2026"_qs);
}

void TestMultaRegistry::newFineProposesTheVehiclesDriver()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    focusRow(w, 3);
    press(w, Qt::Key_F3);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(focused(), u"t_seq"_qs);
    for (const char *name : {"t_seq", "t_veic", "t_mod_veic", "t_pertence", "t_motorista", "t_nome_motorista",
                             "t_apelido_motorista", "t_local", "t_doc_infr", "t_obs"})
        QCOMPARE(text(w, QString::fromLatin1(name)), QString());
    QCOMPARE(text(w, u"t_resp_infr"_qs), u"E - Empresa"_qs);
    QVERIFY(child<DateEdit>(w, u"t_data"_qs)->isBlank() && child<DateEdit>(w, u"t_dt_pgto"_qs)->isBlank());
    QCOMPARE(child<QLabel>(w, u"lb_fora_lista"_qs)->isVisible(), false);
    QVERIFY(child<QWidget>(w, u"t_seq"_qs)->isEnabled() && child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    QCOMPARE(w.veiculo(), 0);

    typeInto(w, u"t_veic"_qs, u"10"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(focused(), u"t_motorista"_qs);
    QCOMPARE(w.veiculo(), 1);
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"GOL"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"02 - Terceiros"_qs);
    QCOMPARE(text(w, u"t_motorista"_qs), u"1"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), u"JOAO DA SILVA"_qs);
    QCOMPARE(text(w, u"t_apelido_motorista"_qs), u"JOAO"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));

    // Another vehicle named on the way back proposes its own driver; equipment shows as such.
    typeInto(w, u"t_veic"_qs, u"40"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(w.veiculo(), 4);
    QCOMPARE(text(w, u"t_pertence"_qs), u"03 - Equipamentos"_qs);
    typeInto(w, u"t_veic"_qs, u"20"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(text(w, u"t_motorista"_qs) + u' ' + text(w, u"t_nome_motorista"_qs), u"2 PEDRO"_qs);
    QVERIFY(x.dialogs.messages().isEmpty());

    // F3 again forgets the vehicle.
    press(w, Qt::Key_F3);
    QCOMPARE(w.veiculo(), 0);
    QCOMPARE(text(w, u"t_mod_veic"_qs), QString());
}

void TestMultaRegistry::vehicleNotRegistered_data()
{
    QTest::addColumn<QString>("veic");
    QTest::newRow("no vehicle has the number") << u"99"_qs;
    QTest::newRow("its default driver is missing") << u"30"_qs;
}

void TestMultaRegistry::vehicleNotRegistered()
{
    QFETCH(QString, veic);
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startInsert(w, u"1"_qs, veic);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{kVeiculoNaoCadastrado});
    QCOMPARE(x.dialogs.lastMessage().caption, u"Administração de Zedera"_qs);
    QCOMPARE(x.dialogs.lastMessage().icon, ScriptedDialogService::Icon::Information);
    QCOMPARE(focused(), u"t_veic"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(w.veiculo(), 0);
    QCOMPARE(text(w, u"t_motorista"_qs), QString());
    // The number was not tested: fine 1 of vehicle 30 would otherwise be switched to.
    QCOMPARE(text(w, u"t_seq"_qs), u"1"_qs);
}

void TestMultaRegistry::numbersWithinTheVehicle_data()
{
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("shownAfterDriver"); // t_seq once the focus is in the driver
    QTest::addColumn<QString>("stored");
    QTest::newRow("first of its vehicle, whatever the others use") << QString() << u"40"_qs << QString() << u"4.1"_qs;
    QTest::newRow("next of a vehicle") << QString() << u"10"_qs << QString() << u"1.5"_qs;
    QTest::newRow("a free number below the highest stays") << u"3"_qs << u"10"_qs << u"3"_qs << u"1.3"_qs;
    QTest::newRow("a number above the highest is replaced") << u"9"_qs << u"10"_qs << QString() << u"1.5"_qs;
    QTest::newRow("any number of a vehicle without fines") << u"5"_qs << u"40"_qs << QString() << u"4.1"_qs;
}

void TestMultaRegistry::numbersWithinTheVehicle()
{
    QFETCH(QString, seq);
    QFETCH(QString, veic);
    QFETCH(QString, shownAfterDriver);
    QFETCH(QString, stored);
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QStringList before = x.rows();
    startInsert(w, seq, veic);
    QCOMPARE(text(w, u"t_seq"_qs), shownAfterDriver);
    fillValid(w);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QStringList expected = before;
    expected << stored + u" AV. BRASIL"_qs;
    expected.sort();
    QStringList after = x.rows();
    after.sort();
    QCOMPARE(after, expected);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(current(w), veic + u'.' + stored.section(u'.', 1));
    QCOMPARE(text(w, u"t_seq"_qs), stored.section(u'.', 1));
    QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
}

void TestMultaRegistry::existingNumberTurnsIntoItsAlteration()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    focusRow(w, 0);
    startInsert(w, u"4"_qs, u"10"_qs);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_motorista"_qs);
    QCOMPARE(current(w), u"10.4"_qs);
    QCOMPARE(text(w, u"t_local"_qs), u"RUA D"_qs);
    QCOMPARE(text(w, u"t_seq"_qs), u"4"_qs);
    QVERIFY(!child<QWidget>(w, u"t_seq"_qs)->isEnabled());
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    set(w, u"t_local"_qs, u"RUA DA PAZ"_qs);
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.1 RUA A"_qs, u"1.2 RUA B"_qs, u"1.4 RUA DA PAZ"_qs, u"2.1 PRACA"_qs}));
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(current(w), u"10.4"_qs);
    // The next F3 can type them again.
    press(w, Qt::Key_F3);
    QVERIFY(child<QWidget>(w, u"t_seq"_qs)->isEnabled() && child<QWidget>(w, u"t_veic"_qs)->isEnabled());
}

// The number typed is kept for the vehicle it was tested against; when the clerk names another
// vehicle afterwards, the fine is stored under that vehicle and numbered within it.
void TestMultaRegistry::changedVehicleIsNumberedWithinItself()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startInsert(w, u"3"_qs, u"10"_qs);
    QCOMPARE(text(w, u"t_seq"_qs), u"3"_qs);
    fillValid(w);
    // The fleet number changed with the mouse, the focus never entering the driver again.
    set(w, u"t_veic"_qs, u"20"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.1 RUA A"_qs, u"1.2 RUA B"_qs, u"1.4 RUA D"_qs, u"2.1 PRACA"_qs,
                                    u"2.2 AV. BRASIL"_qs}));
    QCOMPARE(current(w), u"20.2"_qs);

    // A number the other vehicle already holds gives way to its next one too.
    startInsert(w, u"1"_qs, u"40"_qs);
    fillValid(w);
    set(w, u"t_seq"_qs, u"1"_qs);
    set(w, u"t_veic"_qs, u"10"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_multas where mu_veic = 1 and mu_seq = 5"_qs), 1);
    QCOMPARE(x.f.column(u"select mu_local from vkl_multas where mu_veic = 1 and mu_seq = 1"_qs), QStringList{u"RUA A"_qs});
}

void TestMultaRegistry::enteringTheDateShowsTheDriver()
{
    Fixture x;
    x.f.exec(u"update vkl_motoristas set mo_apelido = 'PEDRINHO' where mo_cod = 2"_qs);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startInsert(w, QString(), u"10"_qs);
    typeInto(w, u"t_motorista"_qs, u"2"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(focused(), u"t_data"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), u"PEDRO"_qs);
    QCOMPARE(text(w, u"t_apelido_motorista"_qs), u"PEDRINHO"_qs);

    typeInto(w, u"t_motorista"_qs, u"8"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Código do motorista não está cadastrado."_qs});
    QCOMPARE(focused(), u"t_motorista"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), QString());
    // The refused code stays for the clerk to correct: the focus put back on the driver does not
    // propose the vehicle's driver in its place.
    QCOMPARE(text(w, u"t_motorista"_qs), u"8"_qs);
    // The focus coming back to the date when a box closes over it is no moving on.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(child<QWidget>(w, u"t_data"_qs), &back);
    QCOMPARE(x.dialogs.texts(Kind::Information).size(), 1);
    // An empty driver is not looked up.
    typeInto(w, u"t_motorista"_qs, QString());
    press(w, Qt::Key_Return);
    QCOMPARE(focused(), u"t_data"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information).size(), 1);

    // In an alteration too.
    click(w, u"b_cancelar_cad"_qs);
    click(w, u"b_voltar_cad"_qs);
    focusRow(w, 3);
    press(w, Qt::Key_F4);
    QCOMPARE(focused(), u"t_motorista"_qs);
    typeInto(w, u"t_motorista"_qs, u"2"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(text(w, u"t_apelido_motorista"_qs), u"PEDRINHO"_qs);
}

void TestMultaRegistry::validation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("vehicle empty") << u"t_veic"_qs << QString() << u"Número do veículo deve ser informado."_qs
                                   << u"t_veic"_qs;
    QTest::newRow("vehicle not registered") << u"t_veic"_qs << u"77"_qs << kVeiculoNaoCadastrado << u"t_veic"_qs;
    QTest::newRow("driver empty") << u"t_motorista"_qs << QString() << u"Código do motorista deve ser informado."_qs
                                  << u"t_motorista"_qs;
    QTest::newRow("driver not registered") << u"t_motorista"_qs << u"8"_qs
                                           << u"Código do motorista não está cadastrado."_qs << u"t_motorista"_qs;
    QTest::newRow("date blank") << u"t_data"_qs << QString() << u"Data da multa está incorreta ou sem preencher."_qs
                                << u"t_data"_qs;
    QTest::newRow("date impossible") << u"t_data"_qs << u"31/02/2026"_qs
                                     << u"Data da multa está incorreta ou sem preencher."_qs << u"t_data"_qs;
    QTest::newRow("payment date impossible") << u"t_dt_pgto"_qs << u"10/13/2026"_qs
                                             << u"Data de pagamento está incorreta."_qs << u"t_dt_pgto"_qs;
}

// Each check in its place: everything before it passes, everything after it would fail too.
void TestMultaRegistry::validation()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startInsert(w, QString(), u"10"_qs);
    fillValid(w);
    // The later checks fail as well, so only the order lets the expected one be shown.
    const QStringList order{u"t_veic"_qs, u"t_motorista"_qs, u"t_data"_qs, u"t_dt_pgto"_qs};
    for (qsizetype i = order.indexOf(field) + 1; i < order.size(); ++i)
        set(w, order.at(i), order.at(i) == u"t_motorista" ? u"8"_qs : u"32/01/2026"_qs);
    set(w, field, value);
    child<QWidget>(w, u"t_local"_qs)->setFocus(); // the clerk is elsewhere when saving
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(x.dialogs.lastMessage().icon, ScriptedDialogService::Icon::Information);
    QCOMPARE(focused(), focus);
    // A refused driver stays as typed: the focus put back on it proposes nothing in its place.
    if (field == u"t_motorista")
        QCOMPARE(text(w, field), value);
    QCOMPARE(x.f.count(u"select count(*) from vkl_multas"_qs), 4);
    QCOMPARE(w.modo(), QChar(u'I'));

    // Amount, reading and infraction code may be 0, and the payment may precede the fine.
    x.dialogs.clearMessages();
    set(w, u"t_veic"_qs, u"10"_qs);
    set(w, u"t_motorista"_qs, u"1"_qs);
    set(w, u"t_data"_qs, u"15/03/2026"_qs);
    set(w, u"t_dt_pgto"_qs, u"01/03/2026"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
    QCOMPARE(x.f.column(u"select mu_km || '|' || mu_cod_infr || '|' || mu_vr_total || '|' || mu_dt_pagto "
                        "from vkl_multas where mu_veic = 1 and mu_seq = 5"_qs),
             QStringList{u"0|0|0.00|2026-03-01"_qs});
}

void TestMultaRegistry::insertWritesEveryColumn()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startInsert(w, QString(), u"20"_qs);
    set(w, u"t_motorista"_qs, u"1"_qs);
    set(w, u"t_data"_qs, u"15/03/2026"_qs);
    set(w, u"t_km"_qs, u"45210"_qs);
    typeInto(w, u"t_local"_qs, u"av. brasil, 100"_qs);
    set(w, u"t_cod_infr"_qs, u"74550"_qs);
    typeInto(w, u"t_doc_infr"_qs, u"ab-123"_qs);
    set(w, u"t_resp_infr"_qs, u"M - Motorista"_qs);
    set(w, u"t_vr_total"_qs, u"1234.56"_qs);
    typeInto(w, u"t_obs"_qs, u"recurso"_qs);
    child<QPlainTextEdit>(w, u"t_descr"_qs)->setPlainText(u"excesso de velocidade"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.dialogs.unexpected(), QStringList{});
    QCOMPARE(x.f.column(u"select mu_seq || '|' || mu_veic || '|' || mu_motorista || '|' || mu_data || '|' || mu_km || '|' || "
                        "mu_local || '|' || mu_descr || '|' || mu_cod_infr || '|' || mu_doc_infr || '|' || mu_resp_infr || '|' || "
                        "mu_obs || '|' || mu_vr_total || '|' || coalesce(mu_dt_pagto, 'NULL') "
                        "from vkl_multas where mu_veic = 2 and mu_seq = 2"_qs),
             QStringList{u"2|2|1|2026-03-15|45210|AV. BRASIL, 100|EXCESSO DE VELOCIDADE|74550|AB-123|M|RECURSO|1234.56|NULL"_qs});
    // Committed on the movements' transaction: another connection sees it.
    QCOMPARE(x.f.count(u"select count(*) from vkl_multas where mu_veic = 2"_qs), 2);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(current(w), u"20.2"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), u"JOAO DA SILVA"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"01 - Empresa"_qs);
    QCOMPARE(text(w, u"t_resp_infr"_qs), u"M - Motorista"_qs);
}

void TestMultaRegistry::alterationWritesOneFine()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Fine 1 of vehicle 20 is the last row; fine 1 of vehicle 10 must stay as it is.
    focusRow(w, 3);
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_motorista"_qs);
    QVERIFY(!child<QWidget>(w, u"t_seq"_qs)->isEnabled());
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    QCOMPARE(text(w, u"t_veic"_qs), u"20"_qs);
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"UNO"_qs);
    typeInto(w, u"t_motorista"_qs, u"2"_qs);
    set(w, u"t_dt_pgto"_qs, u"20/04/2026"_qs);
    set(w, u"t_vr_total"_qs, u"88.4"_qs);
    set(w, u"t_resp_infr"_qs, u"M - Motorista"_qs);
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.f.column(u"select mu_veic || '.' || mu_seq || ' ' || mu_motorista || ' ' || mu_resp_infr || ' ' || "
                        "mu_vr_total || ' ' || coalesce(mu_dt_pagto, 'NULL') from vkl_multas order by mu_veic, mu_seq"_qs),
             (QStringList{u"1.1 1 E 100.00 NULL"_qs, u"1.2 1 E 100.00 NULL"_qs, u"1.4 1 E 100.00 NULL"_qs,
                          u"2.1 2 M 88.40 2026-04-20"_qs}));
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(current(w), u"20.1"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), u"PEDRO"_qs);

    // Clearing the payment date stores no date.
    press(w, Qt::Key_F4);
    set(w, u"t_dt_pgto"_qs, QString());
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_multas where mu_dt_pagto is null"_qs), 4);
}

// A fine saved outside the letter in force is shown on its own with the notice, so the clerk sees
// what was written; the next alteration applies to it.
void TestMultaRegistry::savedOutsideTheListStaysShown()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == u"2") {
            tabs->setCurrentIndex(i);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    }
    QCOMPARE(w.listModel().rowCount(), 1);
    startInsert(w, QString(), u"10"_qs);
    fillValid(w);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(w.listModel().rowCount(), 1);
    auto *notice = child<QLabel>(w, u"lb_fora_lista"_qs);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"Multa fora da lista atual: os dados mostrados são da multa de sequência 5."_qs);
    QCOMPARE(text(w, u"t_seq"_qs) + u' ' + text(w, u"t_veic"_qs) + u' ' + text(w, u"t_local"_qs), u"5 10 AV. BRASIL"_qs);
    QCOMPARE(text(w, u"t_mod_veic"_qs) + u' ' + text(w, u"t_pertence"_qs), u"GOL 02 - Terceiros"_qs);
    QCOMPARE(text(w, u"t_apelido_motorista"_qs), u"JOAO"_qs);
}

void TestMultaRegistry::deletion()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // From the list: the row before the deleted one is the current one afterwards.
    focusRow(w, 2);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.1 RUA A"_qs, u"1.2 RUA B"_qs, u"2.1 PRACA"_qs}));
    QCOMPARE(current(w), u"10.2"_qs);
    // Refused: nothing deleted.
    x.dialogs.expectQuestion(kExcluir, false);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.rows().size(), 3);

    // From the edit page in mode A: the fine shown, then mode N.
    focusRow(w, 2);
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.1 RUA A"_qs, u"1.2 RUA B"_qs}));
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(current(w), u"10.2"_qs);

    // The first row deleted: the list stands on the new first row.
    focusRow(w, 0);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(current(w), u"10.2"_qs);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(w.listModel().rowCount(), 0);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Não existe registro para exclusão."_qs});
}

void TestMultaRegistry::responsibilityOtherThanE()
{
    Fixture x;
    x.f.exec(u"update vkl_multas set mu_resp_infr = 'X' where mu_veic = 2"_qs);
    x.f.exec(u"update vkl_multas set mu_resp_infr = null where mu_veic = 1 and mu_seq = 2"_qs);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QCOMPARE(w.listModel().cellText(3, 12), u"M - Motorista"_qs);
    QCOMPARE(w.listModel().cellText(1, 12), u"M - Motorista"_qs);
    QCOMPARE(w.listModel().cellText(0, 12), u"E - Empresa"_qs);
    focusRow(w, 3);
    QCOMPARE(text(w, u"t_resp_infr"_qs), u"M - Motorista"_qs);
    focusRow(w, 0);
    QCOMPARE(text(w, u"t_resp_infr"_qs), u"E - Empresa"_qs);
}

void TestMultaRegistry::searchItems()
{
    Fixture x;
    x.f.exec(u"update vkl_multas set mu_data = '2026-05-02', mu_dt_pagto = '2026-06-01' where mu_veic = 1 and mu_seq = 2"_qs);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *campo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    auto *valor = child<QLineEdit>(w, u"t_vr_pesq"_qs);
    auto locate = [&](int item, const QString &typed) {
        campo->setCurrentIndex(item);
        valor->setFocus();
        valor->setText(typed);
        click(w, u"b_localizar_pesq"_qs);
    };
    // Item 0: ordered by vehicle code and number, digits only.
    campo->setCurrentIndex(0);
    QCOMPARE(w.campoOrdem(), u"mu_veic, mu_seq"_qs);
    valor->setFocus();
    QTest::keyClicks(valor, u"2a"_qs);
    QCOMPARE(valor->text(), u"2"_qs);
    click(w, u"b_localizar_pesq"_qs);
    QCOMPARE(current(w), u"20.1"_qs);
    locate(1, u"10"_qs);
    QCOMPARE(current(w), u"10.1"_qs);
    locate(6, u"02052026"_qs);
    QCOMPARE(current(w), u"10.2"_qs);
    locate(13, u"01/06/2026"_qs);
    QCOMPARE(current(w), u"10.2"_qs);
    locate(12, u"100,00"_qs);
    QCOMPARE(w.listModel().cellText(w.currentRow(), 13), u"100,00"_qs);
    locate(11, u"e"_qs);
    QVERIFY(w.currentRow() >= 0);
    locate(8, u"PRA"_qs);
    QCOMPARE(current(w), u"20.1"_qs);
    x.dialogs.clearMessages();
    locate(1, u"99"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Nenhum registro encontrado nesta condição."_qs});

    // A letter tab over the order's (first) column, a one-character responsibility too.
    x.f.exec(u"update vkl_multas set mu_resp_infr = 'M' where mu_veic = 1 and mu_seq = 4"_qs);
    auto letter = [&](const QString &tab) {
        auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == tab) {
                tabs->setCurrentIndex(i);
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            }
        }
        QStringList shown;
        for (int r = 0; r < w.listModel().rowCount(); ++r)
            shown << w.listModel().row(r).text(u"ve_nro"_qs) + u'.' + w.listModel().row(r).text(u"mu_seq"_qs);
        return shown;
    };
    campo->setCurrentIndex(11);
    QCOMPARE(letter(u"M"_qs), QStringList{u"10.4"_qs});
    campo->setCurrentIndex(1);
    QCOMPARE(letter(u"2"_qs), QStringList{u"20.1"_qs});
    campo->setCurrentIndex(0); // by vehicle code, then number
    QCOMPARE(letter(u"1"_qs), (QStringList{u"10.1"_qs, u"10.2"_qs, u"10.4"_qs}));
    QCOMPARE(x.dialogs.unexpected(), QStringList{});

    // Every order, letter and filter column is one the list's join returns.
    const RegistryDescriptor d = TF_Cad_Multa::describe();
    QCOMPARE(d.searchItems.size(), 14);
    QCOMPARE(d.filterFields.size(), 14);
    for (const SearchItem &s : d.searchItems) {
        x.f.column(d.statements.list + s.orderBy);
        for (const QString &letter : {u"1"_qs, u"E"_qs}) {
            Query q(*x.f.cad, d.statements.letter + s.orderBy.section(u',', 0, 0) +
                                  u" like cast(:p_letra as varchar(2)) order by "_qs + s.orderBy);
            q.bind(u":p_letra"_qs, letter + u'%').exec();
        }
    }
    for (const FilterField &ff : d.filterFields)
        x.f.column(d.statements.filterBase + ff.campo + u" is not null order by ve_nro"_qs);
}

void TestMultaRegistry::pickers()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // F2 on the vehicle: the vehicle registry, which hands back the fleet number.
    x.dialogs.expectExec(u"TF_Cad_Veic"_qs, [&x](QDialog &d) {
        showActive(d);
        [&] { QCOMPARE(&static_cast<RegistryWindow &>(d).connection(), x.f.trans01.get()); }();
        auto *grid = child<QTableView>(d, u"Lista_Veic"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0)); // 20, ordered by number
        press(d, Qt::Key_Return);
        return d.result();
    });
    child<QWidget>(w, u"t_veic"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_veic"_qs), u"20"_qs);
    showActive(w);
    child<QWidget>(w, u"t_veic"_qs)->setFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(text(w, u"t_motorista"_qs), u"2"_qs);

    // F2 on the driver: the driver registry, which hands back its code.
    x.dialogs.expectExec(u"TF_Cad_Motorista"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = child<QTableView>(d, u"Lista_Motorista"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0)); // JOAO, ordered by code
        press(d, Qt::Key_Return);
        return d.result();
    });
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_motorista"_qs), u"1"_qs);
    // The focus coming back from the picker does not propose the vehicle's driver again.
    showActive(w);
    QCOMPARE(focused(), u"t_motorista"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(focused(), u"t_data"_qs);
    QCOMPARE(text(w, u"t_nome_motorista"_qs), u"JOAO DA SILVA"_qs);
    QCOMPARE(x.dialogs.pendingExecs(), 0);
    QVERIFY(x.dialogs.unexpected().isEmpty());
}

QTEST_MAIN(TestMultaRegistry)
#include "tst_multa_registry.moc"
