// The lubrication window on a real database: a record identified by number and complement in the
// exercise year, numbered when left empty, saved with the vehicle's standard driver proposed and
// going on to its items; loaded, altered and deleted with its items; the header's checks in their
// order, the odometer check and the keys' refusals.
#include "workshop/lubrificacao/LubrifItens.h"
#include "workshop/lubrificacao/TF_Cad_Lubrif.h"
#include "workshop/lubrificacao/TF_Loc_Lubrif.h"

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

const QString kIncluir = QStringLiteral("Confirma a inclusão da nova lubrificação.");

QString focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QString texto(QWidget &w, const QString &name)
{
    return child<QLineEdit>(w, name)->text();
}

void seedLubrif(RegistryFixture &f)
{
    seedOficina(f);
    f.exec(QStringLiteral("update vkl_veiculos set ve_motorista_padrao = 2 where ve_cod = 1"));
    f.exec(QStringLiteral("insert into vkl_tabela values(5, 'OLEO MOTOR', '01', 'S', 10000, 32.50)"));
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2026, 3, 'A', 1, 1, '2026-03-10', 15000)"));
    f.exec(QStringLiteral("insert into vkl_itens_cad_lub values(2026, 3, 'A', 1, 25000, 5, null, 4, 130, null)"));
    // An item of number 3 A of the year before, which no record of this year touches.
    f.exec(QStringLiteral("insert into vkl_itens_cad_lub values(2025, 3, 'A', 1, 25000, 5, null, 4, 130, null)"));
}

// Number and complement typed, the focus moved on into the date, where the record is identified.
void identificar(TF_Cad_Lubrif &w, const QString &nro, const QString &compl_)
{
    typeInto(w, QStringLiteral("t_nro"), nro);
    typeInto(w, QStringLiteral("t_compl"), compl_);
    press(w, Qt::Key_Return);
}

void cabecalho(TF_Cad_Lubrif &w, const QString &km)
{
    typeInto(w, QStringLiteral("t_data"), QStringLiteral("20032026"));
    typeInto(w, QStringLiteral("t_veic"), QStringLiteral("A-100"));
    press(w, Qt::Key_Return); // into t_km: the standard driver proposed
    typeInto(w, QStringLiteral("t_km"), km);
}

QStringList registros(const RegistryFixture &f)
{
    return f.column(QStringLiteral("select cl_ano || '/' || cl_nro || cl_compl || ' ' || cl_veic || ' ' || "
                                   "cl_motorista || ' ' || cl_data || ' ' || cl_km from vkl_cad_lub order by cl_ano, "
                                   "cl_nro, cl_compl"));
}

} // namespace

class TestLubrif : public QObject {
    Q_OBJECT
private slots:
    void novosRegistros();
    void carregarAlterarExcluir();
    void validacao();
    void localizar();
};

void TestLubrif::novosRegistros()
{
    RegistryFixture f;
    seedLubrif(f);
    ScriptedDialogService dialogs;
    TF_Cad_Lubrif w(f.env);
    showActive(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("G.K - Cadastro de Lubrificação"));
    QCOMPARE(focused(), QStringLiteral("t_nro"));

    // No number: a new record of the exercise, complement A.
    identificar(w, QString(), QString());
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(texto(w, QStringLiteral("t_compl")), QStringLiteral("A"));
    cabecalho(w, QStringLiteral("16000"));
    QCOMPARE(texto(w, QStringLiteral("t_motorista")), QStringLiteral("2"));
    QCOMPARE(texto(w, QStringLiteral("t_apelido_motorista")), QStringLiteral("PEDRO"));
    QCOMPARE(texto(w, QStringLiteral("t_pertence")), QStringLiteral("01 - Empresa"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(texto(w, QStringLiteral("t_nro")), QStringLiteral("4"));
    // On to its first item, the next change proposed from the record's odometer.
    QVERIFY(w.naPaginaDeItens());
    QCOMPARE(w.itens().modo(), u'I');
    QCOMPARE(focused(), QStringLiteral("t_tabela"));
    typeInto(w, QStringLiteral("t_tabela"), QStringLiteral("5"));
    press(w, Qt::Key_Return);
    typeInto(w, QStringLiteral("t_quant"), QStringLiteral("2"));
    child<QLineEdit>(w, QStringLiteral("t_valor"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(texto(w, QStringLiteral("t_km_prox")), QStringLiteral("26000"));
    dialogs.expectQuestion(QStringLiteral("Confirma a inclusão do novo item da lubrificação."), true);
    click(w, QStringLiteral("b_gravar_i"));
    click(w, QStringLiteral("b_cancelar_i"));
    click(w, QStringLiteral("b_finalizar_i"));
    QVERIFY(!w.naPaginaDeItens());
    QCOMPARE(focused(), QStringLiteral("t_nro"));

    // Number 3 typed with complement B: a second record of that number.
    identificar(w, QStringLiteral("3"), QStringLiteral("b"));
    QCOMPARE(w.modo(), u'I');
    cabecalho(w, QStringLiteral("16000"));
    dialogs.expectQuestion(kIncluir, true);
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(registros(f), (QStringList{QStringLiteral("2026/3A 1 1 2026-03-10 15000"),
                                        QStringLiteral("2026/3B 1 2 2026-03-20 16000"),
                                        QStringLiteral("2026/4A 1 2 2026-03-20 16000")}));
    QCOMPARE(f.column(QStringLiteral("select icl_ano || '/' || icl_nro || icl_compl || icl_item || ' ' || icl_km_prox "
                                     "|| ' ' || icl_valor from vkl_itens_cad_lub order by icl_ano, icl_nro, icl_compl, "
                                     "icl_item")),
             (QStringList{QStringLiteral("2025/3A1 25000 130.00"), QStringLiteral("2026/3A1 25000 130.00"),
                          QStringLiteral("2026/4A1 26000 65.00")}));
}

void TestLubrif::carregarAlterarExcluir()
{
    RegistryFixture f;
    seedLubrif(f);
    ScriptedDialogService dialogs;
    TF_Cad_Lubrif w(f.env);
    showActive(w);
    press(w, Qt::Key_F5);
    identificar(w, QStringLiteral("3"), QString());
    QCOMPARE(w.modo(), u'A');
    QVERIFY(!child<QLineEdit>(w, QStringLiteral("t_nro"))->isEnabled());
    QCOMPARE(texto(w, QStringLiteral("t_veic")), QStringLiteral("A-100"));
    QCOMPARE(texto(w, QStringLiteral("t_nome_motorista")), QStringLiteral("JOAO DA SILVA"));
    press(w, Qt::Key_F3);

    // Altered: an odometer below earlier records is no matter for a record already saved; entering
    // the odometer proposes the vehicle's standard driver (2) again.
    typeInto(w, QStringLiteral("t_km"), QStringLiteral("100"));
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração da lubrificação atual."), true);
    click(w, QStringLiteral("b_alterar_cad"));
    QCOMPARE(registros(f), QStringList{QStringLiteral("2026/3A 1 2 2026-03-10 100")});
    QCOMPARE(focused(), QStringLiteral("t_data"));

    press(w, Qt::Key_F5);
    QVERIFY(w.naPaginaDeItens());
    QCOMPARE(w.itens().model().rowCount(), 1);
    click(w, QStringLiteral("b_finalizar_i"));
    identificar(w, QStringLiteral("3"), QStringLiteral("A"));
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão da lubrificação atual."), true);
    click(w, QStringLiteral("b_excluir_cad"));
    QCOMPARE(registros(f), QStringList());
    // Only the deleted record's items went with it.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_itens_cad_lub")), 1);
    QCOMPARE(w.modo(), u'N');
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{QStringLiteral("ATENÇÃO: Não foi carregado nenhuma lubrificação para manutenção dos itens."),
                          QStringLiteral("ATENÇÃO: O sistema está em modo de inserção ou alteração, cancele "
                                         "primeiro.")}));
}

void TestLubrif::validacao()
{
    RegistryFixture f;
    seedLubrif(f);
    // A later record of 2025 with a higher reading; the latest by date is what counts.
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2025, 9, 'A', 1, 1, '2026-03-15', 15500)"));
    ScriptedDialogService dialogs;
    TF_Cad_Lubrif w(f.env);
    showActive(w);
    identificar(w, QString(), QString());
    press(w, Qt::Key_F5);
    click(w, QStringLiteral("b_gravar_cad"));
    typeInto(w, QStringLiteral("t_data"), QStringLiteral("20032026"));
    click(w, QStringLiteral("b_gravar_cad"));
    child<QLineEdit>(w, QStringLiteral("t_veic"))->setText(QStringLiteral("Z-9"));
    click(w, QStringLiteral("b_gravar_cad"));
    child<QLineEdit>(w, QStringLiteral("t_veic"))->setText(QStringLiteral("A-100"));
    child<QLineEdit>(w, QStringLiteral("t_km"))->setText(QStringLiteral("15499"));
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(texto(w, QStringLiteral("t_km")), QStringLiteral("15500"));
    // The focus on the odometer proposed the standard driver: taken away again.
    child<QLineEdit>(w, QStringLiteral("t_motorista"))->setText(QString());
    click(w, QStringLiteral("b_gravar_cad"));
    child<QLineEdit>(w, QStringLiteral("t_motorista"))->setText(QStringLiteral("9"));
    click(w, QStringLiteral("b_gravar_cad"));
    QCOMPARE(focused(), QStringLiteral("t_motorista"));
    QCOMPARE(dialogs.texts(Kind::Information),
             (QStringList{
                 QStringLiteral("ATENÇÃO: O sistema está em modo de inserção, termine a inclusão do novo registro ou "
                                "cancele."),
                 QStringLiteral("Data deve ser informada corretamente."),
                 QStringLiteral("Número do veículo deve ser informado."),
                 QStringLiteral("Número do veículo não está cadastrado."),
                 QStringLiteral("A kilometragem está menor que da última lubrificação deste veículo.\r\r"
                                "Kilometragem anterior -> 15500"),
                 QStringLiteral("Código do motorista deve ser informado."),
                 QStringLiteral("Código do motorista não está cadastrado.")}));
    QCOMPARE(registros(f).size(), 2);
}

void TestLubrif::localizar()
{
    RegistryFixture f;
    seedLubrif(f);
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2026, 1, 'A', 2, 2, '2026-01-10', 500)"));
    f.exec(QStringLiteral("insert into vkl_cad_lub values(2025, 9, 'C', 1, 2, '2025-05-10', 900)"));
    f.exec(QStringLiteral("update vkl_itens_cad_lub set icl_obs = 'TROCA COMPLETA' where icl_ano = 2026"));
    ScriptedDialogService dialogs;
    TF_Cad_Lubrif w(f.env);
    showActive(w);

    // The exercise's records in key order, which a search field does not change; the current
    // record's items below with the memo of the current item.
    QStringList visto; // what the lookup showed, checked once it closed
    dialogs.expectExec(QStringLiteral("TF_Loc_Lubrif"), [&visto](QDialog &d) {
        auto &loc = static_cast<TF_Loc_Lubrif &>(d);
        visto << loc.windowTitle() << QString::number(loc.model().rowCount());
        child<QComboBox>(loc, QStringLiteral("t_campo"))->setCurrentIndex(5);
        child<QLineEdit>(loc, QStringLiteral("t_valor_pesq"))->setText(QStringLiteral("JOAO"));
        click(loc, QStringLiteral("b_localizar"));
        visto << QString::number(loc.currentRow())
              << loc.model().data(loc.model().index(1, 1), Qt::DisplayRole).toString()
              << QString::number(loc.itens().rowCount())
              << child<QPlainTextEdit>(loc, QStringLiteral("t_descr"))->toPlainText();
        QTest::keyClick(loc.grid(), Qt::Key_Return);
        return loc.result();
    });
    child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(visto, (QStringList{QStringLiteral("G.K - Localizar Lubrificação"), QStringLiteral("2"),
                                 QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"),
                                 QStringLiteral("TROCA COMPLETA")}));
    QCOMPARE(texto(w, QStringLiteral("t_nro")), QStringLiteral("3"));
    QCOMPARE(texto(w, QStringLiteral("t_compl")), QStringLiteral("A"));
    child<QLineEdit>(w, QStringLiteral("t_compl"))->setFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(w.modo(), u'A');
    click(w, QStringLiteral("b_cancelar_cad"));

    // A record of another year, picked after F5, is identified in the exercise: a new record.
    visto.clear();
    dialogs.expectExec(QStringLiteral("TF_Loc_Lubrif"), [&visto](QDialog &d) {
        auto &loc = static_cast<TF_Loc_Lubrif &>(d);
        showActive(loc); // the panel loads the year as the focus leaves it
        loc.grid()->setFocus();
        press(loc, Qt::Key_F5);
        child<QLineEdit>(loc, QStringLiteral("t_ano_troca"))->setText(QStringLiteral("2025"));
        click(loc, QStringLiteral("b_ok"));
        visto << QString::number(loc.anoMostrado()) << QString::number(loc.model().rowCount());
        QTest::keyClick(loc.grid(), Qt::Key_Return);
        return loc.result();
    });
    child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(visto, (QStringList{QStringLiteral("2025"), QStringLiteral("1")}));
    QCOMPARE(texto(w, QStringLiteral("t_nro")), QStringLiteral("9"));
    QCOMPARE(texto(w, QStringLiteral("t_compl")), QStringLiteral("C"));
    showActive(w); // the lookup was shown over it
    child<QLineEdit>(w, QStringLiteral("t_compl"))->setFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(w.modo(), u'I');
    QCOMPARE(w.chave().value(0).second.toInt(), 2026);
}

QTEST_MAIN(TestLubrif)
#include "tst_lubrif.moc"
