/*
 * Tests spreadsheet export. A Sheet has a name and rows of typed Cells: empty, text, whole number,
 * decimal with fixed places or date, with an optional bold flag. csvText and writeCsv turn sheets
 * into semicolon-separated text and files, sheetName cleans up a wanted sheet name, and writeXlsx
 * writes a workbook of several sheets. The write functions return an empty string on success and a
 * message on failure. Workbooks are read back through the test-support readXlsx, which gives each
 * sheet's name, cell texts, bold flags and an error string.
 */
#include "platform/sheet/Spreadsheet.h"
#include "platform/testsupport/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zedera;
using namespace zedera::sheet;

class TestSpreadsheet : public QObject {
    Q_OBJECT

private slots:
    void csvCells_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("line");
        // Parses the text value and fixes its decimal places, so a row states both at once.
        const auto dec = [](const char *t, int places) { return Cell::decimal(*Decimal::parse(QString::fromLatin1(t)), places); };
        // CSV uses ';' between fields and a decimal comma with no grouping; 3.14159 at three
        // places becomes 3,142.
        QTest::newRow("decimal comma, no group separator")
            << Row{dec("1234567.5", 2), dec("-0.25", 2), dec("3.14159", 3)} << "1234567,50;-0,25;3,142";
        // Whole numbers are written plain and dates as day/month/year.
        QTest::newRow("whole numbers and dates") << Row{Cell::whole(-42), Cell::date(QDate(2026, 1, 5))}
                                                 << "-42;05/01/2026";
        // Empty cells and invalid dates give empty fields, but the separators keep the later cells
        // in place.
        QTest::newRow("empty cells keep their places")
            << Row{Cell::empty(), Cell::text(QStringLiteral("x")), Cell::date(QDate())} << ";x;";
        // Fields holding ';', a quote or a newline are quoted, inner quotes are doubled, and the
        // newline stays inside the quotes.
        QTest::newRow("text with separators is quoted")
            << Row{Cell::text(QStringLiteral("ÓLEO; DIESEL")), Cell::text(QStringLiteral("5\" pol")),
                   Cell::text(QStringLiteral("duas\nlinhas"))}
            << "\"ÓLEO; DIESEL\";\"5\"\" pol\";\"duas\nlinhas\"";
    }
    void csvCells()
    {
        QFETCH(Row, row);
        QFETCH(QString, line);
        // Every line ends with CR LF, the last one included.
        QCOMPARE(csvText(Sheet{QStringLiteral("s"), {row}}), line + QStringLiteral("\r\n"));
    }

    void csvFileIsUtf8WithMark()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        QCOMPARE(writeCsv(path, Sheet{QStringLiteral("s"), {{Cell::text(QStringLiteral("Manutenção"))}}}), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark, followed by the UTF-8 text.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Manutenção\r\n").toUtf8());
        // Writing into a folder that does not exist returns a message instead of creating the
        // folder.
        const QString refused = writeCsv(dir.filePath(QStringLiteral("no/such/folder/r.csv")), Sheet{});
        QVERIFY2(refused.startsWith(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(refused));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("name");
        // Each character a sheet name may not hold, '/' included, becomes '-'.
        QTest::newRow("forbidden characters") << "Movto 01/2026 [a]:*?\\" << "Movto 01-2026 -a-----";
        // Names are cut to 31 characters.
        QTest::newRow("too long") << QString(40, u'x') << QString(31, u'x');
        // A blank name gets the default sheet name.
        QTest::newRow("empty") << "  " << "Planilha";
    }
    void sheetNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, name);
        QCOMPARE(sheetName(wanted), name);
    }

    void xlsxReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.xlsx"));
        // One sheet covers a bold header, text, decimal, empty, whole-number and date cells, and a
        // bold decimal total.
        const Sheet first{QStringLiteral("Veículos 12/2026"),
                          {{Cell::text(QStringLiteral("Placa"), true), Cell::text(QStringLiteral("Litros"), true)},
                           {Cell::text(QStringLiteral("ABC-1234")), Cell::decimal(*Decimal::parse(u"1234.56"), 2)},
                           {Cell::empty(), Cell::whole(7), Cell::date(QDate(2026, 12, 12))},
                           {Cell::text(QStringLiteral("Total"), true), Cell::decimal(*Decimal::parse(u"-0.5"), 2, true)}}};
        const Sheet second{QStringLiteral("Veículos 12/2026"), {{Cell::text(QStringLiteral("só"))}}};
        // Both sheets ask for the same name.
        QCOMPARE(writeXlsx(path, {first, second}), QString());
        // After a successful write, no file named like the workbook plus ".parcial" is left beside
        // it.
        QVERIFY(!QFile::exists(path + QStringLiteral(".parcial")));

        const testing::XlsxSheet read = testing::readXlsx(path, 0);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // The name read back is the cleaned one, with '/' turned into '-'.
        QCOMPARE(read.name, QStringLiteral("Veículos 12-2026"));
        QCOMPARE(read.rows.size(), 4);
        QCOMPARE(read.rows.at(0), (QStringList{QStringLiteral("Placa"), QStringLiteral("Litros")}));
        // Decimals are stored as numbers with a point, not in the CSV's comma form.
        QCOMPARE(read.rows.at(1), (QStringList{QStringLiteral("ABC-1234"), QStringLiteral("1234.56")}));
        // Dates are serial days counted from 30/12/1899, as every spreadsheet reads them.
        const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 12)));
        QCOMPARE(read.rows.at(2), (QStringList{QString(), QStringLiteral("7"), serial}));
        QCOMPARE(read.rows.at(3), (QStringList{QStringLiteral("Total"), QStringLiteral("-0.5")}));
        // Bold is kept per cell, so the header and total rows are bold and the data rows are not.
        QCOMPARE(read.bold.at(0), (QList<bool>{true, true}));
        QCOMPARE(read.bold.at(1), (QList<bool>{false, false}));
        QCOMPARE(read.bold.at(3), (QList<bool>{true, true}));

        // Two sheets of one name would make a workbook spreadsheets refuse to open.
        const testing::XlsxSheet other = testing::readXlsx(path, 1);
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        // The repeated name gets " (2)" after cleaning, so the workbook holds two distinct sheet
        // names.
        QCOMPARE(other.name, QStringLiteral("Veículos 12-2026 (2)"));
        QCOMPARE(other.rows, (QList<QStringList>{{QStringLiteral("só")}}));
    }

    void xlsxIntoAMissingFolderIsRefused()
    {
        QTemporaryDir dir;
        // Even a sheet list with one empty sheet is refused when the folder is missing.
        const QString refused = writeXlsx(dir.filePath(QStringLiteral("none/r.xlsx")), {Sheet{}});
        QVERIFY2(refused.startsWith(QStringLiteral("Não foi possível gravar a planilha")), qPrintable(refused));
        // The refused write does not create the folder.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none"))));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
