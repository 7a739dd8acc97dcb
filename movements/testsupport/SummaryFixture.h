#pragma once

#include "registry/framework/RegistryDescriptor.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zedera::movements::testing {

// A fresh database with rows written straight into the movement tables, as the movement windows
// would leave them: each helper writes one row and allocates its sequence per vehicle.
class SummaryFixture {
public:
    SummaryFixture();
    Connection &connection() { return *m_connection; }
    const ConnectionSettings &settings() const { return m_settings; }
    // The environment of a window on this database, for the exercise 2026, every transaction on
    // the fixture's connection.
    registry::RegistryEnvironment environment();
    // Lets go of the database file (another process may then open it) and opens it again.
    void close();
    void reopen();

    // contrKm "S" or "N"; rollover is ve_km_virada.
    void vehicle(int cod, const QString &nro, const QString &contrKm = QStringLiteral("S"), qint64 rollover = 1000000,
                 const QString &modelo = QStringLiteral("MODELO"));
    // A trip; an invalid return date leaves it open. Times "hh:mm".
    void trip(int veic, const QDate &saida, const QString &hrSaida, qint64 kmSaida, const QDate &retorno = {},
              const QString &hrRetorno = {}, qint64 kmRetorno = 0);
    void fuelling(int veic, const QDate &data, qint64 kmAcum, const QString &litros, const QString &valor,
                  const QString &kmContr = QStringLiteral("S"));
    void maintenance(int veic, const QDate &entrada, const QString &horas, const QString &valor);
    void licensing(int ano, int veic, const QDate &termino, const QString &valor);
    // An invalid payment date leaves the fine unpaid.
    void fine(int veic, const QDate &pagamento, const QString &valor, const QString &responsavel);
    // A blank deductible is stored as NULL.
    void insurance(int veic, const QDate &inicio, const QString &franquia, const QString &premio);

    // The sequence the last helper gave its row.
    int lastSeq() const { return m_lastSeq; }

private:
    int next(const QString &table, const QString &seqColumn, const QString &vehColumn, int veic);

    ConnectionSettings m_settings;
    std::unique_ptr<Connection> m_connection;
    int m_lastSeq = 0;
};

// A decimal from its text ("12.50").
Decimal dec(const char *text);

} // namespace zedera::movements::testing
