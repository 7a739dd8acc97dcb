/*
 * Builds the lubrication control report. ler runs one query for the selected records and a second
 * query for their items, then indexes the items by year, number and complement. layout walks the
 * records in the chosen order and prints each record that still has items as a note, with its item
 * lines and a note total. It ends with a grand total. heading prints each page's titles, the
 * selection and the column captions. The printed text and the spreadsheet receive the same rows in
 * step, and layout relies on the rows and index that a successful ler has built.
 */
#include "reports/oficina/RelatLavador.h"

#include "reports/framework/ReportText.h"

#include "platform/format/Format.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>

namespace zedera::reports {

using registry::RegistryEnvironment;

namespace {

// Joins the three key columns with slashes, so the values 7, 15 and A give 7/15/A. Records and
// items are matched on this string, so both callers must name the same three parts in the same
// order.
QString recordKey(const ReportRow &row, const char *ano, const char *nro, const char *compl_)
{
    return row.text(QString::fromLatin1(ano)) + u'/' + row.text(QString::fromLatin1(nro)) + u'/'
           + row.text(QString::fromLatin1(compl_));
}

} // namespace

// A position in this list is a value of ordenar (0 date, 1 sequence, 2 vehicle, 3 driver) and must
// match the orders array in ler.
QStringList LavadorSelecao::ordenarItens()
{
    return {QStringLiteral("Data"), QStringLiteral("Sequência"), QStringLiteral("Veículo"), QStringLiteral("Motorista")};
}

// Index 0 leaves the type unfiltered. Any other index n is bound in ler as the two-digit text of
// n, so 5 (Combustivel) is bound as 05.
QStringList LavadorSelecao::tipoProdutoItens()
{
    return {QStringLiteral("Todos"),       QStringLiteral("Peça"),        QStringLiteral("Serviço"),
            QStringLiteral("Defeito"),     QStringLiteral("Causa"),       QStringLiteral("Combustivel"),
            QStringLiteral("Lubrificante")};
}

RelatLavador::RelatLavador(const RegistryEnvironment &environment, LavadorSelecao selecao)
    : m_env(environment), m_sel(std::move(selecao))
{
}

// Each selection adds its clause only when it is set, and each clause starts with "and" so it can
// follow the fixed join conditions. Both statements in ler share this text, so the items query is
// limited to the same records.
QString RelatLavador::recordConditions() const
{
    QString sql;
    // A record range applies only when seqIni is positive. Year, number and complement are each
    // tested by a separate between, not as one combined key.
    if (m_sel.seqIni > 0)
        sql += QStringLiteral("and cl_ano between :p_ano_ini and :p_ano_fin and cl_nro between "
                              ":p_nro_ini and :p_nro_fin and cl_compl between :p_compl_ini and "
                              ":p_compl_fin ");
    if (m_sel.dtIni.isValid())
        sql += QStringLiteral("and cl_data between :p_dt_ini and :p_dt_fin ");
    if (!m_sel.veic.isEmpty())
        sql += QStringLiteral("and ve_nro = :p_veic ");
    if (!m_sel.motorista.isEmpty())
        sql += QStringLiteral("and cl_motorista = :p_cod ");
    return sql;
}

// Binds exactly the placeholders that recordConditions emitted, under the same tests. Any change
// to one of the two methods has to be made to the other as well.
void RelatLavador::bindRecordConditions(Query &q) const
{
    if (m_sel.seqIni > 0)
        q.bind(QStringLiteral(":p_ano_ini"), m_sel.anoIni)
            .bind(QStringLiteral(":p_ano_fin"), m_sel.anoFin)
            .bind(QStringLiteral(":p_nro_ini"), m_sel.seqIni)
            .bind(QStringLiteral(":p_nro_fin"), m_sel.seqFin)
            .bind(QStringLiteral(":p_compl_ini"), m_sel.complIni)
            .bind(QStringLiteral(":p_compl_fin"), m_sel.complFin);
    if (m_sel.dtIni.isValid())
        q.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    if (!m_sel.veic.isEmpty())
        q.bind(QStringLiteral(":p_veic"), m_sel.veic);
    if (!m_sel.motorista.isEmpty())
        q.bind(QStringLiteral(":p_cod"), m_sel.motorista.toLongLong());
}

bool RelatLavador::ler()
{
    // Records of equal date, vehicle or driver keep the order of their numbers.
    static const QString orders[] = {QStringLiteral("order by cl_data, cl_ano, cl_nro, cl_compl"),
                                     QStringLiteral("order by cl_ano, cl_nro, cl_compl"),
                                     QStringLiteral("order by cl_veic, cl_ano, cl_nro, cl_compl"),
                                     QStringLiteral("order by cl_motorista, cl_ano, cl_nro, cl_compl")};
    Query q(*m_env.transacao,
            QStringLiteral("select vkl_cad_lub.*, mo_nome, ve_nro, ve_modelo from vkl_cad_lub, "
                           "vkl_motoristas, vkl_veiculos where cl_veic = ve_cod and cl_motorista = "
                           "mo_cod ")
                + recordConditions() + orders[std::clamp(m_sel.ordenar, 0, 3)]);
    bindRecordConditions(q);
    m_records = ReportRows::read(q);
    // With no selected record there is nothing to print, and the items statement is never run.
    if (m_records.isEmpty())
        return false;

    // The items of every selected record at once, under the product and its type.
    QString sql = QStringLiteral(
        "select vkl_itens_cad_lub.*, tb_descr from vkl_itens_cad_lub, vkl_tabela, vkl_cad_lub, vkl_motoristas, "
        "vkl_veiculos where icl_tabela = tb_cod and icl_ano = cl_ano and icl_nro = cl_nro and icl_compl = cl_compl "
        "and cl_veic = ve_cod and cl_motorista = mo_cod ") + recordConditions();
    // The product and type filters exist only in the items statement. A record whose items are all
    // excluded is still read, but layout skips it.
    if (!m_sel.produto.isEmpty())
        sql += QStringLiteral("and icl_tabela = :p_prod ");
    if (m_sel.tipoProduto > 0)
        sql += QStringLiteral("and tb_tipo = :p_tipo ");
    sql += QStringLiteral("order by icl_ano, icl_nro, icl_compl, icl_item");
    Query i(*m_env.transacao, sql);
    bindRecordConditions(i);
    if (!m_sel.produto.isEmpty())
        i.bind(QStringLiteral(":p_prod"), m_sel.produto.toLongLong());
    if (m_sel.tipoProduto > 0)
        i.bind(QStringLiteral(":p_tipo"), QStringLiteral("%1").arg(m_sel.tipoProduto, 2, 10, QLatin1Char('0')));
    m_items = ReportRows::read(i);
    // The index groups items by the same year/number/complement string that recordKey gives the
    // records, so layout gets each record's items without another query.
    m_itemsOf = std::make_unique<RowIndex>(m_items, [](const ReportRow &r) { return recordKey(r, "icl_ano", "icl_nro", "icl_compl"); });
    return true;
}

int RelatLavador::heading(TextPrinter &p)
{
    const LavadorSelecao &s = m_sel;
    printTitles(p, 66,
                {{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                 {3, QStringLiteral("ADMINISTRAÇÃO DE KORVA"), true},
                 {4, QStringLiteral("Controle de Lubrificação"), false}});
    // The rule spans the 130 columns of the page; the same width is used for the rules below.
    p.Imp(6, 1, QString(130, u'-'));
    auto pair = [&](int row, int column, const char *label, int valueColumn, const QString &value) {
        p.ImpF(row, column, QString::fromUtf8(label), textstyle::Bold);
        p.Imp(row, valueColumn, value);
    };
    // The heading shows the text fields the window filled in, not the numeric values that were
    // bound.
    pair(7, 1, "Seq..:", 8,
         s.textoSeqIni + u'-' + s.complIni + QStringLiteral("  a  ") + s.textoSeqFin + u'-' + s.complFin);
    pair(7, 36, "Período.:", 46, s.textoDtIni + QStringLiteral("  a  ") + s.textoDtFin);
    pair(7, 75, "Ordenar.:", 85, LavadorSelecao::ordenarItens().value(s.ordenar));
    pair(7, 97, "Tipo produto.:", 112, LavadorSelecao::tipoProdutoItens().value(s.tipoProduto));
    pair(8, 1, "Veículo.:", 11, s.textoVeic + QStringLiteral(" - ") + s.textoModVeic);
    pair(8, 65, "Produto.:", 75, s.textoProduto + QStringLiteral(" - ") + s.textoDescrProd);
    pair(9, 1, "Motorista.:", 13, s.textoMotorista + QStringLiteral(" - ") + s.textoNomeMot);
    p.Imp(11, 1, QString(130, u'-'));
    p.ImpF(12, 1,
           QStringLiteral("Nro da Nota  Data        Veículo                                             Motorista"
                          "                                            "),
           textstyle::Bold);
    p.Imp(13, 1, QString(130, u'='));
    // Rows up to 13 belong to the heading, so detail printing starts at row 14.
    return 14;
}

void RelatLavador::layout(PageFrame &frame, ReportSheet &sheet)
{
    // note reaches the frame and the sheet through these members, so they must be set before any
    // note is printed.
    m_frame = &frame;
    m_sheet = &sheet;
    sheet.setColumns({QStringLiteral("Nro da Nota"), QStringLiteral("Data"), QStringLiteral("Veículo"), QStringLiteral("Motorista"),
                      QStringLiteral("Item"), QStringLiteral("Produto/Serviço"), QStringLiteral("Km próx. troca"),
                      QStringLiteral("Quantidade"), QStringLiteral("Valor total"), QStringLiteral("Observação")});
    // The counters restart so that each layout call totals only its own pass.
    m_notes = 0;
    m_itemCount = 0;
    m_total = Decimal();
    for (const ReportRow record : m_records) {
        const QList<ReportRow> items = m_itemsOf->rowsOf(recordKey(record, "cl_ano", "cl_nro", "cl_compl"));
        // A record left without items by the product or type filter is skipped entirely and counts
        // in none of the totals.
        if (!items.isEmpty())
            note(record, items);
    }

    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    // One blank line follows the last note. The closing rule is drawn only when breakIfPast(61)
    // returns false; otherwise the grand total goes on the current line without it.
    f.setLinha(f.linha() + 1);
    if (!f.breakIfPast(61)) {
        p.Imp(f.linha(), 1, QString(130, u'-'));
        f.setLinha(f.linha() + 1);
    }
    using sheet::Cell;
    // In the sheet's total row the item count sits under Item, the note count under
    // Produto/Serviço and the value under Valor total.
    m_sheet->total({Cell::text(QStringLiteral("Total impresso"), true), Cell::empty(), Cell::empty(), Cell::empty(),
                    Cell::whole(m_itemCount, true), Cell::text(QStringLiteral("%1 Notas").arg(m_notes), true), Cell::empty(),
                    Cell::empty(), Cell::decimal(m_total, 2, true)});
    p.ImpF(f.linha(), 1,
           QStringLiteral("Total impresso.: ") + formatNumber(QStringLiteral(",#0"), m_notes) + QStringLiteral(" Notas   -  ")
               + formatNumber(QStringLiteral(",#0"), m_itemCount) + QStringLiteral(" Itens   -  R$ ")
               + formatNumber(QStringLiteral("#0.00"), m_total),
           textstyle::Bold);
}

void RelatLavador::note(const ReportRow &record, const QList<ReportRow> &items)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    // The note header is placed only after breakIfPast, so a page already past the default limit
    // is left before the note begins.
    f.breakIfPast();
    int l = f.linha();
    const QString number = record.text(QStringLiteral("cl_nro")) + u'-' + record.text(QStringLiteral("cl_compl"));
    const QString vehicle = record.text(QStringLiteral("ve_nro")) + QStringLiteral(" - ") + record.text(QStringLiteral("ve_modelo"));
    const QString driver =
        record.text(QStringLiteral("mo_nome")) + QStringLiteral(" (") + record.text(QStringLiteral("cl_motorista")) + u')';
    p.ImpD(l, 12, number, textstyle::Bold);
    p.Imp(l, 14, formatDate(record.date(QStringLiteral("cl_data"))));
    p.Imp(l, 26, vehicle);
    p.Imp(l, 78, driver);
    using sheet::Cell;
    // The group row carries number, date, vehicle and driver. The detail rows repeat only the
    // number and leave the other three columns empty.
    m_sheet->group({Cell::text(number, true), Cell::date(record.date(QStringLiteral("cl_data")), true), Cell::text(vehicle, true),
                    Cell::text(driver, true)});

    // A blank line separates the note header from the item captions, and breakIfPast(60) may move
    // the captions to a new page.
    f.setLinha(l + 2);
    f.breakIfPast(60);
    l = f.linha();
    p.ImpF(l, 14,
           QStringLiteral("Item  Produto/Serviço                                                     Km próx. troca  "
                          "Quantidade   Valor total   "),
           textstyle::Bold);
    p.Imp(l + 1, 14, QString(117, u'-'));
    f.setLinha(l + 2);

    Decimal value;
    for (const ReportRow &item : items) {
        l = f.linha();
        p.ImpD(l, 18, item.text(QStringLiteral("icl_item")), textstyle::Bold);
        p.ImpD(l, 28, item.text(QStringLiteral("icl_tabela")) + u'-');
        const QString especif = LimparTexto(item.text(QStringLiteral("icl_especif")));
        const QString description = LimparTexto(item.text(QStringLiteral("tb_descr")))
                                    + (especif.isEmpty() ? QString() : QStringLiteral(" - ") + especif);
        // Only the first two wrapped lines of the description are printed, the second on an extra
        // line after the amounts. The spreadsheet receives the whole description.
        const QStringList lines = textLines(description, 2, 57, 58);
        p.Imp(l, 28, lines.value(0));
        // A null next-change kilometre prints nothing and gives an empty cell, rather than 0.
        if (!item.isNull(QStringLiteral("icl_km_prox")))
            p.ImpD(l, 102, item.text(QStringLiteral("icl_km_prox")));
        p.ImpVal(l, 104, QStringLiteral("###,##0.00;;0.00"), item.decimal(QStringLiteral("icl_quant")));
        p.ImpVal(l, 116, QStringLiteral("#,###,##0.00;;0.00"), item.decimal(QStringLiteral("icl_valor")));
        if (lines.size() > 1) {
            f.advance();
            p.Imp(f.linha(), 28, lines.at(1));
        }
        // Sums every item value of the note; items of 10.00 and 5.50 give a note total of 15.50.
        value += item.decimal(QStringLiteral("icl_valor"));
        m_sheet->detail({Cell::text(number), Cell::empty(), Cell::empty(), Cell::empty(),
                         Cell::whole(item.integer(QStringLiteral("icl_item"))), Cell::text(description),
                         item.isNull(QStringLiteral("icl_km_prox")) ? Cell::empty() : Cell::whole(item.integer(QStringLiteral("icl_km_prox"))),
                         Cell::decimal(item.decimal(QStringLiteral("icl_quant"))), Cell::decimal(item.decimal(QStringLiteral("icl_valor"))),
                         Cell::text(LimparTexto(item.text(QStringLiteral("icl_obs"))))});

        // The remark is wrapped on its own and starts after one blank line, with every line
        // textLines returns printed at column 28. The sheet carries it whole under Observação.
        const QStringList remark = textLines(item.text(QStringLiteral("icl_obs")), 4, 57, 58);
        if (!remark.isEmpty()) {
            f.advance(2);
            for (int k = 0; k < remark.size(); ++k) {
                if (k > 0)
                    f.advance();
                p.Imp(f.linha(), 28, remark.at(k));
            }
        }
        // Each item, with its remark, ends by moving down one line.
        f.advance();
    }

    // The item count here is the number of items that passed the product and type filters.
    m_sheet->total({Cell::text(number, true), Cell::empty(), Cell::empty(), Cell::empty(), Cell::whole(items.size(), true),
                    Cell::text(QStringLiteral("Total desta nota"), true), Cell::empty(), Cell::empty(),
                    Cell::decimal(value, 2, true)});
    f.advance();
    p.ImpF(f.linha(), 1,
           QStringLiteral("Total desta nota.: ") + QString::number(items.size()) + QStringLiteral(" itens  R$ ")
               + formatNumber(QStringLiteral(",#0.00"), value),
           textstyle::Bold);
    f.setLinha(f.linha() + 1);
    // As in layout, the closing rule is drawn only when breakIfPast reports that no page was
    // started.
    if (!f.breakIfPast()) {
        p.Imp(f.linha(), 1, QString(130, u'='));
        f.setLinha(f.linha() + 1);
    }
    // The grand totals grow only after the note has been printed in full.
    ++m_notes;
    m_itemCount += int(items.size());
    m_total += value;
}

} // namespace zedera::reports
