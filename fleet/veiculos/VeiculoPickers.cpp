// The windows the vehicle's coded fields pick from, opened through the dialog service.
#include "fleet/veiculos/VeiculoPanel.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "platform/dialogs/DialogService.h"
#include "registry/lookup/Lookups.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// A registry window opened to pick one of its rows.
template <typename Window>
QStringList pickFromRegistry(QWidget *parent, const RegistryEnvironment &env)
{
    // The window lives on the stack for this call only. Its captured code is read after the dialog
    // service's exec returns.
    Window w(env, RegistryWindow::Opener::Window, parent);
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

} // namespace

// Matches the field name exactly, with case counted. The registry windows share one template,
// while the sector and project windows are built from the environment's cad and are wrapped in
// lambdas.
VeiculoPanel::Picker VeiculoPanel::seletorPadrao(const QString &field)
{
    if (field == u"t_tipo_veic")
        return &pickFromRegistry<TF_Cad_Tipo_Veic>;
    if (field == u"t_tipo_combust")
        return &pickFromRegistry<TF_Cad_Combust>;
    if (field == u"t_motorista_padrao")
        return &pickFromRegistry<TF_Cad_Motorista>;
    if (field == u"t_setor")
        return [](QWidget *parent, const RegistryEnvironment &env) {
            TF_Loc_Setor w(*env.cad, env.exercicio, parent);
            dialogs().exec(w);
            return QStringList{w.codigoCapturado()};
        };
    if (field == u"t_proj")
        return [](QWidget *parent, const RegistryEnvironment &env) {
            TF_Loc_Proj w(*env.cad, parent);
            dialogs().exec(w);
            // Projects return two entries, code first and then sub-project; every other picker
            // returns one.
            return QStringList{w.codigoCapturado(), w.subprojetoCapturado()};
        };
    // An empty std::function, so callers can test the result before calling it.
    return {};
}

} // namespace zedera::fleet
