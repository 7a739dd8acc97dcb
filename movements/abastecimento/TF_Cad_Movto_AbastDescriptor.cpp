// The fuelling window's description: its fields, key, statements and the way it reads fuellings.
#include "movements/abastecimento/TF_Cad_Movto_Abast.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::movements {

using namespace registry;

namespace {

QList<FieldSpec> fields()
{
    using K = FieldKind;
    const QString litros = QStringLiteral(",0.00;-,0.00");
    // The fuel and the driver are looked up by the window's own rules (the fuel as the value is
    // entered, to propose it from the price; the driver with its nickname and situation), so
    // their look-ups carry only the picker.
    return {
        {.name = "rg_contr_km", .label = " Controlar KM ", .kind = K::Radio, .column = "ma_km_contr",
         .param = ":p_km_contr", .items = {"SIM", "NÃO"}, .storedChars = 1, .unmatchedItem = 1, .radioColumns = 2},
        {.name = "t_data", .label = "Data", .kind = K::Date, .column = "ma_data", .param = ":p_data"},
        {.name = "t_km", .label = "Kilometragem", .kind = K::Integer, .column = "ma_km", .param = ":p_km",
         .format = ",#0", .allowNegative = false},
        {.name = "t_combust", .label = "Combustível", .kind = K::Lookup, .column = "ma_combust", .param = ":p_combust",
         .maxLength = 6, .lookup = {.picker = &pickFromRegistry<TF_Cad_Combust>}},
        {.name = "t_descr_combust", .kind = K::Display, .column = "tc_descr", .beside = true},
        {.name = "t_qtde", .label = "Qtde ( litros )", .kind = K::Decimal, .column = "ma_qtde", .param = ":p_qtde",
         .format = litros, .places = 2, .allowNegative = false},
        {.name = "t_valor", .label = "Valor total", .kind = K::Decimal, .column = "ma_valor", .param = ":p_valor",
         .format = litros, .places = 2, .allowNegative = false},
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "ma_motorista",
         .param = ":p_motorista", .maxLength = 6, .lookup = {.picker = &pickFromRegistry<TF_Cad_Motorista>}},
        {.name = "t_nome_mot", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_mot", .kind = K::Display, .column = "mo_apelido", .beside = true},
        {.name = "t_forn", .label = "Fornecedor", .kind = K::Lookup, .column = "ma_forn", .param = ":p_forn",
         .maxLength = 6,
         .lookup = {.statement = "select fo_nome from fornecedores where fo_cod = :p_cod",
                    .descriptionField = "t_nome_forn",
                    .absentMessage = "Código do fornecedor não está cadastrado.",
                    .picker = &pickSupplier}},
        {.name = "t_nome_forn", .kind = K::Display, .column = "fo_nome", .beside = true},
        // Kept from converted data: shown, never written (NULL on insert, untouched on update).
        {.name = "t_forn_conv", .label = "Fornecedor da conversão", .kind = K::Display, .column = "ma_forn_conv"},
        {.name = "t_doc", .label = "Documento", .column = "ma_doc", .param = ":p_doc", .maxLength = 15},
        {.name = "t_nt_fiscal", .label = "Nota fiscal", .column = "ma_nt_fiscal", .param = ":p_nt_fiscal",
         .maxLength = 15},
        // The user company is typed before the origin: its name shows as the focus reaches the origin.
        {.name = "t_usuario", .label = "Empresa usuária", .kind = K::Lookup, .column = "ma_usuario",
         .param = ":p_usuario", .maxLength = 6,
         .lookup = {.statement = "select eu_nome from vkl_empr_usu where eu_cod = :p_cod",
                    .descriptionField = "t_nome_usu",
                    .absentMessage = "Código da empresa usuária não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Empr_Usu>}},
        {.name = "t_nome_usu", .kind = K::Display, .column = "eu_nome", .beside = true},
        {.name = "t_origem", .label = "Origem", .kind = K::Choice, .column = "ma_origem", .param = ":p_origem",
         .items = {"01 - Prefeitura", "02 - Particular"}, .storedChars = 2, .unmatchedItem = 1},
    };
}

} // namespace

VehicleRecordDescriptor TF_Cad_Movto_Abast::describe()
{
    VehicleRecordDescriptor d = vehicleRecords(QStringLiteral("TF_Cad_Movto_Abast"),
                                               QStringLiteral("G.K - Cadastro de Movimento de Abastecimento"),
                                               QStringLiteral("vkl_movto_abast"), QStringLiteral("ma"));
    d.record.panelColumns = 4;
    d.record.fields = fields();
    d.record.writes.insert =
        "insert into vkl_movto_abast values (:p_ano, :p_seq, :p_veic, :p_motorista, :p_data, :p_km, "
        ":p_combust, :p_qtde, :p_valor, :p_forn, :p_forn_conv, :p_doc, :p_nt_fiscal, :p_origem, "
        ":p_usuario, :p_km_acum, :p_km_contr)";
    // Date, odometer, litres, accumulated odometer and kilometre control never change after the
    // insert: a wrong one is deleted and entered again.
    d.record.writes.update =
        "update vkl_movto_abast set ma_motorista = :p_motorista, ma_combust = :p_combust, "
        "ma_valor = :p_valor, ma_forn = :p_forn, ma_doc = :p_doc, ma_nt_fiscal = :p_nt_fiscal, "
        "ma_origem = :p_origem, ma_usuario = :p_usuario "
        "where ma_ano = :p_ano and ma_seq = :p_seq and ma_veic = :p_veic";
    // The accumulated odometer is the save's (prepareSave); the conversion's supplier is NULL.
    d.record.fixedValues = {{.param = ":p_forn_conv", .value = QVariant()},
                            {.param = ":p_km_acum", .value = 0}};
    // Outer joins: a fuelling whose driver, fuel, supplier or user company row is missing is still
    // one of the vehicle's fuellings, and the place and odometer of every other fuelling count it.
    d.recordSelect = QStringLiteral(
        "select vkl_movto_abast.*, mo_nome, mo_apelido, tc_descr, fo_nome, eu_nome from vkl_movto_abast "
        "left join vkl_motoristas on mo_cod = ma_motorista left join vkl_tipo_combust on tc_cod = ma_combust "
        "left join fornecedores on fo_cod = ma_forn left join vkl_empr_usu on eu_cod = ma_usuario");
    d.order = {QStringLiteral("ma_data"), QStringLiteral("ma_km_acum"), QStringLiteral("ma_ano"),
               QStringLiteral("ma_seq")};
    d.placementColumns = 1;
    d.accumulatedColumn = QStringLiteral("ma_km_acum");
    d.confirmInsert = QStringLiteral("Confirma a inclusão do novo abastecimento...?");
    d.confirmAlter = QStringLiteral("Confirma a alteração do abastecimento...?");
    d.confirmDelete = QStringLiteral("Confirma a exclusão do abastecimento...?");
    return d;
}

} // namespace zedera::movements
