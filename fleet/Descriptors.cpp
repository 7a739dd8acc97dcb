/*
 * Gathers the descriptors of the five fleet windows, vehicles first, by calling each window's
 * static describe, so one list covers them all.
 */
#include "fleet/Descriptors.h"

#include "fleet/documentos/TF_Cad_Doc_Veic.h"
#include "fleet/documentos/TF_Cad_Licenc.h"
#include "fleet/documentos/TF_Cad_Multa.h"
#include "fleet/documentos/TF_Cad_Seguros.h"
#include "fleet/veiculos/TF_Cad_Veic.h"

namespace zedera::fleet {

QList<registry::RegistryDescriptor> descriptors()
{
    return {TF_Cad_Veic::describe(),   TF_Cad_Doc_Veic::describe(), TF_Cad_Licenc::describe(),
            TF_Cad_Multa::describe(), TF_Cad_Seguros::describe()};
}

} // namespace zedera::fleet
