#pragma once

#include "reports/verificacao/Verificacao.h"

#include <QHash>

// The audit's checks, one function per group, all reading through one Scope that knows which
// vehicle and months were asked for. Internal to the audit.
namespace zedera::verificacao::detail {

struct Vehicle {
    QString nro;
    qint64 virada = 0;
    qint64 kmAtual = 0;
};

class Scope {
public:
    Scope(Connection &connection, const AuditOptions &options, QList<Problem> &problems);

    Connection &connection() const { return m_connection; }
    // 0: every vehicle.
    qint64 veic() const { return m_veic; }
    const QDate &desde() const { return m_desde; }
    // Whether a record dated `date` is in the months asked for (an undated one always is).
    bool inPeriod(const QDate &date) const { return !m_desde.isValid() || !date.isValid() || date >= m_desde; }
    const QHash<qint64, Vehicle> &vehicles() const { return m_vehicles; }

    // " and <column> = :p_veic" when one vehicle was asked for (bind with bindVehicle).
    QString vehicleCondition(const QString &column) const;
    // " and <column> >= :p_desde" when a first month was given (bind with bindPeriod).
    QString periodCondition(const QString &column) const;
    void bindScope(Query &query) const;

    void report(Kind kind, const QString &table, const QString &key, const QString &what,
                const QString &expected = {}, const QString &found = {});

private:
    Connection &m_connection;
    qint64 m_veic = 0;
    QDate m_desde;
    QHash<qint64, Vehicle> m_vehicles;
    QList<Problem> &m_problems;
};

// Column values by place in the statement: looking a name up makes the driver describe the whole
// result again.
qint64 integerAt(const Query &q, int i);
Decimal decimalAt(const Query &q, int i);
QDate dateAt(const Query &q, int i);
QTime timeAt(const Query &q, int i);
QString textAt(const Query &q, int i);

// Trips and fuellings in each vehicle's browsing order, and the vehicles' current odometers.
void checkOdometers(Scope &scope);
// Header totals, items without their header, solutions without their defect.
void checkHeadersAndItems(Scope &scope);
// Numbers unique within their scope.
void checkUniqueNumbers(Scope &scope);
// Records pointing at registry rows that are gone.
void checkReferences(Scope &scope);
// Stored monthly summaries against what the generation gives now.
void checkSummaries(Scope &scope);

} // namespace zedera::verificacao::detail
