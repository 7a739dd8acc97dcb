/*
 * Fills a RegistryEnvironment from the program's database and session: pointers to the database's
 * three transactions, so the Banco must outlive the environment, and copies of the session's
 * caption, organisation, city, exercise and kilometre setting.
 */
#include "registry/framework/RegistryEnvironment.h"

#include "session/Banco.h"
#include "session/Sessao.h"

namespace zedera::registry {

RegistryEnvironment registryEnvironment(Banco &banco, const Sessao &sessao)
{
    RegistryEnvironment env;
    env.transacao = &banco.transacao();
    env.transCad = &banco.transCad();
    env.trans01 = &banco.trans01();
    env.titulo = sessao.titulo;
    env.empresa = sessao.empresa;
    env.cidade = sessao.cidade;
    env.exercicio = sessao.exercicio;
    env.contrKm = sessao.contr_km;
    return env;
}

} // namespace zedera::registry
