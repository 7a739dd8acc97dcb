// The windows of the main menu, one line per menu item. A window appears in the menu as soon as
// it is listed here.
#include "app/shell/MenuPrincipal.h"

#include "app/TF_Cad_Parametros.h"
#include "app/utilitarios/TF_Backup.h"
#include "app/utilitarios/TF_Restore.h"
#include "app/utilitarios/TF_Usuarios.h"
#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryEnvironment.h"
#include "session/Banco.h"
#include "fleet/documentos/TF_Cad_Doc_Veic.h"
#include "fleet/documentos/TF_Cad_Licenc.h"
#include "fleet/documentos/TF_Cad_Multa.h"
#include "fleet/documentos/TF_Cad_Seguros.h"
#include "fleet/veiculos/TF_Cad_Veic.h"
#include "movements/abastecimento/TF_Cad_Movto_Abast.h"
#include "movements/manutencao/TF_Cad_Movto_Manut.h"
#include "movements/viagens/TF_Cad_Movto_Veic.h"
#include "reports/abastecimento/TfrmMovtoAbastec.h"
#include "reports/abastecimento/TfrmRelatMovAbastMediaCons.h"
#include "reports/estado/TF_Relat_Est_Korva.h"
#include "reports/motoristas/TF_Relat_Analise_Mot.h"
#include "reports/movimento/TF_Relat_Movto_Completo.h"
#include "reports/oficina/TF_Relat_Lavador.h"
#include "reports/oficina/TF_Relat_Ord_Serv.h"
#include "reports/manutencao/TF_Relat_Manut.h"
#include "reports/movimento/TF_Relat_Movto_Veic.h"
#include "reports/resumo/TF_Relat_Res_Movto.h"
#include "movements/summary/TF_Gerar_Resumo_Mensal.h"
#include "movements/summary/TF_Pesq_Resumo_Mensal.h"
#include "workshop/lubrificacao/TF_Cad_Lubrif.h"
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"

namespace zedera {

namespace {

// A registry opened from the menu: it never captures.
template <typename Cadastro>
FabricaJanela cadastro()
{
    // Each call builds a new registry window from a registry environment made of the context's
    // database and session, marked as opened from the menu. The lambda captures nothing.
    return [](const ContextoJanela &c) -> std::unique_ptr<QDialog> {
        return std::make_unique<Cadastro>(registry::registryEnvironment(c.banco, c.sessao),
                                          registry::RegistryWindow::Opener::Menu, c.parent);
    };
}

// A window built on the program's database and session alone: a text report's selection, the
// monthly summary, a movement of one vehicle, a workshop record.
template <typename Janela>
FabricaJanela naSessao()
{
    // Works like cadastro, but without the opener argument: the window receives only the
    // environment and the parent.
    return [](const ContextoJanela &c) -> std::unique_ptr<QDialog> {
        return std::make_unique<Janela>(registry::registryEnvironment(c.banco, c.sessao), c.parent);
    };
}

// A banded report's selection window; none when it could not read what it prints (it has told
// the user why).
template <typename Relatorio>
FabricaJanela relatorioEmBandas()
{
    return [](const ContextoJanela &c) -> std::unique_ptr<QDialog> {
        // A banded report takes the database and session directly, not a registry environment, and
        // is built before being asked whether it could read its data.
        auto janela = std::make_unique<Relatorio>(c.banco, c.sessao, c.parent);
        // Returning nullptr lets unique_ptr delete the window, so the caller gets nothing to show.
        if (!janela->abriu())
            return nullptr;
        return janela;
    };
}

} // namespace

// Maps each menu item's object name to the factory that builds its window from a ContextoJanela.
// Keys are compared exactly, case included, so the mixed "men_" and "Menu" prefixes must match the
// menu items as written.
QHash<QString, FabricaJanela> janelasDoMenu()
{
    // QHash::insert replaces the value of an existing key, so listing a name twice would keep only
    // the later factory.
    QHash<QString, FabricaJanela> j;
    // The parameters, backup, restore and connected-users windows take the database and session
    // themselves, so each gets its own lambda instead of a helper.
    j.insert(QStringLiteral("men_param"), [](const ContextoJanela &c) {
        return std::make_unique<TF_Cad_Parametros>(c.banco, c.sessao, c.parent);
    });
    // Every entry from here through men_multas opens as a registry through cadastro.
    j.insert(QStringLiteral("men_motorista"), cadastro<registry::TF_Cad_Motorista>());
    j.insert(QStringLiteral("men_tipo_veic"), cadastro<registry::TF_Cad_Tipo_Veic>());
    j.insert(QStringLiteral("men_tipo_combust"), cadastro<registry::TF_Cad_Combust>());
    j.insert(QStringLiteral("men_tabela"), cadastro<registry::TF_Cad_Tabela>());
    j.insert(QStringLiteral("men_linhas"), cadastro<registry::TF_Cad_Linhas>());
    j.insert(QStringLiteral("men_destinos"), cadastro<registry::TF_Cad_Destino>());
    j.insert(QStringLiteral("men_empr_usu"), cadastro<registry::TF_Cad_Empr_Usu>());
    j.insert(QStringLiteral("men_causa_manut"), cadastro<registry::TF_Cad_Causa_Manut>());
    j.insert(QStringLiteral("men_seguradoras"), cadastro<registry::TF_Cad_Seguradora>());
    j.insert(QStringLiteral("men_veiculos"), cadastro<fleet::TF_Cad_Veic>());
    j.insert(QStringLiteral("men_doc_veic"), cadastro<fleet::TF_Cad_Doc_Veic>());
    j.insert(QStringLiteral("men_seguros"), cadastro<fleet::TF_Cad_Seguros>());
    j.insert(QStringLiteral("men_licenciamentos"), cadastro<fleet::TF_Cad_Licenc>());
    j.insert(QStringLiteral("men_multas"), cadastro<fleet::TF_Cad_Multa>());
    // The three movement windows get the environment and parent, with no opener.
    j.insert(QStringLiteral("men_movto_veic"), naSessao<movements::TF_Cad_Movto_Veic>());
    j.insert(QStringLiteral("men_movto_abast"), naSessao<movements::TF_Cad_Movto_Abast>());
    j.insert(QStringLiteral("men_manut_veic"), naSessao<movements::TF_Cad_Movto_Manut>());
    j.insert(QStringLiteral("men_copia_segur"), [](const ContextoJanela &c) {
        return std::make_unique<TF_Backup>(c.banco, c.sessao, c.parent);
    });
    j.insert(QStringLiteral("men_restourar_copia"), [](const ContextoJanela &c) {
        return std::make_unique<TF_Restore>(c.banco, c.sessao, c.parent);
    });
    j.insert(QStringLiteral("men_usu_conect"), [](const ContextoJanela &c) {
        return std::make_unique<TF_Usuarios>(c.banco, c.sessao, c.parent);
    });
    // These two banded reports can yield no window when their data could not be read.
    j.insert(QStringLiteral("MenuRelatMovtoAbastec"), relatorioEmBandas<reports::TfrmMovtoAbastec>());
    j.insert(QStringLiteral("MenuRelatMovtoAbastMediaConsumo"), relatorioEmBandas<reports::TfrmRelatMovAbastMediaCons>());
    // The text reports, the monthly summary windows and the workshop records all build through
    // naSessao.
    j.insert(QStringLiteral("men_estado_korva"), naSessao<reports::TF_Relat_Est_Korva>());
    j.insert(QStringLiteral("men_relat_movto_completo"), naSessao<reports::TF_Relat_Movto_Completo>());
    j.insert(QStringLiteral("men_analise_motoristas"), naSessao<reports::TF_Relat_Analise_Mot>());
    j.insert(QStringLiteral("men_relat_ord_serv"), naSessao<reports::TF_Relat_Ord_Serv>());
    j.insert(QStringLiteral("men_contr_lavador"), naSessao<reports::TF_Relat_Lavador>());
    j.insert(QStringLiteral("men_relat_movto_veic"), naSessao<reports::TF_Relat_Movto_Veic>());
    j.insert(QStringLiteral("men_relat_resumo_mensal"), naSessao<reports::TF_Relat_Res_Movto>());
    j.insert(QStringLiteral("men_relat_movto_manut"), naSessao<reports::TF_Relat_Manut>());
    j.insert(QStringLiteral("men_gerar_resumo_mensal"), naSessao<movements::TF_Gerar_Resumo_Mensal>());
    j.insert(QStringLiteral("men_pesq_resumo_mensal_movto"), naSessao<movements::TF_Pesq_Resumo_Mensal>());
    // The toolbar's b_ordem_serv opens it through the same menu item.
    j.insert(QStringLiteral("men_ord_serv"), naSessao<workshop::TF_Cad_Ord_Serv>());
    // Each lookup in the returned hash yields a factory that creates a new window on every call.
    j.insert(QStringLiteral("men_lubrificacao"), naSessao<workshop::TF_Cad_Lubrif>());
    return j;
}

} // namespace zedera
