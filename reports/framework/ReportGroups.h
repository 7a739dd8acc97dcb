#pragma once

#include "reports/framework/ReportRows.h"

#include "platform/db/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace zedera::reports {

// The sums of a group or of the whole report: named values the report adds as it prints its
// lines, and the number of rows the group took.
class Totals {
public:
    void add(const QString &name, const Decimal &value) { m_sums[name] += value; }
    Decimal value(const QString &name) const { return m_sums.value(name); }
    qint64 rows() const { return m_rows; }
    void clear() { m_sums.clear(); m_rows = 0; }

private:
    friend class ReportWalk;
    QHash<QString, Decimal> m_sums;
    qint64 m_rows = 0;
};

// A break of a report: consecutive rows with the same key form one group, which opens with its
// header (given the group's first row) and closes with its footer (given the group's last row and
// its totals).
struct ReportGroup {
    std::function<QString(const ReportRow &)> key;
    std::function<void(const ReportRow &first)> header = {};
    std::function<void(const ReportRow &last, const Totals &totals)> footer = {};

    // Rows with the same value in `column` (or its first `chars` characters) form a group.
    static std::function<QString(const ReportRow &)> byColumn(const QString &column, int chars = -1);
};

// Walks a report's rows, in their order, through its groups (outermost first): where a key
// changes, the footers of the groups that close run from the innermost out, then the headers of
// the groups that open from the outermost in; every row goes to the detail, which adds its values
// to the totals of every open group and of the report through add(); after the last row the
// footers close every group and the report's end sees the report's totals.
class ReportWalk {
public:
    ReportWalk &group(ReportGroup group);
    ReportWalk &detail(std::function<void(const ReportRow &row)> detail);
    ReportWalk &end(std::function<void(const Totals &totals)> end);

    // Adds a value to the totals of every group open and of the report.
    void add(const QString &name, const Decimal &value);
    // The totals of the group at `level` (0 the outermost) so far, and the report's.
    const Totals &totals(int level) const { return m_totals.at(level); }
    const Totals &grandTotals() const { return m_grand; }

    void run(const ReportRows &rows);

private:
    QList<ReportGroup> m_groups;
    QList<Totals> m_totals;
    Totals m_grand;
    std::function<void(const ReportRow &)> m_detail;
    std::function<void(const Totals &)> m_end;
};

// A quotient as a report prints it through a number mask; a dash when the divisor is zero, so a
// trip of no time or a driver without kilometres never prints an invented figure.
QString formatQuotient(const QString &mask, const Decimal &dividend, const Decimal &divisor);

} // namespace zedera::reports
