// The trip window's description: its fields, key, statements and the way it reads trips.
#include "movements/viagens/TF_Cad_Movto_Veic.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::movements {

using namespace registry;

namespace {

// Opens the sector locator as a modal dialog and returns whatever code it captured as a
// one-element list, which the Setor lookup uses as its picked value.
QStringList pickSector(QWidget *parent, const RegistryEnvironment &env)
{
    // The locator is built over the environment's transCad and exercicio, so it offers sectors of
    // the same year that the lookup statement binds to :p_ano.
    TF_Loc_Setor w(*env.transCad, env.exercicio, parent);
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

// Each spec ties a widget name to the column it is read from and the parameter it is written
// through. Display specs carry a column but no param, so the joined names and descriptions are
// shown on screen but are never written back.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // The sector lookup binds :p_ano from the window's exercise rather than from a field, so a
    // sector code resolves only within that year. The setores join in recordSelect matches on
    // mv_ano in the same way.
    const FixedValue exercicio{.param = ":p_ano", .exercicio = true};
    // The insert and update statements also bind :p_ano, :p_seq, :p_veic, :p_km_acum and
    // :p_tp_movto, and no spec in this list carries any of them, so the save path must bind them
    // alongside these fields.
    return {
        {.name = "rg_contr_km", .label = " Controlar KM ", .kind = K::Radio, .column = "mv_km_contr",
         .param = ":p_km_contr", .items = {"SIM", "NÃO"}, .storedChars = 1, .unmatchedItem = 1, .radioColumns = 2},
        {.name = "t_dt_saida", .label = "Data saída", .kind = K::Date, .column = "mv_dt_saida", .param = ":p_dt_saida"},
        {.name = "t_hr_saida", .label = "Hora saída", .kind = K::Time, .column = "mv_hr_saida", .param = ":p_hr_saida"},
        {.name = "t_km_saida", .label = "Km", .kind = K::Integer, .column = "mv_km_saida", .param = ":p_km_saida",
         .format = ",#0", .allowNegative = false},
        {.name = "t_dt_retorno", .label = "Data retorno", .kind = K::Date, .column = "mv_dt_retorno",
         .param = ":p_dt_retorno"},
        {.name = "t_hr_retorno", .label = "Hora retorno", .kind = K::Time, .column = "mv_hr_retorno",
         .param = ":p_hr_retorno"},
        {.name = "t_km_retorno", .label = "Km", .kind = K::Integer, .column = "mv_km_retorno",
         .param = ":p_km_retorno", .format = ",#0", .allowNegative = false},
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "mv_motorista",
         .param = ":p_motorista", .maxLength = 6,
         .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                    .descriptionField = "t_nome_mot",
                    .absentMessage = "Código do motorista não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Motorista>}},
        {.name = "t_nome_mot", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_mot", .kind = K::Display, .column = "mo_apelido", .beside = true},
        {.name = "t_linha", .label = "Linha", .kind = K::Lookup, .column = "mv_linha", .param = ":p_linha",
         .maxLength = 6, .emptyAsZero = true,
         .lookup = {.statement = "select li_descr from vkl_linhas where li_cod = :p_cod",
                    .descriptionField = "t_descr_linha",
                    .absentMessage = "Código da linha não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Linhas>}},
        {.name = "t_descr_linha", .kind = K::Display, .column = "li_descr", .beside = true},
        {.name = "t_destino", .label = "Destino", .kind = K::Lookup, .column = "mv_destino", .param = ":p_destino",
         .maxLength = 6, .emptyAsZero = true,
         .lookup = {.statement = "select de_descr from vkl_destinos where de_cod = :p_cod",
                    .descriptionField = "t_descr_destino",
                    .absentMessage = "Código do destino não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Destino>}},
        {.name = "t_descr_destino", .kind = K::Display, .column = "de_descr", .beside = true},
        {.name = "t_descr_dest", .label = "Descrição do destino", .column = "mv_descr_dest", .param = ":p_descr_dest",
         .maxLength = 60},
        {.name = "t_setor", .label = "Setor", .kind = K::Lookup, .column = "mv_setor", .param = ":p_setor",
         .mask = "99.99.99", .digitsOnly = false,
         .lookup = {.statement = "select st_nome from setores where st_exerc = :p_ano and st_cod = :p_cod",
                    .fixed = {exercicio},
                    .descriptionField = "t_nome_setor",
                    .absentMessage = "Código do setor não está cadastrado.",
                    .picker = &pickSector}},
        {.name = "t_nome_setor", .kind = K::Display, .column = "st_nome", .beside = true},
        {.name = "t_setor_conv", .label = "Setor da conversão", .kind = K::Display, .column = "mv_setor_conv"},
        {.name = "t_passageiros", .label = "Passageiros", .column = "mv_passageiros", .param = ":p_passageiros",
         .maxLength = 60},
        {.name = "t_ocorr", .label = "Ocorrência", .kind = K::Memo, .column = "mv_ocorr", .param = ":p_ocorr",
         .maxLength = 200},
        {.name = "pn_tp_movto", .label = "Tipo", .kind = K::Display, .column = "mv_tp_movto",
         .display = [](const QVariant &v) {
             // Only a trimmed "R" reads as a return, and any other value, including an empty or
             // null one, displays as SAÍDA. For example, "R " shows RETORNO, while "S" or "" shows
             // SAÍDA.
             return v.toString().trimmed() == u"R" ? QStringLiteral("RETORNO") : QStringLiteral("SAÍDA");
         }},
    };
}

} // namespace

// Builds the window's description from the vehicle-record base for table vkl_movto_veic with
// column prefix "mv", then fills in the fields, statements, ordering and messages that are
// specific to trips.
VehicleRecordDescriptor TF_Cad_Movto_Veic::describe()
{
    VehicleRecordDescriptor d = vehicleRecords(QStringLiteral("TF_Cad_Movto_Veic"),
                                               QStringLiteral("G.K - Cadastro da movimentação de veículos"),
                                               QStringLiteral("vkl_movto_veic"), QStringLiteral("mv"));
    d.record.panelColumns = 3;
    d.record.fields = fields();
    // Values are listed by position without column names, so their order must match the table's
    // column order exactly. A column added to vkl_movto_veic, or reordered in it, would misplace
    // every value after that point.
    d.record.writes.insert =
        "insert into vkl_movto_veic values(:p_ano, :p_seq, :p_veic, :p_motorista, :p_dt_saida, :p_hr_saida, "
        ":p_km_saida, :p_dt_retorno, :p_hr_retorno, :p_km_retorno, :p_passageiros, :p_destino, "
        ":p_descr_dest, :p_ocorr, :p_setor, :p_setor_conv, :p_linha, :p_km_acum, :p_tp_movto, :p_km_contr)";
    // The key columns mv_ano, mv_seq and mv_veic are never set here, and neither is mv_setor_conv.
    // A trip therefore keeps its key and its conversion sector from the moment it is inserted.
    d.record.writes.update =
        "update vkl_movto_veic set mv_motorista = :p_motorista, mv_dt_saida = :p_dt_saida, "
        "mv_hr_saida = :p_hr_saida, mv_km_saida = :p_km_saida, mv_dt_retorno = :p_dt_retorno, "
        "mv_hr_retorno = :p_hr_retorno, mv_km_retorno = :p_km_retorno, mv_passageiros = :p_passageiros, "
        "mv_destino = :p_destino, mv_descr_dest = :p_descr_dest, mv_ocorr = :p_ocorr, mv_setor = :p_setor, "
        "mv_linha = :p_linha, mv_km_acum = :p_km_acum, mv_tp_movto = :p_tp_movto, mv_km_contr = :p_km_contr "
        "where mv_ano = :p_ano and mv_seq = :p_seq and mv_veic = :p_veic";
    // Written empty on an insert and never changed after.
    d.record.fixedValues = {{.param = ":p_setor_conv", .value = QString()}};
    // Outer joins: a trip whose line, destination or sector row is missing is still one of the
    // vehicle's trips, and the placement of every other trip counts it.
    d.recordSelect = QStringLiteral(
        "select vkl_movto_veic.*, mo_nome, mo_apelido, de_descr, st_nome, li_descr from vkl_movto_veic "
        "left join vkl_motoristas on mo_cod = mv_motorista left join vkl_destinos on de_cod = mv_destino "
        "left join setores on st_exerc = mv_ano and st_cod = mv_setor "
        "left join vkl_linhas on li_cod = mv_linha");
    // Trips are ordered by departure date and then departure time, with year and sequence breaking
    // ties. Two trips that leave at the same moment therefore still have a fixed order, and the
    // neighbours each trip is placed against depend on that order.
    d.order = {QStringLiteral("mv_dt_saida"), QStringLiteral("mv_hr_saida"), QStringLiteral("mv_ano"),
               QStringLiteral("mv_seq")};
    d.placementColumns = 2;
    // The accumulated odometer is stored in mv_km_acum and bound as :p_km_acum on both insert and
    // update. It has no field in the list above, so it is never edited on screen.
    d.accumulatedColumn = QStringLiteral("mv_km_acum");
    // The same confirmation wording pattern is used for insert, alter and delete, and each prompt
    // names the movement being changed.
    d.confirmInsert = QStringLiteral("Confirma a inclusão do novo movimento....?");
    d.confirmAlter = QStringLiteral("Confirma a alteração do movimento....?");
    d.confirmDelete = QStringLiteral("Confirma a exclusão do movimento....?");
    return d;
}

} // namespace zedera::movements
