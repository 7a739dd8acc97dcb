/*
 * Prints the vehicle documents' list as text, one block per row. imprimir hands printBlocks the
 * title, the footer moment, the list and a callback, and printBlocks calls bloco for each row.
 * bloco writes labelled values at fixed columns of the frame's current line, advances the frame
 * between lines and ends with closeBlock. Labels go out in bold and empty text values are skipped.
 */
#include "fleet/documentos/DocVeicImpressao.h"

#include "fleet/documentos/TF_Cad_Doc_Veic.h"

#include "platform/format/Format.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"
#include "registry/framework/RegistryListModel.h"
#include "registry/framework/RegistryListPrint.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// Mask for the three cargo values, which ImpVal prints as numbers rather than as the row's text.
const QString kMascaraCarga = QStringLiteral("###,###,##0.00;;0.00");

} // namespace

// The printer is held by reference and must outlive this object, while the environment is copied
// into m_env. m_now starts as a null QDateTime.
DocVeicImpressao::DocVeicImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
}

void DocVeicImpressao::bloco(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    auto label = [&](int column, const char *text) {
        p.ImpF(frame.linha(), column, QString::fromUtf8(text), textstyle::Bold);
    };
    auto value = [&](int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(frame.linha(), column, text);
    };
    auto carga = [&](int column, const char *field) {
        p.ImpVal(frame.linha(), column, kMascaraCarga, Decimal::fromVariant(row.value(QLatin1String(field))));
    };
    auto t = [&](const char *column) { return row.text(QLatin1String(column)); };
    // Joins two row texts with a separator, " - " unless another is given: letters "ABC" and
    // number "1234" with "-" give "ABC-1234". The separator is never empty, so the result is never
    // empty either, and a code without its description still prints, as "5 - ".
    auto par = [&](const char *code, const char *name, const char *separator = " - ") {
        return t(code) + QString::fromUtf8(separator) + t(name);
    };

    // The comma operator runs each label before its value. Every pair writes on the same line
    // until frame.advance moves to the next one.
    label(1, "Veículo.:"), value(11, par("ve_nro", "ve_modelo") + QStringLiteral(" - ") + t("ve_marca"));
    label(92, "Modelo.:"), value(101, par("dv_cod_mod", "dv_descr_mod"));
    frame.advance();

    label(1, "Placa.:"), value(9, par("dv_letra_placa", "dv_nro_placa", "-"));
    label(20, "Ano Fabr./Mod.:"), value(36, par("dv_ano_fabr", "dv_ano_mod", "/"));
    label(48, "Cor.:"), value(54, par("dv_cor", "cor_descr"));
    label(76, "Tipo.:"), value(83, par("dv_tipo", "tvd_descr"));
    label(114, "Combustivel.:"), value(128, par("dv_combust", "tc_descr"));
    frame.advance();

    label(1, "Carroceria.:"), value(14, par("dv_carroceria", "tpc_descr"));
    label(50, "Qt. Passageiros.:"), value(68, t("dv_qt_passag"));
    label(82, "Potência.:"), value(93, t("dv_potencia"));
    label(106, "Cilindradas.:"), value(120, t("dv_cil_motor"));
    frame.advance();

    label(1, "Espécie.:"), value(11, par("dv_especie", "esv_descr"));
    label(42, "Restrição.:"), value(54, par("dv_restricao", "rt_descr"));
    label(102, "Categorias.:"), value(114, par("dv_categoria", "cat_descr"));
    frame.advance();

    // The stored situation is parsed as an integer index into situacoesIpva, so "01" prints "01 -
    // Isento". Text that is not a number, or a number outside 0 to 3, yields an empty string,
    // which value() skips.
    bool numero = false;
    const int situacao = t("dv_sit_ipva").toInt(&numero);
    const QStringList &situacoes = TF_Cad_Doc_Veic::situacoesIpva();
    label(1, "Importado.:"), value(13, t("dv_importado"));
    label(18, "Chassi.:"), value(27, t("dv_chassi"));
    label(69, "Regravado.:"), value(81, t("dv_chas_regr"));
    label(86, "Prot. Regr.:"), value(99, t("dv_prot_regr"));
    label(113, "Fx. IPVA.:"), value(124, t("dv_fx_ipva"));
    label(134, "Sit. IPVA.:"), value(146, numero ? situacoes.value(situacao) : QString());
    frame.advance();

    // Cargo values go to ImpVal unconditionally, unlike the text values, which are skipped when
    // empty.
    label(1, "Capacidade.:"), carga(14, "dv_cga_capac");
    label(30, "CMT.:"), carga(36, "dv_cga_cmt");
    label(52, "PBT.:"), carga(58, "dv_cga_pbt");
    label(74, "Qt. Eixo.:"), value(85, t("dv_qt_eixo"));
    label(98, "RTB.:"), value(104, t("dv_cga_rtb"));
    label(126, "Renavam.:"), value(136, t("dv_renavan"));
    frame.advance();

    label(1, "Cidade.:"), value(10, par("dv_cod_cid_renav", "dv_cid_renav"));
    label(59, "Espelho.:"), value(69, t("dv_espelho"));
    label(83, "UF.:"), value(88, t("dv_uf_espelho"));
    label(92, "Prop. Ant.:"), value(103, t("dv_prop_ant"));
    frame.advance();

    label(1, "Cidade.:"), value(10, par("dv_cod_mun_ant", "dv_mun_ant"));
    label(65, "UF.:"), value(70, t("dv_uf_ant"));
    label(74, "Placa Anterior.:"), value(91, par("dv_ant_plc_l", "dv_ant_plc_n", "-"));
    label(102, "Financeira.:"), value(115, par("dv_cod_fin", "dv_fin_nome"));
    frame.advance();

    label(1, "Contrato.:"), value(12, t("dv_contr"));
    label(29, "Data vigência.:"), value(45, formatDate(row.value(QStringLiteral("dv_dtv_contr")).toDate()));

    // The contract line is the ninth line; closeBlock finishes the document's block without
    // another advance here.
    closeBlock(p, frame);
}

// m_now is passed as it stands, null unless setNow was called.
bool DocVeicImpressao::imprimir(const RegistryListModel &lista)
{
    return printBlocks(m_printer, m_env, QStringLiteral("Relatório do cadastro de Documentação de Veículos"), m_now, lista,
                       [this](PageFrame &frame, const RegistryRow &row) { bloco(frame, row); });
}

} // namespace zedera::fleet
