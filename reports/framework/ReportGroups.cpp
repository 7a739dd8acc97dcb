/*
 * Builds and runs the group walk that report windows use to print breaks, and formats quotients. A
 * report registers its groups outermost first, then its detail and end callbacks, and calls run()
 * once over rows already read. run() compares each row's keys with the previous row's keys to find
 * the outermost group that changed, closes the groups that end, opens the new ones and passes the
 * row to the detail. The detail calls add(), which sums into every group's totals and the grand
 * totals in the same pass.
 */
#include "reports/framework/ReportGroups.h"

#include "platform/format/Format.h"

namespace zedera::reports {

std::function<QString(const ReportRow &)> ReportGroup::byColumn(const QString &column, int chars)
{
    // The column and the count are captured by value, so the key stays usable after the caller's
    // strings go. A negative count keys on the whole value; with chars 3, "0102" and "0109" share
    // the key "010".
    return [column, chars](const ReportRow &row) {
        const QString value = row.value(column).toString();
        return chars < 0 ? value : value.left(chars);
    };
}

ReportWalk &ReportWalk::group(ReportGroup group)
{
    m_groups.append(std::move(group));
    // Each group gets a Totals at the same index as its ReportGroup, so the footer at level i
    // always sees m_totals[i].
    m_totals.append(Totals());
    return *this;
}

ReportWalk &ReportWalk::detail(std::function<void(const ReportRow &row)> detail)
{
    m_detail = std::move(detail);
    return *this;
}

ReportWalk &ReportWalk::end(std::function<void(const Totals &totals)> end)
{
    m_end = std::move(end);
    return *this;
}

void ReportWalk::add(const QString &name, const Decimal &value)
{
    for (Totals &t : m_totals)
        t.add(name, value);
    m_grand.add(name, value);
}

void ReportWalk::run(const ReportRows &rows)
{
    m_grand.clear();
    const int levels = int(m_groups.size());
    QStringList keys(levels);
    ReportRow previous;
    for (const ReportRow row : rows) {
        // The outermost group whose key changes; every group inside it changes with it.
        int changed = previous.isValid() ? levels : 0;
        for (int level = 0; previous.isValid() && level < levels; ++level) {
            if (m_groups.at(level).key(row) != keys.at(level)) {
                changed = level;
                break;
            }
        }
        for (int level = levels - 1; previous.isValid() && level >= changed; --level)
            if (m_groups.at(level).footer)
                m_groups.at(level).footer(previous, m_totals.at(level));
        for (int level = changed; level < levels; ++level) {
            keys[level] = m_groups.at(level).key(row);
            // A group's totals and row count are reset only as it reopens, after its footer has
            // read them.
            m_totals[level].clear();
            if (m_groups.at(level).header)
                m_groups.at(level).header(row);
        }
        // Counts rise before the detail runs, so the detail sees the current row already counted.
        for (Totals &t : m_totals)
            ++t.m_rows;
        ++m_grand.m_rows;
        if (m_detail)
            m_detail(row);
        previous = row;
    }
    // With no rows, previous never becomes valid, so no footer runs, but the end still gets the
    // cleared grand totals.
    for (int level = levels - 1; previous.isValid() && level >= 0; --level)
        if (m_groups.at(level).footer)
            m_groups.at(level).footer(previous, m_totals.at(level));
    if (m_end)
        m_end(m_grand);
}

QString formatQuotient(const QString &mask, const Decimal &dividend, const Decimal &divisor)
{
    // An empty quotient prints a dash instead of a number.
    const std::optional<Decimal> q = dividend.dividedBy(divisor);
    return q ? formatNumber(mask, *q) : QStringLiteral("-");
}

} // namespace zedera::reports
