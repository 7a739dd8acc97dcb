/*
 * The selection window of the driver analysis: a period and an optional driver code, with the
 * driver's name shown beside the code. It also hands RelatWindow the refusal message and the field
 * to focus when the report finds nothing. selecao() gathers the fields into the AnaliseMotSelecao
 * the report is built from, and verificar() checks them first.
 */
#include "reports/motoristas/TF_Relat_Analise_Mot.h"

#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"

namespace zedera::reports {

using namespace zedera::registry;

ReportDescriptor TF_Relat_Analise_Mot::describe()
{
    using K = FieldKind;
    return {
        .className = "TF_Relat_Analise_Mot",
        .caption = "G.K - Analise dos Motoristas",
        .fields =
            {
                {.name = "t_dt_ini", .label = "Período", .kind = K::Date},
                {.name = "t_dt_fin", .label = "A", .kind = K::Date},
                {.name = "t_motorista", .label = "Cód. motorista", .kind = K::Lookup, .maxLength = 7,
                 .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                            .descriptionField = "t_nome_mot",
                            .absentMessage = "Código do motorista não está cadastrado.",
                            .picker = &pickFromRegistry<TF_Cad_Motorista>}},
                {.name = "t_nome_mot", .kind = K::Display, .beside = true},
            },
        .panelColumns = 2,
        .columns = 160,
        .pitch = TextPitch::S20cpp,
        .sheetTitle = "Análise de Motoristas",
    };
}

TF_Relat_Analise_Mot::TF_Relat_Analise_Mot(const RegistryEnvironment &environment, QWidget *parent)
    : RelatWindow(describe(), environment, {QStringLiteral("Nenhum registro encontrado nestas condições."), QStringLiteral("t_dt_ini")}, parent)
{
}

TF_Relat_Analise_Mot::~TF_Relat_Analise_Mot() = default;

AnaliseMotSelecao TF_Relat_Analise_Mot::selecao() const
{
    // The driver's code is passed as typed; an empty code selects every driver.
    return {date(QStringLiteral("t_dt_ini")), date(QStringLiteral("t_dt_fin")), text(QStringLiteral("t_motorista"))};
}

bool TF_Relat_Analise_Mot::verificar()
{
    // The driver is looked up as the focus reaches the print button, before the dates are read.
    if (!selection().describeAll())
        return false;
    // A missing or invalid date is refused, with focus moved to that field.
    if (!date(QStringLiteral("t_dt_ini")).isValid())
        return refuse(QStringLiteral("A data inicial deve ser informada corretamente."), QStringLiteral("t_dt_ini"));
    if (!date(QStringLiteral("t_dt_fin")).isValid())
        return refuse(QStringLiteral("A data final deve ser informada corretamente."), QStringLiteral("t_dt_fin"));
    return true;
}

} // namespace zedera::reports
