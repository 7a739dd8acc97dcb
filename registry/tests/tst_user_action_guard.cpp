// A database that fails under an open window, one user action at a time: the action ends in the
// error box with the server's text, the window keeps its page and mode, the same action works once
// the database answers again, and nothing escapes through Qt's event loop.
#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/RegistryListModel.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/TestDatabase.h"
#include "platform/testsupport/ScriptedDialogService.h"

#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;
using Opener = RegistryWindow::Opener;

namespace {

// The three confirmation texts the window asks before an insert, an update and a delete; the write
// cases hand them to the scripted dialog service as the question it should see, answered yes.
const QString kInclusao = u"Confirma a inclusão do novo registro."_qs;
const QString kAlteracao = u"Confirma a alteração do registro atual."_qs;
const QString kExclusao = u"Confirma a exclusão do registro selecionado."_qs;

// Trips of a test table that name a line by its code: the line's description is looked up as the
// focus moves on, and F2 picks a line with a picker that reads the database itself.
RegistryDescriptor tripsWithLine()
{
    // A trip window built only for this test. Its lookup field, its list statement and its picker
    // all read li_descr of vkl_linhas, so one rename of that column breaks three different
    // actions. The list statement ends in "order by ", so an ordering column must always follow
    // it.
    return {
        .className = "TF_Teste_Viagem",
        .caption = "Viagens",
        .listName = "Lista_Viagem",
        .codeColumn = "vg_cod",
        .codeField = "t_cod",
        .alterFocus = "t_linha",
        .columns = {{.title = "Código", .field = "vg_cod"}, {.title = "Linha", .field = "vg_linha"}},
        .searchItems = {{.label = "Código", .orderBy = "vg_cod", .maxLength = 6, .digitsOnly = true}},
        .initialOrder = "vg_cod",
        .statements = {.list = "select vg.*, li_descr from viagem_t vg left join vkl_linhas on li_cod = vg_linha "
                               "order by "},
        .key = {.parts = {{.column = "vg_cod", .param = ":p_cod"}},
                .allocated = ":p_cod",
                .next = "select max(vg_cod) + 1 as proximo from viagem_t",
                .exists = "select vg_cod from viagem_t where vg_cod = :p_cod",
                .highest = "select max(vg_cod) as ultimo from viagem_t"},
        .writes = {.insert = "insert into viagem_t values (:p_cod, :p_linha, :p_obs)"},
        .fields = {
            {.name = "t_linha", .label = "Linha", .kind = FieldKind::Lookup, .column = "vg_linha", .param = ":p_linha",
             .lookup = {.statement = "select li_descr from vkl_linhas where li_cod = :p_cod",
                        .descriptionField = "t_descr_linha",
                        .absentMessage = "Linha não cadastrada.",
                        .picker = [](QWidget *, const RegistryEnvironment &env) {
                            // The picker opens no dialog: it queries vkl_linhas on env.transCad
                            // for the line described CENTRO, which is code 1 after seed(). While
                            // li_descr is renamed, this query fails inside the F2 action.
                            Query q(*env.transCad, u"select li_cod from vkl_linhas where li_descr = 'CENTRO'"_qs);
                            q.exec();
                            // The single code found is the pick; an empty list means nothing was
                            // picked.
                            return q.next() ? QStringList{q.text(u"li_cod"_qs)} : QStringList{};
                        }}},
            {.name = "t_descr_linha", .kind = FieldKind::Display, .column = "li_descr", .beside = true},
            {.name = "t_obs", .label = "Observação", .column = "vg_obs", .param = ":p_obs", .maxLength = 20},
        },
    };
}

// The windows a case can open; Viagem has no class of its own and is built from tripsWithLine().
enum class Window { Combust, Linhas, Viagem };

std::unique_ptr<RegistryWindow> open(Window which, const RegistryEnvironment &env)
{
    switch (which) {
    case Window::Combust:
        return std::make_unique<TF_Cad_Combust>(env, Opener::Menu);
    case Window::Linhas:
        return std::make_unique<TF_Cad_Linhas>(env, Opener::Menu);
    case Window::Viagem:
        // Viagem leaves the switch so that the return below builds a plain RegistryWindow from the
        // test descriptor.
        break;
    }
    return std::make_unique<RegistryWindow>(tripsWithLine(), env, Opener::Menu);
}

// Fuels 1 to 3 on materials 77 to 79 (each bought once, so the panel shows its description),
// lines 1 and 2, and the table of the test trips.
void seed(const RegistryFixture &f)
{
    // materials and fuels are read by the same index: fuel i+1 points at material 77+i, so fuel 2,
    // GASOLINA, uses material 78, GASOLINA COMUM.
    const QStringList materials{u"OLEO DIESEL"_qs, u"GASOLINA COMUM"_qs, u"ETANOL"_qs};
    const QStringList fuels{u"DIESEL"_qs, u"GASOLINA"_qs, u"ALCOOL"_qs};
    for (int i = 0; i < 3; ++i) {
        f.exec(u"insert into material (mt_codigo, mt_descricao) values (%1, '%2')"_qs.arg(77 + i).arg(materials.at(i)));
        // One entry movement ('E') per material, numbered 1 to 3 in 2026, with unit value 5; the
        // comment above ties the panel's material description to this purchase.
        f.exec(u"insert into movimento_materiais (mo_ano, mo_num, mo_material, mo_data, mo_mov, mo_vrunit) "
               "values (2026, %1, %2, '2026-01-10', 'E', 5)"_qs.arg(i + 1).arg(77 + i));
        // A positional insert, so the values must follow the column order of vkl_tipo_combust.
        f.exec(u"insert into vkl_tipo_combust values (%1, '%2', %3, 5)"_qs.arg(i + 1).arg(fuels.at(i)).arg(77 + i));
    }
    f.exec(u"insert into vkl_linhas values (1, 'CENTRO')"_qs);
    f.exec(u"insert into vkl_linhas values (2, 'BAIRRO')"_qs);
    // viagem_t is created here, not in the program's schema. Its column order (code, line, note)
    // is the one the descriptor's positional insert fills.
    f.exec(u"create table viagem_t (vg_cod integer not null primary key, vg_linha integer, vg_obs varchar(20))"_qs);
}

QString page(const RegistryWindow &w)
{
    // The objectName of the stacked widget's current page, such as pg_cad. It is compared before
    // and after a failed action.
    return child<QStackedWidget>(w, u"pg_princ"_qs)->currentWidget()->objectName();
}

void focusGrid(RegistryWindow &w, int row = 0)
{
    // The grid is found by the descriptor's listName. It takes the focus before its current index
    // is set, so later press() calls reach the grid.
    auto *grid = child<QTableView>(w, w.descriptor().listName);
    grid->setFocus();
    grid->setCurrentIndex(w.listModel().index(row, 0));
}

QString text(const RegistryWindow &w, const QString &field)
{
    return child<QLineEdit>(w, field)->text();
}

// The fuel panel shows the current row: its description and its material's.
void showsCurrentFuel(const RegistryWindow &w)
{
    // Expected material descriptions by material code, matching seed(). The second comparison
    // follows the current record's tc_material, so a panel left on an earlier row does not match.
    static const QHash<qint64, QString> materials{{77, u"OLEO DIESEL"_qs}, {78, u"GASOLINA COMUM"_qs}, {79, u"ETANOL"_qs}};
    QCOMPARE(text(w, u"t_descr_cad"_qs), w.currentRecord().text(u"tc_descr"_qs));
    QCOMPARE(text(w, u"t_descr_mat_cad"_qs), materials.value(w.currentRecord().integer(u"tc_material"_qs)));
}

// A user action delivered as Qt delivers them, from the event loop. Qt cannot carry an exception
// through its loop: one that leaves the action is reported and fails the test.
bool throughEventLoop(const std::function<void()> &action)
{
    // The action is queued on qApp, so it runs inside processEvents() as a real event would. The
    // function returns true only when processEvents() comes back normally. A DbError is logged
    // with its message, anything else without one, and both return false.
    QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
    try {
        QCoreApplication::processEvents();
        return true;
    } catch (const DbError &e) {
        qWarning("DbError escaped the action: %s", qPrintable(e.message()));
    } catch (...) {
        qWarning("an exception escaped the action");
    }
    return false;
}

using Step = std::function<void(RegistryWindow &, ScriptedDialogService &)>;

// One user action under test. prepare runs against the working schema, then act runs with breakSql
// applied. After mendSql (and meanwhile, if set), again or act runs once more and worked checks
// its result.
struct Case {
    QString name;
    Window window;
    Step prepare;        // brings the window to the page and mode the action starts from
    QString breakSql;    // run by another connection: the action's statement fails
    QString mendSql;     // undoes it
    QString inMessage;   // a part of the server's text the error box shows
    Step act;
    // What else the failed action must have left as it was (the typing, the rows).
    std::function<void(RegistryWindow &, RegistryFixture &)> afterFailure = {};
    QString meanwhile = {}; // run by another connection before the action is repeated
    Step again = {};     // the action once the database answers again (empty: `act`)
    // Called unconditionally on every case, so each case must set it.
    std::function<void(RegistryWindow &, RegistryFixture &)> worked;
};

// Renaming a column makes every statement that names it fail, and the test expects the server's
// text to name the old column (MT_DESCRICAO). The Back statement renames it back.
const QString kMaterialGone = u"alter table material alter column mt_descricao to mt_descricao_fora"_qs;
const QString kMaterialBack = u"alter table material alter column mt_descricao_fora to mt_descricao"_qs;
// The same pair for li_descr, which the line list, the trip lookup and the picker all read.
const QString kLineGone = u"alter table vkl_linhas alter column li_descr to li_descr_fora"_qs;
const QString kLineBack = u"alter table vkl_linhas alter column li_descr_fora to li_descr"_qs;
// A trigger that refuses every write of the fuel table, with its own text.
const QString kFuelLocked = u"create trigger tr_bloqueio for vkl_tipo_combust before insert or update "
                            "as begin exception e_bloqueio; end"_qs;
// The trigger raises e_bloqueio, which the test creates on each run before any case applies this
// trigger.
const QString kFuelUnlocked = u"drop trigger tr_bloqueio"_qs;

const QList<Case> &cases()
{
    // Built once; each data row of the test refers to one entry by its index.
    static const QList<Case> all{
        {.name = u"row change on the list"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) { focusGrid(w, 0); },
         .breakSql = kMaterialGone,
         .mendSql = kMaterialBack,
         .inMessage = u"MT_DESCRICAO"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { press(w, Qt::Key_Down); },
         .worked = [](RegistryWindow &w, RegistryFixture &) {
             // Two Down presses from row 0, the failed one and the repeat, are expected to end on
             // row 2. The test therefore expects the failed press to have moved the list anyway,
             // and the panel must now match row 2.
             QCOMPARE(w.currentRow(), 2);
             showsCurrentFuel(w);
         }},
        {.name = u"next record button"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) {
             // F4 on row 0, then Cancel: the action starts from the window as Cancel leaves it,
             // with row 0 loaded and no edit pending.
             focusGrid(w, 0);
             press(w, Qt::Key_F4);
             click(w, u"b_cancelar_cad"_qs);
         },
         .breakSql = kMaterialGone,
         .mendSql = kMaterialBack,
         .inMessage = u"MT_DESCRICAO"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { click(w, u"b_proximo_cad"_qs); },
         .worked = [](RegistryWindow &w, RegistryFixture &) {
             QCOMPARE(w.currentRow(), 2);
             showsCurrentFuel(w);
         }},
        {.name = u"F4 alters the list's row"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) { focusGrid(w, 1); },
         .breakSql = kMaterialGone,
         .mendSql = kMaterialBack,
         .inMessage = u"MT_DESCRICAO"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { press(w, Qt::Key_F4); },
         .worked = [](RegistryWindow &w, RegistryFixture &) {
             // The repeated F4 opens the record page in mode 'A' on row 1. The failed F4 must have
             // left page and mode as they were before.
             QCOMPARE(page(w), u"pg_cad"_qs);
             QCOMPARE(w.modo(), u'A');
             QCOMPARE(w.currentRow(), 1);
             showsCurrentFuel(w);
         }},
        {.name = u"F2 reopens the list"_qs,
         .window = Window::Linhas,
         .prepare = [](RegistryWindow &, ScriptedDialogService &) {},
         .breakSql = kLineGone,
         .mendSql = kLineBack,
         .inMessage = u"LI_DESCR"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { press(w, Qt::Key_F2); },
         .meanwhile = u"insert into vkl_linhas values (3, 'RODOVIARIA')"_qs,
         .worked = [](RegistryWindow &w, RegistryFixture &f) {
             // What another workstation stored meanwhile shows: the list was read again.
             QCOMPARE(w.listModel().rowCount(), 3);
             // A direct count confirms that the third line came from `meanwhile`, so rowCount() 3
             // proves the list was read again.
             QCOMPARE(f.count(u"select count(*) from vkl_linhas where li_cod > 0"_qs), qint64(3));
         }},
        {.name = u"code looked up as the focus moves on"_qs,
         .window = Window::Viagem,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) {
             // F3 starts a new trip and types code 1 into the line field, so the lookup has a code
             // to resolve when the focus leaves it.
             press(w, Qt::Key_F3);
             typeInto(w, u"t_linha"_qs, u"1"_qs);
         },
         .breakSql = kLineGone,
         .mendSql = kLineBack,
         .inMessage = u"LI_DESCR"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) {
             // Return on the line field moves the focus on and runs the lookup statement, which
             // names li_descr and fails while it is renamed.
             child<QWidget>(w, u"t_linha"_qs)->setFocus();
             press(w, Qt::Key_Return);
         },
         .worked = [](RegistryWindow &w, RegistryFixture &) {
             // After the repeat, code 1 resolves to CENTRO and the focus lands on t_obs, the next
             // field after the description.
             QCOMPARE(text(w, u"t_descr_linha"_qs), u"CENTRO"_qs);
             QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, u"t_obs"_qs));
         }},
        {.name = u"F2 on a code opens its picker"_qs,
         .window = Window::Viagem,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) {
             // F3 on an empty line field; F2 there calls the descriptor's picker, whose query
             // names li_descr.
             press(w, Qt::Key_F3);
             child<QWidget>(w, u"t_linha"_qs)->setFocus();
         },
         .breakSql = kLineGone,
         .mendSql = kLineBack,
         .inMessage = u"LI_DESCR"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { press(w, Qt::Key_F2); },
         .worked = [](RegistryWindow &w, RegistryFixture &) { QCOMPARE(text(w, u"t_linha"_qs), u"1"_qs); }},
        {.name = u"Gravar inserts"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) {
             // A new fuel named GNV. The trigger refuses the insert, and the test expects the
             // server's text to carry e_bloqueio's message.
             press(w, Qt::Key_F3);
             typeInto(w, u"t_descr_cad"_qs, u"GNV"_qs);
         },
         .breakSql = kFuelLocked,
         .mendSql = kFuelUnlocked,
         .inMessage = u"Cadastro bloqueado"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &dialogs) {
             // The question is scripted inside the action and answered yes, so the insert reaches
             // the trigger.
             dialogs.expectQuestion(kInclusao, true);
             click(w, u"b_gravar_cad"_qs);
         },
         .afterFailure = [](RegistryWindow &w, RegistryFixture &f) {
             // After the refusal the typing is kept and the table still holds exactly the three
             // seeded fuels.
             QCOMPARE(text(w, u"t_descr_cad"_qs), u"GNV"_qs);
             QCOMPARE(f.count(u"select count(*) from vkl_tipo_combust"_qs), qint64(3));
         },
         .worked = [](RegistryWindow &w, RegistryFixture &f) {
             // The new fuel takes code 4, after the three seeded ones; the concatenation gives "4
             // GNV". The window then returns to mode 'N'.
             QCOMPARE(f.column(u"select tc_cod || ' ' || tc_descr from vkl_tipo_combust where tc_cod > 3"_qs),
                      QStringList{u"4 GNV"_qs});
             QCOMPARE(w.modo(), u'N');
         }},
        {.name = u"Alterar updates"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) {
             // Row 1 of the list is fuel 2, GASOLINA; F4 opens it for change.
             focusGrid(w, 1);
             press(w, Qt::Key_F4);
             typeInto(w, u"t_descr_cad"_qs, u"GASOLINA ADITIVADA"_qs);
         },
         .breakSql = kFuelLocked,
         .mendSql = kFuelUnlocked,
         .inMessage = u"Cadastro bloqueado"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &dialogs) {
             dialogs.expectQuestion(kAlteracao, true);
             click(w, u"b_alterar_cad"_qs);
         },
         .afterFailure = [](RegistryWindow &w, RegistryFixture &f) {
             QCOMPARE(text(w, u"t_descr_cad"_qs), u"GASOLINA ADITIVADA"_qs);
             // The refused update left fuel 2 stored as it was.
             QCOMPARE(f.column(u"select tc_descr from vkl_tipo_combust where tc_cod = 2"_qs), QStringList{u"GASOLINA"_qs});
         },
         .worked = [](RegistryWindow &w, RegistryFixture &f) {
             QCOMPARE(f.column(u"select tc_descr from vkl_tipo_combust where tc_cod = 2"_qs),
                      QStringList{u"GASOLINA ADITIVADA"_qs});
             QCOMPARE(w.modo(), u'N');
         }},
        {.name = u"Excluir reads its guards"_qs,
         .window = Window::Combust,
         .prepare = [](RegistryWindow &w, ScriptedDialogService &) { focusGrid(w, 2); },
         .breakSql = u"alter table vkl_veiculos alter column ve_tipo_combust to ve_tipo_combust_fora"_qs,
         .mendSql = u"alter table vkl_veiculos alter column ve_tipo_combust_fora to ve_tipo_combust"_qs,
         .inMessage = u"VE_TIPO_COMBUST"_qs,
         .act = [](RegistryWindow &w, ScriptedDialogService &) { click(w, u"b_excluir_pesq"_qs); },
         .again = [](RegistryWindow &w, ScriptedDialogService &dialogs) {
             // The first try fails while reading vkl_veiculos, before any question, so `act`
             // scripts none. The repeat gets past that read and must ask the delete question,
             // which is answered yes.
             dialogs.expectQuestion(kExclusao, true);
             click(w, u"b_excluir_pesq"_qs);
         },
         .worked = [](RegistryWindow &, RegistryFixture &f) {
             // Row 2, fuel 3, is gone. seed() inserts no vehicles, so nothing holds on to it.
             QCOMPARE(f.column(u"select tc_cod from vkl_tipo_combust where tc_cod > 0 order by tc_cod"_qs),
                      (QStringList{u"1"_qs, u"2"_qs}));
         }},
    };
    return all;
}

} // namespace

// Runs every case of cases() as one data-driven test.
class TestUserActionGuard : public QObject {
    Q_OBJECT
private slots:
    void databaseErrorInEachAction_data();
    void databaseErrorInEachAction();
};

void TestUserActionGuard::databaseErrorInEachAction_data()
{
    // Each data row carries only an index and is named after its case; the test reads the case
    // back from cases().
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(qPrintable(cases().at(i).name)) << i;
}

void TestUserActionGuard::databaseErrorInEachAction()
{
    QFETCH(int, index);
    const Case &c = cases().at(index);
    // A fresh fixture per row, so one case's renames, trigger or extra line never reach the next
    // case.
    RegistryFixture f;
    seed(f);
    // dba is a connection of its own to the same database. It plays the other workstation that
    // breaks, mends and adds data.
    auto dba = zedera::testing::TestDatabase::connect(f.cad->settings());
    // The exception must exist before the kFuelLocked trigger that raises it is created.
    dba->execute(u"create exception e_bloqueio 'Cadastro bloqueado para manutenção'"_qs);
    ScriptedDialogService dialogs;
    auto w = open(c.window, f.env);
    showActive(*w);
    c.prepare(*w, dialogs);
    // Preparation must raise no dialog; otherwise a failure would be blamed on the action.
    QVERIFY(dialogs.messages().isEmpty());
    // Page and mode are recorded after preparation: this is the state the failed action must keep.
    const QString pageBefore = page(*w);
    const QChar modeBefore = w->modo();

    dba->execute(c.breakSql);
    // The server's own text; which words it carries is checked below.
    dialogs.expectAnyError();
    // The queued action must return normally even though its statement fails: the error has to end
    // in the error box.
    QVERIFY2(throughEventLoop([&] { c.act(*w, dialogs); }), "an exception escaped the user action");
    const QStringList errors = dialogs.texts(Kind::Error);
    // Exactly one error box, and its text must contain the part named by the case.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(c.inMessage, Qt::CaseInsensitive), qPrintable(errors.first()));
    // No information box, so the failed action reports no success.
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{});
    QVERIFY(w->isVisible());
    QCOMPARE(page(*w), pageBefore);
    QCOMPARE(w->modo(), modeBefore);
    // The failed action leaves no transaction open on the window's connection.
    QVERIFY(!w->connection().inTransaction());
    if (c.afterFailure)
        c.afterFailure(*w, f);

    // The database answers again: the same action does its work.
    dba->execute(c.mendSql);
    if (!c.meanwhile.isEmpty())
        dba->execute(c.meanwhile);
    // `again` replaces `act` only where the repeat needs different scripting, as the delete case
    // does.
    QVERIFY2(throughEventLoop([&] { (c.again ? c.again : c.act)(*w, dialogs); }), "an exception escaped the user action");
    // Still only the one error box from the failure: the repeat raised none.
    QCOMPARE(dialogs.texts(Kind::Error).size(), 1);
    // Every scripted error and question was used up: no expected dialog was skipped.
    QCOMPARE(dialogs.pendingErrors(), 0);
    c.worked(*w, f);
    QCOMPARE(dialogs.pendingQuestions(), 0);
}

// QTEST_MAIN creates the QApplication that the windows and the event loop need.
QTEST_MAIN(TestUserActionGuard)
#include "tst_user_action_guard.moc"
