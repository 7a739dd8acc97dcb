/*
 * Builds the field spec that other fleet windows use for a vehicle named by its fleet number. The
 * spec is a look-up that checks the typed value against vkl_veiculos.ve_nro and offers
 * TF_Cad_Veic::escolherNumero as its picker. When a description field is given, the spec also
 * shows the vehicle's model.
 */
#include "fleet/veiculos/VehicleNumberField.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

namespace zedera::fleet {

registry::FieldSpec vehicleNumberField(const QString &name, const QString &label, const QString &unregistered,
                                       const QString &descriptionField, const QString &absent)
{
    // The check statement and the look-up both bind the typed number to :p_nro, so the existence
    // check and the model read see the same value. digitsOnly is false, so letters may be typed.
    registry::FieldSpec f{.name = name, .label = label, .kind = registry::FieldKind::Lookup, .maxLength = 7,
                          .digitsOnly = false,
                          .lookup = {.param = QStringLiteral(":p_nro"),
                                     .unregisteredMessage = unregistered,
                                     .checkStatement = QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"),
                                     .picker = &TF_Cad_Veic::escolherNumero}};
    // Without a description field no statement is set, and only the existence check runs. With
    // one, the model is read with the same :p_nro, and `absent` is the message for a number it
    // cannot find.
    if (!descriptionField.isEmpty()) {
        f.lookup.statement = QStringLiteral("select ve_modelo from vkl_veiculos where ve_nro = :p_nro");
        f.lookup.descriptionField = descriptionField;
        f.lookup.absentMessage = absent;
    }
    return f;
}

} // namespace zedera::fleet
