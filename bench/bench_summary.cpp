// The monthly summary for a fleet of vehicles, each with a year of movements (a trip every weekday,
// a fuelling a week, a maintenance a month, a fine a quarter, licensing and insurance once).
//   summary_month: seconds to generate one month (June) for 500 vehicles, against one SQL statement
//                  that aggregates the same figures for the month and stores them (a MERGE).
//   summary_year:  seconds to generate the twelve months in order for 500 vehicles, against that
//                  statement run for each of the twelve months.
// How the time grows from 1 to 12 months and from 100 to 500 vehicles goes to standard error.
// Each time is the median of several runs, the two sides measured alternately in the same run.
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
// fuelling before the month), maintenance, licensing, fines and insurance aggregated per vehicle
// and stored, all by the server.
const char *kMerge = R"(merge into vkl_resumo_mensal r using (
  select x.v, sum(x.km) km, sum(x.mi) mi, count(distinct x.dia) dias, sum(x.lit) lit,
         coalesce(max(x.acum) - coalesce(max(p.pk), min(x.acum)), 0) kmab, sum(x.nab) nab, sum(x.vc) vc,
         sum(x.nm) nm, sum(x.hm) hm, sum(x.vm) vm, sum(x.vl) vl, sum(x.nmu) nmu, sum(x.vmu) vmu, sum(x.vs) vs,
         max(x.acum) ult
  from (
    select mv_veic v, iif(mv_km_retorno - mv_km_saida < 0, mv_km_retorno - mv_km_saida + ve_km_virada,
                          mv_km_retorno - mv_km_saida) km,
           (mv_dt_retorno - mv_dt_saida) * 1440 + datediff(minute from mv_hr_saida to mv_hr_retorno) mi,
           mv_dt_saida dia, 0 lit, cast(null as integer) acum, 0 nab, 0 vc, 0 nm, 0 hm, 0 vm, 0 vl, 0 nmu, 0 vmu, 0 vs
      from vkl_movto_veic join vkl_veiculos on ve_cod = mv_veic
      where mv_dt_saida >= :p_inicio and mv_dt_saida < :p_fim and mv_dt_retorno is not null
    union all
    select ma_veic, 0, 0, null, ma_qtde, ma_km_acum, 1, ma_valor, 0, 0, 0, 0, 0, 0, 0
      from vkl_movto_abast join vkl_veiculos on ve_cod = ma_veic
      where ma_data >= :p_inicio and ma_data < :p_fim and ve_contr_km = 'S'
    union all
    select mtv_veic, 0, 0, null, 0, null, 0, 0, 1, mtv_hrs_manut, mtv_vr_total, 0, 0, 0, 0
      from vkl_manut_veic where mtv_dt_entr >= :p_inicio and mtv_dt_entr < :p_fim
    union all
    select lc_veic, 0, 0, null, 0, null, 0, 0, 0, 0, 0, lc_vr_total, 0, 0, 0
      from vkl_licenciamento where lc_dt_term >= :p_inicio and lc_dt_term < :p_fim
    union all
    select mu_veic, 0, 0, null, 0, null, 0, 0, 0, 0, 0, 0, 1, iif(mu_resp_infr = 'E', mu_vr_total, 0), 0
      from vkl_multas where mu_dt_pagto >= :p_inicio and mu_dt_pagto < :p_fim
    union all
    select sv_veic, 0, 0, null, 0, null, 0, 0, 0, 0, 0, 0, 0, 0, coalesce(sv_vr_franq, 0) + coalesce(sv_vr_premio, 0)
      from vkl_seguros where sv_dt_ini >= :p_inicio and sv_dt_ini < :p_fim
  ) x
  left join (select ma_veic pv, max(ma_km_acum) pk from vkl_movto_abast where ma_data < :p_inicio group by ma_veic) p
    on p.pv = x.v
  group by x.v) s
on r.rm_ano = :p_ano and r.rm_mes = :p_mes and r.rm_veic = s.v
when matched then update set rm_litros_consu = s.lit, rm_km_rod_abast = s.kmab, rm_qt_abast = s.nab,
  rm_km_rodado = s.km, rm_minuto_rodado = s.mi, rm_dias_rodado = s.dias, rm_qt_manut = s.nm, rm_hrs_manut = s.hm,
  rm_qt_multas = s.nmu, rm_vr_combust = s.vc, rm_vr_manut = s.vm, rm_vr_licenc = s.vl, rm_vr_multas = s.vmu,
  rm_vr_seguro = s.vs, rm_ult_km_abast = s.ult
when not matched then insert values (:p_ano, :p_mes, s.v, s.lit, s.kmab, s.nab, s.km, s.mi, s.dias, s.nm, s.hm,
  s.nmu, s.vc, s.vm, s.vl, s.vmu, s.vs, s.ult, 0))";

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

double statement(Connection &c, int mes)
{
    QElapsedTimer t;
    t.start();
    WriteTransaction w(c);
    Query q(c, QString::fromLatin1(kMerge));
    const QDate first(2026, mes, 1);
    q.bind(QStringLiteral(":p_inicio"), first)
        .bind(QStringLiteral(":p_fim"), first.addMonths(1))
        .bind(QStringLiteral(":p_ano"), 2026)
        .bind(QStringLiteral(":p_mes"), mes)
        .exec();
    w.commit();
    return t.nsecsElapsed() / 1e9;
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
    std::printf("{\"bench\": \"%s\", \"value\": %.3f, \"baseline\": %.3f, \"ratio\": %.3f, \"unit\": \"%s\"}\n", name,
                value, baseline, baseline > 0 ? value / baseline : 0.0, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--measures") == 0) {
        for (const char *m : kMeasures)
            std::printf("%s\n", m);
        return 0;
    }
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
    if (rows != 500) {
        std::fprintf(stderr, "summary: June gave %d rows instead of 500\n", rows);
        return 1;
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
