// The record window's reads: one record at a time in the vehicle's order, never its history.
#include "movements/framework/VehicleRecordWindow.h"

#include "platform/db/Parameters.h"


namespace zedera::movements {

using registry::RegistryRow;

// Builds the shared part of a vehicle record descriptor from the table and column prefix. For
// prefix "mtv" the key columns are mtv_ano, mtv_seq and mtv_veic, bound as :p_ano, :p_seq and
// :p_veic. The sequence is numbered as max + 1 within one year and vehicle.
VehicleRecordDescriptor vehicleRecords(const QString &className, const QString &caption, const QString &table,
                                       const QString &prefix)
{
    VehicleRecordDescriptor d;
    d.className = className;
    d.caption = caption;
    d.record.className = className;
    d.record.caption = caption;
    d.record.transaction = registry::Transaction::Transacao;
    d.record.codeField.clear();
    d.yearColumn = prefix + QStringLiteral("_ano");
    d.sequenceColumn = prefix + QStringLiteral("_seq");
    d.vehicleColumn = prefix + QStringLiteral("_veic");
    // The order of these parts matters: keyOf and readRecord walk them in this order, and
    // neighbours finds the excluded record's values by matching these param names.
    d.record.key = {
        .parts = {{.column = d.yearColumn, .param = QStringLiteral(":p_ano")},
                  {.column = d.sequenceColumn, .param = QStringLiteral(":p_seq")},
                  {.column = d.vehicleColumn, .param = QStringLiteral(":p_veic")}},
        .allocated = QStringLiteral(":p_seq"),
        .next = QStringLiteral("select max(%1) + 1 as proximo from %2 where %3 = :p_ano and %4 = :p_veic")
                    .arg(d.sequenceColumn, table, d.yearColumn, d.vehicleColumn)};
    d.record.writes.remove =
        QStringLiteral("delete from %1 where %2 = :p_ano and %3 = :p_seq and %4 = :p_veic")
            .arg(table, d.yearColumn, d.sequenceColumn, d.vehicleColumn);
    return d;
}

// Returns only the first row of the result, or an empty row when there is none. Callers that want
// one record add "rows 1" so the server stops after that row.
RegistryRow VehicleRecordWindow::readOne(const QString &sql, const Bindings &bindings) const
{
    Query q(connection(), sql);
    bindParameters(q, bindings);
    q.exec();
    if (!q.next())
        return {};
    return RegistryRow::current(q);
}

RegistryRow VehicleRecordWindow::readVehicle(const QString &nro) const
{
    return readOne(m_descriptor.vehicleQuery, {{QStringLiteral(":p_nro"), nro}});
}

// The vehicle column always leads and every column takes the same direction. For order
// {"mtv_dt_entr", "mtv_ano", "mtv_seq"} and vehicle column mtv_veic, descending gives " order by
// mtv_veic desc, mtv_dt_entr desc, mtv_ano desc, mtv_seq desc".
QString VehicleRecordWindow::orderBy(bool descending) const
{
    const QString dir = descending ? QStringLiteral(" desc") : QString();
    QStringList parts{m_descriptor.vehicleColumn + dir};
    for (const QString &c : m_descriptor.order)
        parts << c + dir;
    return QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

RegistryRow VehicleRecordWindow::nearest(int count, bool after, bool inclusive, const Bindings &bindings,
                                         const QString &extra) const
{
    // The record next to the values in the order is the one sharing the longest leading part
    // with them: first among those equal on all but the last column, then on one column fewer,
    // and so on. Each query is an equality prefix and one bound, which the server walks on the
    // vehicle's index from the values on; one condition with nested ORs would have it walk the
    // vehicle's history from an end instead.
    const QString strict = after ? QStringLiteral(">") : QStringLiteral("<");
    const QString base = QStringLiteral("%1 where %2 = :p_veic%3")
                             .arg(m_descriptor.recordSelect, m_descriptor.vehicleColumn, m_descriptor.recordScope);
    // Example with count 3 and after: level 2 asks c0 = :p_k0 and c1 = :p_k1 and c2 > :p_k2; level
    // 1 asks c0 = :p_k0 and c1 > :p_k1; level 0 asks c0 > :p_k0. The first level that finds a row
    // wins.
    for (int level = count - 1; level >= 0; --level) {
        QString sql = base;
        for (int i = 0; i < level; ++i)
            sql += QStringLiteral(" and %1 = :p_k%2").arg(m_descriptor.order.at(i)).arg(i);
        // Only the deepest level may take equality. At a shallower level, a row equal on that
        // column shares a longer prefix, so a deeper level would already have found it.
        const QString op = (level == count - 1 && inclusive) ? strict + u'=' : strict;
        sql += QStringLiteral(" and %1 %2 :p_k%3").arg(m_descriptor.order.at(level), op).arg(level);
        // Ascending when looking after, descending when looking before, so the row nearest to the
        // values comes first.
        const RegistryRow row = readOne(sql + extra + orderBy(!after) + QStringLiteral(" rows 1"), bindings);
        if (!row.isEmpty())
            return row;
    }
    return {};
}

// Pairs each key part's parameter with the row's value, in key part order. An empty row gives null
// values.
Bindings VehicleRecordWindow::keyOf(const RegistryRow &row) const
{
    Bindings key;
    for (const registry::KeyPart &part : m_descriptor.record.key.parts)
        key << qMakePair(part.param, row.value(part.column));
    return key;
}

// Matches the key alone, without recordScope, so a record outside the exercise's scope is still
// found by its key.
RegistryRow VehicleRecordWindow::readRecord(const Bindings &key) const
{
    QString sql = m_descriptor.recordSelect + QStringLiteral(" where ");
    QStringList conditions;
    for (const registry::KeyPart &part : m_descriptor.record.key.parts)
        conditions << part.column + QStringLiteral(" = ") + part.param;
    return readOne(sql + conditions.join(QStringLiteral(" and ")), key);
}

Bindings VehicleRecordWindow::vehicleBindings() const
{
    return {{QStringLiteral(":p_veic"), veCod()}, {QStringLiteral(":p_exercicio"), m_env.exercicio}};
}

RegistryRow VehicleRecordWindow::firstRecord() const
{
    return readOne(QStringLiteral("%1 where %2 = :p_veic%3%4 rows 1")
                       .arg(m_descriptor.recordSelect, m_descriptor.vehicleColumn, m_descriptor.recordScope,
                            orderBy(false)),
                   vehicleBindings());
}

RegistryRow VehicleRecordWindow::lastRecord() const
{
    return readOne(QStringLiteral("%1 where %2 = :p_veic%3%4 rows 1")
                       .arg(m_descriptor.recordSelect, m_descriptor.vehicleColumn, m_descriptor.recordScope,
                            orderBy(true)),
                   vehicleBindings());
}

// Uses every order column strictly. Because the order ends with year and sequence, the deepest
// level finds the record just past this one among those equal on all other columns.
RegistryRow VehicleRecordWindow::adjacent(const RegistryRow &row, bool after) const
{
    if (row.isEmpty())
        return {};
    const int n = int(m_descriptor.order.size());
    Bindings b = vehicleBindings();
    for (int i = 0; i < n; ++i)
        b << qMakePair(QStringLiteral(":p_k%1").arg(i), row.value(m_descriptor.order.at(i)));
    return nearest(n, after, false, b, {});
}

// Only the leading placement.size() order columns are bound, so nearest compares on those alone.
// previous is inclusive (at or before the placement) and next is strict (after it).
VehicleRecordWindow::Neighbours VehicleRecordWindow::neighbours(const QVariantList &placement,
                                                                const std::optional<Bindings> &except) const
{
    const int n = int(placement.size());
    Bindings b = vehicleBindings();
    for (int i = 0; i < n; ++i)
        b << qMakePair(QStringLiteral(":p_k%1").arg(i), placement.at(i));
    QString without;
    if (except) {
        QStringList parts;
        for (const registry::KeyPart &part : m_descriptor.record.key.parts) {
            // The vehicle part is skipped: every query built by nearest already fixes the vehicle
            // with :p_veic.
            if (part.column == m_descriptor.vehicleColumn)
                continue;
            const QString param = QStringLiteral(":p_x_") + part.column;
            parts << part.column + QStringLiteral(" = ") + param;
            // The excluded record's values are taken from `except` by matching each key part's
            // parameter name and rebound as :p_x_<column>.
            for (const auto &[name, value] : *except)
                if (name == part.param)
                    b << qMakePair(param, value);
        }
        without = QStringLiteral(" and not (%1)").arg(parts.join(QStringLiteral(" and ")));
    }
    Neighbours result;
    result.previous = nearest(n, false, true, b, without);
    result.next = nearest(n, true, false, b, without);
    return result;
}

VehicleRecordWindow::ReadBack VehicleRecordWindow::readBack(const std::optional<Bindings> &key) const
{
    // Read inside the save's own transaction: its writes are seen, and it costs no transaction more.
    ReadBack back;
    back.vehicle = readVehicle(m_loadedNumber);
    back.record = key ? readRecord(*key) : RegistryRow();
    // With no key, or when the keyed record is gone (as after a delete), the vehicle's last record
    // is shown instead.
    if (back.record.isEmpty())
        back.record = lastRecord();
    return back;
}

} // namespace zedera::movements
