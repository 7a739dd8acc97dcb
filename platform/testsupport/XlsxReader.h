#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zedera::testing {

// One cell of a worksheet as the file holds it.
struct XlsxCell {
    QString value; // shared strings resolved; numbers as written ("1234.5")
    QString type;  // the cell's t attribute: "s" shared string, "n" or empty number, "b", "str", ...
    int style = 0; // the s attribute: index into the workbook's cell formats
};

// Reads the first worksheet of an .xlsx (a zip of XML) back, through `unzip -p`. Fails the
// running test (QFAIL-style, via the returned error) when the file is not a readable workbook.
struct XlsxSheet {
    QString error;                  // empty when read
    QHash<QString, XlsxCell> cells; // by reference: "A1", "C12"
    QStringList boldStyles;         // indexes (as text) of cell formats whose font is bold

    static XlsxSheet read(const QString &path);
    QString text(const QString &ref) const { return cells.value(ref).value; }
    bool isBold(const QString &ref) const;
    // The values of one row, by column letter from A to the last filled one.
    QStringList row(int number) const;
};

} // namespace zedera::testing
