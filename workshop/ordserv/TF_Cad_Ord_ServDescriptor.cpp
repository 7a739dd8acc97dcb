// The service-order window's header: its fields, key and statements.
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"

#include "fleet/veiculos/TF_Cad_Veic.h"
#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DisplayRules.h"
#include "registry/framework/RegistryWindow.h"

namespace zedera::workshop {

using namespace registry;

// The fields in panel order over three columns. t_empr, t_nro and t_ano have no parameter, because
// chave() binds the key. t_veic binds none either; valores() adds :p_veic. Display fields take the
// joined columns of the order's select. t_empr's six stored characters line up with the six-digit
// code chave() reads. t_veic allows non-digits for fleet numbers such as "A-100". t_pertence shows
// its two-digit ownership through the three numbered items. An empty t_causa stands for 0, and
// validar also sets it to 0 before checking.
RegistryDescriptor TF_Cad_Ord_Serv::describe(const QStringList &empresas)
{
    using K = FieldKind;
    RegistryDescriptor d;
    d.className = QStringLiteral("TF_Cad_Ord_Serv");
    d.caption = QStringLiteral("G.K - Cadastro de Ordem de Serviço");
    // Reads and writes go through the TRANSACAO connection, the one the window's queries use as
    // environment().transacao.
    d.transaction = Transaction::Transacao;
    // Company, year and number are fields of their own: the panel has no code edit.
    d.codeTyped = false;
    d.panelColumns = 3;
    d.fields = {
        {.name = "t_empr", .label = "Empresa", .kind = K::Choice, .items = empresas, .storedChars = 6, .span = 2},
        {.name = "t_nro", .label = "Número", .kind = K::Digits, .column = "os_nro", .maxLength = 8},
        {.name = "t_ano", .label = "Ano", .kind = K::Digits, .column = "os_ano", .maxLength = 4},
        {.name = "t_motivo", .label = "Tipo manutenção", .kind = K::Choice, .column = "os_motivo",
         .param = ":p_motivo", .items = {"C - CORRETIVA", "P - PREVENTIVA"}, .storedChars = 1},
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "os_motorista",
         .param = ":p_motorista", .maxLength = 6,
         .lookup = {.statement = "select mo_nome, mo_apelido from vkl_motoristas where mo_cod = :p_cod",
                    .descriptionField = "t_nome_motorista",
                    .absentMessage = "Código do motorista não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Motorista>}},
        {.name = "t_nome_motorista", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_motorista", .kind = K::Display, .column = "mo_apelido", .beside = true},
        {.name = "t_dt_requer", .label = "Data requerida", .kind = K::Date, .column = "os_dt_requer",
         .param = ":p_dt_requer"},
        {.name = "t_hr_requer", .label = "Hora requerida", .kind = K::Time, .column = "os_hr_requer",
         .param = ":p_hr_requer"},
        {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 7,
         .digitsOnly = false,
         .lookup = {.statement = "select ve_modelo, ve_pertence from vkl_veiculos where ve_nro = :p_nro",
                    .param = ":p_nro",
                    .descriptionField = "t_mod_veic",
                    .absentMessage = "Número do veículo não está cadastrado.",
                    .picker = &fleet::TF_Cad_Veic::escolherNumero}},
        {.name = "t_mod_veic", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_pertence", .kind = K::Display, .column = "ve_pertence", .beside = true,
         .display = numberedItemRule({"01 - Empresa", "02 - Terceiros", "03 - Equipamentos"})},
        {.name = "t_km_requer", .label = "Km requerida", .kind = K::Integer, .column = "os_km_requer",
         .param = ":p_km_requer", .maxLength = 10, .allowNegative = false},
        {.name = "t_tipo_def", .label = "Tipo defeito", .kind = K::Choice, .column = "os_tipo_def",
         .param = ":p_tipo_def", .items = {"01 - Mecânico", "02 - Elétrico", "03 - Mecânico e Elétrico"},
         .storedChars = 2, .span = 2},
        {.name = "t_dt_entr", .label = "Data entrada", .kind = K::Date, .column = "os_dt_entr", .param = ":p_dt_entr"},
        {.name = "t_hr_entr", .label = "Hora entrada", .kind = K::Time, .column = "os_hr_entr", .param = ":p_hr_entr"},
        {.name = "t_dt_sai", .label = "Data saída", .kind = K::Date, .column = "os_dt_sai", .param = ":p_dt_sai"},
        {.name = "t_hr_sai", .label = "Hora saída", .kind = K::Time, .column = "os_hr_sai", .param = ":p_hr_sai"},
        {.name = "t_mecanico", .label = "Mecânico", .column = "os_mecanico", .param = ":p_mecanico", .maxLength = 40,
         .span = 2},
        {.name = "t_causa", .label = "Causa", .kind = K::Lookup, .column = "os_causa", .param = ":p_causa",
         .maxLength = 6, .emptyAsZero = true,
         .lookup = {.statement = "select cm_descr from vkl_causa_manut where cm_cod = :p_cod",
                    .descriptionField = "t_descr_causa",
                    .absentMessage = "Código da causa de manutenção não está cadastrado.",
                    .zeroMeansNone = true,
                    .picker = &pickFromRegistry<TF_Cad_Causa_Manut>}},
        {.name = "t_descr_causa", .kind = K::Display, .column = "cm_descr", .beside = true},
        {.name = "t_obs", .label = "Observação", .kind = K::Memo, .column = "os_obs", .param = ":p_obs",
         .maxLength = 500, .span = 3},
    };
    return d;
}

} // namespace zedera::workshop
