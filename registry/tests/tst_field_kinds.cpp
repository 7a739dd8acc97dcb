// Every field kind through a real registry window over a table of its own: typed as a user types,
// saved, read back from the database, cleared by a new record and shown again from the stored row;
// stored values no item matches; and the code look-up with its description, message, picker and
// checks before a save.
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryListModel.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "platform/dialogs/DialogService.h"
#include "platform/testsupport/ScriptedDialogService.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;
using Opener = RegistryWindow::Opener;

namespace {

// The question a save is expected to ask before inserting. roundTrip and checksBeforeSave script a
// yes to exactly this text before clicking save, and only when a save should go through.
const QString kInclusao = u"Confirma a inclusão do novo registro."_qs;
// The look-up's absentMessage, which codeLookUp expects when a typed code is left. A save that
// meets an unknown code is expected to show unregisteredMessage instead, as checksBeforeSave's
// rows show.
const QString kAbsent = u"Motorista não cadastrado."_qs;

// Each test builds a fresh fixture and calls this once, before the window opens. The window
// therefore lists either an empty tipos_t or only the row that the test itself inserts.
void createTable(const RegistryFixture &f)
{
    // One column per field kind. The insert in kinds() names no columns, so its fifteen parameters
    // must follow this column order exactly, and a new column needs a parameter at the same place.
    f.exec(u"create table tipos_t ("
           "tp_cod integer not null primary key, tp_texto varchar(10), tp_fone varchar(10), tp_digitos integer, "
           "tp_digitos0 integer, tp_inteiro integer, tp_decimal numeric(18,2), tp_valor numeric(18,2), "
           "tp_motorista integer, tp_data date, tp_hora time, tp_memo varchar(30), tp_escolha char(2), "
           "tp_radio char(1), tp_celular varchar(11))"_qs);
    // Drivers 1 and 2 are the only registered codes. codeLookUp's picker takes the second grid
    // row, ordered by code, to get PEDRO, so a driver with a lower code would change that pick.
    f.exec(u"insert into vkl_motoristas values (1, 'JOAO DA SILVA', 'JOAO', '01')"_qs);
    f.exec(u"insert into vkl_motoristas values (2, 'PEDRO', 'PEDRO', '01')"_qs);
}

// One field of each kind, in this tab order; the driver's code is followed by its description
// and then by the date, where its look-up runs.
RegistryDescriptor kinds()
{
    using K = FieldKind;
    // Every test but checksBeforeSave opens this descriptor unchanged. checksBeforeSave copies it
    // and adds a check order and required messages, so no field here carries a required message.
    return {
        .className = "TF_Teste_Tipos",
        .caption = "Tipos de campo",
        .listName = "Lista_Tipos",
        .codeColumn = "tp_cod",
        .codeField = "t_cod",
        .alterFocus = "t_texto",
        .columns = {{.title = "Código", .field = "tp_cod"}, {.title = "Texto", .field = "tp_texto"}},
        .searchItems = {{.label = "Código", .orderBy = "tp_cod", .maxLength = 6, .digitsOnly = true}},
        .initialOrder = "tp_cod",
        .statements = {.list = "select t.*, mo_nome from tipos_t t left join vkl_motoristas on mo_cod = tp_motorista "
                               "order by "},
        .key = {.parts = {{.column = "tp_cod", .param = ":p_cod"}},
                .allocated = ":p_cod",
                .next = "select max(tp_cod) + 1 as proximo from tipos_t",
                .exists = "select tp_cod from tipos_t where tp_cod = :p_cod",
                .highest = "select max(tp_cod) as ultimo from tipos_t"},
        .writes = {.insert = "insert into tipos_t values (:p_cod, :p_texto, :p_fone, :p_digitos, :p_digitos0, "
                             ":p_inteiro, :p_decimal, :p_valor, :p_motorista, :p_data, :p_hora, :p_memo, "
                             ":p_escolha, :p_radio, :p_celular)"},
        .fields = {
            {.name = "t_texto", .label = "Texto", .column = "tp_texto", .param = ":p_texto", .maxLength = 10},
            {.name = "t_fone", .label = "Fone", .column = "tp_fone", .param = ":p_fone", .mask = "(99) 9999-9999;_"},
            {.name = "t_digitos", .label = "Dígitos", .kind = K::Digits, .column = "tp_digitos", .param = ":p_digitos",
             .maxLength = 6},
            {.name = "t_digitos0", .label = "Dígitos ou 0", .kind = K::Digits, .column = "tp_digitos0",
             .param = ":p_digitos0", .maxLength = 6, .emptyAsZero = true},
            {.name = "t_inteiro", .label = "Inteiro", .kind = K::Integer, .column = "tp_inteiro", .param = ":p_inteiro",
             .format = "###,##0"},
            {.name = "t_decimal", .label = "Decimal", .kind = K::Decimal, .column = "tp_decimal", .param = ":p_decimal",
             .format = ",0.00;-,0.00"},
            {.name = "t_valor", .label = "Valor", .kind = K::Money, .column = "tp_valor", .param = ":p_valor"},
            {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "tp_motorista",
             .param = ":p_motorista",
             .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                        .descriptionField = "t_nome_motorista",
                        .absentMessage = kAbsent,
                        .unregisteredMessage = "O motorista não está cadastrado.",
                        .checkStatement = "select mo_cod from vkl_motoristas where mo_cod = :p_cod",
                        .picker = [](QWidget *parent, const RegistryEnvironment &env) {
                            // The picker runs the driver registry as a modal dialog through the
                            // dialog service and returns its captured code as a one-item list.
                            // codeLookUp scripts that exec by the class name and expects a
                            // rejected dialog to leave the code as it was.
                            TF_Cad_Motorista w(env, Opener::Window, parent);
                            dialogs().exec(w);
                            return QStringList{w.codigoCapturado()};
                        }}},
            {.name = "t_nome_motorista", .kind = K::Display, .column = "mo_nome", .beside = true},
            {.name = "t_data", .label = "Data", .kind = K::Date, .column = "tp_data", .param = ":p_data"},
            {.name = "t_hora", .label = "Hora", .kind = K::Time, .column = "tp_hora", .param = ":p_hora"},
            {.name = "t_memo", .label = "Memo", .kind = K::Memo, .column = "tp_memo", .param = ":p_memo",
             .maxLength = 30},
            {.name = "t_escolha", .label = "Escolha", .kind = K::Choice, .column = "tp_escolha", .param = ":p_escolha",
             .items = {"01 - Um", "02 - Dois", "05 - Cinco"}, .storedChars = 2},
            {.name = "t_radio", .label = "Radio", .kind = K::Radio, .column = "tp_radio", .param = ":p_radio",
             .items = {"Sim", "Não", "Talvez"}, .storedChars = 1},
            {.name = "t_celular", .label = "Celular", .column = "tp_celular", .param = ":p_celular", .phone = true},
        },
    };
}

// What a field shows the user: a pick list's item, a radio group's checked item, a masked or
// formatted field's text as displayed.
QString shown(const QWidget &w, const QString &name)
{
    // Finds the field's widget by its descriptor name; the kind of widget then decides how its
    // shown text is read.
    QWidget *field = child<QWidget>(w, name);
    // A pick list gives its current item's text, which is empty when no item is current. That is
    // how "choice matching no item shows none" is seen.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return memo->toPlainText();
    // A radio group is a group box holding the buttons; the text of the first checked one is
    // returned, and an empty string when none is checked.
    if (qobject_cast<QGroupBox *>(field)) {
        for (auto *b : field->findChildren<QRadioButton *>())
            if (b->isChecked())
                return b->text();
        return {};
    }
    // Anything else is treated as a line edit. displayText keeps a mask's separators and blanks,
    // e.g. "(__) ____-____" for the empty fone field, which is what the user sees.
    return qobject_cast<QLineEdit *>(field)->displayText();
}

// Types into a field as a user does: keys into edits, pick lists and memos (a pick list finds the
// item by its first characters), a click on a radio button.
void typeAsUser(QWidget &w, const QString &name, const QString &typed)
{
    QWidget *field = child<QWidget>(w, name);
    // Radio groups take a click, not keys; a typed text matching no button clicks nothing and
    // leaves the group as it was.
    if (qobject_cast<QGroupBox *>(field)) {
        for (auto *b : field->findChildren<QRadioButton *>())
            if (b->text() == typed) // on its round mark: a stretched button takes clicks only there and on its text
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
        return;
    }
    // Focus first, so the keys reach this field and moving on later is a real focus change that
    // runs the field's checks on leaving.
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        // Selecting all and deleting clears what a previous row or typing left. Going home then
        // makes a masked edit fill from its first position, so "05032026" lands as 05/03/2026.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->home(false);
    }
    // Each character goes in as a key press, so the field's own filtering (upper case, length,
    // digits, item search) acts as it does for a user.
    QTest::keyClicks(field, typed);
}

// A stored column as the server writes it as text, "NULL" for none.
QString stored(const RegistryFixture &f, const QString &column)
{
    // coalesce turns NULL into the text NULL, so no value and an empty string are told apart. The
    // cast gives the server's text form, e.g. 1234,5 saved as "1234.50". Only the first row is
    // read; each test writes at most one.
    return f.column(u"select coalesce(cast(%1 as varchar(40)), 'NULL') from tipos_t"_qs.arg(column)).value(0);
}

// Delivers a FocusIn with the reason a window uses when a box over it closes, without moving the
// focus. codeLookUp checks that such an arrival at the next field does not look the code up a
// second time.
void focusMovedBack(QWidget *field)
{
    // The focus a window hands back when a box over it closes.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field, &back);
}

} // namespace

// Each slot with a _data twin runs once per row added there, on a fresh fixture, window and
// scripted dialog service.
class TestFieldKinds : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void shownFromTheRow_data();
    void shownFromTheRow();
    void codeLookUp();
    void checksBeforeSave_data();
    void checksBeforeSave();
    void phoneAsTyped_data();
    void phoneAsTyped();
};

// Columns per row: the field, the keys typed, the column, its stored text, what a new record shows
// and what the stored row shows. An empty QString means the field shows nothing.
void TestFieldKinds::roundTrip_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("saved");   // the column as the server holds it
    QTest::addColumn<QString>("cleared"); // what a new record shows
    QTest::addColumn<QString>("shown");   // what the stored row shows
    QTest::newRow("text upper case") << u"t_texto"_qs << u"caixa azul"_qs << u"tp_texto"_qs << u"CAIXA AZUL"_qs
                                     << QString() << u"CAIXA AZUL"_qs;
    // Thirteen letters typed, ten kept by maxLength and upper-cased: "ABCDEFGHIJ".
    QTest::newRow("text within its length") << u"t_texto"_qs << u"abcdefghijklm"_qs << u"tp_texto"_qs
                                            << u"ABCDEFGHIJ"_qs << QString() << u"ABCDEFGHIJ"_qs;
    // The mask "(99) 9999-9999;_" has "_" as its blank, so a new record shows "(__) ____-____",
    // while only the ten digits are stored.
    QTest::newRow("masked text stored as digits") << u"t_fone"_qs << u"1133334444"_qs << u"tp_fone"_qs
                                                  << u"1133334444"_qs << u"(__) ____-____"_qs << u"(11) 3333-4444"_qs;
    // The letter is not taken, so "12a3" becomes 123.
    QTest::newRow("digits only") << u"t_digitos"_qs << u"12a3"_qs << u"tp_digitos"_qs << u"123"_qs << QString()
                                 << u"123"_qs;
    QTest::newRow("empty digits are NULL") << u"t_digitos"_qs << QString() << u"tp_digitos"_qs << u"NULL"_qs
                                           << QString() << QString();
    // With emptyAsZero an untouched digits field stores 0, where t_digitos in the row above stores
    // NULL.
    QTest::newRow("empty digits as zero") << u"t_digitos0"_qs << QString() << u"tp_digitos0"_qs << u"0"_qs
                                          << QString() << u"0"_qs;
    QTest::newRow("integer") << u"t_inteiro"_qs << u"1234567"_qs << u"tp_inteiro"_qs << u"1234567"_qs << QString()
                             << u"1.234.567"_qs;
    QTest::newRow("negative integer") << u"t_inteiro"_qs << u"-15"_qs << u"tp_inteiro"_qs << u"-15"_qs << QString()
                                      << u"-15"_qs;
    QTest::newRow("empty integer is 0") << u"t_inteiro"_qs << QString() << u"tp_inteiro"_qs << u"0"_qs << QString()
                                        << u"0"_qs;
    QTest::newRow("decimal") << u"t_decimal"_qs << u"1234,5"_qs << u"tp_decimal"_qs << u"1234.50"_qs << QString()
                             << u"1.234,50"_qs;
    QTest::newRow("negative decimal") << u"t_decimal"_qs << u"-0,25"_qs << u"tp_decimal"_qs << u"-0.25"_qs
                                      << QString() << u"-0,25"_qs;
    // A point typed for the decimal separator is taken as one. The stored 1234.56 shows as
    // 1.234,56, with dots grouping thousands and a comma before the cents.
    QTest::newRow("money, keypad point") << u"t_valor"_qs << u"1234.56"_qs << u"tp_valor"_qs << u"1234.56"_qs
                                         << QString() << u"1.234,56"_qs;
    QTest::newRow("empty money is 0") << u"t_valor"_qs << QString() << u"tp_valor"_qs << u"0.00"_qs << QString()
                                      << u"0,00"_qs;
    QTest::newRow("date") << u"t_data"_qs << u"05032026"_qs << u"tp_data"_qs << u"2026-03-05"_qs << u"  /  /    "_qs
                          << u"05/03/2026"_qs;
    QTest::newRow("blank date is NULL") << u"t_data"_qs << QString() << u"tp_data"_qs << u"NULL"_qs
                                        << u"  /  /    "_qs << u"  /  /    "_qs;
    // The server's time text carries seconds and a fraction; the field shows hours and minutes
    // only.
    QTest::newRow("time hh:mm") << u"t_hora"_qs << u"0930"_qs << u"tp_hora"_qs << u"09:30:00.0000"_qs << u"  :  "_qs
                                << u"09:30"_qs;
    QTest::newRow("blank time is NULL") << u"t_hora"_qs << QString() << u"tp_hora"_qs << u"NULL"_qs << u"  :  "_qs
                                        << u"  :  "_qs;
    // Thirty-seven characters typed, thirty kept and upper-cased.
    QTest::newRow("memo upper case within its length")
        << u"t_memo"_qs << u"pneu furado na estrada velha do porto"_qs << u"tp_memo"_qs
        << u"PNEU FURADO NA ESTRADA VELHA D"_qs << QString() << u"PNEU FURADO NA ESTRADA VELHA D"_qs;
    // "05" finds "05 - Cinco" by its first characters. storedChars 2 keeps "05", and a new record
    // shows the first item.
    QTest::newRow("choice by its first characters") << u"t_escolha"_qs << u"05"_qs << u"tp_escolha"_qs << u"05"_qs
                                                    << u"01 - Um"_qs << u"05 - Cinco"_qs;
    // storedChars 1 stores "T" from "Talvez"; a new record checks the first button, "Sim".
    QTest::newRow("radio") << u"t_radio"_qs << u"Talvez"_qs << u"tp_radio"_qs << u"T"_qs << u"Sim"_qs
                           << u"Talvez"_qs;
    QTest::newRow("telephone of ten digits") << u"t_celular"_qs << u"3535211000"_qs << u"tp_celular"_qs
                                             << u"3535211000"_qs << QString() << u"(35) 3521-1000"_qs;
    QTest::newRow("mobile of eleven digits") << u"t_celular"_qs << u"35998765432"_qs << u"tp_celular"_qs
                                             << u"35998765432"_qs << QString() << u"(35) 99876-5432"_qs;
    // The typed parentheses and hyphen are not taken, and the twelfth digit is refused, leaving
    // 35998765432.
    QTest::newRow("telephone, no more than eleven digits")
        << u"t_celular"_qs << u"(35)99876-54321"_qs << u"tp_celular"_qs << u"35998765432"_qs << QString()
        << u"(35) 99876-5432"_qs;
    QTest::newRow("blank telephone") << u"t_celular"_qs << QString() << u"tp_celular"_qs << u"NULL"_qs << QString()
                                     << QString();
    // Only the code is checked here; its description is covered by shownFromTheRow and codeLookUp.
    QTest::newRow("code") << u"t_motorista"_qs << u"2"_qs << u"tp_motorista"_qs << u"2"_qs << QString() << u"2"_qs;
}

// Fetches the row's values, then opens the window over its own fixture.
void TestFieldKinds::roundTrip()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, saved);
    QFETCH(QString, cleared);
    QFETCH(QString, shown);
    RegistryFixture f;
    createTable(f);
    ScriptedDialogService dialogs;
    RegistryWindow w(kinds(), f.env, Opener::Menu);
    showActive(w);

    // F3 starts a new record, which must show the cleared value before anything is typed.
    press(w, Qt::Key_F3);
    QCOMPARE(::shown(w, field), cleared);
    // An empty typed value leaves the field untouched, so such rows check what saving a new
    // record's untouched field writes.
    if (!typed.isEmpty())
        typeAsUser(w, field, typed);
    dialogs.expectQuestion(kInclusao, true);
    click(w, u"b_gravar_cad"_qs);
    // Any information message would be a check refusing the save, and the column would then not
    // hold the expected value.
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{});
    QCOMPARE(stored(f, column), saved);

    // A new record empties the field; cancelling it shows the stored row again.
    press(w, Qt::Key_F3);
    QCOMPARE(::shown(w, field), cleared);
    // Cancelling the second new record leaves mode 'N' and shows the saved row again. That checks
    // reading it back from the database, not leftovers from typing.
    click(w, u"b_cancelar_cad"_qs);
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(::shown(w, field), shown);
}

// The value goes in by SQL, past the window, so a row can hold stored values the window would
// never write.
void TestFieldKinds::shownFromTheRow_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value"); // an SQL literal
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("choice item") << u"tp_escolha"_qs << u"'02'"_qs << u"t_escolha"_qs << u"02 - Dois"_qs;
    // '5' differs from the item's first characters, yet the row is expected to show "05 - Cinco",
    // matched by its value.
    QTest::newRow("choice number by its value") << u"tp_escolha"_qs << u"'5'"_qs << u"t_escolha"_qs
                                                << u"05 - Cinco"_qs;
    QTest::newRow("choice matching no item shows none") << u"tp_escolha"_qs << u"'99'"_qs << u"t_escolha"_qs
                                                        << QString();
    QTest::newRow("radio item") << u"tp_radio"_qs << u"'N'"_qs << u"t_radio"_qs << u"Não"_qs;
    // A radio value matching no item shows the last button checked, unlike a choice, which shows
    // none.
    QTest::newRow("radio matching no item shows the last") << u"tp_radio"_qs << u"'X'"_qs << u"t_radio"_qs
                                                           << u"Talvez"_qs;
    QTest::newRow("memo stored in lower case") << u"tp_memo"_qs << u"'troca de oleo'"_qs << u"t_memo"_qs
                                               << u"TROCA DE OLEO"_qs;
    QTest::newRow("time with seconds") << u"tp_hora"_qs << u"'07:05:59'"_qs << u"t_hora"_qs << u"07:05"_qs;
    // The driver's name comes from the list statement's left join on mo_cod, into the display
    // field whose column is mo_nome.
    QTest::newRow("code with its description") << u"tp_motorista"_qs << u"1"_qs << u"t_nome_motorista"_qs
                                               << u"JOAO DA SILVA"_qs;
}

void TestFieldKinds::shownFromTheRow()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    RegistryFixture f;
    createTable(f);
    // Only tp_cod and the tested column are given; every other column stays NULL.
    f.exec(u"insert into tipos_t (tp_cod, %1) values (1, %2)"_qs.arg(column, value));
    ScriptedDialogService dialogs;
    RegistryWindow w(kinds(), f.env, Opener::Menu);
    showActive(w);
    // The menu-opened window lists the one row and shows it without any selection by the test.
    QCOMPARE(w.listModel().rowCount(), 1);
    QCOMPARE(::shown(w, field), shown);
}

void TestFieldKinds::codeLookUp()
{
    RegistryFixture f;
    createTable(f);
    ScriptedDialogService dialogs;
    RegistryWindow w(kinds(), f.env, Opener::Menu);
    showActive(w);
    // New record, so the look-up runs on an empty form with nothing saved.
    press(w, Qt::Key_F3);
    auto *code = child<QWidget>(w, u"t_motorista"_qs);
    auto *next = child<QWidget>(w, u"t_data"_qs);

    // The description comes when the focus moves on to the field that follows the code.
    typeAsUser(w, u"t_motorista"_qs, u"1"_qs);
    QCOMPARE(shown(w, u"t_nome_motorista"_qs), QString());
    press(w, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(shown(w, u"t_nome_motorista"_qs), u"JOAO DA SILVA"_qs);

    // A code not registered: the message, the description emptied, the focus back on the code.
    typeAsUser(w, u"t_motorista"_qs, u"9"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{kAbsent});
    QCOMPARE(dialogs.lastMessage().caption, u"Administração de Zedera"_qs);
    QCOMPARE(shown(w, u"t_nome_motorista"_qs), QString());
    QCOMPARE(QApplication::focusWidget(), code);
    // The focus the closing box hands back is not the user moving on: no second message.
    focusMovedBack(next);
    QCOMPARE(dialogs.texts(Kind::Information).size(), 1);
    // Moving on again is: the code is looked up again.
    code->setFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(dialogs.texts(Kind::Information), (QStringList{kAbsent, kAbsent}));
    QCOMPARE(QApplication::focusWidget(), code);

    // F2 opens the driver registry to pick from; the pick fills the code, and the description
    // follows as the focus moves on.
    dialogs.expectExec(u"TF_Cad_Motorista"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = child<QTableView>(d, u"Lista_Motorista"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0)); // PEDRO, ordered by code
        press(d, Qt::Key_Return);
        return d.result();
    });
    // F2 is pressed with the focus on the code, where the previous refusal left it. showActive
    // afterwards makes the registry window active again for the keys that follow.
    press(w, Qt::Key_F2);
    showActive(w);
    // The picked code is in place but its name is not yet. Moving on with Return brings "PEDRO".
    QCOMPARE(shown(w, u"t_motorista"_qs), u"2"_qs);
    code->setFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(shown(w, u"t_nome_motorista"_qs), u"PEDRO"_qs);
    // Closed without a pick, the code stays.
    dialogs.expectExec(u"TF_Cad_Motorista"_qs, [](QDialog &) { return int(QDialog::Rejected); });
    code->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(shown(w, u"t_motorista"_qs), u"2"_qs);
    QCOMPARE(dialogs.texts(Kind::Information).size(), 2);
}

// The date, quantity and driver typed into a new record; the message expected on saving, empty
// when the row should be saved; and the field expected to hold the focus after a refusal.
void TestFieldKinds::checksBeforeSave_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("focus");
    const QString date = u"01022026"_qs;
    // The date comes first in checkOrder though it follows the code and the integer in the form,
    // so the date's message wins.
    QTest::newRow("nothing filled: the first in check order") << QString() << QString() << QString()
                                                              << u"A data deve ser informada."_qs << u"t_data"_qs;
    QTest::newRow("code required") << date << QString() << QString() << u"O motorista deve ser informado."_qs
                                   << u"t_motorista"_qs;
    // Code 9 is typed but never left, so only the save meets it, with unregisteredMessage rather
    // than kAbsent.
    QTest::newRow("code not registered") << date << QString() << u"9"_qs << u"O motorista não está cadastrado."_qs
                                         << u"t_motorista"_qs;
    QTest::newRow("number required") << date << QString() << u"1"_qs << u"A quantidade deve ser informada."_qs
                                     << u"t_inteiro"_qs;
    // A zero quantity counts as not given for the required check.
    QTest::newRow("zero is no number") << date << u"0"_qs << u"1"_qs << u"A quantidade deve ser informada."_qs
                                       << u"t_inteiro"_qs;
    QTest::newRow("all given") << date << u"3"_qs << u"1"_qs << QString() << QString();
}

void TestFieldKinds::checksBeforeSave()
{
    QFETCH(QString, date);
    QFETCH(QString, quantity);
    QFETCH(QString, driver);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // A copy, so the check order and messages stay local to this test.
    RegistryDescriptor d = kinds();
    // Checked in this order, which is not the order of the fields.
    d.checkOrder = {u"t_data"_qs, u"t_motorista"_qs, u"t_inteiro"_qs};
    // Only these three fields get a required message; all others may stay empty.
    for (FieldSpec &field : d.fields) {
        if (field.name == u"t_data")
            field.requiredMessage = u"A data deve ser informada."_qs;
        else if (field.name == u"t_motorista")
            field.requiredMessage = u"O motorista deve ser informado."_qs;
        else if (field.name == u"t_inteiro")
            field.requiredMessage = u"A quantidade deve ser informada."_qs;
    }
    RegistryFixture f;
    createTable(f);
    ScriptedDialogService dialogs;
    RegistryWindow w(d, f.env, Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // The code is typed last and not left, so only the save can find it unregistered.
    for (const auto &[name, typed] : {std::pair{u"t_data"_qs, date}, {u"t_inteiro"_qs, quantity},
                                      {u"t_motorista"_qs, driver}})
        if (!typed.isEmpty())
            typeAsUser(w, name, typed);
    // A question is scripted only when the save should pass; a refusal must come before any
    // question is asked.
    if (message.isEmpty())
        dialogs.expectQuestion(kInclusao, true);
    click(w, u"b_gravar_cad"_qs);
    if (message.isEmpty()) {
        QCOMPARE(dialogs.texts(Kind::Information), QStringList{});
        // || joins the three columns as text. "01022026" typed is day, month, year, so it is
        // stored as 2026-02-01.
        QCOMPARE(f.column(u"select tp_data || ' ' || tp_inteiro || ' ' || tp_motorista from tipos_t"_qs),
                 QStringList{u"2026-02-01 3 1"_qs});
        return;
    }
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{message});
    // After a refusal the focus sits on the refused field, the window stays in mode 'I' and
    // tipos_t is still empty.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(f.count(u"select count(*) from tipos_t"_qs), qint64(0));
}

void TestFieldKinds::phoneAsTyped_data()
{
    // The keys typed into an empty phone field, a cursor position for one backspace afterwards,
    // the expected text and whether the number is complete.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("backspaceAt"); // -1: none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("complete");
    // Punctuation is added as digits arrive; two digits give the open parenthesis and the area
    // code only.
    QTest::newRow("area code only") << u"35"_qs << -1 << u"(35"_qs << false;
    QTest::newRow("eight digits") << u"35352110"_qs << -1 << u"(35) 3521-10"_qs << false;
    QTest::newRow("ten digits") << u"3535211000"_qs << -1 << u"(35) 3521-1000"_qs << true;
    // An eleventh digit moves the hyphen, so the groups become five and four digits.
    QTest::newRow("eleventh digit regroups") << u"35998765432"_qs << -1 << u"(35) 99876-5432"_qs << true;
    // The letters are dropped, leaving the ten digits grouped as a telephone.
    QTest::newRow("letters are not taken") << u"35a3521b1000"_qs << -1 << u"(35) 3521-1000"_qs << true;
    // Backspace just after the hyphen takes the digit before it.
    QTest::newRow("backspace over punctuation") << u"3535211"_qs << 10 << u"(35) 3521"_qs << false;
}

// A telephone is punctuated as it is typed, in both lengths; one left with digits missing is
// refused as the clerk moves on and when the record is saved, and nothing is written.
void TestFieldKinds::phoneAsTyped()
{
    // Fetches the row, then opens a new record and types straight into the phone field.
    QFETCH(QString, keys);
    QFETCH(int, backspaceAt);
    QFETCH(QString, shown);
    QFETCH(bool, complete);
    RegistryFixture f;
    createTable(f);
    ScriptedDialogService dialogs;
    RegistryWindow w(kinds(), f.env, Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    auto *edit = child<QLineEdit>(w, u"t_celular"_qs);
    edit->setFocus();
    // Keys go in directly, without typeAsUser's clearing, so the cursor stays at the end where the
    // backspace row moves it from.
    QTest::keyClicks(edit, keys);
    if (backspaceAt >= 0) {
        // In "(35) 3521-1", position 10 sits between the hyphen and the last digit. After the
        // backspace six digits remain, regrouped as "(35) 3521".
        edit->setCursorPosition(backspaceAt);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QCOMPARE(edit->text(), shown);
    // Moving the focus with a Tab reason is the clerk moving on. An incomplete number is refused
    // there and the focus is kept on the phone field.
    child<QWidget>(w, u"t_texto"_qs)->setFocus(Qt::TabFocusReason);
    const QString refusal = u"Celular incompleto: informe o DDD e o número, com 8 ou 9 dígitos."_qs;
    QCOMPARE(dialogs.texts(Kind::Information), complete ? QStringList{} : QStringList{refusal});
    if (complete)
        return;
    QCOMPARE(QApplication::focusWidget(), edit);
    // The save refuses the same number again with the same message. The focus stays on the phone
    // field and nothing is written.
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(dialogs.texts(Kind::Information), (QStringList{refusal, refusal}));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(f.count(u"select count(*) from tipos_t"_qs), 0);
}

// Creates the application object that widgets need and runs each private slot; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFieldKinds)
#include "tst_field_kinds.moc"
