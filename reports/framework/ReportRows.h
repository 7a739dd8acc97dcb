#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

namespace zedera::reports {

class ReportRows;

// One row of a report's statement, read by column name (any case). A view into its ReportRows,
// valid while they are.
class ReportRow {
public:
    ReportRow() = default;
    ReportRow(const ReportRows *rows, int index) : m_rows(rows), m_index(index) {}

    bool isValid() const { return m_rows != nullptr; }
    int index() const { return m_index; }

    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // Trimmed of the blanks CHAR columns carry; NULL reads as "".
    QString text(const QString &column) const;
    // NULL reads as 0.
    qint64 integer(const QString &column) const;
    Decimal decimal(const QString &column) const;
    QDate date(const QString &column) const;
    QTime time(const QString &column) const;

private:
    const ReportRows *m_rows = nullptr;
    int m_index = -1;
};

// Every row of a statement, read once before the report lays its pages out: the report walks them
// as often as it likes (its groups, its totals, its spreadsheet rows) without asking the database
// again.
class ReportRows {
public:
    ReportRows() = default;
    // Runs the statement, bound as the caller bound it, and reads all its rows.
    static ReportRows read(Query &query);

    int size() const { return int(m_values.size()); }
    bool isEmpty() const { return m_values.isEmpty(); }
    ReportRow at(int index) const { return ReportRow(this, index); }
    ReportRow first() const { return at(0); }
    ReportRow last() const { return at(size() - 1); }

    // The position of a column (-1 when the statement has none by that name).
    int column(const QString &name) const;
    QVariant value(int row, int column) const;

    class const_iterator {
    public:
        const_iterator(const ReportRows *rows, int index) : m_rows(rows), m_index(index) {}
        ReportRow operator*() const { return m_rows->at(m_index); }
        const_iterator &operator++() { ++m_index; return *this; }
        bool operator!=(const const_iterator &o) const { return m_index != o.m_index; }

    private:
        const ReportRows *m_rows;
        int m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QHash<QString, int> m_columns; // upper and lower case
    QList<QVariantList> m_values;
};

// The rows of `rows` grouped by a key (the key of each row): rows of a second statement found by
// the row of the first they belong to (a maintenance record's items), so neither statement runs
// once per printed row.
class RowIndex {
public:
    RowIndex(const ReportRows &rows, const std::function<QString(const ReportRow &)> &key);
    // The rows under `key`, in their statement's order.
    QList<ReportRow> rowsOf(const QString &key) const;
    ReportRow firstOf(const QString &key) const;

private:
    const ReportRows &m_rows;
    QHash<QString, QList<int>> m_index;
};

} // namespace zedera::reports
