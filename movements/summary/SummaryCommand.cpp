/*
 * Implements the command-line summary generation. The options are checked into a span of months
 * and an optional vehicle code, the database is opened, and generateMonthlySummary runs once for
 * each month from first to last. Every refusal is raised as a Refusal and caught once at the end,
 * which prints its message to err and returns 1. Problems from the generation go to err one line
 * each, without stopping the run.
 */
#include "movements/summary/SummaryCommand.h"

#include "movements/summary/MonthlySummary.h"

#include <QRegularExpression>

namespace zedera::movements {

namespace {

class Refusal {
public:
    explicit Refusal(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct YearMonth {
    int ano = 0;
    int mes = 0;
    // Months become one running count so that spans compare and step simply: 2025-12 is 24311, and
    // 24312 is 2026-01.
    int index() const { return ano * 12 + mes - 1; }
    QString text() const { return QStringLiteral("%1-%2").arg(ano, 4, 10, QChar(u'0')).arg(mes, 2, 10, QChar(u'0')); }
};

YearMonth yearMonth(const QString &option, const QString &value)
{
    // The form needs exactly four digits, a hyphen and two digits, so 2026-6 is refused; months 00
    // and 13 and years before 1900 are refused as well.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(value);
    const YearMonth ym{m.hasMatch() ? m.captured(1).toInt() : 0, m.hasMatch() ? m.captured(2).toInt() : 0};
    if (!m.hasMatch() || ym.mes < 1 || ym.mes > 12 || ym.ano < 1900)
        throw Refusal(QStringLiteral("Mês inválido para %1: %2 (use AAAA-MM, de 1900-01 em diante)").arg(option, value));
    return ym;
}

} // namespace

QString summaryCommandUsage()
{
    return QStringLiteral("  resumo ARQUIVO --mes AAAA-MM [--ate AAAA-MM] [--veiculo NUMERO]\n"
                          "                    gera o resumo mensal de um mês (ou de cada mês até --ate, em ordem),\n"
                          "                    de todos os veículos ou de um\n");
}

QStringList summaryCommandOptions()
{
    return {QStringLiteral("--mes"), QStringLiteral("--ate"), QStringLiteral("--veiculo")};
}

QString problemLine(const QString &message)
{
    QString line = message;
    // The paired carriage return is replaced first, so a blank line becomes one space; replacing
    // the single ones first would leave two.
    line.replace(QStringLiteral("\r\r"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

int runSummaryCommand(const ConnectionSettings &settings, const QHash<QString, QString> &options, QTextStream &out,
                      QTextStream &err)
{
    try {
        if (!options.contains(QStringLiteral("--mes")))
            throw Refusal(QStringLiteral("Informe o mês com --mes AAAA-MM."));
        const YearMonth first = yearMonth(QStringLiteral("--mes"), options.value(QStringLiteral("--mes")));
        const YearMonth last = options.contains(QStringLiteral("--ate"))
                                   ? yearMonth(QStringLiteral("--ate"), options.value(QStringLiteral("--ate")))
                                   : first;
        if (last.index() < first.index())
            throw Refusal(QStringLiteral("O mês de --ate (%1) é anterior ao de --mes (%2).").arg(last.text(), first.text()));
        // The number is trimmed and uppercased before both the length check and the lookup;
        // without --veiculo it is empty, and every vehicle is generated.
        const QString number = options.value(QStringLiteral("--veiculo")).trimmed().toUpper();
        if (options.contains(QStringLiteral("--veiculo")) && (number.isEmpty() || number.size() > 7))
            throw Refusal(QStringLiteral("Número do veículo inválido para --veiculo: %1")
                              .arg(options.value(QStringLiteral("--veiculo"))));

        // The connection is opened only after every option has been accepted; a failure to open
        // becomes a Refusal that names the database.
        Connection connection(QStringLiteral("zedera-db-resumo"), settings);
        try {
            connection.open();
        } catch (const DbError &e) {
            throw Refusal(QStringLiteral("Não foi possível abrir o banco %1: %2").arg(settings.databaseName, e.message()));
        }
        qint64 veic = 0;
        if (!number.isEmpty()) {
            Query q(connection, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
            q.bind(QStringLiteral(":p_nro"), number);
            const auto found = scalarInteger(q);
            if (!found)
                throw Refusal(QStringLiteral("Número do veículo informado não está cadastrado."));
            veic = *found;
        }

        SummaryObserver observer;
        observer.problem = [&err](const QString &message) {
            err << problemLine(message) << u'\n';
            err.flush();
        };
        // Each month is generated by its own call, in increasing order; a failure stops the loop
        // and leaves the earlier months written.
        for (int i = first.index(); i <= last.index(); ++i) {
            const YearMonth ym{i / 12, i % 12 + 1};
            try {
                const SummaryOutcome outcome = generateMonthlySummary(connection, {ym.ano, ym.mes, veic}, observer);
                out << QStringLiteral("Resumo gerado: %1 (%2 veículos)\n").arg(ym.text()).arg(outcome.rowsWritten);
                out.flush();
            } catch (const DbError &e) {
                QString message = QStringLiteral("Não foi possível gerar o resumo de %1; o mês ficou como estava: %2")
                                      .arg(ym.text(), e.message());
                // The partial result is mentioned only when a month before this one succeeded.
                if (i > first.index())
                    message += QStringLiteral("\nOs meses anteriores a %1 foram gerados.").arg(ym.text());
                throw Refusal(message);
            }
        }
        // Problems reported by the generation do not change the exit code.
        return 0;
    } catch (const Refusal &r) {
        err << r.message() << u'\n';
        err.flush();
        return 1;
    }
}

} // namespace zedera::movements
