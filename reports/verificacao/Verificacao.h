#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

// The consistency audit of the fleet's books: what the windows, the database's triggers and the
// monthly summary promise about the stored rows, checked on one snapshot of the database. It
// writes nothing. A database carried over from years of earlier use, or left by a program killed
// mid-save, is where these promises are most likely broken.
namespace zedera::verificacao {

// The kinds of problem the audit reports, each with its Portuguese caption (kindCaption).
enum class Kind {
    AcumuladoIncorreto,    // a trip's or fuelling's accumulated odometer is not the previous one's plus the distance
    RetornoAbaixoDaSaida,  // a return reads below its departure and no turn of the odometer was counted
    LeituraAcimaDaVirada,  // a controlled reading above the vehicle's rollover point
    LeituraSemControle,    // a record without kilometre control whose reading is not the one it must repeat
    KmAtual,               // the vehicle's current odometer against its latest record
    TotalDoCabecalho,      // a header's total kept by the database against the sum of its items
    ItemSemCabecalho,      // an item whose header is gone
    SolucaoSemDefeito,     // a service order's solution without its defect
    NumeroRepetido,        // a number that must be unique within its scope appears more than once
    ResumoDiferente,       // a figure of a monthly summary row differs from what the generation gives now
    ResumoAusente,         // a generated month lacks a vehicle's row that the generation would write
    ReferenciaInexistente, // a record points at a vehicle, driver, fuel or sector that no longer exists
};
QString kindCaption(Kind kind);
// Every kind, in the order the closing counts list them.
const QList<Kind> &allKinds();

// One problem: the table and key of the row, what is wrong, and the expected and found values
// (empty when the problem has none, such as an item without its header).
struct Problem {
    Kind kind = Kind::AcumuladoIncorreto;
    QString table;
    QString key; // "mv_ano=2025, mv_seq=3, mv_veic=12"
    QString what;
    QString expected;
    QString found;

    // The problem as one line of the report.
    QString line() const;
};

struct AuditOptions {
    // Fleet number (ve_nro) of the one vehicle to check; empty: every vehicle.
    QString veiculo = {};
    // First day of the first month to check (its records and its summaries); invalid: all. The
    // odometer of a vehicle is still followed from its first record, so that the first record in
    // scope is checked against the one before it.
    QDate desde = {};
};

// The audit could not run: the database cannot be opened, is not the fleet's, or an option names
// something that does not exist. The message says which, in Portuguese.
class AuditRefusal : public std::runtime_error {
public:
    explicit AuditRefusal(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Runs every check on `connection` (open) inside one snapshot transaction that is rolled back at
// the end, so that all checks see the same committed state while other workstations keep writing,
// and nothing the checks do can stay. The connection must have no transaction open. Throws
// AuditRefusal when the audit cannot run, DbError when a statement fails.
QList<Problem> audit(Connection &connection, const AuditOptions &options);

// The audit as an administrator sees it: one line per problem on `out`, then the count per kind;
// "Nenhum problema encontrado." when there is none. Returns 0 when clean, 1 when problems were
// found, 2 when the audit could not run (the reason is written on `out`).
int runAudit(Connection &connection, const AuditOptions &options, QTextStream &out);

// `verificar ARQUIVO [--veiculo NUMERO] [--desde AAAA-MM]`: opens the database, runs the audit and
// returns runAudit's code; problems go to `out`, a reason for not running to `err`.
int runVerifyCommand(const ConnectionSettings &settings, const QHash<QString, QString> &options, QTextStream &out,
                     QTextStream &err);
QString verifyCommandUsage();
QStringList verifyCommandOptions();

} // namespace zedera::verificacao
