#include "fleet/Descriptors.h"

#include "fleet/multas/TF_Cad_Multa.h"
#include "fleet/veiculos/TF_Cad_Veic.h"

namespace zedera::fleet {

QList<registry::RegistryDescriptor> descriptors()
{
    return {TF_Cad_Veic::describe(), TF_Cad_Multa::describe()};
}

} // namespace zedera::fleet
