// The printed licensing list: the three-row block with its remark on one or two lines against an
// expected page, the page turn, and the list as a letter tab or a filter leaves it.
#include "fleet/documentos/TF_Cad_Licenc.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"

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

// Vehicles 10 (code 1) and 20 (code 2); dispatchers 1 and 2.
void base(RegistryFixture &f)
{
    seed(f);
    addVehicle(f, 1, u"10"_qs, {{u"ve_modelo"_qs, u"GOL 1.6"_qs}});
    addVehicle(f, 2, u"20"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}});
    f.exec(u"insert into fornecedores (fo_cod, fo_nome) values (1, 'DESPACHANTE SILVA')"_qs);
    f.exec(u"insert into fornecedores (fo_cod, fo_nome) values (2, 'AUTO DOC')"_qs);
}

void addLicenc(RegistryFixture &f, int ano, int veic, int forn, const QString &obs, const QString &total = u"0"_qs)
{
    Query q(*f.cad, u"insert into vkl_licenciamento values (:ano, :veic, '2026-01-10', '2026-12-31', 45000, :forn, "
                    "null, 'DOC-1', :obs, :total)"_qs);
    q.bind(u":ano"_qs, ano).bind(u":veic"_qs, veic).bind(u":forn"_qs, forn).bind(u":obs"_qs, obs);
    q.bind(u":total"_qs, total).exec();
}

// The year and fleet number of every licensing printed, in order.
QStringList printedKeys(const QList<QStringList> &pages)
{
    QStringList keys;
    for (const QStringList &page : pages)
        for (const QString &line : page)
            if (line.startsWith(u"Ano.:"_qs))
                keys << line.mid(6, 4) + u'/' + line.mid(22, 2);
    return keys;
}

} // namespace

class TestLicencPrint : public QObject {
    Q_OBJECT
private slots:
    void block();
    void blockTurnsPage();
    void printsTheListAsItStands_data();
    void printsTheListAsItStands();
    void emptyList();
};

void TestLicencPrint::block()
{
    RegistryFixture f;
    base(f);
    f.exec(u"insert into vkl_licenciamento values (2025, 1, '2025-01-10', '2025-12-31', 45000, 1, 'JOSE', 'DOC-1', "
           "null, 1234567.8)"_qs);
    addLicenc(f, 2026, 1, 2, words(u"PALAVRA"_qs, 20), u"80.5"_qs);
    addLicenc(f, 2026, 2, 2, u"  PAGO   NO PRAZO "_qs);
    ScriptedDialogService dialogs;
    TF_Cad_Licenc w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 1);
    const QStringList &p = pages.first();
    QCOMPARE(p.value(1).trimmed(), u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs);
    QCOMPARE(p.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(p.value(5).trimmed(), u"Relatório do cadastro de licenciamentos"_qs);
    // Centred on column 81.
    const QString title = u"Relatório do cadastro de licenciamentos"_qs;
    QCOMPARE(p.value(5).indexOf(title), 81 - 1 - int(title.size()) / 2);
    QCOMPARE(p.value(7), QString(160, u'='));

    auto first = [](const QString &ano, const QString &veiculo, const QString &ini, const QString &term) {
        return QString(Line().at(1, u"Ano.:"_qs).at(7, ano).at(13, u"Veículo.:"_qs).at(23, veiculo)
                           .at(74, u"Data inicio.:"_qs).at(88, ini).at(101, u"Data término.:"_qs).at(116, term)
                           .at(129, u"Kilometragem.:"_qs).at(144, u"45000"_qs));
    };
    auto second = [](const QString &despachante) {
        return QString(Line().at(1, u"Despachante.:"_qs).at(15, despachante).at(109, u"Documento.:"_qs)
                           .at(121, u"DOC-1"_qs));
    };
    auto total = [](const QString &value) { return QString(Line().at(1, u"Valor total.:"_qs).at(15, value)); };
    const QStringList expected{
        // No remark: a blank row, then the rule.
        first(u"2025"_qs, u"10 - GOL 1.6"_qs, u"10/01/2025"_qs, u"31/12/2025"_qs),
        second(u"1 - DESPACHANTE SILVA - JOSE"_qs),
        total(u"  1.234.567,80"_qs),
        QString(),
        QString(160, u'-'),
        // A remark of 20 words: 17 on the first line, justified to 142 columns, the rest below.
        first(u"2026"_qs, u"10 - GOL 1.6"_qs, u"10/01/2026"_qs, u"31/12/2026"_qs),
        second(u"2 - AUTO DOC -"_qs),
        total(u"         80,50"_qs),
        QString(),
        Line().at(1, u"Observação.:"_qs).at(18, Justificar(words(u"PALAVRA"_qs, 17), 142)),
        Line().at(18, words(u"PALAVRA"_qs, 3)),
        QString(160, u'-'),
        // A short remark on one line, its blanks squeezed.
        first(u"2026"_qs, u"20 - UNO"_qs, u"10/01/2026"_qs, u"31/12/2026"_qs),
        second(u"2 - AUTO DOC -"_qs),
        total(u"          0,00"_qs),
        QString(),
        Line().at(1, u"Observação.:"_qs).at(18, u"PAGO NO PRAZO"_qs),
        QString(160, u'-'),
    };
    // The page's rows lose their trailing blanks.
    QCOMPARE(p.mid(8, expected.size()), expected);
    QCOMPARE(p.value(63), QString(160, u'-'));
    QVERIFY(p.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(p.value(64).endsWith(u"  Folha - 001"_qs));
}

void TestLicencPrint::blockTurnsPage()
{
    RegistryFixture f;
    base(f);
    // Twelve licensings of five rows each from row 9: the eleventh starts on row 59, ends on 61,
    // and its rule would fall on row 63: the page turns instead, and the twelfth starts the next.
    for (int ano = 2001; ano <= 2012; ++ano)
        addLicenc(f, ano, 1, 1, {});
    ScriptedDialogService dialogs;
    TF_Cad_Licenc w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, dialogs);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).value(53).startsWith(u"Ano.: 2010"_qs));
    QCOMPARE(pages.at(0).value(57), QString(160, u'-'));
    QVERIFY(pages.at(0).value(58).startsWith(u"Ano.: 2011"_qs));
    QVERIFY(pages.at(0).value(60).startsWith(u"Valor total.:"_qs));
    QCOMPARE(pages.at(0).value(62), QString());
    QCOMPARE(pages.at(1).value(5).trimmed(), u"Relatório do cadastro de licenciamentos"_qs);
    QVERIFY(pages.at(1).value(8).startsWith(u"Ano.: 2012"_qs));
    QCOMPARE(pages.at(1).value(12), QString(160, u'-'));
    QVERIFY(pages.at(1).value(64).endsWith(u"  Folha - 002"_qs));
}

// Under a letter tab (on the year) or a filter the printed list holds the list's rows only, in its
// order.
void TestLicencPrint::printsTheListAsItStands_data()
{
    QTest::addColumn<QString>("letter");   // "*": none
    QTest::addColumn<QString>("contains"); // filter Nome do fornecedor CONTENDO this; empty: none
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("whole list") << u"*"_qs << QString()
                                << QStringList{u"1999/20"_qs, u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs};
    QTest::newRow("letter 2 on the year") << u"2"_qs << QString()
                                          << QStringList{u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs};
    QTest::newRow("filter on the dispatcher's name") << u"*"_qs << u"DOC"_qs
                                                     << QStringList{u"1999/20"_qs, u"2026/20"_qs};
}

void TestLicencPrint::printsTheListAsItStands()
{
    QFETCH(QString, letter);
    QFETCH(QString, contains);
    QFETCH(QStringList, printed);
    RegistryFixture f;
    base(f);
    addLicenc(f, 2026, 2, 2, {});
    addLicenc(f, 2025, 1, 1, {});
    addLicenc(f, 1999, 2, 2, {});
    addLicenc(f, 2026, 1, 1, {});
    ScriptedDialogService dialogs;
    TF_Cad_Licenc w(f.env, RegistryWindow::Opener::Menu);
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
        campo->setCurrentRow(8); // Nome do fornecedor
        QTest::keyClick(campo, Qt::Key_F2);
        auto *condicao = child<QListWidget>(w, u"t_condicao_filtro"_qs);
        condicao->setCurrentRow(8); // CONTENDO
        QTest::keyClick(condicao, Qt::Key_F2);
        typeInto(w, u"t_vr_filtro"_qs, contains);
        click(w, u"b_acrescentar_filtro"_qs);
        click(w, u"b_aplicar_filtro"_qs);
    }
    QCOMPARE(w.modoLista(), letter != u"*" ? u'L' : contains.isEmpty() ? u'N' : u'S');
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(printedKeys(printList(w, dialogs)), printed);
}

void TestLicencPrint::emptyList()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    TF_Cad_Licenc w(f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Information),
             QStringList{u"Não existe registros para impressão."_qs});
}

QTEST_MAIN(TestLicencPrint)
#include "tst_licenc_print.moc"
