// The vehicle list: capture by another window, the search items, filters over the joined
// columns and the letter tabs.
#include "fleet/testsupport/VehicleTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "registry/filter/FilterPage.h"
#include "registry/framework/RegistryListModel.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

// Each slot builds and seeds its own RegistryFixture, so no case sees another's rows; its
// ScriptedDialogService records the message boxes the window raises so they can be checked at the
// end.
class TestVehicleList : public QObject {
    Q_OBJECT
private slots:
    void capture();
    void searches_data();
    void searches();
    void filterOverJoinedColumns_data();
    void filterOverJoinedColumns();
    void letterOnPlateOrder();
};

void TestVehicleList::capture()
{
    RegistryFixture f;
    seed(f);
    // Codes 1 and 2 carry fleet numbers 10 and 20; row 1 of the list is vehicle 20, so the capture
    // must hand back code "2" and number "20", not the row index.
    addVehicle(f, 1, u"10"_qs);
    addVehicle(f, 2, u"20"_qs);
    ScriptedDialogService dialogs;
    {
        // Opened by another window, Enter on a row is expected to accept the dialog and expose
        // both captured values.
        TF_Cad_Veic w(f.env, RegistryWindow::Opener::Window);
        showActive(w);
        focusRow(w, 1);
        press(w, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.codigoCapturado(), u"2"_qs);
        QCOMPARE(w.numeroCapturado(), u"20"_qs);
    }
    {
        // Leaving with Sair picks nothing.
        TF_Cad_Veic w(f.env, RegistryWindow::Opener::Window);
        showActive(w);
        click(w, u"b_sair_pesq"_qs);
        QVERIFY(w.codigoCapturado().isEmpty() && w.numeroCapturado().isEmpty());
    }
    {
        // From the menu Enter picks nothing and the window stays.
        TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
        showActive(w);
        focusRow(w, 1);
        press(w, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QVERIFY(w.codigoCapturado().isEmpty() && w.numeroCapturado().isEmpty());
    }
    // The three openings together must raise no message box, so a capture that fails with a
    // warning cannot pass.
    QVERIFY(dialogs.messages().isEmpty());
}

void TestVehicleList::searches_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // fleet number of the row found; empty: none

    // Typing the first six characters of "1234567" still finds it: the search value is a prefix,
    // and a number longer than six characters must not be cut short.
    QTest::newRow("number prefix beyond 6") << u"Número"_qs << u"123456"_qs << u"1234567"_qs;
    // Lower case "abc0123" finds vehicle 20 (ABC, 0123): the plate search spans both plate columns
    // and ignores case.
    QTest::newRow("plate") << u"Placa veículo"_qs << u"abc0123"_qs << u"20"_qs;
    // Vehicle 20 shares the letters ABC, but only vehicle 10 holds the digits 0124, so the letters
    // alone do not decide the row.
    QTest::newRow("plate, letters of another") << u"Placa veículo"_qs << u"ABC0124"_qs << u"10"_qs;
    // No vehicle has 0125, so the information box below is the only outcome.
    QTest::newRow("plate, other digits") << u"Placa veículo"_qs << u"ABC0125"_qs << QString();
    // Project 5, sub-project 2 typed as two six-digit fields, 000005 and 000002, match vehicle 20.
    QTest::newRow("project") << u"Projeto"_qs << u"000005000002"_qs << u"20"_qs;
    // 15/03/2020 typed without separators.
    QTest::newRow("date") << u"Data aquisição"_qs << u"15032020"_qs << u"20"_qs;
    QTest::newRow("driver name") << u"Nome do motorista"_qs << u"ped"_qs << u"1234567"_qs;
    // The decimal comma in "7,5" must match the stored "7.50".
    QTest::newRow("consumption") << u"Consumo mínimo"_qs << u"7,5"_qs << u"20"_qs;
}

void TestVehicleList::searches()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    RegistryFixture f;
    seed(f);
    addVehicle(f, 1, u"10"_qs, {{u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"0124"_qs}});
    addVehicle(f, 2, u"20"_qs,
               {{u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"0123"_qs}, {u"ve_proj"_qs, 5},
                {u"ve_sproj"_qs, 2}, {u"ve_dt_aquis"_qs, QDate(2020, 3, 15)}, {u"ve_cons_min"_qs, u"7.50"_qs}});
    addVehicle(f, 3, u"1234567"_qs, {{u"ve_motorista_padrao"_qs, 2}});
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *combo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    QCOMPARE(combo->count(), 38);
    QCOMPARE(combo->currentText(), u"Número"_qs);
    combo->setCurrentIndex(combo->findText(item));
    QCOMPARE(w.listModel().rowCount(), 3); // reopened, ordered by the item's column(s)
    auto *value = child<QLineEdit>(w, u"t_vr_pesq"_qs);
    value->setFocus();
    // Puts the cursor at the first position so keyClicks types from the start of the field.
    value->home(false);
    QTest::keyClicks(value, typed);
    click(w, u"b_localizar_pesq"_qs);
    // An empty expected number means the search must end in exactly this one information box.
    if (found.isEmpty()) {
        QCOMPARE(dialogs.texts(Kind::Information), QStringList{u"Nenhum registro encontrado nesta condição."_qs});
        return;
    }
    QCOMPARE(dialogs.texts(Kind::Information), QStringList());
    QCOMPARE(w.currentRecord().text(u"ve_nro"_qs), found);
}

void TestVehicleList::filterOverJoinedColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("listed");

    // Filter columns and conditions are picked by their index in the two lists; condition 8 is the
    // "containing" test on the driver's name from the joined table.
    QTest::newRow("driver's name containing") << 28 << 8 << u"ED"_qs << QStringList{u"20"_qs};
    // "50,25" is read with a decimal comma: vehicle 20 at 50.50 lies above it, while vehicle 10 at
    // exactly 50.25 does not.
    QTest::newRow("condition above, decimal comma") << 25 << 3 << u"50,25"_qs << QStringList{u"20"_qs};
    QTest::newRow("acquired on") << 16 << 0 << u"15/03/2020"_qs << QStringList{u"20"_qs};
    // Vehicles 10 and 20 keep sector 01.02.03, and vehicle 30 is moved to 01.02.04, so it is only
    // the filter that leaves it out.
    QTest::newRow("sector code") << 30 << 0 << u"01.02.03"_qs << QStringList{u"10"_qs, u"20"_qs};
    // The apostrophe in "O'B" must reach the condition as data and match "O'BRIEN".
    QTest::newRow("quote is data") << 2 << 7 << u"O'B"_qs << QStringList{u"30"_qs};
}

void TestVehicleList::filterOverJoinedColumns()
{
    QFETCH(int, column);
    QFETCH(int, condition);
    QFETCH(QString, value);
    QFETCH(QStringList, listed);
    RegistryFixture f;
    seed(f);
    addVehicle(f, 1, u"10"_qs, {{u"ve_estado"_qs, u"50.25"_qs}});
    addVehicle(f, 2, u"20"_qs, {{u"ve_motorista_padrao"_qs, 2}, {u"ve_estado"_qs, u"50.50"_qs},
                                {u"ve_dt_aquis"_qs, QDate(2020, 3, 15)}});
    addVehicle(f, 3, u"30"_qs, {{u"ve_modelo"_qs, u"O'BRIEN"_qs}, {u"ve_setor"_qs, u"01.02.04"_qs}});
    // Registers 01.02.04 for the exercise so that vehicle 30 stays in the joined list and can be
    // filtered at all.
    f.exec(u"insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.04', 'SAUDE')"_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_filtrar_pesq"_qs);
    auto *campo = child<QListWidget>(w, u"t_campo_filtro"_qs);
    QCOMPARE(campo->count(), 40);
    campo->setCurrentRow(column);
    // F2 takes the highlighted entry as the pick in both lists; setting the row alone picks
    // nothing.
    QTest::keyClick(campo, Qt::Key_F2);
    auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
    condicao->setCurrentRow(condition);
    QTest::keyClick(condicao, Qt::Key_F2);
    typeInto(w, u"t_vr_filtro"_qs, value);
    click(w, u"b_acrescentar_filtro"_qs);
    click(w, u"b_aplicar_filtro"_qs);

    QCOMPARE(dialogs.texts(Kind::Information), QStringList());
    // 'S' marks the list as filtered.
    QCOMPARE(w.modoLista(), QChar(u'S'));
    QStringList numbers;
    // The fleet numbers are collected in list order, so the comparison checks the order as well as
    // which rows remain.
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        numbers << w.listModel().row(r).text(u"ve_nro"_qs);
    QCOMPARE(numbers, listed);
}

// Ordered by the plate (two columns), a letter tab tests the plate's letters.
void TestVehicleList::letterOnPlateOrder()
{
    RegistryFixture f;
    seed(f);
    addVehicle(f, 1, u"10"_qs, {{u"ve_letra_placa"_qs, u"XYZ"_qs}});
    addVehicle(f, 2, u"20"_qs, {{u"ve_letra_placa"_qs, u"BCD"_qs}});
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *combo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    combo->setCurrentIndex(combo->findText(u"Placa veículo"_qs));
    auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
    // Under plate order tab "B" tests the plate letters: BCD qualifies, while XYZ and the numbers
    // 10 and 20 do not.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == u"B")
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(w.listModel().rowCount(), 1);
    QCOMPARE(w.currentRecord().text(u"ve_nro"_qs), u"20"_qs);
}

QTEST_MAIN(TestVehicleList)
#include "tst_vehicle_list.moc"
