// The vehicle documents' list: the printed nine-row block against an expected page, the page turn
// inside a block, what is printed under a filter, and the search items.
#include "fleet/documentos/TF_Cad_Doc_Veic.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/TextPrinter.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// A vehicle (code 100 + n, fleet number `nro`) and its document with every column filled.
void addDocument(RegistryFixture &f, int n, const QString &nro, const QString &placa = u"0123"_qs)
{
    // The vehicle code is 100 + n, so n = 1 gives 101 and n = 2 gives 102; the updates below aim
    // at a document by that code.
    addVehicle(f, 100 + n, nro, {{u"ve_modelo"_qs, u"GOL"_qs}, {u"ve_marca"_qs, u"VW"_qs}});
    // Values are positional. 'ABC' with the bound plate prints as "ABC-0123", 'XYZ' with '0999'
    // prints as "XYZ-0999", and 1500.75 prints as "1.500,75" in the block below.
    Query q(*f.cad, u"insert into vkl_doc_veic values(:veic, 123, 'GOL CITY', 'ABC', :placa, 2019, 2020, '9BW123', "
                    "'N', 'P-1', 5, 90, 1600, 'S', 3, '02', 1500.75, 2000, 0, 2, 'RTB 1', '00123456789', 4205, "
                    "'VILA NOVA', 'E-77', 'SC', 'JOSE', 4100, 'CURITIBA', 'PR', 'XYZ', '0999', 8, 'BANCO', 'C-1', "
                    "'2027-03-15', '04', 14, 1, '01', '105', '01', '03')"_qs);
    // Binds the same code addVehicle got, so each document's dv_veic is its own vehicle's code.
    q.bind(u":veic"_qs, 100 + n).bind(u":placa"_qs, placa).exec();
}

} // namespace

// Each slot builds its own fixture and window, so no data passes from one test to the next.
class TestDocVeicPrint : public QObject {
    Q_OBJECT
private slots:
    void block();
    void blockTurnsPage();
    void printsTheFilteredList();
    void search_data();
    void search();
};

void TestDocVeicPrint::block()
{
    RegistryFixture f;
    seed(f);
    addDocument(f, 1, u"10"_qs);
    addDocument(f, 2, u"20"_qs);
    // Code 102 is the document added with n = 2, fleet number 20, which prints as the second
    // block.
    f.exec(u"update vkl_doc_veic set dv_sit_ipva = '07', dv_dtv_contr = null where dv_veic = 102"_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Doc_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // printList gives each page as a list of rows counted from 0, so p.value(1) is the second row.
    // QList::value returns an empty string past the end, so a short page fails the compare instead
    // of crashing.
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 1);
    const QStringList &p = pages.first();
    QCOMPARE(p.value(1).trimmed(), u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs);
    QCOMPARE(p.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(p.value(5).trimmed(), u"Relatório do cadastro de Documentação de Veículos"_qs);
    // Centred on column 81.
    QCOMPARE(p.value(5).indexOf(u'R'), 81 - 1 - int(u"Relatório do cadastro de Documentação de Veículos"_qs.size()) / 2);
    // The 160-character rule under the heading sets the width that every rule and column position
    // here is checked against.
    QCOMPARE(p.value(7), QString(160, u'='));
    const QStringList expected{
        Line().at(1, u"Veículo.:"_qs).at(11, u"10 - GOL - VW"_qs).at(92, u"Modelo.:"_qs).at(101, u"123 - GOL CITY"_qs),
        Line().at(1, u"Placa.:"_qs).at(9, u"ABC-0123"_qs).at(20, u"Ano Fabr./Mod.:"_qs).at(36, u"2019/2020"_qs)
            .at(48, u"Cor.:"_qs).at(54, u"04 - BRANCA"_qs).at(76, u"Tipo.:"_qs).at(83, u"14 - CAMINHÃO"_qs)
            .at(114, u"Combustivel.:"_qs).at(128, u"1 - DIESEL"_qs),
        Line().at(1, u"Carroceria.:"_qs).at(14, u"105 - CABINE DUPLA"_qs).at(50, u"Qt. Passageiros.:"_qs).at(68, u"5"_qs)
            .at(82, u"Potência.:"_qs).at(93, u"90"_qs).at(106, u"Cilindradas.:"_qs).at(120, u"1600"_qs),
        Line().at(1, u"Espécie.:"_qs).at(11, u"01 - PASSAGEIRO"_qs).at(42, u"Restrição.:"_qs)
            .at(54, u"01 - ALIENAÇÃO FIDUCIÁRIA"_qs).at(102, u"Categorias.:"_qs).at(114, u"03 - OFICIAL"_qs),
        Line().at(1, u"Importado.:"_qs).at(13, u"S"_qs).at(18, u"Chassi.:"_qs).at(27, u"9BW123"_qs)
            .at(69, u"Regravado.:"_qs).at(81, u"N"_qs).at(86, u"Prot. Regr.:"_qs).at(99, u"P-1"_qs)
            .at(113, u"Fx. IPVA.:"_qs).at(124, u"3"_qs).at(134, u"Sit. IPVA.:"_qs).at(146, u"02 - Imune"_qs),
        Line().at(1, u"Capacidade.:"_qs).at(14, u"      1.500,75"_qs).at(30, u"CMT.:"_qs).at(36, u"      2.000,00"_qs)
            .at(52, u"PBT.:"_qs).at(58, u"          0,00"_qs).at(74, u"Qt. Eixo.:"_qs).at(85, u"2"_qs)
            .at(98, u"RTB.:"_qs).at(104, u"RTB 1"_qs).at(126, u"Renavam.:"_qs).at(136, u"00123456789"_qs),
        Line().at(1, u"Cidade.:"_qs).at(10, u"4205 - VILA NOVA"_qs).at(59, u"Espelho.:"_qs).at(69, u"E-77"_qs)
            .at(83, u"UF.:"_qs).at(88, u"SC"_qs).at(92, u"Prop. Ant.:"_qs).at(103, u"JOSE"_qs),
        Line().at(1, u"Cidade.:"_qs).at(10, u"4100 - CURITIBA"_qs).at(65, u"UF.:"_qs).at(70, u"PR"_qs)
            .at(74, u"Placa Anterior.:"_qs).at(91, u"XYZ-0999"_qs).at(102, u"Financeira.:"_qs).at(115, u"8 - BANCO"_qs),
        Line().at(1, u"Contrato.:"_qs).at(12, u"C-1"_qs).at(29, u"Data vigência.:"_qs).at(45, u"15/03/2027"_qs),
        QString(160, u'-'),
    };
    // Index 8 is row 9. Nine data rows and a dashed rule make a ten-row block. The at() columns
    // count from 1, so "Veículo.:" at column 1 opens the line.
    QCOMPARE(p.mid(8, expected.size()), expected);
    // The next document right below the rule; a situation out of the list and no date print
    // nothing after their labels.
    QVERIFY(p.value(18).startsWith(u"Veículo.: 20 - GOL - VW"_qs));
    // The second block starts at index 18, so index 22 is its fifth row. Its label at column 134
    // is index 133, and mid(133) equal to the bare label shows nothing follows it.
    QCOMPARE(p.value(22).mid(133), u"Sit. IPVA.:"_qs);
    // Index 26 is the second block's ninth row, the contract row, with its date label at column
    // 29.
    QCOMPARE(p.value(26).mid(28), u"Data vigência.:"_qs);
    QCOMPARE(p.value(27), QString(160, u'-'));
    // Index 64, the 65th row, is the footer; the page number is padded to three digits.
    QVERIFY(p.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(p.value(64).endsWith(u"  Folha - 001"_qs));
}

void TestDocVeicPrint::blockTurnsPage()
{
    RegistryFixture f;
    seed(f);
    // Codes 101 to 106 and fleet numbers 11 to 16; the checks below expect 16 in the sixth block.
    for (int i = 1; i <= 6; ++i)
        addDocument(f, i, QString::number(10 + i));
    ScriptedDialogService dialogs;
    TF_Cad_Doc_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 2);
    // Blocks of ten rows from row 9: the sixth starts on row 59; past row 62 its rows go on the
    // next page, followed by its rule.
    QVERIFY(pages.at(0).value(58).startsWith(u"Veículo.: 16"_qs));
    QVERIFY(pages.at(0).value(61).startsWith(u"Espécie.:"_qs));
    // Index 62 stays blank, so the first page holds only the first four rows of the sixth block.
    QCOMPARE(pages.at(0).value(62), QString());
    // The fifth row of the sixth block goes on at index 8, where the first page's blocks began,
    // under the heading checked below.
    QVERIFY(pages.at(1).value(8).startsWith(u"Importado.:"_qs));
    QVERIFY(pages.at(1).value(12).startsWith(u"Contrato.:"_qs));
    // Importado at 8 through Contrato at 12 are the block's last five rows, so its rule lands at
    // index 13.
    QCOMPARE(pages.at(1).value(13), QString(160, u'-'));
    QCOMPARE(pages.at(1).value(5).trimmed(), u"Relatório do cadastro de Documentação de Veículos"_qs);
    QVERIFY(pages.at(1).value(64).endsWith(u"  Folha - 002"_qs));
}

// Under a filter the printed list holds the filtered documents only; the list then stands on its
// last row.
void TestDocVeicPrint::printsTheFilteredList()
{
    RegistryFixture f;
    seed(f);
    addDocument(f, 1, u"10"_qs);
    addDocument(f, 2, u"20"_qs);
    addDocument(f, 3, u"30"_qs);
    // Only the document with code 102 loses "GOL" from its model description, so a CONTENDO GOL
    // filter drops fleet number 20.
    f.exec(u"update vkl_doc_veic set dv_descr_mod = 'UNO MILLE' where dv_veic = 102"_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Doc_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_filtrar_pesq"_qs);
    auto *campo = child<QListWidget>(w, u"t_campo_filtro"_qs);
    // Row 3 is the fourth of the ten filter fields. F2 is pressed to choose the highlighted entry,
    // as it is for the condition.
    QCOMPARE(campo->count(), 10);
    campo->setCurrentRow(3); // Descr. Modelo
    QTest::keyClick(campo, Qt::Key_F2);
    auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
    condicao->setCurrentRow(8); // CONTENDO
    QTest::keyClick(condicao, Qt::Key_F2);
    typeInto(w, u"t_vr_filtro"_qs, u"GOL"_qs);
    click(w, u"b_acrescentar_filtro"_qs);
    click(w, u"b_aplicar_filtro"_qs);
    // The list mode becomes 'S' once a filter is applied.
    QCOMPARE(w.modoLista(), u'S');
    QStringList numbers;
    for (const QStringList &page : printList(w, dialogs))
        for (const QString &line : page)
            if (line.startsWith(u"Veículo.:"_qs))
                numbers << line.mid(10, 2);
    QCOMPARE(numbers, (QStringList{u"10"_qs, u"30"_qs}));
    // With two filtered rows, index 1 is the last.
    QCOMPARE(w.currentRow(), 1);
}

void TestDocVeicPrint::search_data()
{
    // item is an index into the nine entries of t_campo_pesq.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // fleet number of the row found; empty: none
    // Item 0 searches by vehicle code, so 102 finds the row whose fleet number is 20.
    QTest::newRow("vehicle code") << 0 << u"102"_qs << u"20"_qs;
    QTest::newRow("fleet number") << 1 << u"30"_qs << u"30"_qs;
    // "uno" finds "UNO MILLE", so this search matches the start of the text whatever its case.
    QTest::newRow("model description, its start") << 3 << u"uno"_qs << u"20"_qs;
    QTest::newRow("plate, letters and digits") << 4 << u"abc0456"_qs << u"30"_qs;
    // 0999 is stored only as the previous plate's digits, so "abc0999" finds no current plate.
    QTest::newRow("plate, digits of another") << 4 << u"abc0999"_qs << QString();
    // Only the document with code 101 keeps 00123456789, because search() gives the other two
    // documents renavams '5' and '6'.
    QTest::newRow("renavam") << 8 << u"00123456789"_qs << u"10"_qs;
}

void TestDocVeicPrint::search()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    RegistryFixture f;
    seed(f);
    addDocument(f, 1, u"10"_qs);
    addDocument(f, 2, u"20"_qs);
    // The third document gets plate 0456, so "abc0456" finds fleet number 30.
    addDocument(f, 3, u"30"_qs, u"0456"_qs);
    f.exec(u"update vkl_doc_veic set dv_descr_mod = 'UNO MILLE', dv_renavan = '5' where dv_veic = 102"_qs);
    f.exec(u"update vkl_doc_veic set dv_renavan = '6' where dv_veic = 103"_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Doc_Veic w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *campo = child<QComboBox>(w, u"t_campo_pesq"_qs);
    QCOMPARE(campo->count(), 9);
    // Before any choice, the search item is the fleet number.
    QCOMPARE(campo->currentText(), u"Número veículo"_qs);
    campo->setCurrentIndex(item);
    typeInto(w, u"t_vr_pesq"_qs, typed);
    click(w, u"b_localizar_pesq"_qs);
    // An empty expected value means the search must show the no-match information box.
    if (found.isEmpty())
        QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Information),
                 QStringList{u"Nenhum registro encontrado nesta condição."_qs});
    else
        QCOMPARE(w.currentRecord().text(u"ve_nro"_qs), found);
}

// QTEST_MAIN creates the application and runs every private slot. Because the class with Q_OBJECT
// lives in this .cpp file, its generated moc file is included here.
QTEST_MAIN(TestDocVeicPrint)
#include "tst_doc_veic_print.moc"
