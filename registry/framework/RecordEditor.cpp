/*
 * Carries out a record window's writes. Insert, update and remove each open a WriteTransaction,
 * run the record's own statement through execute, then the optional Alongside callback, and commit
 * last, so a throw before the commit never reaches it. Insert can also reserve the number in a
 * wider scope. When the key's allocated part is missing or 0, insert hands its write step to
 * insertWithNextKey, which picks the number within the scope of the given parts. Validation and
 * delete guards are plain loops that stop at the first check that fails or the first guard that
 * finds a row.
 */
#include "registry/framework/RecordEditor.h"

#include "platform/db/Parameters.h"

namespace zedera::registry {

QStringList KeyDescription::params() const
{
    QStringList names;
    for (const KeyPart &part : parts)
        names << part.param;
    return names;
}

RecordEditor::RecordEditor(Connection &connection, KeyDescription key, RecordStatements statements)
    : m_connection(connection), m_key(std::move(key)), m_statements(std::move(statements))
{
}

bool RecordEditor::validate(const QList<Check> &checks)
{
    // A null Check is skipped rather than called, so an empty function counts as passed.
    for (const Check &check : checks)
        if (check && !check())
            return false;
    return true;
}

const DeleteGuard *RecordEditor::refusal(const QList<DeleteGuard> &guards, const Bindings &key) const
{
    for (const DeleteGuard &guard : guards) {
        Query q(m_connection, guard.sql);
        bindParameters(q, key);
        q.exec();
        // Any row at all refuses the delete; the pointer returned points into the caller's list
        // and is valid only while that list lives.
        if (q.next())
            return &guard;
    }
    return nullptr;
}

void RecordEditor::execute(const QString &sql, const Bindings &key, const Bindings &values)
{
    Query q(m_connection, sql);
    // The key comes first: a field's value never overrides it.
    bindParameters(q, key + values);
    q.exec();
}

Bindings RecordEditor::insert(const Bindings &key, const Bindings &values, const Completion &complete,
                              const Alongside &alongside)
{
    // insertWithNextKey may call this once per number it tries, so values are copied afresh on
    // each call and Completion never sees another attempt's changes.
    auto write = [&](const Bindings &fullKey) {
        Bindings completed = values;
        if (complete)
            complete(fullKey, completed);
        if (!m_statements.reserve.isEmpty()) {
            Query reserve(m_connection, m_statements.reserve);
            bindParameters(reserve, fullKey);
            reserve.exec();
            if (reserve.rowsAffected() < 1) {
                // The number shown is the allocated part's value, or else the key's last value;
                // with key (:p_emp 3, :p_num 17) and allocated ":p_num" the message reads 17.
                QVariant number = fullKey.isEmpty() ? QVariant() : fullKey.last().second;
                for (const auto &[param, value] : fullKey)
                    if (param == m_key.allocated)
                        number = value;
                throw DbError(QStringLiteral("O número %1 já está em uso.").arg(number.toString()), -803,
                              m_statements.reserve);
            }
        }
        execute(m_statements.insert, fullKey, completed);
    };
    WriteTransaction tx(m_connection);
    Bindings stored = key;
    // slot is the allocated part's index in the key, or stored.size() when the key leaves it out.
    const qsizetype slot = std::find_if(stored.cbegin(), stored.cend(),
                                        [&](const auto &b) { return b.first == m_key.allocated; })
                           - stored.cbegin();
    const bool allocate = !m_key.allocated.isEmpty()
                          && (slot == stored.size() || stored.at(slot).second.isNull()
                              || stored.at(slot).second.toLongLong() == 0);
    if (allocate) {
        // The scope is what the numbering restarts in: the given parts the statement names. The
        // given parts it does not name (the company of a service order, numbered per year across
        // companies) are still part of the key and are written with it.
        const QStringList named = statementParameters(m_key.next);
        Bindings scope;
        for (const auto &b : key)
            if (b.first != m_key.allocated && named.contains(b.first))
                scope << b;
        // A null placeholder is appended so that stored[slot] exists when the callback writes each
        // tried number into it.
        if (slot == stored.size())
            stored << qMakePair(m_key.allocated, QVariant());
        const qint64 allocated = insertWithNextKey(m_connection, m_key.next, scope, [&](qint64 next) {
            stored[slot].second = next;
            write(stored);
        });
        // The number insertWithNextKey returns is stored last, so the key returned always holds
        // the allocated value.
        stored[slot].second = allocated;
    } else {
        write(stored);
    }
    // Alongside receives the stored key, including the allocated number, not the key as given.
    if (alongside)
        alongside(m_connection, stored);
    tx.commit();
    return stored;
}

void RecordEditor::update(const Bindings &key, const Bindings &values, const Alongside &alongside)
{
    WriteTransaction tx(m_connection);
    execute(m_statements.update, key, values);
    if (alongside)
        alongside(m_connection, key);
    tx.commit();
}

void RecordEditor::remove(const Bindings &key, const Alongside &alongside)
{
    WriteTransaction tx(m_connection);
    // A deletion binds the key alone.
    execute(m_statements.remove, key, {});
    if (alongside)
        alongside(m_connection, key);
    tx.commit();
}

} // namespace zedera::registry
