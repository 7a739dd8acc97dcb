#pragma once

#include "platform/db/Connection.h"

#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zedera::soak {

// What one workstation of the soak did, one JSON object a line, written and flushed as it
// happens so that a workstation killed at any moment leaves every line before the kill:
//   {"ev":"try", "t":table, "op":"ins|upd|del", "k":{...}, "v":{...}}  before a save is confirmed
//   {"ev":"ok",  "t":table, "op":..., "k":{...}, "v":{...}}             the save reported success
//   {"ev":"no"}                                                          the save did not happen
//   {"ev":"op", "kind":..., "result":"saved|refused|skipped|problem", "retries":n}
//   {"ev":"problem", "text":...}
// Keys and values are the columns' values as text in one canonical form (canonical()).
class Ledger {
public:
    explicit Ledger(const QString &path);
    void write(const QJsonObject &line);
    void problem(const QString &text);

private:
    QFile m_file;
};

// A column's value as text: dates yyyy-MM-dd, times HH:mm, decimals without trailing zeros, text
// trimmed, NULL as "NULL".
QString canonical(const QVariant &value);

// The columns of a table the soak writes and checks: its key and the values the workstations type.
struct CheckedTable {
    QString name;
    QStringList key;
    QStringList values;
};
const QList<CheckedTable> &checkedTables();

// Totals over every workstation's ledger.
struct Figures {
    qint64 operations = 0;
    qint64 saves = 0;
    qint64 refusals = 0;
    qint64 retries = 0;
    qint64 skipped = 0;
    QStringList problems;
    QMap<QString, qint64> byKind;
};

// Reads the ledgers and compares what they say was saved with the database: every save that
// reported success is there with its values, and no row of the checked tables is there that no
// save reported (a save under way when its workstation was killed may have landed or not). Rows
// present before the soak began are given in `baseline` (table -> keys). Adds its findings to
// `figures.problems`.
void verifyLedgers(const QStringList &ledgerPaths, Connection &connection,
                   const QMap<QString, QSet<QString>> &baseline, Figures &figures);
// The keys of the checked tables' rows, as verifyLedgers names them.
QMap<QString, QSet<QString>> currentKeys(Connection &connection);

} // namespace zedera::soak
