// A registry window keyed by two parts, a number restarting for every vehicle and the vehicle the
// clerk names by its fleet number: typed and allocated numbers, an existing key turning the insert
// into its alteration, and alterations and deletions that touch one record of one vehicle only.
#include "fleet/testsupport/VehicleTestKit.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QTableView>
#include <QtTest>

using namespace zedera;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// The insert confirmation; each save in these tests answers it with yes in advance.
const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");

// Fines, numbered per vehicle: the smallest description that shows the shape.
RegistryDescriptor fines()
{
    // The join makes the grid show the fleet number; a fine whose vehicle is missing is not
    // listed.
    const QString list = QStringLiteral("select vkl_multas.*, ve_nro from vkl_multas, vkl_veiculos where mu_veic = ve_cod");
    // Both key parts scope every statement: next, exists and highest all filter on :p_veic, so
    // numbers restart per vehicle. The second part is typed as a fleet number in t_veic and
    // resolved to ve_cod; an allocated number is bound to :p_seq. The driver is written as 1.
    return {
        .className = "TF_Teste_Multa",
        .caption = "Multas",
        .listName = "Lista_Multa",
        .printerName = "Impr_Multa",
        .transaction = Transaction::Transacao,
        .codeColumn = "mu_seq",
        .codeField = "t_seq",
        .alterFocus = "t_local",
        .codeTypedFields = {"t_local"},
        .columns = {{.title = "Sequência", .field = "mu_seq"}, {.title = "Número", .field = "ve_nro"},
                    {.title = "Local", .field = "mu_local"}},
        .searchItems = {{.label = "Núm. veículo", .orderBy = "ve_nro, mu_seq", .locateOn = "ve_nro", .maxLength = 7}},
        .initialOrder = "ve_nro, mu_seq",
        .statements = {.list = list + " order by ", .letter = list + " and ", .filterBase = list + " and "},
        .key = {
            .parts = {{.column = "mu_seq", .param = ":p_seq", .field = "t_seq"},
                      {.column = "mu_veic", .param = ":p_veic", .field = "t_veic",
                       .resolve = "select ve_cod from vkl_veiculos where ve_nro = :p_nro"}},
            .allocated = ":p_seq",
            .next = "select max(mu_seq) + 1 as proximo from vkl_multas where mu_veic = :p_veic",
            .exists = "select mu_seq from vkl_multas where mu_seq = :p_seq and mu_veic = :p_veic",
            .highest = "select max(mu_seq) as ultimo from vkl_multas where mu_veic = :p_veic",
        },
        .writes = {
            .insert = "insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_local) "
                      "values (:p_seq, :p_veic, 1, :p_local)",
            .update = "update vkl_multas set mu_local = :p_local where mu_seq = :p_seq and mu_veic = :p_veic",
            .remove = "delete from vkl_multas where mu_seq = :p_seq and mu_veic = :p_veic",
        },
        .fields = {{.name = "t_veic", .label = "Veículo", .column = "ve_nro", .maxLength = 7},
                   {.name = "t_local", .label = "Local", .column = "mu_local", .param = ":p_local", .maxLength = 60}},
    };
}

struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        // Vehicle codes 1 and 2 carry fleet numbers 10 and 20; code 1 has fines 1 to 3 and code 2
        // has fine 1.
        seed(f);
        addVehicle(f, 1, u"10"_qs);
        addVehicle(f, 2, u"20"_qs);
        for (int seq = 1; seq <= 3; ++seq)
            f.exec(u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_local) values (%1, 1, 1, 'A%1')"_qs.arg(seq));
        f.exec(u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_local) values (1, 2, 1, 'B1')"_qs);
    }
    QStringList rows() const
    {
        // Rows are given as vehicle code, number and place, so the stored code shows and not the
        // fleet number.
        return f.column(u"select mu_veic || '.' || mu_seq || ' ' || mu_local from vkl_multas order by mu_veic, mu_seq"_qs);
    }
};

// An empty seq leaves the number to be allocated.
void typeNew(RegistryWindow &w, const QString &seq, const QString &veic)
{
    press(w, Qt::Key_F3);
    typeInto(w, u"t_seq"_qs, seq);
    typeInto(w, u"t_veic"_qs, veic);
    typeInto(w, u"t_local"_qs, u"RUA NOVA"_qs); // entering it tests the typed key
}

} // namespace

class TestCompoundKey : public QObject {
    Q_OBJECT
private slots:
    void insertNumbersWithinTheVehicle_data();
    void insertNumbersWithinTheVehicle();
    void existingKeyTurnsIntoItsAlteration();
    void alterAndDeleteTouchOneVehicle();
};

void TestCompoundKey::insertNumbersWithinTheVehicle_data()
{
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("stored");
    // Fleet 20 resolves to code 2, whose max(mu_seq) is 1, so next gives 2 and the row stored is
    // "2.2".
    QTest::newRow("first of its vehicle, whatever the others use") << QString() << u"20"_qs << u"2.2 RUA NOVA"_qs;
    // Fleet 10 resolves to code 1, whose highest number is 3, so 4 is allocated.
    QTest::newRow("next of a vehicle with three") << QString() << u"10"_qs << u"1.4 RUA NOVA"_qs;
    QTest::newRow("a free number below the highest stays") << u"2"_qs << u"20"_qs << u"2.2 RUA NOVA"_qs;
    // Vehicle code 1 has 3 as its highest number; 9 is above it, so the number is cleared and the
    // next free one, 4, is stored.
    QTest::newRow("a number above the highest is replaced") << u"9"_qs << u"10"_qs << u"1.4 RUA NOVA"_qs;
}

void TestCompoundKey::insertNumbersWithinTheVehicle()
{
    QFETCH(QString, seq);
    QFETCH(QString, veic);
    QFETCH(QString, stored);
    // Each data row gets a fresh database and window.
    Fixture x;
    RegistryWindow w(fines(), x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // The descriptor asks for Transaction::Transacao, so the window works on the fixture's
    // transaction connection.
    QCOMPARE(&w.connection(), x.f.transacao.get());
    const QStringList before = x.rows();
    typeNew(w, seq, veic);
    // The answer is queued before the click that asks the question.
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QStringList expected = before;
    expected << stored;
    // Both lists are sorted, so the compare checks that exactly the one expected row was added,
    // wherever it falls.
    expected.sort();
    QStringList after = x.rows();
    after.sort();
    QCOMPARE(after, expected);
    QCOMPARE(w.modo(), QChar(u'N'));
    // The list stands on the saved record.
    const RegistryRow row = w.currentRecord();
    // The seq part is cut from stored: "1.4 RUA NOVA" gives "4 RUA NOVA" after the '.' and then
    // "4", which is compared with the current record as "10.4".
    QCOMPARE(row.text(u"ve_nro"_qs) + u'.' + row.text(u"mu_seq"_qs), veic + u'.' + stored.section(u'.', 1).section(u' ', 0, 0));
}

void TestCompoundKey::existingKeyTurnsIntoItsAlteration()
{
    Fixture x;
    RegistryWindow w(fines(), x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    typeInto(w, u"t_seq"_qs, u"1"_qs);
    typeInto(w, u"t_veic"_qs, u"20"_qs);
    // Entering t_local tests the typed key; number 1 of code 2 exists, so the insert becomes that
    // fine's alteration.
    child<QWidget>(w, u"t_local"_qs)->setFocus();
    QCOMPARE(w.modo(), QChar(u'A'));
    // The second part holds the resolved code, 2, not the typed fleet number 20.
    QCOMPARE(w.chaveEmEdicao()->value(1).second.toString(), u"2"_qs);
    QCOMPARE(child<QLineEdit>(w, u"t_local"_qs)->text(), u"B1"_qs);
}

void TestCompoundKey::alterAndDeleteTouchOneVehicle()
{
    Fixture x;
    RegistryWindow w(fines(), x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Ordered by fleet number and number: 10.1, 10.2, 10.3, 20.1. Number 1 of vehicle 20 is the
    // last row; number 1 of vehicle 10 must stay as it is.
    auto *grid = child<QTableView>(w, u"Lista_Multa"_qs);
    grid->setFocus();
    // Row 3 is 20.1; fine 10.1 shares its number but not its vehicle.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    press(w, Qt::Key_F4);
    typeInto(w, u"t_local"_qs, u"PRACA"_qs);
    x.dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.1 A1"_qs, u"1.2 A2"_qs, u"1.3 A3"_qs, u"2.1 PRACA"_qs}));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
    // Row 0, 10.1, is deleted from the search page.
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.rows(), (QStringList{u"1.2 A2"_qs, u"1.3 A3"_qs, u"2.1 PRACA"_qs}));
    // After the deletion the list stands on the next row, 10.2.
    QCOMPARE(w.currentRecord().text(u"mu_local"_qs), u"A2"_qs);
}

QTEST_MAIN(TestCompoundKey)
#include "tst_compound_key.moc"
