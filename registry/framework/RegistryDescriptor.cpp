/*
 * Reads list rows and resolves a registry's settings. RegistryRow keeps a row's column names in
 * upper case next to their values, so a column can be found whatever case the caller uses. current
 * copies the row an executed query stands on. The other helpers split search columns, find a field
 * spec by name and map a Transaction to its connection.
 */
#include "registry/framework/RegistryDescriptor.h"

#include <QSqlRecord>

namespace zedera::registry {

RegistryRow::RegistryRow(QStringList columns, QVariantList values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
    // Names are upper-cased once here, so value only has to upper-case its argument.
    for (QString &c : m_columns)
        c = c.toUpper();
}

RegistryRow RegistryRow::current(const Query &query)
{
    const QSqlRecord &record = query.record();
    QStringList columns;
    QVariantList values;
    columns.reserve(record.count());
    values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        values << query.value(i);
    }
    return RegistryRow(std::move(columns), std::move(values));
}

QVariant RegistryRow::value(const QString &column) const
{
    const qsizetype i = m_columns.indexOf(column.toUpper());
    // An absent column gives a null QVariant, so text returns an empty string and integer returns
    // 0.
    return i < 0 ? QVariant() : m_values.at(i);
}

QString RegistryRow::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

qint64 RegistryRow::integer(const QString &column) const
{
    return value(column).toLongLong();
}

QStringList SearchItem::locateColumns() const
{
    QStringList columns;
    // With locateOn empty and orderBy "ve_frota, ve_cod", the columns are ve_frota and ve_cod,
    // trimmed.
    for (const QString &c : (locateOn.isEmpty() ? orderBy : locateOn).split(u','))
        columns << c.trimmed();
    return columns;
}

const FieldSpec *RegistryDescriptor::field(const QString &name) const
{
    for (const FieldSpec &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

Connection &RegistryEnvironment::connection(Transaction which) const
{
    // Trans01 maps to trans01, Transacao to transacao, and every other value to transCad; the
    // assert stops debug builds when that pointer was never set.
    Connection *c = which == Transaction::Transacao ? transacao : which == Transaction::Trans01 ? trans01 : transCad;
    Q_ASSERT(c);
    return *c;
}

} // namespace zedera::registry
