/*
 * Builds the complete movement report: ler runs the procedure relat_movto_completo with the
 * window's selection and, when fuellings are chosen, a second query that gives each fuelling the
 * accumulated reading of the fuelling before it. layout then walks the rows grouped by vehicle,
 * printing a bold title per vehicle, one detail line per movement and a fuelling summary per
 * vehicle, and mirrors every printed line into the spreadsheet. detail hands each row to trip,
 * fuelling, maintenance or a document case by its movement kind; each fills a SheetLine that
 * becomes the row's spreadsheet cells. m_current follows the printing so heading can describe the
 * row on the page.
 */
#include "reports/movimento/RelatMovtoCompleto.h"

#include "reports/common/TripTime.h"
#include "reports/framework/ReportGroups.h"

#include "registry/framework/RegistryListPrint.h"

#include "platform/format/Format.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>

namespace zedera::reports {

using registry::RegistryEnvironment;

namespace {

const QString kValueMask = QStringLiteral("###,##0.00;0.00");

} // namespace

// A row of the report as the spreadsheet gets it; empty values are empty cells.
struct RelatMovtoCompleto::SheetLine {
    QString label;
    std::optional<qint64> km;
    std::optional<qint64> distance;
    QString time;
    std::optional<Decimal> speed;
    std::optional<Decimal> perLitre;
    std::optional<Decimal> litres;
    QString fuel;
    std::optional<Decimal> value;
};

namespace {

// Builds the twelve cells in the order of the columns layout sets: vehicle, date, label, reading,
// driver, distance, time, speed, km per litre, litres, fuel and value. Values the movement's
// handler left unset become empty cells, so a licence row has no distance cell and a trip has no
// value cell.
sheet::Row sheetRow(const ReportRow &row, const RelatMovtoCompleto::SheetLine &line)
{
    using sheet::Cell;
    auto whole = [](const std::optional<qint64> &v) { return v ? Cell::whole(*v) : Cell::empty(); };
    auto dec = [](const std::optional<Decimal> &v) { return v ? Cell::decimal(*v) : Cell::empty(); };
    return {Cell::text(row.text(QStringLiteral("r_veic"))), Cell::date(row.date(QStringLiteral("r_dt_movto"))),
            Cell::text(line.label), whole(line.km), Cell::text(row.text(QStringLiteral("r_apel_mot"))),
            whole(line.distance), Cell::text(line.time), dec(line.speed), dec(line.perLitre), dec(line.litres),
            Cell::text(line.fuel), dec(line.value)};
}

// Key shared by ler, which fills m_previousFuelling, and fuelling, which reads it: fleet number,
// ISO date and accumulated reading joined by '|'. Vehicle "0045" with reading 15350 gives
// "0045|<ISO date>|15350". Both sides must build it the same way or no fuelling finds its
// predecessor.
QString fuellingKey(const QString &veic, const QDate &date, qint64 accumulated)
{
    return veic + u'|' + date.toString(Qt::ISODate) + u'|' + QString::number(accumulated);
}

} // namespace

QString MovtoCompletoSelecao::tiposTexto() const
{
    // The heading lists them in this order, which is not the list's.
    const QList<QPair<Tipo, QString>> names = {
        {Movto, QStringLiteral("Entrada e Saída, ")}, {Abastecimento, QStringLiteral("Abastecimento, ")},
        {Manutencao, QStringLiteral("Manutenção, ")},   {Licenciamento, QStringLiteral("Licenciamento, ")},
        {Multas, QStringLiteral("Multas, ")},           {Seguros, QStringLiteral("Seguros")}};
    // Seguros is last and has no trailing ", ", so a heading with only Seguros ticked reads
    // "Seguros", while one ending in another kind keeps its trailing comma.
    QString text;
    for (const auto &[tipo, name] : names)
        if (tipos[tipo])
            text += name;
    return text;
}

RelatMovtoCompleto::RelatMovtoCompleto(const RegistryEnvironment &environment, MovtoCompletoSelecao selecao)
    : m_env(environment), m_sel(std::move(selecao))
{
}

QString RelatMovtoCompleto::statement()
{
    // The order by keeps each vehicle's rows together, which the grouping in layout relies on, and
    // within a vehicle sorts by date, movement kind and departure time.
    return QStringLiteral(
        "select * from relat_movto_completo(:p_dt_ini, :p_dt_fin, :p_nro_veic, :p_motorista, :p_setor, "
        ":p_tp_setor, :p_empr_usu, :p_posto, :p_mv_mov, :p_mv_abast, :p_mv_manut, :p_mv_licen, :p_mv_multa, "
        ":p_mv_seg) order by r_veic, r_dt_movto, r_tp_mov, r_hr_saida");
}

bool RelatMovtoCompleto::ler()
{
    using T = MovtoCompletoSelecao;
    // Both queries run on the environment's transaction, so they see the same data.
    Connection &c = *m_env.transacao;
    Query q(c, statement());
    q.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    // An empty selection field is bound as null, which the procedure reads as "every vehicle",
    // "every sector" and so on.
    auto text = [&](const char *param, const QString &value) {
        value.isEmpty() ? q.bindNull(QString::fromLatin1(param)) : q.bind(QString::fromLatin1(param), value);
    };
    // Codes are typed as text but bound as numbers; verificar has already checked that they are
    // registered.
    auto code = [&](const char *param, const QString &value) {
        value.isEmpty() ? q.bindNull(QString::fromLatin1(param))
                        : q.bind(QString::fromLatin1(param), value.toLongLong());
    };
    text(":p_nro_veic", m_sel.veic);
    code(":p_motorista", m_sel.motorista);
    text(":p_setor", m_sel.setor);
    // "A" asks for the sector movements are charged to, "V" for the vehicle's own sector.
    q.bind(QStringLiteral(":p_tp_setor"), m_sel.setorApuracao ? "A" : "V");
    code(":p_empr_usu", m_sel.empresa);
    // Posto 1 and 2 become the codes "01" and "02"; 0, every origin, is bound as null.
    text(":p_posto", m_sel.posto == 1 ? QStringLiteral("01") : m_sel.posto == 2 ? QStringLiteral("02") : QString());
    // Each kind of movement becomes an "S"/"N" flag; the calls follow the procedure's parameters,
    // not the Tipo order.
    auto flag = [&](const char *param, T::Tipo tipo) { q.bind(QString::fromLatin1(param), m_sel.tipos[tipo] ? "S" : "N"); };
    flag(":p_mv_mov", T::Movto);
    flag(":p_mv_abast", T::Abastecimento);
    flag(":p_mv_manut", T::Manutencao);
    flag(":p_mv_licen", T::Licenciamento);
    flag(":p_mv_seg", T::Seguros);
    flag(":p_mv_multa", T::Multas);
    // Rows are kept in memory because heading and summary look them up again by index through
    // m_current.
    m_rows = ReportRows::read(q);
    m_current = 0;
    // The previous fuellings are cleared before the early return so a report without fuellings
    // never reads stale keys from an earlier run.
    m_previousFuelling.clear();
    if (m_rows.isEmpty() || !m_sel.tipos[T::Abastecimento])
        return !m_rows.isEmpty();

    // The fuelling before each one of the period, whatever its origin, company or driver and also
    // before the period: one statement for the whole report rather than one per fuelling.
    // Fuellings of one day come in the order of their readings, as the fuelling window lists them.
    QString sql = QStringLiteral(
        "select ve_nro, a.ma_data, a.ma_km_acum, a.anterior from (select ma_veic, ma_data, ma_km_acum, "
        "lag(ma_km_acum) over (partition by ma_veic order by ma_data, ma_km_acum) as anterior "
        "from vkl_movto_abast) a, vkl_veiculos where ve_cod = a.ma_veic and a.ma_data between :p_dt_ini and "
        ":p_dt_fin");
    // Only the vehicle filter narrows this query; driver, sector, company and origin do not, so
    // the lag still sees every fuelling of the vehicle.
    if (!m_sel.veic.isEmpty())
        sql += QStringLiteral(" and ve_nro = :p_nro_veic");
    Query a(c, sql);
    a.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    if (!m_sel.veic.isEmpty())
        a.bind(QStringLiteral(":p_nro_veic"), m_sel.veic);
    a.exec();
    // Rows whose lag is null are the vehicle's first fuelling ever; they get no key, and fuelling
    // prints their distance as 0.
    while (a.next())
        if (!a.isNull(QStringLiteral("anterior")))
            m_previousFuelling.insert(fuellingKey(a.text(QStringLiteral("ve_nro")), a.date(QStringLiteral("ma_data")),
                                                  a.integer(QStringLiteral("ma_km_acum"))),
                                      a.integer(QStringLiteral("anterior")));
    return true;
}

int RelatMovtoCompleto::heading(TextPrinter &p)
{
    // The heading describes the row being printed; m_current is clamped so it never runs past the
    // last row, and an empty report uses an invalid row, which leaves every description blank.
    const ReportRow row = m_rows.isEmpty() ? ReportRow() : m_rows.at(std::min(m_current, m_rows.size() - 1));
    // A filter is shown as "code - description", taking the description from the current row; with
    // the filter empty, or no row, nothing is printed after the label.
    auto described = [&](const QString &code, const char *column) {
        return code.isEmpty() || !row.isValid() ? QString() : code + QStringLiteral(" - ") + row.text(QString::fromLatin1(column));
    };
    printTitles(p, 81,
                {{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                 {3, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), true},
                 {4, QStringLiteral("Relatório de Movimentação de Veículos"), false},
                 {6, QStringLiteral("Período..: ") + formatDate(m_sel.dtIni) + QStringLiteral("  a  ") + formatDate(m_sel.dtFin), false}});
    p.Imp(8, 1, QString(160, u'-'));
    p.ImpF(9, 1, QStringLiteral("Veículo..:"), textstyle::Bold);
    p.Imp(9, 12, described(m_sel.veic, "r_modelo"));
    p.ImpF(9, 80, QStringLiteral("Motorista..:"), textstyle::Bold);
    p.Imp(9, 92, described(m_sel.motorista, "r_nome_mot"));
    p.ImpF(10, 1, m_sel.setorApuracao ? QStringLiteral("Setor apuração.:") : QStringLiteral("Setor veículo..:"), textstyle::Bold);
    p.Imp(10, 18, described(m_sel.setor, m_sel.setorApuracao ? "r_descr_setor" : "r_dsc_set_veic"));
    p.ImpF(10, 80, QStringLiteral("Empresa....:"), textstyle::Bold);
    p.Imp(10, 92, described(m_sel.empresa, "r_nome_empr_ab"));
    p.ImpF(11, 1, QStringLiteral("Posto..:"), textstyle::Bold);
    p.Imp(11, 10, m_sel.posto == 1 ? QStringLiteral("Prefeitura") : m_sel.posto == 2 ? QStringLiteral("Particular") : QString());
    p.ImpF(11, 41, QStringLiteral("Movimentações..:"), textstyle::Bold);
    p.Imp(11, 57, m_sel.tiposTexto());
    // The returned line, from printRuledHeading, is where the first detail line of the page goes.
    return printRuledHeading(
        p, 12, u'=', 160,
        {QStringLiteral("Data       Hora  Kilometr. Movto.   Motorista          Km-Perc.         Tempo Percorido   "
                        "Velocidade     Consumo Km/Hr  Combustivel Consumido     Valor Gasto   ")});
}

void RelatMovtoCompleto::layout(PageFrame &frame, ReportSheet &sheet)
{
    // The frame and sheet are kept only for the duration of the walk; vehicle, detail, summary and
    // the handlers below read them through these pointers.
    m_frame = &frame;
    m_sheet = &sheet;
    sheet.setColumns({QStringLiteral("Veículo"), QStringLiteral("Data"), QStringLiteral("Movimento"),
                      QStringLiteral("Kilometragem"), QStringLiteral("Motorista"), QStringLiteral("Km percorridos"),
                      QStringLiteral("Tempo"), QStringLiteral("Velocidade Km/Hr"), QStringLiteral("Consumo Km/l"),
                      QStringLiteral("Litros"), QStringLiteral("Combustível"), QStringLiteral("Valor")});
    ReportWalk walk;
    // Rows change group when r_veic changes: vehicle prints the title before the first row,
    // summary prints the totals after the last.
    walk.group({ReportGroup::byColumn(QStringLiteral("r_veic")), [this](const ReportRow &first) { vehicle(first); },
                [this](const ReportRow &last, const Totals &totals) { summary(last, totals); }})
        .detail([this, &walk](const ReportRow &row) {
            const SheetLine line = detail(row);
            // Only fuelling sets litres, and it always sets distance and value with it, so the
            // per-vehicle totals count fuellings alone.
            if (line.litres) {
                walk.add(QStringLiteral("distance"), Decimal(*line.distance));
                walk.add(QStringLiteral("litres"), *line.litres);
                walk.add(QStringLiteral("value"), *line.value);
            }
        })
        .run(m_rows);
}

void RelatMovtoCompleto::vehicle(const ReportRow &head)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    // From this row on, a new page's heading describes this vehicle.
    m_current = head.index();
    f.breakIfPast(61);
    const QString title = head.text(QStringLiteral("r_veic")) + QStringLiteral(" - ") + head.text(QStringLiteral("r_modelo"))
                          + QStringLiteral("    Placa - ") + head.text(QStringLiteral("r_placa"))
                          + QStringLiteral("  -  Setor: ") + head.text(QStringLiteral("r_set_veic")) + QStringLiteral(" - ")
                          + head.text(QStringLiteral("r_dsc_set_veic"));
    p.ImpF(f.linha(), 1, title, textstyle::Bold);
    // The spreadsheet gets the same title as a group row, bold.
    m_sheet->group({sheet::Cell::text(title, true)});
    // One blank line separates the title from the vehicle's first movement.
    f.setLinha(f.linha() + 2);
}

RelatMovtoCompleto::SheetLine RelatMovtoCompleto::detail(const ReportRow &row)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    m_current = row.index();
    // Page break is decided before the line is read, so a break moves the whole movement to the
    // next page.
    f.breakIfPast();
    const int l = f.linha();
    SheetLine line;
    p.Imp(l, 1, formatDate(row.date(QStringLiteral("r_dt_movto"))));
    // Licences, fines and insurance share one layout: their reading column, a label and their
    // value column at column 148.
    auto document = [&](const char *km, const char *label, const char *value) {
        movement(row, line, km, QString::fromUtf8(label));
        line.value = row.decimal(QString::fromLatin1(value));
        p.ImpVal(l, 148, kValueMask, *line.value);
    };
    // The kind comes as text; unknown kinds print only the date and still add a spreadsheet row
    // with the common cells.
    switch (row.text(QStringLiteral("r_tp_mov")).toInt()) {
    case 1:
        trip(row, line);
        break;
    case 2:
        fuelling(row, line);
        break;
    case 3:
        maintenance(row, line);
        break;
    case 4:
        document("r_km_lic", "Licenc.", "r_vr_lic");
        break;
    case 5:
        document("r_km_mult", "Multa", "r_vr_mult");
        break;
    case 6:
        document("r_km_seg", "Seguro", "r_vr_seg");
        break;
    default:
        break;
    }
    m_sheet->detail(sheetRow(row, line));
    // Trip adds its own line for the return, so a trip takes two printed lines and a fuelling one.
    f.setLinha(f.linha() + 1);
    return line;
}

void RelatMovtoCompleto::summary(const ReportRow &last, const Totals &totals)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    // Past the vehicle's rows the heading of a new page describes the next vehicle's first.
    m_current = std::min(last.index() + 1, m_rows.size() - 1);
    const Decimal distance = totals.value(QStringLiteral("distance"));
    const Decimal litres = totals.value(QStringLiteral("litres"));
    const Decimal value = totals.value(QStringLiteral("value"));
    f.advance(1);
    const int l = f.linha();
    p.ImpF(l, 1, QStringLiteral("RESUMO DOS ABASTECIMENTOS ->"), textstyle::Bold);
    p.Imp(l, 30, formatNumber(QStringLiteral(",#0.00 Lts"), litres));
    p.ImpF(l, 60, QStringLiteral("VALOR TOTAL -> R$"), textstyle::Bold);
    p.Imp(l, 79, formatNumber(QStringLiteral(",#0.00"), value));
    p.ImpF(l, 100, QStringLiteral("MÉDIA DE CONSUMO ->"), textstyle::Bold);
    // No litres, no consumption: printed as 0.
    const Decimal average = distance.dividedBy(litres).value_or(Decimal());
    p.Imp(l, 120, formatNumber(QStringLiteral(",#0.00"), average));
    using sheet::Cell;
    // The distance total is truncated to whole kilometres for the spreadsheet, and the average,
    // litres and value keep two decimals.
    m_sheet->total({Cell::text(last.text(QStringLiteral("r_veic")), true), Cell::empty(),
                    Cell::text(QStringLiteral("RESUMO DOS ABASTECIMENTOS"), true), Cell::empty(), Cell::empty(),
                    Cell::whole(distance.truncated(), true), Cell::empty(), Cell::empty(), Cell::decimal(average, 2, true),
                    Cell::decimal(litres, 2, true), Cell::empty(), Cell::decimal(value, 2, true)});
    f.setLinha(l + 1);
    // closeBlock ends the vehicle's block on the printer and the frame.
    registry::closeBlock(p, f);
}

void RelatMovtoCompleto::movement(const ReportRow &row, SheetLine &line, const char *km, const QString &label)
{
    TextPrinter &p = m_frame->printer();
    const int l = m_frame->linha();
    // A missing reading leaves km unset and prints nothing; the label is printed either way.
    if (!row.isNull(QString::fromLatin1(km))) {
        line.km = row.integer(QString::fromLatin1(km));
        p.ImpD(l, 27, QString::number(*line.km));
    }
    line.label = label;
    p.Imp(l, 28, label);
}

void RelatMovtoCompleto::trip(const ReportRow &row, SheetLine &line)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    int l = f.linha();
    // The first line is the departure: time, reading, driver and destination.
    p.Imp(l, 12, formatTime(row.time(QStringLiteral("r_hr_saida"))));
    movement(row, line, "r_km_saida", QStringLiteral("Saída"));
    p.Imp(l, 37, row.text(QStringLiteral("r_apel_mot")));
    p.ImpF(l, 56, QStringLiteral("Destino..:"), textstyle::Bold);
    p.Imp(l, 67, row.text(QStringLiteral("r_dest_02")));

    // The second line is the return, printed even when the trip has not come back, so the date and
    // time may be blank.
    f.advance(1);
    l = f.linha();
    p.Imp(l, 1, formatDate(row.date(QStringLiteral("r_dt_retorno"))));
    p.Imp(l, 12, formatTime(row.time(QStringLiteral("r_hr_retorno"))));
    p.Imp(l, 28, QStringLiteral("Retorno"));
    // A trip still on the road has no return: no distance, time or speed to show.
    if (row.isNull(QStringLiteral("r_km_retorno")))
        return;
    p.ImpD(l, 27, QString::number(row.integer(QStringLiteral("r_km_retorno"))));
    // tripDistance is given the vehicle's turn-over value r_km_virada along with the two readings.
    const qint64 distance = tripDistance(row.integer(QStringLiteral("r_km_saida")), row.integer(QStringLiteral("r_km_retorno")),
                                         row.integer(QStringLiteral("r_km_virada")));
    p.ImpD(l, 64, formatNumber(QStringLiteral(",#0"), distance));
    line.distance = distance;
    const DiasHoras elapsed = CalcularDiasHoras(row.date(QStringLiteral("r_dt_movto")), row.time(QStringLiteral("r_hr_saida")),
                                                row.date(QStringLiteral("r_dt_retorno")), row.time(QStringLiteral("r_hr_retorno")));
    // Without a valid elapsed time the distance is still shown and kept, but time and speed stay
    // empty.
    if (!elapsed.valido)
        return;
    line.time = hoursAndMinutes(elapsed);
    // Speed comes from the distance and the elapsed minutes, and is kept for the spreadsheet as
    // well as printed.
    line.speed = speed(distance, elapsedMinutes(elapsed));
    p.ImpD(l, 88, line.time);
    p.ImpD(l, 104, speedText(QStringLiteral(",#0.00 Km/Hr"), distance, elapsedMinutes(elapsed)));
}

void RelatMovtoCompleto::fuelling(const ReportRow &row, SheetLine &line)
{
    TextPrinter &p = m_frame->printer();
    const int l = m_frame->linha();
    const qint64 kmAb = row.integer(QStringLiteral("r_km_ab"));
    const qint64 accumulated = row.integer(QStringLiteral("r_km_acum_ab"));
    const Decimal litres = row.decimal(QStringLiteral("r_qt_ab"));
    movement(row, line, "r_km_ab", QStringLiteral("Abast."));
    p.Imp(l, 37, row.text(QStringLiteral("r_apel_mot")));

    // The vehicle's first fuelling has nothing to measure from.
    const QString key = fuellingKey(row.text(QStringLiteral("r_veic")), row.date(QStringLiteral("r_dt_movto")), accumulated);
    // The distance is the accumulated reading minus the one before it: 15350 after 15000 gives
    // 350. Without a key it is 0.
    qint64 distance = m_previousFuelling.contains(key) ? accumulated - m_previousFuelling.value(key) : 0;
    // A distance equal to the fuelling's own reading r_km_ab is taken as none and printed as 0.
    if (distance == kmAb)
        distance = 0;
    p.ImpD(l, 64, formatNumber(QStringLiteral(",#0"), distance));
    // Kilometres without litres have no consumption: a dash, not a made-up figure.
    line.perLitre = distance < 1 ? std::optional<Decimal>(Decimal()) : Decimal(distance).dividedBy(litres);
    p.ImpD(l, 119, line.perLitre ? formatNumber(QStringLiteral(",#0.00"), *line.perLitre) + QStringLiteral(" lts")
                                 : QStringLiteral("-"));
    p.ImpD(l, 142, formatNumber(QStringLiteral(",#0.00"), litres) + QStringLiteral(" lts ") + row.text(QStringLiteral("r_descr_comb")));
    p.ImpVal(l, 148, kValueMask, row.decimal(QStringLiteral("r_vr_ab")));
    // Distance, litres and value are all set here, which layout relies on when it adds them to the
    // totals.
    line.distance = distance;
    line.litres = litres;
    line.fuel = row.text(QStringLiteral("r_descr_comb"));
    line.value = row.decimal(QStringLiteral("r_vr_ab"));
}

void RelatMovtoCompleto::maintenance(const ReportRow &row, SheetLine &line)
{
    TextPrinter &p = m_frame->printer();
    const int l = m_frame->linha();
    movement(row, line, "r_km_man", QStringLiteral("Manut."));
    p.Imp(l, 37, row.text(QStringLiteral("r_apel_mot")));
    // A vehicle still in the workshop has no exit to measure the time to.
    const DiasHoras inWorkshop = CalcularDiasHoras(row.date(QStringLiteral("r_dt_movto")), row.time(QStringLiteral("r_hr_entr_man")),
                                                   row.date(QStringLiteral("r_dt_sai_man")), row.time(QStringLiteral("r_hr_sai_man")));
    // An invalid span leaves the time empty and unprinted.
    if (inWorkshop.valido) {
        line.time = hoursAndMinutes(inWorkshop);
        p.ImpD(l, 88, line.time);
    }
    const QString situa = row.text(QStringLiteral("r_situa_man"));
    // Situations other than P, C and R print nothing.
    const QString situation = situa == u"P" ? QStringLiteral("Parado")
                              : situa == u"C" ? QStringLiteral("Funcion. Crítico")
                              : situa == u"R" ? QStringLiteral("Reformar")
                                              : QString();
    if (!situation.isEmpty())
        p.ImpD(l, 104, situation);
    // The maintenance hours go in the fuel column, and the cost in the value column as other
    // kinds.
    p.ImpD(l, 142, formatNumber(QStringLiteral(",#0.00"), row.decimal(QStringLiteral("r_hrs_man"))) + QStringLiteral(" hs/manut."));
    line.value = row.decimal(QStringLiteral("r_vr_man"));
    p.ImpVal(l, 148, kValueMask, *line.value);
}

} // namespace zedera::reports
