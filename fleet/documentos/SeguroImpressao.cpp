/*
 * Prints the insurance list as one block per row: bloco writes bold labels and plain values at
 * fixed columns on the page frame's current line, and frame.advance() moves down between lines. It
 * writes three lines of fields, then an optional remark of one or two lines, then ends with
 * closeBlock. imprimir hands bloco to printBlocks as the per-row callback, together with the
 * report title and m_now, and returns printBlocks' result.
 */
#include "fleet/documentos/SeguroImpressao.h"

#include "fleet/veiculos/VeiculoImpressao.h"

#include "platform/db/Decimal.h"
#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"
#include "registry/framework/RegistryListPrint.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// The display mask passed to ImpVal for both money columns, the deductible and the premium.
const QString kValor = QStringLiteral("###,###,##0.00;;0.00");

} // namespace

SeguroImpressao::SeguroImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
}

void SeguroImpressao::bloco(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    // label writes bold text on frame.linha(). value writes nothing for an empty text, so a field
    // with no text leaves only its label on the page.
    auto label = [&](int column, const QString &text) { p.ImpF(frame.linha(), column, text, textstyle::Bold); };
    auto value = [&](int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(frame.linha(), column, text);
    };
    // t reads a column as text. data formats the column's date, and dinheiro turns the column into
    // a Decimal for ImpVal.
    auto t = [&](const char *column) { return row.text(QString::fromLatin1(column)); };
    auto data = [&](const char *column) { return formatDate(row.value(QString::fromLatin1(column)).toDate()); };
    auto dinheiro = [&](const char *column) { return Decimal::fromVariant(row.value(QString::fromLatin1(column))); };
    const QString traco = QStringLiteral(" - ");

    // Each label and value pair is written on frame.linha() before frame.advance(), so pairs on
    // one line share it. The columns are fixed: for example, the label at 1 and its value at 7.
    label(1, QStringLiteral("Seq.:")), value(7, t("sv_seq"));
    // Joined columns always keep their " - " separators, so this text is never empty and value
    // always prints it, even when both columns are blank.
    label(14, QStringLiteral("Veículo.:")), value(24, t("ve_nro") + traco + t("ve_modelo"));
    label(75, QStringLiteral("Dt. Início.:")), value(88, data("sv_dt_ini"));
    label(101, QStringLiteral("Dt. Término.:")), value(115, data("sv_dt_term"));
    label(128, QStringLiteral("Kilometragem.:")), value(143, t("sv_km"));
    frame.advance();

    label(1, QStringLiteral("Seguradora.:")), value(14, t("sv_segur") + traco + t("sg_nome") + traco + t("sv_segur_conv"));
    label(108, QStringLiteral("Documento.:")), value(120, t("sv_doc"));
    frame.advance();

    // Money goes through ImpVal with kValor instead of value, so these two are not subject to the
    // empty-text skip.
    label(1, QStringLiteral("Vr. franquia.:")), p.ImpVal(frame.linha(), 16, kValor, dinheiro("sv_vr_franq"));
    label(32, QStringLiteral("Vr. prêmio.:")), p.ImpVal(frame.linha(), 45, kValor, dinheiro("sv_vr_premio"));
    frame.advance();

    // The remark is laid out as the vehicles' write-off description: one line, or two with the
    // first justified.
    const QStringList obs = linhasDescrBaixa(t("sv_obs"));
    // An empty remark adds no lines. Otherwise the frame advances first, which leaves a blank line
    // before the remark.
    if (!obs.isEmpty()) {
        frame.advance();
        label(1, QStringLiteral("Observação.:"));
        p.Imp(frame.linha(), 18, obs.first());
        // The second line is written only when linhasDescrBaixa returned more than one.
        if (obs.size() > 1) {
            frame.advance();
            p.Imp(frame.linha(), 18, obs.at(1));
        }
    }

    closeBlock(p, frame);
}

bool SeguroImpressao::imprimir(const RegistryListModel &lista)
{
    return printBlocks(m_printer, m_env, QStringLiteral("Relatório do cadastro de seguros"), m_now, lista,
                       [this](PageFrame &frame, const RegistryRow &row) { bloco(frame, row); });
}

} // namespace zedera::fleet
