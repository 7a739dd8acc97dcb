// The vehicle registry's description: list, grid, search items, filter rows, fields with their
// look-ups and pickers, key, statements and guards.
#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DisplayRules.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// S is "SIM"; any other stored letter "NÃO"; nothing stored shows nothing.
DisplayRule simNao()
{
    // An unset column is tested first, so it shows blank instead of falling through to "NÃO".
    return [](const QVariant &v) -> QString {
        if (v.isNull())
            return {};
        // Trimming lets a padded stored value such as "S " still read as SIM. "N", "x" or "s" all
        // give NÃO, because the comparison is exact and case-sensitive.
        return v.toString().trimmed() == u"S" ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    };
}

// The item whose index is the stored number ("00" the first); nothing for another value.
DisplayRule indexedItem(const QStringList &items)
{
    // The list is captured by value, so the rule keeps its own copy of the items after the
    // caller's list goes away.
    return [items](const QVariant &v) -> QString {
        bool ok = false;
        // The stored text is trimmed and parsed as a whole number. Leading zeros are accepted, so
        // "03" gives 3, while "" or "3a" leave ok false.
        const int i = v.toString().trimmed().toInt(&ok);
        // Only indices inside the list yield an item. With baixas(), "03" gives "03 - Furtado",
        // but "05" or "-1" give an empty string because that list has indices 0 to 4.
        return ok && i >= 0 && i < items.size() ? items.at(i) : QString();
    };
}

// The picker for the sector look-up: it opens the sector search modally and hands back a
// one-element list with the code it captured.
QStringList pickSector(QWidget *parent, const RegistryEnvironment &env)
{
    // The search window gets the same exercicio that the sector look-up binds to :p_ano, along
    // with the registry transaction from the environment.
    TF_Loc_Setor w(*env.transCad, env.exercicio, parent);
    // exec returns only when the window closes, so the captured code is read after the user has
    // finished picking.
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

// The picker for the project look-up. Unlike the sector picker, it passes no exercicio, just as
// the project statements filter by no year.
QStringList pickProject(QWidget *parent, const RegistryEnvironment &env)
{
    TF_Loc_Proj w(*env.transCad, parent);
    dialogs().exec(w);
    // The order is fixed at project first, then sub-project, because the t_proj look-up's pickInto
    // lists "t_proj" then "t_sproj" and receives the two values in that order.
    return {w.codigoCapturado(), w.subprojetoCapturado()};
}

// The fields of the edit page, in the order Enter and the tab walk them.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // Inside fields(), this local list hides the namespace's simNao() display rule. Here the name
    // means the two choice items, SIM at index 0 and NÃO at index 1, shared by t_declaravel and
    // t_contr_km.
    const QStringList simNao{QStringLiteral("SIM"), QStringLiteral("NÃO")};
    // The working year, bound as :p_ano. It appears in the sector look-up's fixed list, so both
    // sector statements match st_exerc to the exercicio of the environment.
    const FixedValue exercicio{.param = ":p_ano", .exercicio = true};
    // The vehicle code t_cod is not among these fields, because the code is allocated. The Display
    // fields carry no param, so no write statement binds them. Each Display field holds the
    // description column that a look-up field names as its descriptionField. t_proj and t_sproj
    // are both emptyAsZero, so a blank project and sub-project are sent as 0 and meet the
    // look-up's zeroMeansNone rule.
    return {
        {.name = "t_nro", .label = "Número", .column = "ve_nro", .param = ":p_nro", .maxLength = 7},
        {.name = "t_modelo", .label = "Modelo", .column = "ve_modelo", .param = ":p_modelo", .maxLength = 40},
        {.name = "t_marca", .label = "Marca", .column = "ve_marca", .param = ":p_marca", .maxLength = 30},
        {.name = "t_ano_fabr", .label = "Ano Fabr.", .kind = K::Integer, .column = "ve_ano_fabr", .param = ":p_ano_fabr",
         .format = "0"},
        {.name = "t_ano_mod", .label = "Ano Mod.", .kind = K::Integer, .column = "ve_ano_mod", .param = ":p_ano_mod",
         .format = "0"},
        {.name = "t_tipo_veic", .label = "Tipo de veículo", .kind = K::Lookup, .column = "ve_tipo_veic",
         .param = ":p_tipo_veic", .requiredMessage = "O código do tipo de veículo deve ser informado.",
         .lookup = {.statement = "select tv_descr from vkl_tipo_veic where tv_cod = :p_cod",
                    .descriptionField = "t_descr_tipo_veic",
                    .absentMessage = "Código do tipo de veículo não esta cadastrado.",
                    .unregisteredMessage = "O código do tipo de veículo não esta cadastrado.",
                    .checkStatement = "select tv_cod, tv_contr from vkl_tipo_veic where tv_cod = :p_cod",
                    .picker = &pickFromRegistry<TF_Cad_Tipo_Veic>}},
        {.name = "t_descr_tipo_veic", .kind = K::Display, .column = "tv_descr", .beside = true},
        {.name = "t_tipo_combust", .label = "Combustível", .kind = K::Lookup, .column = "ve_tipo_combust",
         .param = ":p_tipo_combust", .requiredMessage = "O código do tipo de combustível deve ser informado.",
         .lookup = {.statement = "select tc_descr from vkl_tipo_combust where tc_cod = :p_cod",
                    .descriptionField = "t_descr_tipo_combust",
                    .absentMessage = "Código do tipo de combustível não esta cadastrado.",
                    .unregisteredMessage = "O código do tipo de combustível não esta cadastrado.",
                    .checkStatement = "select tc_cod from vkl_tipo_combust where tc_cod = :p_cod",
                    .picker = &pickFromRegistry<TF_Cad_Combust>}},
        {.name = "t_descr_tipo_combust", .kind = K::Display, .column = "tc_descr", .beside = true},
        {.name = "t_nro_chassi", .label = "Nº do chassi", .column = "ve_nro_chassi", .param = ":p_nro_chassi",
         .maxLength = 40},
        {.name = "t_letra_placa", .label = "Placa do veículo", .column = "ve_letra_placa", .param = ":p_letra_placa",
         .maxLength = 4},
        {.name = "t_nro_placa", .kind = K::Integer, .column = "ve_nro_placa", .param = ":p_nro_placa", .maxLength = 4,
         .format = "0000", .allowNegative = false, .zeroPadded = true, .beside = true},
        {.name = "t_mes_licenc", .label = "Mês Licenciamento", .kind = K::Choice, .column = "ve_mes_licenc",
         .param = ":p_mes_licenc", .items = TF_Cad_Veic::mesesLicenc(), .unmatchedItem = 0},
        {.name = "t_lotacao", .label = "Lotação", .kind = K::Integer, .column = "ve_lotacao", .param = ":p_lotacao",
         .format = "0"},
        {.name = "t_veloc_min", .label = "Veloc. Min.", .kind = K::Integer, .column = "ve_veloc_min",
         .param = ":p_veloc_min", .format = "0"},
        {.name = "t_veloc_max", .label = "Veloc. Max.", .kind = K::Integer, .column = "ve_veloc_max",
         .param = ":p_veloc_max", .format = "0"},
        {.name = "t_km_min", .label = "Km Min.", .kind = K::Integer, .column = "ve_km_min", .param = ":p_km_min",
         .format = "0"},
        {.name = "t_km_max", .label = "Km. Max.", .kind = K::Integer, .column = "ve_km_max", .param = ":p_km_max",
         .format = "0"},
        {.name = "t_capac_tanque", .label = "Cap. tanque", .kind = K::Integer, .column = "ve_capac_tanque",
         .param = ":p_capac_tanque", .format = "###,###,###0",
         .requiredMessage = "A capacidade do tanque deve ser informado."},
        {.name = "t_cons_min", .label = "Consumo Min.", .kind = K::Decimal, .column = "ve_cons_min",
         .param = ":p_cons_min", .format = ",0.00;-,0.00"},
        {.name = "t_cons_max", .label = "Consumo Max.", .kind = K::Decimal, .column = "ve_cons_max",
         .param = ":p_cons_max", .format = ",0.00;-,0.00"},
        {.name = "t_dt_aquis", .label = "Data aquis.", .kind = K::Date, .column = "ve_dt_aquis", .param = ":p_dt_aquis"},
        {.name = "t_km_aquis", .label = "Km aquis.", .kind = K::Integer, .column = "ve_km_aquis", .param = ":p_km_aquis",
         .format = "###,###,###,###0"},
        {.name = "t_km_atual", .label = "Km ultimo movto", .kind = K::Integer, .column = "ve_km_atual",
         .param = ":p_km_atual", .format = "###,###,###,###0"},
        {.name = "t_estado", .label = "Estado conserv.", .kind = K::Decimal, .column = "ve_estado", .param = ":p_estado",
         .format = "% ,0.00;-% ,0.00"},
        {.name = "t_placa_patrim", .label = "Placa Patrimônio", .column = "ve_placa_patrim", .param = ":p_placa_patrim",
         .maxLength = 12},
        {.name = "t_setor", .label = "Setor", .kind = K::Lookup, .column = "ve_setor", .param = ":p_setor",
         .mask = "99.99.99", .digitsOnly = false, .requiredMessage = "O código do setor deve ser informado.",
         .lookup = {.statement = "select st_nome from setores where st_exerc = :p_ano and st_cod = :p_cod",
                    .fixed = {exercicio},
                    .descriptionField = "t_descr_setor",
                    .absentMessage = "Código do setor não esta cadastrado.",
                    .unregisteredMessage = "O código do setor não esta cadastrado.",
                    .checkStatement = "select st_cod from setores where st_exerc = :p_ano and st_cod = :p_cod",
                    .picker = &pickSector},
         .span = 2},
        {.name = "t_descr_setor", .kind = K::Display, .column = "st_nome", .beside = true},
        // Kept from the sector conversion of older data: shown, never written by an alteration.
        {.name = "t_setor_conv", .label = "Setor da conversão", .kind = K::Display, .column = "ve_setor_conv"},
        {.name = "t_proj", .label = "Projeto", .kind = K::Lookup, .column = "ve_proj", .param = ":p_proj",
         .emptyAsZero = true,
         .lookup = {.statement = "select pra_descr from proj_almoxarifado where pra_proj = :p_proj and pra_sproj = :p_sproj",
                    .param = ":p_proj",
                    .reads = {{":p_sproj", "t_sproj"}},
                    .descriptionField = "t_descr_proj",
                    .absentMessage = "Código do projeto não esta cadastrado.",
                    .unregisteredMessage = "Código do projeto não esta cadastrado.",
                    .checkStatement =
                        "select pra_proj from proj_almoxarifado where pra_proj = :p_proj and pra_sproj = :p_sproj",
                    // Project 0 is "no project", accepted with any sub-project.
                    .zeroMeansNone = true,
                    .picker = &pickProject,
                    .pickInto = {"t_proj", "t_sproj"}},
         .span = 2},
        {.name = "t_sproj", .kind = K::Digits, .column = "ve_sproj", .param = ":p_sproj", .maxLength = 6,
         .emptyAsZero = true, .beside = true},
        {.name = "t_descr_proj", .kind = K::Display, .column = "pra_descr", .beside = true},
        {.name = "t_motorista_padrao", .label = "Motorista padrão", .kind = K::Lookup, .column = "ve_motorista_padrao",
         .param = ":p_motorista_padrao", .requiredMessage = "O código do motorista deve ser informado.",
         .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                    .descriptionField = "t_nome_motorista_padrao",
                    .absentMessage = "Código do motorista não esta cadastrado.",
                    .unregisteredMessage = "O código do motorista não esta cadastrado.",
                    .checkStatement = "select mo_cod from vkl_motoristas where mo_cod = :p_cod",
                    .picker = &pickFromRegistry<TF_Cad_Motorista>},
         .span = 2},
        {.name = "t_nome_motorista_padrao", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_dt_alienacao", .label = "Data alienação", .kind = K::Date, .column = "ve_dt_alienacao",
         .param = ":p_dt_alienacao"},
        {.name = "t_declaravel", .label = "Declarável", .kind = K::Choice, .column = "ve_declaravel",
         .param = ":p_declaravel", .items = simNao, .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_pertence", .label = "Pertencente", .kind = K::Choice, .column = "ve_pertence", .param = ":p_pertence",
         .items = TF_Cad_Veic::pertences(), .unmatchedItem = 0},
        {.name = "t_contr_km", .label = "Controlar KM", .kind = K::Choice, .column = "ve_contr_km", .param = ":p_contr_km",
         .items = simNao, .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_baixa", .label = "Baixa", .kind = K::Choice, .column = "ve_baixa", .param = ":p_baixa",
         .items = TF_Cad_Veic::baixas(), .unmatchedItem = 0},
        {.name = "t_km_virada", .label = "Km de virada do Hodômetro", .kind = K::Integer, .column = "ve_km_virada",
         .param = ":p_km_virada", .format = "###,###,###,###0"},
        {.name = "t_descr_baixa", .label = "Descrição da baixa", .kind = K::Memo, .column = "ve_descr_baixa",
         .param = ":p_descr_baixa", .maxLength = 200, .span = 3},
    };
}

} // namespace

// The licensing months. Index 0 is a placeholder with prefix "00", so each item's two-digit prefix
// equals its index: a stored "07" sits at index 7, "07 - Julho". The list is a function-local
// static, built once on the first call and returned by reference to every field and column that
// asks.
const QStringList &TF_Cad_Veic::mesesLicenc()
{
    static const QStringList items{
        QStringLiteral("00 - ."),         QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
        QStringLiteral("03 - Março"),     QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),
        QStringLiteral("06 - Junho"),     QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),
        QStringLiteral("09 - Setembro"),  QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
        QStringLiteral("12 - Dezembro")};
    return items;
}

// The ownership items are numbered from "01", so each prefix is the index plus one. Reading a
// stored "01" by index would land on "02 - Terceiros", which is why the grid column uses
// numberedItemRule and not indexedItem.
const QStringList &TF_Cad_Veic::pertences()
{
    static const QStringList items{QStringLiteral("01 - Empresa"), QStringLiteral("02 - Terceiros"),
                                   QStringLiteral("03 - Equipamentos")};
    return items;
}

// The write-off items. Their prefixes run from "00" and equal their indices, so
// indexedItem(baixas()) turns the stored "00" to "04" straight into their items.
const QStringList &TF_Cad_Veic::baixas()
{
    static const QStringList items{QStringLiteral("00 - Ativo"), QStringLiteral("01 - Leiloado"),
                                   QStringLiteral("02 - Inutilizado"), QStringLiteral("03 - Furtado"),
                                   QStringLiteral("04 - Outros")};
    return items;
}

// All six tables are joined in the where clause, so a vehicle is listed only if each referenced
// row exists. The sector must match on both ve_ano_setor and ve_setor. A vehicle with project 0
// needs a proj_almoxarifado row with pra_proj 0 and its sub-project to be listed. The statement
// ends without an order or extra condition, so callers can append " order by " or " and ".
QString TF_Cad_Veic::listaBase()
{
    return QStringLiteral(
        "select vkl_veiculos.*, tc_descr, tv_descr, tv_contr, mo_nome, mo_apelido, st_nome, pra_descr "
        "from vkl_veiculos, vkl_tipo_combust, vkl_tipo_veic, vkl_motoristas, setores, proj_almoxarifado "
        "where ve_tipo_combust = tc_cod and ve_tipo_veic = tv_cod and ve_motorista_padrao = mo_cod "
        "and ve_ano_setor = st_exerc and ve_setor = st_cod and ve_proj = pra_proj and ve_sproj = pra_sproj");
}

// Builds the whole vehicle descriptor. The initializer sets identity, key behaviour, fields and
// fixed values, and the statements below fill in columns, search items, filters, statements, key,
// writes and guards.
RegistryDescriptor TF_Cad_Veic::describe()
{
    // Of the three fixed values, the insert binds all three, but the update binds only
    // :p_ano_setor. ve_setor_conv and ve_cad_atual therefore keep the values they got on insert,
    // while every alteration rewrites ve_ano_setor with the working year. checkOrder names the
    // four required look-ups, the project look-up and the tank capacity.
    RegistryDescriptor d{
        .className = "TF_Cad_Veic",
        .caption = "G.K - Cadastro de Veículos",
        .listName = "Lista_Veic",
        .printerName = "Impr_Veic",
        // The vehicles keep a transaction of their own, apart from the other registries.
        .transaction = Transaction::Trans01,
        .codeColumn = "ve_cod",
        .codeField = "t_cod",
        // Users know vehicles by their fleet number: the code is always allocated, and a fleet
        // number typed on an insert that already exists turns it into that vehicle's alteration.
        .codeTyped = false,
        .existingOnInsert = {.field = "t_nro",
                             .statement = "select ve_cod, ve_nro from vkl_veiculos where ve_nro = :p_nro",
                             .param = ":p_nro"},
        .outOfListNotice = "Veículo fora da lista atual: os dados mostrados são do veículo de código %1.",
        .alterFocus = "t_modelo",
        .codeTypedFields = {"t_modelo"},
        .fields = fields(),
        // The ownership, year and conversion values no field holds.
        .fixedValues = {{.param = ":p_ano_setor", .exercicio = true},
                        {.param = ":p_setor_conv", .value = QStringLiteral("")},
                        {.param = ":p_cad_atual", .value = QStringLiteral("0")}},
        .panelColumns = 3,
        .checkOrder = {"t_tipo_veic", "t_tipo_combust", "t_setor", "t_proj", "t_motorista_padrao", "t_capac_tanque"},
    };

    // One display mask, shared by the two consumption columns and the conservation-state column.
    const DisplayRule decimal = numberMaskRule(QStringLiteral(",#0.00"));
    // Reads the vehicle type's tv_contr. The value is trimmed before comparing, so " H" shows
    // "Horas"; K and N map the same way, and any other letter or an empty value shows blank.
    const DisplayRule contr = [](const QVariant &v) -> QString {
        const QString c = v.toString().trimmed();
        return c == u"K" ? QStringLiteral("Kilometragem")
             : c == u"H" ? QStringLiteral("Horas")
             : c == u"N" ? QStringLiteral("Não controla")
                         : QString();
    };
    // Each column's field is a column of listaBase's result. tc_descr, tv_descr, tv_contr,
    // mo_nome, mo_apelido, st_nome and pra_descr exist only because listaBase selects them from
    // the joined tables, so dropping one there empties the matching column here.
    d.columns = {
        {.title = "Código", .field = "ve_cod", .alignRight = true},
        {.title = "Número", .field = "ve_nro"},
        {.title = "Modelo", .field = "ve_modelo"},
        {.title = "Marca", .field = "ve_marca"},
        {.title = "Ano fabr.", .field = "ve_ano_fabr", .alignRight = true},
        {.title = "Ano mod.", .field = "ve_ano_mod", .alignRight = true},
        {.title = "Lotação", .field = "ve_lotacao", .alignRight = true},
        {.title = "Número chassis", .field = "ve_nro_chassi"},
        {.title = "Tipo comb.", .field = "ve_tipo_combust", .alignRight = true},
        {.title = "Descrição do combustível", .field = "tc_descr"},
        {.title = "Tipo veíc.", .field = "ve_tipo_veic", .alignRight = true},
        {.title = "Descrição do tipo de veículo", .field = "tv_descr"},
        {.title = "Capac. tanque", .field = "ve_capac_tanque", .alignRight = true},
        {.title = "Placa", .field = "ve_letra_placa"},
        {.title = "Nº Placa", .field = "ve_nro_placa"},
        {.title = "Mês licenc.", .field = "ve_mes_licenc"},
        {.title = "Dt. aquisição", .field = "ve_dt_aquis"},
        {.title = "Km aquisição", .field = "ve_km_aquis", .alignRight = true},
        {.title = "Veloc. miníma", .field = "ve_veloc_min", .alignRight = true},
        {.title = "Veloc. máxima", .field = "ve_veloc_max", .alignRight = true},
        {.title = "Consumo min.", .field = "ve_cons_min", .display = decimal, .alignRight = true},
        {.title = "Consumo max.", .field = "ve_cons_max", .display = decimal, .alignRight = true},
        {.title = "Km minima", .field = "ve_km_min", .alignRight = true},
        {.title = "Km máxima", .field = "ve_km_max", .alignRight = true},
        {.title = "Km atual", .field = "ve_km_atual", .alignRight = true},
        {.title = "Estado conserv.", .field = "ve_estado", .display = decimal, .alignRight = true},
        {.title = "Placa patrimônio", .field = "ve_placa_patrim"},
        {.title = "Motorista padrão", .field = "ve_motorista_padrao", .alignRight = true},
        {.title = "Nome motorista", .field = "mo_nome"},
        {.title = "Apelido", .field = "mo_apelido"},
        {.title = "Setor", .field = "ve_setor"},
        {.title = "Descrição do setor", .field = "st_nome"},
        {.title = "Complemento setor", .field = "ve_setor_conv"},
        {.title = "Projeto", .field = "ve_proj", .alignRight = true},
        {.title = "Sub-Projeto", .field = "ve_sproj", .alignRight = true},
        {.title = "Descrição do projeto", .field = "pra_descr"},
        {.title = "Dt. Alienação", .field = "ve_dt_alienacao"},
        {.title = "Declarável", .field = "ve_declaravel", .display = simNao()},
        {.title = "Baixa", .field = "ve_baixa", .display = indexedItem(baixas())},
        {.title = "Descrição da baixa", .field = "ve_descr_baixa"},
        {.title = "Pertencente", .field = "ve_pertence", .display = numberedItemRule(pertences())},
        {.title = "Controle de KM", .field = "ve_contr_km", .display = simNao()},
        {.title = "Km de virada", .field = "ve_km_virada", .alignRight = true},
        {.title = "Controlado", .field = "tv_contr", .display = contr},
    };

    using M = SearchItem::Match;
    // Each item's orderBy is appended after the list statement's " order by ". The plate and
    // project items therefore sort by two columns each and carry masks for letters-and-digits and
    // project.sub-project input. Items without a match kind keep the default, and the others
    // compare for equality.
    d.searchItems = {
        {.label = "Código", .orderBy = "ve_cod", .maxLength = 6, .match = M::Equal, .digitsOnly = true},
        {.label = "Número", .orderBy = "ve_nro", .maxLength = 6},
        {.label = "Modelo", .orderBy = "ve_modelo", .maxLength = 40},
        {.label = "Marca", .orderBy = "ve_marca", .maxLength = 30},
        {.label = "Ano fabricação", .orderBy = "ve_ano_fabr", .maxLength = 10, .match = M::Equal},
        {.label = "Ano modelo", .orderBy = "ve_ano_mod", .maxLength = 10, .match = M::Equal},
        {.label = "Lotação", .orderBy = "ve_lotacao", .maxLength = 10, .match = M::Equal},
        {.label = "Nº Chassi", .orderBy = "ve_nro_chassi", .maxLength = 40},
        {.label = "Cód. combustivel", .orderBy = "ve_tipo_combust", .maxLength = 6, .match = M::Equal},
        {.label = "Descr. combustivel", .orderBy = "tc_descr", .maxLength = 25},
        {.label = "Cód. tipo veículo", .orderBy = "ve_tipo_veic", .maxLength = 6, .match = M::Equal},
        {.label = "Descr. tipo veículo", .orderBy = "tv_descr", .maxLength = 20},
        {.label = "Capacidade tanque", .orderBy = "ve_capac_tanque", .maxLength = 10, .match = M::Equal},
        // Three letters (upper case) and four digits.
        {.label = "Placa veículo", .orderBy = "ve_letra_placa, ve_nro_placa", .maxLength = 8, .match = M::Equal, .mask = ">AAA-9999"},
        {.label = "Mês de licenciamento", .orderBy = "ve_mes_licenc", .maxLength = 2, .match = M::Equal},
        {.label = "Data aquisição", .orderBy = "ve_dt_aquis", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
        {.label = "Km aquisição", .orderBy = "ve_km_aquis", .maxLength = 10, .match = M::Equal},
        {.label = "Veloc. mínima", .orderBy = "ve_veloc_min", .maxLength = 10, .match = M::Equal},
        {.label = "Veloc. máxima", .orderBy = "ve_veloc_max", .maxLength = 10, .match = M::Equal},
        {.label = "Consumo mínimo", .orderBy = "ve_cons_min", .maxLength = 12, .match = M::Equal},
        {.label = "Consumo máximo", .orderBy = "ve_cons_max", .maxLength = 12, .match = M::Equal},
        {.label = "Km mínima", .orderBy = "ve_km_min", .maxLength = 10, .match = M::Equal},
        {.label = "Km máxima", .orderBy = "ve_km_max", .maxLength = 10, .match = M::Equal},
        {.label = "Km atual", .orderBy = "ve_km_atual", .maxLength = 10, .match = M::Equal},
        {.label = "Estado conserv.", .orderBy = "ve_estado", .maxLength = 6, .match = M::Equal},
        {.label = "Patrimônio - placa", .orderBy = "ve_placa_patrim", .maxLength = 12, .match = M::Equal},
        {.label = "Cód. motorista", .orderBy = "ve_motorista_padrao", .maxLength = 6, .match = M::Equal},
        {.label = "Nome do motorista", .orderBy = "mo_nome", .maxLength = 40},
        {.label = "Apelido motorista", .orderBy = "mo_apelido", .maxLength = 15},
        {.label = "Setor", .orderBy = "ve_setor", .maxLength = 8, .match = M::Equal, .mask = "99.99.99"},
        {.label = "Descr. setor", .orderBy = "st_nome", .maxLength = 40},
        {.label = "Projeto", .orderBy = "ve_proj, ve_sproj", .maxLength = 13, .match = M::Equal, .mask = "999999.999999"},
        {.label = "Descr. projeto", .orderBy = "pra_descr", .maxLength = 40},
        {.label = "Data alienação", .orderBy = "ve_dt_alienacao", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
        {.label = "Decláravel", .orderBy = "ve_declaravel", .maxLength = 2, .match = M::Equal},
        {.label = "Baixa", .orderBy = "ve_baixa", .maxLength = 2, .match = M::Equal},
        {.label = "Pertence", .orderBy = "ve_pertence", .maxLength = 2, .match = M::Equal},
        {.label = "Controla KM", .orderBy = "ve_contr_km", .maxLength = 1, .match = M::Equal},
    };
    // Index 1 is the second search item, "Número", which agrees with the initial order on ve_nro
    // below.
    d.defaultSearchItem = 1;
    // The list first opens sorted by fleet number, the name clerks use for vehicles.
    d.initialOrder = QStringLiteral("ve_nro");

    // Each filter row pairs a column with its label, width, type letter and help text. The names
    // are written with surrounding spaces. tc_descr, tv_descr, mo_nome, mo_apelido, st_nome and
    // pra_descr come from the joined tables, so these rows work only while filterBase keeps
    // listaBase's joins.
    d.filterFields = {
        {.campo = " ve_cod ", .descricao = " Código ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do veículo"},
        {.campo = " ve_nro ", .descricao = " Número ", .tamanho = 6, .tipo = u'C',
         .ajuda = "Digite o número do veículo"},
        {.campo = " ve_modelo ", .descricao = " Modelo ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o modelo do veículo"},
        {.campo = " ve_marca ", .descricao = " Marca ", .tamanho = 30, .tipo = u'C',
         .ajuda = "Digite a marca do veículo"},
        {.campo = " ve_ano_fabr ", .descricao = " Ano de fabricação ", .tamanho = 4, .tipo = u'I',
         .ajuda = "Digite o ano de fabricação do veículo"},
        {.campo = " ve_ano_mod ", .descricao = " Ano do modelo ", .tamanho = 4, .tipo = u'I',
         .ajuda = "Digite o ano do modelo do veículo"},
        {.campo = " ve_lotacao ", .descricao = " Lotação ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a lotação do veículo"},
        {.campo = " ve_nro_chassi ", .descricao = " Nº Chassi ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o número do chassi do veículo"},
        {.campo = " ve_tipo_combust ", .descricao = " Cód. tipo combustivel ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do tipo de combustível"},
        {.campo = " tc_descr ", .descricao = " Descr. tipo de combustível ", .tamanho = 25, .tipo = u'C',
         .ajuda = "Digite a descrição do tipo de combustível"},
        {.campo = " ve_tipo_veic ", .descricao = " Cód. tipo veículo ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do tipo de veículo"},
        {.campo = " tv_descr ", .descricao = " Descr. tipo veículo ", .tamanho = 20, .tipo = u'C',
         .ajuda = "Digite a descrição do tipo de veículo"},
        {.campo = " ve_capac_tanque ", .descricao = " Capacidade do tanque ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a capacidade do tanque em litros"},
        {.campo = " ve_letra_placa ", .descricao = " Letra placa ", .tamanho = 4, .tipo = u'C',
         .ajuda = "Digite a letra da placa do veículo"},
        {.campo = " ve_nro_placa ", .descricao = " Nº da placa ", .tamanho = 4, .tipo = u'I',
         .ajuda = "Digite o número da placa do veículo"},
        {.campo = " ve_mes_licenc ", .descricao = " Mês licenciamento ", .tamanho = 2, .tipo = u'I',
         .ajuda = "Digite o mês de licenciamento do veículo"},
        {.campo = " ve_dt_aquis ", .descricao = " Data de aquisição ", .tamanho = 10, .tipo = u'D',
         .ajuda = "Digite a data de aquisição"},
        {.campo = " ve_km_aquis ", .descricao = " Km de aquisição ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem de aquisição"},
        {.campo = " ve_veloc_min ", .descricao = " Velocidade mínima ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a velocidade mínima"},
        {.campo = " ve_veloc_max ", .descricao = " Velocidade máxima ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a velocidade máxima"},
        {.campo = " ve_cons_min ", .descricao = " Consumo mínimo ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite o consumo mínimo"},
        {.campo = " ve_cons_max ", .descricao = " Consumo máximo ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite o consumo máximo"},
        {.campo = " ve_km_min ", .descricao = " Km mínima ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem mínima"},
        {.campo = " ve_km_max ", .descricao = " Km máxima ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem máxima"},
        {.campo = " ve_km_atual ", .descricao = " Km atual ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem atual"},
        {.campo = " ve_estado ", .descricao = " Estado conservação ", .tamanho = 12, .tipo = u'N',
         .ajuda = "Digite o percentual de conservação"},
        {.campo = " ve_placa_patrim ", .descricao = " Placa do patrimônio ", .tamanho = 12, .tipo = u'C',
         .ajuda = "Digite a placa do patrimônio"},
        {.campo = " ve_motorista_padrao ", .descricao = " Cód. motorista ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do motorista padrão"},
        {.campo = " mo_nome ", .descricao = " Nome do motorista ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o nome do motorista"},
        {.campo = " mo_apelido ", .descricao = " Apelido do motorista ", .tamanho = 15, .tipo = u'C',
         .ajuda = "Digite o apelido do motorista"},
        {.campo = " ve_setor ", .descricao = " Setor ", .tamanho = 8, .tipo = u'C',
         .ajuda = "Digite o código do setor"},
        {.campo = " st_nome ", .descricao = " Nome do setor ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o nome do setor"},
        {.campo = " ve_proj ", .descricao = " Projeto ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do projeto"},
        {.campo = " ve_sproj ", .descricao = " Sub-Projeto ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do sub-projeto"},
        {.campo = " pra_descr ", .descricao = " Descr. do projeto ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite a descrição do projeto"},
        {.campo = " ve_dt_alienacao ", .descricao = " Data da alienação ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
         .ajuda = "Digite a data da alienação do veículo"},
        {.campo = " ve_declaravel ", .descricao = " Declarável ", .tamanho = 1, .tipo = u'C',
         .ajuda = "Digite S ou N"},
        {.campo = " ve_baixa ", .descricao = " Baixa ", .tamanho = 2, .tipo = u'C',
         .ajuda = "Digite 00 - Ativo, 01 - Leiloado, 02 - Inutilizado, 03 - Furtado, 04 - Outros"},
        {.campo = " ve_pertence ", .descricao = " Pertence ", .tamanho = 2, .tipo = u'C',
         .ajuda = "Digite 01 - Empresa, 02 - Terceiros, 03 - Equipamentos"},
        {.campo = " ve_contr_km ", .descricao = " Controlar KM ", .tamanho = 1, .tipo = u'C',
         .ajuda = "S - SIM ou N - NÃO"},
    };

    // The list statement ends in " order by ", ready for a search item's orderBy. The letter and
    // filter statements end in " and ", so a condition is appended after listaBase's join
    // conditions and does not replace them. The record statement uses left joins instead, so
    // loading by code works even for a vehicle the list drops.
    d.statements = {
        .list = listaBase() + " order by ",
        .letter = listaBase() + " and ",
        .filterBase = listaBase() + " and ",
        // The vehicle with whatever it refers to, also when one of those rows is missing.
        .record = "select vkl_veiculos.*, tc_descr, tv_descr, tv_contr, mo_nome, mo_apelido, st_nome, pra_descr "
                  "from vkl_veiculos "
                  "left join vkl_tipo_combust on ve_tipo_combust = tc_cod "
                  "left join vkl_tipo_veic on ve_tipo_veic = tv_cod "
                  "left join vkl_motoristas on ve_motorista_padrao = mo_cod "
                  "left join setores on ve_ano_setor = st_exerc and ve_setor = st_cod "
                  "left join proj_almoxarifado on ve_proj = pra_proj and ve_sproj = pra_sproj "
                  "where ve_cod = :p_cod",
    };
    // The key has the single part ve_cod, bound as :p_cod, which is also the parameter receiving
    // the allocated code. The next code is the highest plus one: with codes 1, 2 and 7 it is 8.
    // With no vehicles, max is null and so is proximo.
    d.key = {
        .parts = {{.column = "ve_cod", .param = ":p_cod"}},
        .allocated = ":p_cod",
        .next = "select max(ve_cod) + 1 as proximo from vkl_veiculos",
    };
    // Values are given by position with no column list, so the order of parameters must follow the
    // table's column order exactly. :p_cod is the allocated code, and :p_ano_setor, :p_setor_conv
    // and :p_cad_atual come from the descriptor's fixed values rather than from fields.
    d.writes.insert = QStringLiteral(
        "insert into vkl_veiculos values(:p_cod, :p_nro, :p_modelo, :p_marca, :p_ano_fabr, :p_ano_mod, "
        ":p_lotacao, :p_nro_chassi, :p_tipo_combust, :p_tipo_veic, :p_capac_tanque, :p_letra_placa, "
        ":p_nro_placa, :p_mes_licenc, :p_dt_aquis, :p_km_aquis, :p_veloc_min, :p_veloc_max, :p_cons_min, "
        ":p_cons_max, :p_km_min, :p_km_max, :p_km_atual, :p_estado, :p_placa_patrim, :p_motorista_padrao, "
        ":p_ano_setor, :p_setor, :p_setor_conv, :p_proj, :p_sproj, :p_dt_alienacao, :p_declaravel, :p_baixa, "
        ":p_descr_baixa, :p_pertence, :p_contr_km, :p_km_virada, :p_cad_atual)");
    // Every column except ve_cod, ve_setor_conv and ve_cad_atual is rewritten, and the row is
    // found by :p_cod. Because ve_nro is among the written columns, an alteration can change a
    // vehicle's fleet number while its code stays the same.
    d.writes.update = QStringLiteral(
        "update vkl_veiculos set ve_nro = :p_nro, ve_modelo = :p_modelo, ve_marca = :p_marca, "
        "ve_ano_fabr = :p_ano_fabr, ve_ano_mod = :p_ano_mod, ve_lotacao = :p_lotacao, "
        "ve_nro_chassi = :p_nro_chassi, ve_tipo_combust = :p_tipo_combust, ve_tipo_veic = :p_tipo_veic, "
        "ve_capac_tanque = :p_capac_tanque, ve_letra_placa = :p_letra_placa, ve_nro_placa = :p_nro_placa, "
        "ve_mes_licenc = :p_mes_licenc, ve_dt_aquis = :p_dt_aquis, ve_km_aquis = :p_km_aquis, "
        "ve_veloc_min = :p_veloc_min, ve_veloc_max = :p_veloc_max, ve_cons_min = :p_cons_min, "
        "ve_cons_max = :p_cons_max, ve_km_min = :p_km_min, ve_km_max = :p_km_max, ve_km_atual = :p_km_atual, "
        "ve_estado = :p_estado, ve_placa_patrim = :p_placa_patrim, ve_motorista_padrao = :p_motorista_padrao, "
        "ve_ano_setor = :p_ano_setor, ve_setor = :p_setor, ve_proj = :p_proj, ve_sproj = :p_sproj, "
        "ve_dt_alienacao = :p_dt_alienacao, ve_declaravel = :p_declaravel, ve_baixa = :p_baixa, "
        "ve_descr_baixa = :p_descr_baixa, ve_pertence = :p_pertence, ve_contr_km = :p_contr_km, "
        "ve_km_virada = :p_km_virada where ve_cod = :p_cod");
    // Deletes the row by code alone. The statement does not touch any row in other tables that
    // refers to the vehicle.
    d.writes.remove = QStringLiteral("delete from vkl_veiculos where ve_cod = :p_cod");

    // Each guard queries one table that refers to vehicles by code, binding the same :p_cod as the
    // deletion. The tables cover vehicle movements, fuelling, maintenance, licensing, fines,
    // insurance, service orders and lubrication. The message of a guard that finds a row names
    // which kind of record still refers to the vehicle.
    d.guards = {
        {.sql = "select mv_seq from vkl_movto_veic where mv_veic = :p_cod",
         .message = "Tem movimento de veículos cadastrado com este veículo."},
        {.sql = "select ma_seq from vkl_movto_abast where ma_veic = :p_cod",
         .message = "Tem movimento de abastecimento cadastrado com este veículo."},
        {.sql = "select mtv_seq from vkl_manut_veic where mtv_veic = :p_cod",
         .message = "Tem movimento de manutenção cadastrado com este veículo."},
        {.sql = "select lc_ano from vkl_licenciamento where lc_veic = :p_cod",
         .message = "Tem licenciamento de veículos cadastrado com este veículo."},
        {.sql = "select mu_seq from vkl_multas where mu_veic = :p_cod",
         .message = "Tem multa cadastrada com este veículo."},
        {.sql = "select sv_seq from vkl_seguros where sv_veic = :p_cod",
         .message = "Tem seguro de veículos cadastrado com este veículo."},
        {.sql = "select os_nro from vkl_ord_serv where os_veic = :p_cod",
         .message = "Tem ordem de serviço cadastrado com este veículo."},
        {.sql = "select cl_nro from vkl_cad_lub where cl_veic = :p_cod",
         .message = "Tem lançamento de lubrificação cadastrado com este veículo."},
    };
    // The descriptor is returned by value and fully built; nothing is added to it after describe.
    return d;
}

} // namespace zedera::fleet
