// The printed maintenance entry: the entry's rows, the work described over several lines and its
// items against an expected page; an entry with more items than a page turns it.
#include "movements/manutencao/ManutImpressao.h"

#include "manut_fixture.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/TextPrinter.h"

#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::movements::testing;
using zedera::testing::ScriptedDialogService;

namespace {

const Bindings kChave{{QStringLiteral(":p_ano"), 2026}, {QStringLiteral(":p_seq"), 1}, {QStringLiteral(":p_veic"), 1}};

QList<QStringList> imprimir(RegistryFixture &f, bool *impresso = nullptr)
{
    ScriptedDialogService dialogs;
    TextPrinter printer;
    ManutImpressao impressao(printer, f.env);
    impressao.setNow(QDateTime(QDate(2026, 4, 2), QTime(14, 5)));
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    dialogs.expectExec(QStringLiteral("TextPreview"), [](QDialog &) { return int(QDialog::Accepted); });
    const bool ok = impressao.imprimir(*f.transacao, kChave);
    if (impresso)
        *impresso = ok;
    QList<QStringList> pages;
    for (int p = 1; p <= printer.document().pageCount(); ++p)
        pages << printer.document().textLines(p);
    return pages;
}

} // namespace

class TestManutImpressao : public QObject {
    Q_OBJECT
private slots:
    void entradaComItens();
    void semEspecificacaoMuitosItens();
};

void TestManutImpressao::entradaComItens()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1, fleet::testing::words(QStringLiteral("DISCO"), 70) + QStringLiteral(" FIM"));
    addItem(f, 1, 1, 10, QStringLiteral("3"), QStringLiteral("42.75"));
    addItem(f, 1, 2, 11, QStringLiteral("4"), QStringLiteral("1234567.89"), 2026, 45, 2);
    bool impresso = false;
    const QList<QStringList> pages = imprimir(f, &impresso);
    QVERIFY(impresso);
    compareWithExpected(pages, QStringLiteral("manut_entrada"));
}

void TestManutImpressao::semEspecificacaoMuitosItens()
{
    RegistryFixture f;
    seedManut(f);
    addEntry(f, 1);
    for (int i = 1; i <= 60; ++i)
        addItem(f, 1, i, 10, QStringLiteral("1"), QStringLiteral("1.50"));
    const QList<QStringList> pages = imprimir(f);
    QCOMPARE(pages.size(), 2);
    // Without a description of the work the items' heading follows the remark two rows below.
    QVERIFY(pages.at(0).at(18).startsWith(QStringLiteral("Item   Material")));
    QCOMPARE(pages.at(0).at(19), QString(127, u'-'));
    // Items fill the page to row 62 and go on below the heading of the next page; the total is
    // the triggers' sum of the sixty items.
    QCOMPARE(pages.at(0).at(61).left(10), QStringLiteral("  41   10 "));
    QCOMPARE(pages.at(0).at(62), QString());
    QCOMPARE(pages.at(1).at(8).left(10), QStringLiteral("  42   10 "));
    QCOMPARE(pages.at(1).at(26).left(10), QStringLiteral("  60   10 "));
    QCOMPARE(pages.at(1).at(27), QString());
    QCOMPARE(pages.at(0).at(14).mid(93, 23), QStringLiteral("Valor.:          90,00"));
    QVERIFY(pages.at(1).at(64).startsWith(QStringLiteral("KORVA - ZUQ - 2026")));
}

QTEST_MAIN(TestManutImpressao)
#include "tst_manut_impressao.moc"
