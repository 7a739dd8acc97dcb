#pragma once

#include "platform/sheet/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zedera::reports {

// The rows of a report as a spreadsheet holds them: the report adds them while it lays its pages
// out, from the rows it already read, so saving a spreadsheet never asks the database again.
// Numbers go in as numbers, so a clerk can sum them there; the lines that open a group and the
// total lines are bold, as on paper.
class ReportSheet {
public:
    enum class Kind {
        Group,  // the line that opens a group (a vehicle, a sector)
        Detail, // one row of the report
        Total,  // a group's or the report's totals
    };
    struct Line {
        Kind kind = Kind::Detail;
        sheet::Row cells;
    };

    // The worksheet's name and the titles of its columns (its first row).
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    void setColumns(const QStringList &columns) { m_columns = columns; }
    const QStringList &columns() const { return m_columns; }

    void group(const sheet::Row &cells) { add(Kind::Group, cells); }
    void detail(const sheet::Row &cells) { add(Kind::Detail, cells); }
    void total(const sheet::Row &cells) { add(Kind::Total, cells); }
    const QList<Line> &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

    // The worksheet: the column titles, then every line in the order the report added them.
    sheet::Sheet toSheet() const;

private:
    void add(Kind kind, sheet::Row cells);

    QString m_title;
    QStringList m_columns;
    QList<Line> m_lines;
};

// "Salvar planilha" of a report's preview: asks where (an .xlsx workbook or a .csv file, by the
// name's ending), writes the report's lines there and tells the user when it could not. False when
// nothing was written.
bool saveSheet(const ReportSheet &sheet, QWidget *parent, const QString &caption);

} // namespace zedera::reports
