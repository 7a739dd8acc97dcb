// The service-order window on a real database: an order typed, numbered per year across the
// companies, loaded, altered and deleted with its items; the header's checks in their order; the
// defects numbered and their solutions tied to them; items tied to a requisition line or not.
#include "workshop/ordserv/OrdServItens.h"
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"

#include "ordserv_fixture.h"

#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::workshop;
using namespace zedera::workshop::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Confirmation texts for the header save and the item save. ScriptedDialogService answers each
// with yes once it is expected.
const QString kIncluir = QStringLiteral("Confirma a inclusão da nova Ordem de Serviço.");
const QString kIncluirItem = QStringLiteral("Confirma a inclusão do novo item da Ordem de Serviço.");

QString focused()
{
    // An empty name when nothing has focus, so a comparison fails instead of dereferencing null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void escolher(QWidget &w, const QString &name, int index)
{
    // Combos are chosen by position. t_empr index 0 is company 1 ("000001 - PREFEITURA") and index
    // 1 is company 2, as the saved orders show.
    child<QComboBox>(w, name)->setCurrentIndex(index);
}

void memo(QWidget &w, const QString &name, const QString &text)
{
    // The focus is given before the text because entering t_descr is what runs the early
    // requisition-line check on an item.
    auto *edit = child<QPlainTextEdit>(w, name);
    edit->setFocus();
    edit->setPlainText(text);
}

QString texto(QWidget &w, const QString &name)
{
    return child<QLineEdit>(w, name)->text();
}

// The key typed and the focus moved on to the maintenance type, where the order is chosen.
void identificar(TF_Cad_Ord_Serv &w, int empresa, const QString &nro, const QString &ano = {})
{
    // An empty year lets the window fill in the exercise year, 2026, once the order is taken as
    // new.
    escolher(w, QStringLiteral("t_empr"), empresa);
    typeInto(w, QStringLiteral("t_nro"), nro);
    typeInto(w, QStringLiteral("t_ano"), ano);
    press(w, Qt::Key_Return); // into t_motivo
}

// A whole header typed as a clerk does, from the maintenance type on.
void cabecalho(TF_Cad_Ord_Serv &w, const QString &veic = QStringLiteral("A-100"), const QString &km = QStringLiteral("5000"))
{
    // Motive index 1 is saved as P, defect-type index 2 as 03, and the mechanic uppercased as
    // CARLOS. The Return after the driver fills in the driver's name, and the one after the
    // vehicle fills in its model and owner.
    escolher(w, QStringLiteral("t_motivo"), 1);
    typeInto(w, QStringLiteral("t_motorista"), QStringLiteral("2"));
    press(w, Qt::Key_Return);
    typeInto(w, QStringLiteral("t_dt_requer"), QStringLiteral("10032026"));
    typeInto(w, QStringLiteral("t_hr_requer"), QStringLiteral("0830"));
    typeInto(w, QStringLiteral("t_veic"), veic);
    press(w, Qt::Key_Return);
    typeInto(w, QStringLiteral("t_km_requer"), km);
    escolher(w, QStringLiteral("t_tipo_def"), 2);
    typeInto(w, QStringLiteral("t_mecanico"), QStringLiteral("carlos"));
}

QStringList ordens(const RegistryFixture &f)
{
    // coalesce with '-' shows a NULL entry date or exit time as a dash, so blank moments stay
    // visible in the compared text. Rows are ordered by year, then number.
    return f.column(QStringLiteral(
        "select os_empr || '/' || os_ano || '/' || os_nro || ' ' || os_motorista || ' ' || os_dt_requer || ' ' || "
        "os_hr_requer || ' ' || os_veic || ' ' || os_km_requer || ' ' || os_tipo_def || ' ' || coalesce(cast(os_dt_entr as "
        "varchar(10)), '-') || ' ' || coalesce(cast(os_hr_sai as varchar(13)), '-') || ' ' || os_causa || ' ' || os_mecanico || ' ' || os_motivo from "
        "vkl_ord_serv order by os_ano, os_nro"));
}

QStringList itens(const RegistryFixture &f)
{
    // Ordering by number, item and type puts a defect (D) before the solution (S) that shares its
    // number.
    return f.column(QStringLiteral("select ios_nro || '.' || ios_item || ios_tipo || ' ' || ios_ano_rm || '/' || "
                                   "ios_nro_rm || '/' || ios_item_rm || ' ' || ios_descr from vkl_itens_ord_serv "
                                   "order by ios_nro, ios_item, ios_tipo"));
}

// The items page ready for another item of the given type.
void item(TF_Cad_Ord_Serv &w, ScriptedDialogService &dialogs, int tipo, const QString &itemSol, const QString &descr,
          const QString &nroRm = {}, const QString &anoRm = {}, const QString &itemRm = {}, bool confirmado = true)
{
    // A negative type leaves the type combo alone, for the first item, whose type is locked to
    // defect.
    if (tipo >= 0)
        escolher(w, QStringLiteral("t_tipo"), tipo);
    // The requisition number is set without typing, so leaving it runs no check of its own.
    child<QLineEdit>(w, QStringLiteral("t_nro_rm"))->setText(nroRm);
    if (!itemSol.isEmpty())
        typeInto(w, QStringLiteral("t_item_sol"), itemSol);
    typeInto(w, QStringLiteral("t_ano_rm"), anoRm);
    typeInto(w, QStringLiteral("t_item_rm"), itemRm);
    // Entering the description checks the requisition line early.
    memo(w, QStringLiteral("t_descr"), descr);
    // A save refused by a check asks nothing, so no question is expected for a refused item.
    if (confirmado)
        dialogs.expectQuestion(kIncluirItem, true);
    click(w, QStringLiteral("b_gravar_i"));
}

} // namespace

class TestOrdServ : public QObject {
    Q_OBJECT
private slots:
    void novaOrdemComItens();
    void carregarAlterarExcluir();
    void validacao_data();
    void validacao();
    void kilometragem();
    void teclasDoCabecalho();
};

void TestOrdServ::novaOrdemComItens()
{
    RegistryFixture f;
    seedOficina(f);
    // Another company's order of 2026 and one of 2025: numbers run per year across companies.
    f.exec(QStringLiteral("insert into vkl_ord_serv values(2, 2026, 4, 1, '2026-01-05', '09:00', 2, 100, '01', "
                          "null, null, null, null, 0, 'X', null, 'C')"));
    // Sequence: 2026 already holds company 2's number 4, so company 1's new order gets 5. The 2025
    // order's 9 is not counted.
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2025, 9, 1, '2025-01-05', '09:00', 2, 100, '01', "
                          "null, null, null, null, 0, 'X', null, 'C')"));
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("G.K - Cadastro de Ordem de Serviço"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("t_empr"))->itemText(0), QStringLiteral("000001 - PREFEITURA"));
    QCOMPARE(focused(), QStringLiteral("t_empr"));

    identificar(w, 0, QString());
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(texto(w, QStringLiteral("t_ano")), QStringLiteral("2026"));
    cabecalho(w);
    QCOMPARE(texto(w, QStringLiteral("t_nome_motorista")), QStringLiteral("PEDRO"));
    QCOMPARE(texto(w, QStringLiteral("t_mod_veic")), QStringLiteral("MODELO 1"));
    QCOMPARE(texto(w, QStringLiteral("t_pertence")), QStringLiteral("01 - Empresa"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    // Orders come out as 2025/9, 2026/4, 2026/5, so index 2 is the new order: company 1, vehicle
    // A-100 stored as 1, cause 0, no entry or exit moments.
    QCOMPARE(ordens(f).value(2), QStringLiteral("1/2026/5 2 2026-03-10 08:30:00.0000 1 5000 03 - - 0 CARLOS P"));
    QCOMPARE(texto(w, QStringLiteral("t_nro")), QStringLiteral("5"));

    // On to the first item: a defect, its type locked.
    QVERIFY(w.naPaginaDeItens());
    QCOMPARE(w.itens().modo(), u'I');
    QVERIFY(!child<QComboBox>(w, QStringLiteral("t_tipo"))->isEnabled());
    QCOMPARE(focused(), QStringLiteral("t_nro_rm"));
    item(w, dialogs, -1, {}, QStringLiteral("freio fazendo barulho"), QStringLiteral("45"), QStringLiteral("2026"),
         QStringLiteral("2"));
    QVERIFY(child<QComboBox>(w, QStringLiteral("t_tipo"))->isEnabled());
    QCOMPARE(focused(), QStringLiteral("t_tipo"));
    item(w, dialogs, 0, {}, QStringLiteral("luz de re queimada"));
    // A solution takes the number of the defect it solves.
    item(w, dialogs, 1, QStringLiteral("1"), QStringLiteral("pastilhas trocadas"), QStringLiteral("45"),
         QStringLiteral("2026"), QStringLiteral("2"));

    // Refused: a solution for no defect, for a number that is only a solution's, a requisition
    // line that does not exist, an empty description.
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(1, 2026, 5, 7, 'S', 'SOLTA', 0, 0, 0)"));
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(2, 2026, 4, 3, 'D', 'OUTRA ORDEM', 0, 0, 0)"));
    item(w, dialogs, 1, QStringLiteral("0"), QStringLiteral("x"), {}, {}, {}, false);
    item(w, dialogs, 1, QStringLiteral("7"), QStringLiteral("x"), {}, {}, {}, false);
    item(w, dialogs, 1, QStringLiteral("3"), QStringLiteral("x"), {}, {}, {}, false);
    // The refused requisition line is reported twice, once as the description is entered and once
    // by the save. That makes six messages for these five tries.
    item(w, dialogs, 0, {}, QStringLiteral("x"), QStringLiteral("45"), QStringLiteral("2026"), QStringLiteral("3"),
         false);
    item(w, dialogs, 0, {}, QString(), {}, {}, {}, false);
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("Item para solução deve ser informado."),
                          QStringLiteral("Item não está cadastrado, verifique na lista acima."),
                          QStringLiteral("Item não está cadastrado, verifique na lista acima."),
                          QStringLiteral("Item da requisição de materiais não está cadastrado."),
                          QStringLiteral("Item da requisição de materiais não está cadastrado."),
                          QStringLiteral("A descrição deve ser informada.")}));
    // Items without a requisition store 0/0/0. Order 4's item is untouched.
    QCOMPARE(itens(f), (QStringList{QStringLiteral("4.3D 0/0/0 OUTRA ORDEM"),
                                    QStringLiteral("5.1D 2026/45/2 FREIO FAZENDO BARULHO"),
                                    QStringLiteral("5.1S 2026/45/2 PASTILHAS TROCADAS"),
                                    QStringLiteral("5.2D 0/0/0 LUZ DE RE QUEIMADA"),
                                    QStringLiteral("5.7S 0/0/0 SOLTA")}));

    // The grid shows a defect and its solution as two rows of one number.
    click(w, QStringLiteral("b_cancelar_i"));
    QCOMPARE(w.itens().modo(), u'N');
    const RegistryListModel &m = w.itens().model();
    // Order 5 shows four rows (1D, 1S, 2D, 7S). Row 0 is the defect, and row 1 shows the solution
    // under number 1.
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("DEFEITO"));
    QCOMPARE(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("1"));
    QCOMPARE(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("SOLUÇÃO"));

    // Deleting the defect leaves its solution; altering a solution changes only its text and
    // requisition line.
    w.itens().grid()->setFocus();
    w.itens().grid()->setCurrentIndex(m.index(0, 0));
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão do item da Ordem de Serviço."), true);
    click(w, QStringLiteral("b_excluir_i"));
    // With the defect gone, row 0 is its solution, whose item to solve still reads 1.
    w.itens().grid()->setCurrentIndex(m.index(0, 0));
    QCOMPARE(texto(w, QStringLiteral("t_item_sol")), QStringLiteral("1"));
    press(w, Qt::Key_F4);
    QCOMPARE(w.itens().modo(), u'A');
    QVERIFY(!child<QComboBox>(w, QStringLiteral("t_tipo"))->isEnabled());
    QVERIFY(!child<QLineEdit>(w, QStringLiteral("t_item_sol"))->isEnabled());
    memo(w, QStringLiteral("t_descr"), QStringLiteral("pastilhas e disco"));
    // Only the requisition number is changed to 0. The saved line becomes 2026/0/2, keeping year
    // and item.
    child<QLineEdit>(w, QStringLiteral("t_nro_rm"))->setText(QStringLiteral("0"));
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração do item da Ordem de Serviço."), true);
    click(w, QStringLiteral("b_alterar_i"));
    // mid(1) skips order 4's item, which comes first.
    QCOMPARE(itens(f).mid(1), (QStringList{QStringLiteral("5.1S 2026/0/2 PASTILHAS E DISCO"),
                                           QStringLiteral("5.2D 0/0/0 LUZ DE RE QUEIMADA"),
                                           QStringLiteral("5.7S 0/0/0 SOLTA")}));

    // Finalizar: back to an empty header in mode N.
    click(w, QStringLiteral("b_finalizar_i"));
    QVERIFY(!w.naPaginaDeItens());
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(texto(w, QStringLiteral("t_nro")), QString());
    QCOMPARE(focused(), QStringLiteral("t_empr"));

    // A number typed for a new order is kept; the next allocated follows the highest of the year.
    identificar(w, 1, QStringLiteral("20"));
    QCOMPARE(w.modo(), u'I');
    cabecalho(w, QStringLiteral("B-200"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    click(w, QStringLiteral("b_cancelar_i"));
    click(w, QStringLiteral("b_finalizar_i"));
    // With no number typed, the next one is the year's highest plus one: 20 + 1 = 21, whatever the
    // company.
    identificar(w, 1, QString());
    cabecalho(w, QStringLiteral("B-200"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    const QStringList numeros = f.column(QStringLiteral("select os_empr || '/' || os_nro from vkl_ord_serv where "
                                                        "os_ano = 2026 order by os_nro"));
    QCOMPARE(numeros, (QStringList{QStringLiteral("2/4"), QStringLiteral("1/5"), QStringLiteral("2/20"),
                                   QStringLiteral("2/21")}));
}

void TestOrdServ::carregarAlterarExcluir()
{
    RegistryFixture f;
    seedOficina(f);
    // Defect type 02 and cause 3. The 2026-01-06 entry date is cleared below.
    f.exec(QStringLiteral("insert into vkl_ord_serv values(2, 2026, 4, 1, '2026-01-05', '09:00', 2, 100, '02', "
                          "'2026-01-06', null, '10:00', null, 3, 'ZE', 'OBS', 'C')"));
    // Order 4 has defect 1 and its solution. Order 5's defect must survive the deletion.
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(2, 2026, 4, 1, 'D', 'PNEU', 0, 0, 0)"));
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(2, 2026, 4, 1, 'S', 'TROCADO', 0, 0, 0)"));
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(2, 2026, 5, 1, 'D', 'OUTRA', 0, 0, 0)"));
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);

    identificar(w, 1, QStringLiteral("4"), QStringLiteral("2026"));
    QCOMPARE(w.modo(), u'A');
    for (const char *name : {"t_empr", "t_nro", "t_ano"})
        QVERIFY(!w.panel().field(QString::fromLatin1(name))->isEnabled());
    // Index 1 holds code 02, matching index 2 for 03 in cabecalho.
    QCOMPARE(child<QComboBox>(w, QStringLiteral("t_tipo_def"))->currentIndex(), 1);
    QCOMPARE(texto(w, QStringLiteral("t_veic")), QStringLiteral("B-200"));
    QCOMPARE(texto(w, QStringLiteral("t_pertence")), QStringLiteral("02 - Terceiros"));
    QCOMPARE(texto(w, QStringLiteral("t_descr_causa")), QStringLiteral("FREIO GASTO"));
    QCOMPARE(texto(w, QStringLiteral("t_apelido_motorista")), QStringLiteral("JOAO"));
    // In mode A the header is saved through b_alterar_cad, and neither b_gravar_cad nor
    // b_fechar_cad can be pressed.
    for (const char *b : {"b_gravar_cad", "b_fechar_cad"})
        QVERIFY(!child<QPushButton>(w, QString::fromLatin1(b))->isEnabled());

    // Altered: the exit given, the vehicle changed; blank moments stay NULL.
    typeInto(w, QStringLiteral("t_veic"), QStringLiteral("A-100"));
    typeInto(w, QStringLiteral("t_hr_sai"), QStringLiteral("1745"));
    typeInto(w, QStringLiteral("t_dt_entr"), QString());
    typeInto(w, QStringLiteral("t_causa"), QString());
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração da Ordem de Serviço."), true);
    click(w, QStringLiteral("b_alterar_cad"));
    QCOMPARE(w.modo(), u'A');
    // Vehicle A-100 is saved as 1, exit time 17:45, the cleared entry date stays NULL (shown as
    // '-'), and the cleared cause is saved as 0.
    QCOMPARE(ordens(f), QStringList{QStringLiteral("2/2026/4 1 2026-01-05 09:00:00.0000 1 100 02 - 17:45:00.0000 0 ZE C")});
    // After the alteration the window stays in mode A with the focus back on the maintenance type.
    QCOMPARE(focused(), QStringLiteral("t_motivo"));

    // Deleted with its items, the other order's items untouched.
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão da Ordem de Serviço."), true);
    click(w, QStringLiteral("b_excluir_cad"));
    QCOMPARE(ordens(f), QStringList());
    QCOMPARE(itens(f), QStringList{QStringLiteral("5.1D 0/0/0 OUTRA")});
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(focused(), QStringLiteral("t_empr"));
    // Every expected question was asked and answered.
    QCOMPARE(dialogs.pendingQuestions(), 0);
}

void TestOrdServ::validacao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");

    // Each row spoils one field of an otherwise valid header. Dates are typed day-month-year, so
    // 310226 and 3102202 lack digits, and 30022026 is the 30th of February. 2590 has hour 25, 12
    // lacks the minutes, and 8 is not a registered cause.
    QTest::newRow("no driver") << "t_motorista" << "" << "Código do motorista deve ser informado." << "t_motorista";
    QTest::newRow("driver not registered") << "t_motorista" << "9" << "Código do motorista não está cadastrado."
                                           << "t_motorista";
    QTest::newRow("date requested") << "t_dt_requer" << "310226" << "Data requerida deve ser preenchida corretamente."
                                    << "t_dt_requer";
    QTest::newRow("time requested") << "t_hr_requer" << "" << "Hora requerida deve ser preenchida corretamente."
                                    << "t_hr_requer";
    QTest::newRow("no vehicle") << "t_veic" << "" << "Número do veículo deve ser informado." << "t_veic";
    QTest::newRow("vehicle not registered") << "t_veic" << "Z-1" << "Número do veículo não está cadastrado."
                                            << "t_veic";
    QTest::newRow("entry date") << "t_dt_entr" << "3102202" << "Data de entrada deve ser preenchida corretamente."
                                << "t_dt_entr";
    QTest::newRow("entry time") << "t_hr_entr" << "2590" << "Hora de entrada deve ser preenchida corretamente."
                                << "t_hr_entr";
    QTest::newRow("exit date") << "t_dt_sai" << "30022026" << "Data de saída deve ser preenchida corretamente."
                               << "t_dt_sai";
    QTest::newRow("exit time") << "t_hr_sai" << "12" << "Hora de saída deve ser preenchida corretamente."
                               << "t_hr_sai";
    QTest::newRow("cause") << "t_causa" << "8" << "Código da causa de manutenção não está cadastrado." << "t_causa";
}

void TestOrdServ::validacao()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, foco);
    RegistryFixture f;
    seedOficina(f);
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);
    identificar(w, 0, QString());
    cabecalho(w);
    // Set without leaving the field, so that the save's own check is the one that speaks.
    child<QLineEdit>(w, campo)->setText(valor);
    // The single expected message, with focus on its field, shows that the save stops at the first
    // failing check.
    click(w, QStringLiteral("b_gravar_cad"));
    QFETCH(QString, mensagem);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{mensagem});
    QCOMPARE(focused(), foco);
    // No order is saved by any of the rows.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_ord_serv")), 0);
}

void TestOrdServ::kilometragem()
{
    RegistryFixture f;
    seedOficina(f);
    // The latest order of the vehicle by the time asked for is 2025's with 7000, though 2026 holds
    // a higher reading asked for earlier; an order of 2024 is not looked at.
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2025, 1, 1, '2025-12-30', '18:00', 1, 7000, '01', "
                          "null, null, null, null, 0, 'X', null, 'C')"));
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2026, 1, 1, '2025-12-30', '07:00', 1, 9000, '01', "
                          "null, null, null, null, 0, 'X', null, 'C')"));
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2024, 1, 1, '2026-02-01', '07:00', 1, 99999, '01', "
                          "null, null, null, null, 0, 'X', null, 'C')"));
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);
    identificar(w, 0, QString());
    // 6999 is below the 7000 of the latest order, so the save is refused and the message names
    // 7000.
    cabecalho(w, QStringLiteral("A-100"), QStringLiteral("6999"));
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(dialogs.texts(Kind::Information),
             QStringList{QStringLiteral("A kilometragem está menor que da última ordem de serviço deste veículo.\r\r"
                                        "Kilometragem anterior -> 7000")});
    QCOMPARE(focused(), QStringLiteral("t_km_requer"));
    // The reading put in its place is equal, which passes; a vehicle without control is not checked.
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    // 2 counts the 2025 order and the new one saved at 7000.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_ord_serv where os_km_requer = 7000")), 2);
    click(w, QStringLiteral("b_cancelar_i"));
    click(w, QStringLiteral("b_finalizar_i"));
    identificar(w, 0, QString());
    // B-200 passes with reading 1 where A-100 was checked.
    cabecalho(w, QStringLiteral("B-200"), QStringLiteral("1"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_ord_serv where os_km_requer = 1")), 1);
}

void TestOrdServ::teclasDoCabecalho()
{
    RegistryFixture f;
    seedOficina(f);
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);
    // F5 with no order loaded only informs, the first expected message.
    press(w, Qt::Key_F5);
    // A two-digit year is refused on leaving t_ano: the focus stays there and the mode stays N.
    identificar(w, 0, QString(), QStringLiteral("26"));
    QCOMPARE(focused(), QStringLiteral("t_ano"));
    QCOMPARE(w.modo(), u'N');
    identificar(w, 0, QString());
    // F3 while already inserting is refused with the third message, and the mode stays I.
    press(w, Qt::Key_F3);
    QCOMPARE(w.modo(), u'I');
    QVERIFY(child<QPushButton>(w, QStringLiteral("b_gravar_cad"))->isEnabled());
    QVERIFY(!child<QPushButton>(w, QStringLiteral("b_fechar_cad"))->isEnabled());
    click(w, QStringLiteral("b_cancelar_cad"));
    QCOMPARE(w.modo(), u'N');
    QVERIFY(child<QPushButton>(w, QStringLiteral("b_fechar_cad"))->isEnabled());
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("Não possui nenhuma Ordem de Serviço carregada para manutenção dos itens."),
                          QStringLiteral("Ano deve ter quatro digitos."),
                          QStringLiteral("O sistema está em modo de inserção ou alteração, cancele primeiro.")}));
}

QTEST_MAIN(TestOrdServ)
#include "tst_ord_serv.moc"
