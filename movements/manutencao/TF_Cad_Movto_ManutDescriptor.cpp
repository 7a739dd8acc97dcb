// The maintenance window's description: the entry's fields, key, statements and reads.
#include "movements/manutencao/TF_Cad_Movto_Manut.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DisplayRules.h"
#include "registry/framework/RegistryWindow.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::movements {

using namespace registry;

namespace {

// Each entry binds a window field to a column of the entry and, when it has a param, to a
// placeholder of the insert and update statements. Display entries carry no param, so none of them
// is bound for writing. Their columns, apart from mtv_vr_total, are the names that recordSelect
// brings in through its joins. The Lookup entries run their statement with the typed code as
// :p_cod and name a descriptionField. That field is the Display entry placed beside them. For
// t_serv_terc, unmatchedItem is 1, the index of "NÃO" in its items.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // The driver and cause pickers open their registry windows through pickFromRegistry, while the
    // supplier lookup uses pickSupplier. Only t_forn sets emptyAsZero. The choice lists begin each
    // item with a one-letter code, and their storedChars is 1.
    return {
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "mtv_motorista",
         .param = ":p_motorista", .maxLength = 6,
         .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                    .descriptionField = "t_nome_mot",
                    .absentMessage = "Código do motorista não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Motorista>}},
        {.name = "t_nome_mot", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_mot", .kind = K::Display, .column = "mo_apelido", .beside = true},
        {.name = "t_dt_entr", .label = "Data entrada", .kind = K::Date, .column = "mtv_dt_entr", .param = ":p_dt_entr"},
        {.name = "t_hr_entr", .label = "Hora entrada", .kind = K::Time, .column = "mtv_hr_entr", .param = ":p_hr_entr"},
        {.name = "t_dt_saida", .label = "Data saída", .kind = K::Date, .column = "mtv_dt_saida",
         .param = ":p_dt_saida"},
        {.name = "t_hr_saida", .label = "Hora saída", .kind = K::Time, .column = "mtv_hr_saida",
         .param = ":p_hr_saida"},
        {.name = "t_hrs_manut", .label = "Hrs de manut.", .kind = K::Decimal, .column = "mtv_hrs_manut",
         .param = ":p_hrs_manut", .format = ",#0.00", .allowNegative = false},
        {.name = "t_km", .label = "Km", .kind = K::Integer, .column = "mtv_km", .param = ":p_km", .format = ",#0",
         .allowNegative = false},
        {.name = "t_situa", .label = "Situação", .kind = K::Choice, .column = "mtv_situa", .param = ":p_situa",
         .items = {"P - Parado", "C - Funcionamento critico", "R - Reformar"}, .storedChars = 1},
        {.name = "t_tipo", .label = "Tipo manutenção", .kind = K::Choice, .column = "mtv_tipo", .param = ":p_tipo",
         .items = {"M - Mecânico", "E - Elétrico", "F - Funilaria/Pintura"}, .storedChars = 1},
        {.name = "t_causa", .label = "Causa", .kind = K::Lookup, .column = "mtv_causa", .param = ":p_causa",
         .maxLength = 6,
         .lookup = {.statement = "select cm_descr from vkl_causa_manut where cm_cod = :p_cod",
                    .descriptionField = "t_descr_causa",
                    .absentMessage = "Código da causa da manutenção não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Causa_Manut>}},
        {.name = "t_descr_causa", .kind = K::Display, .column = "cm_descr", .beside = true},
        {.name = "t_emitente", .label = "Emitente", .column = "mtv_emitente", .param = ":p_emitente", .maxLength = 40},
        {.name = "t_forn", .label = "Fornecedor", .kind = K::Lookup, .column = "mtv_forn", .param = ":p_forn",
         .maxLength = 6, .emptyAsZero = true,
         .lookup = {.statement = "select fo_nome from fornecedores where fo_cod = :p_cod",
                    .descriptionField = "t_nome_forn",
                    .absentMessage = "Código do fornecedor não está cadastrado.",
                    .picker = &pickSupplier}},
        {.name = "t_nome_forn", .kind = K::Display, .column = "fo_nome", .beside = true},
        {.name = "t_doc", .label = "Documento", .column = "mtv_doc", .param = ":p_doc", .maxLength = 15},
        {.name = "t_serv_terc", .label = "Serv. de Terceiros", .kind = K::Choice, .column = "mtv_serv_terc",
         .param = ":p_serv_terc", .items = {"SIM", "NÃO"}, .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_obs", .label = "Obs.", .column = "mtv_obs", .param = ":p_obs", .maxLength = 50},
        {.name = "t_vr_total", .label = "Valor total", .kind = K::Display, .column = "mtv_vr_total",
         .display = numberMaskRule(",#0.00")},
        {.name = "t_especif", .label = "Especificação", .kind = K::Memo, .column = "mtv_especif",
         .param = ":p_especif", .maxLength = 500, .span = 3},
    };
}

} // namespace

// Starts from the common vehicle-record description for table vkl_manut_veic with column prefix
// "mtv". It then replaces the fields, statements, reads and messages that belong to maintenance
// entries.
VehicleRecordDescriptor TF_Cad_Movto_Manut::describe()
{
    VehicleRecordDescriptor d = vehicleRecords(QStringLiteral("TF_Cad_Movto_Manut"),
                                               QStringLiteral("G.K - Cadastro de Manutenção de Veículos"),
                                               QStringLiteral("vkl_manut_veic"), QStringLiteral("mtv"));
    d.record.panelColumns = 3;
    // The fields come from fields() above, in the order listed there.
    d.record.fields = fields();
    // The values are listed without column names, so this placeholder order must follow the
    // table's own column order. :p_ano, :p_seq and :p_veic belong to no entry of fields().
    // :p_vr_total is given by fixedValues below.
    d.record.writes.insert =
        "insert into vkl_manut_veic values(:p_ano, :p_seq, :p_veic, :p_motorista, :p_dt_entr, :p_hr_entr, "
        ":p_dt_saida, :p_hr_saida, :p_hrs_manut, :p_km, :p_situa, :p_tipo, :p_causa, :p_forn, :p_emitente, "
        ":p_serv_terc, :p_doc, :p_especif, :p_obs, :p_vr_total)";
    // mtv_vr_total is not among the columns set, so altering an entry leaves its stored total
    // untouched. The entry is found by the three-part key of year, sequence and vehicle.
    d.record.writes.update =
        "update vkl_manut_veic set mtv_motorista = :p_motorista, mtv_dt_entr = :p_dt_entr, mtv_hr_entr = "
        ":p_hr_entr, mtv_dt_saida = :p_dt_saida, mtv_hr_saida = :p_hr_saida, mtv_hrs_manut = :p_hrs_manut, "
        "mtv_km = :p_km, mtv_situa = :p_situa, mtv_tipo = :p_tipo, mtv_causa = :p_causa, mtv_forn = :p_forn, "
        "mtv_emitente = :p_emitente, mtv_serv_terc = :p_serv_terc, mtv_doc = :p_doc, mtv_especif = "
        ":p_especif, mtv_obs = :p_obs where mtv_ano = :p_ano and mtv_seq = :p_seq and mtv_veic = :p_veic";
    // A new entry's total is 0; from then on the database keeps it as the sum of the items.
    d.record.fixedValues = {{.param = ":p_vr_total", .value = 0}};
    // Left joins keep an entry whose driver, cause or supplier code has no matching row, such as a
    // supplier left at 0. In that case the joined name columns come back null.
    d.recordSelect = QStringLiteral(
        "select vkl_manut_veic.*, mo_nome, mo_apelido, cm_descr, fo_nome from vkl_manut_veic "
        "left join vkl_motoristas on mo_cod = mtv_motorista left join vkl_causa_manut on cm_cod = mtv_causa "
        "left join fornecedores on fo_cod = mtv_forn");
    // Entries of earlier exercises are not browsed.
    d.recordScope = QStringLiteral(" and mtv_ano = :p_exercicio");
    // Entries are browsed by year, then by sequence within the year.
    d.order = {QStringLiteral("mtv_ano"), QStringLiteral("mtv_seq")};
    d.placementColumns = 2;
    d.accumulatedCaption = QString();
    // The help line names the keys F3 to insert, F4 to alter and F5 for the items.
    d.helpLine = QStringLiteral("F3 -> Inserir   ---   F4 -> Alterar   ---   F5 -> Itens");
    // The remaining texts are the refusals and confirmations this window shows in place of the
    // common ones.
    d.absentVehicleMessage = QStringLiteral("Código do veículo não está cadastrado.");
    d.busyMessage = QStringLiteral("ATENÇÃO: O sistema esta em modo de inserção ou alteração, cancele primeiro.");
    d.noVehicleMessage = QStringLiteral("ATENÇÃO: Primeiro deve ser informado o código do veículo.");
    d.noRecordMessage = QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para manutenção.");
    d.confirmInsert = QStringLiteral("Confirma o inclusão da nova manutenção...?");
    d.confirmAlter = QStringLiteral("Confirma a alteração desta manutenção...?");
    d.confirmDelete = QStringLiteral("Confirma a exclusão desta manutenção...?");
    return d;
}

} // namespace zedera::movements
