#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zedera::testing {

// A workbook's cells read back as text, for tests that check what a clerk would see: shared and
// inline strings resolved, numbers and dates as the file stores them (a date is its serial day
// number). Rows and columns keep their places; missing cells are empty strings.
struct XlsxSheet {
    QString name;
    QList<QStringList> rows;
    QString error; // why the workbook could not be read; empty when it was
    // Whether the cell at (row, column) is drawn bold.
    QList<QList<bool>> bold;
};

// The sheet at `index` (0 for the first). Unpacks the file with `unzip`.
XlsxSheet readXlsx(const QString &path, int index = 0);

} // namespace zedera::testing
