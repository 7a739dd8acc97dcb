// The banded report engine: band order, group breaks and totals, page breaks with the page header
// repeated and the page count on every page, pictures, and each export read back by its reader.
#include "platform/bands/BandOutput.h"
#include "platform/bands/BandPreview.h"
#include "platform/bands/BandReport.h"
#include "platform/db/Decimal.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/testsupport/XlsxReader.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace zedera;
using namespace zedera::bands;

namespace {

// Builds a text element with a fixed height of 5. Designated initializers must follow the
// declaration order of Element, so bold is set before align here.
Element text(double x, double width, const QString &content, const QString &format = {},
             Qt::Alignment align = Qt::AlignLeft, bool bold = false)
{
    return {.x = x, .width = width, .height = 5, .text = content, .format = format, .bold = bold, .align = align};
}

// Vehicles with fuellings: two of the first, one of the second.
DataSet fuellings(int rows = 3)
{
    // Columns are vehicle, date and quantity. Quantities are given as text and later read as
    // Decimal, so sums and averages stay exact.
    DataSet d;
    d.columns = {QStringLiteral("VE_NRO"), QStringLiteral("MA_DATA"), QStringLiteral("MA_QTDE")};
    const QStringList values = {QStringLiteral("10.50"), QStringLiteral("2.25"), QStringLiteral("7")};
    // Trace for 150 rows: rows 0 and 1 are A-1; rows 2 to 39 give 39/40+2 = 2, so B-2; then B-3
    // from row 40, B-4 from 80 and B-5 from 120. Dates start at 01/03/2026 and advance one day per
    // row, and quantities cycle 10.50, 2.25, 7.
    for (int i = 0; i < rows; ++i)
        d.rows << QVariantList{i < 2 ? QStringLiteral("A-1") : QStringLiteral("B-%1").arg(i / 40 + 2),
                               QDate(2026, 3, 1).addDays(i), values.at(i % 3)};
    return d;
}

// The shared report has one group on VE_NRO. Its footer holds SUM, COUNT and AVG, the summary
// holds a grand SUM, and the page footer needs the total page count, which is only known once
// every page is laid out.
ReportDefinition grouped()
{
    ReportDefinition d;
    // [vTitulo] is filled only when the caller passes that variable. Without it, the text prints
    // as written.
    d.reportTitle = {.height = 10, .elements = {text(0, 0, QStringLiteral("Título [vTitulo]"))}};
    d.pageHeader = {.height = 6, .elements = {text(0, 0, QStringLiteral("Cabeçalho"))}};
    d.groups = {{.column = QStringLiteral("VE_NRO"),
                 .header = {.height = 6, .elements = {text(0, 0, QStringLiteral("Veículo [VE_NRO]"))}},
                 .footer = {.height = 6,
                            .elements = {text(0, 50, QStringLiteral("Total [VE_NRO]")),
                                         text(60, 30, QStringLiteral("[SUM(MA_QTDE)]"), QStringLiteral(",0.00"),
                                              Qt::AlignRight, true),
                                         text(100, 10, QStringLiteral("[COUNT]")),
                                         text(115, 30, QStringLiteral("[AVG(MA_QTDE)]"), QStringLiteral("0.00"))}}}};
    // The date starts at 10 mm and the quantity at 60 mm. The spreadsheet turns these starting
    // positions into its columns.
    d.masterData = {.height = 5,
                    .elements = {text(10, 30, QStringLiteral("[MA_DATA]")),
                                 text(60, 30, QStringLiteral("[MA_QTDE]"), QStringLiteral(",0.00"), Qt::AlignRight)}};
    d.reportSummary = {.height = 6,
                       .elements = {text(0, 50, QStringLiteral("Geral")),
                                    text(60, 30, QStringLiteral("[SUM(MA_QTDE)]"), QStringLiteral(",0.00"),
                                         Qt::AlignRight, true)}};
    d.pageFooter = {.height = 5,
                    .elements = {text(0, 0, QStringLiteral("Página [Page] / [TotalPages#]"), {}, Qt::AlignRight)}};
    return d;
}

// Each printed line of a page as its texts joined by " | ", left to right.
QStringList lines(const PageModel &model, int page)
{
    // Tests compare pages as text this way, so they stay independent of exact coordinates.
    QStringList out;
    for (const auto &line : textLines(model.pages.at(page))) {
        QStringList texts;
        for (const PageItem *item : line)
            texts << item->text;
        out << texts.join(QStringLiteral(" | "));
    }
    return out;
}

QString pdfText(const QString &path)
{
    QProcess p;
    // With -layout, pdftotext writes each page's text followed by a form feed. The callers count
    // form feeds to count pages.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds. On failure it returns a marked message instead of text, so the
    // assertion that follows fails and shows the reason.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test lays out a report with layoutReport and checks the resulting PageModel directly or
// through an exporter's output.
class TestBands : public QObject {
    Q_OBJECT
private slots:
    void bandsInOrderWithGroupTotals()
    {
        // The variable's value is an expression, so the title text is quoted. "Título [vTitulo]"
        // then prints as "Título de teste".
        const PageModel model = layoutReport(grouped(), fuellings(), {{QStringLiteral("vTitulo"), QStringLiteral("'de teste'")}});
        // Three rows fit on one page, so the footer reads 1 / 1.
        QCOMPARE(model.pageCount(), 1);
        // Worked totals: A-1 is 10.50 + 2.25 = 12.75 over 2 rows, so the average is 6.375, which
        // ",0.00" rounds to 6,38. B-2 is 7 over 1 row. The grand total is 12.75 + 7 = 19.75. Dates
        // print as dd/MM/yyyy and decimals with a comma.
        QCOMPARE(lines(model, 0), (QStringList{
                                      QStringLiteral("Título de teste"),
                                      QStringLiteral("Cabeçalho"),
                                      QStringLiteral("Veículo A-1"),
                                      QStringLiteral("01/03/2026 | 10,50"),
                                      QStringLiteral("02/03/2026 | 2,25"),
                                      QStringLiteral("Total A-1 | 12,75 | 2 | 6,38"),
                                      QStringLiteral("Veículo B-2"),
                                      QStringLiteral("03/03/2026 | 7,00"),
                                      QStringLiteral("Total B-2 | 7,00 | 1 | 7,00"),
                                      QStringLiteral("Geral | 19,75"),
                                      QStringLiteral("Página 1 / 1"),
                                  }));
        // Totals keep their exact value and places for the spreadsheet.
        const auto total = std::find_if(model.pages[0].items.cbegin(), model.pages[0].items.cend(),
                                        [](const PageItem &i) { return i.text == u"19,75"; });
        // The item is found by its printed text, then its stored value is checked.
        QVERIFY(total != model.pages[0].items.cend());
        // At four places, 19.75 is 197500 units. The value stays a Decimal instead of being
        // reparsed from "19,75".
        QCOMPARE(total->value.value<Decimal>(), Decimal::fromUnits(197500));
        // places comes from the ",0.00" format, not from the value.
        QCOMPARE(total->places, 2);
    }

    void emptyDataPrintsTitleAndSummaryWithoutAverage()
    {
        // Adds COUNT and AVG to the summary, so the empty-data case covers all three aggregates.
        ReportDefinition d = grouped();
        d.reportSummary.elements << text(100, 10, QStringLiteral("[COUNT]"))
                                 << text(115, 30, QStringLiteral("[AVG(MA_QTDE)]"), QStringLiteral("0.00"));
        // With no rows, no group header or footer prints.
        const PageModel model = layoutReport(d, fuellings(0));
        // The summary has three texts, not four. SUM prints 0,00 and COUNT prints 0, but AVG over
        // zero rows leaves no text. [vTitulo] stays literal because no variable was passed.
        QCOMPARE(lines(model, 0), (QStringList{QStringLiteral("Título [vTitulo]"), QStringLiteral("Cabeçalho"),
                                               QStringLiteral("Geral | 0,00 | 0"), QStringLiteral("Página 1 / 1")}));
    }

    void pageBreaksRepeatTheHeaderAndCountPages()
    {
        const ReportDefinition d = grouped();
        // 150 rows force at least three pages, as asserted below.
        const DataSet data = fuellings(150);
        const PageModel model = layoutReport(d, data);
        QVERIFY(model.pageCount() >= 3);
        // Worked value: 297 - 5 - 5 = 287. Every non-repeated item must end at or above this line.
        const double footerTop = 297 - 5 - d.pageFooter.height;
        QStringList dates;
        for (int p = 0; p < model.pageCount(); ++p) {
            const QStringList l = lines(model, p);
            // On the first page the title comes before the page header. On later pages the header
            // is the first line.
            QCOMPARE(l.value(p == 0 ? 1 : 0), QStringLiteral("Cabeçalho"));
            // The last line of each page is the footer, carrying that page's number and the final
            // count.
            QCOMPARE(l.last(), QStringLiteral("Página %1 / %2").arg(p + 1).arg(model.pageCount()));
            for (const QString &line : l)
                if (line.contains(u'/') && line.contains(u'|') && !line.startsWith(u'T'))
                    dates << line.section(QStringLiteral(" | "), 0, 0);
            for (const PageItem &item : model.pages.at(p).items) {
                // Items flagged everyPage are exempt from the footer bound. Everything else must
                // end by footerTop, allowing 1e-6 for floating-point error.
                if (item.everyPage)
                    continue;
                QVERIFY2(item.rect.bottom() <= footerTop + 1e-6,
                         qPrintable(QStringLiteral("page %1: %2 runs into the footer").arg(p + 1).arg(item.text)));
            }
            // A group's header never ends a page: a row of its group follows it on the same page.
            QVERIFY2(!l.value(l.size() - 2).startsWith(QStringLiteral("Veículo")), qPrintable(l.join(u'\n')));
        }
        // Every row printed once, in order.
        QCOMPARE(dates.size(), data.rows.size());
        // Compares each collected date with its source row. A row repeated across a break, or
        // skipped, shows up as a mismatch.
        for (int i = 0; i < dates.size(); ++i)
            QCOMPARE(dates.at(i), data.rows.at(i).at(1).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    void pictureFromAFileWhenPresent_data()
    {
        // The last two rows both expect no picture. The test body tells them apart by data tag.
        QTest::addColumn<bool>("present");
        QTest::newRow("file present") << true;
        QTest::newRow("file missing") << false;
        QTest::newRow("no file named") << false;
    }
    void pictureFromAFileWhenPresent()
    {
        QFETCH(bool, present);
        QTemporaryDir dir;
        // The accented name makes the picture load from a path with a non-ASCII character.
        const QString path = dir.filePath(QStringLiteral("brazão.jpg"));
        if (present) {
            // A 40 x 30 image. Its pixel size is checked on the loaded picture below.
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path, "JPEG"));
        }
        ReportDefinition d;
        d.reportTitle = {.height = 30,
                         .elements = {{.kind = Element::Kind::Picture, .width = 36, .height = 29,
                                       .pictureVariable = QStringLiteral("vBrasao")},
                                      text(37, 0, QStringLiteral("Prefeitura"))}};
        // For "no file named" the variable is an empty QString. Otherwise it is the quoted path,
        // which for "file missing" names a file that was never written.
        const QString variable = QString::fromLatin1(QTest::currentDataTag()) == u"no file named"
                                     ? QString()
                                     : quotedExpression(path);
        const PageModel model = layoutReport(d, fuellings(0), {{QStringLiteral("vBrasao"), variable}});
        const auto &items = model.pages.at(0).items;
        const auto picture = std::find_if(items.cbegin(), items.cend(),
                                          [](const PageItem &i) { return i.kind == PageItem::Kind::Picture; });
        // A picture item exists only when the file was really there. A missing or unnamed file
        // drops the item without failing the layout.
        QCOMPARE(picture != items.cend(), present);
        if (present)
            QCOMPARE(picture->picture.size(), QSize(40, 30));
        // The picture adds no text line, so the page holds just the title text.
        QCOMPARE(lines(model, 0), QStringList{QStringLiteral("Prefeitura")});
    }

    void exportsAreReadBack()
    {
        QTemporaryDir dir;
        // 150 rows give several pages, so page counting is tested in every format.
        const PageModel model = layoutReport(grouped(), fuellings(150));
        const int pages = model.pageCount();

        const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
        QVERIFY(writePdf(model, pdf));
        const QString extracted = pdfText(pdf);
        // The first page's footer already holds the final count, proving the total was filled in
        // before drawing.
        QVERIFY2(extracted.contains(QStringLiteral("Página 1 / %1").arg(pages)), qPrintable(extracted.left(300)));
        QVERIFY(extracted.contains(QStringLiteral("Página %1 / %1").arg(pages)));
        QVERIFY(extracted.contains(QStringLiteral("Total A-1")));
        // One form feed per page from pdftotext.
        QCOMPARE(extracted.count(u'\f'), pages);

        const QString html = dir.filePath(QStringLiteral("relatorio.html"));
        QVERIFY(writeHtml(model, html));
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The HTML is read with an XML reader, so it must be well-formed. hasError below fails the
        // test otherwise.
        QXmlStreamReader xml(&file);
        int pageBoxes = 0;
        QStringList texts;
        while (!xml.atEnd()) {
            xml.readNext();
            // div elements with class "pagina" are page boxes. Every other div is read as one text
            // item, children included.
            if (xml.isStartElement() && xml.name() == u"div") {
                if (xml.attributes().value(QStringLiteral("class")) == u"pagina")
                    ++pageBoxes;
                else
                    texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(pageBoxes, pages);
        QVERIFY(texts.contains(QStringLiteral("Título [vTitulo]")));
        QVERIFY(texts.contains(QStringLiteral("Página %1 / %1").arg(pages)));

        for (const char *format : {"PNG", "JPEG"}) {
            const QString suffix = QString::fromLatin1(format).toLower();
            // The name given is a base name. writeImages returns one file per page, numbered as
            // pagina_1.png and so on.
            const QStringList files = writeImages(model, dir.filePath(QStringLiteral("pagina.") + suffix), format);
            QCOMPARE(files.size(), pages);
            for (int p = 0; p < pages; ++p) {
                QCOMPARE(files.at(p), dir.filePath(QStringLiteral("pagina_%1.%2").arg(p + 1).arg(suffix)));
                QImageReader reader(files.at(p));
                // The format is detected from the file's content and compared in lower case, so a
                // wrong encoder is caught even with the right suffix.
                QCOMPARE(reader.format(), QByteArray(format).toLower() == "jpeg" ? QByteArray("jpeg") : QByteArray("png"));
                const QImage image = reader.read();
                QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
                // The sheet is rendered at 150 pixels per inch. Worked: 210 / 25.4 * 150 =
                // 1240.16, which rounds to 1240, and 297 / 25.4 * 150 = 1753.9, which rounds to
                // 1754.
                QCOMPARE(image.size(), QSize(qRound(210 / 25.4 * 150), qRound(297 / 25.4 * 150)));
                // Something is drawn: not a blank white sheet.
                QVERIFY(image.convertToFormat(QImage::Format_Grayscale8).pixelColor(0, 0) == Qt::white);
                bool inked = false;
                // Scans every third pixel in each direction for one darker than grey 100. The scan
                // stops at the first hit.
                const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
                for (int y = 0; y < grey.height() && !inked; y += 3)
                    for (int x = 0; x < grey.width() && !inked; x += 3)
                        inked = qGray(grey.pixel(x, y)) < 100;
                QVERIFY(inked);
            }
        }

        const QString rtf = dir.filePath(QStringLiteral("relatorio.rtf"));
        QVERIFY(writeRtf(model, rtf));
        QFile r(rtf);
        QVERIFY(r.open(QIODevice::ReadOnly));
        const QByteArray bytes = r.readAll();
        QVERIFY(bytes.startsWith("{\\rtf1"));
        // Balanced braces are a cheap structural check on the RTF groups.
        QCOMPARE(bytes.count('{'), bytes.count('}'));
        // Pages are separated, not terminated, by \page, so there is one fewer than the page
        // count.
        QCOMPARE(bytes.count("\\page\n"), qsizetype(pages - 1));
        // Accented letters as Unicode escapes: "Página" is P, \u225?, gina.
        QVERIFY(bytes.contains("P\\u225?gina 1 / " + QByteArray::number(pages)));
        // The bold group total is written as its own {\b ...} group.
        QVERIFY(bytes.contains("{\\b 12,75}"));
    }

    void spreadsheetKeepsColumnsTypesAndBoldTotals()
    {
        QTemporaryDir dir;
        const PageModel model = layoutReport(grouped(), fuellings(3));
        const QString path = dir.filePath(QStringLiteral("relatorio.xlsx"));
        // The format follows the suffix: .xlsx here and .csv below, through the same call.
        QVERIFY(writeSpreadsheet(model, path));
        const testing::XlsxSheet sheet = testing::readXlsx(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        // The sheet name is the file's base name.
        QCOMPARE(sheet.name, QStringLiteral("relatorio"));
        // Columns by where the texts start: 0, 10, 60, 100 and 115 mm. The page footer is left out.
        const QDate first(2026, 3, 1);
        // Dates are stored as day counts from 30/12/1899, the spreadsheet date serial, not as
        // text.
        const QString serial = QString::number(QDate(1899, 12, 30).daysTo(first));
        // Cells hold raw values: 6.375 and 10.5 keep their exact digits, where the page shows 6,38
        // and 10,50. Empty strings stand for skipped columns.
        const QList<QStringList> expected = {
            {QStringLiteral("Título [vTitulo]")},
            {QStringLiteral("Veículo A-1")},
            {QString(), serial, QStringLiteral("10.5")},
            {QString(), QString::number(serial.toInt() + 1), QStringLiteral("2.25")},
            {QStringLiteral("Total A-1"), QString(), QStringLiteral("12.75"), QStringLiteral("2"), QStringLiteral("6.375")},
            {QStringLiteral("Veículo B-2")},
            {QString(), QString::number(serial.toInt() + 2), QStringLiteral("7")},
            {QStringLiteral("Total B-2"), QString(), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("7")},
            {QStringLiteral("Geral"), QString(), QStringLiteral("19.75")},
        };
        // The page header (every page) is left out too.
        QCOMPARE(sheet.rows.size(), expected.size());
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < expected.at(r).size(); ++c)
                QVERIFY2(sheet.rows.at(r).value(c) == expected.at(r).at(c),
                         qPrintable(QStringLiteral("row %1 col %2: %3").arg(r).arg(c).arg(sheet.rows.at(r).join(u'|'))));
        // Row 4, column 2 is the 12.75 group total, drawn from the bold element.
        QVERIFY(sheet.bold.at(4).value(2));  // the group's total
        QVERIFY(!sheet.bold.at(2).value(2)); // a fuelling

        const QString csv = dir.filePath(QStringLiteral("relatorio.csv"));
        QVERIFY(writeSpreadsheet(model, csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The CSV uses ';' and the printed texts. The empty field is the 10 mm column the total
        // row does not use.
        QVERIFY2(text.contains(QStringLiteral("Total A-1;;12,75;2;6,38")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(";01/03/2026;10,50")));
    }

    void previewExportsAndPrintsItsPages()
    {
        const PageModel model = layoutReport(grouped(), fuellings(150));
        const int pages = model.pageCount();
        // The second argument becomes the window title.
        BandPreview preview(model, QStringLiteral("Movimento"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Movimento"));
        // Ctrl+End jumps to the last page. currentPage counts from 1, so it equals the page count.
        QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(preview.currentPage(), pages);

        QTemporaryDir dir;
        testing::ScriptedDialogService dialogs;
        // Builds a handler that picks the given file in the save dialog and accepts it.
        const auto saveAs = [](const QString &path) {
            return [path](QDialog &d) {
                static_cast<QFileDialog &>(d).selectFile(path);
                return int(QDialog::Accepted);
            };
        };
        const struct {
            const char *button;
            const char *file;
            // Image export writes one file per page, so the file checked is the numbered first
            // page, not the chosen name.
            const char *written;
        } exports[] = {{"b_exportar_pdf", "r.pdf", "r.pdf"},
                       {"b_exportar_html", "r.html", "r.html"},
                       {"b_exportar_planilha", "r.xlsx", "r.xlsx"},
                       {"b_exportar_rtf", "r.rtf", "r.rtf"},
                       {"b_exportar_imagem", "r.jpg", "r_1.jpg"}};
        for (const auto &e : exports) {
            // Each button's export opens a dialog named SaveReportDialog. The script answers it
            // with that row's file.
            dialogs.expectExec(QStringLiteral("SaveReportDialog"), saveAs(dir.filePath(QString::fromLatin1(e.file))));
            preview.findChild<QPushButton *>(QString::fromLatin1(e.button))->click();
            QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(e.written))).size() > 0, e.written);
        }
        // The last page's image also exists, so every page was written.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("r_%1.jpg").arg(pages))));
        // Cancelled: nothing written.
        dialogs.expectExec(QStringLiteral("SaveReportDialog"), [](QDialog &) { return int(QDialog::Rejected); });
        // A rejected save dialog makes exportTo return false.
        QVERIFY(!preview.exportTo(BandPreview::Export::Rtf));

        // Printing goes through the system's print dialog; here page 2 alone, to a file.
        const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
        // No object name is given here, so the handler answers whatever dialog the print button
        // opens next.
        dialogs.expectExec([printed](QDialog &d) {
            QPrinter *printer = static_cast<QPrintDialog &>(d).printer();
            printer->setOutputFileName(printed);
            // Printing only page 2 must still show the report's full page count. The PDF then
            // holds exactly one page.
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 2);
            return int(QDialog::Accepted);
        });
        preview.findChild<QPushButton *>(QStringLiteral("b_imprimir"))->click();
        const QString text = pdfText(printed);
        QVERIFY2(text.contains(QStringLiteral("Página 2 / %1").arg(pages)), qPrintable(text.left(300)));
        QCOMPARE(text.count(u'\f'), 1);
    }

    void aFailedExportLeavesNothingAndTellsTheUser()
    {
        testing::ScriptedDialogService dialogs;
        QTemporaryDir dir;
        // The folder does not exist, so writing fails. The error box must carry the full path.
        const QString missingFolder = dir.filePath(QStringLiteral("nao/existe/relatorio.pdf"));
        dialogs.expectError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(missingFolder));
        const PageModel model = layoutReport(grouped(), fuellings());
        QVERIFY(!writePdf(model, missingFolder));
        const QString missingImages = dir.filePath(QStringLiteral("nao/pagina.png"));
        dialogs.expectError(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                .arg(dir.filePath(QStringLiteral("nao/pagina_1.png"))));
        // A failed image export returns an empty list.
        QVERIFY(writeImages(model, missingImages, "PNG").isEmpty());
    }

    void variablesAreEngineTexts()
    {
        // quotedExpression wraps text in single quotes and doubles each apostrophe. expressionText
        // reverses that, so the round trip gives back the text.
        QCOMPARE(expressionText(quotedExpression(QStringLiteral("D'Ávila"))), QStringLiteral("D'Ávila"));
        QCOMPARE(quotedExpression(QStringLiteral("D'Ávila")), QStringLiteral("'D''Ávila'"));
        // An empty expression gives an empty text.
        QCOMPARE(expressionText(QString()), QString());
    }
};

QTEST_MAIN(TestBands)
#include "tst_bands.moc"
