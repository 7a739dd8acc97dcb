/*
 * Runs the consistency audit of the fleet database and presents it: captions for the problem
 * kinds, the one-line form of a problem, the audit itself inside a rolled-back snapshot, and the
 * verificar command. runVerifyCommand validates its options and opens the database, then calls
 * runAudit, which calls audit. audit refuses unsuitable databases, builds a detail::Scope and runs
 * the five check groups in a fixed order, each appending to one shared problem list. The exit code
 * passes up unchanged: 0 with no problem, 1 with problems, 2 when the audit could not run.
 */
#include "reports/verificacao/Verificacao.h"

#include "reports/verificacao/VerificacaoChecks.h"
#include "schema/SchemaBuilder.h"
#include "schema/Version.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace zedera::verificacao {

QString kindCaption(Kind kind)
{
    switch (kind) {
    case Kind::AcumuladoIncorreto:
        return QStringLiteral("Km acumulada incorreta");
    case Kind::RetornoAbaixoDaSaida:
        return QStringLiteral("Retorno abaixo da saída sem virada do hodômetro");
    case Kind::LeituraAcimaDaVirada:
        return QStringLiteral("Kilometragem acima da virada do hodômetro");
    case Kind::LeituraSemControle:
        return QStringLiteral("Kilometragem de movimento sem controle de km");
    case Kind::KmAtual:
        return QStringLiteral("Km atual do veículo diferente do último movimento");
    case Kind::TotalDoCabecalho:
        return QStringLiteral("Total diferente da soma dos itens");
    case Kind::ItemSemCabecalho:
        return QStringLiteral("Item sem cabeçalho");
    case Kind::SolucaoSemDefeito:
        return QStringLiteral("Solução sem defeito");
    case Kind::NumeroRepetido:
        return QStringLiteral("Número repetido");
    case Kind::ResumoDiferente:
        return QStringLiteral("Resumo mensal diferente da geração");
    case Kind::ResumoAusente:
        return QStringLiteral("Resumo mensal sem a linha do veículo");
    case Kind::ReferenciaInexistente:
        return QStringLiteral("Referência a cadastro inexistente");
    }
    // Reached only for a value outside the enumerators; the switch names each of the twelve kinds.
    return {};
}

const QList<Kind> &allKinds()
{
    // runAudit prints per-kind counts only for kinds listed here, so a kind left out would be
    // counted and totalled but never shown by name.
    static const QList<Kind> kinds{Kind::AcumuladoIncorreto, Kind::RetornoAbaixoDaSaida, Kind::LeituraAcimaDaVirada,
                                   Kind::LeituraSemControle, Kind::KmAtual,              Kind::TotalDoCabecalho,
                                   Kind::ItemSemCabecalho,   Kind::SolucaoSemDefeito,    Kind::NumeroRepetido,
                                   Kind::ResumoDiferente,    Kind::ResumoAusente,        Kind::ReferenciaInexistente};
    return kinds;
}

QString Problem::line() const
{
    // Example: table vkl_veiculos, key ve_cod=5, expected 100, found 90 gives "vkl_veiculos
    // (ve_cod=5): <what>; esperado 100, encontrado 90"; one empty value of the pair prints as "-",
    // and with both empty the suffix is left off.
    QString text = QStringLiteral("%1 (%2): %3").arg(table, key, what);
    if (!expected.isEmpty() || !found.isEmpty())
        text += QStringLiteral("; esperado %1, encontrado %2")
                    .arg(expected.isEmpty() ? QStringLiteral("-") : expected,
                         found.isEmpty() ? QStringLiteral("-") : found);
    return text;
}

namespace {

// The audit's one transaction: a snapshot, so every check reads the same committed state however
// long the audit runs, and always rolled back, so nothing a check does can stay.
class Snapshot {
public:
    // The transaction starts on construction, so every read the checks make after this object
    // exists runs inside it.
    explicit Snapshot(Connection &c) : m_c(c) { m_c.begin(); }
    ~Snapshot()
    {
        try {
            // The destructor swallows DbError because it also runs while an audit exception
            // unwinds the stack, where a second throw would end the program.
            m_c.rollback();
        } catch (const DbError &) {
            // Nothing was written; the server drops the transaction with the attachment.
        }
    }
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

private:
    Connection &m_c;
};

} // namespace

QList<Problem> audit(Connection &connection, const AuditOptions &options)
{
    // Refused before Snapshot begins, so the rollback at the end can never discard a transaction
    // the caller opened.
    if (connection.inTransaction())
        throw AuditRefusal(QStringLiteral("A verificação precisa de uma conexão sem transação aberta."));
    Snapshot snapshot(connection);
    // Read inside the snapshot; 0 is taken as a database without the fleet tables.
    const int version = schema::databaseSchemaVersion(connection);
    if (version == 0)
        throw AuditRefusal(QStringLiteral("O banco %1 não tem as tabelas do sistema de frota.")
                               .arg(connection.settings().databaseName));
    // Only a schema newer than this program's is refused; any older non-zero version goes on to
    // the checks.
    if (version > schema::kSchemaVersion)
        throw AuditRefusal(QStringLiteral("O banco %1 está na versão %2 do sistema de frota, mais nova que a "
                                          "deste programa (%3); use o programa dessa versão.")
                               .arg(connection.settings().databaseName)
                               .arg(version)
                               .arg(schema::kSchemaVersion));
    QList<Problem> problems;
    // Scope may itself throw AuditRefusal when the vehicle number is not registered; the snapshot
    // still rolls back as the exception unwinds.
    detail::Scope scope(connection, options, problems);
    // The groups run in this order, and their problems appear in the report in the same order.
    detail::checkOdometers(scope);
    detail::checkHeadersAndItems(scope);
    detail::checkUniqueNumbers(scope);
    detail::checkReferences(scope);
    detail::checkSummaries(scope);
    return problems;
}

int runAudit(Connection &connection, const AuditOptions &options, QTextStream &out)
{
    QList<Problem> problems;
    try {
        // Both refusal and database failure end with code 2 and the reason written on `out`; any
        // other exception passes through to the caller.
        problems = audit(connection, options);
    } catch (const AuditRefusal &r) {
        out << r.message() << u'\n';
        out.flush();
        return 2;
    } catch (const DbError &e) {
        out << QStringLiteral("A verificação não pôde ser concluída: %1").arg(e.message()) << u'\n';
        out.flush();
        return 2;
    }
    if (problems.isEmpty()) {
        out << QStringLiteral("Nenhum problema encontrado.\n");
        out.flush();
        return 0;
    }
    // Counts are keyed by the kind's integer value; the listing below follows allKinds order
    // rather than the order the problems were found, and skips kinds with no problem.
    QMap<int, int> counts;
    for (const Problem &p : problems) {
        out << p.line() << u'\n';
        ++counts[int(p.kind)];
    }
    out << QStringLiteral("Problemas por tipo:\n");
    for (Kind kind : allKinds())
        if (counts.contains(int(kind)))
            out << QStringLiteral("  %1: %2\n").arg(kindCaption(kind)).arg(counts.value(int(kind)));
    out << QStringLiteral("Total: %1 problema(s)\n").arg(problems.size());
    out.flush();
    return 1;
}

QString verifyCommandUsage()
{
    return QStringLiteral("  verificar ARQUIVO [--veiculo NUMERO] [--desde AAAA-MM]\n"
                          "                    confere a consistência dos movimentos, da oficina e dos resumos mensais,\n"
                          "                    sem gravar nada; sai com 0 sem problemas, 1 com problemas, 2 quando não roda\n");
}

QStringList verifyCommandOptions()
{
    return {QStringLiteral("--veiculo"), QStringLiteral("--desde")};
}

int runVerifyCommand(const ConnectionSettings &settings, const QHash<QString, QString> &options, QTextStream &out,
                     QTextStream &err)
{
    AuditOptions audit;
    if (options.contains(QStringLiteral("--veiculo"))) {
        // Trimmed and upper-cased before it is checked, so " ab12 " is looked up as "AB12"; the
        // limit of 7 characters applies after trimming, while the error shows the value as typed.
        audit.veiculo = options.value(QStringLiteral("--veiculo")).trimmed().toUpper();
        if (audit.veiculo.isEmpty() || audit.veiculo.size() > 7) {
            err << QStringLiteral("Número do veículo inválido para --veiculo: %1\n").arg(options.value(QStringLiteral("--veiculo")));
            err.flush();
            return 2;
        }
    }
    if (options.contains(QStringLiteral("--desde"))) {
        // Only four digits, a dash and two digits match; QDate makes a month outside 1 to 12
        // invalid, so "2025-13" ends in the same error as a malformed value.
        static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const QRegularExpressionMatch m = form.match(options.value(QStringLiteral("--desde")));
        audit.desde = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
        // A valid match becomes the first day of that month; years before 1900 are refused as the
        // message states.
        if (!audit.desde.isValid() || audit.desde.year() < 1900) {
            err << QStringLiteral("Mês inválido para --desde: %1 (use AAAA-MM, de 1900-01 em diante)\n")
                       .arg(options.value(QStringLiteral("--desde")));
            err.flush();
            return 2;
        }
    }
    // The embedded engine would create nothing here, but its message for a missing file is the
    // operating system's; an administrator who mistyped the path should read that plainly.
    if (!schema::isRemoteDatabase(settings.databaseName) && !QFileInfo::exists(settings.databaseName)) {
        err << QStringLiteral("O arquivo %1 não existe.\n").arg(settings.databaseName);
        err.flush();
        return 2;
    }
    Connection connection(QStringLiteral("zedera-db-verificar"), settings);
    try {
        connection.open();
    } catch (const DbError &e) {
        err << QStringLiteral("Não foi possível abrir o banco %1: %2\n").arg(settings.databaseName, e.message());
        err.flush();
        return 2;
    }
    // The audit writes into a string first because where it goes depends on the result: code 2
    // sends the text to err, 0 and 1 to out.
    QString report;
    QTextStream reportStream(&report);
    const int code = runAudit(connection, audit, reportStream);
    // Flushed so that buffered text reaches `report` before it is copied out.
    reportStream.flush();
    if (code == 2) {
        err << report;
        err.flush();
    } else {
        out << report;
        out.flush();
    }
    return code;
}

} // namespace zedera::verificacao
