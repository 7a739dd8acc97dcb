/*
 * Prints the licensing list. imprimir passes the printer, the environment, the report title, the
 * footer moment and the list to printBlocks, which calls bloco for each row with the page frame it
 * keeps. bloco writes bold labels and plain values at fixed columns on the frame's current line
 * and advances the frame after each of its three lines. It then adds the remark when there is one
 * and ends every block with closeBlock.
 */
#include "fleet/documentos/LicencImpressao.h"

#include "fleet/veiculos/VeiculoImpressao.h"

#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"
#include "registry/framework/RegistryListPrint.h"

namespace zedera::fleet {

using namespace zedera::registry;

LicencImpressao::LicencImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
}

void LicencImpressao::bloco(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    auto label = [&](int column, const char *text) {
        p.ImpF(frame.linha(), column, QString::fromUtf8(text), textstyle::Bold);
    };
    // Empty text is skipped, but joined values such as the vehicle always contain " - ", so they
    // print even when both of their columns are empty.
    auto value = [&](int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(frame.linha(), column, text);
    };
    auto t = [&](const char *column) { return row.text(QString::fromLatin1(column)); };
    auto data = [&](const char *column) { return formatDate(row.value(QString::fromLatin1(column)).toDate()); };

    label(1, "Ano.:"), value(7, t("lc_ano"));
    label(13, "Veículo.:"), value(23, t("ve_nro") + QStringLiteral(" - ") + t("ve_modelo"));
    label(74, "Data inicio.:"), value(88, data("lc_dt_ini"));
    label(101, "Data término.:"), value(116, data("lc_dt_term"));
    label(129, "Kilometragem.:"), value(144, t("lc_km"));
    frame.advance();

    label(1, "Despachante.:");
    value(15, t("lc_forn") + QStringLiteral(" - ") + t("fo_nome") + QStringLiteral(" - ") + t("lc_despach"));
    label(109, "Documento.:"), value(121, t("lc_doc"));
    frame.advance();

    label(1, "Valor total.:");
    p.ImpVal(frame.linha(), 15, QStringLiteral("###,###,##0.00;;0.00"),
             Decimal::fromVariant(row.value(QStringLiteral("lc_vr_total"))));
    frame.advance();

    // The remark is laid out as the vehicles' write-off description.
    const QStringList obs = linhasDescrBaixa(t("lc_obs"));
    // The remark follows an empty line and shows at most the first two lines that linhasDescrBaixa
    // returns.
    if (!obs.isEmpty()) {
        frame.advance();
        label(1, "Observação.:");
        p.Imp(frame.linha(), 18, obs.first());
        if (obs.size() > 1) {
            frame.advance();
            p.Imp(frame.linha(), 18, obs.at(1));
        }
    }

    closeBlock(p, frame);
}

// Returns printBlocks' result; m_now is passed as stored, which stays unset unless setNow was
// called.
bool LicencImpressao::imprimir(const RegistryListModel &lista)
{
    return printBlocks(m_printer, m_env, QStringLiteral("Relatório do cadastro de licenciamentos"), m_now, lista,
                       [this](PageFrame &frame, const RegistryRow &row) { bloco(frame, row); });
}

} // namespace zedera::fleet
