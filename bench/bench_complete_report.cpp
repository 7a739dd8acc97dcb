// The complete movement report for 100 vehicles over one year (a trip every weekday, a fuelling a
// week, a maintenance a month, a fine a quarter, licensing and insurance once), from opening its
// statements to the last page laid out, against reading every column of every row of the server
// procedure alone, the two measured alternately in the same run.
//   complete_report:       seconds of the report against seconds of the bare reading.
//   complete_report_pages: pages laid out per second, against the pages per second the bare
//                          reading would allow.
#include "bench/BenchReport.h"
#include "reports/framework/ReportSheet.h"
#include "reports/movimento/RelatMovtoCompleto.h"

#include "schema/SchemaBuilder.h"

#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace zedera;
using namespace zedera::reports;

namespace {

constexpr int kVehicles = 100;
constexpr int kRuns = 5;
constexpr const char *kMeasures[] = {"complete_report", "complete_report_pages"};

// Every movement of the year written by the server itself, which takes seconds instead of the
// minutes of one insert per row from here.
const char *kFleet = R"(execute block as
declare v integer = 1;
declare d integer;
declare dia date;
declare km integer;
declare acum integer;
begin
  insert into vkl_tipo_veic values (1, 'CAMINHAO', 'K');
  insert into vkl_tipo_combust values (1, 'DIESEL', 0, 0);
  insert into vkl_motoristas values (1, 'MOTORISTA UM', 'UM', '01');
  insert into vkl_motoristas values (2, 'MOTORISTA DOIS', 'DOIS', '01');
  insert into vkl_destinos values (1, 'SECRETARIA DE SAUDE - POSTO CENTRAL');
  insert into vkl_empr_usu values (1, 'SECRETARIA DE OBRAS');
  insert into vkl_causa_manut values (1, 'REVISAO');
  insert into setores (st_exerc, st_cod, st_nome) values (2026, '01.02.03', 'OBRAS');
  while (v <= 100) do
  begin
    insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_motorista_padrao,
                              ve_ano_setor, ve_setor, ve_letra_placa, ve_nro_placa, ve_km_virada)
      values (:v, 'V-' || lpad(:v, 3, '0'), 'MODELO DO VEICULO ' || :v, 1, 1, 1, 2026, '01.02.03', 'ABC',
              lpad(:v, 4, '0'), 999999);
    d = 0;
    km = 1000;
    acum = 1000;
    while (d < 365) do
    begin
      dia = dateadd(d day to date '2026-01-01');
      if (extract(weekday from dia) between 1 and 5) then
      begin
        insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_dt_saida, mv_hr_saida, mv_km_saida,
                                    mv_dt_retorno, mv_hr_retorno, mv_km_retorno, mv_destino, mv_descr_dest,
                                    mv_linha, mv_km_acum)
          values (2026, :d + 1, :v, 1 + mod(:d, 2), :dia, time '07:30', :km, :dia, time '11:45', :km + 85, 1,
                  'ENTREGA DE MATERIAIS', 0, :km);
        km = km + 85;
      end
      if (mod(d, 7) = 3) then
      begin
        acum = km;
        insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_motorista, ma_data, ma_km, ma_combust, ma_qtde,
                                     ma_valor, ma_origem, ma_usuario, ma_km_acum)
          values (2026, :d + 1, :v, 1, :dia, :km, 1, 62.5, 387.5, '01', 1, :acum);
      end
      if (mod(d, 30) = 10) then
        insert into vkl_manut_veic (mtv_ano, mtv_seq, mtv_veic, mtv_motorista, mtv_dt_entr, mtv_hr_entr,
                                    mtv_dt_saida, mtv_hr_saida, mtv_hrs_manut, mtv_km, mtv_situa, mtv_tipo,
                                    mtv_causa, mtv_forn, mtv_vr_total)
          values (2026, :d + 1, :v, 1, :dia, time '13:00', :dia + 1, time '10:20', 6.5, :km, 'P', 'C', 1, 0, 845.3);
      if (mod(d, 91) = 40) then
        insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_data, mu_km, mu_vr_total)
          values (:d + 1, :v, 2, :dia, :km, 130.16);
      d = d + 1;
    end
    insert into vkl_licenciamento (lc_ano, lc_veic, lc_dt_ini, lc_km, lc_forn, lc_vr_total)
      values (2026, :v, date '2026-04-15', 5000, 0, 180.5);
    insert into vkl_seguros (sv_seq, sv_veic, sv_dt_ini, sv_km, sv_segur, sv_vr_franq, sv_vr_premio)
      values (1, :v, date '2026-06-01', 9000, 0, 200, 1000);
    v = v + 1;
  end
end)";

const QString kProcedure = QStringLiteral(
    "select * from relat_movto_completo(:p_dt_ini, :p_dt_fin, :p_nro_veic, :p_motorista, :p_setor, :p_tp_setor, "
    ":p_empr_usu, :p_posto, :p_mv_mov, :p_mv_abast, :p_mv_manut, :p_mv_licen, :p_mv_multa, :p_mv_seg) "
    "order by r_veic, r_dt_movto, r_tp_mov, r_hr_saida");

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Opens the procedure's statement and reads every column of every row; returns seconds and the
// number of rows.
double bare(Connection &c, int *rows)
{
    QElapsedTimer t;
    t.start();
    Query q(c, kProcedure);
    q.bind(QStringLiteral(":p_dt_ini"), QDate(2026, 1, 1)).bind(QStringLiteral(":p_dt_fin"), QDate(2026, 12, 31));
    for (const char *p : {":p_nro_veic", ":p_motorista", ":p_setor", ":p_empr_usu", ":p_posto"})
        q.bindNull(QString::fromLatin1(p));
    q.bind(QStringLiteral(":p_tp_setor"), "V");
    for (const char *p : {":p_mv_mov", ":p_mv_abast", ":p_mv_manut", ":p_mv_licen", ":p_mv_multa", ":p_mv_seg"})
        q.bind(QString::fromLatin1(p), "S");
    q.exec();
    const int columns = q.raw().record().count();
    int n = 0;
    QVariantList values(columns);
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            values[i] = q.raw().value(i);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e9;
}

// The report as its window lays it out, up to its last page; returns seconds and the pages.
double report(const registry::RegistryEnvironment &env, int *pages, double *reading)
{
    QElapsedTimer t;
    t.start();
    MovtoCompletoSelecao s;
    s.dtIni = QDate(2026, 1, 1);
    s.dtFin = QDate(2026, 12, 31);
    s.tipos.fill(true);
    RelatMovtoCompleto relat(env, s);
    if (!relat.ler())
        return -1;
    *reading = t.nsecsElapsed() / 1e9;
    TextPrinter printer;
    printer.setTamanhoQteColunas(160);
    printer.setFonteTamanhoPadrao(TextPitch::S20cpp);
    PageFooter footer;
    footer.exercicio = env.exercicio;
    footer.now = QDateTime(QDate(2026, 12, 31), QTime(18, 0));
    PageFrame frame(printer, footer, [&](TextPrinter &p, int) { return relat.heading(p); });
    ReportSheet sheet;
    printer.Abrir();
    relat.layout(frame, sheet);
    *pages = printer.document().pageCount();
    return t.nsecsElapsed() / 1e9;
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
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ConnectionSettings settings;
    settings.databaseName = dir.filePath(QStringLiteral("contabil.gdb"));
    schema::createDatabaseFile(settings);
    schema::setForcedWrites(settings, false);
    Connection c(QStringLiteral("bench"), settings);
    c.open();
    schema::createSchema(c);
    QElapsedTimer fill;
    fill.start();
    c.execute(QString::fromLatin1(kFleet));
    std::fprintf(stderr, "complete_report: %d vehicles written in %.1f s\n", kVehicles, fill.nsecsElapsed() / 1e9);

    registry::RegistryEnvironment env;
    env.transacao = &c;
    env.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
    env.cidade = QStringLiteral("VILA NOVA");
    env.exercicio = 2026;

    QList<double> bareTimes, reportTimes, readingTimes;
    int rows = 0, pages = 0;
    bare(c, &rows); // warm the server's cache for both sides
    for (int i = 0; i < kRuns; ++i) {
        bareTimes << bare(c, &rows);
        double reading = 0;
        reportTimes << report(env, &pages, &reading);
        readingTimes << reading;
    }
    if (pages <= 0 || rows <= 0) {
        std::fprintf(stderr, "complete_report: nothing was read or laid out\n");
        return 1;
    }
    const double b = median(bareTimes), r = median(reportTimes);
    std::fprintf(stderr, "complete_report: %d rows, %d pages; bare %.3f s, report %.3f s (its statements %.3f s)\n", rows,
                 pages, b, r, median(readingTimes));
    print(kMeasures[0], r, b, "s");
    print(kMeasures[1], pages / r, pages / b, "pages/s");
    return 0;
}
