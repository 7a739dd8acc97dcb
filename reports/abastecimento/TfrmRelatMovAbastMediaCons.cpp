/*
 * Builds and runs the fuelling report with average consumption. The selection holds a period, an
 * optional vehicle number and an optional user code. The rows come from vkl_list_movto_abast_cons,
 * called with the period and then filtered by whichever codes are filled. An empty result is
 * thrown as SemMovimento, so it reaches the user through the same failure message as a database
 * error.
 */
#include "reports/abastecimento/TfrmRelatMovAbastMediaCons.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/RegistryEditPanel.h"
#include "reports/abastecimento/LayoutsAbastecimento.h"
#include "reports/abastecimento/SelecaoAbastecimento.h"
#include "session/Banco.h"

#include <QStringList>

namespace zedera::reports {

using K = registry::FieldKind;

namespace {

// The report has nothing to print: told to the user as the failure it is.
struct SemMovimento : std::runtime_error {
    // avisarFalha reads this text through what() and shows it after its own line.
    SemMovimento() : std::runtime_error("Nenhum movimento encontrado com o filtro aplicado!") {}
};

} // namespace

TfrmRelatMovAbastMediaCons::TfrmRelatMovAbastMediaCons(Banco &banco, const Sessao &sessao, QWidget *parent)
    : TfrmRelatPadrao(banco, sessao, selecao(), parent)
{
}

registry::RegistryDescriptor TfrmRelatMovAbastMediaCons::selecao()
{
    registry::RegistryDescriptor d{.className = QStringLiteral("TfrmRelatMovAbastMediaCons"),
                                   .caption = QStringLiteral("Movimento de Abastecimento com Média de Consumo"),
                                   .transaction = registry::Transaction::Transacao,
                                   .codeTyped = false};
    // The fields run period, vehicle, user; codigosValidos checks the vehicle before the user
    // because of this order.
    d.fields = camposPeriodo();
    d.fields << camposVeiculo();
    d.fields << registry::FieldSpec{
        .name = QStringLiteral("edtCodUsuario"),
        .label = QStringLiteral("Usuário:"),
        .kind = K::Lookup,
        .digitsOnly = false,
        .lookup = {.statement = QStringLiteral("select eu_nome from vkl_empr_usu where eu_cod = :p_cod"),
                   .descriptionField = QStringLiteral("edtDescrUsuario"),
                   .absentMessage = QStringLiteral("Usuário não existe no cadastro!"),
                   .picker = &registry::pickFromRegistry<registry::TF_Cad_Empr_Usu>,
                   .warn = true,
                   .errorMessage = QStringLiteral("Erro ao validar o código do usuário"),
                   .wholeNumber = true}};
    d.fields << registry::FieldSpec{.name = QStringLiteral("edtDescrUsuario"), .kind = K::Display, .beside = true};
    return d;
}

QString TfrmRelatMovAbastMediaCons::sql(bool comVeiculo, bool comUsuario)
{
    // "where 0 = 0" is always true, which lets each optional condition start with "and" whichever
    // of them are present.
    QStringList l = {QStringLiteral("select * from vkl_list_movto_abast_cons(:p_ma_data_ini, :p_ma_data_fin)"),
                     QStringLiteral("where 0 = 0")};
    if (comVeiculo)
        l << QStringLiteral("and r_ve_nro = :p_ve_nro");
    if (comUsuario)
        l << QStringLiteral("and r_ma_usuario = :p_ma_usuario");
    return l.join(u'\n');
}

void TfrmRelatMovAbastMediaCons::btnImprimirClick()
{
    QDate inicial, final;
    if (!periodoValido(&inicial, &final) ||
        !codigosValidos(camposDeCodigo()))
        return;
    const QString veiculo = campos().value(QStringLiteral("edtCodVeic"));
    const QString usuario = campos().value(QStringLiteral("edtCodUsuario"));
    try {
        // The placeholders carry the p_ prefix used in sql. Each optional value is appended only
        // when the same emptiness test adds its condition.
        Bindings valores{{QStringLiteral(":p_ma_data_ini"), inicial}, {QStringLiteral(":p_ma_data_fin"), final}};
        if (!veiculo.isEmpty())
            valores.append({QStringLiteral(":p_ve_nro"), veiculo});
        if (!usuario.isEmpty())
            valores.append({QStringLiteral(":p_ma_usuario"), usuario.toLongLong()});
        const bands::DataSet dados =
            consultar(banco().transacao(), sql(!veiculo.isEmpty(), !usuario.isEmpty()), valores);
        if (dados.rows.isEmpty())
            throw SemMovimento();
        visualizar(frxImprimir(), dados,
                   variaveis(QStringLiteral("Movimento de Abastecimentos - Média de Consumo"), inicial, final));
    } catch (const std::exception &e) {
        avisarFalha(QStringLiteral("Não foi possível gerar o relatório!"), e);
    }
}

} // namespace zedera::reports
