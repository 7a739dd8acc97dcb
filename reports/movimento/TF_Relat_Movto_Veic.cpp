/*
 * Builds the vehicle trips report inside its own window: ler selects the trips of the period,
 * optionally for one vehicle and one driver, joined with driver, vehicle and destination, in
 * vehicle, date and time order. cabecalho prints the page titles, and compor walks the rows
 * grouped by vehicle, printing a framed table per vehicle and a footer with kilometres, average,
 * hours and days, and gives the spreadsheet the same rows. The per-vehicle counters live in compor
 * and are shared by reference between the group header, footer and detail lambdas.
 */
#include "reports/movimento/TF_Relat_Movto_Veic.h"

#include "reports/framework/ReportGroups.h"
#include "reports/framework/ReportText.h"

#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/format/Format.h"
#include "platform/text/U_Funcoes.h"

#include <QLineEdit>

namespace zedera::reports {

using registry::FieldKind;
using sheet::Cell;

namespace {

// Column headings of the table; the positions compor prints at line up with the bars here and in
// kFrame.
const QString kColumns = u"Dt. Saída | Hr. Saída | Dt. Retorn | Hr. Retorn | Km Saída   | Km Retorno | Km Rodado  | "
                         "Tempo          | Destino                             | Motorista       "_qs;
// Printed first on every detail line to draw the column bars; the values are then printed over it.
const QString kFrame = u"          |           |            |            |            |            |            |  "
                       "              |                                     |                 "_qs;

// The destination of a trip: the registered one (when the trip names one), then its free text.
QString destino(const ReportRow &r)
{
    // The registered description is used only when mv_destino is positive.
    QString text = r.integer(u"mv_destino"_qs) > 0 ? r.text(u"de_descr"_qs) : QString();
    const QString livre = LimparTexto(r.text(u"mv_descr_dest"_qs));
    if (!livre.isEmpty())
        text = text.isEmpty() ? livre : text + u" - "_qs + livre;
    return text;
}

} // namespace

// Returns no value while either reading is missing, that is, for a trip not back yet.
std::optional<qint64> kmRodado(const ReportRow &trip)
{
    if (trip.isNull(u"mv_km_retorno"_qs) || trip.isNull(u"mv_km_saida"_qs))
        return std::nullopt;
    qint64 km = trip.integer(u"mv_km_retorno"_qs) - trip.integer(u"mv_km_saida"_qs);
    // A negative difference means the odometer turned over: departure 99800, return 150 and
    // turn-over 100000 give 150 - 99800 + 100000 = 350.
    if (km < 0)
        km += trip.integer(u"ve_km_virada"_qs);
    return km;
}

TF_Relat_Movto_Veic::TF_Relat_Movto_Veic(const registry::RegistryEnvironment &environment, QWidget *parent)
    : ReportWindow(describe(), environment, parent)
{
    // The cast assumes both fields are line edits.
    for (const QString &name : {u"t_nro_veic"_qs, u"t_motorista"_qs})
        static_cast<QLineEdit *>(selection().field(name))->setAlignment(Qt::AlignCenter);
}

ReportDescriptor TF_Relat_Movto_Veic::describe()
{
    return {.className = u"TF_Relat_Movto_Veic"_qs,
            .caption = u"G.K - Relatório de Movimentação de Veículos"_qs,
            .fields = periodFields(u"t_dt_ini"_qs, u"t_dt_fim"_qs)
                      << vehicleField(u"t_nro_veic"_qs, u"Número veículo"_qs,
                                      u"O número do veículo não esta cadastrado."_qs)
                      << codeField(u"t_motorista"_qs, u"Cód. motorista"_qs,
                                   u"O código do motorista não esta cadastrado."_qs,
                                   u"select mo_cod from vkl_motoristas where mo_cod = :p_cod"_qs,
                                   &registry::pickFromRegistry<registry::TF_Cad_Motorista>),
            .panelColumns = 2,
            .sheetTitle = u"Movimentação de Veículos"_qs};
}

bool TF_Relat_Movto_Veic::verificar()
{
    // Period first; the fields are checked only when it passes.
    return checkPeriod(u"t_dt_ini"_qs, u"t_dt_fim"_qs) && selection().checkFields();
}

bool TF_Relat_Movto_Veic::ler()
{
    const QString nro = text(u"t_nro_veic"_qs);
    const QString motorista = text(u"t_motorista"_qs);
    // The vehicle is bound through code(), not the typed number, because mv_veic is compared with
    // ve_cod.
    const qint64 veiculo = code(u"t_nro_veic"_qs);
    QString sql = u"select vkl_movto_veic.*, mo_nome, mo_apelido, ve_nro, ve_modelo, ve_marca, "
                  "ve_letra_placa, ve_nro_placa, ve_km_virada, de_descr from vkl_movto_veic, vkl_motoristas, "
                  "vkl_veiculos, vkl_destinos where mv_dt_saida between :p_dt_ini and :p_dt_fim and "_qs;
    if (!nro.isEmpty())
        sql += u"mv_veic = :p_veic and "_qs;
    if (!motorista.isEmpty())
        sql += u"mv_motorista = :p_motorista and "_qs;
    // The order by is what the grouping by mv_veic and the day count in compor depend on.
    sql += u"mv_motorista = mo_cod and mv_veic = ve_cod and mv_destino = de_cod order by mv_veic, "
           "mv_dt_saida, mv_hr_saida"_qs;
    Query q(transacao(), sql);
    q.bind(u":p_dt_ini"_qs, date(u"t_dt_ini"_qs)).bind(u":p_dt_fim"_qs, date(u"t_dt_fim"_qs));
    if (!nro.isEmpty())
        q.bind(u":p_veic"_qs, veiculo);
    if (!motorista.isEmpty())
        q.bind(u":p_motorista"_qs, motorista.toLongLong());
    m_rows = ReportRows::read(q);
    // No rows refuses with the message and focus on the start date, so nothing is printed.
    if (m_rows.isEmpty())
        return refuse(u"Nenhum registro encontrado nesta condição."_qs, u"t_dt_ini"_qs);
    return true;
}

int TF_Relat_Movto_Veic::cabecalho(TextPrinter &p, int)
{
    printTitles(p, {{5, u"Relatório de Movimentação de Veículos"_qs, false},
                    {7, u"Período..: "_qs + text(u"t_dt_ini"_qs) + u"  a  "_qs + text(u"t_dt_fim"_qs), false}});
    return 9;
}

void TF_Relat_Movto_Veic::compor(PageFrame &frame, ReportSheet &sheet)
{
    TextPrinter &p = frame.printer();
    const QDate inicio = date(u"t_dt_ini"_qs);
    const QDate fim = date(u"t_dt_fim"_qs);
    sheet.setColumns({u"Veículo"_qs, u"Modelo"_qs, u"Placa"_qs, u"Dt. Saída"_qs, u"Hr. Saída"_qs, u"Dt. Retorno"_qs,
                      u"Hr. Retorno"_qs, u"Km Saída"_qs, u"Km Retorno"_qs, u"Km Rodado"_qs, u"Tempo"_qs,
                      u"Destino"_qs, u"Motorista"_qs});

    // Per vehicle: minutes driven, and the departure date of the trip before, to count the days
    // with trips (the trips come in date order).
    qint64 minutos = 0;
    // Each is reset in the group header and read in the footer, so totals never carry over from
    // one vehicle to the next.
    qint64 dias = 0;
    QDate anterior;
    ReportWalk walk;
    walk.group({.key = ReportGroup::byColumn(u"mv_veic"_qs),
                .header = [&](const ReportRow &r) {
                    minutos = 0;
                    dias = 0;
                    anterior = QDate();
                    const QString placa = r.text(u"ve_letra_placa"_qs) + u'-' + r.text(u"ve_nro_placa"_qs);
                    p.Imp(frame.linha(), 1, QString(160, u'-'));
                    frame.advance(1);
                    p.ImpF(frame.linha(), 1,
                           u"Veículo..: "_qs + r.text(u"ve_nro"_qs) + u" - "_qs + r.text(u"ve_modelo"_qs)
                               + u"              "_qs + placa,
                           textstyle::Bold);
                    frame.advance(2, 59);
                    p.Imp(frame.linha(), 1, QString(160, u'='));
                    p.ImpF(frame.linha() + 1, 1, kColumns, textstyle::Bold);
                    p.Imp(frame.linha() + 2, 1, QString(160, u'='));
                    frame.setLinha(frame.linha() + 3);
                    // The group row carries the vehicle's number, model and plate.
                    sheet.group({Cell::text(r.text(u"ve_nro"_qs)), Cell::text(r.text(u"ve_modelo"_qs)),
                                 Cell::text(placa)});
                },
                .footer = [&](const ReportRow &r, const Totals &t) {
                    const Decimal km = t.value(u"km"_qs);
                    // Minutes become hours and two-digit minutes: 125 minutes give "2:05".
                    const QString horas = u"%1:%2"_qs.arg(minutos / 60).arg(minutos % 60, 2, 10, QChar(u'0'));
                    // daysTo counts the days between the ends: a period ending the day after it
                    // starts gives 1.
                    const qint64 diasPeriodo = inicio.daysTo(fim);
                    frame.breakIfPast();
                    p.Imp(frame.linha(), 1, QString(160, u'-'));
                    frame.advance(2);
                    const QList<QPair<QString, QString>> linhas{
                        {u"TOTAL DE KM RODADO NO PERIODO..:"_qs, formatNumber(u",#0"_qs, km) + u" KM"_qs},
                        {u"KILOMETRAGEM MEDIA DIARIA......:"_qs,
                         formatQuotient(u",#0.00"_qs, km, Decimal(dias)) + u" Km"_qs},
                        {u"HORAS RODADAS NO PERIODO.......:"_qs, horas + u" Hrs"_qs},
                        {u"QUANT. DIAS DO PERIODO.........:"_qs, QString::number(diasPeriodo) + u" Dias"_qs},
                        {u"QUANT. DIAS RODADO.............:"_qs, QString::number(dias) + u" Dias"_qs}};
                    // Five summary lines, one line apart, labels bold and values at column 34.
                    for (int i = 0; i < linhas.size(); ++i) {
                        if (i > 0)
                            frame.advance(1);
                        p.ImpF(frame.linha(), 1, linhas.at(i).first, textstyle::Bold);
                        p.Imp(frame.linha(), 34, linhas.at(i).second);
                    }
                    // Two lines follow the footer before the next vehicle's rule.
                    frame.advance(2);
                    sheet.total({Cell::text(r.text(u"ve_nro"_qs)), Cell::text(u"Total"_qs), Cell::empty(),
                                 Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(),
                                 Cell::empty(), Cell::decimal(km, 0), Cell::text(horas + u" Hrs"_qs),
                                 Cell::text(u"%1 dias do período, %2 dias rodados"_qs.arg(diasPeriodo).arg(dias))});
                }});
    walk.detail([&](const ReportRow &r) {
        const QDate saida = r.date(u"mv_dt_saida"_qs);
        // Trips come in date order, so counting changes of departure date counts the days with
        // trips; two trips on one day count once.
        if (saida != anterior)
            ++dias;
        anterior = saida;
        const std::optional<qint64> km = kmRodado(r);
        const DiasHoras tempo = CalcularDiasHoras(saida, r.time(u"mv_hr_saida"_qs), r.date(u"mv_dt_retorno"_qs),
                                                  r.time(u"mv_hr_retorno"_qs));
        // A trip still on the road has no return yet: no kilometres, no time.
        const bool voltou = km.has_value() && tempo.valido;
        QString tempoTexto;
        if (voltou) {
            tempoTexto = tempo.textoDias() + u" D "_qs + tempo.textoHoras() + u" Hrs"_qs;
            // One day and 2:30 adds (24 + 2) * 60 + 30 = 1590 minutes.
            minutos += (tempo.dias * 24 + tempo.horas.hour()) * 60 + tempo.horas.minute();
            walk.add(u"km"_qs, Decimal(*km));
        }
        // Times are cut to hours and minutes.
        const QString hrSaida = formatTime(r.time(u"mv_hr_saida"_qs)).left(5);
        const QString hrRetorno = formatTime(r.time(u"mv_hr_retorno"_qs)).left(5);
        // The destination is split into lines; the first goes on the trip line, the rest on
        // continuation lines below it.
        const QStringList destinos = textLines(destino(r), 4, 34, 35);
        p.Imp(frame.linha(), 1, kFrame);
        p.Imp(frame.linha(), 1, formatDate(saida));
        p.Imp(frame.linha(), 13, hrSaida);
        p.Imp(frame.linha(), 25, formatDate(r.date(u"mv_dt_retorno"_qs)));
        p.Imp(frame.linha(), 38, hrRetorno);
        p.Imp(frame.linha(), 51, formatNumber(u",#0"_qs, r.integer(u"mv_km_saida"_qs)));
        // The return reading is printed whenever it exists, even when the time is invalid and the
        // kilometres are not shown.
        if (!r.isNull(u"mv_km_retorno"_qs))
            p.Imp(frame.linha(), 64, formatNumber(u",#0"_qs, r.integer(u"mv_km_retorno"_qs)));
        if (voltou) {
            p.Imp(frame.linha(), 77, formatNumber(u",#0"_qs, *km));
            p.ImpD(frame.linha(), 104, tempoTexto);
        }
        p.Imp(frame.linha(), 107, destinos.value(0));
        p.Imp(frame.linha(), 145, r.text(u"mo_apelido"_qs));
        // Each continuation line redraws the frame so the column bars stay unbroken.
        for (int i = 1; i < destinos.size(); ++i) {
            frame.advance(1);
            p.Imp(frame.linha(), 1, kFrame);
            p.Imp(frame.linha(), 107, destinos.at(i));
        }
        frame.advance(1);
        // The spreadsheet gets the whole destination in one cell rather than the split lines.
        sheet.detail({Cell::text(r.text(u"ve_nro"_qs)), Cell::text(r.text(u"ve_modelo"_qs)),
                      Cell::text(r.text(u"ve_letra_placa"_qs) + u'-' + r.text(u"ve_nro_placa"_qs)),
                      Cell::date(saida), Cell::text(hrSaida), Cell::date(r.date(u"mv_dt_retorno"_qs)),
                      Cell::text(hrRetorno), Cell::whole(r.integer(u"mv_km_saida"_qs)),
                      r.isNull(u"mv_km_retorno"_qs) ? Cell::empty() : Cell::whole(r.integer(u"mv_km_retorno"_qs)),
                      voltou ? Cell::whole(*km) : Cell::empty(), Cell::text(tempoTexto),
                      Cell::text(destino(r)), Cell::text(r.text(u"mo_apelido"_qs))});
    });
    // Rows are walked in the order ler read them; the footer of each vehicle runs after its last
    // trip.
    walk.run(m_rows);
}

} // namespace zedera::reports
