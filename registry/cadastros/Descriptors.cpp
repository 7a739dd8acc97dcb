/*
 * Collects the descriptor of each registry window of this library, in a fixed order, by calling
 * each class's static describe(); a registry left out of this list is missed by every check that
 * iterates over it.
 */
#include "registry/cadastros/Descriptors.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"

namespace zedera::registry {

QList<RegistryDescriptor> descriptors()
{
    return {TF_Cad_Motorista::describe(), TF_Cad_Tipo_Veic::describe(), TF_Cad_Combust::describe(),
            TF_Cad_Tabela::describe(),    TF_Cad_Linhas::describe(),    TF_Cad_Destino::describe(),
            TF_Cad_Empr_Usu::describe(),  TF_Cad_Causa_Manut::describe(), TF_Cad_Seguradora::describe()};
}

} // namespace zedera::registry
