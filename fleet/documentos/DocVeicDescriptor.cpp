// The vehicle documents' description: list, grid, search items, filter rows, the fields of the
// two pages with their look-ups and pickers, key and statements.
#include "fleet/documentos/TF_Cad_Doc_Veic.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/DisplayRules.h"
#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

QStringList pickDocumentType(QWidget *parent, const RegistryEnvironment &env)
{
    TF_Loc_Tp_Veic_Doc w(*env.transCad, parent);
    dialogs().exec(w);
    // The result is a single-element list even when the captured code is empty, because the entry
    // is built from codigoCapturado whatever it returns.
    return {w.codigoCapturado()};
}

// The two answers of the yes/no choices: index 0 is "SIM" and index 1 is "NÃO". The function-local
// static is built once, on the first call, and handed out by reference, so the edit fields and the
// grid's flag rule work from the same list. The fields that use it store one character
// (storedChars = 1). Their unmatchedItem = 1 and the "NÃO" given to the grid rule both point at
// the second item.
const QStringList &simNao()
{
    static const QStringList items{QStringLiteral("SIM"), QStringLiteral("NÃO")};
    return items;
}

// The fields in the order Enter and the tab walk them: the characteristics, then the other
// information on the second page.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // Mask shared by the three cargo fields (capacity, CMT, PBT): one section for positive values
    // and one for negative values with a leading minus. The grid uses its own ",#0.00" and the
    // printed report a wider mask of its own.
    const QString decimal = QStringLiteral(",0.00;-,0.00");
    // Besides the walk order, the list sets the pages and the layout. The fields from t_renavan on
    // carry .page = 1, the second entry of editPages; the ones before set no page. A field with
    // .beside sits next to the one before it, as with the two plate parts or a code and its
    // description. Every :p_ name in the insert and update comes from one field's .param here,
    // except :p_veic, which the key supplies. The fields without a .param are bound by no
    // parameter of their own; t_veic reaches the statements only through the key part.
    return {
        {.name = "t_veic", .label = "Núm. Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 7,
         .digitsOnly = false, .lookup = {.picker = &TF_Cad_Veic::escolherNumero}},
        {.name = "t_modelo", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_marca", .kind = K::Display, .column = "ve_marca", .beside = true},
        {.name = "t_cod_mod", .label = "Cód. modelo", .kind = K::Integer, .column = "dv_cod_mod", .param = ":p_cod_mod",
         .format = "0"},
        {.name = "t_descr_mod", .label = "Descrição do modelo", .column = "dv_descr_mod", .param = ":p_descr_mod",
         .maxLength = 40},
        {.name = "t_letra_placa", .label = "Placa", .column = "dv_letra_placa", .param = ":p_letra_placa",
         .maxLength = 3},
        {.name = "t_nro_placa", .column = "dv_nro_placa", .param = ":p_nro_placa", .maxLength = 4, .beside = true},
        {.name = "t_ano_fabr", .label = "Ano - Fabr./Mod.", .kind = K::Integer, .column = "dv_ano_fabr",
         .param = ":p_ano_fabr", .maxLength = 4, .format = "0"},
        {.name = "t_ano_mod", .kind = K::Integer, .column = "dv_ano_mod", .param = ":p_ano_mod", .maxLength = 4,
         .format = "0", .beside = true},
        // The reference tables' lists are filled by the window.
        {.name = "t_cor", .label = "Cor", .kind = K::Choice, .column = "dv_cor", .param = ":p_cor"},
        {.name = "t_tipo", .label = "Tipo", .kind = K::Lookup, .column = "dv_tipo", .param = ":p_tipo", .maxLength = 6,
         .lookup = {.statement = "select tvd_descr from vkl_tp_veic_doc where tvd_cod = :p_cod",
                    .descriptionField = "t_descr_tipo",
                    .absentMessage = "Código do tipo de veículo não está cadastrado.",
                    .picker = &pickDocumentType}},
        {.name = "t_descr_tipo", .kind = K::Display, .column = "tvd_descr", .beside = true},
        {.name = "t_combust", .label = "Combustivel", .kind = K::Lookup, .column = "dv_combust", .param = ":p_combust",
         .maxLength = 6,
         .lookup = {.statement = "select tc_descr from vkl_tipo_combust where tc_cod = :p_cod",
                    .descriptionField = "t_descr_combust",
                    .absentMessage = "Código do combustível não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Combust>}},
        {.name = "t_descr_combust", .kind = K::Display, .column = "tc_descr", .beside = true},
        {.name = "t_carroceria", .label = "Carroceria", .kind = K::Choice, .column = "dv_carroceria",
         .param = ":p_carroceria", .storedChars = 3},
        {.name = "t_qt_passag", .label = "Qt. passageiros", .kind = K::Integer, .column = "dv_qt_passag",
         .param = ":p_qt_passag", .format = "0"},
        {.name = "t_potencia", .label = "Potência", .kind = K::Integer, .column = "dv_potencia", .param = ":p_potencia",
         .format = "0"},
        {.name = "t_cil_motor", .label = "Cilindradas", .kind = K::Integer, .column = "dv_cil_motor",
         .param = ":p_cil_motor", .format = "0"},
        {.name = "t_especie", .label = "Espécie", .kind = K::Choice, .column = "dv_especie", .param = ":p_especie"},
        {.name = "t_restricao", .label = "Restrição", .kind = K::Choice, .column = "dv_restricao",
         .param = ":p_restricao"},
        {.name = "t_categoria", .label = "Categorias", .kind = K::Choice, .column = "dv_categoria",
         .param = ":p_categoria"},
        {.name = "t_importado", .label = "Importado", .kind = K::Choice, .column = "dv_importado",
         .param = ":p_importado", .items = simNao(), .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_chassi", .label = "Número do chassi", .column = "dv_chassi", .param = ":p_chassi", .maxLength = 40},
        {.name = "t_chas_regr", .label = "Regravado", .kind = K::Choice, .column = "dv_chas_regr",
         .param = ":p_chas_regr", .items = simNao(), .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_prot_regr", .label = "Prot. de regravação", .column = "dv_prot_regr", .param = ":p_prot_regr",
         .maxLength = 12},
        {.name = "t_fx_ipva", .label = "Faixa IPVA", .kind = K::Integer, .column = "dv_fx_ipva", .param = ":p_fx_ipva",
         .format = "0"},
        {.name = "t_sit_ipva", .label = "Sit. IPVA", .kind = K::Choice, .column = "dv_sit_ipva", .param = ":p_sit_ipva",
         .items = TF_Cad_Doc_Veic::situacoesIpva()},
        {.name = "t_cga_capac", .label = "Capacidade", .kind = K::Decimal, .column = "dv_cga_capac",
         .param = ":p_cga_capac", .format = decimal},
        {.name = "t_cga_cmt", .label = "CMT", .kind = K::Decimal, .column = "dv_cga_cmt", .param = ":p_cga_cmt",
         .format = decimal},
        {.name = "t_cga_pbt", .label = "PBT", .kind = K::Decimal, .column = "dv_cga_pbt", .param = ":p_cga_pbt",
         .format = decimal},
        {.name = "t_qt_eixo", .label = "Qt. eixo", .kind = K::Integer, .column = "dv_qt_eixo", .param = ":p_qt_eixo",
         .format = "0"},
        {.name = "t_cga_rtb", .label = "RTB", .column = "dv_cga_rtb", .param = ":p_cga_rtb", .maxLength = 20},

        {.name = "t_renavan", .label = "Renavam", .column = "dv_renavan", .param = ":p_renavan", .maxLength = 20,
         .page = 1},
        {.name = "t_cod_cid_renav", .label = "Cidade - Cód. / Nome", .kind = K::Integer, .column = "dv_cod_cid_renav",
         .param = ":p_cod_cid_renav", .format = "0", .page = 1},
        {.name = "t_cid_renav", .column = "dv_cid_renav", .param = ":p_cid_renav", .maxLength = 40, .beside = true,
         .page = 1},
        {.name = "t_espelho", .label = "Espelho", .column = "dv_espelho", .param = ":p_espelho", .maxLength = 12,
         .page = 1},
        {.name = "t_uf_espelho", .label = "UF", .column = "dv_uf_espelho", .param = ":p_uf_espelho", .maxLength = 2,
         .page = 1},
        {.name = "t_prop_ant", .label = "Proprietário", .column = "dv_prop_ant", .param = ":p_prop_ant",
         .maxLength = 60, .page = 1},
        {.name = "t_cod_mun_ant", .label = "Cidade - Cód. / Nome", .kind = K::Integer, .column = "dv_cod_mun_ant",
         .param = ":p_cod_mun_ant", .format = "0", .page = 1},
        {.name = "t_mun_ant", .column = "dv_mun_ant", .param = ":p_mun_ant", .maxLength = 40, .beside = true,
         .page = 1},
        {.name = "t_uf_ant", .label = "UF", .column = "dv_uf_ant", .param = ":p_uf_ant", .maxLength = 2, .page = 1},
        {.name = "t_ant_plc_l", .label = "Placa anterior", .column = "dv_ant_plc_l", .param = ":p_ant_plc_l",
         .maxLength = 3, .page = 1},
        {.name = "t_ant_plc_n", .column = "dv_ant_plc_n", .param = ":p_ant_plc_n", .maxLength = 4, .beside = true,
         .page = 1},
        {.name = "t_cod_fin", .label = "Código", .kind = K::Integer, .column = "dv_cod_fin", .param = ":p_cod_fin",
         .format = "0", .page = 1},
        {.name = "t_fin_nome", .label = "Nome", .column = "dv_fin_nome", .param = ":p_fin_nome", .maxLength = 40,
         .page = 1},
        {.name = "t_contr", .label = "Contrato", .column = "dv_contr", .param = ":p_contr", .maxLength = 15, .page = 1},
        {.name = "t_dtv_contr", .label = "Data vigência", .kind = K::Date, .column = "dv_dtv_contr",
         .param = ":p_dtv_contr", .page = 1},
    };
}

// Grid columns, in the order shown. Each field named here must be a column of the list statement's
// select. vkl_doc_veic.* gives the dv_ columns, and the joined tables give ve_modelo, ve_marca and
// the seven *_descr descriptions that follow their codes at the end.
QList<GridColumn> columns()
{
    // Display of the one-character yes/no flags (chassis re-engraved, imported) against simNao.
    // "NÃO" is passed as the third argument, the same item the edit fields reach through
    // unmatchedItem = 1.
    const DisplayRule flag = storedItemRule(simNao(), 1, QStringLiteral("NÃO"));
    // Mask for the three CGA cargo columns; it differs from the edit fields' ",0.00;-,0.00" and
    // from the print's mask.
    const DisplayRule cargo = numberMaskRule(QStringLiteral(",#0.00"));
    // The IPVA situation column passes 2 to its rule, the length of the two-digit prefix that
    // starts each situation item. The code/description pairs at the end repeat each reference
    // column beside the text the list joins bring.
    return {
        {.title = "Veículo", .field = "dv_veic", .alignRight = true},
        {.title = "Descrição veículo", .field = "ve_modelo"},
        {.title = "Marca", .field = "ve_marca"},
        {.title = "Cód. modelo", .field = "dv_cod_mod", .alignRight = true},
        {.title = "Descrição modelo", .field = "dv_descr_mod"},
        {.title = "L - Placa", .field = "dv_letra_placa"},
        {.title = "NR - Placa", .field = "dv_nro_placa"},
        {.title = "Ano fabr.", .field = "dv_ano_fabr", .alignRight = true},
        {.title = "Ano mod.", .field = "dv_ano_mod", .alignRight = true},
        {.title = "Chassi", .field = "dv_chassi"},
        {.title = "Chassi regravado", .field = "dv_chas_regr", .display = flag},
        {.title = "Prot. regravação", .field = "dv_prot_regr"},
        {.title = "Qtde passageiros", .field = "dv_qt_passag", .alignRight = true},
        {.title = "Potência", .field = "dv_potencia", .alignRight = true},
        {.title = "Cilindradas", .field = "dv_cil_motor", .alignRight = true},
        {.title = "Importado", .field = "dv_importado", .display = flag},
        {.title = "Faixa IPVA", .field = "dv_fx_ipva", .alignRight = true},
        {.title = "Situação IPVA", .field = "dv_sit_ipva", .display = storedItemRule(TF_Cad_Doc_Veic::situacoesIpva(), 2)},
        {.title = "CGA Capacidade", .field = "dv_cga_capac", .display = cargo, .alignRight = true},
        {.title = "CGA CMT", .field = "dv_cga_cmt", .display = cargo, .alignRight = true},
        {.title = "CGA PBT", .field = "dv_cga_pbt", .display = cargo, .alignRight = true},
        {.title = "Qtde eixo", .field = "dv_qt_eixo", .alignRight = true},
        {.title = "CGA RTB", .field = "dv_cga_rtb"},
        {.title = "Renavan", .field = "dv_renavan"},
        {.title = "Cód. Cid. Renavan", .field = "dv_cod_cid_renav", .alignRight = true},
        {.title = "Cidade Renavan", .field = "dv_cid_renav"},
        {.title = "Espelho", .field = "dv_espelho"},
        {.title = "UF - Espelho", .field = "dv_uf_espelho"},
        {.title = "Proprietário anterior", .field = "dv_prop_ant"},
        {.title = "Cód. munic. anterior", .field = "dv_cod_mun_ant", .alignRight = true},
        {.title = "Município anterior", .field = "dv_mun_ant"},
        {.title = "UF - Anterior", .field = "dv_uf_ant"},
        {.title = "LT - Placa anterior", .field = "dv_ant_plc_l"},
        {.title = "NR - Placa anterior", .field = "dv_ant_plc_n"},
        {.title = "Cód. Financeira", .field = "dv_cod_fin", .alignRight = true},
        {.title = "Nome da financeira", .field = "dv_fin_nome"},
        {.title = "Contrato", .field = "dv_contr"},
        {.title = "Data vigência", .field = "dv_dtv_contr"},
        {.title = "Cor", .field = "dv_cor"},
        {.title = "Descrição", .field = "cor_descr"},
        {.title = "Tipo", .field = "dv_tipo", .alignRight = true},
        {.title = "Descrição", .field = "tvd_descr"},
        {.title = "Combustivel", .field = "dv_combust", .alignRight = true},
        {.title = "Descrição", .field = "tc_descr"},
        {.title = "Espécie", .field = "dv_especie"},
        {.title = "Descrição", .field = "esv_descr"},
        {.title = "Carroceria", .field = "dv_carroceria"},
        {.title = "Descrição", .field = "tpc_descr"},
        {.title = "Restrição", .field = "dv_restricao"},
        {.title = "Descrição", .field = "rt_descr"},
        {.title = "Categoria", .field = "dv_categoria"},
        {.title = "Descrição", .field = "cat_descr"},
    };
}

} // namespace

// The four IPVA situations, shared by the edit field's items, the grid's display rule and the
// print. Each item starts with a two-digit number equal to its index. So the print, which reads
// the stored text as an integer index, and the grid, which reads a two-character prefix, name the
// same entry: "03" read as 3 selects "03 - Não tributado". Inserting or reordering items breaks
// that match. The list is built once and returned by reference.
const QStringList &TF_Cad_Doc_Veic::situacoesIpva()
{
    static const QStringList items{QStringLiteral("00 - Tributado"), QStringLiteral("01 - Isento"),
                                   QStringLiteral("02 - Imune"), QStringLiteral("03 - Não tributado")};
    return items;
}

// Body shared by the list, letter and filter statements. The tables are joined by where
// equalities, that is inner joins. A document whose vehicle, colour, type, fuel, species, body,
// restriction or category row is missing therefore does not appear in the list, while the record
// statement left-joins the same tables. The text ends inside its where clause, so the descriptor
// appends " order by " or " and " and one more condition.
QString TF_Cad_Doc_Veic::listaBase()
{
    return QStringLiteral(
        "select vkl_doc_veic.*, ve_nro, ve_modelo, ve_marca, cor_descr, tvd_descr, tc_descr, esv_descr, tpc_descr, "
        "rt_descr, cat_descr from vkl_doc_veic, vkl_veiculos, vkl_cores, vkl_tp_veic_doc, vkl_tipo_combust, "
        "vkl_espec_veic, vkl_tipos_carroc, vkl_restricoes, vkl_categorias where dv_veic = ve_cod and dv_cor = cor_cod "
        "and dv_tipo = tvd_cod and dv_combust = tc_cod and dv_especie = esv_cod and dv_carroceria = tpc_cod and "
        "dv_restricao = rt_cod and dv_categoria = cat_cod");
}

// Builds the whole description in one designated initializer. C++ requires the designators in the
// order the members are declared in RegistryDescriptor, so a new member must go in at its declared
// place. Each call builds a fresh descriptor, including the call made for the fleet-wide
// descriptor list.
RegistryDescriptor TF_Cad_Doc_Veic::describe()
{
    using M = SearchItem::Match;
    // The default search item, index 1 ("Número veículo"), orders by ve_nro, the same as
    // initialOrder, so the list opens sorted the way that item searches. The record, update where
    // and delete all bind the vehicle code as :p_veic, the value the key's resolve finds from the
    // typed fleet number. The update sets every column except dv_veic, which only selects the row.
    // The insert gives values by position without column names, so they follow the table's columns
    // rather than the field list: dv_chassi comes right after the model year, and the colour and
    // the other references come last.
    RegistryDescriptor d{
        .className = "TF_Cad_Doc_Veic",
        .caption = "G.K - Documentação de Veículos",
        .listName = "Lista_Doc_Veic",
        .printerName = "Impr_Doc_Veic",
        .transaction = Transaction::TransCad,
        .codeColumn = "dv_veic",
        // The document has no code of its own: it is the vehicle's, shown here, never typed.
        .codeField = "t_codigo",
        // The clerk names the vehicle by its fleet number; one that already has a document turns
        // the insert into that document's alteration.
        .codeTyped = false,
        .existingOnInsert = {.field = "t_veic",
                             .statement = "select dv_veic from vkl_doc_veic, vkl_veiculos "
                                          "where dv_veic = ve_cod and ve_nro = :p_nro",
                             .param = ":p_nro"},
        .outOfListNotice = "Documento fora da lista atual: os dados mostrados são do veículo de código %1.",
        .alterFocus = "t_cod_mod",
        .codeTypedFields = {"t_cod_mod"},
        .columns = columns(),
        .searchItems = {
            {.label = "Veículo", .orderBy = "dv_veic", .maxLength = 6, .match = M::Equal, .digitsOnly = true},
            {.label = "Número veículo", .orderBy = "ve_nro", .maxLength = 6, .match = M::Equal},
            {.label = "Cód. Modelo", .orderBy = "dv_cod_mod", .maxLength = 10, .match = M::Equal},
            {.label = "Descr. Modelo", .orderBy = "dv_descr_mod", .maxLength = 40},
            // Three letters (Qt's "A"; upper case) and four digits.
            {.label = "Placa veículo", .orderBy = "dv_letra_placa, dv_nro_placa", .maxLength = 8, .match = M::Equal,
             .mask = ">AAA-9999"},
            {.label = "Ano fabricação", .orderBy = "dv_ano_fabr", .maxLength = 4, .match = M::Equal},
            {.label = "Ano modelo", .orderBy = "dv_ano_mod", .maxLength = 4, .match = M::Equal},
            {.label = "Chassi", .orderBy = "dv_chassi", .maxLength = 40, .match = M::Equal},
            {.label = "Renavam", .orderBy = "dv_renavan", .maxLength = 20, .match = M::Equal},
        },
        .defaultSearchItem = 1,
        .initialOrder = "ve_nro",
        .filterFields = {
            {.campo = " dv_veic ", .descricao = " Veículo ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite o código do veículo"},
            {.campo = " ve_nro ", .descricao = " Número veículo ", .tamanho = 6, .tipo = u'C',
             .ajuda = "Digite o número do veículo"},
            {.campo = " dv_cod_mod ", .descricao = " Cód. Modelo ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite o código do modelo"},
            {.campo = " dv_descr_mod ", .descricao = " Descr. Modelo ", .tamanho = 40, .tipo = u'C',
             .ajuda = "Digite a descrição do modelo"},
            {.campo = " dv_letra_placa ", .descricao = " Letra placa ", .tamanho = 4, .tipo = u'C',
             .ajuda = "Digite a letra da placa do veículo"},
            {.campo = " dv_nro_placa ", .descricao = " Número placa ", .tamanho = 4, .tipo = u'I',
             .ajuda = "Digite o número da placa do veículo"},
            {.campo = " dv_ano_fabr ", .descricao = " Ano fabricação ", .tamanho = 4, .tipo = u'I',
             .ajuda = "Digite o ano de fabricação"},
            {.campo = " dv_ano_mod ", .descricao = " Ano modelo ", .tamanho = 4, .tipo = u'I',
             .ajuda = "Digite o ano do modelo"},
            {.campo = " dv_chassi ", .descricao = " Nº Chassi ", .tamanho = 40, .tipo = u'C',
             .ajuda = "Digite a numeração do chassi"},
            {.campo = " dv_renavan ", .descricao = " Renavam ", .tamanho = 20, .tipo = u'I',
             .ajuda = "Digite o código da Renavam"},
        },
        .statements = {
            .list = listaBase() + " order by ",
            .letter = listaBase() + " and ",
            .filterBase = listaBase() + " and ",
            // A document with whatever it refers to, also when one of those rows is missing.
            .record = "select vkl_doc_veic.*, ve_nro, ve_modelo, ve_marca, cor_descr, tvd_descr, tc_descr, "
                      "esv_descr, tpc_descr, rt_descr, cat_descr from vkl_doc_veic "
                      "left join vkl_veiculos on dv_veic = ve_cod "
                      "left join vkl_cores on dv_cor = cor_cod "
                      "left join vkl_tp_veic_doc on dv_tipo = tvd_cod "
                      "left join vkl_tipo_combust on dv_combust = tc_cod "
                      "left join vkl_espec_veic on dv_especie = esv_cod "
                      "left join vkl_tipos_carroc on dv_carroceria = tpc_cod "
                      "left join vkl_restricoes on dv_restricao = rt_cod "
                      "left join vkl_categorias on dv_categoria = cat_cod "
                      "where dv_veic = :p_veic",
        },
        // Given whole: the code of the vehicle whose fleet number is typed, resolved at the save.
        .key = {.parts = {{.column = "dv_veic", .param = ":p_veic", .field = "t_veic",
                           .resolve = "select ve_cod from vkl_veiculos where ve_nro = :p_nro"}}},
        .writes = {
            .insert = "insert into vkl_doc_veic values(:p_veic, :p_cod_mod, :p_descr_mod, :p_letra_placa, "
                      ":p_nro_placa, :p_ano_fabr, :p_ano_mod, :p_chassi, :p_chas_regr, :p_prot_regr, :p_qt_passag, "
                      ":p_potencia, :p_cil_motor, :p_importado, :p_fx_ipva, :p_sit_ipva, :p_cga_capac, :p_cga_cmt, "
                      ":p_cga_pbt, :p_qt_eixo, :p_cga_rtb, :p_renavan, :p_cod_cid_renav, :p_cid_renav, :p_espelho, "
                      ":p_uf_espelho, :p_prop_ant, :p_cod_mun_ant, :p_mun_ant, :p_uf_ant, :p_ant_plc_l, "
                      ":p_ant_plc_n, :p_cod_fin, :p_fin_nome, :p_contr, :p_dtv_contr, :p_cor, :p_tipo, :p_combust, "
                      ":p_especie, :p_carroceria, :p_restricao, :p_categoria)",
            .update = "update vkl_doc_veic set dv_cod_mod = :p_cod_mod, dv_descr_mod = :p_descr_mod, "
                      "dv_letra_placa = :p_letra_placa, dv_nro_placa = :p_nro_placa, dv_ano_fabr = :p_ano_fabr, "
                      "dv_ano_mod = :p_ano_mod, dv_chassi = :p_chassi, dv_chas_regr = :p_chas_regr, "
                      "dv_prot_regr = :p_prot_regr, dv_qt_passag = :p_qt_passag, dv_potencia = :p_potencia, "
                      "dv_cil_motor = :p_cil_motor, dv_importado = :p_importado, dv_fx_ipva = :p_fx_ipva, "
                      "dv_sit_ipva = :p_sit_ipva, dv_cga_capac = :p_cga_capac, dv_cga_cmt = :p_cga_cmt, "
                      "dv_cga_pbt = :p_cga_pbt, dv_qt_eixo = :p_qt_eixo, dv_cga_rtb = :p_cga_rtb, "
                      "dv_renavan = :p_renavan, dv_cod_cid_renav = :p_cod_cid_renav, dv_cid_renav = :p_cid_renav, "
                      "dv_espelho = :p_espelho, dv_uf_espelho = :p_uf_espelho, dv_prop_ant = :p_prop_ant, "
                      "dv_cod_mun_ant = :p_cod_mun_ant, dv_mun_ant = :p_mun_ant, dv_uf_ant = :p_uf_ant, "
                      "dv_ant_plc_l = :p_ant_plc_l, dv_ant_plc_n = :p_ant_plc_n, dv_cod_fin = :p_cod_fin, "
                      "dv_fin_nome = :p_fin_nome, dv_contr = :p_contr, dv_dtv_contr = :p_dtv_contr, "
                      "dv_cor = :p_cor, dv_tipo = :p_tipo, dv_combust = :p_combust, dv_especie = :p_especie, "
                      "dv_carroceria = :p_carroceria, dv_restricao = :p_restricao, dv_categoria = :p_categoria "
                      "where dv_veic = :p_veic",
            .remove = "delete from vkl_doc_veic where dv_veic = :p_veic",
        },
        .fields = fields(),
        .panelColumns = 2,
        .editPages = {{.title = "Caracteristicas", .name = "pg_caract"},
                      {.title = "Outras informações", .name = "pg_info", .panel = "pn_dados_cad_info"}},
    };
    // editPages lists "Caracteristicas" first and "Outras informações" second, so these are the
    // indexes 0 and 1 that the fields' .page values refer to. The second page also names its
    // panel, pn_dados_cad_info.
    return d;
}

} // namespace zedera::fleet
