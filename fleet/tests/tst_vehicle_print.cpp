// The printed vehicle list: the seven-row block against an expected page, the write-off
// description over two lines, page turns inside a block, and the list statements' columns.
#include "fleet/veiculos/TF_Cad_Veic.h"
#include "fleet/veiculos/VeiculoImpressao.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"

#include <QListWidget>
#include <QTabBar>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// A vehicle with every column filled.
void addFullVehicle(RegistryFixture &f, int cod, const QString &nro, const QString &descrBaixa = {})
{
    // The values are positional and must follow the table's column order; every vehicle gets the
    // same values except its code, its number and the write-off description.
    Query q(*f.cad, u"insert into vkl_veiculos values(:cod, :nro, 'GOL 1.6', 'VW', 2019, 2020, 5, '9BW123', 1, 1, 50, "
                    "'ABC', '0123', '03', '2020-03-15', 100, 10, 110, 7.5, 12.25, 5, 400, 1000, 87.25, 'PAT-1', 1, "
                    "2026, '01.02.03', 'CONV', 5, 2, null, 'S', '03', :descr, '02', 'S', 999999, '0')"_qs);
    q.bind(u":cod"_qs, cod).bind(u":nro"_qs, nro).bind(u":descr"_qs, descrBaixa).exec();
}

} // namespace

class TestVehiclePrint : public QObject {
    Q_OBJECT
private slots:
    void writeOffDescription_data();
    void writeOffDescription();
    void block();
    void blockTurnsPage();
    void printsTheListAsItStands_data();
    void printsTheListAsItStands();
    void emptyList();
    void listStatementsKnowEveryColumn();
};

void TestVehiclePrint::writeOffDescription_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Blanks alone produce no line at all.
    QTest::newRow("empty") << u"   "_qs << QStringList();
    // The runs of blanks and the tab shrink to single blanks, and the one line ends with a single
    // trailing blank.
    QTest::newRow("one line, blanks squeezed") << u"  ROUBADO NA   GARAGEM \t"_qs << QStringList{u"ROUBADO NA GARAGEM "_qs};
    // 17 words of 7 fill 136 columns; the 18th would pass 141.
    QStringList first;
    for (int i = 0; i < 17; ++i)
        first << u"PALAVRA"_qs;
    QString justified = first.join(u' ');
    for (int gap = 0, at = 7; gap < 7; ++gap, at += 9)
        justified.insert(at, u' '); // 7 more blanks, one in each of the first gaps
    // From 30 words, 17 fill the justified first line and the other 13 go below, left as they are
    // but with a trailing blank.
    QTest::newRow("two lines") << words(u"PALAVRA"_qs, 30) << QStringList{justified, words(u"PALAVRA"_qs, 13) + u' '};
    // 133 + 1 + 7 = 141 characters fit on one line, which is then closed by a trailing blank.
    QTest::newRow("exactly 141") << QString(u"A"_qs.repeated(133) + u" BBBBBBB"_qs)
                                 << QStringList{u"A"_qs.repeated(133) + u" BBBBBBB "_qs};
    // With eight Bs the text reaches 142 characters, so the B word moves down; the first line has
    // no blank to widen and stays at 133 As, without a trailing blank.
    QTest::newRow("one past 141") << QString(u"A"_qs.repeated(133) + u" BBBBBBBB"_qs)
                                  << QStringList{u"A"_qs.repeated(133), u"BBBBBBBB "_qs};
}

void TestVehiclePrint::writeOffDescription()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const QStringList got = linhasDescrBaixa(text);
    QCOMPARE(got, lines);
    // Only a first line that holds a blank can have been justified, so the width check skips the
    // "one past 141" case.
    if (got.size() == 2 && got.first().contains(u' '))
        QCOMPARE(got.first().size(), 142);
}

void TestVehiclePrint::block()
{
    RegistryFixture f;
    seed(f);
    // Twenty words need two description rows, which lengthens vehicle 10's block to ten rows;
    // vehicle 20 has no description.
    const QString descr = words(u"PALAVRA"_qs, 20);
    addFullVehicle(f, 1, u"10"_qs, descr);
    addFullVehicle(f, 2, u"20"_qs);
    // Vehicle 1's readings are 5000 from a vehicle movement, 7300 from fuelling and a null; the
    // block expects 7300, so neither the 5000 nor the null may win.
    f.exec(u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_km_acum) values (2026, 1, 1, 5000)"_qs);
    f.exec(u"insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_combust, ma_km_acum) values (2026, 1, 1, 1, 7300)"_qs);
    f.exec(u"insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_combust, ma_km_acum) values (2026, 2, 1, 1, null)"_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 1);
    const QStringList &p = pages.first();

    // The header holds the titles on rows 1, 3 and 5 and a rule of "=" on row 7; the block starts
    // on row 8.
    QCOMPARE(p.value(1).trimmed(), u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs);
    QCOMPARE(p.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(p.value(5).trimmed(), u"Relatório do cadastro de veículos"_qs);
    QCOMPARE(p.value(7), QString(160, u'='));
    // Line().at places each text at a 1-based column, so at(100) appears at mid(99) of the string.
    const QStringList expected{
        Line().at(1, u"Nro.:"_qs).at(7, u"10"_qs).at(16, u"Modelo.:"_qs).at(26, u"GOL 1.6"_qs).at(68, u"Marca.:"_qs)
            .at(76, u"VW"_qs).at(108, u"Ano fabr.:"_qs).at(119, u"2019"_qs).at(125, u"Ano mod.:"_qs)
            .at(135, u"2020"_qs).at(141, u"Tipo.:"_qs).at(148, u"1 - CAMINHAO"_qs),
        Line().at(1, u"Combust.:"_qs).at(11, u"1 - DIESEL"_qs).at(45, u"Chassi.:"_qs).at(54, u"9BW123"_qs)
            .at(96, u"Placa.:"_qs).at(104, u"ABC-0123"_qs).at(115, u"Mês licenc.:"_qs).at(128, u"Março"_qs)
            .at(141, u"Lotação.:"_qs).at(151, u"5"_qs),
        Line().at(1, u"Veloc. Min.:"_qs).at(14, u"10"_qs).at(27, u"Veloc. Max.:"_qs).at(40, u"110"_qs)
            .at(53, u"Km min.:"_qs).at(62, u"5"_qs).at(75, u"Km max.:"_qs).at(84, u"400"_qs)
            .at(97, u"Cap. Tanque.:"_qs).at(111, u"50"_qs).at(124, u"Cons. Min.:"_qs).at(136, u"7,50"_qs),
        Line().at(1, u"Cons. Max.:"_qs).at(13, u"12,25"_qs).at(26, u"Dt. aquis.:"_qs).at(38, u"15/03/2020"_qs)
            .at(51, u"Km aquis.:"_qs).at(62, u"100"_qs).at(75, u"Km atual.:"_qs).at(86, u"1000"_qs)
            .at(99, u"Est. conserv.:"_qs).at(114, u"    %87,25"_qs).at(125, u"Placa Patrimônio.:"_qs)
            .at(144, u"PAT-1"_qs),
        Line().at(1, u"Setor.:"_qs).at(9, u"01.02.03 - OBRAS"_qs).at(62, u"Setor conversão.:"_qs).at(80, u"CONV"_qs),
        Line().at(1, u"Projeto.:"_qs).at(11, u"5.2 - ESTRADAS"_qs).at(68, u"Motorista.:"_qs)
            .at(80, u"1 - JOAO DA SILVA"_qs).at(129, u"Dt. Alienação.:"_qs),
        Line().at(1, u"Declarável.:"_qs).at(14, u"SIM"_qs).at(19, u"Pertence.:"_qs).at(30, u"02 - Terceiros"_qs)
            .at(50, u"Controlar KM.:"_qs).at(65, u"SIM"_qs).at(73, u"Km virada.:"_qs).at(82, u"999999"_qs)
            .at(100, u"Km acum.:"_qs).at(110, u"7300"_qs).at(130, u"Baixa.:"_qs).at(138, u"03 - Furtado"_qs),
        // 20 words: 17 on the first line, justified to 142; the rest below.
        Line().at(1, u"Descr. Baixa..:"_qs).at(18, Justificar(words(u"PALAVRA"_qs, 17), 142)),
        Line().at(18, words(u"PALAVRA"_qs, 3)),
        QString(160, u'-'),
    };
    // Seven field rows, two description rows and the rule, on rows 8 to 17.
    QCOMPARE(p.mid(8, expected.size()), expected);
    // The next vehicle starts right below the rule, with no description rows; it has no
    // movements, so its accumulated reading is 0.
    QVERIFY(p.value(18).startsWith(u"Nro.: 20"_qs));
    // Vehicle 20's seventh row is row 24, and its "Km acum.:" label starts at column 100.
    QCOMPARE(p.value(24).mid(99, 11), u"Km acum.: 0"_qs);
    QCOMPARE(p.value(25), QString(160, u'-'));
    // The footer sits at fixed rows: a rule on row 63, then the page line on row 64.
    QCOMPARE(p.value(63), QString(160, u'-'));
    QVERIFY(p.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(p.value(64).endsWith(u"  Folha - 001"_qs));
}

void TestVehiclePrint::blockTurnsPage()
{
    RegistryFixture f;
    seed(f);
    // Eight vehicles without a description give blocks of eight rows each.
    for (int i = 1; i <= 8; ++i)
        addFullVehicle(f, i, QString::number(10 + i));
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 2);
    // Blocks of eight rows from row 9: the seventh starts on row 57 and its last row, with the
    // counter past 62, goes to the next page, followed by its rule.
    QVERIFY(pages.at(0).value(56).startsWith(u"Nro.: 17"_qs));
    QVERIFY(pages.at(0).value(61).startsWith(u"Projeto.:"_qs));
    QCOMPARE(pages.at(0).value(62), QString());
    QVERIFY(pages.at(1).value(8).startsWith(u"Declarável.:"_qs));
    QCOMPARE(pages.at(1).value(9), QString(160, u'-'));
    QVERIFY(pages.at(1).value(10).startsWith(u"Nro.: 18"_qs));
    // The second page repeats the header before the carried-over rows.
    QCOMPARE(pages.at(1).value(5).trimmed(), u"Relatório do cadastro de veículos"_qs);
    QVERIFY(pages.at(1).value(64).endsWith(u"  Folha - 002"_qs));
}

// Under a letter tab or a filter the printed list holds the list's rows only, in its order; a
// cancelled set-up prints nothing and leaves the list on its row.
void TestVehiclePrint::printsTheListAsItStands_data()
{
    QTest::addColumn<QString>("letter");   // "*": none
    QTest::addColumn<QString>("contains"); // filter Modelo CONTENDO this; empty: no filter
    QTest::addColumn<QStringList>("printed");
    // The list is ordered by number, not by code: 10, 12, 15, 21, 30, although vehicle 30 was
    // inserted first.
    QTest::newRow("whole list") << u"*"_qs << QString() << QStringList{u"10"_qs, u"12"_qs, u"15"_qs, u"21"_qs, u"30"_qs};
    QTest::newRow("letter 1 on the number") << u"1"_qs << QString() << QStringList{u"10"_qs, u"12"_qs, u"15"_qs};
    // "Containing GOL" keeps GOL, GOLF and SAVEIRO GOL, and drops UNO and PALIO.
    QTest::newRow("filter on the model") << u"*"_qs << u"GOL"_qs << QStringList{u"10"_qs, u"15"_qs, u"21"_qs};
}

void TestVehiclePrint::printsTheListAsItStands()
{
    QFETCH(QString, letter);
    QFETCH(QString, contains);
    QFETCH(QStringList, printed);
    RegistryFixture f;
    seed(f);
    addVehicle(f, 1, u"30"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}});
    addVehicle(f, 2, u"10"_qs, {{u"ve_modelo"_qs, u"GOL"_qs}});
    addVehicle(f, 3, u"15"_qs, {{u"ve_modelo"_qs, u"GOLF"_qs}});
    addVehicle(f, 4, u"12"_qs, {{u"ve_modelo"_qs, u"PALIO"_qs}});
    addVehicle(f, 5, u"21"_qs, {{u"ve_modelo"_qs, u"SAVEIRO GOL"_qs}});
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == letter) {
            tabs->setCurrentIndex(i); // scrolls the digits' tabs into view
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    }
    if (!contains.isEmpty()) {
        click(w, u"b_filtrar_pesq"_qs);
        auto *campo = child<QListWidget>(w, u"t_campo_filtro"_qs);
        campo->setCurrentRow(2); // Modelo
        QTest::keyClick(campo, Qt::Key_F2);
        auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
        condicao->setCurrentRow(8); // CONTENDO
        QTest::keyClick(condicao, Qt::Key_F2);
        typeInto(w, u"t_vr_filtro"_qs, contains);
        click(w, u"b_acrescentar_filtro"_qs);
        click(w, u"b_aplicar_filtro"_qs);
    }
    // 'L' under a letter tab, 'S' under a filter, 'N' for the plain list.
    QCOMPARE(w.modoLista(), letter != u"*" ? u'L' : contains.isEmpty() ? u'N' : u'S');

    focusRow(w, 1);
    const QString shown = text(w, u"t_nro"_qs);
    // Rejecting the print set-up must print nothing; pendingExecs being 0 proves the set-up was
    // actually opened.
    dialogs.expectExec(u"PrintSetupDialog"_qs, [](QDialog &) { return int(QDialog::Rejected); });
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.pendingExecs(), 0);
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(text(w, u"t_nro"_qs), shown);

    QStringList numbers;
    // This second print goes through; each block's number is read from its "Nro.:" line, starting
    // at column 7.
    for (const QStringList &page : printList(w, dialogs))
        for (const QString &line : page)
            if (line.startsWith(u"Nro.:"_qs))
                numbers << line.mid(6, 9).trimmed();
    QCOMPARE(numbers, printed);
    // After a print the current row is left on the last printed row.
    QCOMPARE(w.currentRow(), printed.size() - 1);
}

void TestVehiclePrint::emptyList()
{
    RegistryFixture f;
    // The fixture is not seeded, so the table is empty and printing gives only this message.
    ScriptedDialogService dialogs;
    TF_Cad_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Information),
             QStringList{u"Não existe registros para impressão."_qs});
}

// Every grid column, search order and filter column must name a column of the list's join: a
// wrong name would only show up when a user picks it.
void TestVehiclePrint::listStatementsKnowEveryColumn()
{
    RegistryFixture f;
    const RegistryDescriptor d = TF_Cad_Veic::describe();
    QCOMPARE(d.columns.size(), 44);
    QCOMPARE(d.searchItems.size(), 38);
    QCOMPARE(d.filterFields.size(), 40);
    // Each name is run inside the list statement, so a misspelt field shows up here rather than
    // when a user picks it.
    for (const GridColumn &c : d.columns)
        f.column(d.statements.list + c.field);
    for (const SearchItem &s : d.searchItems) {
        f.column(d.statements.list + s.orderBy);
        // The letter statement tests only the first column of a search order with several columns,
        // as the plate tab does, and then orders by all of them.
        Query q(*f.cad, d.statements.letter + s.orderBy.section(u',', 0, 0) + u" like :p_letra order by "_qs + s.orderBy);
        q.bind(u":p_letra"_qs, u"A%"_qs).exec();
    }
    for (const FilterField &ff : d.filterFields) {
        // The blanks on both sides keep the field from running into the words around it when it is
        // concatenated into filterBase.
        QVERIFY(ff.campo.startsWith(u' ') && ff.campo.endsWith(u' '));
        f.column(d.statements.filterBase + ff.campo + u" is not null order by ve_nro"_qs);
    }
}

QTEST_MAIN(TestVehiclePrint)
#include "tst_vehicle_print.moc"
