#pragma once

#include "registry/framework/RecordEditor.h"
#include "registry/framework/RegistryDescriptor.h"

#include <limits>
#include <optional>

namespace zedera::registry {

// The items of a header record (a maintenance entry, a service order): a grid of rows keyed by
// the header's key plus an item number of their own. The header's total is the sum of its items,
// kept by the database's triggers; the window never writes it, it reads it back after each item
// change.
struct ItemsDescriptor {
    QString pageName = {};     // objectName of the items page ("pg_itens")
    QString listName = {};     // objectName of the items grid
    QList<GridColumn> columns = {};
    // The header's items in item order, bound with the header's key.
    QString list = {};
    // The column of the item number in `list`, and its parameter in the statements.
    QString itemColumn = {};
    // The header's key parts, then the item part, allocated within the header.
    KeyDescription key = {};
    RecordStatements writes = {};
    QList<FieldSpec> fields = {};
    int panelColumns = 2;
    // Focused when an item starts, and by F4.
    QString firstField = {};
    // The field whose value goes into the header's total, and the sum of the header's other items
    // as text (bound with the item's key; the item part 0 on an insert, which no item has).
    QString valueField = {};
    QString otherItemsTotal = {};
    // Shown when the item's value would take the header's total past what its column holds.
    QString overflowMessage = {};
    // Confirmations of the three writes.
    QString insertQuestion = {};
    QString alterQuestion = {};
    QString deleteQuestion = {};
    // Refusals of F3 during an alteration, of F4 during an insert, and of F4 with no item shown.
    QString insertDuringAlter = {};
    QString alterDuringInsert = {};
    QString nothingToAlter = {};
    // Suffix of the buttons' objectNames (b_gravar_<suffix> ...).
    QString buttonSuffix = QStringLiteral("itens");
};

// The largest total a NUMERIC(18,2) column holds, in cents: the column is a 64-bit integer of
// hundredths.
inline constexpr qint64 kTotalColumnMaxCents = std::numeric_limits<qint64>::max();

// True when `otherItems` (the stored sum of the other items, as the database returns it) plus
// `value` still fits a NUMERIC(18,2) total. The sum may lie far beyond what Decimal holds, so both
// are added as cents of a 64-bit integer, with the overflow detected rather than wrapped.
bool totalFits(const QVariant &otherItems, Decimal value);

// The widget-free half of the items of a header: the list statement, the writes in one short
// transaction each (through a RecordEditor keyed by header and item) and the total check.
class ItemsEditor {
public:
    ItemsEditor(Connection &connection, const ItemsDescriptor &descriptor);

    const ItemsDescriptor &descriptor() const { return m_descriptor; }
    RecordEditor &records() { return m_records; }

    // The header whose items are edited; empty: none (no header shown).
    void setHeader(const Bindings &header) { m_header = header; }
    const Bindings &header() const { return m_header; }
    bool hasHeader() const { return !m_header.isEmpty(); }

    // The items' statement executed for the current header.
    void openList(Query &query) const;
    // The key of one item of the current header.
    Bindings itemKey(qint64 item) const;
    // False when `value` on item `item` (0: a new one) would overflow the header's total.
    bool fitsTotal(qint64 item, Decimal value) const;

    // Each write is one transaction of its own; a database error throws DbError with nothing
    // written (the header and the other items as they were).
    // `given`: key parts the item brings itself (a number taken from another item, a type that
    // tells two items of one number apart); without the item part, the number is allocated.
    qint64 insert(const Bindings &values, const Bindings &given = {});
    void update(qint64 item, const Bindings &values);
    void remove(qint64 item, const Bindings &given = {});

private:
    Connection &m_connection;
    ItemsDescriptor m_descriptor;
    RecordEditor m_records;
    Bindings m_header;
};

} // namespace zedera::registry
