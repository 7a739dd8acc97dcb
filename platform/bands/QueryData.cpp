/*
 * Copies every row of an executed query into a DataSet, with column names upper-cased so that
 * templates match them in any case.
 */
#include "platform/bands/QueryData.h"

#include "platform/db/Connection.h"

#include <QSqlRecord>

namespace zedera::bands {

DataSet readDataSet(Query &query)
{
    DataSet data;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString base = record.fieldName(i).toUpper();
        QString name = base;
        // Tries numbers until a name is free: a second SUM becomes SUM1, and SUM2 if the server
        // already named a column SUM1.
        for (int n = 1; data.columns.contains(name); ++n)
            name = base + QString::number(n);
        data.columns << name;
    }
    const int count = int(data.columns.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << query.value(i);
        data.rows << row;
    }
    return data;
}

} // namespace zedera::bands
