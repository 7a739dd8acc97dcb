/*
 * Holds the selection window of the complete movement report: describe lays out its fields,
 * showEvent sets the first defaults, selecao turns the fields into a MovtoCompletoSelecao and
 * verificar checks it before RelatWindow runs RelatMovtoCompleto. The positions in the t_selecao
 * check list are read as Tipo values, so tipos must keep the enum's order. Sector codes come from
 * the sector locator, vehicles and drivers from their registries.
 */
#include "reports/movimento/TF_Relat_Movto_Completo.h"

#include "reports/common/Registered.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

#include <QShowEvent>

#include <algorithm>

namespace zedera::reports {

using namespace zedera::registry;

namespace {

// Opens the sector locator of the environment's year as a dialog and returns the code it captured
// as a one-item list.
QStringList pickSector(QWidget *parent, const RegistryEnvironment &env)
{
    TF_Loc_Setor w(*env.transacao, env.exercicio, parent);
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

} // namespace

QStringList TF_Relat_Movto_Completo::tipos()
{
    // The items must stay in the order of MovtoCompletoSelecao::Tipo, because selecao reads the
    // ticks by position.
    return {QStringLiteral("Movto - Entrada e Saída"), QStringLiteral("Abastecimento"), QStringLiteral("Manutenção"),
            QStringLiteral("Licenciamento"), QStringLiteral("Seguros"), QStringLiteral("Multas")};
}

ReportDescriptor TF_Relat_Movto_Completo::describe()
{
    using K = FieldKind;
    return {
        .className = "TF_Relat_Movto_Completo",
        .caption = "G.K - Relatório de Movimento Completo",
        .fields =
            {
                {.name = "t_dt_ini", .label = "Período", .kind = K::Date},
                {.name = "t_dt_fin", .label = "A", .kind = K::Date},
                {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .maxLength = 7, .digitsOnly = false,
                 .lookup = {.picker = &fleet::TF_Cad_Veic::escolherNumero}},
                {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .maxLength = 7,
                 .lookup = {.picker = &pickFromRegistry<TF_Cad_Motorista>}},
                {.name = "t_setor", .label = "Setor", .kind = K::Lookup, .mask = "99.99.99",
                 .lookup = {.picker = &pickSector}},
                {.name = "t_empresa", .label = "Empresa", .kind = K::Lookup, .maxLength = 6,
                 .lookup = {.picker = &pickFromRegistry<TF_Cad_Empr_Usu>}},
                {.name = "t_opcao_setor", .label = " Opção do Setor ", .kind = K::Radio,
                 .items = {"Setor do Veículo", "Setor de Apuração"}},
                {.name = "t_origem", .label = " Posto ", .kind = K::Radio, .items = {"Todos", "Prefeitura", "Particular"}},
                {.name = "t_selecao", .label = "Tipos de movimentação", .kind = K::CheckList, .items = tipos(),
                 .radioColumns = 2, .span = 2},
            },
        .panelColumns = 2,
        .columns = 160,
        .pitch = TextPitch::S20cpp,
        .sheetTitle = "Movimento Completo",
    };
}

// The second argument gives the message and field used when the report finds no rows.
TF_Relat_Movto_Completo::TF_Relat_Movto_Completo(const RegistryEnvironment &environment, QWidget *parent)
    : RelatWindow(describe(), environment, {QStringLiteral("Nenhum registro foi encontrado nestas condições."), QStringLiteral("t_dt_ini")}, parent)
{
}

TF_Relat_Movto_Completo::~TF_Relat_Movto_Completo() = default;

void TF_Relat_Movto_Completo::showEvent(QShowEvent *event)
{
    // The base event runs first, so the fields exist before they are set.
    ReportWindow::showEvent(event);
    // Once, when the window opens: coming back from a picker must leave the clerk's choices and
    // the focus where they were.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    // One "S" or "N" per item of the list: only Abastecimento is ticked at first.
    selection().setFieldValue(QStringLiteral("t_selecao"), QStringLiteral("NSNNNN"));
    selection().field(QStringLiteral("t_dt_ini"))->setFocus();
}

MovtoCompletoSelecao TF_Relat_Movto_Completo::selecao() const
{
    MovtoCompletoSelecao s;
    s.dtIni = date(QStringLiteral("t_dt_ini"));
    s.dtFin = date(QStringLiteral("t_dt_fin"));
    s.veic = text(QStringLiteral("t_veic"));
    s.motorista = text(QStringLiteral("t_motorista"));
    s.setor = text(QStringLiteral("t_setor"));
    s.empresa = text(QStringLiteral("t_empresa"));
    s.setorApuracao = selection().itemIndex(QStringLiteral("t_opcao_setor")) == 1;
    // A negative index, no item chosen, reads as 0, every origin.
    s.posto = std::max(0, selection().itemIndex(QStringLiteral("t_origem")));
    const QString ticked = text(QStringLiteral("t_selecao"));
    // A shorter tick string leaves the missing kinds unticked.
    for (int i = 0; i < MovtoCompletoSelecao::TipoCount; ++i)
        s.tipos[i] = ticked.mid(i, 1) == u"S";
    return s;
}

bool TF_Relat_Movto_Completo::verificar()
{
    const MovtoCompletoSelecao s = selecao();
    // Checks run in order and the first failure refuses with its message and focus on that field,
    // so later fields are not checked.
    if (!s.dtIni.isValid())
        return refuse(QStringLiteral("Data inicial deve ser informada."), QStringLiteral("t_dt_ini"));
    if (!s.dtFin.isValid())
        return refuse(QStringLiteral("Data final deve ser informada."), QStringLiteral("t_dt_fin"));
    Connection &c = transacao();
    if (!s.veic.isEmpty()
        && !registered(c, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"), QStringLiteral(":p_nro"), s.veic))
        return refuse(QStringLiteral("Número do veículo não esta cadastrado."), QStringLiteral("t_veic"));
    if (!s.motorista.isEmpty()
        && !registered(c, QStringLiteral("select mo_cod from vkl_motoristas where mo_cod = :p_cod"), QStringLiteral(":p_cod"),
                       s.motorista.toLongLong()))
        return refuse(QStringLiteral("Código do motorista não está cadastrado."), QStringLiteral("t_motorista"));
    // Sectors are checked within the environment's year.
    if (!s.setor.isEmpty()
        && !registered(c, QStringLiteral("select st_cod from setores where st_exerc = :p_ano and st_cod = :p_cod"),
                       QStringLiteral(":p_cod"), s.setor, environment().exercicio))
        return refuse(QStringLiteral("Código do setor não está cadastrado."), QStringLiteral("t_setor"));
    if (!s.empresa.isEmpty()
        && !registered(c, QStringLiteral("select eu_cod from vkl_empr_usu where eu_cod = :p_cod"), QStringLiteral(":p_cod"),
                       s.empresa.toLongLong()))
        return refuse(QStringLiteral("Código da empresa não está cadastrado."), QStringLiteral("t_empresa"));
    // At least one kind must be ticked, or the procedure has nothing to list.
    if (std::none_of(s.tipos.begin(), s.tipos.end(), [](bool t) { return t; }))
        return refuse(QStringLiteral("ATENÇÃO: É necessário selecionar no mínimo um tipo de movimento."),
                      QStringLiteral("t_selecao"));
    return true;
}

} // namespace zedera::reports
