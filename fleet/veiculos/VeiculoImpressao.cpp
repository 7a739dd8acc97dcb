/*
 * Prints the vehicle register as a text report. imprimir hands the list model and a callback to
 * printBlocks, which calls bloco once per row with the page frame it keeps. bloco writes bold
 * labels and their values at fixed columns over six lines, advancing the frame between lines, then
 * adds the write-off description as wrapped by linhasDescrBaixa, and ends with closeBlock. The
 * helpers in the anonymous namespace turn row columns into report text, and kmAcumulado queries
 * the odometer reading that the block shows.
 */
#include "fleet/veiculos/VeiculoImpressao.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "platform/text/U_Funcoes.h"
#include "platform/format/Format.h"
#include "registry/framework/RegistryListModel.h"
#include "registry/framework/RegistryListPrint.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// The first-line test compares the text so far plus the next word, without its trailing blank, so
// the first line can reach 142 characters once its last blank is added; this is why it is
// justified to kJustificada.
constexpr int kPrimeiraLinhaMax = 141;
constexpr int kJustificada = 142;

// Only the exact text S reads as SIM; any other text, blank included, prints NÃO.
QString simNao(const RegistryRow &row, const char *column)
{
    return row.text(QString::fromLatin1(column)) == u"S" ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

QString data(const RegistryRow &row, const char *column)
{
    return formatDate(row.value(QString::fromLatin1(column)).toDate());
}

// Consumption as the workstation writes a decimal: two places, comma.
QString decimal(const RegistryRow &row, const char *column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    // A null column gives an empty string, which bloco's value lambda leaves unprinted, so the
    // field is blank rather than 0,00.
    if (v.isNull())
        return {};
    // For example 12.5 becomes 12.50 with two places, then 12,50 after the point is swapped for a
    // comma.
    return Decimal::fromVariant(v).toString(2).replace(u'.', u',');
}

QString item(const QStringList &items, int index)
{
    // An index out of range gives an empty string and so an unprinted value. This includes the -1
    // that numero returns for unreadable text.
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

int numero(const RegistryRow &row, const char *column, int otherwise = -1)
{
    bool ok = false;
    // Text that does not parse as an int, blank text included, falls back to otherwise.
    const int n = row.text(QString::fromLatin1(column)).toInt(&ok);
    return ok ? n : otherwise;
}

} // namespace

QStringList linhasDescrBaixa(const QString &descricao)
{
    // The text goes through LimparTexto and is then split at blanks with empty pieces dropped, so
    // runs of blanks count as one.
    const QStringList palavras = LimparTexto(descricao).split(u' ', Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return {};
    QString primeira, segunda;
    bool naSegunda = false;
    // Once a word fails to fit, naSegunda stays set, so every later word goes to the second line,
    // even a short one that would still fit. Word order is kept.
    for (const QString &p : palavras) {
        // Example: with 139 characters already on the first line, a 3-letter word gives 142 > 141
        // and starts the second line.
        if (!naSegunda && primeira.size() + p.size() <= kPrimeiraLinhaMax)
            primeira += p + u' ';
        else {
            naSegunda = true;
            segunda += p + u' ';
        }
    }
    // A text that fits on one line comes back unjustified, with its trailing blank.
    if (!naSegunda)
        return {primeira};
    return {Justificar(primeira, kJustificada), segunda};
}

qint64 VeiculoImpressao::kmAcumulado(Connection &connection, qint64 veiculo)
{
    // Each table's maximum for the vehicle is taken, the two results are joined with union all,
    // and the outer max picks the larger. A table with no rows for the vehicle yields null, which
    // the outer max ignores.
    Query q(connection, QStringLiteral(
                            "select max(km) from ("
                            "select max(mv_km_acum) as km from vkl_movto_veic where mv_veic = :p_cod "
                            "union all "
                            "select max(ma_km_acum) from vkl_movto_abast where ma_veic = :p_cod)"));
    q.bind(QStringLiteral(":p_cod"), veiculo);
    // When the query yields no value, the vehicle reads as 0 km.
    return scalarInteger(q).value_or(0);
}

VeiculoImpressao::VeiculoImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
}

void VeiculoImpressao::bloco(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    // Every label is drawn bold on the frame's current line. All fields of one printed line must
    // be written before frame.advance() moves to the next line.
    auto label = [&](int column, const char *text) { p.ImpF(frame.linha(), column, QString::fromUtf8(text), textstyle::Bold); };
    auto value = [&](int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(frame.linha(), column, text);
    };
    auto t = [&](const char *column) { return row.text(QString::fromLatin1(column)); };
    // Both parts and the separator are always joined, so a row with neither code nor name still
    // prints the bare separator.
    auto codeAndName = [&](const char *code, const char *name, const char *separator = " - ") {
        return t(code) + QString::fromUtf8(separator) + t(name);
    };

    label(1, "Nro.:"), value(7, t("ve_nro"));
    label(16, "Modelo.:"), value(26, t("ve_modelo"));
    label(68, "Marca.:"), value(76, t("ve_marca"));
    label(108, "Ano fabr.:"), value(119, t("ve_ano_fabr"));
    label(125, "Ano mod.:"), value(135, t("ve_ano_mod"));
    label(141, "Tipo.:"), value(148, codeAndName("ve_tipo_veic", "tv_descr"));
    frame.advance();

    label(1, "Combust.:"), value(11, codeAndName("ve_tipo_combust", "tc_descr"));
    label(45, "Chassi.:"), value(54, t("ve_nro_chassi"));
    label(96, "Placa.:"), value(104, codeAndName("ve_letra_placa", "ve_nro_placa", "-"));
    // numero gives -1 for unreadable text. Only 0 prints as Não definido; any other value goes to
    // NomeDoMes.
    const int mes = numero(row, "ve_mes_licenc");
    label(115, "Mês licenc.:"), value(128, mes == 0 ? QStringLiteral("Não definido") : NomeDoMes(mes));
    label(141, "Lotação.:"), value(151, t("ve_lotacao"));
    frame.advance();

    label(1, "Veloc. Min.:"), value(14, t("ve_veloc_min"));
    label(27, "Veloc. Max.:"), value(40, t("ve_veloc_max"));
    label(53, "Km min.:"), value(62, t("ve_km_min"));
    label(75, "Km max.:"), value(84, t("ve_km_max"));
    label(97, "Cap. Tanque.:"), value(111, t("ve_capac_tanque"));
    label(124, "Cons. Min.:"), value(136, decimal(row, "ve_cons_min"));
    frame.advance();

    label(1, "Cons. Max.:"), value(13, decimal(row, "ve_cons_max"));
    label(26, "Dt. aquis.:"), value(38, data(row, "ve_dt_aquis"));
    label(51, "Km aquis.:"), value(62, t("ve_km_aquis"));
    label(75, "Km atual.:"), value(86, t("ve_km_atual"));
    label(99, "Est. conserv.:");
    // This field is written through ImpVal with a numeric mask instead of value(), so it is
    // printed whatever its content.
    p.ImpVal(frame.linha(), 114, QStringLiteral("%##,##0.00;;0.00"), Decimal::fromVariant(row.value(QStringLiteral("ve_estado"))));
    label(125, "Placa Patrimônio.:"), value(144, t("ve_placa_patrim"));
    frame.advance();

    label(1, "Setor.:"), value(9, codeAndName("ve_setor", "st_nome"));
    label(62, "Setor conversão.:"), value(80, t("ve_setor_conv"));
    frame.advance();

    // Example: project 12, sub-project 3 and description X print as 12.3 - X.
    label(1, "Projeto.:"), value(11, codeAndName("ve_proj", "ve_sproj", ".") + QStringLiteral(" - ") + t("pra_descr"));
    label(68, "Motorista.:"), value(80, codeAndName("ve_motorista_padrao", "mo_nome"));
    label(129, "Dt. Alienação.:"), value(145, data(row, "ve_dt_alienacao"));
    frame.advance();

    label(1, "Declarável.:"), value(14, simNao(row, "ve_declaravel"));
    // ve_pertence is read as 1-based, so 1 selects the first item; show in the panel applies the
    // same minus one.
    label(19, "Pertence.:"), value(30, item(TF_Cad_Veic::pertences(), numero(row, "ve_pertence") - 1));
    label(50, "Controlar KM.:"), value(65, simNao(row, "ve_contr_km"));
    label(73, "Km virada.:"), value(82, t("ve_km_virada"));
    // Runs one extra query per printed vehicle, on the Trans01 connection.
    label(100, "Km acum.:"), value(110, QString::number(kmAcumulado(m_env.connection(registry::Transaction::Trans01), row.integer(QStringLiteral("ve_cod")))));
    // ve_baixa is used directly as a 0-based index.
    label(130, "Baixa.:"), value(138, item(TF_Cad_Veic::baixas(), numero(row, "ve_baixa")));

    // The description adds lines only when it is not empty: the first at column 18 next to its
    // label, and a second line when linhasDescrBaixa split it.
    const QStringList descr = linhasDescrBaixa(t("ve_descr_baixa"));
    if (!descr.isEmpty()) {
        frame.advance();
        p.Imp(frame.linha(), 1, QStringLiteral("Descr. Baixa..:"));
        p.Imp(frame.linha(), 18, descr.first());
        if (descr.size() > 1) {
            frame.advance();
            p.Imp(frame.linha(), 18, descr.at(1));
        }
    }

    closeBlock(p, frame);
}

bool VeiculoImpressao::imprimir(const RegistryListModel &lista)
{
    return printBlocks(m_printer, m_env, QStringLiteral("Relatório do cadastro de veículos"), m_now, lista,
                       [this](PageFrame &frame, const RegistryRow &row) { bloco(frame, row); });
}

} // namespace zedera::fleet
