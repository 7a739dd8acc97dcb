/*
 * Builds the selection fields that the fuelling report windows share. One list is a period of two
 * dates. The other is a vehicle number looked up in the vehicle registry, with its model shown in
 * a display field beside it. Callers append these lists to a descriptor's fields in the order the
 * fields should appear.
 */
#include "reports/abastecimento/SelecaoAbastecimento.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

namespace zedera::reports {

using K = registry::FieldKind;

QList<registry::FieldSpec> camposPeriodo()
{
    // TfrmRelatPadrao::periodoValido finds the period by the names edtDataInicial and
    // edtDataFinal, so these names must stay as they are.
    return {{.name = QStringLiteral("edtDataInicial"), .label = QStringLiteral("Período:"), .kind = K::Date},
            {.name = QStringLiteral("edtDataFinal"), .label = QStringLiteral("à"), .kind = K::Date}};
}

QList<registry::FieldSpec> camposVeiculo()
{
    // The look-up matches the typed text against ve_nro, the fleet number. The model it finds goes
    // into edtDescrVeic, the display field that follows.
    return {{.name = QStringLiteral("edtCodVeic"),
             .label = QStringLiteral("Veículo:"),
             .kind = K::Lookup,
             .maxLength = 7,
             .digitsOnly = false,
             .lookup = {.statement = QStringLiteral("select ve_modelo from vkl_veiculos where vkl_veiculos.ve_nro = :p_cod"),
                        .descriptionField = QStringLiteral("edtDescrVeic"),
                        .absentMessage = QStringLiteral("Número do veículo não existe no cadastro!"),
                        .picker = &fleet::TF_Cad_Veic::escolherNumero,
                        .warn = true,
                        .errorMessage = QStringLiteral("Erro ao validar o número do veículo!")}},
            {.name = QStringLiteral("edtDescrVeic"), .kind = K::Display, .beside = true}};
}

} // namespace zedera::reports
