/*
 * Prints the state report of the administration's own vehicles, grouped by sector. ler reads every
 * row of statement into m_rows once. cabecalho prints the page heading and returns the first line
 * free for data. compor walks the rows: per sector it prints a heading, two lines per vehicle and
 * a footer with the count and the average state, then ends with the same totals for the whole
 * company. The same values go in parallel to a spreadsheet sheet, one cell per column declared at
 * the start of compor.
 */
#include "reports/estado/TF_Relat_Est_Korva.h"

#include "reports/framework/ReportGroups.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "platform/format/Format.h"

namespace zedera::reports {

using sheet::Cell;

namespace {

// These are the two heading lines printed under each sector's name, at column 8; their labels line
// up with the columns the detail prints at.
const QString kSectorHeading1 = QStringLiteral(
    "Veículo  Modelo                                    Placa      Tipo Veículo                Motorista        "
    "Combustível                      Aquisição    ");
const QString kSectorHeading2 = QStringLiteral(
    "         Km-Atual    Estado  Situação          Alienado                                                      "
    "                                            ");
// The bold heading of every page, printed between two rules of 160 "=".
const QString kPageHeading = QStringLiteral(
    "Setor                                                 Sigla                                                   "
    "                                                  ");

// "00 - Ativo" to "04 - Outros" by the stored number; nothing for any other value.
QString baixa(const QString &stored)
{
    bool ok = false;
    // A text that is not a number, or a number outside the list, gives empty text; "02", for
    // instance, gives item 2.
    const int i = stored.toInt(&ok);
    const QStringList &items = fleet::TF_Cad_Veic::baixas();
    return ok && i >= 0 && i < items.size() ? items.at(i) : QString();
}

} // namespace

TF_Relat_Est_Korva::TF_Relat_Est_Korva(const registry::RegistryEnvironment &environment, QWidget *parent)
    : ReportWindow(describe(), environment, parent)
{
}

ReportDescriptor TF_Relat_Est_Korva::describe()
{
    return {.className = QStringLiteral("TF_Relat_Est_Korva"),
            .caption = QStringLiteral("G.K - Relatório do estado da Korva"),
            .panelCaption = QStringLiteral("Emissão do estado da Korva"),
            .zoom = 75,
            .sheetTitle = QStringLiteral("Estado da Korva")};
}

QString TF_Relat_Est_Korva::statement()
{
    // Only the administration's own vehicles (ownership "01"); a vehicle lacking its fuel, type,
    // standard driver, sector of its year or project is left out by the joins. Within a sector
    // the vehicles follow their fleet numbers, so two printings of the same fleet agree.
    return QStringLiteral(
        "select vkl_veiculos.*, tc_descr, tv_descr, mo_apelido, st_nome, st_sigla, pra_descr from vkl_veiculos, "
        "vkl_tipo_combust, vkl_tipo_veic, vkl_motoristas, setores, proj_almoxarifado where ve_tipo_combust = tc_cod "
        "and ve_tipo_veic = tv_cod and ve_motorista_padrao = mo_cod and ve_ano_setor = st_exerc and ve_setor = "
        "st_cod and ve_proj = pra_proj and ve_sproj = pra_sproj and ve_pertence = '01' order by ve_setor, ve_nro");
}

bool TF_Relat_Est_Korva::ler()
{
    Query q(transacao(), statement());
    m_rows = ReportRows::read(q);
    if (m_rows.isEmpty()) {
        // Tells the user there is nothing to print and returns false.
        dialogs().information(QStringLiteral("Nenhum veículo cadastrado."), environment().titulo);
        return false;
    }
    return true;
}

int TF_Relat_Est_Korva::cabecalho(TextPrinter &p, int)
{
    printTitles(p, {{4, QStringLiteral("Relatório do estado da Korva"), false}});
    p.Imp(6, 1, QString(160, u'='));
    p.ImpF(7, 1, kPageHeading, textstyle::Bold);
    p.Imp(8, 1, QString(160, u'='));
    return 9;
}

void TF_Relat_Est_Korva::compor(PageFrame &frame, ReportSheet &sheet)
{
    TextPrinter &p = frame.printer();
    // Declares fourteen columns; every detail row fills all of them in this order.
    sheet.setColumns({QStringLiteral("Setor"), QStringLiteral("Nome do setor"), QStringLiteral("Sigla"),
                      QStringLiteral("Veículo"), QStringLiteral("Modelo"), QStringLiteral("Placa"),
                      QStringLiteral("Tipo veículo"), QStringLiteral("Motorista"), QStringLiteral("Combustível"),
                      QStringLiteral("Aquisição"), QStringLiteral("Km atual"), QStringLiteral("Estado"),
                      QStringLiteral("Situação"), QStringLiteral("Alienado")});
    // The figure beside each count is the average state of the vehicles counted.
    const auto average = [](const Totals &t) {
        // For three vehicles at 80, 90 and 100, the sum 270 over 3 rows prints 90.00%.
        return formatQuotient(QStringLiteral(",#0.00%"), t.value(QStringLiteral("estado")), Decimal(t.rows()));
    };
    const auto averageCell = [](const Totals &t) {
        // The sheet gets the same quotient rounded to two places, or an empty cell when dividedBy
        // gives nothing.
        const std::optional<Decimal> a = t.value(QStringLiteral("estado")).dividedBy(Decimal(t.rows()));
        return a ? Cell::decimal(a->rounded(2)) : Cell::empty();
    };

    ReportWalk walk;
    // statement orders the rows by ve_setor, so each sector forms one run and therefore one group.
    walk.group({.key = ReportGroup::byColumn(QStringLiteral("ve_setor"), 8),
                .header = [&](const ReportRow &r) {
                    frame.breakIfPast();
                    p.Imp(frame.linha(), 1, r.text(QStringLiteral("ve_setor")) + QStringLiteral(" - ")
                                                + r.text(QStringLiteral("st_nome")));
                    p.Imp(frame.linha(), 55, r.text(QStringLiteral("st_sigla")));
                    frame.advance(2, 59);
                    p.ImpF(frame.linha(), 8, kSectorHeading1, textstyle::Bold);
                    p.ImpF(frame.linha() + 1, 8, kSectorHeading2, textstyle::Bold);
                    p.Imp(frame.linha() + 2, 8, QString(153, u'-'));
                    // The headings take three lines, two of labels and one rule, and the details
                    // start below them.
                    frame.setLinha(frame.linha() + 3);
                    // The group row carries the sector code, name and acronym, the sheet's first
                    // three columns.
                    sheet.group({Cell::text(r.text(QStringLiteral("ve_setor"))),
                                 Cell::text(r.text(QStringLiteral("st_nome"))),
                                 Cell::text(r.text(QStringLiteral("st_sigla")))});
                },
                .footer = [&](const ReportRow &, const Totals &t) {
                    frame.breakIfPast(60);
                    p.Imp(frame.linha(), 8, QString(153, u'-'));
                    frame.setLinha(frame.linha() + 1);
                    p.ImpF(frame.linha(), 8, QStringLiteral("Total de veículos do Setor ->"), textstyle::Bold);
                    // The sector's vehicle count goes at column 38 and its average state at column
                    // 63.
                    p.Imp(frame.linha(), 38, formatNumber(QStringLiteral(",#0"), t.rows()));
                    p.ImpF(frame.linha(), 45, QStringLiteral("Correspondem a ->"), textstyle::Bold);
                    p.Imp(frame.linha(), 63, average(t));
                    frame.advance(1);
                    p.Imp(frame.linha(), 1, QString(160, u'='));
                    frame.setLinha(frame.linha() + 1);
                    // The count sits in the fourth cell, under "Veículo", and the average in the
                    // twelfth, under "Estado".
                    sheet.total({Cell::text(QStringLiteral("Total de veículos do Setor")), Cell::empty(),
                                 Cell::empty(), Cell::whole(t.rows()), Cell::empty(), Cell::empty(), Cell::empty(),
                                 Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(), averageCell(t)});
                }});
    walk.detail([&](const ReportRow &r) {
        frame.breakIfPast();
        // The plate is letters, a dash, then the number; type and fuel are a code, " - ", then a
        // description. The same texts go to the page and to the sheet.
        const QString plate = r.text(QStringLiteral("ve_letra_placa")) + u'-' + r.text(QStringLiteral("ve_nro_placa"));
        const QString type = r.text(QStringLiteral("ve_tipo_veic")) + QStringLiteral(" - ") + r.text(QStringLiteral("tv_descr"));
        const QString fuel =
            r.text(QStringLiteral("ve_tipo_combust")) + QStringLiteral(" - ") + r.text(QStringLiteral("tc_descr"));
        const Decimal estado = r.decimal(QStringLiteral("ve_estado"));
        p.ImpD(frame.linha(), 15, r.text(QStringLiteral("ve_nro")), textstyle::Bold);
        p.Imp(frame.linha(), 17, r.text(QStringLiteral("ve_modelo")));
        p.Imp(frame.linha(), 59, plate);
        p.Imp(frame.linha(), 70, type);
        p.Imp(frame.linha(), 98, r.text(QStringLiteral("mo_apelido")));
        p.Imp(frame.linha(), 115, fuel);
        p.Imp(frame.linha(), 148, formatDate(r.date(QStringLiteral("ve_dt_aquis"))));
        // The first line holds number, model, plate, type, driver, fuel and acquisition date. The
        // second holds kilometres, state, situation and alienation date.
        frame.advance(1);
        p.Imp(frame.linha(), 17, formatNumber(QStringLiteral(",#0"), r.integer(QStringLiteral("ve_km_atual"))));
        p.Imp(frame.linha(), 29, formatNumber(QStringLiteral(",#0.00%"), estado));
        p.Imp(frame.linha(), 37, baixa(r.text(QStringLiteral("ve_baixa"))));
        p.Imp(frame.linha(), 55, formatDate(r.date(QStringLiteral("ve_dt_alienacao"))));
        // Moves down two lines, leaving a blank line between vehicles.
        frame.setLinha(frame.linha() + 2);
        // Adds the state to the "estado" total, which average and averageCell divide by the row
        // count.
        walk.add(QStringLiteral("estado"), estado);
        sheet.detail({Cell::text(r.text(QStringLiteral("ve_setor"))), Cell::text(r.text(QStringLiteral("st_nome"))),
                      Cell::text(r.text(QStringLiteral("st_sigla"))), Cell::text(r.text(QStringLiteral("ve_nro"))),
                      Cell::text(r.text(QStringLiteral("ve_modelo"))), Cell::text(plate), Cell::text(type),
                      Cell::text(r.text(QStringLiteral("mo_apelido"))), Cell::text(fuel),
                      Cell::date(r.date(QStringLiteral("ve_dt_aquis"))),
                      Cell::whole(r.integer(QStringLiteral("ve_km_atual"))), Cell::decimal(estado),
                      Cell::text(baixa(r.text(QStringLiteral("ve_baixa")))),
                      Cell::date(r.date(QStringLiteral("ve_dt_alienacao")))});
    });
    // After the last sector, prints the same count and average taken over all rows, two columns
    // further right than the sector footer's.
    walk.end([&](const Totals &t) {
        frame.breakIfPast();
        p.ImpF(frame.linha(), 8, QStringLiteral("Total de veículos da Empresa ->"), textstyle::Bold);
        p.Imp(frame.linha(), 40, formatNumber(QStringLiteral(",#0"), t.rows()));
        p.ImpF(frame.linha(), 47, QStringLiteral("Correspondem a ->"), textstyle::Bold);
        p.Imp(frame.linha(), 65, average(t));
        sheet.total({Cell::text(QStringLiteral("Total de veículos da Empresa")), Cell::empty(), Cell::empty(),
                     Cell::whole(t.rows()), Cell::empty(), Cell::empty(), Cell::empty(), Cell::empty(),
                     Cell::empty(), Cell::empty(), Cell::empty(), averageCell(t)});
    });
    // run drives the callbacks above; ler must have filled m_rows before compor is called.
    walk.run(m_rows);
}

} // namespace zedera::reports
