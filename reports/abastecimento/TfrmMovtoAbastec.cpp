/*
 * Builds and runs the fuelling movement report. The selection holds a period, an optional fuel
 * code, an optional vehicle number and a choice between analytic and synthetic. On print, the
 * period and the codes are checked first. The statement is then assembled from fixed lines plus
 * one condition per filled code, the matching values are bound, and the rows are laid out with the
 * layout for the chosen type. The conditions and the bindings depend on the same two flags, so
 * every placeholder in the statement gets exactly one value.
 */
#include "reports/abastecimento/TfrmMovtoAbastec.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/RegistryEditPanel.h"
#include "reports/abastecimento/LayoutsAbastecimento.h"
#include "reports/abastecimento/SelecaoAbastecimento.h"
#include "session/Banco.h"
#include "session/MsgAviso.h"

#include <QStringList>

namespace zedera::reports {

using K = registry::FieldKind;

namespace {

// Holds the from clause, the joins and the period filter that both statements share, built once on
// first use. The where line comes last so that the lines from condicoes can follow it with "and".
const QStringList &linhasComuns()
{
    static const QStringList linhas = {
        QStringLiteral("from vkl_movto_abast"),
        QStringLiteral("join vkl_veiculos on vkl_veiculos.ve_cod = vkl_movto_abast.ma_veic"),
        QStringLiteral("join vkl_tipo_combust on vkl_tipo_combust.tc_cod = vkl_movto_abast.ma_combust"),
        QStringLiteral("where vkl_movto_abast.ma_data between :ma_data_ini and :ma_data_fin"),
    };
    return linhas;
}

// Adds one "and" line per filled selection, in a fixed order; with both flags false, only the
// period filters. For example, comCombustivel true and comVeiculo false give just the ma_combust
// line.
QStringList condicoes(bool comCombustivel, bool comVeiculo)
{
    QStringList c;
    if (comCombustivel)
        c << QStringLiteral("and vkl_movto_abast.ma_combust = :ma_combust");
    if (comVeiculo)
        c << QStringLiteral("and vkl_veiculos.ve_nro = :ve_nro");
    return c;
}

} // namespace

TfrmMovtoAbastec::TfrmMovtoAbastec(Banco &banco, const Sessao &sessao, QWidget *parent)
    : TfrmRelatPadrao(banco, sessao, selecao(), parent)
{
    // Starts on index 1, "Sintético", which is the index btnImprimirClick treats as the synthetic
    // report.
    campos().setItemIndex(QStringLiteral("edtTipo"), 1);
}

registry::RegistryDescriptor TfrmMovtoAbastec::selecao()
{
    registry::RegistryDescriptor d{.className = QStringLiteral("TfrmMovtoAbastec"),
                                   .caption = QStringLiteral(" Movimento de Abastecimento"),
                                   .transaction = registry::Transaction::Transacao,
                                   .codeTyped = false};
    d.fields = camposPeriodo();
    // The fuel code is looked up by tc_cod as a whole number. Its description goes to
    // edtDescrCombust, the display field appended right after it.
    d.fields << registry::FieldSpec{
        .name = QStringLiteral("edtCodCombust"),
        .label = QStringLiteral("Combústivel:"),
        .kind = K::Lookup,
        .digitsOnly = false,
        .lookup = {.statement = QStringLiteral("select tc_descr from vkl_tipo_combust where tc_cod = :p_cod"),
                   .descriptionField = QStringLiteral("edtDescrCombust"),
                   .absentMessage = QStringLiteral("Código do combustível não existe no cadastro!"),
                   .picker = &registry::pickFromRegistry<registry::TF_Cad_Combust>,
                   .warn = true,
                   .errorMessage = QStringLiteral("Erro ao validar o código do combustível!"),
                   .wholeNumber = true}};
    d.fields << registry::FieldSpec{.name = QStringLiteral("edtDescrCombust"), .kind = K::Display, .beside = true};
    // The vehicle fields go between the fuel and the type. camposDeCodigo keeps this order, so the
    // fuel code is checked before the vehicle number.
    d.fields << camposVeiculo();
    d.fields << registry::FieldSpec{.name = QStringLiteral("edtTipo"),
                                    .label = QStringLiteral(" Tipo "),
                                    .kind = K::Radio,
                                    .items = {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                                    .radioColumns = 2};
    return d;
}

// Lists every fuelling with its vehicle and fuel descriptions, ordered by fleet number and then by
// date.
QString TfrmMovtoAbastec::sqlAnalitico(bool comCombustivel, bool comVeiculo)
{
    QStringList l = {QStringLiteral("select"),
                     QStringLiteral("    vkl_movto_abast.ma_ano,"),
                     QStringLiteral("    vkl_movto_abast.ma_seq,"),
                     QStringLiteral("    vkl_movto_abast.ma_veic,"),
                     QStringLiteral("    vkl_veiculos.ve_nro,"),
                     QStringLiteral("    vkl_veiculos.ve_modelo,"),
                     QStringLiteral("    vkl_movto_abast.ma_data,"),
                     QStringLiteral("    vkl_movto_abast.ma_combust,"),
                     QStringLiteral("    vkl_tipo_combust.tc_descr,"),
                     QStringLiteral("    vkl_movto_abast.ma_qtde,"),
                     QStringLiteral("    vkl_movto_abast.ma_valor")};
    l << linhasComuns() << condicoes(comCombustivel, comVeiculo)
      << QStringLiteral("order by vkl_veiculos.ve_nro, vkl_movto_abast.ma_data");
    return l.join(u'\n');
}

// Sums quantity and value per vehicle and fuel. The group by names every selected column that is
// not summed.
QString TfrmMovtoAbastec::sqlSintetico(bool comCombustivel, bool comVeiculo)
{
    QStringList l = {QStringLiteral("select"),
                     QStringLiteral("    vkl_veiculos.ve_nro,"),
                     QStringLiteral("    vkl_veiculos.ve_modelo,"),
                     QStringLiteral("    vkl_movto_abast.ma_combust,"),
                     QStringLiteral("    vkl_tipo_combust.tc_descr,"),
                     QStringLiteral("    sum(vkl_movto_abast.ma_qtde),"),
                     QStringLiteral("    sum(vkl_movto_abast.ma_valor)")};
    l << linhasComuns() << condicoes(comCombustivel, comVeiculo)
      << QStringLiteral("group by vkl_veiculos.ve_nro, vkl_veiculos.ve_modelo, vkl_movto_abast.ma_combust, "
                        "vkl_tipo_combust.tc_descr");
    return l.join(u'\n');
}

void TfrmMovtoAbastec::btnImprimirClick()
{
    QDate inicial, final;
    // Each check tells the user and moves the focus itself when it fails, so a failure here just
    // returns.
    if (!periodoValido(&inicial, &final) ||
        !codigosValidos(camposDeCodigo()))
        return;
    const QString combustivel = campos().value(QStringLiteral("edtCodCombust"));
    const QString veiculo = campos().value(QStringLiteral("edtCodVeic"));
    // Only index 1 prints the synthetic form; any other index prints the analytic one.
    const bool sintetico = campos().itemIndex(QStringLiteral("edtTipo")) == 1;
    try {
        const bool comCombustivel = !combustivel.isEmpty();
        const bool comVeiculo = !veiculo.isEmpty();
        Bindings valores{{QStringLiteral(":ma_data_ini"), inicial}, {QStringLiteral(":ma_data_fin"), final}};
        if (comCombustivel)
            valores.append({QStringLiteral(":ma_combust"), combustivel.toLongLong()});
        if (comVeiculo)
            valores.append({QStringLiteral(":ve_nro"), veiculo});
        const bands::DataSet dados =
            sintetico ? consultar(banco().trans01(), sqlSintetico(comCombustivel, comVeiculo), valores)
                      : consultar(banco().transacao(), sqlAnalitico(comCombustivel, comVeiculo), valores);
        // With no rows, no preview opens; the focus goes back to the initial date so the period
        // can be changed.
        if (dados.rows.isEmpty()) {
            MsgAviso(QStringLiteral("Nenhum movimento encontrado no período informado!"));
            campo(QStringLiteral("edtDataInicial"))->setFocus();
            return;
        }
        visualizar(sintetico ? frxImprSintetico() : frxImprAnalitico(), dados,
                   variaveis(QStringLiteral("Movimento de Abastecimentos"), inicial, final));
    } catch (const std::exception &e) {
        // Any std::exception thrown while querying or laying out the report reaches the user here,
        // with its own text after this line.
        avisarFalha(QStringLiteral("Erro ao gerar o relatório!"), e);
    }
}

} // namespace zedera::reports
