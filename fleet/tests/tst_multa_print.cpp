// The printed list of the fines against expected page rows: the three-row block, the description
// over one or two lines, the rule between fines and the page turns, the list as it stands.
#include "fleet/documentos/TF_Cad_Multa.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/framework/RegistryListModel.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"

#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        addVehicle(f, 1, u"10"_qs, {{u"ve_modelo"_qs, u"GOL 1.6"_qs}});
        addVehicle(f, 2, u"20"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}});
    }
    void fine(int seq, int veic, const QString &descr = {}, int motorista = 1) const
    {
        Query q(*f.cad, u"insert into vkl_multas values(:seq, :veic, :mot, '2026-03-10', 45210, 'AV. BRASIL, 100', :descr, "
                        "74550, 'AB-123', 'E', 'RECURSO', 1234567.89, '2026-03-20')"_qs);
        q.bind(u":seq"_qs, seq).bind(u":veic"_qs, veic).bind(u":mot"_qs, motorista).bind(u":descr"_qs, descr).exec();
    }
};

// The first row of a fine's block, by its number and vehicle.
bool startsFine(const QString &line, int seq)
{
    return line.startsWith(u"Seq.: "_qs + QString::number(seq) + u' ');
}

} // namespace

class TestMultaPrint : public QObject {
    Q_OBJECT
private slots:
    void block();
    void pageTurns();
    void printsTheListAsItStands();
    void emptyList();
};

void TestMultaPrint::block()
{
    Fixture x;
    x.f.exec(u"update vkl_motoristas set mo_apelido = 'JOAOZINHO' where mo_cod = 1"_qs);
    x.fine(1, 1, words(u"PALAVRA"_qs, 20));
    x.fine(2, 1, u"  LOMBADA   ELETRONICA "_qs);
    x.fine(1, 2, {}, 2);
    x.f.exec(u"update vkl_multas set mu_resp_infr = 'X', mu_vr_total = 0, mu_dt_pagto = null, mu_obs = '', "
             "mu_km = 0, mu_cod_infr = 0 where mu_veic = 2"_qs);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, x.dialogs);
    QCOMPARE(pages.size(), 1);
    const QStringList &p = pages.first();

    QCOMPARE(p.value(0), QString());
    QCOMPARE(p.value(1).trimmed(), u"PREFEITURA MUNICIPAL DE VILA NOVA"_qs);
    QCOMPARE(p.value(3).trimmed(), u"ADMINISTRAÇÃO DE ZEDERA"_qs);
    QCOMPARE(p.value(5).trimmed(), u"Relatório do cadastro de multas"_qs);
    // Centred on column 81.
    const QString title = u"Relatório do cadastro de multas"_qs;
    QCOMPARE(p.value(5).indexOf(title), 81 - 1 - int(title.size()) / 2);
    QCOMPARE(p.value(7), QString(160, u'='));

    const Line first = Line()
                           .at(1, u"Seq.:"_qs).at(7, u"1"_qs)
                           .at(14, u"Veículo.:"_qs).at(24, u"10 - GOL 1.6"_qs)
                           .at(75, u"Motorista.:"_qs).at(87, u"1 - JOAO DA SILVA - JOAOZINHO"_qs);
    const Line second = Line()
                            .at(1, u"Data.:"_qs).at(8, u"10/03/2026"_qs)
                            .at(21, u"Km.:"_qs).at(26, u"45210"_qs)
                            .at(39, u"Local.:"_qs).at(47, u"AV. BRASIL, 100"_qs)
                            .at(109, u"Cód. Infr.:"_qs).at(121, u"74550"_qs)
                            .at(134, u"Doc. Infr.:"_qs).at(146, u"AB-123"_qs);
    const Line third = Line()
                           .at(1, u"Resp. Infr.:"_qs).at(14, u"E - Empresa"_qs)
                           .at(29, u"Valor.:"_qs).at(37, u"  1.234.567,89"_qs)
                           .at(53, u"Data pagto.:"_qs).at(66, u"20/03/2026"_qs)
                           .at(79, u"Obs.:"_qs).at(85, u"RECURSO"_qs);
    const QStringList expected{
        first, second, third,
        QString(),
        // 20 words: 17 on the first line, justified to 142; the rest below.
        Line().at(1, u"Observação.:"_qs).at(18, Justificar(words(u"PALAVRA"_qs, 17), 142)),
        Line().at(18, words(u"PALAVRA"_qs, 3)), // a page's rows end at their last character
        QString(160, u'-'),
        // The second fine: a description of one line, its blanks squeezed.
        QString(first).replace(6, 1, u"2"_qs), second, third,
        QString(),
        Line().at(1, u"Observação.:"_qs).at(18, u"LOMBADA ELETRONICA"_qs),
        QString(160, u'-'),
        // The third: no description; a responsibility other than E, nothing paid yet.
        Line()
            .at(1, u"Seq.:"_qs).at(7, u"1"_qs)
            .at(14, u"Veículo.:"_qs).at(24, u"20 - UNO"_qs)
            .at(75, u"Motorista.:"_qs).at(87, u"2 - PEDRO - PEDRO"_qs),
        Line()
            .at(1, u"Data.:"_qs).at(8, u"10/03/2026"_qs)
            .at(21, u"Km.:"_qs).at(26, u"0"_qs)
            .at(39, u"Local.:"_qs).at(47, u"AV. BRASIL, 100"_qs)
            .at(109, u"Cód. Infr.:"_qs).at(121, u"0"_qs)
            .at(134, u"Doc. Infr.:"_qs).at(146, u"AB-123"_qs),
        Line()
            .at(1, u"Resp. Infr.:"_qs).at(14, u"M - Motorista"_qs)
            .at(29, u"Valor.:"_qs).at(37, u"          0,00"_qs)
            .at(53, u"Data pagto.:"_qs)
            .at(79, u"Obs.:"_qs),
        QString(160, u'-'),
        QString(),
    };
    QCOMPARE(p.mid(8, expected.size()), expected);
    QCOMPARE(p.value(63), QString(160, u'-'));
    QVERIFY(p.value(64).startsWith(u"ZEDERA - ZUQ - 2026"_qs));
    QVERIFY(p.value(64).endsWith(u"  Folha - 001"_qs));
}

// Four rows a fine, after a first fine of seven from row 9: the one that starts on row 60 ends on
// 62, and with no row left for its rule the page turns; one that starts on row 61 turns the page
// between its second and third rows, and its rule follows on the new page.
void TestMultaPrint::pageTurns()
{
    Fixture x;
    x.fine(1, 1, words(u"PALAVRA"_qs, 20));
    for (int seq = 2; seq <= 14; ++seq)
        x.fine(seq, 1);
    for (int seq = 1; seq <= 13; ++seq)
        x.fine(seq, 2);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    const QList<QStringList> pages = printList(w, x.dialogs);
    QCOMPARE(pages.size(), 3);
    const QStringList &one = pages.at(0);
    QVERIFY(startsFine(one.value(15), 2));
    QVERIFY(startsFine(one.value(59), 13));
    QVERIFY(one.value(61).startsWith(u"Resp. Infr.:"_qs));
    QCOMPARE(one.value(62), QString());
    QCOMPARE(one.value(63), QString(160, u'-')); // the footer's rule
    QVERIFY(one.value(64).endsWith(u"  Folha - 001"_qs));

    const QStringList &two = pages.at(1);
    QCOMPARE(two.value(5).trimmed(), u"Relatório do cadastro de multas"_qs);
    QCOMPARE(two.value(7), QString(160, u'='));
    // Fine 14 of vehicle 10 at the top of the second page, then vehicle 20's from row 13.
    QVERIFY(startsFine(two.value(8), 14));
    QVERIFY(two.value(8).contains(u"10 - GOL 1.6"_qs));
    QCOMPARE(two.value(11), QString(160, u'-'));
    QVERIFY(startsFine(two.value(12), 1));
    QVERIFY(two.value(12).contains(u"20 - UNO"_qs));
    // Vehicle 20's twelfth fine starts on row 57, its thirteenth on 61 and turns the page inside.
    QVERIFY(startsFine(two.value(56), 12));
    QVERIFY(startsFine(two.value(60), 13));
    QVERIFY(two.value(61).startsWith(u"Data.:"_qs));
    QVERIFY(two.value(64).endsWith(u"  Folha - 002"_qs));
    const QStringList &three = pages.at(2);
    QVERIFY(three.value(8).startsWith(u"Resp. Infr.:"_qs));
    QCOMPARE(three.value(9), QString(160, u'-'));
    QCOMPARE(three.value(10), QString());
    QVERIFY(three.value(64).endsWith(u"  Folha - 003"_qs));
}

// Under a letter tab or a filter the printed list holds the list's rows only, in its order; a
// cancelled set-up prints nothing and leaves the list on its row; a printed list leaves it on
// its last row.
void TestMultaPrint::printsTheListAsItStands()
{
    Fixture x;
    addVehicle(x.f, 3, u"5"_qs, {{u"ve_modelo"_qs, u"PALIO"_qs}});
    x.fine(1, 2);
    x.fine(1, 1);
    x.fine(2, 1);
    x.fine(1, 3);
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    auto *grid = child<QTableView>(w, u"Lista_Multa"_qs);
    grid->setFocus();
    grid->setCurrentIndex(w.listModel().index(1, 0));
    x.dialogs.expectExec(u"PrintSetupDialog"_qs, [](QDialog &) { return int(QDialog::Rejected); });
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(x.dialogs.pendingExecs(), 0);
    QCOMPARE(w.currentRow(), 1);

    auto printed = [&] {
        QStringList fines;
        for (const QStringList &page : printList(w, x.dialogs))
            for (const QString &line : page)
                if (line.startsWith(u"Seq.:"_qs))
                    fines << line.mid(23, 2).trimmed() + u'.' + line.mid(6, 6).trimmed();
        return fines;
    };
    QCOMPARE(printed(), (QStringList{u"10.1"_qs, u"10.2"_qs, u"20.1"_qs, u"5.1"_qs}));
    QCOMPARE(w.currentRow(), 3);

    auto *tabs = child<QTabBar>(w, u"tab_ordem"_qs);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == u"1") {
            tabs->setCurrentIndex(i);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    }
    QCOMPARE(w.modoLista(), QChar(u'L'));
    QCOMPARE(printed(), (QStringList{u"10.1"_qs, u"10.2"_qs}));
    QCOMPARE(w.currentRow(), 1);
}

void TestMultaPrint::emptyList()
{
    Fixture x;
    TF_Cad_Multa w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    click(w, u"b_imprimir_pesq"_qs);
    QCOMPARE(x.dialogs.texts(ScriptedDialogService::Kind::Information),
             QStringList{u"Não existe registros para impressão."_qs});
}

QTEST_MAIN(TestMultaPrint)
#include "tst_multa_print.moc"
