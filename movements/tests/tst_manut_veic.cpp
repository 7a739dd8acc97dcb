// The maintenance window driven as a clerk would, on a real database: an entry saved with its
// duration, its items typed on the items page with the entry's total shown after each, the checks
// of an entry in their order and words, an entry deleted with its items, and the entry printed.
#include "movements/manutencao/ManutItens.h"
#include "movements/manutencao/TF_Cad_Movto_Manut.h"

#include "manut_fixture.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/TextPrinter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::movements::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::fleet::testing::set;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Confirmation texts asked before saving a new entry and a new item. expectQuestion matches the
// question by this exact text.
const QString kIncluir = QStringLiteral("Confirma o inclusão da nova manutenção...?");
const QString kIncluirItem = QStringLiteral("Confirma o inclusão do novo item da manutenção...?");

// Every entry of vehicle 1 as "ano/seq motorista hrs forn situa tipo serv total".
QStringList entradas(const RegistryFixture &f)
{
    // Fields joined in this order so each entry compares as one string. An entry saved with an
    // empty supplier shows 0 here.
    return f.column(QStringLiteral("select mtv_ano || '/' || mtv_seq || ' ' || mtv_motorista || ' ' || mtv_hrs_manut || "
                                   "' ' || mtv_forn || ' ' || mtv_situa || ' ' || mtv_tipo || ' ' || mtv_serv_terc || "
                                   "' ' || mtv_vr_total from vkl_manut_veic where mtv_veic = 1 order by mtv_ano, mtv_seq"));
}

// Text of the line edit named `name`, with a comma as the decimal separator: 42,75.
QString texto(const QWidget &w, const QString &name)
{
    return child<QLineEdit>(w, name)->text();
}

struct Janela {
    // Typing A-100 and Enter loads that vehicle's entries. With none in the exercise, the window
    // is left in mode I. With some, it shows the last one in mode N, as excluirEntradaLevaOsItens
    // and excluirAUnicaEntrada show.
    explicit Janela(RegistryFixture &f) : w(f.env)
    {
        showActive(w);
        typeInto(w, QStringLiteral("t_nro_veic"), QStringLiteral("A-100"));
        press(w, Qt::Key_Return);
    }
    TF_Cad_Movto_Manut w;
};

// Dates and times are set with set(); cause and supplier are typed as the user does. An empty
// `forn` leaves the supplier blank, which is saved as 0.
void preencher(QWidget &w, const QString &dtEntr, const QString &hrEntr, const QString &dtSaida, const QString &hrSaida,
               const QString &causa, const QString &forn)
{
    set(w, QStringLiteral("t_dt_entr"), dtEntr);
    set(w, QStringLiteral("t_hr_entr"), hrEntr);
    set(w, QStringLiteral("t_dt_saida"), dtSaida);
    set(w, QStringLiteral("t_hr_saida"), hrSaida);
    typeInto(w, QStringLiteral("t_causa"), causa);
    typeInto(w, QStringLiteral("t_forn"), forn);
}

} // namespace

// Each private slot runs on a fresh RegistryFixture. The _data slots give rows to the slot of the
// same name, which runs once per row.
class TestManutVeic : public QObject {
    Q_OBJECT
private slots:
    void entradaComItensETotal();
    void verificacoes_data();
    void verificacoes();
    void excluirEntradaLevaOsItens();
    void excluirAUnicaEntrada();
    void imprimeAEntradaMostrada();
    void pesquisa_data();
    void pesquisa();
};

void TestManutVeic::entradaComItensETotal()
{
    RegistryFixture f;
    seedManut(f);
    ScriptedDialogService dialogs;
    Janela j(f);
    // A vehicle without entries in the exercise goes straight to its first entry.
    QCOMPARE(j.w.modo(), u'I');
    // The vehicle's standard driver, a stopped vehicle, mechanical, no third-party service.
    QCOMPARE(texto(j.w, QStringLiteral("t_motorista")), QStringLiteral("1"));
    QCOMPARE(texto(j.w, QStringLiteral("t_nome_mot")), QStringLiteral("JOAO DA SILVA"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_motorista"));
    // Exit is one day and 2 h 30 min after entry.
    preencher(j.w, QStringLiteral("10/03/2026"), QStringLiteral("08:00"), QStringLiteral("11/03/2026"),
              QStringLiteral("10:30"), QStringLiteral("3"), QString());
    // The typed 99 is overwritten. The saved hours come from the moments: 24 + 2 h 30 min, written
    // as 26.30.
    typeInto(j.w, QStringLiteral("t_hrs_manut"), QStringLiteral("99"));
    dialogs.expectQuestion(kIncluir, true);
    click(j.w, QStringLiteral("b_gravar"));
    // The duration as the moments give it, the empty supplier as 0, the total 0.
    QCOMPARE(entradas(f), QStringList{QStringLiteral("2026/1 1 26.30 0 P M N 0.00")});

    // The new entry goes on to its first item.
    QVERIFY(j.w.naPaginaDeItens());
    // Only the first 26 characters are compared: the vehicle code and model.
    QCOMPARE(child<QLabel>(j.w, QStringLiteral("lb_veiculo_itens"))->text().left(26),
             QStringLiteral("Veículo: A-100 - MODELO 1 "));
    QCOMPARE(j.w.itens().modo(), u'I');
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_material"));
    typeInto(j.w, QStringLiteral("t_material"), QStringLiteral("10"));
    press(j.w, Qt::Key_Return);
    typeInto(j.w, QStringLiteral("t_quant"), QStringLiteral("3"));
    press(j.w, Qt::Key_Return);
    dialogs.expectQuestion(kIncluirItem, true);
    click(j.w, QStringLiteral("b_gravar_itens"));
    // The entry's total shown follows each saved item: 42,75 here, then 42.75 + 10 = 52,75.
    QCOMPARE(texto(j.w, QStringLiteral("t_vr_total")), QStringLiteral("42,75"));
    typeInto(j.w, QStringLiteral("t_material"), QStringLiteral("15"));
    press(j.w, Qt::Key_Return);
    typeInto(j.w, QStringLiteral("t_quant"), QStringLiteral("1"));
    // The typed 10 replaces the proposed value.
    typeInto(j.w, QStringLiteral("t_valor"), QStringLiteral("10"));
    dialogs.expectQuestion(kIncluirItem, true);
    click(j.w, QStringLiteral("b_gravar_itens"));
    QCOMPARE(texto(j.w, QStringLiteral("t_vr_total")), QStringLiteral("52,75"));
    QCOMPARE(j.w.itens().model().rowCount(), 2);
    // The window does not close over an item being typed.
    j.w.reject();
    QVERIFY(j.w.isVisible());

    // Back on the entry: F3 and F4 on the items page are the items' own.
    click(j.w, QStringLiteral("b_cancelar_itens"));
    click(j.w, QStringLiteral("b_finalizar_itens"));
    QVERIFY(!j.w.naPaginaDeItens());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_nro_veic"));

    // An alteration leaves the total to the database.
    press(j.w, Qt::Key_F4);
    QCOMPARE(j.w.modo(), u'A');
    press(j.w, Qt::Key_F3);
    set(j.w, QStringLiteral("t_situa"), QStringLiteral("R - Reformar"));
    dialogs.expectQuestion(QStringLiteral("Confirma a alteração desta manutenção...?"), true);
    click(j.w, QStringLiteral("b_alterar"));
    // The 52.75 written by the items stays; the alteration changed only the situation, to R.
    QCOMPARE(entradas(f), QStringList{QStringLiteral("2026/1 1 26.30 0 R M N 52.75")});
    QCOMPARE(dialogs.texts(Kind::Information).last(),
             QStringLiteral("ATENÇÃO: O sistema esta em modo de alteração, cancele primeiro."));
}

void TestManutVeic::verificacoes_data()
{
    QTest::addColumn<QString>("dtEntr");
    QTest::addColumn<QString>("hrEntr");
    QTest::addColumn<QString>("dtSaida");
    QTest::addColumn<QString>("hrSaida");
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("forn");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    // Object name of the field that must have focus after the refusal.
    QTest::addColumn<QString>("foco");

    // Equal moments save with 0.00 hours and supplier 7.
    QTest::newRow("no time at all") << "10/03/2026" << "08:00" << "10/03/2026" << "08:00" << "3" << "7" << "" << "";
    // Each refused row breaks one check. In "exit the day before" the exit time is later than the
    // entry time, so only the date check refuses it.
    QTest::newRow("exit a minute before") << "10/03/2026" << "08:00" << "10/03/2026" << "07:59" << "3" << "7"
                                          << "Hora de saída não pode ser menor que a de entrada, quando as datas forem iguais."
                                          << "t_hr_saida";
    QTest::newRow("exit the day before") << "10/03/2026" << "08:00" << "09/03/2026" << "09:00" << "3" << "7"
                                         << "Data de saída não pode ser menor que a data de entrada." << "t_dt_saida";
    // An empty exit date is refused as invalid, not as earlier.
    QTest::newRow("no exit date") << "10/03/2026" << "08:00" << "" << "09:00" << "3" << "7"
                                  << "Data de saída não é valida, deve ser preenchida corretamente." << "t_dt_saida";
    QTest::newRow("no entry time") << "10/03/2026" << "" << "10/03/2026" << "09:00" << "3" << "7"
                                   << "Hora de entrada esta inválida, deve ser preenchida corretamente." << "t_hr_entr";
    QTest::newRow("no cause") << "10/03/2026" << "08:00" << "10/03/2026" << "09:00" << "" << "7"
                              << "Código da causa da manutenção deve ser informado." << "t_causa";
    // 7 is a registered supplier and 99 is not.
    QTest::newRow("unknown supplier") << "10/03/2026" << "08:00" << "10/03/2026" << "09:00" << "3" << "99"
                                      << "Código do fornecedor não está cadastrado." << "t_forn";
}

void TestManutVeic::verificacoes()
{
    QFETCH(QString, mensagem);
    RegistryFixture f;
    seedManut(f);
    Janela j(f);
    ScriptedDialogService dialogs;
    // F3 starts a new entry.
    press(j.w, Qt::Key_F3);
    QFETCH(QString, dtEntr);
    QFETCH(QString, hrEntr);
    QFETCH(QString, dtSaida);
    QFETCH(QString, hrSaida);
    QFETCH(QString, causa);
    QFETCH(QString, forn);
    preencher(j.w, dtEntr, hrEntr, dtSaida, hrSaida, causa, forn);
    // Drops the messages recorded so far, so that only the save's messages are compared.
    dialogs.clearMessages();
    if (mensagem.isEmpty()) {
        dialogs.expectQuestion(kIncluir, true);
        click(j.w, QStringLiteral("b_gravar"));
        QCOMPARE(entradas(f), QStringList{QStringLiteral("2026/1 1 0.00 7 P M N 0.00")});
        return;
    }
    click(j.w, QStringLiteral("b_gravar"));
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{mensagem});
    QTEST(QApplication::focusWidget()->objectName(), "foco");
    QCOMPARE(j.w.modo(), u'I');
    QCOMPARE(entradas(f), QStringList());
}

void TestManutVeic::excluirEntradaLevaOsItens()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    addEntry(f, 2);
    // Entry 1's items total 10 + 20 = 30; entry 2 has one item of 5.
    addItem(f, 1, 1, 10, QStringLiteral("1"), QStringLiteral("10"));
    addItem(f, 1, 2, 15, QStringLiteral("1"), QStringLiteral("20"));
    addItem(f, 2, 1, 14, QStringLiteral("1"), QStringLiteral("5"));
    // An entry of the year before is not browsed in this exercise.
    f.exec(QStringLiteral("insert into vkl_manut_veic select 2025, mtv_seq, mtv_veic, mtv_motorista, mtv_dt_entr, "
                          "mtv_hr_entr, mtv_dt_saida, mtv_hr_saida, mtv_hrs_manut, mtv_km, mtv_situa, mtv_tipo, "
                          "mtv_causa, mtv_forn, mtv_emitente, mtv_serv_terc, mtv_doc, mtv_especif, mtv_obs, 0 from "
                          "vkl_manut_veic where mtv_seq = 1"));
    ScriptedDialogService dialogs;
    Janela j(f);
    // The window opens on the last entry of the exercise, seq 2.
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), 2);
    // b_primeiro lands on 2026/1; the 2025 copy is not browsed.
    click(j.w, QStringLiteral("b_primeiro"));
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_ano")), 2026);
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), 1);
    QCOMPARE(texto(j.w, QStringLiteral("t_vr_total")), QStringLiteral("30,00"));
    QCOMPARE(j.w.itens().model().rowCount(), 2);

    // Deletion is done from alteration mode, entered with F4.
    press(j.w, Qt::Key_F4);
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão desta manutenção...?"), true);
    click(j.w, QStringLiteral("b_excluir"));
    // The entry and its items went in one transaction; the other entry's item stays.
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_manut_veic where mtv_ano = 2026 and mtv_seq = 1")), 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_itens_manut_veic where imtv_seq = 1")), 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_itens_manut_veic where imtv_seq = 2")), 1);
    // The window shows the entry left and only its item.
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), 2);
    // F5 opens the items page of the entry shown.
    press(j.w, Qt::Key_F5);
    QVERIFY(j.w.naPaginaDeItens());
    QCOMPARE(j.w.itens().model().rowCount(), 1);
    QCOMPARE(j.w.itens().model().row(0).integer(QStringLiteral("imtv_material")), 14);
    QCOMPARE(texto(j.w, QStringLiteral("t_vr_total")), QStringLiteral("5,00"));

    // A new entry takes the freed number and starts with no items of the deleted one.
    click(j.w, QStringLiteral("b_finalizar_itens"));
    // F3 starts a new entry once the items page is left.
    press(j.w, Qt::Key_F3);
    preencher(j.w, QStringLiteral("12/03/2026"), QStringLiteral("08:00"), QStringLiteral("12/03/2026"),
              QStringLiteral("09:00"), QStringLiteral("3"), QStringLiteral("7"));
    dialogs.expectQuestion(kIncluir, true);
    click(j.w, QStringLiteral("b_gravar"));
    // The new entry is numbered 3, not the deleted 1, and its items and total start empty.
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), 3);
    QCOMPARE(j.w.itens().model().rowCount(), 0);
    QCOMPARE(texto(j.w, QStringLiteral("t_vr_total")), QStringLiteral("0,00"));
}

void TestManutVeic::excluirAUnicaEntrada()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    addItem(f, 1, 1, 10, QStringLiteral("1"), QStringLiteral("10"));
    ScriptedDialogService dialogs;
    Janela j(f);
    // With one entry, the window browses it in mode N.
    QCOMPARE(j.w.modo(), u'N');
    press(j.w, Qt::Key_F4);
    dialogs.expectQuestion(QStringLiteral("Confirma a exclusão desta manutenção...?"), true);
    click(j.w, QStringLiteral("b_excluir"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from vkl_itens_manut_veic")), 0);
    // Browsing an empty vehicle: nothing shown, and no items to open.
    QCOMPARE(j.w.modo(), u'N');
    // current() is empty once the only entry is gone.
    QVERIFY(j.w.current().isEmpty());
    QCOMPARE(j.w.itens().model().rowCount(), 0);
    // F5 with no entry shown is refused, and that is the only information message.
    press(j.w, Qt::Key_F5);
    QCOMPARE(dialogs.texts(Kind::Information),
             QStringList{QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para manutenção dos itens.")});
}

void TestManutVeic::imprimeAEntradaMostrada()
{
    RegistryFixture f;
    seedManut(f);
    // Entry 1 carries 70 words of DISCO ending in FIM. Its second item comes from request
    // 2026/45/2, with a seven-digit value.
    addEntry(f, 1, fleet::testing::words(QStringLiteral("DISCO"), 70) + QStringLiteral(" FIM"));
    addItem(f, 1, 1, 10, QStringLiteral("3"), QStringLiteral("42.75"));
    addItem(f, 1, 2, 11, QStringLiteral("4"), QStringLiteral("1234567.89"), 2026, 45, 2);
    ScriptedDialogService dialogs;
    Janela j(f);
    QList<QStringList> pages;
    // The print setup is accepted unchanged. The preview handler collects every page, from 1, of
    // the document built by the window's TextPrinter named Impr_Manut, then accepts.
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    dialogs.expectExec(QStringLiteral("TextPreview"), [&](QDialog &) {
        const TextDocument &doc = child<TextPrinter>(j.w, QStringLiteral("Impr_Manut"))->document();
        for (int p = 1; p <= doc.pageCount(); ++p)
            pages << doc.textLines(p);
        return int(QDialog::Accepted);
    });
    click(j.w, QStringLiteral("b_imprimir"));
    // The page the printed entry's own test holds, but for the moment in the footer.
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0][64].startsWith(QStringLiteral("KORVA - ZUQ - 2026")));
    // The footer's print date and time is replaced by a fixed one, so the comparison with the
    // stored "manut_entrada" text does not depend on when the test runs.
    pages[0][64].replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d")),
                         QStringLiteral("02/04/2026 - 14:05"));
    compareWithExpected(pages, QStringLiteral("manut_entrada"));
}

void TestManutVeic::pesquisa_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("seq"); // 0: none found

    QTest::newRow("sequence") << "Sequência" << "2" << 2;
    // Driver 2, of entry 3, is found by the start of the name in any case.
    QTest::newRow("driver's name starts with, any case") << "Nome motorista" << "pedr" << 3;
    QTest::newRow("entry date") << "Data entrada" << "10/03/2026" << 1;
    QTest::newRow("document, any case") << "Documento" << "nf 1234" << 1;
    // Entry 3 was inserted with supplier 0.
    QTest::newRow("supplier code") << "Cód. fornecedor" << "0" << 3;
    // Entry 1's document is found by "nf 1234" and entry 2's is NF 77, so NF 9 matches neither.
    QTest::newRow("nothing") << "Documento" << "NF 9" << 0;
    // A quote is plain data.
    QTest::newRow("a quote") << "Nome fornecedor" << "O'" << 0;
}

void TestManutVeic::pesquisa()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(int, seq);
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    addEntry(f, 2);
    // Entry 2 is moved off 10/03/2026 and given document NF 77, so the date and document searches
    // find only entry 1.
    f.exec(QStringLiteral("update vkl_manut_veic set mtv_dt_entr = '2026-04-01', mtv_doc = 'NF 77' where mtv_seq = 2"));
    // Entry 3, in column order: driver 2, supplier 0, no document.
    f.exec(QStringLiteral("insert into vkl_manut_veic values(2026, 3, 1, 2, '2026-05-01', '08:00', '2026-05-01', "
                          "'09:00', 1, 100, 'P', 'M', 3, 0, '', 'N', '', '', '', 0)"));
    ScriptedDialogService dialogs;
    Janela j(f);
    // Starts on entry 1, so a failed search can be seen to stay there.
    click(j.w, QStringLiteral("b_primeiro"));
    dialogs.clearMessages();
    // F6 opens the search panel with focus on its value field.
    press(j.w, Qt::Key_F6);
    QVERIFY(child<QWidget>(j.w, QStringLiteral("pn_pesquisa"))->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_valor_pesq"));
    auto *campos = child<QComboBox>(j.w, QStringLiteral("cb_campo_pesq"));
    // On a non-editable combo, setCurrentText selects only an existing item. The comparison
    // confirms that the row's field name is one of the items.
    campos->setCurrentText(campo);
    QCOMPARE(campos->currentText(), campo);
    QTest::keyClicks(child<QLineEdit>(j.w, QStringLiteral("t_valor_pesq")), valor);
    // Enter runs the search.
    press(j.w, Qt::Key_Return);
    if (seq == 0) {
        QCOMPARE(dialogs.texts(Kind::Information),
                 QStringList{QStringLiteral("Nenhum registro encontrado com esta informação.")});
        // Not found: the message appears and the current entry is unchanged.
        QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), 1);
        return;
    }
    QCOMPARE(dialogs.texts(Kind::Information), QStringList());
    QCOMPARE(j.w.current().integer(QStringLiteral("mtv_seq")), seq);
    // Found: no message, the window shows the entry found and the panel is hidden.
    QVERIFY(!child<QWidget>(j.w, QStringLiteral("pn_pesquisa"))->isVisible());
    // Shown again, it goes away as the focus leaves it.
    press(j.w, Qt::Key_F6);
    QVERIFY(child<QWidget>(j.w, QStringLiteral("pn_pesquisa"))->isVisible());
    // Moving focus out of the panel hides it.
    child<QWidget>(j.w, QStringLiteral("b_proximo"))->setFocus();
    QVERIFY(!child<QWidget>(j.w, QStringLiteral("pn_pesquisa"))->isVisible());
}

// Runs every private slot in a QApplication.
QTEST_MAIN(TestManutVeic)
#include "tst_manut_veic.moc"
