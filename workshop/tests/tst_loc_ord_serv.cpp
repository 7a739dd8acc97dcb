// The service-order lookup on a real database: the orders of the exercise year with the current
// order's items, Localizar by number, text and date, another year loaded with F5, and the order
// picked handed back to the order window.
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"
#include "workshop/ordserv/TF_Loc_Ord_Serv.h"

#include "ordserv_fixture.h"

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

void seedOrdens(RegistryFixture &f)
{
    seedOficina(f);
    f.exec(QStringLiteral("insert into vkl_ord_serv values(2, 2026, 1, 1, '2026-01-05', '09:00', 2, 100, '01', "
                          "null, null, null, null, 0, 'ZE', null, 'C')"));
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2026, 2, 2, '2026-02-07', '10:00', 1, 200, '03', "
                          "null, null, null, null, 3, 'LUIS', null, 'P')"));
    f.exec(QStringLiteral("insert into vkl_ord_serv values(1, 2025, 8, 2, '2025-02-07', '10:00', 1, 50, '02', "
                          "null, null, null, null, 0, 'ANTIGA', null, 'C')"));
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(1, 2026, 2, 1, 'D', 'MOTOR FALHANDO', 0, 0, 0)"));
    f.exec(QStringLiteral("insert into vkl_itens_ord_serv values(1, 2026, 2, 1, 'S', 'VELAS TROCADAS', 2026, 45, 2)"));
}

// The text a column shows, after its display rule.
QString cell(const LookupModel &m, int row, int column)
{
    return m.data(m.index(row, column), Qt::DisplayRole).toString();
}

// Selects the search field by its index in the seventeen, types the value and presses Localizar.
void procurar(TF_Loc_Ord_Serv &w, int campo, const QString &valor)
{
    child<QComboBox>(w, QStringLiteral("t_campo"))->setCurrentIndex(campo);
    child<QLineEdit>(w, QStringLiteral("t_valor_pesq"))->setText(valor);
    click(w, QStringLiteral("b_localizar"));
}

} // namespace

class TestLocOrdServ : public QObject {
    Q_OBJECT
private slots:
    void listaItensELocalizar();
    void outroExercicio();
    void devolveAOrdem();
};

// Ordered by company, row 0 is company 1's order 2: defect type "03", motivo P. Row 1 is company
// 2's order 1. Row 0 has two items, and the memo follows the current item.
void TestLocOrdServ::listaItensELocalizar()
{
    RegistryFixture f;
    seedOrdens(f);
    ScriptedDialogService dialogs;
    TF_Loc_Ord_Serv w(*f.transacao, 2026);
    showActive(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("G.K - Localizar Ordem de Serviço"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("t_campo"))->count(), 17);
    // The exercise's orders by company; the first order's items below, none.
    const LookupModel &m = w.model();
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(cell(m, 0, 2), QStringLiteral("1"));
    QCOMPARE(cell(m, 0, 13), QStringLiteral("Mecânico e Elétrico"));
    QCOMPARE(cell(m, 0, 21), QStringLiteral("PREVENTIVA"));
    QCOMPARE(cell(m, 1, 21), QStringLiteral("CORRETIVA"));
    QCOMPARE(w.itens().rowCount(), 2);
    QCOMPARE(child<QPlainTextEdit>(w, QStringLiteral("t_descr"))->toPlainText(), QStringLiteral("MOTOR FALHANDO"));
    child<QTableView>(w, QStringLiteral("Lista_Ios"))->setCurrentIndex(w.itens().index(1, 0));
    QCOMPARE(child<QPlainTextEdit>(w, QStringLiteral("t_descr"))->toPlainText(), QStringLiteral("VELAS TROCADAS"));

    // Localizar, each field ordering the list by its column: a number, the beginning of a text, a
    // date; a bad value and one not found.
    procurar(w, 2, QStringLiteral("2"));
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(w.itens().rowCount(), 2);
    procurar(w, 15, QStringLiteral("Z"));
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(cell(m, 1, 20), QStringLiteral("ZE"));
    QCOMPARE(w.itens().rowCount(), 0);
    procurar(w, 6, QStringLiteral("07/02/2026"));
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(cell(m, 1, 20), QStringLiteral("LUIS"));
    procurar(w, 6, QStringLiteral("31/02/2026"));
    procurar(w, 2, QStringLiteral("9"));
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("Valor da pesquisa é inválido referente ao campo escolhido"),
                          QStringLiteral("Nenhum registro foi localizado com o valor fornecido.")}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_valor_pesq"));
}

// F5 opens the year panel. An empty year and a two-digit year are refused and 2026 stays shown.
// 2025 closes the panel and lists its one order, number 8.
void TestLocOrdServ::outroExercicio()
{
    RegistryFixture f;
    seedOrdens(f);
    ScriptedDialogService dialogs;
    TF_Loc_Ord_Serv w(*f.transacao, 2026);
    showActive(w);
    w.grid()->setFocus();
    press(w, Qt::Key_F5);
    QVERIFY(child<QWidget>(w, QStringLiteral("pn_carregar_exerc"))->isVisible());
    auto *ano = child<QLineEdit>(w, QStringLiteral("t_ano_troca"));
    click(w, QStringLiteral("b_ok"));
    ano->setText(QStringLiteral("25"));
    click(w, QStringLiteral("b_ok"));
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("Ano deve ser informado."), QStringLiteral("Ano deve ter quatro digitos.")}));
    QCOMPARE(w.anoMostrado(), 2026);
    ano->setText(QStringLiteral("2025"));
    click(w, QStringLiteral("b_ok"));
    QCOMPARE(w.anoMostrado(), 2025);
    QVERIFY(!child<QWidget>(w, QStringLiteral("pn_carregar_exerc"))->isVisible());
    QCOMPARE(w.model().rowCount(), 1);
    QCOMPARE(cell(w.model(), 0, 1), QStringLiteral("8"));
}

// The scripted lookup takes row 1, which ordered by company is company 2's order 1, and Return
// captures it. F2 from t_nro fills company, number and year. Two Returns carry focus past t_ano to
// t_motivo, which loads the order into 'A'.
void TestLocOrdServ::devolveAOrdem()
{
    RegistryFixture f;
    seedOrdens(f);
    ScriptedDialogService dialogs;
    TF_Cad_Ord_Serv w(f.env);
    showActive(w);
    dialogs.expectExec(QStringLiteral("TF_Loc_Ord_Serv"), [](QDialog &d) {
        auto &loc = static_cast<TF_Loc_Ord_Serv &>(d);
        loc.grid()->setFocus();
        loc.grid()->setCurrentIndex(loc.model().index(1, 0));
        QTest::keyClick(loc.grid(), Qt::Key_Return);
        return loc.result();
    });
    child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(child<QComboBox>(w, QStringLiteral("t_empr"))->currentText(), QStringLiteral("000002 - SAAE"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("t_nro"))->text(), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("t_ano"))->text(), QStringLiteral("2026"));
    // Moving on loads it.
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Return);
    QCOMPARE(w.modo(), u'A');
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("t_mecanico"))->text(), QStringLiteral("ZE"));

    // Sair hands nothing back and leaves the fields as they were.
    dialogs.expectExec(QStringLiteral("TF_Loc_Ord_Serv"), [](QDialog &d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    // Cancelling returns to 'N', since F2 is refused while altering. The rejected lookup then
    // captures nothing, and t_nro stays as the cancel left it, empty.
    click(w, QStringLiteral("b_cancelar_cad"));
    child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("t_nro"))->text(), QString());
    QCOMPARE(dialogs.pendingQuestions(), 0);
}

QTEST_MAIN(TestLocOrdServ)
#include "tst_loc_ord_serv.moc"
