// The items page of a maintenance entry on a real database: items typed, altered and deleted
// each in a transaction of their own with the entry's total recounted by the database, the values
// proposed from the warehouse's prices, an item taken from a material request, a database error
// while saving an item and a total that would overflow its column.
#include "movements/manutencao/ManutItens.h"

#include "manut_fixture.h"

#include "registry/framework/RegistryListModel.h"
#include "registry/lookup/TF_Loc_SE.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::movements::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Key of entry `seq` of vehicle 1 in 2026, under the bind names that setHeader takes. Pagina and
// recusasDasTeclas use it to choose whose items the page shows.
Bindings chave(int seq)
{
    return {{QStringLiteral(":p_ano"), 2026}, {QStringLiteral(":p_seq"), seq}, {QStringLiteral(":p_veic"), 1}};
}

// Every item of entry `seq` as "item material quant valor se_ano/se_nro/se_item".
QStringList itens(const RegistryFixture &f, int seq)
{
    // Items from no material request keep 0 in the three request columns, so they read 0/0/0. The
    // rows come back in item order, so the lists compare position by position.
    return f.column(QStringLiteral("select imtv_item || ' ' || imtv_material || ' ' || imtv_quant || ' ' || imtv_valor "
                                   "|| ' ' || imtv_se_ano || '/' || imtv_se_nro || '/' || imtv_se_item from "
                                   "vkl_itens_manut_veic where imtv_ano = 2026 and imtv_veic = 1 and imtv_seq = %1 "
                                   "order by imtv_item")
                        .arg(seq));
}

// Text of the line edit named `name` under `w`, as the user sees it, with a comma as the decimal
// separator: 42,75.
QString texto(const QWidget &w, const QString &name)
{
    return child<QLineEdit>(w, name)->text();
}

// Types an item's material and quantity as the user does, moving on with Enter to the value,
// where a new item's value is proposed.
void digitarItem(ManutItens &page, const QString &material, const QString &quant)
{
    typeInto(page, QStringLiteral("t_material"), material);
    // Enter on the material fills its description in t_descr_material before the quantity is
    // typed.
    press(page, Qt::Key_Return);
    typeInto(page, QStringLiteral("t_quant"), quant);
    press(page, Qt::Key_Return);
}

struct Pagina {
    explicit Pagina(RegistryFixture &f, int seq = 1) : page(f.env)
    {
        page.resize(800, 500);
        // The page is shown and active before setHeader, because the key presses and the
        // QApplication::focusWidget() checks in the tests need the page to be the active window.
        showActive(page);
        // Loads entry `seq`'s items into the grid; `seq` defaults to 1.
        page.setHeader(chave(seq));
    }
    ManutItens page;
};

} // namespace

// Each private slot is one test on a fresh RegistryFixture. proposta_data gives rows to proposta,
// which runs once per row.
class TestManutItens : public QObject {
    Q_OBJECT
private slots:
    void inserirAlterarExcluir();
    void proposta_data();
    void proposta();
    void itemDeSolicitacao();
    void recusasDasTeclas();
    void erroDoBancoAoGravar();
    void totalQueEstouraAColuna();
};

void TestManutItens::inserirAlterarExcluir()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    addEntry(f, 2);
    // Entry 2's items number on their own and keep their total.
    addItem(f, 2, 1, 15, QStringLiteral("1"), QStringLiteral("5"));
    ScriptedDialogService dialogs;
    Pagina p(f);
    // Counts itemsChanged over the whole test. Only the four writes that reach the database emit
    // it: two insertions, one alteration and one deletion.
    QSignalSpy changed(&p.page, &ItemsPage::itemsChanged);

    // F3 starts an insertion, mode I. N is browsing and A is altering.
    press(p.page, Qt::Key_F3);
    QCOMPARE(p.page.modo(), u'I');
    digitarItem(p.page, QStringLiteral("10"), QStringLiteral("3"));
    QCOMPARE(texto(p.page, QStringLiteral("t_descr_material")), QStringLiteral("OLEO 15W40"));
    // Proposed from the material's entry price: 3 × 14.25 = 42.75. proposta gives 28,50 for 2 of
    // the same material.
    QCOMPARE(texto(p.page, QStringLiteral("t_valor")), QStringLiteral("42,75"));
    // The answer to the confirmation is scripted before the click that asks the question; the save
    // uses it up.
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));
    // Ready for the next item, in mode I.
    QCOMPARE(p.page.modo(), u'I');
    QCOMPARE(texto(p.page, QStringLiteral("t_material")), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_material"));

    digitarItem(p.page, QStringLiteral("15"), QStringLiteral("1"));
    // A typed value replaces the proposal. It is the item's whole value, not a unit price.
    typeInto(p.page, QStringLiteral("t_valor"), QStringLiteral("50"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));
    // Entry 1 numbers its items from 1 even though entry 2 already has an item 1. Total: 42.75 +
    // 50.00 = 92.75.
    QCOMPARE(itens(f, 1), (QStringList{QStringLiteral("1 10 3.00 42.75 0/0/0"), QStringLiteral("2 15 1.00 50.00 0/0/0")}));
    QCOMPARE(total(f, 1), QStringLiteral("92.75"));
    QCOMPARE(p.page.model().rowCount(), 2);

    // Answering No writes nothing.
    digitarItem(p.page, QStringLiteral("10"), QStringLiteral("1"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), false);
    click(p.page, QStringLiteral("b_gravar_itens"));
    QCOMPARE(itens(f, 1).size(), 2);
    click(p.page, QStringLiteral("b_cancelar_itens"));
    QCOMPARE(p.page.modo(), u'N');

    // Alteration of the first item.
    p.page.grid()->setFocus();
    // The grid needs focus and a current row so that F4 loads that row, item 1, for alteration.
    p.page.grid()->setCurrentIndex(p.page.model().index(0, 0));
    press(p.page, Qt::Key_F4);
    QCOMPARE(p.page.modo(), u'A');
    typeInto(p.page, QStringLiteral("t_quant"), QStringLiteral("4"));
    typeInto(p.page, QStringLiteral("t_valor"), QStringLiteral("100"));
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração do item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_alterar_itens"));
    QCOMPARE(p.page.modo(), u'N');
    // The typed 100 is the item's whole value, not 4 × 100. The total is 100.00 plus item 2's
    // 50.00 = 150.00.
    QCOMPARE(total(f, 1), QStringLiteral("150.00"));

    // Deletion of the second.
    p.page.grid()->setCurrentIndex(p.page.model().index(1, 0));
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão do item da manutenção...?"), true);
    // Deletes the current row, item 2 (material 15, 50.00), leaving 100.00.
    click(p.page, QStringLiteral("b_excluir_itens"));
    QCOMPARE(itens(f, 1), QStringList{QStringLiteral("1 10 4.00 100.00 0/0/0")});
    QCOMPARE(total(f, 1), QStringLiteral("100.00"));
    QCOMPARE(changed.count(), 4);

    // An item moved to another entry leaves the old one's total and joins the new one's.
    f.exec(QStringLiteral("update vkl_itens_manut_veic set imtv_seq = 2, imtv_item = 2 where imtv_seq = 1"));
    QCOMPARE(total(f, 1), QStringLiteral("0.00"));
    QCOMPARE(total(f, 2), QStringLiteral("105.00"));
    p.page.reload();
    QCOMPARE(p.page.model().rowCount(), 0);
    // With no rows left, the delete button is disabled.
    QVERIFY(!child<QPushButton>(p.page, QStringLiteral("b_excluir_itens"))->isEnabled());
}

void TestManutItens::proposta_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("valor");

    // Material 10 at its entry price of 14.25 gives 28,50 for 2. Material 15's average price gives
    // 2 × 33.3333, rounded to 66,67. Material 12 has no stock and gets no proposal.
    QTest::newRow("entry price") << "10" << "2" << "28,50";
    QTest::newRow("average stock price") << "15" << "2" << "66,67";
    QTest::newRow("no stock: nothing") << "12" << "2" << "";
}

void TestManutItens::proposta()
{
    QFETCH(QString, material);
    QFETCH(QString, quant);
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    ScriptedDialogService dialogs;
    Pagina p(f);
    press(p.page, Qt::Key_F3);
    digitarItem(p.page, material, quant);
    // QTEST compares against the current row's "valor" column.
    QTEST(texto(p.page, QStringLiteral("t_valor")), "valor");
    // With nothing proposed the value must be typed.
    if (texto(p.page, QStringLiteral("t_valor")).isEmpty()) {
        // An empty value is refused before any confirmation question, so none is scripted. Focus
        // returns to t_valor and nothing is written.
        click(p.page, QStringLiteral("b_gravar_itens"));
        QCOMPARE(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Valor total deve ser informado.")});
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_valor"));
        QCOMPARE(itens(f, 1), QStringList());
    }
}

void TestManutItens::itemDeSolicitacao()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    ScriptedDialogService dialogs;
    Pagina p(f);
    press(p.page, Qt::Key_F3);
    // Takes the page's first QRadioButton; its text confirms it is the request option.
    auto *solic = p.page.findChild<QRadioButton *>();
    QVERIFY(solic);
    QCOMPARE(solic->text(), QStringLiteral("Solic. Material"));
    // Switches the item's origin to a material request, which deSolicitacao() then reports.
    solic->click();
    QVERIFY(p.page.deSolicitacao());

    // Scripts the lookup dialog that F2 opens. It searches request 45 of 2026, picks the first row
    // with Enter and returns the dialog's own result, which the page takes as the choice.
    dialogs.expectExec(QStringLiteral("TF_Loc_SE"), [](QDialog &d) {
        auto &se = static_cast<TF_Loc_SE &>(d);
        child<QLineEdit>(se, QStringLiteral("t_ano"))->setText(QStringLiteral("2026"));
        child<QLineEdit>(se, QStringLiteral("t_nro"))->setText(QStringLiteral("45"));
        child<QPushButton>(se, QStringLiteral("b_localizar"))->click();
        se.grid()->setFocus();
        se.grid()->setCurrentIndex(se.model().index(0, 0));
        QTest::keyClick(se.grid(), Qt::Key_Return);
        return se.result();
    });
    child<QLineEdit>(p.page, QStringLiteral("t_material"))->setFocus();
    // F2 has to reach t_material, so that field gets focus first.
    QTest::keyClick(child<QLineEdit>(p.page, QStringLiteral("t_material")), Qt::Key_F2);
    QCOMPARE(texto(p.page, QStringLiteral("t_material")), QStringLiteral("11"));
    QCOMPARE(texto(p.page, QStringLiteral("t_descr_material")), QStringLiteral("PASTILHA DE FREIO"));
    QCOMPARE(texto(p.page, QStringLiteral("t_quant")), QStringLiteral("4,00"));
    // Shown as number/year - item: item 2 of request 45 of 2026. The material and quantity come
    // from that request item.
    QCOMPARE(texto(p.page, QStringLiteral("t_requisicao")), QStringLiteral("45/2026 - 2"));
    // The value proposed is the price of the purchase order that served the request item.
    child<QLineEdit>(p.page, QStringLiteral("t_quant"))->setFocus();
    // Enter on the quantity asks for the proposal; 52,40 is the value for all four units.
    press(p.page, Qt::Key_Return);
    QCOMPARE(texto(p.page, QStringLiteral("t_valor")), QStringLiteral("52,40"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));

    // The next item, picked directly from the warehouse, comes from no request.
    digitarItem(p.page, QStringLiteral("10"), QStringLiteral("1"));
    // With no request chosen, the origin reads 0/0 - 0 and is saved as 0/0/0.
    QCOMPARE(texto(p.page, QStringLiteral("t_requisicao")), QStringLiteral("0/0 - 0"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));
    // The request item is stored as se_ano/se_nro/se_item 2026/45/2. Material 10 gets 14.25 for
    // one unit.
    QCOMPARE(itens(f, 1), (QStringList{QStringLiteral("1 11 4.00 52.40 2026/45/2"),
                                       QStringLiteral("2 10 1.00 14.25 0/0/0")}));

    // Shown again, each item tells where it came from.
    click(p.page, QStringLiteral("b_cancelar_itens"));
    p.page.grid()->setCurrentIndex(p.page.model().index(0, 0));
    QCOMPARE(texto(p.page, QStringLiteral("t_requisicao")), QStringLiteral("45/2026 - 2"));
    QVERIFY(p.page.deSolicitacao());
    p.page.grid()->setCurrentIndex(p.page.model().index(1, 0));
    QCOMPARE(texto(p.page, QStringLiteral("t_requisicao")), QStringLiteral("0/0 - 0"));
    // The origin option follows the selected row.
    QVERIFY(!p.page.deSolicitacao());
}

void TestManutItens::recusasDasTeclas()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    // Entry 1 gets one item so that F4 has a row to alter later.
    addItem(f, 1, 1, 10, QStringLiteral("1"), QStringLiteral("2"));
    ScriptedDialogService dialogs;
    Pagina p(f);
    press(p.page, Qt::Key_F3);
    // F4 during an insertion is refused with the first message, and the mode stays I.
    press(p.page, Qt::Key_F4);
    click(p.page, QStringLiteral("b_cancelar_itens"));
    p.page.grid()->setCurrentIndex(p.page.model().index(0, 0));
    press(p.page, Qt::Key_F4);
    // F3 during an alteration is refused with the second message.
    press(p.page, Qt::Key_F3);
    QCOMPARE(p.page.modo(), u'A');
    click(p.page, QStringLiteral("b_cancelar_itens"));
    // Entry 2 has no items, so the grid has no current row and F4 gets the third message.
    p.page.setHeader(chave(2)); // an entry without items
    press(p.page, Qt::Key_F4);
    // Exactly three messages, in the order of the refusals. The first F3, the cancels and
    // setHeader add none.
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("ATENÇÃO: O sistema esta em modo de inserção, cancele primeiro."),
                          QStringLiteral("ATENÇÃO: O sistema esta em modo de alteração, cancele primeiro."),
                          QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para manutenção.")}));
}

void TestManutItens::erroDoBancoAoGravar()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    addItem(f, 1, 1, 10, QStringLiteral("1"), QStringLiteral("20"));
    // The server refuses one material, as a rule of the warehouse's might.
    f.exec(QStringLiteral("create exception ex_material_bloqueado 'Material bloqueado pelo almoxarifado'"));
    f.exec(QStringLiteral("create trigger tr_bloqueio for vkl_itens_manut_veic before insert or update as begin "
                          "if (new.imtv_material = 14) then exception ex_material_bloqueado; end"));
    ScriptedDialogService dialogs;
    Pagina p(f);
    press(p.page, Qt::Key_F3);
    digitarItem(p.page, QStringLiteral("14"), QStringLiteral("2"));
    typeInto(p.page, QStringLiteral("t_valor"), QStringLiteral("15"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    // Accepts one error dialog whatever its text; the text is checked after the save.
    dialogs.expectAnyError();
    click(p.page, QStringLiteral("b_gravar_itens"));
    QVERIFY(dialogs.lastMessage().text.contains(QStringLiteral("Material bloqueado pelo almoxarifado")));
    // Nothing half-written: the other item and the total as they were; the typing still there.
    QCOMPARE(itens(f, 1), QStringList{QStringLiteral("1 10 1.00 20.00 0/0/0")});
    QCOMPARE(total(f, 1), QStringLiteral("20.00"));
    // Only entry 1's header exists; the failed save wrote no new one.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_manut_veic")), 1);
    QCOMPARE(p.page.modo(), u'I');
    QCOMPARE(texto(p.page, QStringLiteral("t_material")), QStringLiteral("14"));
    // The failed save's transaction is not left open on the fixture's connection.
    QVERIFY(!f.transacao->inTransaction());

    // The window stays usable: another material goes in.
    typeInto(p.page, QStringLiteral("t_material"), QStringLiteral("10"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));
    QCOMPARE(total(f, 1), QStringLiteral("35.00"));
}

void TestManutItens::totalQueEstouraAColuna()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    // An item worth all but 0.07 of what the total column holds.
    f.exec(QStringLiteral("insert into vkl_itens_manut_veic values(2026, 1, 1, 1, 10, 1, 92233720368547758.00, 0, 0, 0)"));
    ScriptedDialogService dialogs;
    Pagina p(f);
    press(p.page, Qt::Key_F3);
    digitarItem(p.page, QStringLiteral("15"), QStringLiteral("1"));
    typeInto(p.page, QStringLiteral("t_valor"), QStringLiteral("0,08"));
    click(p.page, QStringLiteral("b_gravar_itens"));
    QCOMPARE(dialogs.texts(Kind::Information),
             QStringList{QStringLiteral("Valor total deste item faria o valor total da manutenção ultrapassar o limite "
                                        "permitido. O item não foi gravado.")});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_valor"));
    QCOMPARE(itens(f, 1).size(), 1);
    // The stored total and the item count are unchanged.
    QCOMPARE(total(f, 1), QStringLiteral("92233720368547758.00"));

    // Up to the column's last cent it fits.
    typeInto(p.page, QStringLiteral("t_valor"), QStringLiteral("0,07"));
    dialogs.expectQuestion(QStringLiteral("Confirma o inclusão do novo item da manutenção...?"), true);
    click(p.page, QStringLiteral("b_gravar_itens"));
    QCOMPARE(total(f, 1), QStringLiteral("92233720368547758.07"));
}

// QTEST_MAIN builds the QApplication that the widgets and focus checks need, and runs every
// private slot.
QTEST_MAIN(TestManutItens)
#include "tst_manut_itens.moc"
