/*
 * Implements a table model that keeps its query cursor open and reads rows from it in batches into
 * one flat list of cells, m_width values per row. open runs the statement, records the result's
 * column names in upper case and maps each grid column to its result position, then reads the
 * first batch. Views pull further batches through canFetchMore and fetchMore as they scroll, and
 * findFirst pulls larger ones while it tests rows. The cursor is dropped once it runs out of rows,
 * or when close resets the model.
 */
#include "registry/lookup/LookupModel.h"

#include "registry/framework/RegistryListModel.h"

#include <QColor>
#include <QSqlRecord>

namespace zedera::registry {

LookupModel::LookupModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

LookupModel::~LookupModel() = default;

void LookupModel::open(Connection &connection, const QString &sql, const Bindings &bindings)
{
    // Closing first resets any view, so an exec that throws leaves the model empty rather than
    // showing the old rows.
    close();
    auto query = std::make_unique<Query>(connection, sql);
    for (const auto &[name, value] : bindings)
        query->bind(name, value);
    query->exec();

    const QSqlRecord record = query->record();
    m_names.clear();
    for (int i = 0; i < record.count(); ++i)
        m_names << record.fieldName(i).toUpper();
    m_width = m_names.size();
    m_gridToResult.clear();
    for (const GridColumn &c : m_columns)
        m_gridToResult << int(m_names.indexOf(c.field.toUpper()));
    // The cursor is kept only once exec has succeeded; if exec throws, the local query is
    // destroyed.
    m_query = std::move(query);
    fetch(kBatch);
}

void LookupModel::close()
{
    beginResetModel();
    m_query.reset();
    m_cells.clear();
    m_rows = 0;
    endResetModel();
}

int LookupModel::fetch(int count)
{
    if (!m_query || count <= 0)
        return 0;
    // Read first, announce after: the grid learns of a whole batch at once.
    QList<QVariant> batch;
    // The reservation is capped at kSearchBatch rows; for example, 256 rows of 3 columns reserve
    // 768 values.
    batch.reserve(qsizetype(std::min(count, kSearchBatch)) * m_width);
    int read = 0;
    while (read < count) {
        if (!m_query->next()) {
            // The whole result is here; let the cursor and its transaction go.
            m_query.reset();
            break;
        }
        for (qsizetype i = 0; i < m_width; ++i)
            batch.append(m_query->value(int(i)));
        ++read;
    }
    if (read > 0) {
        // New rows are appended after those already read, announced as one insert for the whole
        // batch.
        beginInsertRows({}, m_rows, m_rows + read - 1);
        m_cells.append(std::move(batch));
        m_rows += read;
        endInsertRows();
    }
    return read;
}

bool LookupModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query != nullptr;
}

void LookupModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetch(kBatch);
}

int LookupModel::findFirst(const RowTest &matches)
{
    for (int row = 0;; ++row) {
        // When the test reaches the first unread row, up to 8192 more rows are read; a fetch
        // returning 0 means the list is exhausted.
        if (row >= m_rows && fetch(kSearchBatch) == 0)
            return -1;
        if (matches(*this, row))
            return row;
    }
}

int LookupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int LookupModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int LookupModel::resultColumn(const QString &column) const
{
    return int(m_names.indexOf(column.toUpper()));
}

QVariant LookupModel::value(int row, const QString &column) const
{
    const int c = resultColumn(column);
    // Rows not yet read and unknown names give a null value.
    if (row < 0 || row >= m_rows || c < 0)
        return {};
    return value(row, c);
}

QString LookupModel::cellText(int row, int column) const
{
    // A grid column mapped to no result column yields null, which still goes to its display rule
    // if it has one.
    const int source = m_gridToResult.value(column, -1);
    const QVariant v = source < 0 ? QVariant() : value(row, source);
    const GridColumn &c = m_columns.at(column);
    if (c.display)
        return c.display(v);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant LookupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
        // Record numbers count from 1: the 2nd, 4th ... rows are the even ones.
        return index.row() % 2 == 1 ? QVariant(RegistryListModel::evenRowColour()) : QVariant();
    case Qt::TextAlignmentRole:
        // Only columns flagged alignRight set an alignment; the others use the view's default.
        return m_columns.at(index.column()).alignRight ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                       : QVariant();
    default:
        return {};
    }
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace zedera::registry
