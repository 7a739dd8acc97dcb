// The text-report printer's page model: where each operation puts its text, how texts print over
// each other, the page events, and what a cancelled set-up leaves.
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/textprint/TextPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zedera;
using zedera::testing::ScriptedDialogService;

namespace {

// Chooses which of the four placement calls placement() makes for a data row.
enum class Op { Imp, ImpC, ImpD, ImpVal };

// A report opened on a page of the given width and pitch whose set-up is never asked.
struct OpenReport {
    // Each report gets its own printer, so placements from one test never reach another.
    TextPrinter printer;
    // No set-up dialog is scripted here, so the report is only opened and never passed through
    // Setup.
    OpenReport(int columns, TextPitch pitch)
    {
        printer.setTamanhoQteColunas(columns);
        printer.setFonteTamanhoPadrao(pitch);
        printer.Abrir();
    }
    // Rows are 1-based, and textLines is indexed from 0: line(5) reads index 4 of the page's
    // lines, on page 1 unless a page is given.
    QString line(int row, int page = 1) const
    {
        return printer.document().textLines(page).at(row - 1);
    }
};

// Answers the set-up dialog: output to a plain text file without preview, or cancel.
ScriptedDialogService::ExecHandler setupToTextFile(const QString &path)
{
    // The controls are found by object name and the destination by its shown text. The return
    // value is dialog.result(), so it tells whether clicking confirm accepted the dialog.
    return [path](QDialog &dialog) {
        auto *destination = dialog.findChild<QComboBox *>(QStringLiteral("cb_impressora"));
        destination->setCurrentIndex(destination->findText(QStringLiteral("Arquivo texto")));
        dialog.findChild<QLineEdit *>(QStringLiteral("t_arquivo"))->setText(path);
        dialog.findChild<QCheckBox *>(QStringLiteral("ck_visualizar"))->setChecked(false);
        dialog.findChild<QPushButton *>(QStringLiteral("b_confirmar"))->click();
        return dialog.result();
    };
}

// A file that cannot be opened reads as an empty string, so a missing output fails the comparison
// instead of aborting the test.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Both types are needed as QVariant types for QTest::addColumn and QFETCH to carry them in the
// data table.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(zedera::TextPitch)

class TestTextPrint : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void laterTextsPrintOverEarlierOnes();
    void runsResolveOverprintAcrossPitches();
    void pageEventsComeInOrderAndLandOnTheirPage();
    void cancelledSetupPrintsNothing();
    void confirmedSetupWithoutPreviewWritesTheDestination();
    void setupRefusesADestinationWithoutAPath_data();
    void setupRefusesADestinationWithoutAPath();
};

// Each row opens a page of the given width and pitch, makes one call at row 5, and gives the
// column and text that must come out. A 10 cpi cell is 12 dots, a 17 cpi cell 7 dots, and a 20 cpi
// column is half a 10 cpi one, 6 dots.
void TestTextPrint::placement_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<TextPitch>("pitch");
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text"); // the mask for ImpVal
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("start");     // the column the first character lands in
    QTest::addColumn<QString>("placed"); // the text as it lands

    const QString admin = QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"); // 23 characters
    const QString footer = QStringLiteral("11/12/2026 - 13:54  Folha - 001"); // 31
    // Short names keep the rows on one line each.
    const auto S10 = TextPitch::S10cpp, S20 = TextPitch::S20cpp;
    using namespace textstyle;

    // Imp does not shift the text: it starts at the column it is given.
    QTest::newRow("Imp from its column") << 80 << S10 << Op::Imp << 9 << "Nome" << "" << 0 << 9 << "Nome";
    // Any column below 1 lands in column 1.
    QTest::newRow("Imp column 0 clamps to 1") << 80 << S10 << Op::Imp << 0 << "X" << "" << 0 << 1 << "X";
    // ImpC starts at the centre minus half the length, halved as an integer: 41 - 23/2 = 41 - 11 =
    // 30.
    QTest::newRow("ImpC odd length, 10 cpi") << 80 << S10 << Op::ImpC << 41 << admin << "" << 0 << 30 << admin;
    // 41 - 4/2 = 39.
    QTest::newRow("ImpC even length") << 80 << S10 << Op::ImpC << 41 << "ABCD" << "" << 0 << 39 << "ABCD";
    // Bold leaves the cell width unchanged, so the start stays at 39.
    QTest::newRow("ImpC bold keeps the width") << 80 << S10 << Op::ImpC << 41 << "ABCD" << "" << Bold << 39 << "ABCD";
    // The same 23 characters on a 160-column 20 cpi page: 81 - 11 = 70.
    QTest::newRow("ImpC 20 cpi page, centre 81") << 160 << S20 << Op::ImpC << 81 << admin << "" << 0 << 70 << admin;
    // 3 - 8/2 = -1, which is clamped to column 1.
    QTest::newRow("ImpC past the left edge") << 80 << S10 << Op::ImpC << 3 << "ABCDEFGH" << "" << 0 << 1 << "ABCDEFGH";
    // ImpD ends the text on the column before the one it is given: 7 - 3 = 4, so "123" fills
    // columns 4 to 6.
    QTest::newRow("ImpD ends before its column") << 80 << S10 << Op::ImpD << 7 << "123" << "" << Bold << 4 << "123";
    // 160 - 31 = 129, so the footer fills columns 129 to 159.
    QTest::newRow("ImpD 20 cpi page") << 160 << S20 << Op::ImpD << 160 << footer << "" << 0 << 129 << footer;
    // 3 - 6 = -3, which is clamped to column 1.
    QTest::newRow("ImpD past the left edge") << 80 << S10 << Op::ImpD << 3 << "ABCDEF" << "" << 0 << 1 << "ABCDEF";
    // 31 characters at 17 cpi take 31 * 7/12 = 18.1 columns of a 10 cpi page: 19 whole columns.
    QTest::newRow("ImpD 17 cpi on a 10 cpi page") << 80 << S10 << Op::ImpD << 80 << footer << "" << Cpi17 << 61 << footer;
    // 20 characters at 17 cpi: 11.7 columns, half of it 5.8: centred five columns back.
    QTest::newRow("ImpC 17 cpi on a 10 cpi page") << 80 << S10 << Op::ImpC << 41 << QString(20, u'x') << "" << Cpi17 << 36 << QString(20, u'x');
    // 31 cells of 7 dots are 217 dots, which is 36.2 columns of 6 dots, so 37 whole columns: 160 -
    // 37 = 123.
    QTest::newRow("ImpD 17 cpi on a 20 cpi page") << 160 << S20 << Op::ImpD << 160 << footer << "" << Cpi17 << 123 << footer;
    // 3 cells of 12 dots are 36 dots, which is 6 columns of 6 dots: 160 - 6 = 154.
    QTest::newRow("ImpD 10 cpi on a 20 cpi page") << 160 << S20 << Op::ImpD << 160 << "ABC" << "" << Cpi10 << 154 << "ABC";
    // Expanded text takes two columns per character: 8 columns, centred at 41 - 4 = 37.
    QTest::newRow("ImpC expanded doubles the width") << 80 << S10 << Op::ImpC << 41 << "ABCD" << "" << Expanded << 37 << "ABCD";
    // ImpVal does not move its column. It pads the formatted value on the left to the first
    // section's length, 10 for "###,##0.00", and writes it with a decimal comma and a dot between
    // thousands.
    QTest::newRow("ImpVal pads to the first section") << 160 << S20 << Op::ImpVal << 104 << "###,##0.00;;0.00" << "1234.5" << 0 << 104 << "  1.234,50";
    // Zero takes the third section, "0,00", which is still padded to the first section's 10
    // characters.
    QTest::newRow("ImpVal zero section") << 160 << S20 << Op::ImpVal << 104 << "###,##0.00;;0.00" << "0" << 0 << 104 << "      0,00";
    // With no ';' the whole mask is the width: ",#0.00" is 6 characters, exactly the length of
    // "-12,50".
    QTest::newRow("ImpVal mask without sections") << 80 << S10 << Op::ImpVal << 20 << ",#0.00" << "-12.5" << Bold << 20 << "-12,50";
    // The first section "#0" is 2 characters wide, but the six-digit value is written whole.
    QTest::newRow("ImpVal never cuts a long value") << 80 << S10 << Op::ImpVal << 20 << "#0;;0" << "123456" << 0 << 20 << "123456";
    // 7 with the first section gives "7,00", padded to 10 characters.
    QTest::newRow("ImpVal 10 cpi at column 10") << 80 << S10 << Op::ImpVal << 10 << "###,##0.00;0.00" << "7" << 0 << 10 << "      7,00";
}

// One call at row 5 of page 1 must produce exactly one span with the expected column and style. It
// must also produce a plain line of start - 1 spaces followed by the text, and leave row 4 empty.
void TestTextPrint::placement()
{
    QFETCH(int, columns);
    QFETCH(TextPitch, pitch);
    QFETCH(Op, op);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(int, style);
    QFETCH(int, start);
    QFETCH(QString, placed);

    OpenReport report(columns, pitch);
    TextPrinter &p = report.printer;
    switch (op) {
    // Imp takes no style, so rows that give a style go through ImpF.
    case Op::Imp: style ? p.ImpF(5, column, text, style) : p.Imp(5, column, text); break;
    case Op::ImpC: p.ImpC(5, column, text, style); break;
    case Op::ImpD: p.ImpD(5, column, text, style); break;
    // The value column is used only here, parsed as a decimal with a dot separator.
    case Op::ImpVal: p.ImpVal(5, column, text, *Decimal::parse(value), style); break;
    }

    const QList<TextSpan> &spans = p.document().spans(1);
    QCOMPARE(spans.size(), 1);
    QCOMPARE(spans.first().column, start);
    QCOMPARE(spans.first().style, style);
    QCOMPARE(report.line(5), QString(start - 1, u' ') + placed);
    // A row that nothing was written to comes back as an empty string, not a line of spaces.
    QCOMPARE(report.line(4), QString());
}

// Later writes replace the earlier characters cell by cell and keep whatever they do not cover.
void TestTextPrint::laterTextsPrintOverEarlierOnes()
{
    // A trip line: the column frame first, the values over it.
    OpenReport report(80, TextPitch::S10cpp);
    TextPrinter &p = report.printer;
    // The frame puts bars at columns 11, 23 and 36.
    p.Imp(11, 1, QStringLiteral("          |           |            |"));
    // The date fills columns 1 to 10, so the bar at 11 survives.
    p.Imp(11, 1, QStringLiteral("01/02/2026"));
    p.Imp(11, 13, QStringLiteral("08:30"));
    // ImpD at 36 puts the 6 characters in columns 30 to 35 and keeps the bar at 36.
    p.ImpD(11, 36, QStringLiteral("12.345"), textstyle::Bold);
    // This space replaces the '1' in column 30, leaving "2.345".
    p.Imp(11, 30, QStringLiteral(" ")); // blanks print over too
    // The plain line carries no trace of the bold style.
    QCOMPARE(report.line(11), QStringLiteral("01/02/2026| 08:30     |       2.345|"));
}

void TestTextPrint::runsResolveOverprintAcrossPitches()
{
    OpenReport report(80, TextPitch::S10cpp);
    TextPrinter &p = report.printer;
    p.Imp(3, 1, QString(20, u'-'));
    p.ImpF(3, 5, QStringLiteral("AB"), textstyle::Bold);
    // Three 17 cpi characters from column 11 cover 21 of the 24 dots of the cells 11 and 12: those
    // two dashes make way for them, the one at 13 stays.
    p.ImpF(3, 11, QStringLiteral("xyz"), textstyle::Cpi17);

    // at(2) is row 3. Each run is a stretch of one style and cell width, with x in dots from the
    // left edge: column c at 10 cpi starts at (c - 1) * 12.
    const QList<TextRun> runs = p.document().pageRuns(1).at(2);
    QCOMPARE(runs.size(), 5);
    auto check = [&](int i, int x, int cell, int style, const QString &text) {
        QCOMPARE(runs.at(i).x, x);
        QCOMPARE(runs.at(i).cellWidth, cell);
        QCOMPARE(runs.at(i).style, style);
        QCOMPARE(runs.at(i).text, text);
    };
    // Expected starts: x 48 = (5 - 1) * 12, 72 = (7 - 1) * 12, 120 = (11 - 1) * 12, 144 = (13 - 1)
    // * 12. The dashes at 11 and 12 are gone.
    check(0, 0, 12, 0, QStringLiteral("----"));
    check(1, 48, 12, textstyle::Bold, QStringLiteral("AB"));
    check(2, 72, 12, 0, QStringLiteral("----"));
    check(3, 120, 7, textstyle::Cpi17, QStringLiteral("xyz"));
    check(4, 144, 12, 0, QStringLiteral("--------"));

    // Text past the right edge of the page is cut there on devices, kept in plain text.
    p.Imp(4, 78, QStringLiteral("ABCDE"));
    // On an 80-column page, columns 78 to 80 take "ABC", and "DE" is dropped from the device runs.
    QCOMPARE(p.document().pageRuns(1).at(3).first().text, QStringLiteral("ABC"));
    // The plain line keeps all five characters past column 80.
    QCOMPARE(report.line(4), QString(77, u' ') + QStringLiteral("ABCDE"));
}

// OnNewPage comes when a page begins and OnBeforeNewPage before a page is left, including the last
// one at Fechar. Text the handlers write lands on that page.
void TestTextPrint::pageEventsComeInOrderAndLandOnTheirPage()
{
    TextPrinter p;
    QStringList events;
    connect(&p, &TextPrinter::OnNewPage, &p, [&](TextPrinter *sender, int page) {
        QCOMPARE(sender, &p);
        // When OnNewPage comes, Pagina() already gives the new page's number.
        QCOMPARE(sender->Pagina(), page);
        events << QStringLiteral("new %1").arg(page);
        sender->Imp(1, 1, QStringLiteral("head %1").arg(page));
    });
    connect(&p, &TextPrinter::OnBeforeNewPage, &p, [&](TextPrinter *sender, int page) {
        events << QStringLiteral("before %1").arg(page);
        // Row 65 is index 64 of the 66 lines each page has here.
        sender->Imp(65, 1, QStringLiteral("foot %1").arg(page));
    });

    p.Abrir();
    // Opening fires only the new-page event for page 1 and no before-page event.
    QCOMPARE(events, QStringList{QStringLiteral("new 1")});
    p.Imp(11, 1, QStringLiteral("detail"));
    // Each NovaPagina gives "before n" and then "new n+1".
    p.NovaPagina();
    p.NovaPagina();

    ScriptedDialogService dialogs;
    // Fechar on a printer that was never set up opens the preview, which is accepted here.
    dialogs.expectExec(QStringLiteral("TextPreview"), [](QDialog &) { return int(QDialog::Accepted); });
    p.Fechar();
    // Closing fires "before 3" for the last page and starts no further page.
    QCOMPARE(events, (QStringList{"new 1", "before 1", "new 2", "before 2", "new 3", "before 3"}));
    QCOMPARE(p.document().pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QStringList lines = p.document().textLines(page);
        QCOMPARE(lines.size(), 66);
        QCOMPARE(lines.at(0), QStringLiteral("head %1").arg(page));
        QCOMPARE(lines.at(64), QStringLiteral("foot %1").arg(page));
        // Index 10 is row 11, and the detail was written only while page 1 was current.
        QCOMPARE(lines.at(10), page == 1 ? QStringLiteral("detail") : QString());
    }
    // Closed: a second Fechar does nothing.
    p.Fechar();
    // Still six events: no handler ran during the second Fechar.
    QCOMPARE(events.size(), 6);
}

void TestTextPrint::cancelledSetupPrintsNothing()
{
    const QString path = QDir::temp().filePath(QStringLiteral("zedera_cancelled.txt"));
    QFile::remove(path);
    TextPrinter p;
    p.setDefaultSetup({PrintSetup::Destination::Text, {}, path, false, 1, 0, 0});
    int footers = 0;
    // Counts footers: none may fire once the set-up is cancelled.
    connect(&p, &TextPrinter::OnBeforeNewPage, &p, [&] { ++footers; });

    ScriptedDialogService dialogs;
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("b_cancelar"))->click();
        return dialog.result();
    });
    p.Abrir();
    p.Imp(2, 1, QStringLiteral("header"));
    // Cancelling the set-up makes Setup return false.
    QVERIFY(!p.Setup());
    // Writing, turning the page and closing after the cancel must leave no trace: no footer, still
    // page 1, no file and no dialog.
    p.Imp(11, 1, QStringLiteral("detail"));
    p.NovaPagina();
    p.Fechar(); // no preview window may open: the scripted service would flag it
    QCOMPARE(footers, 0);
    QCOMPARE(p.Pagina(), 1);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(dialogs.unexpected(), QStringList());
    // The detail written after the cancel does not reach row 11 of page 1.
    QCOMPARE(p.document().textLines(1).at(10), QString());
}

void TestTextPrint::confirmedSetupWithoutPreviewWritesTheDestination()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.txt"));
    TextPrinter p;
    // A 40-column page: the footer ends at column 39, and TITULO is centred at 21.
    p.setTamanhoQteColunas(40);
    connect(&p, &TextPrinter::OnBeforeNewPage, &p, [](TextPrinter *s, int page) {
        // The page number is zero-padded to three digits: 1 becomes "001". "Folha - 001" has 11
        // characters, so 40 - 11 = 29 and 28 spaces come before it.
        s->ImpD(65, 40, QStringLiteral("Folha - %1").arg(page, 3, 10, QLatin1Char('0')));
    });
    ScriptedDialogService dialogs;
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), setupToTextFile(path));
    p.Abrir();
    // Confirming the scripted choices makes Setup return true.
    QVERIFY(p.Setup());
    QCOMPARE(p.currentSetup().destination, PrintSetup::Destination::Text);
    p.ImpC(1, 21, QStringLiteral("TITULO"));
    // Turning the page fires page 1's footer.
    p.NovaPagina();
    p.Imp(2, 3, QStringLiteral("segunda"));
    // With preview off, Fechar writes the file straight away, after page 2's footer.
    p.Fechar();

    // TITULO starts at 21 - 3 = 18, after 17 spaces. Each page runs to its last written row, 65,
    // and is followed by \f. The '\n' after the \f is page 2's empty row 1.
    const QString expected = QStringLiteral("                 TITULO\n") + QString(63, u'\n')
        + QString(28, u' ') + QStringLiteral("Folha - 001\n") + u'\f' + u'\n'
        + QStringLiteral("  segunda\n") + QString(62, u'\n')
        + QString(28, u' ') + QStringLiteral("Folha - 002\n");
    QCOMPARE(readFile(path), expected);
    // The next report proposes the same choice.
    QCOMPARE(p.defaultSetup().target, path);
    QVERIFY(!p.defaultSetup().preview);
}

// A destination that is written at once needs its path: a file without preview, and the
// dot-matrix port always, since the preview prints to it. A file with preview is asked for when
// the user saves from the preview.
void TestTextPrint::setupRefusesADestinationWithoutAPath_data()
{
    // Each row picks a destination and a preview choice, leaves the path empty, and says whether
    // Setup may succeed.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("text file, no preview") << QStringLiteral("Arquivo texto") << false << false;
    QTest::newRow("dot-matrix, no preview") << QStringLiteral("Matricial Epson (porta, arquivo ou fila)") << false << false;
    QTest::newRow("dot-matrix, preview") << QStringLiteral("Matricial Epson (porta, arquivo ou fila)") << true << false;
    // A PDF with preview needs no path at confirm time.
    QTest::newRow("PDF, preview") << QStringLiteral("Arquivo PDF") << true << true;
}

void TestTextPrint::setupRefusesADestinationWithoutAPath()
{
    QFETCH(QString, destination);
    QFETCH(bool, preview);
    QFETCH(bool, accepted);
    TextPrinter p;
    ScriptedDialogService dialogs;
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [&](QDialog &dialog) {
        auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cb_impressora"));
        box->setCurrentIndex(box->findText(destination));
        // The path box is emptied so that every row confirms without a path.
        dialog.findChild<QLineEdit *>(QStringLiteral("t_arquivo"))->clear();
        dialog.findChild<QCheckBox *>(QStringLiteral("ck_visualizar"))->setChecked(preview);
        dialog.findChild<QPushButton *>(QStringLiteral("b_confirmar"))->click();
        // Refused, the window stays open with the reason given; the user then gives up.
        if (dialog.result() != QDialog::Accepted)
            dialog.reject();
        return dialog.result();
    });
    p.Abrir();
    // Setup's result follows the dialog's outcome.
    QCOMPARE(p.Setup(), accepted);
    // Each refusal shows exactly this one information message, and an accepted set-up shows none.
    QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Information),
             accepted ? QStringList() : QStringList{QStringLiteral("Informe o arquivo, a porta ou a fila de destino.")});
}

QTEST_MAIN(TestTextPrint)
#include "tst_textprintmodel.moc"
