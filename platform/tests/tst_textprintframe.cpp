// The page frame reports share: headings, the footer and the line counter's page rule, checked on
// whole rendered pages.
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

#include <QTest>

using namespace zedera;
using zedera::testing::ScriptedDialogService;

namespace {

// A fixed clock handed to each frame so the footer's date and time are known in advance.
const QDateTime kNow(QDate(2026, 12, 11), QTime(13, 54));

// Pads with column - 1 spaces, since columns are counted from 1: at(73, t) puts t at index 72.
QString at(int column, const QString &text)
{
    return QString(column - 1, u' ') + text;
}

// Lays a line into an expected page at its column, as the printer does.
void put(QStringList &page, int row, int column, const QString &text)
{
    // Rows and columns are 1-based. The line is padded with spaces first so the text can land
    // beyond its current end: an empty row given 31 characters at column 61 grows to 91.
    QString &line = page[row - 1];
    if (line.size() < column - 1 + text.size())
        line = line.leftJustified(column - 1 + text.size(), u' ');
    line.replace(column - 1, text.size(), text);
}

// A scripted answer that accepts whatever dialog it is given.
int accept(QDialog &)
{
    return QDialog::Accepted;
}

} // namespace

class TestTextPrintFrame : public QObject {
    Q_OBJECT
private slots:
    void registryListOf53RowsTurnsThePageAfter52();
    void reportFooterOnAWidePage();
    void advanceHonoursItsOwnLastRow();
};

void TestTextPrintFrame::registryListOf53RowsTurnsThePageAfter52()
{
    TextPrinter printer;
    // An 80-column page. The heading callback prints the list heading and returns the row where
    // the body starts, which linha() shows as 11 after Abrir.
    printer.setTamanhoQteColunas(80);
    const QString heading = QStringLiteral("Código  Nome").leftJustified(80, u' ');
    PageFrame frame(printer, {QStringLiteral("ZEDERA - ZUQ - "), 2026, 0, 0, kNow},
                    [&](TextPrinter &p, int) {
                        return printListHeading(p, {QStringLiteral("PREFEITURA MUNICIPAL"),
                                                    QStringLiteral("Relatório do cadastro de Motoristas"),
                                                    {heading}, 80, 41});
                    });

    ScriptedDialogService dialogs;
    // The answers are used in order: Setup runs the set-up dialog, and Fechar later runs the
    // preview.
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), accept);
    dialogs.expectExec(QStringLiteral("TextPreview"), accept);
    // Opening prints the first page's heading, so linha() is already on the first body row.
    printer.Abrir();
    QCOMPARE(frame.linha(), 11);
    QVERIFY(printer.Setup());
    QList<int> rows;
    for (int i = 1; i <= 53; ++i) {
        // The page rule is tested before each row, so the row that would go past the page's last
        // body row starts a new page.
        frame.breakIfPast();
        // Page and row are packed as page * 100 + row: 111 is page 1 row 11 and 211 is page 2 row
        // 11.
        rows << printer.Pagina() * 100 + frame.linha();
        printer.ImpD(frame.linha(), 7, QString::number(i), textstyle::Bold);
        printer.Imp(frame.linha(), 9, QStringLiteral("MOTORISTA %1").arg(i));
        // A last row of 99 lies beyond the 66-line page, so advance itself never turns the page
        // here.
        frame.advance(1, 99); // the list tests the rule before each row, not after
    }
    printer.Fechar();

    // 52 rows fill rows 11 to 62 of page 1, and the 53rd opens page 2 on row 11.
    QCOMPARE(rows.first(), 111);
    QCOMPARE(rows.at(51), 162);
    QCOMPARE(rows.at(52), 211);
    QCOMPARE(printer.document().pageCount(), 2);

    // Expected pages are 66 lines of text built up with put().
    QStringList page1(66);
    put(page1, 2, 31, QStringLiteral("PREFEITURA MUNICIPAL"));
    put(page1, 4, 30, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"));
    put(page1, 6, 24, QStringLiteral("Relatório do cadastro de Motoristas"));
    put(page1, 8, 1, QString(80, u'='));
    put(page1, 9, 1, QStringLiteral("Código  Nome"));
    put(page1, 10, 1, QString(80, u'='));
    // Copied before the body rows are added, so page 2 gets the same heading as page 1.
    QStringList page2 = page1;
    for (int i = 1; i <= 52; ++i) {
        const QString code = QString::number(i);
        // Numbers end at column 6 and names start at column 9: "52" takes columns 5 and 6,
        // followed by two spaces.
        put(page1, 10 + i, 7 - int(code.size()), code + QStringLiteral("  MOTORISTA ") + code);
    }
    put(page2, 11, 5, QStringLiteral("53  MOTORISTA 53"));
    for (QStringList *page : {&page1, &page2}) {
        // Each page has the footer rule on row 64 and the footer prefix followed by the year on
        // row 65.
        put(*page, 64, 1, QString(80, u'-'));
        put(*page, 65, 1, QStringLiteral("ZEDERA - ZUQ - 2026"));
    }
    // 31 characters at 17 cpi reach into 19 columns of the 10 cpi page: they start at 80 - 19.
    put(page1, 65, 61, QStringLiteral("11/12/2026 - 13:54  Folha - 001"));
    // Page 2's footer shows the same time with page number 002.
    put(page2, 65, 61, QStringLiteral("11/12/2026 - 13:54  Folha - 002"));
    QCOMPARE(printer.document().textLines(1), page1);
    QCOMPARE(printer.document().textLines(2), page2);
    // Page 2's heading is page 1's; the footer's mark and date are condensed.
    QCOMPARE(printer.document().spans(1).last().style, textstyle::Cpi17);
}

void TestTextPrintFrame::reportFooterOnAWidePage()
{
    TextPrinter printer;
    // A 160-column page at 20 cpi.
    printer.setTamanhoQteColunas(160);
    printer.setFonteTamanhoPadrao(TextPitch::S20cpp);
    PageFrame frame(printer, {QStringLiteral("KORVA - ZUQ - "), 2025, 0, 0, kNow},
                    [](TextPrinter &p, int) {
                        printTitles(p, 81, {{2, QStringLiteral("PREFEITURA DE ZUQ"), true},
                                            {5, QStringLiteral("Relatório"), false}});
                        // The ruled heading returns the first body row, which is 10 for this
                        // heading.
                        return printRuledHeading(p, 6, u'=', 160, {QStringLiteral("Setor"), QStringLiteral("Sigla")});
                    });
    printer.Abrir();
    QCOMPARE(frame.linha(), 10);
    ScriptedDialogService dialogs;
    dialogs.expectExec(QStringLiteral("TextPreview"), accept);
    printer.Fechar(); // no set-up asked: the preview opens with the pages
    const QStringList page = printer.document().textLines(1);
    // textLines is indexed from 0, so index 1 is row 2.
    QCOMPARE(page.at(1), at(73, QStringLiteral("PREFEITURA DE ZUQ")));
    QCOMPARE(page.at(4), at(77, QStringLiteral("Relatório")));
    QCOMPARE(page.at(5), QString(160, u'='));
    QCOMPARE(page.at(6), QStringLiteral("Setor"));
    QCOMPARE(page.at(7), QStringLiteral("Sigla"));
    QCOMPARE(page.at(8), QString(160, u'='));
    // The rule sits on row 64 as on the narrow page. The next footer line starts its condensed
    // date at column 123, 160 - 37, which is why the prefix is padded to 122.
    QCOMPARE(page.at(63), QString(160, u'-'));
    // 31 condensed characters take 31 * 7 / 6 = 36.2 columns of a 20 cpi page: 37.
    QCOMPARE(page.at(64), QStringLiteral("KORVA - ZUQ - 2025").leftJustified(122, u' ')
                              + QStringLiteral("11/12/2026 - 13:54  Folha - 001"));
}

void TestTextPrintFrame::advanceHonoursItsOwnLastRow()
{
    // A vehicle heading that needs three rows together turns the page from row 60 on.
    TextPrinter printer;
    // An empty footer set-up and a heading that prints nothing but starts the body on row 9.
    PageFrame frame(printer, {}, [](TextPrinter &, int) { return 9; });
    printer.Abrir();
    frame.setLinha(57);
    // 57 + 2 = 59 does not pass the last row of 59, so the page stays.
    frame.advance(2, 59);
    QCOMPARE(printer.Pagina(), 1);
    QCOMPARE(frame.linha(), 59);
    // 59 + 2 = 61 passes 59: the page turns and linha() goes back to the heading's row 9.
    frame.advance(2, 59);
    QCOMPARE(printer.Pagina(), 2);
    QCOMPARE(frame.linha(), 9);
    // Right after the turn, the frame is not past its rule.
    QVERIFY(!frame.breakIfPast());
    // The footer went on the finished page only.
    QCOMPARE(printer.document().textLines(1).at(64).left(14), QStringLiteral("KORVA - ZUQ - "));
    // The printer is never closed, so page 2 is still unfinished and has no footer yet.
    QCOMPARE(printer.document().textLines(2).at(64), QString());
}

// QTEST_MAIN supplies the application object that the printer's dialogs need.
QTEST_MAIN(TestTextPrintFrame)
#include "tst_textprintframe.moc"
