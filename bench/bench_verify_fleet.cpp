// The consistency audit on a municipality of 500 vehicles with ten years of movements (the
// demonstration generator's fleet, with every month's summary generated).
//   verify_fleet: seconds for the whole audit of the fleet, against one bare read of the rows it
//                 cannot do without (every trip, fuelling, maintenance entry and item, workshop
//                 record and item, fine, insurance, licensing, summary row and vehicle, each read
//                 once in one snapshot). Goal: at most 3 times the bare read.
// The database takes minutes to make, so it is kept in the build folder (verify_fleet/) and made
// again only when it is missing or holds another schema version than this program's.
#include "bench/BenchReport.h"
#include "movements/summary/MonthlySummary.h"
#include "reports/verificacao/Verificacao.h"

#include "schema/SchemaBuilder.h"
#include "schema/Version.h"
#include "schema/demo/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace zedera;

namespace {

constexpr int kRuns = 3;
constexpr const char *kMeasures[] = {"verify_fleet"};
constexpr int kVehicles = 500;
constexpr int kMonths = 120;
const QDate kToday(2026, 6, 15);

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

ConnectionSettings settingsOf(const QString &file)
{
    ConnectionSettings s;
    s.databaseName = file;
    return s;
}

bool current(const QString &file)
{
    if (!QFileInfo::exists(file))
        return false;
    try {
        Connection c(QStringLiteral("verify_fleet_version"), settingsOf(file));
        c.open();
        return schema::databaseSchemaVersion(c) == schema::kSchemaVersion;
    } catch (const DbError &) {
        return false;
    }
}

// Made under another name and renamed when complete, so that an interrupted run never leaves a
// half-filled database that a later run would take for the real one.
void make(const QString &file)
{
    const QString partial = file + QStringLiteral(".parcial");
    QFile::remove(partial);
    QFile::remove(file);
    QElapsedTimer t;
    t.start();
    {
        const ConnectionSettings settings = settingsOf(partial);
        schema::createDatabaseFile(settings);
        schema::setForcedWrites(settings, false);
        Connection c(QStringLiteral("verify_fleet_make"), settings);
        c.open();
        schema::createSchema(c);
        schema::DemoOptions options;
        options.today = kToday;
        options.vehicles = kVehicles;
        options.months = kMonths;
        schema::DemoData demo(options);
        const schema::DemoCounts counts = demo.load(c);
        std::fprintf(stderr, "verify_fleet: demo written in %.1f s: %s\n", t.nsecsElapsed() / 1e9,
                     qPrintable(counts.summary().simplified()));
        const QDate end(kToday.year(), kToday.month(), 1);
        for (QDate m(demo.firstDay().year(), demo.firstDay().month(), 1); m < end; m = m.addMonths(1))
            movements::generateMonthlySummary(c, {m.year(), m.month(), 0});
        std::fprintf(stderr, "verify_fleet: summaries generated, %.1f s in all\n", t.nsecsElapsed() / 1e9);
    }
    if (!QFile::rename(partial, file)) {
        std::fprintf(stderr, "verify_fleet: could not keep %s\n", qPrintable(file));
        std::exit(1);
    }
}

// Every row the audit needs, read once with the columns it looks at, in one snapshot.
const char *const kBare[] = {
    "select mv_veic, mv_ano, mv_seq, mv_dt_saida, mv_hr_saida, mv_km_saida, mv_km_retorno, mv_km_acum, mv_tp_movto, "
    "mv_km_contr, mv_motorista, mv_setor from vkl_movto_veic",
    "select ma_veic, ma_ano, ma_seq, ma_data, ma_km, ma_km_acum, ma_km_contr, ma_motorista, ma_combust, ma_qtde, "
    "ma_valor from vkl_movto_abast",
    "select mtv_ano, mtv_seq, mtv_veic, mtv_vr_total, mtv_hrs_manut, mtv_dt_entr, mtv_motorista from vkl_manut_veic",
    "select imtv_ano, imtv_seq, imtv_veic, imtv_item, imtv_valor from vkl_itens_manut_veic",
    "select cl_ano, cl_nro, cl_compl, cl_veic, cl_motorista from vkl_cad_lub",
    "select icl_ano, icl_nro, icl_compl, icl_item from vkl_itens_cad_lub",
    "select os_empr, os_ano, os_nro, os_veic, os_motorista from vkl_ord_serv",
    "select ios_empr, ios_ano, ios_nro, ios_item, ios_tipo from vkl_itens_ord_serv",
    "select mu_seq, mu_veic, mu_motorista, mu_dt_pagto, mu_vr_total, mu_resp_infr from vkl_multas",
    "select sv_seq, sv_veic, sv_dt_ini, sv_vr_franq, sv_vr_premio from vkl_seguros",
    "select lc_ano, lc_veic, lc_dt_term, lc_vr_total from vkl_licenciamento",
    "select * from vkl_resumo_mensal",
    "select ve_cod, ve_nro, ve_km_virada, ve_km_atual from vkl_veiculos",
    "select mo_cod from vkl_motoristas",
    "select st_exerc, st_cod from setores",
};

double bare(Connection &c, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    *rows = 0;
    c.begin();
    for (const char *sql : kBare) {
        Query q(c, QString::fromLatin1(sql));
        q.exec();
        const int columns = q.record().count();
        QVariant v;
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                v = q.value(i);
            ++*rows;
        }
    }
    c.rollback();
    return t.nsecsElapsed() / 1e9;
}

double verify(Connection &c, qsizetype *problems)
{
    QElapsedTimer t;
    t.start();
    const QList<verificacao::Problem> found = verificacao::audit(c, {});
    *problems = found.size();
    if (!found.isEmpty())
        std::fprintf(stderr, "verify_fleet: first problem: %s\n", qPrintable(found.first().line()));
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (bench::listMeasures(argc, argv, kMeasures))
        return 0;
    QCoreApplication app(argc, argv);

    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../verify_fleet"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("contabil.gdb"));
    if (!current(file))
        make(file);

    Connection c(QStringLiteral("verify_fleet"), settingsOf(file));
    c.open();
    qint64 rows = 0;
    qsizetype problems = 0;
    bare(c, &rows); // warm the server's cache for both sides
    QList<double> bareTimes, verifyTimes;
    for (int i = 0; i < kRuns; ++i) {
        bareTimes << bare(c, &rows);
        verifyTimes << verify(c, &problems);
    }
    const double b = median(bareTimes), v = median(verifyTimes);
    std::fprintf(stderr, "verify_fleet: %lld rows; bare read %.3f s, audit %.3f s (%lld problems)\n",
                 static_cast<long long>(rows), b, v, static_cast<long long>(problems));
    if (problems != 0)
        return 1;
    bench::printMeasure(kMeasures, "verify_fleet", v, b, "s");
    return 0;
}
