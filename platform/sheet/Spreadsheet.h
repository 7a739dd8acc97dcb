#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <variant>

namespace zedera::sheet {

// One cell of a report row as a spreadsheet takes it: numbers stay numbers (a clerk sums them there),
// with the places the report printed; group headings and total lines are bold.
struct Cell {
    std::variant<std::monostate, QString, qint64, Decimal, QDate> value;
    int places = 2; // decimals shown for a Decimal (0 to 4)
    bool bold = false;

    static Cell empty() { return {}; }
    static Cell text(const QString &t, bool bold = false) { return {t, 2, bold}; }
    static Cell whole(qint64 n, bool bold = false) { return {n, 0, bold}; }
    static Cell decimal(Decimal d, int places = 2, bool bold = false) { return {d, places, bold}; }
    // An invalid date is an empty cell.
    static Cell date(const QDate &d, bool bold = false);

    bool operator==(const Cell &) const = default;
};

using Row = QList<Cell>;

struct Sheet {
    QString name; // the worksheet's tab; cut and cleaned to what spreadsheets accept
    QList<Row> rows;
};

// Writes the sheets as one XLSX workbook (tests read it back with platform/testsupport/XlsxReader).
// Returns an empty string when the file was written, otherwise why not, in the program's words.
QString writeXlsx(const QString &path, const QList<Sheet> &sheets);

// The sheet as CSV for spreadsheets set up for Brazil: ';' between cells, decimal comma, no group
// separator, dates as dd/MM/yyyy, lines ended by CR LF, and text quoted when it holds ';', '"' or a
// line break.
QString csvText(const Sheet &sheet);
// Writes csvText in UTF-8 with a byte-order mark, which is how spreadsheets tell UTF-8 from the
// local code page and keep the accents. Empty when written, otherwise why not.
QString writeCsv(const QString &path, const Sheet &sheet);

// The worksheet name a workbook accepts: at most 31 characters, none of []:*?/\ and not empty.
QString sheetName(const QString &wanted);

} // namespace zedera::sheet
