// The checks one statement answers: each selects only the rows that break a rule, so a sound
// database costs one pass over each table and returns nothing.
#include "reports/verificacao/VerificacaoChecks.h"

namespace zedera::verificacao::detail {

namespace {

// Runs `sql` (with the scope's parameters when it names them) and reports each row it returns:
// `describe` turns the row into the problem's key, expected and found values.
struct Found {
    QString key;
    QString expected;
    QString found;
};

// Runs the statement and hands each returned row, in the order the statement sorts them, to
// `describe`, which is where the report is made. Only a placeholder the text names is bound, found
// by a plain search of the text, so a statement built without the scope's conditions runs with no
// binding at all, and one carrying both conditions gets the vehicle and the start of the period.
template<typename Describe>
void eachRow(Scope &scope, const QString &sql, Describe describe)
{
    Query q(scope.connection(), sql);
    if (sql.contains(QStringLiteral(":p_veic")))
        q.bind(QStringLiteral(":p_veic"), scope.veic());
    if (sql.contains(QStringLiteral(":p_desde")))
        q.bind(QStringLiteral(":p_desde"), scope.desde());
    q.exec();
    while (q.next())
        describe(q);
}

// Column text by zero-based position in the select list, named short because the report keys below
// chain several of these into one arg call.
QString s(const Query &q, int i)
{
    return textAt(q, i);
}

} // namespace

// Up to five statements run in turn: stored maintenance totals against their items, maintenance
// items without a header, and, over the whole fleet only, lubrication items without a header,
// service-order items without a header and solutions without a defect. The scope's conditions are
// appended as text after a where clause, which is why the first statement carries the always-true
// where 1 = 1.
void checkHeadersAndItems(Scope &scope)
{
    // The maintenance total is kept by a trigger on the items; a database carried over from a
    // program without it, or changed around it, shows here. Lubrication records keep no total.
    eachRow(scope,
            QStringLiteral("select m.mtv_ano, m.mtv_seq, m.mtv_veic, m.mtv_vr_total, "
                           "(select coalesce(sum(i.imtv_valor), 0) from vkl_itens_manut_veic i "
                           "where i.imtv_ano = m.mtv_ano and i.imtv_seq = m.mtv_seq and i.imtv_veic = m.mtv_veic) "
                           "from vkl_manut_veic m where 1 = 1")
                + scope.vehicleCondition(QStringLiteral("m.mtv_veic")) + scope.periodCondition(QStringLiteral("m.mtv_dt_entr"))
                + QStringLiteral(" order by m.mtv_veic, m.mtv_ano, m.mtv_seq"),
            [&](const Query &q) {
                // Column 3 is the stored total and column 4 the items' sum; coalesce makes a
                // header with no items sum to 0, so such a header is reported whenever its stored
                // total is not zero. Example: a total of 150.00 over items of 100.00 and 40.00 is
                // reported with expected 140.00 and found 150.00, both written with two decimals.
                const Decimal stored = decimalAt(q, 3);
                const Decimal sum = decimalAt(q, 4);
                if (stored != sum)
                    scope.report(Kind::TotalDoCabecalho, QStringLiteral("vkl_manut_veic"),
                                 QStringLiteral("mtv_ano=%1, mtv_seq=%2, mtv_veic=%3").arg(s(q, 0), s(q, 1), s(q, 2)),
                                 QStringLiteral("mtv_vr_total diferente da soma de imtv_valor dos itens"), sum.toString(2),
                                 stored.toString(2));
            });

    // Items whose header key (ano, seq, veic) matches no header. The vehicle restriction falls on
    // the item's own imtv_veic; no period is applied, as the entry date lives only on the header
    // that is missing.
    eachRow(scope,
            QStringLiteral("select i.imtv_ano, i.imtv_seq, i.imtv_veic, i.imtv_item from vkl_itens_manut_veic i "
                           "where not exists (select 1 from vkl_manut_veic m where m.mtv_ano = i.imtv_ano "
                           "and m.mtv_seq = i.imtv_seq and m.mtv_veic = i.imtv_veic)")
                + scope.vehicleCondition(QStringLiteral("i.imtv_veic"))
                + QStringLiteral(" order by i.imtv_veic, i.imtv_ano, i.imtv_seq, i.imtv_item"),
            [&](const Query &q) {
                // Only the key and the message are passed: an orphan item has no expected or found
                // value to show.
                scope.report(Kind::ItemSemCabecalho, QStringLiteral("vkl_itens_manut_veic"),
                             QStringLiteral("imtv_ano=%1, imtv_seq=%2, imtv_veic=%3, imtv_item=%4")
                                 .arg(s(q, 0), s(q, 1), s(q, 2), s(q, 3)),
                             QStringLiteral("item sem a manutenção em vkl_manut_veic"));
            });

    // Lubrication and service-order items name no vehicle of their own: without their header
    // there is no vehicle to restrict them by, so they are looked for only over the whole fleet.
    if (scope.veic() != 0)
        return;
    // A lubrication header is found by year, number and complement; no condition is appended, as
    // the early return above already limits this to the whole fleet.
    eachRow(scope,
            QStringLiteral("select i.icl_ano, i.icl_nro, i.icl_compl, i.icl_item from vkl_itens_cad_lub i "
                           "where not exists (select 1 from vkl_cad_lub c where c.cl_ano = i.icl_ano "
                           "and c.cl_nro = i.icl_nro and c.cl_compl = i.icl_compl) "
                           "order by i.icl_ano, i.icl_nro, i.icl_compl, i.icl_item"),
            [&](const Query &q) {
                scope.report(Kind::ItemSemCabecalho, QStringLiteral("vkl_itens_cad_lub"),
                             QStringLiteral("icl_ano=%1, icl_nro=%2, icl_compl=%3, icl_item=%4")
                                 .arg(s(q, 0), s(q, 1), s(q, 2), s(q, 3)),
                             QStringLiteral("item sem a lubrificação em vkl_cad_lub"));
            });
    // A service-order header is found by company, year and number; ios_tipo is selected as the
    // last part of the item's key so that each reported row can be told apart.
    eachRow(scope,
            QStringLiteral("select i.ios_empr, i.ios_ano, i.ios_nro, i.ios_item, i.ios_tipo from vkl_itens_ord_serv i "
                           "where not exists (select 1 from vkl_ord_serv o where o.os_empr = i.ios_empr "
                           "and o.os_ano = i.ios_ano and o.os_nro = i.ios_nro) "
                           "order by i.ios_ano, i.ios_nro, i.ios_empr, i.ios_item, i.ios_tipo"),
            [&](const Query &q) {
                scope.report(Kind::ItemSemCabecalho, QStringLiteral("vkl_itens_ord_serv"),
                             QStringLiteral("ios_empr=%1, ios_ano=%2, ios_nro=%3, ios_item=%4, ios_tipo=%5")
                                 .arg(s(q, 0), s(q, 1), s(q, 2), s(q, 3), s(q, 4)),
                             QStringLiteral("item sem a ordem de serviço em vkl_ord_serv"));
            });
    // A solution and its defect share the item number; a solution alone answers nothing.
    eachRow(scope,
            QStringLiteral("select i.ios_empr, i.ios_ano, i.ios_nro, i.ios_item from vkl_itens_ord_serv i "
                           "where i.ios_tipo = 'S' and not exists (select 1 from vkl_itens_ord_serv d "
                           "where d.ios_empr = i.ios_empr and d.ios_ano = i.ios_ano and d.ios_nro = i.ios_nro "
                           "and d.ios_item = i.ios_item and d.ios_tipo = 'D') "
                           "order by i.ios_ano, i.ios_nro, i.ios_empr, i.ios_item"),
            [&](const Query &q) {
                // The key ends in a fixed ios_tipo=S because the statement returns solution rows
                // only; the message is the whole report, with no expected or found value.
                scope.report(Kind::SolucaoSemDefeito, QStringLiteral("vkl_itens_ord_serv"),
                             QStringLiteral("ios_empr=%1, ios_ano=%2, ios_nro=%3, ios_item=%4, ios_tipo=S")
                                 .arg(s(q, 0), s(q, 1), s(q, 2), s(q, 3)),
                             QStringLiteral("solução sem o defeito do mesmo item"));
            });
}

// Each rule groups its table by a number and the columns it must be unique within and reports
// every group holding more than one row, with the row count as the value found. No period
// condition is added, so a repeat is found whatever the records' dates.
void checkUniqueNumbers(Scope &scope)
{
    // vehicleColumn is read only when a vehicle is asked for; what becomes the report's message.
    struct Rule {
        QString table;
        QStringList columns; // the number and the scope it is unique within
        QString vehicleColumn;
        QString what;
    };
    // The declared keys hold most of these on a database this program made; a database carried
    // over from earlier use may lack a key, and the service-order number is unique across
    // companies, wider than its key.
    const QList<Rule> rules{
        {QStringLiteral("vkl_ord_serv"), {QStringLiteral("os_ano"), QStringLiteral("os_nro")}, QStringLiteral("os_veic"),
         QStringLiteral("número de ordem de serviço repetido no ano")},
        {QStringLiteral("vkl_cad_lub"),
         {QStringLiteral("cl_ano"), QStringLiteral("cl_nro"), QStringLiteral("cl_compl")},
         QStringLiteral("cl_veic"),
         QStringLiteral("número e complemento de lubrificação repetidos no ano")},
        {QStringLiteral("vkl_multas"), {QStringLiteral("mu_veic"), QStringLiteral("mu_seq")}, QStringLiteral("mu_veic"),
         QStringLiteral("sequência de multa repetida no veículo")},
        {QStringLiteral("vkl_seguros"), {QStringLiteral("sv_veic"), QStringLiteral("sv_seq")}, QStringLiteral("sv_veic"),
         QStringLiteral("sequência de seguro repetida no veículo")},
        {QStringLiteral("vkl_licenciamento"), {QStringLiteral("lc_ano"), QStringLiteral("lc_veic")},
         QStringLiteral("lc_veic"), QStringLiteral("licenciamento repetido no ano e veículo")},
        {QStringLiteral("vkl_movto_veic"),
         {QStringLiteral("mv_ano"), QStringLiteral("mv_seq"), QStringLiteral("mv_veic")},
         QStringLiteral("mv_veic"),
         QStringLiteral("sequência de viagem repetida no ano e veículo")},
        {QStringLiteral("vkl_movto_abast"),
         {QStringLiteral("ma_ano"), QStringLiteral("ma_seq"), QStringLiteral("ma_veic")},
         QStringLiteral("ma_veic"),
         QStringLiteral("sequência de abastecimento repetida no ano e veículo")},
        {QStringLiteral("vkl_manut_veic"),
         {QStringLiteral("mtv_ano"), QStringLiteral("mtv_seq"), QStringLiteral("mtv_veic")},
         QStringLiteral("mtv_veic"),
         QStringLiteral("sequência de manutenção repetida no ano e veículo")},
    };
    for (const Rule &rule : rules) {
        // The joined list serves as select list, group key and sort key alike, and putting it
        // first in the select makes column i of a row match rule.columns[i], with the count right
        // after them at position columns.size().
        const QString columns = rule.columns.join(QStringLiteral(", "));
        // With one vehicle asked for, a number repeated by it and another vehicle still counts:
        // the group is kept when any of its rows is the vehicle's.
        QString sql = QStringLiteral("select %1, count(*) from %2 group by %1 having count(*) > 1").arg(columns, rule.table);
        // Example with vehicle 7 asked for: two rows of vehicles 7 and 9 sharing a number give
        // count 2 and a max of 1, so the group is kept; two rows of vehicles 9 and 12 give a max
        // of 0 and are dropped. The replace works on the having clause text built just above.
        if (scope.veic() != 0)
            sql.replace(QStringLiteral("having count(*) > 1"),
                        QStringLiteral("having count(*) > 1 and max(case when %1 = :p_veic then 1 else 0 end) = 1")
                            .arg(rule.vehicleColumn));
        // Sorting by the same columns keeps the reports in key order.
        sql += QStringLiteral(" order by %1").arg(columns);
        eachRow(scope, sql, [&](const Query &q) {
            QStringList key;
            for (int i = 0; i < rule.columns.size(); ++i)
                key << rule.columns[i] + u'=' + textAt(q, i);
            // Expected is always one record; found names the group's count, for example 3
            // registros for three rows sharing the number.
            scope.report(Kind::NumeroRepetido, rule.table, key.join(QStringLiteral(", ")), rule.what,
                         QStringLiteral("1 registro"),
                         QStringLiteral("%1 registros").arg(integerAt(q, int(rule.columns.size()))));
        });
    }
}

// Each reference is one statement over its record table, aliased t, that keeps only rows whose
// pointing column finds no row in the registry, aliased x, narrowed to the vehicle and months
// asked for. A record whose pointing column is null matches no registry row under SQL's comparison
// rules, so it is reported as well.
void checkReferences(Scope &scope)
{
    // The aliases t and x are fixed by the statement built below and by missingIn, so every
    // `missing` condition must use them.
    struct Reference {
        QString table;
        QStringList key;        // the record's key columns
        QString vehicleColumn;  // restricts to the vehicle asked for
        QString dateColumn;     // restricts to the months asked for; empty: undated
        QString column;         // the column that points
        QString target;         // the registry it points into
        QString missing;        // the condition that the target row is gone
        QString what;
    };
    // Builds the not-exists test with the registry aliased x, for example not exists (select 1
    // from vkl_motoristas x where x.mo_cod = t.mv_motorista).
    auto missingIn = [](const QString &target, const QString &condition) {
        return QStringLiteral("not exists (select 1 from %1 x where %2)").arg(target, condition);
    };
    // Key column lists shared by the several references from the same record table, so each record
    // is keyed alike in every report about it.
    const QStringList mv{QStringLiteral("mv_ano"), QStringLiteral("mv_seq"), QStringLiteral("mv_veic")};
    const QStringList ma{QStringLiteral("ma_ano"), QStringLiteral("ma_seq"), QStringLiteral("ma_veic")};
    const QStringList mtv{QStringLiteral("mtv_ano"), QStringLiteral("mtv_seq"), QStringLiteral("mtv_veic")};
    const QString veic = QStringLiteral("vkl_veiculos");
    const QString mot = QStringLiteral("vkl_motoristas");
    // A record table appears once per column it points with, so one trip can be reported
    // separately for a missing vehicle, driver and sector. The sector match also takes the trip's
    // year as the exercise.
    const QList<Reference> references{
        {QStringLiteral("vkl_movto_veic"), mv, QStringLiteral("mv_veic"), QStringLiteral("mv_dt_saida"),
         QStringLiteral("mv_veic"), veic, missingIn(veic, QStringLiteral("x.ve_cod = t.mv_veic")),
         QStringLiteral("viagem de veículo inexistente")},
        {QStringLiteral("vkl_movto_veic"), mv, QStringLiteral("mv_veic"), QStringLiteral("mv_dt_saida"),
         QStringLiteral("mv_motorista"), mot, missingIn(mot, QStringLiteral("x.mo_cod = t.mv_motorista")),
         QStringLiteral("viagem de motorista inexistente")},
        {QStringLiteral("vkl_movto_veic"), mv, QStringLiteral("mv_veic"), QStringLiteral("mv_dt_saida"),
         QStringLiteral("mv_setor"), QStringLiteral("setores"),
         missingIn(QStringLiteral("setores"), QStringLiteral("x.st_exerc = t.mv_ano and x.st_cod = t.mv_setor")),
         QStringLiteral("viagem de setor inexistente no exercício mv_ano")},
        {QStringLiteral("vkl_movto_abast"), ma, QStringLiteral("ma_veic"), QStringLiteral("ma_data"),
         QStringLiteral("ma_veic"), veic, missingIn(veic, QStringLiteral("x.ve_cod = t.ma_veic")),
         QStringLiteral("abastecimento de veículo inexistente")},
        {QStringLiteral("vkl_movto_abast"), ma, QStringLiteral("ma_veic"), QStringLiteral("ma_data"),
         QStringLiteral("ma_motorista"), mot, missingIn(mot, QStringLiteral("x.mo_cod = t.ma_motorista")),
         QStringLiteral("abastecimento de motorista inexistente")},
        {QStringLiteral("vkl_movto_abast"), ma, QStringLiteral("ma_veic"), QStringLiteral("ma_data"),
         QStringLiteral("ma_combust"), QStringLiteral("vkl_tipo_combust"),
         missingIn(QStringLiteral("vkl_tipo_combust"), QStringLiteral("x.tc_cod = t.ma_combust")),
         QStringLiteral("abastecimento de combustível inexistente")},
        {QStringLiteral("vkl_manut_veic"), mtv, QStringLiteral("mtv_veic"), QStringLiteral("mtv_dt_entr"),
         QStringLiteral("mtv_veic"), veic, missingIn(veic, QStringLiteral("x.ve_cod = t.mtv_veic")),
         QStringLiteral("manutenção de veículo inexistente")},
        {QStringLiteral("vkl_manut_veic"), mtv, QStringLiteral("mtv_veic"), QStringLiteral("mtv_dt_entr"),
         QStringLiteral("mtv_motorista"), mot, missingIn(mot, QStringLiteral("x.mo_cod = t.mtv_motorista")),
         QStringLiteral("manutenção de motorista inexistente")},
        {QStringLiteral("vkl_multas"), {QStringLiteral("mu_seq"), QStringLiteral("mu_veic")}, QStringLiteral("mu_veic"),
         QStringLiteral("mu_data"), QStringLiteral("mu_veic"), veic, missingIn(veic, QStringLiteral("x.ve_cod = t.mu_veic")),
         QStringLiteral("multa de veículo inexistente")},
        {QStringLiteral("vkl_multas"), {QStringLiteral("mu_seq"), QStringLiteral("mu_veic")}, QStringLiteral("mu_veic"),
         QStringLiteral("mu_data"), QStringLiteral("mu_motorista"), mot,
         missingIn(mot, QStringLiteral("x.mo_cod = t.mu_motorista")), QStringLiteral("multa de motorista inexistente")},
        {QStringLiteral("vkl_seguros"), {QStringLiteral("sv_seq"), QStringLiteral("sv_veic")}, QStringLiteral("sv_veic"),
         QStringLiteral("sv_dt_ini"), QStringLiteral("sv_veic"), veic, missingIn(veic, QStringLiteral("x.ve_cod = t.sv_veic")),
         QStringLiteral("seguro de veículo inexistente")},
        {QStringLiteral("vkl_licenciamento"), {QStringLiteral("lc_ano"), QStringLiteral("lc_veic")},
         QStringLiteral("lc_veic"), QStringLiteral("lc_dt_ini"), QStringLiteral("lc_veic"), veic,
         missingIn(veic, QStringLiteral("x.ve_cod = t.lc_veic")), QStringLiteral("licenciamento de veículo inexistente")},
        {QStringLiteral("vkl_ord_serv"), {QStringLiteral("os_empr"), QStringLiteral("os_ano"), QStringLiteral("os_nro")},
         QStringLiteral("os_veic"), QStringLiteral("os_dt_requer"), QStringLiteral("os_veic"), veic,
         missingIn(veic, QStringLiteral("x.ve_cod = t.os_veic")), QStringLiteral("ordem de serviço de veículo inexistente")},
        {QStringLiteral("vkl_ord_serv"), {QStringLiteral("os_empr"), QStringLiteral("os_ano"), QStringLiteral("os_nro")},
         QStringLiteral("os_veic"), QStringLiteral("os_dt_requer"), QStringLiteral("os_motorista"), mot,
         missingIn(mot, QStringLiteral("x.mo_cod = t.os_motorista")),
         QStringLiteral("ordem de serviço de motorista inexistente")},
        {QStringLiteral("vkl_cad_lub"), {QStringLiteral("cl_ano"), QStringLiteral("cl_nro"), QStringLiteral("cl_compl")},
         QStringLiteral("cl_veic"), QStringLiteral("cl_data"), QStringLiteral("cl_veic"), veic,
         missingIn(veic, QStringLiteral("x.ve_cod = t.cl_veic")), QStringLiteral("lubrificação de veículo inexistente")},
        {QStringLiteral("vkl_cad_lub"), {QStringLiteral("cl_ano"), QStringLiteral("cl_nro"), QStringLiteral("cl_compl")},
         QStringLiteral("cl_veic"), QStringLiteral("cl_data"), QStringLiteral("cl_motorista"), mot,
         missingIn(mot, QStringLiteral("x.mo_cod = t.cl_motorista")), QStringLiteral("lubrificação de motorista inexistente")},
    };
    for (const Reference &r : references) {
        // Prefixes each key column with the alias: mv gives t.mv_ano, t.mv_seq, t.mv_veic.
        const QString keyColumns = QStringLiteral("t.") + r.key.join(QStringLiteral(", t."));
        // The key columns come first and the pointing column last, so its value sits at position
        // key.size() of each row; the vehicle and period conditions follow the not-exists test
        // inside the same where clause.
        QString sql = QStringLiteral("select %1, t.%2 from %3 t where %4").arg(keyColumns, r.column, r.table, r.missing)
                      + scope.vehicleCondition(QStringLiteral("t.") + r.vehicleColumn)
                      + scope.periodCondition(QStringLiteral("t.") + r.dateColumn)
                      + QStringLiteral(" order by %1").arg(keyColumns);
        eachRow(scope, sql, [&](const Query &q) {
            QStringList key;
            for (int i = 0; i < r.key.size(); ++i)
                key << r.key[i] + u'=' + textAt(q, i);
            // Expected names the column and the registry it should be found in; found shows the
            // value the record holds, for example mv_motorista=15.
            scope.report(Kind::ReferenciaInexistente, r.table, key.join(QStringLiteral(", ")), r.what,
                         QStringLiteral("%1 cadastrado em %2").arg(r.column, r.target),
                         QStringLiteral("%1=%2").arg(r.column, textAt(q, int(r.key.size()))));
        });
    }
}

} // namespace zedera::verificacao::detail
