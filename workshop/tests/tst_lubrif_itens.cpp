// The items page of a lubrication record on a real database: items of the parts-and-services
// table typed, altered and deleted, the next change and the value proposed from the table entry,
// the checks in their order, and another record's items left alone.
#include "workshop/lubrificacao/LubrifItens.h"

#include "ordserv_fixture.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/testsupport/ScriptedDialogService.h"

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

// The question each item save asks. expectQuestion answers it yes. A save stopped by a check asks
// nothing, so validacao sets up no question for it.
const QString kIncluir = QStringLiteral("Confirma a inclusão do novo item da lubrificação.");

void seedLubrif(RegistryFixture &f)
{
    seedOficina(f);
    // 5: oil, changed every 10000 km at 32.50 a litre; 6: grease, no interval; 7: filter.
    f.exec(QStringLiteral("insert into vkl_tabela values(5, 'OLEO MOTOR', '01', 'S', 10000, 32.50)"));
    f.exec(QStringLiteral("insert into vkl_tabela values(6, 'GRAXA', '01', 'N', 0, 12.00)"));
    f.exec(QStringLiteral("insert into vkl_tabela values(7, 'FILTRO DE OLEO', '01', 'S', 5000, 45.90)"));
    // Records 1 A and 1 B share year and number and differ only in complement. B's one item,
    // seeded below, is what every test expects to find unchanged at the end.
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2026, 1, 'A', 1, 1, '2026-03-10', 15000)"));
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2026, 1, 'B', 1, 1, '2026-03-11', 15100)"));
    f.exec(QStringLiteral("insert into vkl_itens_cad_lub values(2026, 1, 'B', 1, 0, 6, 'OUTRA', 1, 12, null)"));
}

// The record key handed to the page: year 2026, number 1, and the given complement, bound under
// the parameter names the page's queries use.
Bindings chave(const QString &compl_)
{
    return {{QStringLiteral(":p_ano"), 2026}, {QStringLiteral(":p_nro"), 1}, {QStringLiteral(":p_compl"), compl_}};
}

QStringList itens(const RegistryFixture &f)
{
    // coalesce turns a missing specification into empty text, which shows as the double space in
    // the A2 line. Ordering by complement and item puts B's item last.
    return f.column(QStringLiteral("select icl_compl || icl_item || ' ' || icl_tabela || ' ' || coalesce(icl_especif, "
                                   "'') || ' ' || icl_quant || ' ' || icl_valor || ' ' || icl_km_prox from "
                                   "vkl_itens_cad_lub order by icl_compl, icl_item"));
}

QString texto(QWidget &w, const QString &name)
{
    return child<QLineEdit>(w, name)->text();
}

// Table entry and quantity typed, moving on with Enter into the value, where values are proposed.
void digitar(LubrifItens &page, const QString &tabela, const QString &quant)
{
    typeInto(page, QStringLiteral("t_tabela"), tabela);
    press(page, Qt::Key_Return);
    typeInto(page, QStringLiteral("t_quant"), quant);
    // Only the focus moves into t_valor and nothing is typed there, so whatever it holds
    // afterwards was proposed by the page.
    child<QLineEdit>(page, QStringLiteral("t_valor"))->setFocus(Qt::TabFocusReason);
}

struct Pagina {
    Pagina(RegistryFixture &f, qint64 km) : page(f.env)
    {
        page.resize(800, 500);
        showActive(page);
        // The header odometer is the base of every proposed next change, so entry 5 with its 10000
        // interval gives 15000 + 10000 = 25000.
        page.setKmCabecalho(km);
        // Only 1 A's key is set. The grid therefore lists just that record's items, two rows after
        // the two inserts, although B's item shares year and number.
        page.setHeader(chave(QStringLiteral("A")));
    }
    LubrifItens page;
};

} // namespace

class TestLubrifItens : public QObject {
    Q_OBJECT
private slots:
    void inserirAlterarExcluir();
    void proposta_data();
    void proposta();
    void validacao_data();
    void validacao();
};

void TestLubrifItens::inserirAlterarExcluir()
{
    RegistryFixture f;
    seedLubrif(f);
    ScriptedDialogService dialogs;
    Pagina p(f, 15000);
    // F3 opens insert mode on the items page.
    press(p.page, Qt::Key_F3);
    QCOMPARE(p.page.modo(), u'I');
    digitar(p.page, QStringLiteral("5"), QStringLiteral("4"));
    QCOMPARE(texto(p.page, QStringLiteral("t_descr_tab")), QStringLiteral("OLEO MOTOR"));
    typeInto(p.page, QStringLiteral("t_especif"), QStringLiteral("15w40"));
    dialogs.expectQuestion(kIncluir, true);
    click(p.page, QStringLiteral("b_gravar_i"));
    // Items follow one after the other in mode I.
    QCOMPARE(p.page.modo(), u'I');
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_tabela"));
    digitar(p.page, QStringLiteral("6"), QStringLiteral("0,5"));
    // 15000 equals the header odometer, and the save accepts it. validacao shows that 14999 is
    // refused.
    typeInto(p.page, QStringLiteral("t_km_prox"), QStringLiteral("15000"));
    dialogs.expectQuestion(kIncluir, true);
    click(p.page, QStringLiteral("b_gravar_i"));
    // A1: 4 × 32.50 = 130.00, next change 15000 + 10000 = 25000, specification stored uppercased.
    // A2: grease has no interval, so it keeps the typed 15000, and 0,5 × 12.00 = 6.00.
    QCOMPARE(itens(f), (QStringList{QStringLiteral("A1 5 15W40 4.00 130.00 25000"),
                                    QStringLiteral("A2 6  0.50 6.00 15000"), QStringLiteral("B1 6 OUTRA 1.00 12.00 0")}));

    click(p.page, QStringLiteral("b_cancelar_i"));
    QCOMPARE(p.page.model().rowCount(), 2);
    p.page.grid()->setFocus();
    // Row 0 is A1, the first item saved.
    p.page.grid()->setCurrentIndex(p.page.model().index(0, 0));
    press(p.page, Qt::Key_F4);
    QCOMPARE(p.page.modo(), u'A');
    typeInto(p.page, QStringLiteral("t_tabela"), QStringLiteral("7"));
    press(p.page, Qt::Key_Return);
    typeInto(p.page, QStringLiteral("t_quant"), QStringLiteral("1"));
    // Entered again, the value is proposed again from the entry now named.
    child<QLineEdit>(p.page, QStringLiteral("t_valor"))->setFocus(Qt::TabFocusReason);
    // The value is 1 × 45.90, typed with a decimal comma.
    QCOMPARE(texto(p.page, QStringLiteral("t_valor")), QStringLiteral("45,90"));
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração do item da lubrificação."), true);
    click(p.page, QStringLiteral("b_alterar_i"));
    QCOMPARE(p.page.modo(), u'N');
    // Row 1 is A2, the grease item.
    p.page.grid()->setCurrentIndex(p.page.model().index(1, 0));
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão do item da lubrificação."), true);
    click(p.page, QStringLiteral("b_excluir_i"));
    // A1 keeps its specification 15W40, while entry, quantity, value and next change follow entry
    // 7: 15000 + 5000 = 20000.
    QCOMPARE(itens(f), (QStringList{QStringLiteral("A1 7 15W40 1.00 45.90 20000"),
                                    QStringLiteral("B1 6 OUTRA 1.00 12.00 0")}));
}

void TestLubrifItens::proposta_data()
{
    QTest::addColumn<qint64>("km");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("kmProx");

    // 2 × 32.50 = 65,00. Grease: 3 × 12.00 = 36,00 and the next change stays empty. No quantity
    // gives no value, but the interval still gives 20000. Odometer 0: 0 + 10000 = 10000, and 1,25
    // × 32.50 = 40,625, expected as 40,63.
    QTest::newRow("interval past the odometer") << qint64(15000) << "5" << "2" << "65,00" << "25000";
    QTest::newRow("no interval: next change untouched") << qint64(15000) << "6" << "3" << "36,00" << "";
    QTest::newRow("no quantity: no value") << qint64(15000) << "7" << "" << "" << "20000";
    QTest::newRow("record without odometer") << qint64(0) << "5" << "1,25" << "40,63" << "10000";
}

void TestLubrifItens::proposta()
{
    QFETCH(qint64, km);
    QFETCH(QString, tabela);
    QFETCH(QString, quant);
    RegistryFixture f;
    seedLubrif(f);
    ScriptedDialogService dialogs;
    Pagina p(f, km);
    press(p.page, Qt::Key_F3);
    digitar(p.page, tabela, quant);
    QTEST(texto(p.page, QStringLiteral("t_valor")), "valor");
    QTEST(texto(p.page, QStringLiteral("t_km_prox")), "kmProx");
}

void TestLubrifItens::validacao_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("kmProx");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");

    // Each row spoils one field of an otherwise valid item and names the single message and the
    // field that must then hold the focus. An empty next change gets the same message as 14999,
    // below the 15000 odometer.
    QTest::newRow("no entry") << "" << "1" << "1" << "20000" << "Código da tabela deve ser informado." << "t_tabela";
    QTest::newRow("entry not registered") << "99" << "1" << "1" << "20000" << "Código da tabela não está cadastrado."
                                          << "t_tabela";
    QTest::newRow("no quantity") << "5" << "" << "1" << "20000" << "Quantidade deve ser informada." << "t_quant";
    QTest::newRow("no value") << "5" << "1" << "" << "20000" << "Valor deve ser informado." << "t_valor";
    QTest::newRow("next change behind the odometer")
        << "5" << "1" << "1" << "14999" << "Kilometragem da próxima troca está menor do que a atual." << "t_km_prox";
    QTest::newRow("next change left empty")
        << "5" << "1" << "1" << "" << "Kilometragem da próxima troca está menor do que a atual." << "t_km_prox";
}

void TestLubrifItens::validacao()
{
    QFETCH(QString, tabela);
    QFETCH(QString, quant);
    QFETCH(QString, valor);
    QFETCH(QString, kmProx);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    RegistryFixture f;
    seedLubrif(f);
    ScriptedDialogService dialogs;
    Pagina p(f, 15000);
    press(p.page, Qt::Key_F3);
    // Set without moving on, so that the save's checks are the ones that speak.
    for (const auto &[campo, texto] : {std::pair{QStringLiteral("t_tabela"), tabela},
                                       std::pair{QStringLiteral("t_quant"), quant},
                                       std::pair{QStringLiteral("t_valor"), valor},
                                       std::pair{QStringLiteral("t_km_prox"), kmProx}})
        child<QLineEdit>(p.page, campo)->setText(texto);
    // The fields were set directly, so the only check that runs is the one inside the save.
    click(p.page, QStringLiteral("b_gravar_i"));
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{mensagem});
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // One row is B's seeded item, so nothing was saved.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_itens_cad_lub")), 1);
}

QTEST_MAIN(TestLubrifItens)
#include "tst_lubrif_itens.moc"
