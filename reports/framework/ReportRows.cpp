/*
 * Reads a statement's whole result into memory once, then serves values by row and column name. A
 * ReportRow holds only a pointer to its ReportRows and an index, so every read goes back through
 * column() and value(). A RowIndex keeps a reference to the rows it indexed and groups their
 * positions by a key, so a report can look up related rows without running a statement again.
 */
#include "reports/framework/ReportRows.h"

#include <QSqlRecord>

namespace zedera::reports {

ReportRows ReportRows::read(Query &query)
{
    query.exec();
    ReportRows rows;
    const QSqlRecord record = query.record();
    const int n = record.count();
    for (int i = 0; i < n; ++i) {
        // Reports name their columns in lower case and the server in upper case: both spellings are
        // kept so the lookup done for every value of every row needs no case folding.
        const QString name = record.fieldName(i);
        // A mixed-case name such as "Placa" is stored as "PLACA" and "placa". column() finds the
        // mixed spelling through its upper-case fallback.
        rows.m_columns.insert(name.toUpper(), i);
        rows.m_columns.insert(name.toLower(), i);
    }
    while (query.next()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(query.raw().value(i));
        rows.m_values.append(std::move(values));
    }
    return rows;
}

int ReportRows::column(const QString &name) const
{
    const auto exact = m_columns.constFind(name);
    if (exact != m_columns.cend())
        return *exact;
    // An exact match is tried first, then the upper-case form. A name the statement lacks gives
    // -1.
    return m_columns.value(name.toUpper(), -1);
}

QVariant ReportRows::value(int row, int column) const
{
    // A bad row or a -1 column gives an invalid QVariant. A column past the row's end does too,
    // through QList::value.
    if (row < 0 || row >= m_values.size() || column < 0)
        return {};
    return m_values.at(row).value(column);
}

QVariant ReportRow::value(const QString &column) const
{
    if (!m_rows)
        return {};
    const int c = m_rows->column(column);
    // An unknown column stops debug builds here. Otherwise value() receives -1 and returns an
    // invalid QVariant, which the typed readers turn into "", 0 or an invalid date.
    Q_ASSERT_X(c >= 0, "ReportRow::value", qPrintable(column));
    return m_rows->value(m_index, c);
}

QString ReportRow::text(const QString &column) const
{
    return value(column).toString().trimmed();
}

qint64 ReportRow::integer(const QString &column) const
{
    return value(column).toLongLong();
}

Decimal ReportRow::decimal(const QString &column) const
{
    return Decimal::fromVariant(value(column));
}

QDate ReportRow::date(const QString &column) const
{
    const QVariant v = value(column);
    // Drivers can return a date column as a QDateTime, so the date part is taken either way.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QTime ReportRow::time(const QString &column) const
{
    const QVariant v = value(column);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

RowIndex::RowIndex(const ReportRows &rows, const std::function<QString(const ReportRow &)> &key)
    : m_rows(rows)
{
    for (const ReportRow row : rows)
        m_index[key(row)].append(row.index());
}

QList<ReportRow> RowIndex::rowsOf(const QString &key) const
{
    QList<ReportRow> found;
    for (int i : m_index.value(key))
        found.append(m_rows.at(i));
    return found;
}

ReportRow RowIndex::firstOf(const QString &key) const
{
    const QList<int> found = m_index.value(key);
    // An unknown key gives a default ReportRow, whose isValid() is false.
    return found.isEmpty() ? ReportRow() : m_rows.at(found.first());
}

} // namespace zedera::reports
