#include "platform/db/KeyAllocation.h"

#include <atomic>

namespace zedera {

namespace {
std::atomic<qint64> g_conflictsRetried{0};
} // namespace

void noteConflictRetried()
{
    ++g_conflictsRetried;
}

qint64 conflictsRetried()
{
    return g_conflictsRetried.load();
}

qint64 insertWithNextKey(Connection &connection, const QString &maxStatement, const Bindings &bindings,
                         const std::function<void(qint64 key)> &insert, int attempts)
{
    qint64 lastTried = 0;
    for (int attempt = 1;; ++attempt) {
        Query max(connection, maxStatement);
        for (const auto &[name, value] : bindings)
            max.bind(name, value);
        // Inside a snapshot transaction the highest key may not show another workstation's
        // newer row, so a retry never proposes a key it has already seen fail.
        const qint64 key = std::max(scalarInteger(max).value_or(1), lastTried + 1);
        try {
            insert(key);
            return key;
        } catch (const DbError &error) {
            if (!error.isDuplicateKey() || attempt >= attempts)
                throw;
            lastTried = key;
            noteConflictRetried();
        }
    }
}

void retryOnUpdateConflict(const std::function<void()> &save, int attempts)
{
    // -913: the row was changed by a transaction that committed after this one began.
    constexpr int kUpdateConflict = -913;
    for (int attempt = 1;; ++attempt) {
        try {
            save();
            return;
        } catch (const DbError &error) {
            if (error.sqlCode() != kUpdateConflict || attempt >= attempts)
                throw;
            noteConflictRetried();
        }
    }
}

} // namespace zedera
