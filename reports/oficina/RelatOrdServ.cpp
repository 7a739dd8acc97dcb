/*
 * Builds the service order report. ler reads the selected orders with their driver, vehicle and
 * maintenance cause. It then reads the defects of those same orders, each paired with the solution
 * of its item, and indexes them by company, year and number. layout walks the orders, optionally
 * starting a page at each change of vehicle. order prints each one as two header lines, an
 * optional remark, and its defects and solutions side by side. The defects choice is applied while
 * printing rather than in SQL, and layout needs a successful ler first.
 */
#include "reports/oficina/RelatOrdServ.h"

#include "reports/framework/ReportText.h"

#include "platform/format/Format.h"
#include "platform/text/U_Funcoes.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>

namespace zedera::reports {

using registry::RegistryEnvironment;

namespace {

// The key is company/year/number, so orders and defect items have to build it from the same three
// parts in the same order.
QString orderKey(const ReportRow &row, const char *empr, const char *ano, const char *nro)
{
    return row.text(QString::fromLatin1(empr)) + u'/' + row.text(QString::fromLatin1(ano)) + u'/'
           + row.text(QString::fromLatin1(nro));
}

} // namespace

// A position in this list is a value of ordenar and must match the orders array in ler.
QStringList OrdServSelecao::ordenarItens()
{
    return {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Veículo"), QStringLiteral("Motorista")};
}

// A position is a value of retorno: 1 requires a departure date, 2 requires none, and 0 adds no
// clause.
QStringList OrdServSelecao::retornoItens()
{
    return {QStringLiteral("Todas"), QStringLiteral("Com retorno"), QStringLiteral("Sem retorno")};
}

// A position is a value of defeitos: 1 keeps only unsolved defects and 2 only solved ones. order
// applies it, not the SQL.
QStringList OrdServSelecao::defeitosItens()
{
    return {QStringLiteral("Todos"), QStringLiteral("Sem solução"), QStringLiteral("Com solução")};
}

// A position is a value of tipoManut: 1 selects motivo C, 2 selects motivo P, and 0 adds no
// clause.
QStringList OrdServSelecao::tipoManutItens()
{
    return {QStringLiteral("Geral"), QStringLiteral("Corritiva"), QStringLiteral("Preventiva")};
}

RelatOrdServ::RelatOrdServ(const RegistryEnvironment &environment, OrdServSelecao selecao)
    : m_env(environment), m_sel(std::move(selecao))
{
}

QString RelatOrdServ::conditions() const
{
    QString sql;
    // A negative empresa means every company; 0 is still a company code and does filter.
    if (m_sel.empresa >= 0)
        sql += QStringLiteral("and os_empr = :p_empr ");
    // A positive ordem selects a single order by year and number.
    if (m_sel.ordem > 0)
        sql += QStringLiteral("and os_ano = :p_ano and os_nro = :p_nro ");
    if (!m_sel.veic.isEmpty())
        sql += QStringLiteral("and ve_nro = :p_veic ");
    if (m_sel.tipoVeic >= 0)
        sql += QStringLiteral("and ve_tipo_veic = :p_tipo ");
    if (m_sel.dtIni.isValid())
        sql += QStringLiteral("and os_dt_requer between :p_dt_ini and :p_dt_fin ");
    if (!m_sel.motorista.isEmpty())
        sql += QStringLiteral("and os_motorista = :p_cod ");
    // The retorno and tipoManut clauses use literals, so bindConditions has nothing to bind for
    // them.
    if (m_sel.retorno == 1)
        sql += QStringLiteral("and os_dt_sai is not null ");
    else if (m_sel.retorno == 2)
        sql += QStringLiteral("and os_dt_sai is null ");
    if (m_sel.tipoManut == 1)
        sql += QStringLiteral("and os_motivo = 'C' ");
    else if (m_sel.tipoManut == 2)
        sql += QStringLiteral("and os_motivo = 'P' ");
    return sql;
}

// Binds the placeholders that conditions emitted, under the same tests; the two methods have to
// change together.
void RelatOrdServ::bindConditions(Query &q) const
{
    if (m_sel.empresa >= 0)
        q.bind(QStringLiteral(":p_empr"), m_sel.empresa);
    if (m_sel.ordem > 0)
        q.bind(QStringLiteral(":p_ano"), m_sel.ano).bind(QStringLiteral(":p_nro"), m_sel.ordem);
    if (!m_sel.veic.isEmpty())
        q.bind(QStringLiteral(":p_veic"), m_sel.veic);
    if (m_sel.tipoVeic >= 0)
        q.bind(QStringLiteral(":p_tipo"), m_sel.tipoVeic);
    if (m_sel.dtIni.isValid())
        q.bind(QStringLiteral(":p_dt_ini"), m_sel.dtIni).bind(QStringLiteral(":p_dt_fin"), m_sel.dtFin);
    if (!m_sel.motorista.isEmpty())
        q.bind(QStringLiteral(":p_cod"), m_sel.motorista.toLongLong());
}

bool RelatOrdServ::ler()
{
    // Orders of equal date, vehicle or driver keep the order of their numbers.
    static const QString orders[] = {QStringLiteral("order by os_empr, os_ano, os_nro"),
                                     QStringLiteral("order by os_dt_requer, os_empr, os_ano, os_nro"),
                                     QStringLiteral("order by os_veic, os_empr, os_ano, os_nro"),
                                     QStringLiteral("order by os_motorista, os_empr, os_ano, os_nro")};
    Query q(*m_env.transacao,
            QStringLiteral("select vkl_ord_serv.*, mo_nome, ve_nro, ve_modelo, cm_descr from vkl_ord_serv, "
                           "vkl_motoristas, vkl_veiculos, vkl_causa_manut where os_motorista = mo_cod and os_veic = "
                           "ve_cod and os_causa = cm_cod ")
                + conditions() + orders[std::clamp(m_sel.ordenar, 0, 3)]);
    bindConditions(q);
    m_orders = ReportRows::read(q);
    if (m_orders.isEmpty())
        return false;

    // Each defect with the solution of the same item, for every order selected at once.
    Query i(*m_env.transacao,
            QStringLiteral("select d.ios_empr, d.ios_ano, d.ios_nro, d.ios_descr as defeito, (select s.ios_descr from "
                           "vkl_itens_ord_serv s where s.ios_empr = d.ios_empr and s.ios_ano = d.ios_ano and "
                           "s.ios_nro = d.ios_nro and s.ios_item = d.ios_item and s.ios_tipo = 'S') as solucao "
                           "from vkl_itens_ord_serv d, vkl_ord_serv, vkl_motoristas, vkl_veiculos, vkl_causa_manut "
                           "where d.ios_empr = os_empr and d.ios_ano = os_ano and d.ios_nro = os_nro and "
                           "d.ios_tipo = 'D' and os_motorista = mo_cod and os_veic = ve_cod and os_causa = cm_cod ")
                + conditions() + QStringLiteral("order by d.ios_empr, d.ios_ano, d.ios_nro, d.ios_item"));
    bindConditions(i);
    m_items = ReportRows::read(i);
    // Defects are grouped under the same key that orderKey builds for an order, so order can fetch
    // them without a query.
    m_itemsOf = std::make_unique<RowIndex>(m_items, [](const ReportRow &r) { return orderKey(r, "ios_empr", "ios_ano", "ios_nro"); });
    return true;
}

int RelatOrdServ::heading(TextPrinter &p)
{
    const OrdServSelecao &s = m_sel;
    printTitles(p, 65,
                {{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                 {3, QStringLiteral("ADMINISTRAÇÃO DE KORVA"), true},
                 {4, QStringLiteral("Relatório de Ordens de Serviço"), false}});
    // The heading's rules and captions span 128 columns.
    p.Imp(6, 1, QString(128, u'-'));
    auto pair = [&](int row, int column, const char *label, int valueColumn, const QString &value) {
        p.ImpF(row, column, QString::fromUtf8(label), textstyle::Bold);
        p.Imp(row, valueColumn, value);
    };
    pair(7, 1, "Ordenar.:", 11, OrdServSelecao::ordenarItens().value(s.ordenar));
    pair(7, 23, "Retorno Oficina.:", 41, OrdServSelecao::retornoItens().value(s.retorno));
    pair(7, 54, "Defeitos.:", 65, OrdServSelecao::defeitosItens().value(s.defeitos));
    pair(7, 79, "Tipo Manut.:", 92, OrdServSelecao::tipoManutItens().value(s.tipoManut));
    pair(8, 1, "Empresa.:", 11, s.textoEmpresa);
    pair(8, 61, "Motorista.:", 73, s.textoMotorista + QStringLiteral(" - ") + s.textoNomeMot);
    pair(9, 1, "Veículo.:", 11, s.textoVeic + QStringLiteral(" - ") + s.textoModVeic);
    pair(9, 61, "Tipo veículo:", 75, s.textoTipoVeic);
    pair(10, 1, "Período.:", 11, s.textoDtIni + QStringLiteral("  a  ") + s.textoDtFin);
    pair(10, 50, "Ordem.:", 59, s.textoOrdem + u'/' + s.textoAno);
    p.Imp(12, 1, QString(128, u'-'));
    p.ImpF(13, 1,
           QStringLiteral("Número    Data        Hora   Tipo do defeito  Motorista                                 "
                          "Causa manutenção                        "),
           textstyle::Bold);
    p.ImpF(14, 1,
           QStringLiteral("          Veículo                                   Kilometragem  Saída Oficina     "
                          "Mecânico                                    "),
           textstyle::Bold);
    p.Imp(15, 1, QString(128, u'='));
    // The heading ends at row 15, so detail printing starts at row 16.
    return 16;
}

void RelatOrdServ::layout(PageFrame &frame, ReportSheet &sheet)
{
    m_frame = &frame;
    m_sheet = &sheet;
    // This report's footer is a column narrower than its page: the rule of 128 and the date and
    // page ending before column 127.
    frame.footer().ruleWidth = 128;
    frame.footer().rightColumn = 127;
    sheet.setColumns({QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Tipo do defeito"),
                      QStringLiteral("Motorista"), QStringLiteral("Causa manutenção"), QStringLiteral("Veículo"),
                      QStringLiteral("Kilometragem"), QStringLiteral("Saída Oficina"), QStringLiteral("Mecânico"),
                      QStringLiteral("Obs"), QStringLiteral("Defeito"), QStringLiteral("Solução")});
    // vehicle starts as the first order's vehicle, so the first order never forces a new page. An
    // empty list gives 0, but then the loop never runs.
    qint64 vehicle = m_orders.isEmpty() ? 0 : m_orders.first().integer(QStringLiteral("os_veic"));
    for (const ReportRow row : m_orders) {
        // One vehicle per sheet: each change of vehicle between two orders starts a page.
        if (m_sel.veiculoPorFolha && row.integer(QStringLiteral("os_veic")) != vehicle) {
            vehicle = row.integer(QStringLiteral("os_veic"));
            // The page break comes before the order is printed, so the new vehicle's first order
            // opens the page.
            m_frame->printer().NovaPagina();
        }
        order(row);
    }
}

void RelatOrdServ::order(const ReportRow &row)
{
    TextPrinter &p = m_frame->printer();
    PageFrame &f = *m_frame;
    // The page check happens before the two header lines are printed.
    f.breakIfPast();
    int l = f.linha();
    p.ImpD(l, 7, row.text(QStringLiteral("os_nro")), textstyle::Bold);
    p.Imp(l, 11, formatDate(row.date(QStringLiteral("os_dt_requer"))));
    p.Imp(l, 23, formatTime(row.time(QStringLiteral("os_hr_requer"))));
    const QString tipoDef = row.text(QStringLiteral("os_tipo_def"));
    // Codes 01 to 03 are spelled out; any other code gives a blank column in both print and sheet.
    const QString defectType = tipoDef == u"01"   ? QStringLiteral("01 - Mecânico")
                               : tipoDef == u"02" ? QStringLiteral("02 - Elétrico")
                               : tipoDef == u"03" ? QStringLiteral("03 - Ambos")
                                                  : QString();
    const QString driver = row.text(QStringLiteral("mo_nome")) + QStringLiteral(" (") + row.text(QStringLiteral("os_motorista")) + u')';
    const QString vehicle = row.text(QStringLiteral("ve_nro")) + QStringLiteral(" - ") + row.text(QStringLiteral("ve_modelo"));
    // The departure date and time are printed together, and the sheet gets this text trimmed of
    // surrounding blanks.
    const QString out = formatDate(row.date(QStringLiteral("os_dt_sai"))) + u' ' + formatTime(row.time(QStringLiteral("os_hr_sai")));
    p.Imp(l, 30, defectType);
    p.Imp(l, 47, driver);
    p.Imp(l, 89, row.text(QStringLiteral("cm_descr")));
    using sheet::Cell;
    m_sheet->group({Cell::whole(row.integer(QStringLiteral("os_nro")), true), Cell::date(row.date(QStringLiteral("os_dt_requer")), true),
                    Cell::text(formatTime(row.time(QStringLiteral("os_hr_requer"))), true), Cell::text(defectType, true),
                    Cell::text(driver, true), Cell::text(row.text(QStringLiteral("cm_descr")), true), Cell::text(vehicle, true),
                    Cell::text(row.text(QStringLiteral("os_km_requer")), true), Cell::text(out.trimmed(), true),
                    Cell::text(row.text(QStringLiteral("os_mecanico")), true), Cell::text(row.text(QStringLiteral("os_obs")), true)});

    // The second header line carries vehicle, kilometres, departure and mechanic, and advance(2)
    // then leaves a blank line.
    f.advance();
    l = f.linha();
    p.Imp(l, 11, vehicle);
    p.Imp(l, 53, row.text(QStringLiteral("os_km_requer")));
    p.Imp(l, 67, out);
    p.Imp(l, 85, row.text(QStringLiteral("os_mecanico")));
    f.advance(2);

    // The Obs label sits on the remark's first line and every wrapped line prints at column 15.
    // Two lines are skipped after the last one.
    const QStringList remark = textLines(row.text(QStringLiteral("os_obs")), 6, 114, 115);
    if (!remark.isEmpty()) {
        p.ImpF(f.linha(), 11, QStringLiteral("Obs:"), textstyle::Bold);
        for (int k = 0; k < remark.size(); ++k) {
            if (k > 0)
                f.advance();
            p.Imp(f.linha(), 15, remark.at(k));
        }
        f.setLinha(f.linha() + 2);
    }

    // The page check comes before the captions, so they may open a new page.
    f.breakIfPast(61);
    p.ImpF(f.linha(), 1,
           QStringLiteral("---------------------------- Defeito ---------------------------  "
                          "----------------------------- Solução -------------------------"),
           textstyle::Bold);
    f.setLinha(f.linha() + 1);

    const QString key = orderKey(row, "os_empr", "os_ano", "os_nro");
    for (const ReportRow &item : m_itemsOf->rowsOf(key)) {
        const bool solved = !item.isNull(QStringLiteral("solucao"));
        // With defeitos 1, solved items are skipped; with 2, unsolved ones are. A skipped item
        // appears in neither the print nor the sheet.
        if ((m_sel.defeitos == 1 && solved) || (m_sel.defeitos == 2 && !solved))
            continue;
        const QStringList defect = textLines(item.text(QStringLiteral("defeito")), 4, 63, 64);
        const QStringList solution = textLines(item.text(QStringLiteral("solucao")), 4, 63, 64);
        // The pair takes as many lines as its longer side. With a three-line defect and a one-line
        // solution, rows is 3 and value(k) prints blanks for solution rows 2 and 3.
        const int rows = int(std::max(defect.size(), solution.size()));
        // The first cell repeats the order number. Defect and solution are appended after the
        // row's first eleven cells, cleaned by LimparTexto, while the printed lines keep the
        // wrapped text.
        sheet::Row cells(11);
        cells << Cell::text(LimparTexto(item.text(QStringLiteral("defeito"))))
              << Cell::text(LimparTexto(item.text(QStringLiteral("solucao"))));
        cells[0] = Cell::whole(row.integer(QStringLiteral("os_nro")));
        m_sheet->detail(cells);
        for (int k = 0; k < rows; ++k) {
            if (k > 0)
                f.advance();
            p.Imp(f.linha(), 1, defect.value(k));
            p.Imp(f.linha(), 67, solution.value(k));
        }
        // Each defect pair ends by moving down one line, so the next pair starts below the longer
        // side.
        f.advance();
    }
    // A rule of 129 columns closes the order.
    p.Imp(f.linha(), 1, QString(129, u'='));
    f.setLinha(f.linha() + 1);
}

} // namespace zedera::reports
