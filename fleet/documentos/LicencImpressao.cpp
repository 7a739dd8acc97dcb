#include "fleet/documentos/LicencImpressao.h"

#include "fleet/veiculos/VeiculoImpressao.h"

#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

constexpr int kLargura = 160;

} // namespace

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
    if (!obs.isEmpty()) {
        frame.advance();
        label(1, "Observação.:");
        p.Imp(frame.linha(), 18, obs.first());
        if (obs.size() > 1) {
            frame.advance();
            p.Imp(frame.linha(), 18, obs.at(1));
        }
    }

    frame.setLinha(frame.linha() + 1);
    if (frame.linha() < 63) {
        p.Imp(frame.linha(), 1, QString(kLargura, u'-'));
        // The next licensing turns the page when it must; the last one leaves no empty page.
        frame.setLinha(frame.linha() + 1);
    } else {
        p.NovaPagina();
    }
}

bool LicencImpressao::imprimir(const RegistryListModel &lista)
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
                     {6, QStringLiteral("Relatório do cadastro de licenciamentos"), false}});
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
