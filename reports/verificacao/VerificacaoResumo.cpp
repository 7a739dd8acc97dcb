// Each generated month against what the generation would write now, worked out in the audit's
// own snapshot by the generation's code and thrown away.
#include "reports/verificacao/VerificacaoChecks.h"

#include "movements/summary/MonthlySummary.h"

#include <map>

namespace zedera::verificacao::detail {

namespace {

// The stored columns after the key, in stored order, with the names the lines give.
const QStringList &figureColumns()
{
    static const QStringList names{
        QStringLiteral("rm_litros_consu"), QStringLiteral("rm_km_rod_abast"), QStringLiteral("rm_qt_abast"),
        QStringLiteral("rm_km_rodado"),    QStringLiteral("rm_minuto_rodado"), QStringLiteral("rm_dias_rodado"),
        QStringLiteral("rm_qt_manut"),     QStringLiteral("rm_hrs_manut"),     QStringLiteral("rm_qt_multas"),
        QStringLiteral("rm_vr_combust"),   QStringLiteral("rm_vr_manut"),      QStringLiteral("rm_vr_licenc"),
        QStringLiteral("rm_vr_multas"),    QStringLiteral("rm_vr_seguro"),     QStringLiteral("rm_ult_km_abast"),
        QStringLiteral("rm_ult_lts_abast")};
    return names;
}

constexpr int kKeyColumns = 3; // rm_ano, rm_mes, rm_veic

} // namespace

void checkSummaries(Scope &scope)
{
    // Only months somebody generated are checked: a month never generated holds no rows at all,
    // which is no fault. Every vehicle's rows count in deciding that a month was generated, so a
    // vehicle asked for that is missing from a generated month is found.
    QString sql = QStringLiteral("select distinct rm_ano, rm_mes from vkl_resumo_mensal");
    if (scope.desde().isValid())
        sql += QStringLiteral(" where rm_ano * 12 + rm_mes >= :p_mes_inicial");
    sql += QStringLiteral(" order by rm_ano, rm_mes");
    Query months(scope.connection(), sql);
    if (scope.desde().isValid())
        months.bind(QStringLiteral(":p_mes_inicial"), qint64(scope.desde().year()) * 12 + scope.desde().month());
    months.exec();
    QList<QPair<int, int>> generated;
    while (months.next())
        generated.append({int(integerAt(months, 0)), int(integerAt(months, 1))});

    const QString table = QStringLiteral("vkl_resumo_mensal");
    for (const auto &[ano, mes] : generated) {
        std::map<qint64, QStringList> stored;
        for (const movements::SummaryFigures &f : movements::readSummaries(scope.connection(), ano, mes))
            if (scope.veic() == 0 || f.veic == scope.veic())
                stored.emplace(f.veic, f.columns());
        const movements::SummaryComputation computed =
            movements::computeMonthlySummary(scope.connection(), {ano, mes, scope.veic()});
        for (const movements::SummaryFigures &f : computed.rows) {
            const QString key = QStringLiteral("rm_ano=%1, rm_mes=%2, rm_veic=%3").arg(ano).arg(mes).arg(f.veic);
            const QStringList expected = f.columns();
            const auto it = stored.find(f.veic);
            if (it == stored.end()) {
                scope.report(Kind::ResumoAusente, table, key,
                             QStringLiteral("o mês foi gerado sem a linha do veículo, que tem movimentos no mês"),
                             QStringLiteral("linha presente"), QStringLiteral("linha ausente"));
                continue;
            }
            for (int i = 0; i < figureColumns().size(); ++i) {
                const QString &want = expected[kKeyColumns + i];
                const QString &have = it->second[kKeyColumns + i];
                if (want != have)
                    scope.report(Kind::ResumoDiferente, table, key,
                                 QStringLiteral("%1 diferente do que a geração dá hoje").arg(figureColumns()[i]), want,
                                 have);
            }
        }
    }
}

} // namespace zedera::verificacao::detail
