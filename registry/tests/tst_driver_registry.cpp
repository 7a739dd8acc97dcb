// The registry window, driven through the driver registry as a user would.
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryListModel.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/TestDatabase.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/TextPrinter.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Every delete refusal starts with this warning; deleteGuardsInOrder expects it followed directly
// by the reason for the first reference found.
const QString kRefusal = QStringLiteral("ATENÇÃO: Registro não pode ser excluído.\r\r");

// Inserts directly through the fixture's connection, positionally as code, name, nickname and
// situation, with situation "01" by default. A window opened later lists these rows; rows added
// after it opens appear only once the list is read again.
void addDriver(RegistryFixture &f, int code, const QString &name, const QString &nick, const QString &situa = u"01"_qs)
{
    Query(*f.cad, u"insert into vkl_motoristas values(:c, :n, :a, :s)"_qs)
        .bind(u":c"_qs, code).bind(u":n"_qs, name).bind(u":a"_qs, nick).bind(u":s"_qs, situa).exec();
}

// Cell texts of one column for every row of the list model, in the order the list shows them, so
// comparisons see both the filter and the ordering.
QStringList listColumn(const RegistryWindow &w, int column)
{
    QStringList out;
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        out << w.listModel().cellText(r, column);
    return out;
}

// Name of the page in front: pg_pesq is the search list and pg_cad is the edit form.
QString page(const RegistryWindow &w)
{
    return child<QStackedWidget>(w, u"pg_princ"_qs)->currentWidget()->objectName();
}

// Picks a search item by its visible label, which also changes the order the list is read in.
void chooseSearchItem(RegistryWindow &w, const QString &label)
{
    auto *combo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    combo->setCurrentIndex(combo->findText(label));
}

// Clicks the tab whose text equals the letter, using a real mouse click so the window reacts as it
// would to the user; when no tab matches, nothing happens.
void chooseLetter(RegistryWindow &w, const QString &letter)
{
    auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == letter)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
}

// Focus goes to the grid first so that keys sent afterwards reach the list; the current cell is
// then set to column 0 of the given row.
void focusGrid(RegistryWindow &w, int row = 0)
{
    auto *grid = child<QTableView>(w, u"Lista_Motorista"_qs);
    grid->setFocus();
    grid->setCurrentIndex(w.listModel().index(row, 0));
}

} // namespace

// Each slot ending in _data supplies rows for the slot of the same name, and QtTest runs that test
// once per row, building a fresh fixture and window each time.
class TestDriverRegistry : public QObject {
    Q_OBJECT
private slots:
    void searchOrdersByOneTextAndLocatesOnAnother();
    void listShowsDriversWithRules();
    void orderingAndLetterTabs_data();
    void orderingAndLetterTabs();
    void localizar_data();
    void localizar();
    void insertAllocatesCodes_data();
    void insertAllocatesCodes();
    void typingExistingCodeAlters();
    void serverRefusalKeepsTheTyping();
    void validation_data();
    void validation();
    void alterSkipsDuplicateTestWhenUnchanged();
    void deleteGuardsInOrder_data();
    void deleteGuardsInOrder();
    void deletePositionsList();
    void captureFromAnotherWindow();
    void keysAndModes();
    void printedList();
    void printedListFollowsTheList_data();
    void printedListFollowsTheList();
};

// Drivers are inserted out of order, with code 0 and an unknown situation "9", to show what the
// list filters out and how it renders those values.
void TestDriverRegistry::listShowsDriversWithRules()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 0, u"OCULTO"_qs, u"ZERO"_qs);
    addDriver(f, 2, u"BRUNO"_qs, u"BRU"_qs, u"02"_qs);
    addDriver(f, 1, u"ANA"_qs, u"ANINHA"_qs, u"03"_qs);
    addDriver(f, 3, u"CARLOS"_qs, u"CACA"_qs, u"9"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);

    QCOMPARE(w.windowTitle(), u"G.K - Cadastro de Motoristas"_qs);
    QCOMPARE(page(w), u"pg_pesq"_qs);
    // Opens ordered by code (the first search item); code 0 is never listed.
    QCOMPARE(listColumn(w, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    // The situation column shows the code with its label, and a code with no label, here "9" for
    // CARLOS, shows an empty cell.
    QCOMPARE(listColumn(w, 3), (QStringList{u"03 - Licença"_qs, u"02 - Saiu"_qs, QString()}));
    // The edit fields follow the current row.
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"ANA"_qs);
    QCOMPARE(child<QComboBox>(w, u"t_situa_cad"_qs)->currentText(), u"03 - Licença"_qs);
    // Even rows (2nd, 4th ...) light blue, odd ones plain.
    const QModelIndex first = w.listModel().index(0, 1), second = w.listModel().index(1, 1);
    // Row 0 carries no background at all (an invalid variant), not a white colour; only row 1 gets
    // the light blue.
    QVERIFY(!w.listModel().data(first, Qt::BackgroundRole).isValid());
    QCOMPARE(w.listModel().data(second, Qt::BackgroundRole).value<QColor>(), QColor(223, 239, 255));
}

void TestDriverRegistry::orderingAndLetterTabs_data()
{
    QTest::addColumn<QString>("searchItem");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("codes");
    // Names sort as ALICE (12), BEATRIZ (2), BRUNO (1), CARLA (10). Letter B keeps BEATRIZ and
    // BRUNO. Letter 1 on the code matches its text, so 1, 10 and 12 are kept and 2 is not. No
    // nickname starts with Q.
    QTest::newRow("order by name") << u"Nome"_qs << u"*"_qs << QStringList{u"12"_qs, u"2"_qs, u"1"_qs, u"10"_qs};
    QTest::newRow("letter B on the name") << u"Nome"_qs << u"B"_qs << QStringList{u"2"_qs, u"1"_qs};
    QTest::newRow("letter 1 on the code's text") << u"Código"_qs << u"1"_qs << QStringList{u"1"_qs, u"10"_qs, u"12"_qs};
    QTest::newRow("letter with no row") << u"Apelido"_qs << u"Q"_qs << QStringList{};
}

void TestDriverRegistry::orderingAndLetterTabs()
{
    QFETCH(QString, searchItem);
    QFETCH(QString, letter);
    QFETCH(QStringList, codes);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"BRUNO"_qs, u"B1"_qs);
    addDriver(f, 2, u"BEATRIZ"_qs, u"B2"_qs);
    addDriver(f, 10, u"CARLA"_qs, u"C1"_qs);
    addDriver(f, 12, u"ALICE"_qs, u"A1"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    chooseSearchItem(w, searchItem);
    chooseLetter(w, letter);
    QCOMPARE(listColumn(w, 0), codes);
    // The "*" tab means no letter; any other tab puts the list in mode 'L' and switches the filter
    // label and button text to the active state.
    const bool filtered = letter != u"*";
    QCOMPARE(w.modoLista(), filtered ? u'L' : u'N');
    QCOMPARE(child<QLabel>(w, u"lb_situa_filtro"_qs)->text(), filtered ? u"FILTRO ATIVADO"_qs : u"FILTRO DESATIVADO"_qs);
    QCOMPARE(child<QPushButton>(w, u"b_filtrar_pesq"_qs)->text(),
             filtered ? u"&Filtrar - Ativado"_qs : u"&Filtrar - Desativado"_qs);
    // Only tried when the letter left rows, since the button on an empty list answers with a
    // message instead.
    if (filtered && !codes.isEmpty()) {
        // The filter button switches the letter off and the whole list comes back.
        click(w, u"b_filtrar_pesq"_qs);
        QCOMPARE(w.modoLista(), u'N');
        QCOMPARE(w.listModel().rowCount(), 4);
        QCOMPARE(child<QTabBar>(w, u"tab_ordem"_qs)->currentIndex(), 0);
    }
    // A click on a title orders by that column and keeps the letter.
    QTest::mouseClick(child<QTableView>(w, u"Lista_Motorista"_qs)->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(child<QTableView>(w, u"Lista_Motorista"_qs)->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(w.campoOrdem(), u"mo_apelido"_qs);
}

void TestDriverRegistry::localizar_data()
{
    QTest::addColumn<QString>("searchItem");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("row"); // -1: not found
    // The row is an index into codes 1, 10, 30, not a row of the list. A code must match exactly,
    // so "3" does not find 30. Name and nickname match on a prefix and ignore case. "b1" finds B1
    // (code 1); "02" finds BEATRIZ, the only driver in situation 02.
    QTest::newRow("code equal") << u"Código"_qs << u"10"_qs << 1;
    QTest::newRow("code is not a prefix") << u"Código"_qs << u"3"_qs << -1;
    QTest::newRow("name starts with") << u"Nome"_qs << u"CAR"_qs << 2;
    QTest::newRow("nickname lower case") << u"Apelido"_qs << u"b1"_qs << 0;
    QTest::newRow("situation") << u"Situação"_qs << u"02"_qs << 1;
    QTest::newRow("name nowhere") << u"Nome"_qs << u"ZE"_qs << -1;
}

void TestDriverRegistry::localizar()
{
    QFETCH(QString, searchItem);
    QFETCH(QString, value);
    QFETCH(int, row);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"BRUNO"_qs, u"B1"_qs);
    addDriver(f, 10, u"BEATRIZ"_qs, u"B2"_qs, u"02"_qs);
    addDriver(f, 30, u"CARLA"_qs, u"C1"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    chooseSearchItem(w, searchItem);
    // Passing through Código makes the final choice a real change of item for every row, so the
    // list is read again in the order of the item under test.
    chooseSearchItem(w, u"Código"_qs); // the code order keeps the rows as inserted
    chooseSearchItem(w, searchItem);
    // A letter tab may be kept from the search item, so "*" is chosen to make sure every row is
    // listed before locating.
    if (searchItem != u"Código")
        chooseLetter(w, u"*"_qs);
    // Whatever the order, find by code to compare rows.
    const QStringList order = listColumn(w, 0);
    typeInto(w, u"t_vr_pesq"_qs, value);
    click(w, u"b_localizar_pesq"_qs);
    auto *grid = child<QTableView>(w, u"Lista_Motorista"_qs);
    if (row < 0) {
        QCOMPARE(dialogs.lastMessage().text, u"Nenhum registro encontrado nesta condição."_qs);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_vr_pesq"_qs));
        return;
    }
    // A successful search shows no message, moves focus to the grid and clears the search value
    // ready for the next one.
    QCOMPARE(dialogs.messages().size(), 0);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(child<QLineEdit>(w, u"t_vr_pesq"_qs)->text(), QString());
    const QStringList codes{u"1"_qs, u"10"_qs, u"30"_qs};
    QCOMPARE(order.at(w.currentRow()), codes.at(row));
}

// An item may order the list by several columns and locate on one of them (the year of a
// licensing, ordered by year and vehicle): Localizar compares the typed value with that column only.
void TestDriverRegistry::searchOrdersByOneTextAndLocatesOnAnother()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"BRUNO"_qs, u"B1"_qs, u"02"_qs);
    addDriver(f, 2, u"ANA"_qs, u"A1"_qs, u"01"_qs);
    addDriver(f, 3, u"CARLA"_qs, u"C1"_qs, u"01"_qs);
    // Starts from the real descriptor and adds one item, so the window is the generic
    // RegistryWindow driven by the driver table.
    RegistryDescriptor d = TF_Cad_Motorista::describe();
    d.searchItems << SearchItem{.label = u"Situação e nome"_qs, .orderBy = u"mo_situa, mo_nome"_qs,
                                .locateOn = u"mo_nome"_qs, .maxLength = 40};
    RegistryWindow w(d, f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    chooseSearchItem(w, u"Situação e nome"_qs);
    QCOMPARE(w.campoOrdem(), u"mo_situa, mo_nome"_qs);
    // Ordered by situation then name: ANA and CARLA in 01, then BRUNO in 02. "BR" is matched
    // against the name alone, so it lands on row 2 even though the list is not ordered by name.
    QCOMPARE(listColumn(w, 1), (QStringList{u"ANA"_qs, u"CARLA"_qs, u"BRUNO"_qs}));
    typeInto(w, u"t_vr_pesq"_qs, u"BR"_qs);
    click(w, u"b_localizar_pesq"_qs);
    QCOMPARE(dialogs.messages().size(), 0);
    QCOMPARE(w.currentRow(), 2);
}

void TestDriverRegistry::insertAllocatesCodes_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // A typed code is kept only when it is free and below the highest code already present;
    // otherwise the next code after the highest is used. Empty table: always 1. {1, 5} with 3
    // typed keeps 3; with 9 typed stores 5 + 1 = 6.
    QTest::newRow("empty table, nothing typed") << QList<int>{} << QString() << 1;
    QTest::newRow("empty table, typed code discarded") << QList<int>{} << u"7"_qs << 1;
    QTest::newRow("free code below the highest kept") << QList<int>{1, 5} << u"3"_qs << 3;
    QTest::newRow("code above the highest replaced") << QList<int>{1, 5} << u"9"_qs << 6;
}

void TestDriverRegistry::insertAllocatesCodes()
{
    QFETCH(QList<int>, existing);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    for (int c : existing)
        addDriver(f, c, u"MOTORISTA %1"_qs.arg(c), u"M%1"_qs.arg(c));
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // F3 opens the edit page in insert mode 'I' with focus on the code field.
    press(w, Qt::Key_F3);
    QCOMPARE(page(w), u"pg_cad"_qs);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_cod_cad"_qs));
    QTest::keyClicks(QApplication::focusWidget(), typed);
    press(w, Qt::Key_Return); // Enter moves on to the name, where the typed code is tested
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_nome_cad"_qs));
    QTest::keyClicks(QApplication::focusWidget(), u"joao da silva"_qs);
    typeInto(w, u"t_apelido_cad"_qs, u"JOAO"_qs);
    // Combo index 2 is stored as situation "03", and the name typed in lower case is stored in
    // upper case.
    child<QComboBox>(w, u"t_situa_cad"_qs)->setCurrentIndex(2);

    // No writes nothing and keeps the typing.
    dialogs.expectQuestion(u"Confirma a inclusão do novo registro."_qs, false);
    click(w, u"b_gravar_cad"_qs);
    // Declining the confirmation writes nothing and keeps insert mode, so the same typing can be
    // saved by the next click.
    QCOMPARE(f.count(u"select count(*) from vkl_motoristas"_qs), qint64(existing.size()));
    QCOMPARE(w.modo(), u'I');

    dialogs.expectQuestion(u"Confirma a inclusão do novo registro."_qs, true);
    click(w, u"b_gravar_cad"_qs);
    // After saving, the window returns to mode 'N' and the current record is the new driver,
    // looked up by the code the allocation chose.
    QCOMPARE(f.column(u"select mo_nome || '|' || mo_apelido || '|' || mo_situa from vkl_motoristas where mo_cod = %1"_qs.arg(stored)),
             QStringList{u"JOAO DA SILVA|JOAO|03"_qs});
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(w.currentRecord().integer(u"mo_cod"_qs), qint64(stored));
}

void TestDriverRegistry::typingExistingCodeAlters()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs);
    addDriver(f, 2, u"BRUNO"_qs, u"BR"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    chooseLetter(w, u"A"_qs); // driver 2 is outside the letter in force
    press(w, Qt::Key_F3);
    auto *modeLabel = child<QLabel>(w, u"lb_modo"_qs);
    QCOMPARE(modeLabel->text(), u"Incluindo um novo registro."_qs);
    // Code 2 is typed into the code field, which F3 focused.
    QTest::keyClicks(QApplication::focusWidget(), u"2"_qs);
    press(w, Qt::Key_Return);
    // Enter on an existing code switches to alter mode and loads that driver's fields, even though
    // letter A hides BRUNO from the list.
    QCOMPARE(w.modo(), u'A');
    // The switch shows: the clerk sees that the save now alters driver 2.
    QVERIFY(modeLabel->isVisible());
    QCOMPARE(modeLabel->text(), u"Código 2 já cadastrado: alterando este registro."_qs);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"BRUNO"_qs);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_nome_cad"_qs));
    typeInto(w, u"t_nome_cad"_qs, u"BRUNA"_qs);
    dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    // In alter mode the save goes through b_alterar_cad and asks the alteration question instead
    // of the inclusion one.
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(f.column(u"select mo_nome from vkl_motoristas order by mo_cod"_qs), (QStringList{u"ANA"_qs, u"BRUNA"_qs}));
}

void TestDriverRegistry::serverRefusalKeepsTheTyping()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs);
    addDriver(f, 5, u"EVA"_qs, u"EV"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    QTest::keyClicks(QApplication::focusWidget(), u"3"_qs);
    press(w, Qt::Key_Return);
    typeInto(w, u"t_nome_cad"_qs, u"CAIO"_qs);
    typeInto(w, u"t_apelido_cad"_qs, u"CA"_qs);
    // Another workstation takes the typed code before this one saves.
    auto other = zedera::testing::TestDatabase::connect(f.cad->settings());
    Query(*other, u"insert into vkl_motoristas values(3, 'OUTRO', 'OU', '01')"_qs).exec();
    dialogs.expectQuestion(u"Confirma a inclusão do novo registro."_qs, true);
    dialogs.expectAnyError(); // the server's refusal, in its own words
    click(w, u"b_gravar_cad"_qs);
    // Exactly one error is shown. The window stays in insert mode with the typing intact, the
    // other workstation's row is untouched, and no transaction is left open on the fixture's
    // connection.
    QCOMPARE(dialogs.texts(Kind::Error).size(), 1);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"CAIO"_qs);
    QCOMPARE(f.column(u"select mo_nome from vkl_motoristas where mo_cod = 3"_qs), QStringList{u"OUTRO"_qs});
    QVERIFY(!f.cad->inTransaction());
}

void TestDriverRegistry::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Driver 4 (ANA, AN) exists, so a new row gets code 5 and duplicate messages name code 4. Name
    // is checked before nickname, and empty before duplicate; the quoted name must be stored as
    // typed.
    QTest::newRow("empty name") << QString() << u"X"_qs << u"Nome do motorista deve ser informado."_qs << u"t_nome_cad"_qs;
    QTest::newRow("name in use") << u"ANA"_qs << u"X"_qs << u"Nome já existe cadastrado com o código --> 4"_qs << u"t_nome_cad"_qs;
    QTest::newRow("empty nickname") << u"NOVA"_qs << QString() << u"Apelido do motorista deve ser informado."_qs << u"t_apelido_cad"_qs;
    QTest::newRow("nickname in use") << u"NOVA"_qs << u"AN"_qs << u"Apelido já existe cadastrado com o código --> 4"_qs << u"t_apelido_cad"_qs;
    QTest::newRow("quote is plain data") << u"O'BRIEN"_qs << u"OB"_qs << QString() << QString();
}

void TestDriverRegistry::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, nick);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 4, u"ANA"_qs, u"AN"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    typeInto(w, u"t_nome_cad"_qs, name);
    typeInto(w, u"t_apelido_cad"_qs, nick);
    // The confirmation question is scripted only for the row that passes every check, since a
    // refusal stops before asking.
    if (message.isEmpty())
        dialogs.expectQuestion(u"Confirma a inclusão do novo registro."_qs, true);
    click(w, u"b_gravar_cad"_qs);
    if (message.isEmpty()) {
        QCOMPARE(f.column(u"select mo_nome from vkl_motoristas where mo_cod = 5"_qs), QStringList{name});
        return;
    }
    // A refusal shows exactly one information message with the suite caption, focuses the
    // offending field, writes nothing and stays in insert mode.
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(dialogs.lastMessage().caption, u"Administração de Zedera"_qs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(f.count(u"select count(*) from vkl_motoristas"_qs), qint64(1));
    QCOMPARE(w.modo(), u'I');
}

void TestDriverRegistry::alterSkipsDuplicateTestWhenUnchanged()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    // Old data may already repeat a name; altering such a row without touching its name works.
    addDriver(f, 1, u"JOSE"_qs, u"ZE"_qs);
    addDriver(f, 2, u"JOSE"_qs, u"ZEZINHO"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    focusGrid(w, 0);
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), u'A');
    // Only the situation changes, to index 1, stored as "02"; the shared name JOSE is left as it
    // is.
    child<QComboBox>(w, u"t_situa_cad"_qs)->setCurrentIndex(1);
    dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(f.column(u"select mo_situa from vkl_motoristas where mo_cod = 1"_qs), QStringList{u"02"_qs});
    QCOMPARE(w.modo(), u'N');
    // Changing it to another row's nickname is still refused.
    press(w, Qt::Key_F4);
    typeInto(w, u"t_apelido_cad"_qs, u"ZEZINHO"_qs);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(dialogs.lastMessage().text, u"Apelido já existe cadastrado com o código --> 2"_qs);
}

void TestDriverRegistry::deleteGuardsInOrder_data()
{
    // References from index first to the end are inserted, so the expected message is the one at
    // first. For example, first = 3 leaves maintenance, fines, service orders and lubrication
    // present, and only the maintenance reason is reported, which shows the guards run in this
    // order.
    QTest::addColumn<int>("first"); // the first reference present; every later one is present too
    QTest::addColumn<QString>("message");
    const QStringList texts{u"Tem veículo cadastrado com este motorista."_qs,
                            u"Tem movimento de veículo cadastrado com este motorista."_qs,
                            u"Tem abastecimento de veículo cadastrado com este motorista."_qs,
                            u"Tem manutenção de veículo cadastrada com este motorista."_qs,
                            u"Tem multa cadastrada com este motorista."_qs,
                            u"Tem ordem de serviço cadastrado com este motorista."_qs,
                            u"Tem lubrificação cadastrado com este motorista."_qs};
    for (int i = 0; i < texts.size(); ++i)
        QTest::addRow("reference %d", i + 1) << i << texts.at(i);
}

void TestDriverRegistry::deleteGuardsInOrder()
{
    QFETCH(int, first);
    QFETCH(QString, message);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs);
    addDriver(f, 7, u"BRUNO"_qs, u"BR"_qs);
    // Every reference names driver 7, which is list row 1 in code order; driver 1 has none.
    const QStringList references{
        u"insert into vkl_veiculos (ve_cod, ve_nro, ve_tipo_combust, ve_tipo_veic, ve_motorista_padrao, ve_ano_setor, ve_setor) values (1, '1', 1, 1, 7, 2026, '01.01.01')"_qs,
        u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista) values (2026, 1, 1, 7)"_qs,
        u"insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_combust, ma_motorista) values (2026, 1, 1, 1, 7)"_qs,
        u"insert into vkl_manut_veic (mtv_ano, mtv_seq, mtv_veic, mtv_motorista, mtv_causa, mtv_forn) values (2026, 1, 1, 7, 0, 0)"_qs,
        u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista) values (1, 1, 7)"_qs,
        u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) values (1, 2026, 1, 7, 1, 0)"_qs,
        u"insert into vkl_cad_lub (cl_ano, cl_nro, cl_compl, cl_veic, cl_motorista) values (2026, 1, 'A', 1, 7)"_qs,
    };
    for (int i = first; i < references.size(); ++i)
        f.exec(references.at(i));
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // No question is scripted: a guard refuses before the delete is confirmed, so both drivers
    // remain and the list stays on row 1.
    focusGrid(w, 1);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{kRefusal + message});
    QCOMPARE(f.count(u"select count(*) from vkl_motoristas"_qs), qint64(2));
    QCOMPARE(w.currentRow(), 1);
}

void TestDriverRegistry::deletePositionsList()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs);
    addDriver(f, 2, u"BIA"_qs, u"BI"_qs);
    addDriver(f, 3, u"CAIO"_qs, u"CA"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QString confirm = u"Confirma a exclusão do registro selecionado."_qs;

    // Declining leaves all three rows, and the grid still stands on row 2, the one the next delete
    // removes.
    focusGrid(w, 2);
    dialogs.expectQuestion(confirm, false);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(f.count(u"select count(*) from vkl_motoristas"_qs), qint64(3));

    // A middle or last row: the list lands on the row before it.
    dialogs.expectQuestion(confirm, true);
    click(w, u"b_excluir_pesq"_qs);
    // Deleting code 3, the last row, lands the list on row 1, the row before it.
    QCOMPARE(listColumn(w, 0), (QStringList{u"1"_qs, u"2"_qs}));
    QCOMPARE(w.currentRow(), 1);

    // The first row, from the edit page: the new first row, and navigation mode.
    focusGrid(w, 0);
    press(w, Qt::Key_F4);
    dialogs.expectQuestion(confirm, true);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(listColumn(w, 0), QStringList{u"2"_qs});
    QCOMPARE(w.currentRow(), 0);
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"BIA"_qs);

    // The only row: an empty list and empty fields.
    press(w, Qt::Key_F4);
    dialogs.expectQuestion(confirm, true);
    click(w, u"b_excluir_cad"_qs);
    // Deleting the only row leaves an empty list and cleared fields. Back on the search page,
    // delete then reports that there is nothing to remove.
    QCOMPARE(w.listModel().rowCount(), 0);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), QString());
    click(w, u"b_voltar_cad"_qs);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(dialogs.lastMessage().text, u"Não existe registro para exclusão."_qs);
}

void TestDriverRegistry::captureFromAnotherWindow()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs, u"02"_qs);
    addDriver(f, 2, u"BIA"_qs, u"BI"_qs, u"01"_qs);
    {
        // Opened as a pick window, Enter on a row tries to capture it. ANA has situation 02 and is
        // refused with a warning, while the window stays open with focus on the grid.
        TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Window);
        showActive(w);
        focusGrid(w, 0);
        press(w, Qt::Key_Return);
        QCOMPARE(dialogs.lastMessage().text, u"ATENÇÃO: Motorista não esta ativo, verifique."_qs);
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"Lista_Motorista"_qs));
        QCOMPARE(w.codigoCapturado(), QString());
        focusGrid(w, 1);
        press(w, Qt::Key_Return);
        // BIA has situation 01, so Enter accepts the dialog and captures her code as text.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.codigoCapturado(), u"2"_qs);
    }
    {
        // Closed without a pick: nothing captured.
        TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Window);
        showActive(w);
        click(w, u"b_sair_pesq"_qs);
        QCOMPARE(w.codigoCapturado(), QString());
    }
    {
        // From the menu Enter never captures: it walks the grid's columns, wrapping round.
        TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
        showActive(w);
        focusGrid(w, 1);
        auto *grid = child<QTableView>(w, u"Lista_Motorista"_qs);
        // focusGrid starts at column 0; each Enter moves one column right, and from the last of
        // the four columns it goes back to 0.
        for (int expected : {1, 2, 3, 0})  {
            press(w, Qt::Key_Return);
            QCOMPARE(grid->currentIndex().column(), expected);
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.codigoCapturado(), QString());
    }
}

void TestDriverRegistry::keysAndModes()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    // An empty table, opened as a pick window, so that Enter asks to capture rather than walking
    // the columns.
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Window);
    showActive(w);
    // Empty list: each key names what is missing.
    press(w, Qt::Key_F4);
    focusGrid(w);
    press(w, Qt::Key_F4);
    press(w, Qt::Key_Return);
    click(w, u"b_filtrar_pesq"_qs);
    click(w, u"b_localizar_pesq"_qs);
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{u"Selecione o registro na lista primeiro."_qs, u"Não existe registros para alteração."_qs,
                          u"Não existe registros para capturar."_qs, u"Não existe registros para filtro."_qs,
                          u"Não existe registros para pesquisa."_qs, u"Não existe registros para impressão."_qs}));
    dialogs.clearMessages();

    // Buttons by mode.
    const QStringList buttons{u"b_gravar_cad"_qs, u"b_alterar_cad"_qs, u"b_excluir_cad"_qs, u"b_cancelar_cad"_qs,
                              u"b_voltar_cad"_qs, u"b_primeiro_cad"_qs, u"pn_dados_cad"_qs, u"t_cod_cad"_qs};
    auto states = [&] {
        QString s;
        for (const QString &b : buttons)
            s += child<QWidget>(w, b)->isEnabledTo(child<QWidget>(w, b)->parentWidget()) ? u'1' : u'0';
        return s;
    };
    press(w, Qt::Key_F3);
    // Insert: save, cancel, data panel and code field are on. After cancel, back, first, and the
    // code field. Alter: alter, delete, cancel and the panel are on, with the code field locked.
    QCOMPARE(states(), u"10010011"_qs);
    // Letters typed into the code field are dropped, leaving "12".
    QTest::keyClicks(QApplication::focusWidget(), u"12ab"_qs); // digits only
    QCOMPARE(child<QLineEdit>(w, u"t_cod_cad"_qs)->text(), u"12"_qs);
    // F4 in insert mode with no records gives the singular "registro" message, unlike the plural
    // one F4 gives on the search page.
    press(w, Qt::Key_F4);
    QCOMPARE(dialogs.lastMessage().text, u"Não existe registro para alteração."_qs);
    click(w, u"b_cancelar_cad"_qs);
    QCOMPARE(states(), u"00001101"_qs);

    // The rows are inserted while the window is open, so the "*" tab is clicked to make the list
    // show them.
    addDriver(f, 1, u"ANA"_qs, u"AN"_qs);
    addDriver(f, 2, u"BIA"_qs, u"BI"_qs);
    click(w, u"b_voltar_cad"_qs);
    chooseLetter(w, u"*"_qs);
    focusGrid(w, 0);
    press(w, Qt::Key_F4);
    QCOMPARE(states(), u"01110010"_qs);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_nome_cad"_qs));
    press(w, Qt::Key_Return); // next control
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_apelido_cad"_qs));
    // Cancelling an alteration leaves focus on the next button, ready for navigating.
    click(w, u"b_cancelar_cad"_qs);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"b_proximo_cad"_qs));

    // Navigation and its two messages.
    click(w, u"b_anterior_cad"_qs);
    click(w, u"b_ultimo_cad"_qs);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"BIA"_qs);
    click(w, u"b_proximo_cad"_qs);
    click(w, u"b_primeiro_cad"_qs);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), u"ANA"_qs);
    // mid(1) skips the alteration message left from before the rows were added, since the messages
    // were cleared only once, before insert mode.
    QCOMPARE(dialogs.texts(Kind::Information).mid(1), (QStringList{u"Primeiro registro"_qs, u"Último registro"_qs}));
}

void TestDriverRegistry::printedList()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    // Names are padded to two digits so that every ordering here follows the code, and only driver
    // 2 has situation 02.
    for (int i = 1; i <= 53; ++i)
        addDriver(f, i, u"MOTORISTA %1"_qs.arg(i, 2, 10, QLatin1Char('0')), u"M%1"_qs.arg(i), i == 2 ? u"02"_qs : u"01"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QStringList page1, page2;
    int pages = 0;
    // Two dialogs are scripted in order: the print set-up, accepted, then the preview, whose
    // callback reads the document while it is shown.
    dialogs.expectExec(QDialog::Accepted); // print set-up
    dialogs.expectExec([&](QDialog &) {
        const TextDocument &doc = child<TextPrinter>(w, u"Impr_Motorista"_qs)->document();
        pages = doc.pageCount();
        page1 = doc.textLines(1);
        page2 = doc.textLines(2);
        return int(QDialog::Accepted);
    });
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(pages, 2);
    // 52 rows fill rows 11 to 62 of page 1; the 53rd starts page 2.
    QCOMPARE(page1.value(1).trimmed(), u"PREFEITURA MUNICIPAL"_qs);
    QCOMPARE(page1.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(page1.value(5).trimmed(), u"Relatório do cadastro de Motoristas"_qs);
    QCOMPARE(page1.value(7), QString(80, u'='));
    QCOMPARE(page1.value(8), u"Código  Nome                                      Apelido          Situação"_qs);
    QCOMPARE(page1.value(9), QString(80, u'='));
    // The code is right-aligned in a seven-character column, followed by one space and the name.
    QCOMPARE(page1.value(10), u"      1 MOTORISTA 01                              M1               01 - Ativo"_qs);
    QCOMPARE(page1.value(11), u"      2 MOTORISTA 02                              M2               02 - Saiu"_qs);
    QCOMPARE(page1.value(61).left(20), u"     52 MOTORISTA 52"_qs);
    QCOMPARE(page1.value(62), QString());
    QCOMPARE(page1.value(63), QString(80, u'-'));
    QVERIFY(page1.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(page1.value(64).endsWith(u"  Folha - 001"_qs));
    QCOMPARE(page2.value(10).left(20), u"     53 MOTORISTA 53"_qs);
    QVERIFY(page2.value(64).endsWith(u"  Folha - 002"_qs));
    // Printing leaves the list on its last row.
    QCOMPARE(w.currentRow(), 52);
}

// A list under a letter tab or a filter prints only its rows, in the list's order, and printing
// leaves the list on its last row; a cancelled set-up prints nothing and leaves the window on the
// row it stood on.
void TestDriverRegistry::printedListFollowsTheList_data()
{
    QTest::addColumn<QString>("searchItem");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("situation"); // filter Situação IGUAL this; empty: no filter
    // Names sort as ALICE 12, BEATRIZ 2, BIANCA 7, BRUNO 1, CARLA 10, DAVI 4. Letter B keeps 2, 7,
    // 1. The code text starting with 1 keeps 1, 10, 12. Situation 02 in code order keeps 2, 4, 12.
    QTest::addColumn<QStringList>("printed"); // codes of the detail rows, in order
    QTest::newRow("whole list by name") << u"Nome"_qs << u"*"_qs << QString()
                                        << QStringList{u"12"_qs, u"2"_qs, u"7"_qs, u"1"_qs, u"10"_qs, u"4"_qs};
    QTest::newRow("letter B by name") << u"Nome"_qs << u"B"_qs << QString()
                                      << QStringList{u"2"_qs, u"7"_qs, u"1"_qs};
    QTest::newRow("letter 1 by code") << u"Código"_qs << u"1"_qs << QString()
                                      << QStringList{u"1"_qs, u"10"_qs, u"12"_qs};
    QTest::newRow("filter on the situation") << u"Código"_qs << u"*"_qs << u"02"_qs
                                             << QStringList{u"2"_qs, u"4"_qs, u"12"_qs};
}

void TestDriverRegistry::printedListFollowsTheList()
{
    QFETCH(QString, searchItem);
    QFETCH(QString, letter);
    QFETCH(QString, situation);
    QFETCH(QStringList, printed);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    addDriver(f, 1, u"BRUNO"_qs, u"B1"_qs);
    addDriver(f, 2, u"BEATRIZ"_qs, u"B2"_qs, u"02"_qs);
    addDriver(f, 4, u"DAVI"_qs, u"D1"_qs, u"02"_qs);
    addDriver(f, 7, u"BIANCA"_qs, u"B3"_qs);
    addDriver(f, 10, u"CARLA"_qs, u"C1"_qs);
    addDriver(f, 12, u"ALICE"_qs, u"A1"_qs, u"02"_qs);
    TF_Cad_Motorista w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    chooseSearchItem(w, searchItem);
    chooseLetter(w, letter);
    if (!situation.isEmpty()) {
        // Builds one condition: field row 3 (Situação) chosen with F2, condition row 0 (IGUAL)
        // chosen with F2, then the value. The condition is added and applied, which puts the list
        // in mode 'S'.
        click(w, u"b_filtrar_pesq"_qs);
        auto *campo = child<QListWidget>(w, u"t_campo_filtro"_qs);
        campo->setCurrentRow(3); // Situação
        QTest::keyClick(campo, Qt::Key_F2);
        auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
        condicao->setCurrentRow(0); // IGUAL
        QTest::keyClick(condicao, Qt::Key_F2);
        typeInto(w, u"t_vr_filtro"_qs, situation);
        click(w, u"b_acrescentar_filtro"_qs);
        click(w, u"b_aplicar_filtro"_qs);
        QCOMPARE(w.modoLista(), u'S');
    }
    QCOMPARE(listColumn(w, 0), printed);

    // Cancelled on a row in the middle (neither the first nor the last): nothing printed, the
    // same row and fields.
    focusGrid(w, 1);
    // Row 1 is a middle row in every data row, so both "stays where it was" and "moves to the last
    // row" can be told apart from the ends.
    const QString name = child<QLineEdit>(w, u"t_nome_cad"_qs)->text();
    QCOMPARE(name, w.listModel().row(1).text(u"mo_nome"_qs));
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &) { return int(QDialog::Rejected); });
    click(w, u"b_imprimir_pesq"_qs);
    // No scripted dialog is left and none was missing, so cancelling the set-up opened no preview;
    // the document's first detail line stays empty.
    QCOMPARE(dialogs.pendingExecs(), 0);
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), name);
    QCOMPARE(child<TextPrinter>(w, u"Impr_Motorista"_qs)->document().textLines(1).value(10), QString());

    // Confirmed: the list's rows exactly, in its order, then nothing.
    QStringList lines;
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    dialogs.expectExec(QStringLiteral("TextPreview"), [&](QDialog &) {
        const TextDocument &doc = child<TextPrinter>(w, u"Impr_Motorista"_qs)->document();
        QStringList all = doc.textLines(1);
        // Takes the 52 detail lines of page 1; every data row has far fewer rows, so all of them
        // fit on that page.
        lines = all.mid(10, 52);
        return int(QDialog::Accepted);
    });
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.pendingExecs(), 0);
    QStringList codes;
    for (const QString &line : lines)
        if (!line.isEmpty())
            codes << line.left(7).trimmed();
    QCOMPARE(codes, printed);
    // The first empty line comes right after the last printed row, so the rows are contiguous and
    // none is repeated.
    QCOMPARE(lines.indexOf(QString()), printed.size()); // no gap, nothing after the last
    // After printing, the list stands on its last row and the edit fields show that row.
    QCOMPARE(w.currentRow(), printed.size() - 1);
    QCOMPARE(child<QLineEdit>(w, u"t_nome_cad"_qs)->text(), w.listModel().row(printed.size() - 1).text(u"mo_nome"_qs));
}

// Generates main, which creates the application object and runs every private slot, each _data
// slot supplying rows for its test.
QTEST_MAIN(TestDriverRegistry)
#include "tst_driver_registry.moc"
