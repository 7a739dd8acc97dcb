/*
 * Computes per-driver trip figures for a period. ler() reads the trips, ordered by driver and then
 * vehicle, together with each driver's count of fines. heading() prints a page's titles. layout()
 * walks the trips in runs of one driver and hands each run, as a half-open range of row indices,
 * to driver(). driver() adds up kilometres, minutes, days and speeds, then prints the driver's
 * line and one line per vehicle, to both the printer and the sheet. layout() stores the frame and
 * sheet pointers that driver() uses, and ler() must already have filled m_trips and m_finesOf.
 */
#include "reports/motoristas/RelatAnaliseMot.h"

#include "reports/common/TripTime.h"
#include "reports/framework/ReportGroups.h"

#include "registry/framework/RegistryListPrint.h"

#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>

namespace zedera::reports {

using registry::RegistryEnvironment;

namespace {

// What one trip adds to its driver's and its vehicle's figures.
struct TripFigures {
    qint64 km = 0;
    qint64 minutes = 0;
};

TripFigures figures(const ReportRow &trip)
{
    // A trip still on the road has neither return reading nor return time: it counts as a day of
    // the driver's, with no kilometres and no time.
    if (trip.isNull(QStringLiteral("mv_km_retorno")) || trip.isNull(QStringLiteral("mv_dt_retorno"))
        || trip.isNull(QStringLiteral("mv_hr_retorno")))
        return {};
    // Kilometres come from tripDistance(), given both readings and the vehicle's ve_km_virada.
    TripFigures f;
    f.km = tripDistance(trip.integer(QStringLiteral("mv_km_saida")), trip.integer(QStringLiteral("mv_km_retorno")),
                        trip.integer(QStringLiteral("ve_km_virada")));
    const QTime out = trip.time(QStringLiteral("mv_hr_saida"));
    const QTime back = trip.time(QStringLiteral("mv_hr_retorno"));
    // Seconds are ignored, and the result is negative when the return clock time is earlier; the
    // day difference below makes up for it. For example, out at 22:30 and back at 01:15 the next
    // day gives (1 - 22) * 60 + (15 - 30) = -1275, plus 1440, which is 165 minutes.
    f.minutes = (back.hour() - out.hour()) * 60 + (back.minute() - out.minute());
    const QDate outDay = trip.date(QStringLiteral("mv_dt_saida"));
    const QDate backDay = trip.date(QStringLiteral("mv_dt_retorno"));
    if (backDay != outDay)
        f.minutes += outDay.daysTo(backDay) * 1440;
    return f;
}

} // namespace

RelatAnaliseMot::RelatAnaliseMot(const RegistryEnvironment &environment, AnaliseMotSelecao selecao)
    : m_env(environment), m_sel(std::move(selecao))
{
}

bool RelatAnaliseMot::ler()
{
    // A typed code limits both statements to that driver and binds :p_mot in both.
    const bool oneDriver = !m_sel.motorista.isEmpty();
    // Within a vehicle the trips come in the order they were made, so that the days a driver
    // drove are counted the same on every printing.
    QString sql = QStringLiteral(
        "select vkl_movto_veic.*, mo_nome, mo_apelido, ve_nro, ve_modelo, ve_km_virada from "
        "vkl_movto_veic, vkl_motoristas, vkl_veiculos where mv_dt_saida between "
        ":p_dt_ini and :p_dt_fin and mv_veic = ve_cod and mv_motorista = mo_cod ");
    if (oneDriver)
        sql += QStringLiteral("and mv_motorista = :p_mot ");
    // Sorting by driver lets layout() group the trips of one driver. Sorting by vehicle within the
    // driver makes each vehicle's trips consecutive, which the vehicle list in driver() depends
    // on.
    sql += QStringLiteral("order by mv_motorista, mv_veic, mv_dt_saida, mv_hr_saida");
    Query q(*m_env.transacao, sql);
    q.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    // QString::toLongLong gives 0 for text that is not a number.
    if (oneDriver)
        q.bind(QStringLiteral(":p_mot"), m_sel.motorista.toLongLong());
    m_trips = ReportRows::read(q);
    // The fine counts are not read when there are no trips.
    if (m_trips.isEmpty())
        return false;

    // The fines of every driver of the period at once, rather than one count per driver.
    QString fines = QStringLiteral(
        "select mu_motorista, count(mu_motorista) as qt_multas from vkl_multas "
        "where mu_data between :p_dt_ini and :p_dt_fin ");
    if (oneDriver)
        fines += QStringLiteral("and mu_motorista = :p_mot ");
    fines += QStringLiteral("group by mu_motorista");
    Query a(*m_env.transacao, fines);
    a.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    if (oneDriver)
        a.bind(QStringLiteral(":p_mot"), m_sel.motorista.toLongLong());
    m_fines = ReportRows::read(a);
    // Keyed by the driver's code as text, matching the mv_motorista text that driver() looks up.
    m_finesOf = std::make_unique<RowIndex>(m_fines, [](const ReportRow &r) { return r.text(QStringLiteral("mu_motorista")); });
    return true;
}

int RelatAnaliseMot::heading(TextPrinter &p)
{
    // The titles are placed within 81 columns, with the first two in bold.
    printTitles(p, 81,
                {{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                 {3, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), true},
                 {4, QStringLiteral("Análise de Motoristas"), false},
                 {6, QStringLiteral("Período..: ") + formatDate(m_sel.dtIni) + QStringLiteral("  a  ") + formatDate(m_sel.dtFin), false}});
    return printRuledHeading(
        p, 8, u'=', 160,
        {QStringLiteral("Código  Nome                                      Apelido          Qt.Multas  Km-Percorrido            "
                        "Veloc.Média           Faixa Velocidade   Km-Média diária ")});
}

// The pointers are kept only so that driver(), called from inside the walk, can reach the frame
// and sheet.
void RelatAnaliseMot::layout(PageFrame &frame, ReportSheet &sheet)
{
    m_frame = &frame;
    m_sheet = &sheet;
    sheet.setColumns({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("Qt.Multas"),
                      QStringLiteral("Km percorridos"), QStringLiteral("Veloc.Média Km/Hr"), QStringLiteral("Menor velocidade"),
                      QStringLiteral("Maior velocidade"), QStringLiteral("Km-Média diária"), QStringLiteral("Veículo"),
                      QStringLiteral("Modelo"), QStringLiteral("Km do veículo"), QStringLiteral("% do motorista")});
    // A driver's line carries figures of all his trips: it is printed once his run has been read.
    int first = 0;
    // The group header records the index of a driver's first row. The footer passes that index and
    // one past the last row, so driver() receives the range [first, end).
    ReportWalk()
        .group({ReportGroup::byColumn(QStringLiteral("mv_motorista")), [&first](const ReportRow &row) { first = row.index(); },
                [this, &first](const ReportRow &last, const Totals &) { driver(first, last.index() + 1); }})
        .run(m_trips);
}

void RelatAnaliseMot::driver(int first, int end)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    const ReportRow head = m_trips.at(first);
    const QString code = head.text(QStringLiteral("mv_motorista"));

    // Checked once before the driver's line; the vehicle lines check again one by one.
    f.breakIfPast();
    int l = f.linha();
    p.ImpD(l, 7, code, textstyle::Bold);
    p.Imp(l, 9, head.text(QStringLiteral("mo_nome")));
    p.Imp(l, 51, head.text(QStringLiteral("mo_apelido")));
    const ReportRow fines = m_finesOf->firstOf(code);
    // A driver with no fine row in the period gets 0.
    p.ImpD(l, 77, fines.isValid() ? fines.text(QStringLiteral("qt_multas")) : QStringLiteral("0"));

    qint64 km = 0, minutes = 0, days = 0;
    std::optional<Decimal> lowest, highest;
    QDate lastSeen;
    // The vehicles in the order the statement gives them, each with its kilometres.
    QList<QPair<int, qint64>> vehicles;
    for (int i = first; i < end; ++i) {
        const ReportRow trip = m_trips.at(i);
        const TripFigures t = figures(trip);
        km += t.km;
        minutes += t.minutes;
        // Trips still on the road give 0 km and 0 minutes, and they, like any trip with no speed
        // or a zero speed, stay out of the lowest and highest.
        if (const auto v = speed(t.km, t.minutes); v && !v->isZero()) {
            if (!lowest || *v < *lowest)
                lowest = *v;
            if (!highest || *v > *highest)
                highest = *v;
        }
        const QDate day = trip.date(QStringLiteral("mv_dt_saida"));
        // A day is counted each time the departure date differs from the previous trip's, in the
        // statement's order. The first trip always counts, since lastSeen starts as a null date.
        if (day != lastSeen) {
            lastSeen = day;
            ++days;
        }
        // A new vehicle entry starts whenever the vehicle differs from the last entry's; the entry
        // keeps the row index of its first trip for the vehicle's number and model.
        if (vehicles.isEmpty() || m_trips.at(vehicles.last().first).integer(QStringLiteral("mv_veic")) != trip.integer(QStringLiteral("mv_veic")))
            vehicles.append({i, 0});
        vehicles.last().second += t.km;
    }
    const QString twoPlaces = QStringLiteral(",#0.00");
    p.ImpD(l, 92, formatNumber(QStringLiteral(",#0"), km) + QStringLiteral(" Km"));
    p.ImpD(l, 115, speedText(QStringLiteral(",#0.00 Km/Hr"), km, minutes));
    // With no speed counted, both ends of the range print as zero.
    p.ImpD(l, 142, QStringLiteral("( ") + formatNumber(twoPlaces, lowest.value_or(Decimal())) + QStringLiteral(" a ")
                       + formatNumber(twoPlaces, highest.value_or(Decimal())) + QStringLiteral(" )"));
    // dividedBy() gives no value for a zero divisor, and the daily average then prints as zero.
    p.ImpD(l, 160, formatNumber(twoPlaces, Decimal(km).dividedBy(Decimal(days)).value_or(Decimal())) + QStringLiteral(" Km"));

    using sheet::Cell;
    const auto average = speed(km, minutes);
    // One sheet group row per driver with nine cells; the average speed cell stays empty when
    // speed() gives no value.
    m_sheet->group({Cell::whole(code.toLongLong(), true), Cell::text(head.text(QStringLiteral("mo_nome")), true),
                    Cell::text(head.text(QStringLiteral("mo_apelido")), true),
                    Cell::whole(fines.isValid() ? fines.integer(QStringLiteral("qt_multas")) : 0, true), Cell::whole(km, true),
                    average ? Cell::decimal(*average, 2, true) : Cell::empty(),
                    Cell::decimal(lowest.value_or(Decimal()), 2, true), Cell::decimal(highest.value_or(Decimal()), 2, true),
                    Cell::decimal(Decimal(km).dividedBy(Decimal(days)).value_or(Decimal()), 2, true)});

    f.advance(2);
    p.ImpF(f.linha(), 9, QStringLiteral("Veículos utilizados.:"), textstyle::Bold);
    for (const auto &[row, vehicleKm] : vehicles) {
        f.breakIfPast();
        l = f.linha();
        const ReportRow v = m_trips.at(row);
        p.ImpD(l, 39, v.text(QStringLiteral("ve_nro")));
        p.Imp(l, 41, v.text(QStringLiteral("ve_modelo")));
        p.ImpD(l, 92, formatNumber(QStringLiteral(",#0"), vehicleKm) + QStringLiteral(" Km"));
        // A driver who drove no kilometre has no share to divide: a dash.
        const auto share = Decimal(vehicleKm * 100).dividedBy(Decimal(km));
        p.Imp(l, 95, formatQuotient(QStringLiteral(",#0.00%"), Decimal(vehicleKm * 100), Decimal(km)));
        // The detail row repeats the driver's code, leaves eight columns empty, then gives the
        // vehicle, its kilometres and the share.
        m_sheet->detail({Cell::whole(code.toLongLong()), Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(),
                         Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(), Cell::text(v.text(QStringLiteral("ve_nro"))),
                         Cell::text(v.text(QStringLiteral("ve_modelo"))), Cell::whole(vehicleKm),
                         share ? Cell::decimal(*share) : Cell::empty()});
        f.setLinha(l + 1);
    }
    registry::closeBlock(p, f);
}

} // namespace zedera::reports
