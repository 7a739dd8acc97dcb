#include "fleet/documentos/MultaImpressao.h"

#include "fleet/documentos/TF_Cad_Multa.h"
#include "fleet/veiculos/VeiculoImpressao.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/db/Decimal.h"
#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

constexpr int kLargura = 160;

} // namespace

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
    frame.setLinha(frame.linha() + 1);
    if (frame.linha() < 63) {
        p.Imp(frame.linha(), 1, QString(kLargura, u'-'));
        frame.setLinha(frame.linha() + 1);
    } else {
        p.NovaPagina();
    }
}

bool MultaImpressao::imprimir(const RegistryListModel &lista)
{
    m_printer.setTamanhoQteLinhas(66);
    m_printer.setTamanhoQteColunas(kLargura);
    m_printer.setFonteTamanhoPadrao(TextPitch::S20cpp);

    PageFooter footer;
    footer.mark = QStringLiteral("ZEDERA - ZUQ - ");
    footer.exercicio = m_env.exercicio;
    footer.rightColumn = kLargura + 1;
    footer.now = m_now;
    const QString organisation = m_env.empresa + QStringLiteral(" DE ") + m_env.cidade;
    PageFrame frame(m_printer, footer, [organisation](TextPrinter &p, int) {
        printTitles(p, 81,
                    {{2, organisation, true},
                     {4, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), false},
                     {6, QStringLiteral("Relatório do cadastro de multas"), false}});
        p.Imp(8, 1, QString(kLargura, u'='));
        return 9;
    });

    m_printer.Abrir();
    const bool confirmado = m_printer.Setup();
    if (confirmado) {
        for (int i = 0; i < lista.rowCount(); ++i) {
            frame.breakIfPast();
            bloco(frame, lista.row(i));
        }
    }
    m_printer.Fechar();
    return confirmado;
}

} // namespace zedera::fleet
