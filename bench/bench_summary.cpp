// The monthly summary for a fleet of vehicles, each with a year of movements (a trip every weekday,
// a fuelling a week, a maintenance a month, a fine a quarter, licensing and insurance once).
//   summary_month: seconds to generate one month (June) for 500 vehicles, written in one
//                  transaction, against one SQL statement that aggregates the same figures for the
//                  month (every row read; it writes nothing).
//   summary_year:  seconds to generate the twelve months in order for 500 vehicles, against that
//                  statement run for each of the twelve months.
// How the time grows from 1 to 12 months and from 100 to 500 vehicles goes to standard error.
// Each time is the median of several runs, the two sides measured alternately in the same run.
#include "bench/BenchReport.h"
#include "movements/summary/MonthlySummary.h"

#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace zedera;
using namespace zedera::movements;

namespace {

constexpr int kRuns = 5;
constexpr int kYearRuns = 3;
constexpr const char *kMeasures[] = {"summary_month", "summary_year"};

const char *kFleet = R"(execute block as
declare v integer = 1;
declare d integer;
declare dia date;
declare km integer;
declare acum integer;
begin
  while (v <= %1) do
  begin
    insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_motorista_padrao,
                              ve_ano_setor, ve_setor, ve_contr_km, ve_km_virada)
      values (:v, 'V' || :v, 'MODELO', 1, 1, 1, 2026, '01.02.03', 'S', 1000000);
    d = 0;
    km = 1000 * v;
    while (d < 365) do
    begin
      dia = dateadd(d day to date '2026-01-01');
      if (extract(weekday from dia) between 1 and 5) then
      begin
        insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_dt_saida, mv_hr_saida, mv_km_saida,
                                    mv_dt_retorno, mv_hr_retorno, mv_km_retorno, mv_destino, mv_linha, mv_km_acum,
                                    mv_tp_movto, mv_km_contr)
          values (2026, :d + 1, :v, 1, :dia, time '07:30', :km, :dia, time '11:45', :km + 85, 0, 0, :km + 85, 'R', 'S');
        km = km + 85;
      end
      if (mod(d, 7) = 3) then
      begin
        acum = km;
        insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_motorista, ma_data, ma_km, ma_combust, ma_qtde,
                                     ma_valor, ma_forn, ma_origem, ma_usuario, ma_km_acum, ma_km_contr)
          values (2026, :d + 1, :v, 1, :dia, :km, 1, 62.37, 387.51, 1, '01', 1, :acum, 'S');
      end
      if (mod(d, 30) = 10) then
        insert into vkl_manut_veic (mtv_ano, mtv_seq, mtv_veic, mtv_motorista, mtv_dt_entr, mtv_hrs_manut, mtv_causa,
                                    mtv_forn, mtv_vr_total)
          values (2026, :d + 1, :v, 1, :dia, 6.50, 1, 0, 845.30);
      if (mod(d, 91) = 40) then
        insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_resp_infr, mu_vr_total, mu_dt_pagto)
          values (:d + 1, :v, 2, 'E', 130.16, :dia + 20);
      d = d + 1;
    end
    insert into vkl_licenciamento (lc_ano, lc_veic, lc_dt_term, lc_forn, lc_vr_total)
      values (2026, :v, date '2026-04-15', 0, 180.50);
    insert into vkl_seguros (sv_seq, sv_veic, sv_dt_ini, sv_segur, sv_vr_franq, sv_vr_premio)
      values (1, :v, date '2026-06-01', 0, 200, 1000);
    v = v + 1;
  end
end)";

// The same figures in one statement: trips, fuellings (with the kilometres since the latest
// fuelling before the month), maintenance, licensing, fines and insurance aggregated per vehicle by
// the server, every row read.
const char *kAggregate = R"(select x.v, sum(x.km), sum(x.mi), count(distinct x.dia), sum(x.lit),
       coalesce(max(x.acum) - coalesce(max(x.prev), min(x.acum)), 0), sum(x.nab), sum(x.vc), sum(x.nm), sum(x.hm),
       sum(x.vm), sum(x.vl), sum(x.nmu), sum(x.vmu), sum(x.vs), max(x.acum)
  from (
    select mv_veic v, iif(mv_km_retorno - mv_km_saida < 0, mv_km_retorno - mv_km_saida + ve_km_virada,
                          mv_km_retorno - mv_km_saida) km,
           (mv_dt_retorno - mv_dt_saida) * 1440 + datediff(minute from mv_hr_saida to mv_hr_retorno) mi,
           mv_dt_saida dia, 0 lit, cast(null as integer) acum, cast(null as integer) prev, 0 nab, 0 vc, 0 nm, 0 hm,
           0 vm, 0 vl, 0 nmu, 0 vmu, 0 vs
      from vkl_movto_veic join vkl_veiculos on ve_cod = mv_veic
      where mv_dt_saida >= :p_inicio and mv_dt_saida < :p_fim and mv_dt_retorno is not null
    union all
    select a.ma_veic, 0, 0, null, a.ma_qtde, a.ma_km_acum,
           (select max(b.ma_km_acum) from vkl_movto_abast b where b.ma_veic = a.ma_veic and b.ma_data < :p_inicio),
           1, a.ma_valor, 0, 0, 0, 0, 0, 0, 0
      from vkl_movto_abast a join vkl_veiculos on ve_cod = a.ma_veic
      where a.ma_data >= :p_inicio and a.ma_data < :p_fim and ve_contr_km = 'S'
    union all
    select mtv_veic, 0, 0, null, 0, null, null, 0, 0, 1, mtv_hrs_manut, mtv_vr_total, 0, 0, 0, 0
      from vkl_manut_veic where mtv_dt_entr >= :p_inicio and mtv_dt_entr < :p_fim
    union all
    select lc_veic, 0, 0, null, 0, null, null, 0, 0, 0, 0, 0, lc_vr_total, 0, 0, 0
      from vkl_licenciamento where lc_dt_term >= :p_inicio and lc_dt_term < :p_fim
    union all
    select mu_veic, 0, 0, null, 0, null, null, 0, 0, 0, 0, 0, 0, 1, iif(mu_resp_infr = 'E', mu_vr_total, 0), 0
      from vkl_multas where mu_dt_pagto >= :p_inicio and mu_dt_pagto < :p_fim
    union all
    select sv_veic, 0, 0, null, 0, null, null, 0, 0, 0, 0, 0, 0, 0, 0,
           coalesce(sv_vr_franq, 0) + coalesce(sv_vr_premio, 0)
      from vkl_seguros where sv_dt_ini >= :p_inicio and sv_dt_ini < :p_fim
  ) x
  group by x.v)";

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

double statement(Connection &c, int mes)
{
    QElapsedTimer t;
    t.start();
    Query q(c, QString::fromLatin1(kAggregate));
    const QDate first(2026, mes, 1);
    q.bind(QStringLiteral(":p_inicio"), first).bind(QStringLiteral(":p_fim"), first.addMonths(1)).exec();
    QVariantList row(16);
    while (q.next())
        for (int i = 0; i < 16; ++i)
            row[i] = q.value(i);
    return t.nsecsElapsed() / 1e9;
}

// The statement stands for the generation only if it finds the same figures: compares them with
// the rows the generation wrote for the month (all but the hours, which the generation adds as
// minutes and the statement as plain decimals). Prints the first difference.
bool sameFigures(Connection &c, int mes)
{
    Query q(c, QString::fromLatin1(kAggregate));
    const QDate first(2026, mes, 1);
    q.bind(QStringLiteral(":p_inicio"), first).bind(QStringLiteral(":p_fim"), first.addMonths(1)).exec();
    QHash<qint64, QStringList> found;
    while (q.next()) {
        QStringList v;
        for (int i : {1, 2, 3, 6, 8, 12})
            v << QString::number(q.value(i).toLongLong());
        v << QString::number(q.value(5).toLongLong()) << QString::number(q.value(15).toLongLong());
        for (int i : {4, 7, 10, 11, 13, 14})
            v << Decimal::fromVariant(q.value(i)).toString(2);
        found.insert(q.value(0).toLongLong(), v);
    }
    const QList<SummaryFigures> rows = readSummaries(c, 2026, mes);
    for (const SummaryFigures &f : rows) {
        const QStringList v{QString::number(f.kmRodado), QString::number(f.minutoRodado), QString::number(f.diasRodado),
                            QString::number(f.qtAbast), QString::number(f.qtManut), QString::number(f.qtMultas),
                            QString::number(f.kmRodAbast), QString::number(f.ultKmAbast), f.litrosConsu.toString(2),
                            f.vrCombust.toString(2), f.vrManut.toString(2), f.vrLicenc.toString(2),
                            f.vrMultas.toString(2), f.vrSeguro.toString(2)};
        if (found.value(f.veic) != v) {
            std::fprintf(stderr, "summary: month %d, vehicle %lld: generation %s, statement %s\n", mes,
                         static_cast<long long>(f.veic), qPrintable(v.join(u' ')),
                         qPrintable(found.value(f.veic).join(u' ')));
            return false;
        }
    }
    return rows.size() == found.size();
}

double generation(Connection &c, int mes, int *rows)
{
    QElapsedTimer t;
    t.start();
    *rows = generateMonthlySummary(c, {2026, mes, 0}).rowsWritten;
    return t.nsecsElapsed() / 1e9;
}

double year(Connection &c, bool bare)
{
    double total = 0;
    int rows = 0;
    for (int mes = 1; mes <= 12; ++mes)
        total += bare ? statement(c, mes) : generation(c, mes, &rows);
    return total;
}

struct Fleet {
    QTemporaryDir dir;
    std::unique_ptr<Connection> c;
};

std::unique_ptr<Fleet> fleet(int vehicles)
{
    auto f = std::make_unique<Fleet>();
    ConnectionSettings settings;
    settings.databaseName = f->dir.filePath(QStringLiteral("contabil.gdb"));
    schema::createDatabaseFile(settings);
    schema::setForcedWrites(settings, false);
    f->c = std::make_unique<Connection>(QStringLiteral("bench%1").arg(vehicles), settings);
    f->c->open();
    schema::createSchema(*f->c);
    QElapsedTimer fill;
    fill.start();
    f->c->execute(QString::fromLatin1(kFleet).arg(vehicles));
    std::fprintf(stderr, "summary: %d vehicles with a year of movements written in %.1f s\n", vehicles,
                 fill.nsecsElapsed() / 1e9);
    return f;
}

void print(const char *name, double value, double baseline, const char *unit)
{
    bench::printMeasure(kMeasures, name, value, baseline, unit);
}

} // namespace

int main(int argc, char **argv)
{
    if (bench::listMeasures(argc, argv, kMeasures))
        return 0;
    QCoreApplication app(argc, argv);

    auto large = fleet(500);
    Connection &c = *large->c;
    int rows = 0;
    generation(c, 6, &rows); // warm the server's cache for both sides
    statement(c, 6);
    QList<double> bareMonth, month;
    for (int i = 0; i < kRuns; ++i) {
        bareMonth << statement(c, 6);
        month << generation(c, 6, &rows);
    }
    if (rows != 500 || !sameFigures(c, 6)) {
        std::fprintf(stderr, "summary: June gave %d rows, or other figures than the statement's\n", rows);
        return 1;
    }
    {
        // Where one month's time goes: each step's reading, then the writing and the commit.
        QElapsedTimer t;
        t.start();
        QStringList parts;
        SummaryObserver o;
        o.step = [&](const QString &caption) { parts << QStringLiteral("%1 ms; %2").arg(t.restart()).arg(caption); };
        generateMonthlySummary(c, {2026, 6, 0}, o);
        parts << QStringLiteral("%1 ms; gravação").arg(t.elapsed());
        std::fprintf(stderr, "summary_month: %s\n", qPrintable(parts.join(QStringLiteral(" | "))));
    }
    const double bm = median(bareMonth), m = median(month);
    std::fprintf(stderr, "summary_month: 500 vehicles, statement %.3f s, generation %.3f s\n", bm, m);
    print(kMeasures[0], m, bm, "s");

    QList<double> bareYear, fullYear;
    for (int i = 0; i < kYearRuns; ++i) {
        bareYear << year(c, true);
        fullYear << year(c, false);
    }
    const double by = median(bareYear), y = median(fullYear);
    for (int mes = 1; mes <= 12; ++mes)
        if (!sameFigures(c, mes))
            return 1;

    auto small = fleet(100);
    QList<double> smallMonth, smallYear;
    for (int i = 0; i < kYearRuns; ++i) {
        smallMonth << generation(*small->c, 6, &rows);
        smallYear << year(*small->c, false);
    }
    const double sm = median(smallMonth), sy = median(smallYear);
    std::fprintf(stderr,
                 "summary_year: 500 vehicles: 1 month %.3f s, 12 months %.3f s (x%.2f); statement 12 months %.3f s\n"
                 "summary_year: 100 vehicles: 1 month %.3f s, 12 months %.3f s (x%.2f)\n"
                 "summary_year: 100 -> 500 vehicles: 1 month x%.2f, 12 months x%.2f\n",
                 m, y, y / m, by, sm, sy, sy / sm, m / sm, y / sy);
    print(kMeasures[1], y, by, "s");
    return 0;
}
