// The licensing window's description: list, grid, search items, filter rows, fields with the
// vehicle and dispatcher pickers, the typed key and the statements.
#include "fleet/documentos/TF_Cad_Licenc.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/framework/DisplayRules.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// Fields of the licensing window, in the order they are walked. t_pertence shows the vehicle's
// ve_pertence as an entry of TF_Cad_Veic::pertences() through numberedItemRule. The dispatcher
// look-up carries two statements and two messages. One statement reads the supplier's name into
// t_nome_forn; the other only checks that the code exists. t_obs is a memo whose span of 2 matches
// the descriptor's two panel columns.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    return {
        // The year is the code edit (t_ano); the vehicle is typed by its fleet number.
        {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 7,
         .digitsOnly = false, .lookup = {.picker = &TF_Cad_Veic::escolherNumero}},
        {.name = "t_mod_veic", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_pertence", .label = "Pertence", .kind = K::Display, .column = "ve_pertence",
         .display = numberedItemRule(TF_Cad_Veic::pertences())},
        {.name = "t_dt_ini", .label = "Data inicio", .kind = K::Date, .column = "lc_dt_ini", .param = ":p_dt_ini"},
        {.name = "t_dt_term", .label = "Data término", .kind = K::Date, .column = "lc_dt_term", .param = ":p_dt_term"},
        {.name = "t_km", .label = "Kilometragem", .kind = K::Integer, .column = "lc_km", .param = ":p_km", .format = "0"},
        {.name = "t_forn", .label = "Despachante", .kind = K::Lookup, .column = "lc_forn", .param = ":p_forn",
         .maxLength = 6,
         .lookup = {.statement = "select fo_nome from fornecedores where fo_cod = :p_cod",
                    .descriptionField = "t_nome_forn",
                    .absentMessage = "Código do fornecedor não está cadastrado.",
                    .unregisteredMessage = "O código do fornecedor não está cadastrado.",
                    .checkStatement = "select fo_cod from fornecedores where fo_cod = :p_cod",
                    .picker = &pickSupplier}},
        {.name = "t_nome_forn", .kind = K::Display, .column = "fo_nome", .beside = true},
        // Kept from converted data: shown, never written (NULL on insert, untouched on update).
        {.name = "t_despach", .label = "Despachante da conversão", .column = "lc_despach", .maxLength = 40,
         .readOnly = true},
        {.name = "t_doc", .label = "Documento", .column = "lc_doc", .param = ":p_doc", .maxLength = 15},
        {.name = "t_vr_total", .label = "Valor total", .kind = K::Money, .column = "lc_vr_total",
         .param = ":p_vr_total"},
        {.name = "t_obs", .label = "Observação", .kind = K::Memo, .column = "lc_obs", .param = ":p_obs",
         .maxLength = 200, .span = 2},
    };
}

} // namespace

// Body of the list, letter and filter statements. The where equalities make inner joins, so a
// licensing whose vehicle or supplier row is missing is left out of the list, while the record
// statement left-joins both. ve_pertence is selected for t_pertence. The text ends inside its
// where clause so that " order by " or " and " can follow.
QString TF_Cad_Licenc::listaBase()
{
    return QStringLiteral("select vkl_licenciamento.*, ve_nro, ve_modelo, ve_pertence, fo_nome "
                          "from vkl_licenciamento, vkl_veiculos, fornecedores "
                          "where lc_veic = ve_cod and lc_forn = fo_cod");
}

// Starts with a designated initializer, whose members must follow their declared order in
// RegistryDescriptor, and assigns the remaining members below it. An assignment there replaces
// whatever the initializer set for that member. Unlike the documents window, the code edit here is
// typed (the year), and the descriptor names Transaction::Transacao.
RegistryDescriptor TF_Cad_Licenc::describe()
{
    // duplicateKeyMessage goes with key.exists below, which finds a row with the same year and
    // vehicle. fixedValues binds :p_despach to a null QVariant, the value the insert writes for
    // lc_despach.
    RegistryDescriptor d{
        .className = "TF_Cad_Licenc",
        .caption = "G.K - Cadastro de Licenciamentos",
        .listName = "Lista_Lic",
        .printerName = "Impr_Lic",
        .transaction = Transaction::Transacao,
        .codeColumn = "lc_ano",
        .codeField = "t_ano",
        .codeLabel = "Ano",
        .codeTyped = true,
        .outOfListNotice = "Licenciamento fora da lista atual: os dados mostrados são do licenciamento do ano %1.",
        .alterFocus = "t_dt_ini",
        .codeTypedFields = {"t_dt_ini"},
        .duplicateKeyMessage = "Este veículo já tem licenciamento cadastrado neste ano.",
        .fields = fields(),
        .fixedValues = {{.param = ":p_despach", .value = QVariant()}},
        .panelColumns = 2,
        // The checks of the year, the vehicle and the dates are the window's; the dispatcher
        // comes last.
        .checkOrder = {"t_forn"},
    };

    // Grid columns. lc_despach is listed although this window never writes it, and the total uses
    // the ",#0.00" mask.
    d.columns = {
        {.title = "Ano", .field = "lc_ano", .alignRight = true},
        {.title = "Veículo", .field = "lc_veic", .alignRight = true},
        {.title = "Número", .field = "ve_nro"},
        {.title = "Modelo veículo", .field = "ve_modelo"},
        {.title = "Data inicio", .field = "lc_dt_ini"},
        {.title = "Data término", .field = "lc_dt_term"},
        {.title = "Kilometragem", .field = "lc_km", .alignRight = true},
        {.title = "Fornecedor", .field = "lc_forn", .alignRight = true},
        {.title = "Nome fornecedor", .field = "fo_nome"},
        {.title = "Despachante", .field = "lc_despach"},
        {.title = "Documento", .field = "lc_doc"},
        {.title = "Valor total", .field = "lc_vr_total", .display = numberMaskRule(QStringLiteral(",#0.00")),
         .alignRight = true},
        {.title = "Observação", .field = "lc_obs"},
    };

    using M = SearchItem::Match;
    // Items whose orderBy has two columns name the first of them in locateOn. For example, "Ano"
    // sorts by year and then vehicle but locates on lc_ano alone. The date items take the
    // "99/99/9999" mask.
    d.searchItems = {
        {.label = "Ano", .orderBy = "lc_ano, lc_veic", .locateOn = "lc_ano", .maxLength = 4, .match = M::Equal,
         .digitsOnly = true},
        {.label = "Veículo", .orderBy = "lc_veic, lc_ano", .locateOn = "lc_veic", .maxLength = 6, .match = M::Equal},
        {.label = "Número", .orderBy = "ve_nro", .maxLength = 6, .match = M::Equal},
        {.label = "Modelo veículo", .orderBy = "ve_modelo", .maxLength = 40},
        {.label = "Data início", .orderBy = "lc_dt_ini", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
        {.label = "Data término", .orderBy = "lc_dt_term", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
        {.label = "Kilometragem", .orderBy = "lc_km", .maxLength = 10, .match = M::Equal},
        {.label = "Cód. fornecedor", .orderBy = "lc_forn", .maxLength = 6, .match = M::Equal},
        {.label = "Nome fornecedor", .orderBy = "fo_nome", .maxLength = 40},
        {.label = "Despach. conver.", .orderBy = "lc_despach", .maxLength = 40},
        {.label = "Documento", .orderBy = "lc_doc", .maxLength = 15, .match = M::Equal},
        {.label = "Valor total", .orderBy = "lc_vr_total", .maxLength = 17, .match = M::Equal},
    };
    // Index 0 is "Ano", whose orderBy "lc_ano, lc_veic" is also the initial order, so the list
    // opens sorted as that item searches.
    d.defaultSearchItem = 0;
    d.initialOrder = QStringLiteral("lc_ano, lc_veic");

    // The filter rows also name columns of the joined tables (ve_nro, ve_modelo, fo_nome).
    // filterBase reaches them because it is listaBase followed by " and ".
    d.filterFields = {
        {.campo = " lc_ano ", .descricao = " Ano ", .tamanho = 4, .tipo = u'I', .ajuda = "Digite o ano"},
        {.campo = " lc_veic ", .descricao = " Cód. veículo ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do veículo"},
        {.campo = " ve_nro ", .descricao = " Núm. veículo ", .tamanho = 6, .tipo = u'C',
         .ajuda = "Digite o número do veículo"},
        {.campo = " ve_modelo ", .descricao = " Modelo veículo ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o modelo do veículo"},
        {.campo = " lc_dt_ini ", .descricao = " Data inicio ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
         .ajuda = "Digite da data de inicio"},
        {.campo = " lc_dt_term ", .descricao = " Data término ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
         .ajuda = "Digite a data de término"},
        {.campo = " lc_km ", .descricao = " Kilometragem ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem"},
        {.campo = " lc_forn ", .descricao = " Cód. fornecedor ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do fornecedor"},
        {.campo = " fo_nome ", .descricao = " Nome do fornecedor ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o nome do fornecedor"},
        {.campo = " lc_despach ", .descricao = " Despach. Conver. ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o nome do despachante da conversão"},
        {.campo = " lc_doc ", .descricao = " Documento ", .tamanho = 15, .tipo = u'C', .ajuda = "Digite o documento"},
        {.campo = " lc_vr_total ", .descricao = " Valor total ", .tamanho = 17, .tipo = u'N',
         .ajuda = "Digite o valor total"},
    };

    // list ends with " order by " so the order string can follow, and letter and filterBase end
    // with " and " for one more condition. The key's resolve turns the typed fleet number into the
    // ve_cod bound as :p_veic. Together with the typed year as :p_ano, it selects the row in the
    // record, exists, update and delete statements.
    d.statements = {
        .list = listaBase() + " order by ",
        .letter = listaBase() + " and ",
        .filterBase = listaBase() + " and ",
        // A row saved outside the letter or filter in force, shown with its vehicle and dispatcher.
        .record = "select vkl_licenciamento.*, ve_nro, ve_modelo, ve_pertence, fo_nome from vkl_licenciamento "
                  "left join vkl_veiculos on lc_veic = ve_cod left join fornecedores on lc_forn = fo_cod "
                  "where lc_ano = :p_ano and lc_veic = :p_veic",
    };
    // A vehicle has one licensing per year: the year and the vehicle are the key, both typed.
    d.key = {
        .parts = {{.column = "lc_ano", .param = ":p_ano", .field = "t_ano"},
                  {.column = "lc_veic", .param = ":p_veic", .field = "t_veic",
                   .resolve = "select ve_cod from vkl_veiculos where ve_nro = :p_nro"}},
        .exists = "select lc_veic from vkl_licenciamento where lc_ano = :p_ano and lc_veic = :p_veic",
    };
    // The insert gives values by position, so they follow the table's column order, where lc_obs
    // comes before lc_vr_total, not the field order. The update leaves the two key columns, which
    // only select the row, and lc_despach untouched.
    d.writes = {
        .insert = "insert into vkl_licenciamento values(:p_ano, :p_veic, :p_dt_ini, :p_dt_term, :p_km, :p_forn, "
                  ":p_despach, :p_doc, :p_obs, :p_vr_total)",
        .update = "update vkl_licenciamento set lc_dt_ini = :p_dt_ini, lc_dt_term = :p_dt_term, lc_km = :p_km, "
                  "lc_forn = :p_forn, lc_doc = :p_doc, lc_obs = :p_obs, lc_vr_total = :p_vr_total "
                  "where lc_ano = :p_ano and lc_veic = :p_veic",
        .remove = "delete from vkl_licenciamento where lc_ano = :p_ano and lc_veic = :p_veic",
    };
    return d;
}

} // namespace zedera::fleet
