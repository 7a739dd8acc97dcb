#pragma once

#include "platform/db/Connection.h"
#include "platform/db/KeyAllocation.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace zedera::registry {

// A column of a record's key and the parameter that carries it in the statements. On an insert a
// window takes the part from the edit field `field` (the code field, a sequence); `resolve`, when
// given, turns that field's text into the stored value (a fleet number into the vehicle's code),
// bound as its one parameter and returning the value as its first column.
struct KeyPart {
    QString column = {};
    QString param = {};
    QString field = {};
    QString resolve = {};
};

// How the records of a window are keyed. `parts` are the key's columns. The part named by
// `allocated` (its parameter) is allocated as the highest existing value plus one by `next`, a
// statement that returns `proximo` and is bound with the other parts: the scope the numbering
// restarts in, such as the vehicle or the year. The other parts are given by the window, typed by
// the user or taken from what the window works on. A key with no allocated part is given whole.
struct KeyDescription {
    QList<KeyPart> parts = {};
    QString allocated = {};
    QString next = {};
    // For a code the user may type on an insert: does it exist (bound with the key), and the
    // highest code in use (returns `ultimo`).
    QString exists = {};
    QString highest = {};

    // The key's parameters, in order.
    QStringList params() const;
};

// The statements that write a record. Each names the key's parameters and the fields' parameters;
// the insert lists no columns, so the table's stored column order is the order of its values.
struct RecordStatements {
    QString insert = {};
    // For a number that must be unique in a scope wider than the record's key (a service order's
    // number runs per year across companies, while its key also holds the company): a statement
    // of ours, bound with the full key, that stores the number in a table keyed by that scope. It
    // runs in the insert's transaction just before the record, so two workstations' saves of one
    // number collide on that table's key and the later one takes the next number. It must insert
    // exactly one row; inserting none means the number is already in use by a record written
    // before the table kept them, which counts as the same collision.
    QString reserve = {};
    QString update = {};
    QString remove = {};
};

// A reference that forbids deleting a record: the query (bound with the record's key) and the
// message shown when it returns a row. A few windows word the message differently when the delete
// starts on the search page; `searchPageMessage` then holds that text.
struct DeleteGuard {
    QString sql = {};
    QString message = {};
    QString searchPageMessage = {};
};

// The widget-free half of every record window: the edit mode, validation in order, delete guards
// in order, and insert, alteration and deletion each in one write transaction on the connection of
// the transaction the window names. What the fields hold reaches it as bound values; what the user
// is told is the window's business, except that a database error propagates as DbError with
// nothing written.
class RecordEditor {
public:
    RecordEditor(Connection &connection, KeyDescription key, RecordStatements statements);

    Connection &connection() const { return m_connection; }
    const KeyDescription &key() const { return m_key; }
    const RecordStatements &statements() const { return m_statements; }

    // I insert, A alter, N navigate.
    QChar modo() const { return m_modo; }
    void setModo(QChar modo) { m_modo = modo; }

    // A check shows its own message (and focuses its field) and returns false to stop the save.
    using Check = std::function<bool()>;
    // Runs the checks in order; false at the first that fails.
    static bool validate(const QList<Check> &checks);

    // The first guard that finds a reference to the record, or nullptr when it may be deleted.
    const DeleteGuard *refusal(const QList<DeleteGuard> &guards, const Bindings &key) const;

    // Called once the key of a new record is known, to amend values derived from it.
    using Completion = std::function<void(const Bindings &key, Bindings &values)>;
    // Further writes a save carries along with its record (a vehicle's current odometer), run in
    // the same transaction after the record's own statement: either all of it is stored or none.
    using Alongside = std::function<void(Connection &connection, const Bindings &key)>;
    // Inserts the record and commits. `key` holds the given parts; the allocated part, when it is
    // missing or 0, is allocated within the scope of the given parts, again after a duplicate key
    // (another workstation's insert), so the user's typing is never lost. Returns the stored key:
    // every given part, in the order given, with the allocated part in its place (last when the
    // key left it out).
    Bindings insert(const Bindings &key, const Bindings &values, const Completion &complete = {},
                    const Alongside &alongside = {});
    void update(const Bindings &key, const Bindings &values, const Alongside &alongside = {});
    void remove(const Bindings &key, const Alongside &alongside = {});

private:
    void execute(const QString &sql, const Bindings &key, const Bindings &values);

    Connection &m_connection;
    KeyDescription m_key;
    RecordStatements m_statements;
    QChar m_modo = u'N';
};

} // namespace zedera::registry
