/*
 * Gives each workstation an append-only ledger with one compact JSON object per line, and replays
 * those ledgers against the database. The events are "start", "try" before a save, "ok" or "no"
 * after it, "op" with the counters, and "problem". verifyLedgers rebuilds, for each checked table
 * and key, the state the confirmed saves imply. It accepts either state for a save cut off by a
 * kill, then reads every checked table through canonical so ledger and database values compare as
 * plain strings. Rows no save reported are allowed only when the baseline held them or they match
 * one keyless insert cut off by a kill.
 */
#include "app/tool/soak/SoakLedger.h"

#include <algorithm>

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

namespace zedera::soak {

Ledger::Ledger(const QString &path) : m_file(path)
{
    // Unbuffered keeps each write from waiting in memory when the process is killed. Append lets a
    // restarted workstation continue the ledger of the one that was killed. If the file cannot be
    // opened, construction throws DbError.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw DbError(QStringLiteral("Não foi possível gravar o registro %1.").arg(path));
}

void Ledger::write(const QJsonObject &line)
{
    // One write of the whole line: a kill never leaves half of one behind a whole one.
    m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

// verifyLedgers reports these as "path: text" among the problems.
void Ledger::problem(const QString &text)
{
    write({{QStringLiteral("ev"), QStringLiteral("problem")}, {QStringLiteral("text"), text}});
}

// Null or invalid values become "NULL". Dates and date-times use ISO form, and times keep only
// hours and minutes. Other values are trimmed text, and decimals lose trailing zeros: "40.50"
// becomes "40.5", "40.00" becomes "40", and "-3.0" becomes "-3". Integers such as "400" have no
// dot and stay unchanged.
QString canonical(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    default:
        break;
    }
    QString text = value.toString().trimmed();
    // Decimals: "40.00" and "40" name one amount.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (decimal.match(text).hasMatch()) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Each entry holds the table name, its key columns and the value columns that are compared. The
// order of the key columns fixes the order of the parts in the key text.
const QList<CheckedTable> &checkedTables()
{
    static const QList<CheckedTable> tables = {
        {QStringLiteral("vkl_movto_veic"),
         {QStringLiteral("mv_ano"), QStringLiteral("mv_seq"), QStringLiteral("mv_veic")},
         {QStringLiteral("mv_dt_saida"), QStringLiteral("mv_hr_saida"), QStringLiteral("mv_km_saida"),
          QStringLiteral("mv_dt_retorno"), QStringLiteral("mv_hr_retorno"), QStringLiteral("mv_km_retorno"),
          QStringLiteral("mv_descr_dest")}},
        {QStringLiteral("vkl_movto_abast"),
         {QStringLiteral("ma_ano"), QStringLiteral("ma_seq"), QStringLiteral("ma_veic")},
         {QStringLiteral("ma_data"), QStringLiteral("ma_km"), QStringLiteral("ma_qtde"), QStringLiteral("ma_forn")}},
        {QStringLiteral("vkl_ord_serv"),
         {QStringLiteral("os_empr"), QStringLiteral("os_ano"), QStringLiteral("os_nro")},
         {QStringLiteral("os_motorista"), QStringLiteral("os_veic"), QStringLiteral("os_km_requer"),
          QStringLiteral("os_mecanico")}},
        {QStringLiteral("vkl_cad_lub"),
         {QStringLiteral("cl_ano"), QStringLiteral("cl_nro"), QStringLiteral("cl_compl")},
         {QStringLiteral("cl_veic"), QStringLiteral("cl_motorista"), QStringLiteral("cl_data"), QStringLiteral("cl_km")}},
    };
    return tables;
}

namespace {

// Joins the key columns with '/' in table order. QJsonValue::toString yields an empty string for
// non-string values, so ledger keys must be written as strings, and a missing column gives an
// empty part.
QString keyText(const QJsonObject &key, const CheckedTable &table)
{
    QStringList parts;
    for (const QString &column : table.key)
        parts << key.value(column).toString();
    return parts.join(u'/');
}

// Returns nullptr for names outside checkedTables. Callers skip the entry or report an unknown
// table.
const CheckedTable *tableNamed(const QString &name)
{
    for (const CheckedTable &t : checkedTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

bool tableExists(Connection &connection, const QString &name)
{
    // The comparison uses name.toUpper() because rdb$relations holds relation names in upper case.
    Query q(connection, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :p_nome"));
    q.bind(QStringLiteral(":p_nome"), name.toUpper());
    return scalarInteger(q).value_or(0) > 0;
}

// Every row of a checked table: key text -> column -> canonical value.
QMap<QString, QMap<QString, QString>> rowsOf(Connection &connection, const CheckedTable &table)
{
    QMap<QString, QMap<QString, QString>> rows;
    // A table that does not exist yields no rows, so it neither sets a baseline nor produces
    // problems.
    if (!tableExists(connection, table.name))
        return rows;
    // The names come from the list above, never from input.
    Query q(connection, QStringLiteral("select %1, %2 from %3")
                            .arg(table.key.join(QStringLiteral(", ")), table.values.join(QStringLiteral(", ")),
                                 table.name));
    q.exec();
    while (q.next()) {
        QStringList key;
        for (const QString &column : table.key)
            key << canonical(q.value(column));
        QMap<QString, QString> values;
        for (const QString &column : table.values)
            values.insert(column, canonical(q.value(column)));
        // QMap::insert replaces, so if two rows had the same key text only the last one read would
        // remain.
        rows.insert(key.join(u'/'), values);
    }
    return rows;
}

// What the ledgers say a key should hold. otherValues and otherPresent keep the state from before
// a save cut off by a kill, and the row passes if it matches either state.
struct Expected {
    QMap<QString, QString> values; // the columns a save gave, by the last save that gave each
    bool present = true;
    // A save under way when its workstation was killed: its row may hold either state.
    bool uncertain = false;
    QMap<QString, QString> otherValues;
    bool otherPresent = true;
};

} // namespace

// Takes a snapshot of each checked table's key texts. runSoak uses it as the baseline after
// seeding.
QMap<QString, QSet<QString>> currentKeys(Connection &connection)
{
    QMap<QString, QSet<QString>> keys;
    for (const CheckedTable &t : checkedTables()) {
        const auto rows = rowsOf(connection, t);
        keys.insert(t.name, QSet<QString>(rows.keyBegin(), rows.keyEnd()));
    }
    return keys;
}

void verifyLedgers(const QStringList &ledgerPaths, Connection &connection,
                   const QMap<QString, QSet<QString>> &baseline, Figures &figures)
{
    // table -> key -> what the ledgers say it holds
    QMap<QString, QMap<QString, Expected>> expected;
    // Inserts under way at a kill, whose key the workstation never learnt: table -> their values.
    QMap<QString, QList<QMap<QString, QString>>> unkeyed;
    // A missing ledger is reported and skipped; the other ledgers are still replayed.
    for (const QString &path : ledgerPaths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            figures.problems << QStringLiteral("registro %1 ausente").arg(path);
            continue;
        }
        QJsonObject pending;
        const auto settlePending = [&] {
            // A "try" with no "ok" or "no" after it: the workstation was killed during that save.
            if (pending.isEmpty())
                return;
            const CheckedTable *t = tableNamed(pending.value(QStringLiteral("t")).toString());
            QMap<QString, QString> values;
            const QJsonObject v = pending.value(QStringLiteral("v")).toObject();
            for (auto it = v.begin(); it != v.end(); ++it)
                values.insert(it.key(), it.value().toString());
            const QString op = pending.value(QStringLiteral("op")).toString();
            // An insert cut off before its key was known cannot name a row, so its values wait in
            // unkeyed to explain one unreported row.
            if (t && op == u"ins" && pending.value(QStringLiteral("k")).toObject().isEmpty()) {
                unkeyed[t->name] << values;
            } else if (t) {
                Expected &e = expected[t->name][keyText(pending.value(QStringLiteral("k")).toObject(), *t)];
                // Only the first cut save on a key records the earlier state; a later cut save on
                // the same key keeps that first record.
                if (!e.uncertain) {
                    e.otherValues = e.values;
                    // A key first seen in this cut insert has empty values, so otherPresent is
                    // false: before the save, the row did not exist.
                    e.otherPresent = e.present && (op != u"ins" || !e.values.isEmpty());
                }
                e.uncertain = true;
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    e.values.insert(it.key(), it.value());
                // A cut delete expects absence, while its prior state stays acceptable.
                e.present = op != u"del";
            }
            pending = {};
        };
        while (!file.atEnd()) {
            const QByteArray raw = file.readLine().trimmed();
            if (raw.isEmpty())
                continue;
            const QJsonObject line = QJsonDocument::fromJson(raw).object();
            const QString ev = line.value(QStringLiteral("ev")).toString();
            // A new process on this ledger means the previous one was killed, so its pending try
            // is settled as uncertain.
            if (ev == u"start") {
                settlePending();
            } else if (ev == u"try") {
                settlePending();
                pending = line;
            } else if (ev == u"no") {
                // A refused save changed nothing, so its try is dropped.
                pending = {};
            } else if (ev == u"ok") {
                pending = {};
                const CheckedTable *t = tableNamed(line.value(QStringLiteral("t")).toString());
                if (!t) {
                    figures.problems << QStringLiteral("%1: tabela desconhecida no registro").arg(path);
                    continue;
                }
                Expected &e = expected[t->name][keyText(line.value(QStringLiteral("k")).toObject(), *t)];
                const QString op = line.value(QStringLiteral("op")).toString();
                // A confirmed save ends any uncertainty on its key. A delete empties the row, an
                // insert replaces all values, and an update merges the given columns over the
                // earlier ones.
                e.uncertain = false;
                if (op == u"del") {
                    e.present = false;
                    e.values.clear();
                    continue;
                }
                if (op == u"ins")
                    e.values.clear();
                e.present = true;
                const QJsonObject v = line.value(QStringLiteral("v")).toObject();
                for (auto it = v.begin(); it != v.end(); ++it)
                    e.values.insert(it.key(), it.value().toString());
            } else if (ev == u"op") {
                ++figures.operations;
                const QString result = line.value(QStringLiteral("result")).toString();
                // retries is summed as reported. Each op line counts once in operations and once
                // under its kind.
                figures.retries += line.value(QStringLiteral("retries")).toInteger();
                figures.byKind[line.value(QStringLiteral("kind")).toString()]++;
                if (result == u"saved")
                    ++figures.saves;
                else if (result == u"refused")
                    ++figures.refusals;
                else if (result == u"skipped")
                    ++figures.skipped;
            } else if (ev == u"problem") {
                figures.problems << QStringLiteral("%1: %2").arg(path, line.value(QStringLiteral("text")).toString());
            }
        }
        // A try left at the end of the file was cut by the kill and is settled like the others.
        settlePending();
    }

    // Only the columns in want are compared, so extra columns in found are ignored. A column
    // absent from found compares as an empty string.
    const auto same = [](const QMap<QString, QString> &want, const QMap<QString, QString> &found) {
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            if (found.value(it.key()) != it.value())
                return false;
        return true;
    };
    const auto describe = [](const QMap<QString, QString> &values) {
        QStringList parts;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            parts << it.key() + u'=' + it.value();
        return parts.join(u' ');
    };
    for (const CheckedTable &t : checkedTables()) {
        const auto rows = rowsOf(connection, t);
        const auto &want = expected.value(t.name);
        for (auto it = want.cbegin(); it != want.cend(); ++it) {
            const Expected &e = it.value();
            const bool there = rows.contains(it.key());
            // A row fits when present and matching, or when it is absent and expected deleted.
            // fitsOther applies the same test to the earlier state, and only for uncertain keys.
            const bool fits = e.present ? there && same(e.values, rows.value(it.key())) : !there;
            const bool fitsOther =
                e.uncertain && (e.otherPresent ? there && same(e.otherValues, rows.value(it.key())) : !there);
            if (fits || fitsOther)
                continue;
            // The message tells a missing row, a row still present after a delete, and a row with
            // differing values apart.
            if (!there)
                figures.problems << QStringLiteral("%1 %2: gravação confirmada ausente do banco (%3)")
                                        .arg(t.name, it.key(), describe(e.values));
            else if (!e.present)
                figures.problems << QStringLiteral("%1 %2: excluído e ainda no banco").arg(t.name, it.key());
            else
                figures.problems << QStringLiteral("%1 %2: esperado %3, encontrado %4")
                                        .arg(t.name, it.key(), describe(e.values), describe(rows.value(it.key())));
        }
        // A copy of the keyless cut inserts, each of which may explain at most one unreported row
        // of this table.
        QList<QMap<QString, QString>> landing = unkeyed.value(t.name);
        const QSet<QString> before = baseline.value(t.name);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            // Rows that a ledger named or that the baseline held were already judged or are
            // allowed.
            if (want.contains(it.key()) || before.contains(it.key()))
                continue;
            // A row no save reported: only an insert cut short by the kill may explain it, once.
            const auto match = std::find_if(landing.begin(), landing.end(),
                                            [&](const QMap<QString, QString> &v) { return same(v, it.value()); });
            // An explained row uses up its entry, so a second identical row is still reported.
            if (match != landing.end()) {
                landing.erase(match);
                continue;
            }
            figures.problems << QStringLiteral("%1 %2: linha que nenhuma gravação informou (%3)")
                                    .arg(t.name, it.key(), describe(it.value()));
        }
    }
}

} // namespace zedera::soak
