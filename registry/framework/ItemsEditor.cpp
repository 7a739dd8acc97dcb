#include "registry/framework/ItemsEditor.h"

#include "platform/db/Parameters.h"

#include <QtNumeric>

namespace zedera::registry {

namespace {

// Hundredths of a stored NUMERIC(18,2) value as the driver hands it over ("123.45", "-7", an
// integer); nullopt when it does not fit 64 bits, which no stored total does.
std::optional<qint64> storedCents(const QVariant &value)
{
    if (value.isNull())
        return 0;
    QString text = value.toString().trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    fraction = (fraction + QStringLiteral("00")).left(2);
    bool ok = false;
    const qint64 units = (whole.isEmpty() ? QStringLiteral("0") : whole).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qint64 hundredths = fraction.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 cents = 0;
    if (qMulOverflow(units, qint64(100), &cents) || qAddOverflow(cents, hundredths, &cents))
        return std::nullopt;
    return negative ? -cents : cents;
}

} // namespace

bool totalFits(const QVariant &otherItems, Decimal value)
{
    const std::optional<qint64> others = storedCents(otherItems);
    if (!others)
        return false;
    // The value as the column stores it: rounded to two places.
    const qint64 cents = value.rounded(2).units() / (Decimal::kFactor / 100);
    qint64 total = 0;
    return !qAddOverflow(*others, cents, &total);
}

ItemsEditor::ItemsEditor(Connection &connection, const ItemsDescriptor &descriptor)
    : m_connection(connection), m_descriptor(descriptor),
      m_records(connection, descriptor.key, descriptor.writes)
{
}

void ItemsEditor::openList(Query &query) const
{
    bindParameters(query, m_header);
    query.exec();
}

Bindings ItemsEditor::itemKey(qint64 item) const
{
    Bindings key = m_header;
    key << qMakePair(m_descriptor.key.allocated, QVariant(item));
    return key;
}

bool ItemsEditor::fitsTotal(qint64 item, Decimal value) const
{
    if (m_descriptor.otherItemsTotal.isEmpty())
        return true;
    Query q(m_connection, m_descriptor.otherItemsTotal);
    bindParameters(q, itemKey(item));
    q.exec();
    return totalFits(q.next() ? q.value(0) : QVariant(), value);
}

qint64 ItemsEditor::insert(const Bindings &values, const Bindings &given)
{
    const Bindings stored = m_records.insert(m_header + given, values);
    for (const auto &part : stored)
        if (part.first == m_descriptor.key.allocated)
            return part.second.toLongLong();
    return 0;
}

void ItemsEditor::update(qint64 item, const Bindings &values)
{
    m_records.update(itemKey(item), values);
}

void ItemsEditor::remove(qint64 item, const Bindings &given)
{
    m_records.remove(itemKey(item) + given);
}

} // namespace zedera::registry
