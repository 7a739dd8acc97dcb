#include "fleet/documentos/MultaImpressao.h"

#include "fleet/documentos/TF_Cad_Multa.h"
#include "fleet/veiculos/VeiculoImpressao.h"

#include "registry/framework/RegistryListModel.h"
#include "registry/framework/RegistryListPrint.h"

#include "platform/db/Decimal.h"
#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::fleet {

using namespace zedera::registry;

MultaImpressao::MultaImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
}

void MultaImpressao::bloco(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    auto label = [&](int column, const char *text) { p.ImpF(frame.linha(), column, QString::fromUtf8(text), textstyle::Bold); };
    auto value = [&](int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(frame.linha(), column, text);
    };
    auto t = [&](const char *column) { return row.text(QString::fromLatin1(column)); };
    auto data = [&](const char *column) { return formatDate(row.value(QString::fromLatin1(column)).toDate()); };
    const QString dash = QStringLiteral(" - ");

    label(1, "Seq.:"), value(7, t("mu_seq"));
    label(14, "Veículo.:"), value(24, t("ve_nro") + dash + t("ve_modelo"));
    label(75, "Motorista.:"), value(87, t("mu_motorista") + dash + t("mo_nome") + dash + t("mo_apelido"));
    frame.advance();

    label(1, "Data.:"), value(8, data("mu_data"));
    label(21, "Km.:"), value(26, t("mu_km"));
    label(39, "Local.:"), value(47, t("mu_local"));
    label(109, "Cód. Infr.:"), value(121, t("mu_cod_infr"));
    label(134, "Doc. Infr.:"), value(146, t("mu_doc_infr"));
    frame.advance();

    label(1, "Resp. Infr.:"), value(14, TF_Cad_Multa::responsavel(row.value(QStringLiteral("mu_resp_infr"))));
    label(29, "Valor.:");
    p.ImpVal(frame.linha(), 37, QStringLiteral("###,###,##0.00;;0.00"),
             Decimal::fromVariant(row.value(QStringLiteral("mu_vr_total"))));
    label(53, "Data pagto.:"), value(66, data("mu_dt_pagto"));
    label(79, "Obs.:"), value(85, t("mu_obs"));

    // The description as the vehicles' write-off description: one line, or a justified first
    // line and the rest below it.
    const QStringList descr = linhasDescrBaixa(t("mu_descr"));
    if (!descr.isEmpty()) {
        frame.advance(2);
        label(1, "Observação.:");
        p.Imp(frame.linha(), 18, descr.first());
        if (descr.size() > 1) {
            frame.advance();
            p.Imp(frame.linha(), 18, descr.at(1));
        }
    }

    // The rule between fines. The counter moves on past it without turning the page: the next
    // fine turns it when the counter is past 62, and the last one leaves no empty page behind, as
    // the vehicles' list does.
    closeBlock(p, frame);
}

bool MultaImpressao::imprimir(const RegistryListModel &lista)
{
    return printBlocks(m_printer, m_env, QStringLiteral("Relatório do cadastro de multas"), m_now, lista,
                       [this](PageFrame &frame, const RegistryRow &row) { bloco(frame, row); });
}

} // namespace zedera::fleet
