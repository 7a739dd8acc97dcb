/*
 * Prints, for every vehicle, its monthly summary figures added up over a range of months, grouped
 * by sector with sector and overall totals, and gives a spreadsheet the same rows. verificar()
 * checks the month and year fields. ler() reads the vehicles with their sector and type, plus one
 * row of sums per vehicle from vkl_resumo_mensal. cabecalho() prints each page's heading, and
 * compor() walks the vehicles through a ReportWalk whose sector groups print headers and totals.
 * The helpers in the anonymous namespace turn a vehicle's sums into average speed, average
 * consumption and cost per kilometre, with fallbacks when a divisor is zero or below one.
 */
#include "reports/resumo/TF_Relat_Res_Movto.h"

#include "reports/framework/ReportGroups.h"

#include "platform/format/Format.h"
#include "platform/text/U_Funcoes.h"

namespace zedera::reports {

using registry::FieldKind;
using sheet::Cell;
using sheet::Row;

namespace {

const QString kColumnHeading =
    u"Veículo   Modelo                                    Km - rodado  Dias  Vel. Média  Lts-Cons.  Qtde  "
    "Km-Percorr  Cons.Médio     Despesas                    "_qs;
const QString kPageHeading = u"Setor                                                 Sigla                      "
                             "                                                                                   "
                             "       "_qs;
// These are the aliases of the summed expenses in ler()'s statement. The same names key the walk's
// totals, and their order matches the expense labels and spreadsheet columns in compor().
const QStringList kExpenses{u"vr_combust"_qs, u"vr_manut"_qs, u"vr_licenc"_qs, u"vr_multas"_qs, u"vr_seguro"_qs};

// A vehicle's figures over the period, the nulls of a vehicle without summary rows read as 0.
struct Figures {
    Decimal km, dias, minutos, litros, abast, kmAbast;
    QList<Decimal> despesas; // in the order of kExpenses
    // Adds the five expenses; this is the figure printed after "Total ->" and in the Total column.
    Decimal total() const
    {
        Decimal t;
        for (const Decimal &d : despesas)
            t += d;
        return t;
    }
};

Figures figuresOf(const ReportRow &sums)
{
    Figures f;
    // A vehicle with no summary rows in the period gets an invalid row from the index. Its figures
    // then stay default, but five default expenses are still appended, so despesas.at(i) exists
    // for each of the five.
    if (sums.isValid()) {
        f.km = sums.decimal(u"km_rodado"_qs);
        f.dias = sums.decimal(u"dias_rodado"_qs);
        f.minutos = sums.decimal(u"minutos_rodado"_qs);
        f.litros = sums.decimal(u"lts_cons"_qs);
        f.abast = sums.decimal(u"qt_abast"_qs);
        f.kmAbast = sums.decimal(u"km_percorr"_qs);
    }
    for (const QString &e : kExpenses)
        f.despesas << (sums.isValid() ? sums.decimal(e) : Decimal());
    return f;
}

// Kilometres per hour driven; with no time recorded, the kilometres over one hour.
Decimal velocidadeMedia(const Figures &f)
{
    // For example, 120 km over 90 minutes gives 120 × 60 / 90 = 80. With 0 minutes the result is
    // the kilometres themselves, and a failed division gives a default Decimal.
    return f.minutos.isZero() ? f.km : (f.km * Decimal(60)).dividedBy(f.minutos).value_or(Decimal());
}

// Kilometres per litre, or for a type controlled by hours litres per hour (the hours are kept in
// the kilometres-between-fuellings column, and count as at least one).
Decimal consumoMedio(const Figures &f, bool porHora)
{
    // With hours below one the divisor is one: 50 litres over 0.5 hours gives 50, and over 10
    // hours gives 5.
    if (porHora)
        return f.litros.dividedBy(f.kmAbast < Decimal(1) ? Decimal(1) : f.kmAbast).value_or(Decimal());
    // For example, 400 km over 50 litres gives 8; with no litres the kilometres are returned
    // unchanged.
    return f.litros.isZero() ? f.kmAbast : f.kmAbast.dividedBy(f.litros).value_or(Decimal());
}

// The expenses per kilometre driven, or the expenses themselves below one kilometre.
Decimal custoKm(const Figures &f)
{
    // For example, expenses of 1500 over 300 km give 5; below one kilometre the whole total is the
    // cost.
    return f.km < Decimal(1) ? f.total() : f.total().dividedBy(f.km).value_or(Decimal());
}

QString money(const Decimal &d)
{
    // Formats with grouped thousands and two decimal places; this is used for every money and
    // ratio column.
    return formatNumber(u",#0.00"_qs, d);
}

} // namespace

// Derives from ReportWindow directly; this class supplies its own ler(), cabecalho() and compor().
TF_Relat_Res_Movto::TF_Relat_Res_Movto(const registry::RegistryEnvironment &environment, QWidget *parent)
    : ReportWindow(describe(), environment, parent)
{
}

ReportDescriptor TF_Relat_Res_Movto::describe()
{
    // Every field is a Digits field of the given length, and the year fields sit beside their
    // months.
    const auto digits = [](const QString &name, const QString &label, int length, bool beside) {
        return registry::FieldSpec{.name = name, .label = label, .kind = FieldKind::Digits, .maxLength = length,
                                   .beside = beside};
    };
    // The expense group starts on NÃO, so each vehicle shows one expense total unless SIM is
    // chosen.
    return {.className = u"TF_Relat_Res_Movto"_qs,
            .caption = u"G.K - Resumo do Movimento"_qs,
            .fields = {digits(u"t_mes_ini"_qs, u"Mês/Ano"_qs, 2, false), digits(u"t_ano_ini"_qs, {}, 4, true),
                       digits(u"t_mes_fin"_qs, u"A"_qs, 2, false), digits(u"t_ano_fin"_qs, {}, 4, true),
                       {.name = u"t_despesa"_qs, .label = u" Especificar Despesas "_qs, .kind = FieldKind::Radio,
                        .items = {u"SIM"_qs, u"NÃO"_qs}, .radioColumns = 2, .span = 2}},
            .panelColumns = 2,
            .initialItems = {{u"t_despesa"_qs, 1}},
            .sheetTitle = u"Resumo do Movimento"_qs};
}

int TF_Relat_Res_Movto::numero(const QString &field) const
{
    // Blank or non-numeric text gives 0, which verificar() treats as not informed.
    return text(field).toInt();
}

bool TF_Relat_Res_Movto::verificar()
{
    // Months must lie between 1 and 12 and years must be non-zero; the first failing field is
    // refused by name.
    if (numero(u"t_mes_ini"_qs) == 0)
        return refuse(u"O mês inicial deve ser informado."_qs, u"t_mes_ini"_qs);
    if (numero(u"t_mes_ini"_qs) > 12)
        return refuse(u"O mês inicial informado esta inválido."_qs, u"t_mes_ini"_qs);
    if (numero(u"t_ano_ini"_qs) == 0)
        return refuse(u"O ano inicial deve ser informado."_qs, u"t_ano_ini"_qs);
    if (numero(u"t_mes_fin"_qs) == 0)
        return refuse(u"O mês final deve ser informado."_qs, u"t_mes_fin"_qs);
    if (numero(u"t_mes_fin"_qs) > 12)
        return refuse(u"O mês final informado esta inválido."_qs, u"t_mes_fin"_qs);
    if (numero(u"t_ano_fin"_qs) == 0)
        return refuse(u"O ano final deve ser informado."_qs, u"t_ano_fin"_qs);
    return true;
}

bool TF_Relat_Res_Movto::ler()
{
    // Within a sector the vehicles follow their fleet numbers, so two printings agree.
    Query v(transacao(), u"select ve_cod, ve_nro, ve_modelo, ve_letra_placa, ve_nro_placa, ve_setor, st_nome, "
                         "st_sigla, tv_contr from vkl_veiculos, setores, vkl_tipo_veic where ve_ano_setor = st_exerc "
                         "and ve_setor = st_cod and ve_tipo_veic = tv_cod order by ve_setor, ve_nro"_qs);
    // The order by sector brings each sector's vehicles together for compor()'s sector groups.
    m_veiculos = ReportRows::read(v);
    // An empty vehicle table stops the report with false, naming t_ano_fin.
    if (m_veiculos.isEmpty())
        return refuse(u"ATENÇÃO: O cadastro de veículos esta vazio."_qs, u"t_ano_fin"_qs);
    // The sums of every vehicle in one statement: the year and the two-digit month form a yyyymm
    // key that compares in calendar order.
    Query s(transacao(),
            u"select rm_veic, sum(rm_km_rodado) as km_rodado, sum(rm_dias_rodado) as dias_rodado, "
            "sum(rm_minuto_rodado) as minutos_rodado, sum(rm_litros_consu) as lts_cons, sum(rm_qt_abast) as qt_abast, "
            "sum(rm_km_rod_abast) as km_percorr, sum(rm_vr_combust) as vr_combust, sum(rm_vr_manut) as vr_manut, "
            "sum(rm_vr_licenc) as vr_licenc, sum(rm_vr_multas) as vr_multas, sum(rm_vr_seguro) as vr_seguro "
            "from vkl_resumo_mensal where (rm_ano||f_right(0||rm_mes,2)) >= :p_ini and "
            "(rm_ano||f_right(0||rm_mes,2)) <= :p_fin group by rm_veic"_qs);
    // Builds the yyyymm bound described above: year 2023 and month 7 give "202307".
    const auto bound = [this](const QString &ano, const QString &mes) {
        return u"%1%2"_qs.arg(numero(ano)).arg(numero(mes), 2, 10, QChar(u'0'));
    };
    s.bind(u":p_ini"_qs, bound(u"t_ano_ini"_qs, u"t_mes_ini"_qs));
    s.bind(u":p_fin"_qs, bound(u"t_ano_fin"_qs, u"t_mes_fin"_qs));
    // Vehicles with no monthly rows in the range have no row here, and compor() reads them as
    // zeros.
    m_somas = ReportRows::read(s);
    return true;
}

int TF_Relat_Res_Movto::cabecalho(TextPrinter &p, int)
{
    const QString periodo = u"Período..: "_qs + NomeDoMes(numero(u"t_mes_ini"_qs)) + u'/' + text(u"t_ano_ini"_qs)
                            + u"   a   "_qs + NomeDoMes(numero(u"t_mes_fin"_qs)) + u'/' + text(u"t_ano_fin"_qs);
    printTitles(p, {{4, u"Resumo do Movimento"_qs, false}, {5, periodo, false}});
    p.Imp(6, 1, QString(160, u'='));
    p.ImpF(7, 1, kPageHeading, textstyle::Bold);
    p.Imp(8, 1, QString(160, u'='));
    return 9;
}

void TF_Relat_Res_Movto::compor(PageFrame &frame, ReportSheet &sheet)
{
    TextPrinter &p = frame.printer();
    // Index 0 of t_despesa is SIM, which gives each expense its own line.
    const bool especificar = selection().itemIndex(u"t_despesa"_qs) == 0;
    // Sums are looked up by vehicle: rm_veic in m_somas is matched against each vehicle's ve_cod.
    const RowIndex somas(m_somas, [](const ReportRow &r) { return r.text(u"rm_veic"_qs); });
    // Eighteen columns, in the same order as the cells of the detail and total rows below.
    sheet.setColumns({u"Setor"_qs, u"Veículo"_qs, u"Modelo"_qs, u"Placa"_qs, u"Km rodado"_qs, u"Dias"_qs,
                      u"Vel. média"_qs, u"Litros"_qs, u"Abastecimentos"_qs, u"Km percorridos"_qs,
                      u"Cons. médio"_qs, u"Combustível"_qs, u"Manutenção"_qs, u"Licenciamento"_qs, u"Multas"_qs,
                      u"Seguros"_qs, u"Total"_qs, u"Custo km"_qs});

    // Prints the column names and a dashed rule beneath them, then leaves the current line two
    // below.
    const auto columnHeading = [&] {
        p.ImpF(frame.linha(), 5, kColumnHeading, textstyle::Bold);
        p.Imp(frame.linha() + 1, 5, QString(155, u'-'));
        frame.setLinha(frame.linha() + 2);
    };
    // A further line of a vehicle's block: past the page's body the page turns and the columns
    // are headed again.
    const auto nextLine = [&] {
        frame.setLinha(frame.linha() + 1);
        if (frame.breakIfPast())
            columnHeading();
    };
    // Prints a totals block and the matching spreadsheet total. The money total is the five
    // expenses added again here, while custo_km is the sum of the vehicles' costs per kilometre
    // added in the detail. testKmLine makes the sector block's second line go through
    // frame.advance like its first; the grand total's second line simply follows.
    const auto totals = [&](const QString &title, const Totals &t, bool testKmLine) {
        frame.advance(1, 60);
        p.ImpF(frame.linha(), 1, title, textstyle::Bold);
        frame.setLinha(frame.linha() + 1);
        const QList<QPair<QString, int>> labels{{u"Combust.:"_qs, 1}, {u"Manuten.:"_qs, 26}, {u"Licenc.:"_qs, 51},
                                                {u"Multas.:"_qs, 76}, {u"Seguros.:"_qs, 101}};
        Decimal total;
        for (int i = 0; i < labels.size(); ++i) {
            p.Imp(frame.linha(), labels.at(i).second, labels.at(i).first);
            p.ImpD(frame.linha(), labels.at(i).second + 19, money(t.value(kExpenses.at(i))));
            total += t.value(kExpenses.at(i));
        }
        p.ImpF(frame.linha(), 126, u"Total.:"_qs, textstyle::Bold);
        p.ImpD(frame.linha(), 145, money(total));
        if (testKmLine)
            frame.advance(1, 60);
        else
            frame.setLinha(frame.linha() + 1);
        p.Imp(frame.linha(), 1, u"Kilomet.:"_qs);
        p.ImpD(frame.linha(), 20, formatNumber(u",#0"_qs, t.value(u"km"_qs)));
        p.Imp(frame.linha(), 26, u"Custo Km.:"_qs);
        p.ImpD(frame.linha(), 45, money(t.value(u"custo_km"_qs)));
        // The speed, consumption and sector cells stay empty in total rows; only the added figures
        // are given.
        Row row{Cell::text(title), Cell::empty(), Cell::empty(), Cell::empty(), Cell::decimal(t.value(u"km"_qs), 0),
                Cell::decimal(t.value(u"dias"_qs), 0), Cell::empty(), Cell::decimal(t.value(u"litros"_qs)),
                Cell::decimal(t.value(u"abast"_qs), 0), Cell::decimal(t.value(u"km_abast"_qs), 0), Cell::empty()};
        for (const QString &e : kExpenses)
            row << Cell::decimal(t.value(e));
        row << Cell::decimal(total) << Cell::decimal(t.value(u"custo_km"_qs).rounded(2));
        sheet.total(row);
    };

    ReportWalk walk;
    // The header prints the sector code and name at column 1 and the acronym at column 55, moves
    // on and heads the columns. The footer prints the sector totals, skips two lines and draws a
    // '=' rule unless that skip turned the page.
    walk.group({.key = ReportGroup::byColumn(u"ve_setor"_qs),
                .header = [&](const ReportRow &r) {
                    p.Imp(frame.linha(), 1, r.text(u"ve_setor"_qs) + u" - "_qs + r.text(u"st_nome"_qs));
                    p.Imp(frame.linha(), 55, r.text(u"st_sigla"_qs));
                    frame.advance(2, 59);
                    columnHeading();
                    sheet.group({Cell::text(r.text(u"ve_setor"_qs) + u" - "_qs + r.text(u"st_nome"_qs)),
                                 Cell::text(r.text(u"st_sigla"_qs))});
                },
                .footer = [&](const ReportRow &, const Totals &t) {
                    totals(u"--- Total do Setor ---"_qs, t, true);
                    frame.setLinha(frame.linha() + 2);
                    if (!frame.breakIfPast()) {
                        p.Imp(frame.linha(), 1, QString(160, u'='));
                        frame.setLinha(frame.linha() + 1);
                    }
                }});
    walk.detail([&](const ReportRow &v) {
        // A vehicle without sums gets zero figures through figuresOf().
        const Figures f = figuresOf(somas.firstOf(v.text(u"ve_cod"_qs)));
        // Types controlled by "H" get their consumption as litres per hour.
        const bool porHora = v.text(u"tv_contr"_qs) == u"H";
        const Decimal velocidade = velocidadeMedia(f);
        const Decimal consumo = consumoMedio(f, porHora);
        const Decimal custo = custoKm(f);
        const QString placa = v.text(u"ve_letra_placa"_qs) + u'-' + v.text(u"ve_nro_placa"_qs);
        // The page turns before a block starts, so a block's first line is never split from its
        // figures.
        if (frame.breakIfPast())
            columnHeading();
        const int l = frame.linha();
        p.Imp(l, 5, v.text(u"ve_nro"_qs));
        p.Imp(l, 15, v.text(u"ve_modelo"_qs));
        p.ImpD(l, 68, formatNumber(u",#0"_qs, f.km));
        p.ImpD(l, 74, formatNumber(u",#0"_qs, f.dias));
        p.ImpD(l, 86, money(velocidade));
        p.ImpD(l, 97, money(f.litros));
        p.ImpD(l, 103, formatNumber(u",#0"_qs, f.abast));
        p.ImpD(l, 115, formatNumber(u",#0"_qs, f.kmAbast));
        p.ImpD(l, 127, money(consumo));
        // With expenses itemised, a block has seven lines: the figures with Combust. on the first,
        // the other four expenses below with the plate beside Manute., then Total and Km-Rodado.
        // Without itemising, Total shares the first line and the plate goes beside Km-Rodado, two
        // lines in all.
        if (especificar) {
            const QStringList labels{u"Combust."_qs, u"Manute."_qs, u"Licenc."_qs, u"Multas"_qs, u"Seguros"_qs};
            for (int i = 0; i < labels.size(); ++i) {
                if (i > 0)
                    nextLine();
                if (i == 1)
                    p.Imp(frame.linha(), 15, placa);
                p.Imp(frame.linha(), 132, labels.at(i));
                p.ImpD(frame.linha(), 160, money(f.despesas.at(i)));
            }
            nextLine();
        }
        p.ImpF(frame.linha(), 132, u"Total ->"_qs, textstyle::Bold);
        p.ImpD(frame.linha(), 160, money(f.total()), textstyle::Bold);
        nextLine();
        if (!especificar)
            p.Imp(frame.linha(), 15, placa);
        p.ImpF(frame.linha(), 132, u"Km-Rodado ->"_qs, textstyle::Bold);
        p.ImpD(frame.linha(), 160, money(custo), textstyle::Bold);
        frame.setLinha(frame.linha() + 1);
        if (frame.linha() < 63) {
            p.Imp(frame.linha(), 5, QString(155, u'-'));
            frame.setLinha(frame.linha() + 1);
        } else {
            frame.printer().NovaPagina();
            columnHeading();
        }
        // These keys feed the totals lambda, and custo_km accumulates the vehicle's cost per
        // kilometre.
        walk.add(u"km"_qs, f.km);
        walk.add(u"dias"_qs, f.dias);
        walk.add(u"minutos"_qs, f.minutos);
        walk.add(u"litros"_qs, f.litros);
        walk.add(u"abast"_qs, f.abast);
        walk.add(u"km_abast"_qs, f.kmAbast);
        for (int i = 0; i < kExpenses.size(); ++i)
            walk.add(kExpenses.at(i), f.despesas.at(i));
        walk.add(u"custo_km"_qs, custo);
        // Holds the same figures as the printed line, with the ratios rounded to two places.
        Row row{Cell::text(v.text(u"ve_setor"_qs)), Cell::text(v.text(u"ve_nro"_qs)), Cell::text(v.text(u"ve_modelo"_qs)),
                Cell::text(placa), Cell::decimal(f.km, 0), Cell::decimal(f.dias, 0), Cell::decimal(velocidade.rounded(2)),
                Cell::decimal(f.litros), Cell::decimal(f.abast, 0), Cell::decimal(f.kmAbast, 0),
                Cell::decimal(consumo.rounded(2))};
        for (const Decimal &d : f.despesas)
            row << Cell::decimal(d);
        row << Cell::decimal(f.total()) << Cell::decimal(custo.rounded(2));
        sheet.detail(row);
    });
    walk.end([&](const Totals &t) { totals(u"--- Total Geral ---"_qs, t, false); });
    // Runs the walk over the vehicles in ler()'s order; the Total Geral block prints after the
    // last sector.
    walk.run(m_veiculos);
}

} // namespace zedera::reports
