/*
 * Prints the maintenance records whose entry date falls in a chosen period, optionally limited to
 * one vehicle and one cause, followed by a per-material summary. describe() builds the selection
 * panel, and verificar() checks it. ler() reads three row sets: the records, their items, and the
 * same items ordered by material. cabecalho() heads each page, and compor() prints every record
 * with its items and then the summary. ler() must run first, because it sets m_veiculo and
 * m_causa, which conditions(), bindChoice() and cabecalho() read, and because it refuses an empty
 * period, which lets cabecalho() take m_records.first().
 */
#include "reports/manutencao/TF_Relat_Manut.h"

#include "reports/framework/ReportGroups.h"
#include "reports/framework/ReportText.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/format/Format.h"

namespace zedera::reports {

using registry::FieldKind;
using sheet::Cell;
using sheet::Row;

namespace {

// The two bold heading lines cabecalho() prints at column 1 between the '=' rules, one for each of
// the two lines printRecord() writes per record.
const QString kHeading1 = u"Ano   Seq.  Veículo                                              Motorista        Dt. Entrada  "
                          "      Dt. Saída         Qt. Hrs    Kilometagem      Valor total  "_qs;
const QString kHeading2 = u"            Tipo                Situação                   Causa                              "
                          "       Fornecedor                                                 "_qs;
// The bold heading of a record's item block, which printRecord() prints at column 13 above a rule
// of 147 dashes.
const QString kItems = u"Item   Material                                                                              "
                       "                          Quantidade           Valor  "_qs;
// The summary heading on the page where the summary starts; kSummary2 is reprinted after every
// page break inside the summary and differs only in the spacing before "Valor".
const QString kSummary1 = u"Material                                                               Quantidade          "
                          "     Valor                                                           "_qs;
const QString kSummary2 = u"Material                                                               Quantidade          "
                          "          Valor                                                      "_qs;
// Shared by item quantities and by the per-material and grand totals of the summary.
const QString kQuant = u"###,##0.00;0.00"_qs;

// The stored letter of a maintenance's type or situation as its text; nothing for another letter.
QString tipo(const QString &code)
{
    // Built once, on the first call; QHash::value gives an empty QString for a key not in the
    // table.
    static const QHash<QString, QString> texts{
        {u"M"_qs, u"Mecânico"_qs}, {u"E"_qs, u"Elétrico"_qs}, {u"F"_qs, u"Funilaria/Pintura"_qs}};
    return texts.value(code);
}

// Same scheme as tipo(), applied to the situation letter.
QString situacao(const QString &code)
{
    static const QHash<QString, QString> texts{
        {u"P"_qs, u"Parado"_qs}, {u"C"_qs, u"Funcionamento crítico"_qs}, {u"R"_qs, u"Reformar"_qs}};
    return texts.value(code);
}

// Joins year, sequence and vehicle with '/'. With prefix "mtv" it reads mtv_ano, mtv_seq and
// mtv_veic of a record; with "imtv" it reads the same three fields of an item. For example, year
// 24, sequence 12 and vehicle 7 give "24/12/7" for both, which is how a record finds its items.
QString key(const ReportRow &r, const QString &prefix)
{
    return r.text(prefix + u"_ano"_qs) + u'/' + r.text(prefix + u"_seq"_qs) + u'/' + r.text(prefix + u"_veic"_qs);
}

// Date text, a '-', then the first five characters of the time text, so a time shown as 08:30:00
// appears as 08:30.
QString momento(const ReportRow &r, const QString &date, const QString &time)
{
    return formatDate(r.date(date)) + u'-' + formatTime(r.time(time)).left(5);
}

} // namespace

// The base window is built from describe(), so the panel and the sheet title come from there.
TF_Relat_Manut::TF_Relat_Manut(const registry::RegistryEnvironment &environment, QWidget *parent)
    : ReportWindow(describe(), environment, parent)
{
}

// The radio t_resumo starts on item 1, "NÃO", so by default the records are printed as well as the
// summary.
ReportDescriptor TF_Relat_Manut::describe()
{
    return {.className = u"TF_Relat_Manut"_qs,
            .caption = u"G.K - Relatório de Manutenção"_qs,
            .fields = periodFields(u"t_dt_ini"_qs, u"t_dt_fin"_qs)
                      << vehicleField(u"t_veic"_qs, u"Veículo"_qs, u"Número do veículo não está cadastrado."_qs)
                      << codeField(u"t_causa"_qs, u"Causa"_qs, u"Código da causa não está cadastrado."_qs,
                                   u"select cm_cod from vkl_causa_manut where cm_cod = :p_cod"_qs,
                                   &registry::pickFromRegistry<registry::TF_Cad_Causa_Manut>)
                      << registry::FieldSpec{.name = u"t_resumo"_qs, .label = u" Somente resumo "_qs,
                                             .kind = FieldKind::Radio, .items = {u"SIM"_qs, u"NÃO"_qs},
                                             .radioColumns = 2, .span = 2},
            .panelColumns = 2,
            .initialItems = {{u"t_resumo"_qs, 1}},
            .sheetTitle = u"Manutenção"_qs};
}

// The period is checked first; the remaining fields are checked only when it passes.
bool TF_Relat_Manut::verificar()
{
    return checkPeriod(u"t_dt_ini"_qs, u"t_dt_fin"_qs) && selection().checkFields();
}

// The same text is appended to all three statements in ler(). A code of 0 means nothing was chosen
// and adds no condition. The tests match those in bindChoice(), so a placeholder is bound only
// when it appears in the statement.
QString TF_Relat_Manut::conditions() const
{
    QString sql;
    if (m_veiculo > 0)
        sql += u" and mtv_veic = :p_veic"_qs;
    if (m_causa > 0)
        sql += u" and mtv_causa = :p_causa"_qs;
    return sql;
}

// The period is always bound; the vehicle and the cause are bound only under the same > 0 tests
// that conditions() uses.
void TF_Relat_Manut::bindChoice(Query &q) const
{
    q.bind(u":p_dt_ini"_qs, date(u"t_dt_ini"_qs)).bind(u":p_dt_fin"_qs, date(u"t_dt_fin"_qs));
    if (m_veiculo > 0)
        q.bind(u":p_veic"_qs, m_veiculo);
    if (m_causa > 0)
        q.bind(u":p_causa"_qs, m_causa);
}

bool TF_Relat_Manut::ler()
{
    // Must be read before conditions() builds the statements below.
    m_veiculo = code(u"t_veic"_qs);
    m_causa = code(u"t_causa"_qs);

    // The joins are plain equalities, so a record whose driver, cause, vehicle or supplier has no
    // matching row is left out. The rows are ordered by vehicle, then entry date and time, which
    // is the order printRecord() runs in.
    Query records(transacao(),
                  u"select mtv_ano, mtv_seq, mtv_veic, ve_nro, ve_modelo, mo_apelido, mtv_causa, cm_descr, mtv_tipo, "
                  "mtv_situa, mtv_dt_entr, mtv_hr_entr, mtv_dt_saida, mtv_hr_saida, mtv_hrs_manut, mtv_km, mtv_especif, "
                  "mtv_vr_total, fo_nome from vkl_manut_veic, vkl_veiculos, vkl_causa_manut, vkl_motoristas, "
                  "fornecedores where mtv_dt_entr between :p_dt_ini and :p_dt_fin and mtv_veic = ve_cod and "
                  "mtv_motorista = mo_cod and mtv_causa = cm_cod and mtv_forn = fo_cod"_qs
                      + conditions() + u" order by mtv_veic, mtv_dt_entr, mtv_hr_entr"_qs);
    bindChoice(records);
    m_records = ReportRows::read(records);
    // When refused, focus goes to the start date, and neither items nor summary are read.
    if (m_records.isEmpty())
        return refuse(u"Nenhum registro encontrado nestas condições."_qs, u"t_dt_ini"_qs);

    // The items of every record of the period at once, found by their record when it prints.
    Query items(transacao(),
                u"select vkl_itens_manut_veic.*, mt_descricao from vkl_manut_veic, vkl_itens_manut_veic, material "
                "where mtv_dt_entr between :p_dt_ini and :p_dt_fin"_qs
                    + conditions()
                    + u" and mtv_ano = imtv_ano and mtv_seq = imtv_seq and mtv_veic = imtv_veic and imtv_material = "
                      "mt_codigo order by imtv_ano, imtv_seq, imtv_veic, imtv_item"_qs);
    // The item statement carries the same conditions, so it holds exactly the items of the records
    // just read.
    bindChoice(items);
    m_items = ReportRows::read(items);

    // Reads the same items again, ordered by material, so that printSummary() meets each material
    // as one consecutive run. It is read even when only the summary is printed.
    Query summary(transacao(),
                  u"select mtv_dt_entr, mtv_dt_saida, imtv_item, imtv_material, mt_descricao, imtv_quant, imtv_valor "
                  "from vkl_manut_veic, vkl_itens_manut_veic, material where mtv_dt_entr between :p_dt_ini and "
                  ":p_dt_fin"_qs
                      + conditions()
                      + u" and mtv_ano = imtv_ano and mtv_seq = imtv_seq and mtv_veic = imtv_veic and imtv_material = "
                        "mt_codigo order by imtv_material"_qs);
    bindChoice(summary);
    m_summary = ReportRows::read(summary);
    return true;
}

// The page number is not used; 12 is the first line left for detail.
int TF_Relat_Manut::cabecalho(TextPrinter &p, int)
{
    printTitles(p, {{4, u"Relatório de Manutenção"_qs, false},
                    {5, u"Período.: "_qs + text(u"t_dt_ini"_qs) + u"  a  "_qs + text(u"t_dt_fin"_qs), false}});
    // Since the conditions restrict every record to the chosen vehicle and cause, the first
    // record's fields name them. When nothing was chosen, only the label is printed.
    const ReportRow first = m_records.first();
    p.ImpF(7, 1, u"Veículo.:"_qs, textstyle::Bold);
    if (m_veiculo > 0)
        p.Imp(7, 12, first.text(u"ve_nro"_qs) + u" - "_qs + first.text(u"ve_modelo"_qs));
    p.ImpF(7, 80, u"Causa.:"_qs, textstyle::Bold);
    if (m_causa > 0)
        p.Imp(7, 89, first.text(u"mtv_causa"_qs) + u" - "_qs + first.text(u"cm_descr"_qs));
    p.Imp(8, 1, QString(160, u'='));
    p.ImpF(9, 1, kHeading1, textstyle::Bold);
    p.ImpF(10, 1, kHeading2, textstyle::Bold);
    p.Imp(11, 1, QString(160, u'='));
    return 12;
}

// The 19 sheet columns are the 14 record columns followed by the 5 item columns.
void TF_Relat_Manut::compor(PageFrame &frame, ReportSheet &sheet)
{
    sheet.setColumns({u"Ano"_qs, u"Seq."_qs, u"Veículo"_qs, u"Modelo"_qs, u"Motorista"_qs, u"Entrada"_qs,
                      u"Saída"_qs, u"Qt. Hrs"_qs, u"Km"_qs, u"Valor total"_qs, u"Tipo"_qs, u"Situação"_qs,
                      u"Causa"_qs, u"Fornecedor"_qs, u"Item"_qs, u"Material"_qs, u"Descrição"_qs,
                      u"Quantidade"_qs, u"Valor"_qs});
    // Index 0 is "SIM", summary only, so the records are printed only when "NÃO" is chosen.
    if (selection().itemIndex(u"t_resumo"_qs) != 0) {
        // The items are indexed by their "imtv" key, and printRecord() looks them up with the
        // record's "mtv" key.
        const RowIndex items(m_items, [](const ReportRow &r) { return key(r, u"imtv"_qs); });
        for (const ReportRow r : m_records)
            printRecord(frame, sheet, r, items);
    }
    // Printed in both modes.
    printSummary(frame, sheet);
}

void TF_Relat_Manut::printRecord(PageFrame &frame, ReportSheet &sheet, const ReportRow &r, const RowIndex &items)
{
    TextPrinter &p = frame.printer();
    // The hours get two decimal places and are then cut to five characters, so from three integer
    // digits on the last decimal is lost. The same text goes to the sheet.
    const QString horas = formatNumber(u"0.00"_qs, r.decimal(u"mtv_hrs_manut"_qs)).left(5);
    p.Imp(frame.linha(), 1, r.text(u"mtv_ano"_qs));
    p.ImpD(frame.linha(), 11, r.text(u"mtv_seq"_qs));
    p.ImpD(frame.linha(), 20, r.text(u"ve_nro"_qs), textstyle::Bold);
    p.Imp(frame.linha(), 22, r.text(u"ve_modelo"_qs));
    p.Imp(frame.linha(), 66, r.text(u"mo_apelido"_qs));
    p.Imp(frame.linha(), 83, momento(r, u"mtv_dt_entr"_qs, u"mtv_hr_entr"_qs));
    p.Imp(frame.linha(), 102, momento(r, u"mtv_dt_saida"_qs, u"mtv_hr_saida"_qs));
    p.Imp(frame.linha(), 120, horas);
    p.Imp(frame.linha(), 131, formatNumber(u",#0"_qs, r.integer(u"mtv_km"_qs)));
    p.ImpVal(frame.linha(), 149, u"###,##0.00;;0.00"_qs, r.decimal(u"mtv_vr_total"_qs));
    // The second line of the record carries type, situation, cause and supplier.
    frame.advance(1);
    p.Imp(frame.linha(), 13, tipo(r.text(u"mtv_tipo"_qs)));
    p.Imp(frame.linha(), 33, situacao(r.text(u"mtv_situa"_qs)));
    p.Imp(frame.linha(), 60, r.text(u"cm_descr"_qs));
    p.Imp(frame.linha(), 102, r.text(u"fo_nome"_qs));
    // One group row with 14 cells, one for each record column of the sheet.
    sheet.group({Cell::whole(r.integer(u"mtv_ano"_qs)), Cell::whole(r.integer(u"mtv_seq"_qs)),
                 Cell::text(r.text(u"ve_nro"_qs)), Cell::text(r.text(u"ve_modelo"_qs)),
                 Cell::text(r.text(u"mo_apelido"_qs)), Cell::text(momento(r, u"mtv_dt_entr"_qs, u"mtv_hr_entr"_qs)),
                 Cell::text(momento(r, u"mtv_dt_saida"_qs, u"mtv_hr_saida"_qs)), Cell::text(horas),
                 Cell::whole(r.integer(u"mtv_km"_qs)), Cell::decimal(r.decimal(u"mtv_vr_total"_qs)),
                 Cell::text(tipo(r.text(u"mtv_tipo"_qs))), Cell::text(situacao(r.text(u"mtv_situa"_qs))),
                 Cell::text(r.text(u"cm_descr"_qs)), Cell::text(r.text(u"fo_nome"_qs))});

    // The work description wrapped by textLines(); the block is skipped when it yields no line.
    const QStringList especif = textLines(r.text(u"mtv_especif"_qs) + u' ', 5, 136, 137);
    if (!especif.isEmpty()) {
        frame.advance(2);
        p.ImpF(frame.linha(), 13, u"Especif.:"_qs, textstyle::Bold);
        // The first line goes beside the label, and each later line one line lower.
        for (int i = 0; i < especif.size(); ++i) {
            if (i > 0)
                frame.advance(1);
            p.Imp(frame.linha(), 23, especif.at(i));
        }
    }

    frame.advance(2, 60);
    p.ImpF(frame.linha(), 13, kItems, textstyle::Bold);
    // The dash rule goes on the line under the heading, then the line moves two on, past both.
    p.Imp(frame.linha() + 1, 13, QString(147, u'-'));
    frame.setLinha(frame.linha() + 2);
    // Yields the record's items in item order, since the statement is sorted by item within each
    // record.
    for (const ReportRow &item : items.rowsOf(key(r, u"mtv"_qs))) {
        // Checked before each item, so a long item list can run onto a new page.
        frame.breakIfPast();
        p.ImpD(frame.linha(), 17, item.text(u"imtv_item"_qs), textstyle::Bold);
        p.ImpD(frame.linha(), 29, item.text(u"imtv_material"_qs));
        p.Imp(frame.linha(), 30, item.text(u"mt_descricao"_qs));
        p.ImpVal(frame.linha(), 132, kQuant, item.decimal(u"imtv_quant"_qs));
        p.ImpVal(frame.linha(), 145, u"##,###,##0.00;0.00"_qs, item.decimal(u"imtv_valor"_qs));
        frame.setLinha(frame.linha() + 1);
        // Starting at 14 places the five cells under Item, Material, Descrição, Quantidade and
        // Valor, after the record's columns.
        Row row(14);
        row << Cell::whole(item.integer(u"imtv_item"_qs)) << Cell::whole(item.integer(u"imtv_material"_qs))
            << Cell::text(item.text(u"mt_descricao"_qs)) << Cell::decimal(item.decimal(u"imtv_quant"_qs))
            << Cell::decimal(item.decimal(u"imtv_valor"_qs));
        sheet.detail(row);
    }
    frame.setLinha(frame.linha() + 1);
    if (frame.linha() < 63) {
        p.Imp(frame.linha(), 1, QString(160, u'='));
        frame.setLinha(frame.linha() + 1);
    } else {
        p.NovaPagina();
    }
}

void TF_Relat_Manut::printSummary(PageFrame &frame, ReportSheet &sheet)
{
    TextPrinter &p = frame.printer();
    frame.advance(2);
    p.ImpF(frame.linha(), 1, u"RESUMO POR ITEM"_qs, textstyle::Bold);
    frame.advance(2, 60);
    p.ImpF(frame.linha(), 1, kSummary1, textstyle::Bold);
    p.Imp(frame.linha() + 1, 1, QString(160, u'-'));
    frame.setLinha(frame.linha() + 2);

    // The walk groups the summary rows by material. The detail callback adds each row's quantity
    // and value to the running totals. The footer prints one material with the totals of its run,
    // and the end callback prints the totals over all rows. All of this relies on ler() ordering
    // m_summary by imtv_material.
    ReportWalk walk;
    walk.group({.key = ReportGroup::byColumn(u"imtv_material"_qs),
                .footer = [&](const ReportRow &r, const Totals &t) {
                    // When the check opens a new page, the summary heading and its rule are
                    // repeated before the material line.
                    if (frame.breakIfPast()) {
                        p.ImpF(frame.linha() + 1, 1, kSummary2, textstyle::Bold);
                        p.Imp(frame.linha() + 2, 1, QString(160, u'-'));
                        frame.setLinha(frame.linha() + 3);
                    }
                    p.ImpD(frame.linha(), 9, r.text(u"imtv_material"_qs));
                    p.Imp(frame.linha(), 11, r.text(u"mt_descricao"_qs));
                    p.ImpVal(frame.linha(), 72, kQuant, t.value(u"quant"_qs));
                    p.ImpVal(frame.linha(), 97, kQuant, t.value(u"valor"_qs));
                    frame.setLinha(frame.linha() + 1);
                    // Starts at 15 so the material falls under Material and its totals under
                    // Quantidade and Valor.
                    Row row(15);
                    row << Cell::whole(r.integer(u"imtv_material"_qs)) << Cell::text(r.text(u"mt_descricao"_qs))
                        << Cell::decimal(t.value(u"quant"_qs)) << Cell::decimal(t.value(u"valor"_qs));
                    sheet.total(row);
                }});
    walk.detail([&](const ReportRow &r) {
        walk.add(u"quant"_qs, r.decimal(u"imtv_quant"_qs));
        walk.add(u"valor"_qs, r.decimal(u"imtv_valor"_qs));
    });
    // The grand totals sit under a rule that spans the quantity and value columns.
    walk.end([&](const Totals &t) {
        frame.advance(1, 60);
        p.Imp(frame.linha(), 72, QString(65, u'-'));
        frame.setLinha(frame.linha() + 1);
        p.ImpF(frame.linha(), 52, u"Totais....:"_qs, textstyle::Bold);
        p.ImpVal(frame.linha(), 72, kQuant, t.value(u"quant"_qs));
        p.ImpVal(frame.linha(), 97, kQuant, t.value(u"valor"_qs));
        // Starts at 16 so the label falls under Descrição and the totals under Quantidade and
        // Valor.
        Row row(16);
        row << Cell::text(u"Totais"_qs) << Cell::decimal(t.value(u"quant"_qs)) << Cell::decimal(t.value(u"valor"_qs));
        sheet.total(row);
    });
    walk.run(m_summary);
}

} // namespace zedera::reports
