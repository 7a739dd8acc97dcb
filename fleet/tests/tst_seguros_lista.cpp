// The insurance list: its statements against the schema, the search items, the filter rows and
// the printed list compared row by row and column by column.
#include "fleet/documentos/TF_Cad_Seguros.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Vehicles 10 and 20; policies 10.1, 10.2 (a remark over two lines) and 20.1 (of the conversion,
// a short remark).
void fill(RegistryFixture &f, const QString &longRemark = {})
{
    // The three policies are 10.1, 10.2 and 20.1; every list, grid and printed test below counts
    // on exactly these rows and their order by fleet number and policy number.
    seed(f);
    addVehicle(f, 1, u"10"_qs);
    addVehicle(f, 2, u"20"_qs, {{u"ve_modelo"_qs, u"TRATOR"_qs}});
    f.exec(u"insert into seguradoras_patrim (sg_cod, sg_nome) values (1, 'PORTO')"_qs);
    f.exec(u"insert into seguradoras_patrim (sg_cod, sg_nome) values (2, 'AZUL')"_qs);
    f.exec(u"insert into vkl_seguros values (1, 1, '2026-01-01', null, 100, 1, null, 'D1', 10, 20, null)"_qs);
    // The second policy's remark is bound as a parameter so that any text, including the
    // twenty-word remark of block(), can be stored. Its premium of 1234567.8 exercises thousands
    // grouping, shown as 1.234.567,80.
    Query q(*f.cad, u"insert into vkl_seguros values (2, 1, null, '2026-12-31', 0, 1, null, null, 0, 1234567.8, :obs)"_qs);
    q.bind(u":obs"_qs, longRemark).exec();
    // Leading, trailing and doubled blanks in this remark let the printed list show them squeezed
    // to "RENOVAR EM MARCO".
    f.exec(u"insert into vkl_seguros values (1, 2, '2026-03-15', '2027-03-14', 5000, 2, 'ANTIGA', 'APOL-9', "
           "150, 1200, '  RENOVAR   EM  MARCO ')"_qs);
}

// Identifies the row the window points at as fleet number, a dot, then policy number, e.g. "20.1".
QString key(const TF_Cad_Seguros &w)
{
    const RegistryRow row = w.currentRecord();
    return row.text(u"ve_nro"_qs) + u'.' + row.text(u"sv_seq"_qs);
}

} // namespace

// Checks the list side of the insurance window: its statements, grid values, searches, filter and
// printed report.
class TestSegurosLista : public QObject {
    Q_OBJECT
private slots:
    void statementsKnowEveryColumn();
    void gridShowsTheTotal();
    void search_data();
    void search();
    void filterOnTheInsurer();
    void block();
    void blockTurnsPage();
    void emptyList();
};

// Every grid column (its title orders the list), search order, letter condition and filter row
// names a column of the list's join.
void TestSegurosLista::statementsKnowEveryColumn()
{
    RegistryFixture f;
    fill(f);
    const RegistryDescriptor d = TF_Cad_Seguros::describe();
    // These counts pin the descriptor's size, so adding or removing a grid column, search item or
    // filter field must change them.
    QCOMPARE(d.columns.size(), 15);
    QCOMPARE(d.searchItems.size(), 11);
    QCOMPARE(d.filterFields.size(), 11);
    for (const GridColumn &c : d.columns)
        QCOMPARE(f.column(d.statements.list + c.field).size(), 3);
    for (const SearchItem &s : d.searchItems) {
        QCOMPARE(f.column(d.statements.list + s.orderBy).size(), 3);
        // Each search item's first ordering column is tried in the letter condition with "A%".
        // Only that the statement runs is checked, not what it finds.
        Query q(*f.cad, d.statements.letter + s.orderBy.section(u',', 0, 0) + u" like :p_letra order by "_qs + s.orderBy);
        q.bind(u":p_letra"_qs, u"A%"_qs).exec();
    }
    for (const FilterField &ff : d.filterFields) {
        // Filter field names are spliced into the statement text, so each must carry a blank on
        // both sides.
        QVERIFY(ff.campo.startsWith(u' ') && ff.campo.endsWith(u' '));
        // Every filter column must be non-null in at least one fixture row, otherwise the query
        // returns nothing and the check fails.
        QCOMPARE(f.column(d.statements.filterBase + ff.campo + u" is not null order by ve_nro"_qs).isEmpty(), false);
    }
    // A policy whose insurer is gone is not listed.
    f.exec(u"insert into vkl_seguros (sv_seq, sv_veic, sv_segur) values (3, 1, 7)"_qs);
    QCOMPARE(f.column(d.statements.list + u"ve_nro, sv_seq"_qs).size(), 3);
}

void TestSegurosLista::gridShowsTheTotal()
{
    RegistryFixture f;
    fill(f);
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // The window opens ordered by fleet number and then by policy number.
    QCOMPARE(w.campoOrdem(), u"ve_nro, sv_seq"_qs);
    QCOMPARE(child<QComboBox>(w, u"t_campo_pesq"_qs)->currentText(), u"Núm. veículo"_qs);
    auto *grid = child<QTableView>(w, u"Lista_Seg"_qs);
    const QAbstractItemModel *m = grid->model();
    // Column 13 is deductible plus premium. For row 2 (20.1) that is 150 + 1200 = 1.350,00, and
    // for row 1 (10.2) it is 0 + 1234567.8 = 1.234.567,80, with dots grouping thousands and a
    // comma before the cents.
    QCOMPARE(m->headerData(13, Qt::Horizontal).toString(), u"Valor total"_qs);
    QCOMPARE(m->index(2, 2).data().toString(), u"20"_qs);
    QCOMPARE(m->index(2, 11).data().toString(), u"150,00"_qs);
    QCOMPARE(m->index(2, 13).data().toString(), u"1.350,00"_qs);
    QCOMPARE(m->index(1, 13).data().toString(), u"1.234.567,80"_qs);
}

void TestSegurosLista::search_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // empty: not found
    // The item numbers index the search combo. "x2" keeps only its digit and finds vehicle code 2.
    // A fleet number must match whole, so "2" does not find "20". Dates are typed as digits, day
    // first. The lowercase "apol-9" still finds APOL-9, and premium 20 belongs to 10.1.
    QTest::newRow("0 vehicle code, digits only") << 0 << u"x2"_qs << u"20.1"_qs;
    QTest::newRow("1 fleet number") << 1 << u"20"_qs << u"20.1"_qs;
    QTest::newRow("1 fleet number is exact") << 1 << u"2"_qs << QString();
    QTest::newRow("2 model, prefix") << 2 << u"tra"_qs << u"20.1"_qs;
    QTest::newRow("3 start") << 3 << u"15032026"_qs << u"20.1"_qs;
    QTest::newRow("4 end") << 4 << u"31122026"_qs << u"10.2"_qs;
    QTest::newRow("5 odometer") << 5 << u"5000"_qs << u"20.1"_qs;
    QTest::newRow("6 insurer code") << 6 << u"2"_qs << u"20.1"_qs;
    QTest::newRow("7 insurer name, prefix") << 7 << u"AZ"_qs << u"20.1"_qs;
    QTest::newRow("8 document, exact") << 8 << u"apol-9"_qs << u"20.1"_qs;
    QTest::newRow("8 document is not a prefix") << 8 << u"APOL"_qs << QString();
    QTest::newRow("9 deductible") << 9 << u"150,00"_qs << u"20.1"_qs;
    QTest::newRow("10 premium") << 10 << u"20"_qs << u"10.1"_qs;
}

void TestSegurosLista::search()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    RegistryFixture f;
    fill(f);
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    child<QComboBox>(w, u"t_campo_pesq"_qs)->setCurrentIndex(item);
    QCOMPARE(w.campoOrdem(), TF_Cad_Seguros::describe().searchItems.at(item).orderBy);
    auto *valor = child<QLineEdit>(w, u"t_vr_pesq"_qs);
    valor->setFocus();
    // Moving the cursor to the start without selecting makes the keystrokes begin at the first
    // position of the field.
    valor->home(false);
    QTest::keyClicks(valor, typed);
    // A search that finds nothing shows only the information message; a search that finds a row
    // shows no message and moves the current record to it.
    click(w, u"b_localizar_pesq"_qs);
    if (found.isEmpty()) {
        QCOMPARE(dialogs.texts(Kind::Information), QStringList{u"Nenhum registro encontrado nesta condição."_qs});
        return;
    }
    QVERIFY(dialogs.texts(Kind::Information).isEmpty());
    QCOMPARE(key(w), found);
}

void TestSegurosLista::filterOnTheInsurer()
{
    RegistryFixture f;
    fill(f);
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_filtrar_pesq"_qs);
    auto *campo = child<QListWidget>(w, u"t_campo_filtro"_qs);
    // The filter items are padded with blanks, so their text is trimmed before comparing.
    campo->setCurrentRow(7); // Nome da seguradora
    QCOMPARE(campo->currentItem()->text().trimmed(), u"Nome da seguradora"_qs);
    QTest::keyClick(campo, Qt::Key_F2);
    auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
    condicao->setCurrentRow(8); // CONTENDO
    QTest::keyClick(condicao, Qt::Key_F2);
    // "RT" is contained in PORTO but not in AZUL, so only vehicle 10's two policies stay listed.
    typeInto(w, u"t_vr_filtro"_qs, u"RT"_qs);
    click(w, u"b_acrescentar_filtro"_qs);
    click(w, u"b_aplicar_filtro"_qs);
    // Once the filter is applied, the list reports mode 'S'.
    QCOMPARE(w.modoLista(), QChar(u'S'));
    QStringList listed;
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        listed << w.listModel().row(r).text(u"ve_nro"_qs) + u'.' + w.listModel().row(r).text(u"sv_seq"_qs);
    QCOMPARE(listed, (QStringList{u"10.1"_qs, u"10.2"_qs}));
}

void TestSegurosLista::block()
{
    RegistryFixture f;
    // Twenty words are too long for one line. The first printed line holds seventeen of them
    // justified to 142 columns, and the last three go to a second line at the same column.
    fill(f, words(u"PALAVRA"_qs, 20));
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 1);
    const QStringList &p = pages.first();
    QCOMPARE(p.value(1).trimmed(), u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs);
    // The title is centred on the 160-column page: it has 33 characters, 33 / 2 = 16, so it starts
    // at index 81 - 1 - 16 = 64.
    QCOMPARE(p.value(1).indexOf(u"PREFEITURA"_qs), 81 - 1 - QString(u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs).size() / 2);
    QCOMPARE(p.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(p.value(5).trimmed(), u"Relatório do cadastro de seguros"_qs);
    // Rows 1, 3 and 5 hold the titles and row 7 a rule of '='. Blocks start at index 8, and the
    // columns given to Line().at are counted from 1.
    QCOMPARE(p.value(7), QString(160, u'='));
    const QStringList expected{
        // 10.1: no end date, no remark.
        Line().at(1, u"Seq.:"_qs).at(7, u"1"_qs).at(14, u"Veículo.:"_qs).at(24, u"10 - MODELO 1"_qs)
            .at(75, u"Dt. Início.:"_qs).at(88, u"01/01/2026"_qs).at(101, u"Dt. Término.:"_qs)
            .at(128, u"Kilometragem.:"_qs).at(143, u"100"_qs),
        Line().at(1, u"Seguradora.:"_qs).at(14, u"1 - PORTO - "_qs).at(108, u"Documento.:"_qs).at(120, u"D1"_qs),
        Line().at(1, u"Vr. franquia.:"_qs).at(16, u"         10,00"_qs).at(32, u"Vr. prêmio.:"_qs)
            .at(45, u"         20,00"_qs),
        QString(),
        QString(160, u'-'),
        // 10.2: no start date; the remark over two lines, the first justified.
        Line().at(1, u"Seq.:"_qs).at(7, u"2"_qs).at(14, u"Veículo.:"_qs).at(24, u"10 - MODELO 1"_qs)
            .at(75, u"Dt. Início.:"_qs).at(101, u"Dt. Término.:"_qs).at(115, u"31/12/2026"_qs)
            .at(128, u"Kilometragem.:"_qs).at(143, u"0"_qs),
        Line().at(1, u"Seguradora.:"_qs).at(14, u"1 - PORTO - "_qs).at(108, u"Documento.:"_qs),
        Line().at(1, u"Vr. franquia.:"_qs).at(16, u"          0,00"_qs).at(32, u"Vr. prêmio.:"_qs)
            .at(45, u"  1.234.567,80"_qs),
        QString(),
        Line().at(1, u"Observação.:"_qs).at(18, Justificar(words(u"PALAVRA"_qs, 17), 142)),
        Line().at(18, words(u"PALAVRA"_qs, 3)),
        QString(160, u'-'),
        // 20.1: the conversion's insurer after the name; the remark's blanks squeezed.
        Line().at(1, u"Seq.:"_qs).at(7, u"1"_qs).at(14, u"Veículo.:"_qs).at(24, u"20 - TRATOR"_qs)
            .at(75, u"Dt. Início.:"_qs).at(88, u"15/03/2026"_qs).at(101, u"Dt. Término.:"_qs)
            .at(115, u"14/03/2027"_qs).at(128, u"Kilometragem.:"_qs).at(143, u"5000"_qs),
        Line().at(1, u"Seguradora.:"_qs).at(14, u"2 - AZUL - ANTIGA"_qs).at(108, u"Documento.:"_qs)
            .at(120, u"APOL-9"_qs),
        Line().at(1, u"Vr. franquia.:"_qs).at(16, u"        150,00"_qs).at(32, u"Vr. prêmio.:"_qs)
            .at(45, u"      1.200,00"_qs),
        QString(),
        Line().at(1, u"Observação.:"_qs).at(18, u"RENOVAR EM MARCO"_qs),
        QString(160, u'-'),
    };
    // The last block is followed by a blank line. Row 63 holds the closing rule and row 64 the
    // footer with the page number.
    QCOMPARE(p.mid(8, expected.size()), expected);
    QCOMPARE(p.value(8 + expected.size()), QString());
    QCOMPARE(p.value(63), QString(160, u'-'));
    QVERIFY(p.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(p.value(64).endsWith(u"  Folha - 001"_qs));
    // Printing leaves the list on its last row.
    QCOMPARE(key(w), u"20.1"_qs);
}

void TestSegurosLista::blockTurnsPage()
{
    RegistryFixture f;
    seed(f);
    addVehicle(f, 1, u"10"_qs);
    f.exec(u"insert into seguradoras_patrim (sg_cod, sg_nome) values (1, 'PORTO')"_qs);
    // Only policy 12 has a remark, so its block takes six lines while every other block takes
    // five.
    for (int seq = 1; seq <= 13; ++seq)
        f.exec(u"insert into vkl_seguros (sv_seq, sv_veic, sv_segur, sv_obs) values (%1, 1, 1, %2)"_qs
                   .arg(seq)
                   .arg(seq == 12 ? u"'NOTA'"_qs : u"null"_qs));
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    // On page one, ten five-line blocks run from index 8 to 57. The eleventh starts at 58, its
    // rule would land on 62, and that row and 61 stay blank before page two resumes with policy
    // 12.
    QCOMPARE(pages.size(), 2);
    const QStringList &one = pages.at(0);
    // Blocks of five rows from row 9: the eleventh starts on row 59, and its rule would fall on
    // row 63, past the page: the page turns instead.
    QVERIFY(one.value(53).startsWith(u"Seq.: 10"_qs));
    QCOMPARE(one.value(57), QString(160, u'-'));
    QVERIFY(one.value(58).startsWith(u"Seq.: 11"_qs));
    QVERIFY(one.value(60).startsWith(u"Vr. franquia.:"_qs));
    QCOMPARE(one.value(61), QString());
    QCOMPARE(one.value(62), QString());
    QVERIFY(one.value(64).endsWith(u"  Folha - 001"_qs));
    const QStringList &two = pages.at(1);
    QCOMPARE(two.value(5).trimmed(), u"Relatório do cadastro de seguros"_qs);
    QVERIFY(two.value(8).startsWith(u"Seq.: 12"_qs));
    // Policy 12's remark sits on index 12, after its blank line, and its rule follows on 13.
    QCOMPARE(two.value(12), QString(Line().at(1, u"Observação.:"_qs).at(18, u"NOTA"_qs)));
    QCOMPARE(two.value(13), QString(160, u'-'));
    QVERIFY(two.value(14).startsWith(u"Seq.: 13"_qs));
    QVERIFY(two.value(64).endsWith(u"  Folha - 002"_qs));
}

void TestSegurosLista::emptyList()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    TF_Cad_Seguros w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // With no policies at all, printing stops at an information message and no pages are produced.
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{u"Não existe registros para impressão."_qs});
}

QTEST_MAIN(TestSegurosLista)
#include "tst_seguros_lista.moc"
