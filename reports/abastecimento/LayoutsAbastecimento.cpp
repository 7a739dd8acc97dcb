/*
 * Builds the band layouts of the fuelling reports as ReportDefinition values, with positions and
 * sizes in millimetres. molduraAbastecimento() fills the title and page-footer bands shared by all
 * three reports. Each report calls it, then adds one group on the fleet number with its header and
 * footer, a detail band and a summary band. Every element is made through texto(), regua() and
 * barra(). Bracketed field names and aggregates are left to the report engine to fill.
 */
#include "reports/abastecimento/LayoutsAbastecimento.h"

namespace zedera::reports {

using bands::Band;
using bands::Element;
using bands::ReportDefinition;

namespace {

// kCinza fills the group bars; kValor and kInteiro are the format strings given to numeric
// elements.
const QColor kCinza(0xd9, 0xd9, 0xd9);
constexpr auto kDireita = Qt::AlignRight;
constexpr auto kCentro = Qt::AlignHCenter;
const QString kValor = QStringLiteral(",0.00");
const QString kInteiro = QStringLiteral(",0");

Element texto(double x, double y, double largura, const QString &conteudo, bool negrito = false,
              Qt::Alignment alinhamento = Qt::AlignLeft, const QString &formato = {})
{
    // Every text element is 5 mm high; barra() is the only one here that changes this afterwards.
    return {.x = x, .y = y, .width = largura, .height = 5, .text = conteudo, .format = formato, .bold = negrito,
            .align = alinhamento};
}

Element regua(double y)
{
    // A line element with only its vertical position set.
    return {.kind = Element::Kind::Line, .y = y};
}

// The grey bar that opens a vehicle's group.
Element barra(const QString &conteudo)
{
    // A bold text 5.5 mm high on grey. Group headers place their column titles at y 6.5, just
    // below it.
    Element e = texto(0, 0, 0, conteudo, true);
    e.height = 5.5;
    e.fill = kCinza;
    return e;
}

} // namespace

void molduraAbastecimento(ReportDefinition &d)
{
    Band &titulo = d.reportTitle;
    // The coat of arms takes 36 x 29 mm at the left, so the organisation's data starts at x 37.
    titulo.height = 47;
    titulo.elements = {
        {.kind = Element::Kind::Picture, .width = 36, .height = 29, .pictureVariable = QStringLiteral("vFrxOrgaoBrasao")},
        {.x = 37, .height = 6, .text = QStringLiteral("[PR_EMPRESA]"), .bold = true, .pointSize = 11, .ruleBelow = true},
    };
    const QString rotulos[] = {QStringLiteral("Endereço"), QStringLiteral("Município"), QStringLiteral("Telefone"),
                               QStringLiteral("CNPJ")};
    const QString valores[] = {QStringLiteral("[PR_END]  [PR_COMPL]"), QStringLiteral("[PR_CID] - [PR_UF]"),
                               QStringLiteral("[PR_FONE]"), QStringLiteral("[PR_CNPJ]")};
    for (int i = 0; i < 4; ++i) {
        // Four rows at y 8, 13, 18 and 23. In the last row the label is at x 37 (16 wide), the
        // colon at 53 (2.4 wide) and the value at 55.4, where the colon ends.
        const double y = 8 + i * 5;
        titulo.elements << texto(37, y, 16, rotulos[i]) << texto(53, y, 2.4, QStringLiteral(":"), true)
                        << texto(55.4, y, 0, valores[i]);
    }
    // Rules at 31 and 38 enclose the title. The period follows at 39 with a rule of its own,
    // ending before the band's 47 mm.
    titulo.elements << regua(31) << texto(0, 32, 0, QStringLiteral("[vFrxRelatorioTitulo]"), true, kCentro)
                    << regua(38);
    Element periodo = texto(0, 39, 0, QStringLiteral("[vFrxPeriodo]"), true, kCentro);
    periodo.ruleBelow = true;
    titulo.elements << periodo;

    // A 6 mm footer: a rule at its top, then at y 0.5 the title and period on the left (110 wide)
    // and the print time and page count aligned right, both in 7 point.
    Band &rodape = d.pageFooter;
    rodape.height = 6;
    Element impresso = texto(0, 0.5, 0, QStringLiteral("Impresso: [Date] [Time]        Página - [Page] / [TotalPages#]"),
                             false, kDireita);
    impresso.pointSize = 7;
    Element relatorio = texto(0, 0.5, 110, QStringLiteral("[vFrxRelatorioTitulo] - [vFrxPeriodo]"));
    relatorio.pointSize = 7;
    rodape.elements = {regua(0), relatorio, impresso};
}

ReportDefinition frxImprAnalitico()
{
    ReportDefinition d;
    molduraAbastecimento(d);
    // Each column keeps the same x and width in the header, detail, group footer and summary: date
    // 10/22, fuel 39/63, quantity 104/33, value 140/36. The totals therefore sit under their
    // columns.
    d.groups = {{.column = QStringLiteral("VE_NRO"),
                 .header = {.height = 12,
                            .elements = {barra(QStringLiteral("[VE_NRO]   -  [VE_MODELO]")),
                                         texto(10, 6.5, 22, QStringLiteral("Data abastec."), true),
                                         texto(39, 6.5, 63, QStringLiteral("Combustível"), true),
                                         texto(104, 6.5, 33, QStringLiteral("Quantidade"), true, kDireita),
                                         texto(140, 6.5, 36, QStringLiteral("Valor"), true, kDireita)}},
                 .footer = {.height = 7,
                            .elements = {texto(30, 0.5, 70, QStringLiteral("Totais do veículo:"), true, kDireita),
                                         texto(104, 0.5, 33, QStringLiteral("[SUM(MA_QTDE)]"), true, kDireita, kValor),
                                         texto(140, 0.5, 36, QStringLiteral("[SUM(MA_VALOR)]"), true, kDireita, kValor)}}}};
    d.masterData = {.height = 5,
                    .elements = {texto(10, 0, 22, QStringLiteral("[MA_DATA]"), true),
                                 texto(39, 0, 63, QStringLiteral("[TC_DESCR]")),
                                 texto(104, 0, 33, QStringLiteral("[MA_QTDE]"), false, kDireita, kValor),
                                 texto(140, 0, 36, QStringLiteral("[MA_VALOR]"), false, kDireita, kValor)}};
    d.reportSummary = {.height = 8,
                       .elements = {regua(1), texto(30, 2, 70, QStringLiteral("Totais Gerais:"), true, kDireita),
                                    texto(104, 2, 33, QStringLiteral("[SUM(MA_QTDE)]"), true, kDireita, kValor),
                                    texto(140, 2, 36, QStringLiteral("[SUM(MA_VALOR)]"), true, kDireita, kValor)}};
    return d;
}

// The rows arrive already summed per fuel, in the SUM and SUM1 fields. The detail band prints them
// and the summary adds them up. Columns: fuel 10/68, quantity 80/33, value 116/36.
ReportDefinition frxImprSintetico()
{
    ReportDefinition d;
    molduraAbastecimento(d);
    d.groups = {{.column = QStringLiteral("VE_NRO"),
                 .header = {.height = 12,
                            .elements = {barra(QStringLiteral("[VE_NRO]   -   [VE_MODELO]")),
                                         texto(10, 6.5, 68, QStringLiteral("Combustível"), true),
                                         texto(80, 6.5, 33, QStringLiteral("Quantidade"), true, kDireita),
                                         texto(116, 6.5, 36, QStringLiteral("Valor"), true, kDireita)}},
                 .footer = {.height = 3}}};
    d.masterData = {.height = 5,
                    .elements = {texto(10, 0, 68, QStringLiteral("[TC_DESCR]")),
                                 texto(80, 0, 33, QStringLiteral("[SUM]"), false, kDireita, kValor),
                                 texto(116, 0, 36, QStringLiteral("[SUM1]"), false, kDireita, kValor)}};
    d.reportSummary = {.height = 8,
                       .elements = {regua(1), texto(10, 2, 68, QStringLiteral("Totais Gerais:"), true),
                                    texto(80, 2, 33, QStringLiteral("[SUM(SUM)]"), true, kDireita, kValor),
                                    texto(116, 2, 36, QStringLiteral("[SUM(SUM1)]"), true, kDireita, kValor)}};
    return d;
}

ReportDefinition frxImprimir()
{
    ReportDefinition d;
    // Landscape gives room for seven columns, the last one ending at 240 + 27 = 267 mm.
    d.page.landscape = true;
    molduraAbastecimento(d);
    d.groups = {
        {.column = QStringLiteral("R_VE_NRO"),
         .header = {.height = 12,
                    .elements = {barra(QStringLiteral("[R_VE_NRO] - [R_VE_MODELO]           -          "
                                                      "[R_VE_LETRA_PLACA]-[R_VE_NRO_PLACA]")),
                                 texto(4, 6.5, 26, QStringLiteral("Data abastec."), true),
                                 texto(30, 6.5, 28, QStringLiteral("Km abastec."), true, kDireita),
                                 texto(63, 6.5, 24, QStringLiteral("Km percorr."), true, kDireita),
                                 texto(89, 6.5, 36, QStringLiteral("Km rodada por litro"), true, kDireita),
                                 texto(127, 6.5, 28, QStringLiteral("Quantidade"), true, kDireita),
                                 texto(160, 6.5, 78, QStringLiteral("Combustível"), true),
                                 texto(240, 6.5, 27, QStringLiteral("Valor Total"), true, kDireita)}},
         .footer = {.height = 7,
                    .elements = {texto(4, 0.5, 50, QStringLiteral("Resumo dos Abastecimentos:"), true),
                                 texto(55, 0.5, 42, QStringLiteral("[SUM(R_MA_QTDE)] LTS"), false, Qt::AlignLeft, kValor),
                                 texto(98, 0.5, 23, QStringLiteral("Valor Total:"), true),
                                 texto(121, 0.5, 44, QStringLiteral("[SUM(R_MA_VALOR)]"), false, Qt::AlignLeft, kValor),
                                 texto(166, 0.5, 36, QStringLiteral("Média de Consumo:"), true),
                                 texto(202, 0.5, 65, QStringLiteral("[AVG(R_KM_CONSUMO)]   Km por litro"), false,
                                       Qt::AlignLeft, kValor)}}}};
    d.masterData = {.height = 5,
                    .elements = {texto(4, 0, 26, QStringLiteral("[R_MA_DATA]"), true),
                                 texto(30, 0, 28, QStringLiteral("[R_MA_KM]"), false, kDireita, kInteiro),
                                 texto(63, 0, 24, QStringLiteral("[R_KM_PERCORR]"), false, kDireita, kInteiro),
                                 texto(89, 0, 36, QStringLiteral("[R_KM_CONSUMO]"), true, kDireita, kValor),
                                 texto(127, 0, 28, QStringLiteral("[R_MA_QTDE]"), false, kDireita, kValor),
                                 texto(160, 0, 78, QStringLiteral("[R_TC_DESCR]")),
                                 texto(240, 0, 27, QStringLiteral("[R_MA_VALOR]"), false, kDireita, kValor)}};
    // The summary carries only the overall value, at x 121 like the value total in the group
    // footer.
    d.reportSummary = {.height = 8,
                       .elements = {regua(1),
                                    texto(4, 2, 110, QStringLiteral("Total geral dos valores dos abastecimentos:"), true),
                                    texto(121, 2, 44, QStringLiteral("[SUM(R_MA_VALOR)]"), true, Qt::AlignLeft, kValor)}};
    return d;
}

} // namespace zedera::reports
