/*
 * Describes the drivers registry to the generic registry window. The descriptor holds the list
 * columns, search and filter choices, key allocation and write statements. It also holds the
 * editable fields, uniqueness checks, deletion guards, printed report and the rule refusing
 * capture of a driver. The window is built from this descriptor with no edit panel of its own. The
 * driver's own statements read vkl_motoristas and name their values as :p_ parameters, and the
 * code field t_cod_cad feeds :p_cod.
 */
#include "registry/cadastros/TF_Cad_Motorista.h"

#include "registry/framework/DisplayRules.h"

namespace zedera::registry {

namespace {
// The first two characters of each item, such as "01", are what mo_situa holds. storedChars = 2
// and the capture check against "01" both depend on that.
const QStringList kSituacoes{QStringLiteral("01 - Ativo"), QStringLiteral("02 - Saiu"), QStringLiteral("03 - Licença")};
// %1 takes the name of the referencing record and %2 its gender ending, so arg("multa", "a") gives
// "Tem multa cadastrada com este motorista."
const QString kSemExclusao = QStringLiteral("Tem %1 cadastrad%2 com este motorista.");
} // namespace

// Each guard pairs a query for rows in another table that reference :p_cod with the message
// belonging to it. Name and nickname each carry an empty-field message and a query for another
// code already using the same value.
RegistryDescriptor TF_Cad_Motorista::describe()
{
    using M = SearchItem::Match;
    // The mo_cod > 0 condition hides code 0 from the list, letter search and filter statements
    // built on this text.
    const QString table = QStringLiteral("select * from vkl_motoristas where mo_cod > 0");
    // The list statement ends in " order by " so an ordering column can follow, while the letter
    // and filter statements end in " and " so further conditions can follow. The key's next
    // statement proposes one above the highest code, so with codes 1, 2 and 7 a new driver gets 8.
    // The print cells' column positions line up with the heading text.
    return {
        .className = "TF_Cad_Motorista",
        .caption = "G.K - Cadastro de Motoristas",
        .listName = "Lista_Motorista",
        .printerName = "Impr_Motorista",
        .codeColumn = "mo_cod",
        .codeField = "t_cod_cad",
        .alterFocus = "t_nome_cad",
        .codeTypedFields = {"t_nome_cad", "t_apelido_cad"},
        .columns = {
            {.title = "Código", .field = "mo_cod", .alignRight = true},
            {.title = "Nome", .field = "mo_nome", .width = 288},
            {.title = "Apelido", .field = "mo_apelido", .width = 149},
            {.title = "Situação", .field = "mo_situa", .width = 125, .display = storedItemRule(kSituacoes, 2)},
        },
        .searchItems = {
            {.label = "Código", .orderBy = "mo_cod", .maxLength = 6, .match = M::Equal, .digitsOnly = true},
            {.label = "Nome", .orderBy = "mo_nome", .maxLength = 40},
            {.label = "Apelido", .orderBy = "mo_apelido", .maxLength = 15},
            {.label = "Situação", .orderBy = "mo_situa", .maxLength = 2},
        },
        .defaultSearchItem = 0,
        .initialOrder = "mo_nome",
        .filterFields = {
            {.campo = " mo_cod ", .descricao = " Código ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite o código do motorista"},
            {.campo = " mo_nome ", .descricao = " Nome ", .tamanho = 40, .tipo = u'C',
             .ajuda = "Digite o nome do motorista"},
            {.campo = " mo_apelido ", .descricao = " Apelido ", .tamanho = 15, .tipo = u'C',
             .ajuda = "Digite o apelido do motorista"},
            {.campo = " mo_situa ", .descricao = " Situação ", .tamanho = 2, .tipo = u'I',
             .ajuda = "Digite 01 - Ativo, 02 - Saiu, 03 - Licença"},
        },
        .statements = {
            .list = table + " order by ",
            .letter = table + " and ",
            .filterBase = table + " and ",
        },
        .key = {
            .parts = {{.column = "mo_cod", .param = ":p_cod", .field = "t_cod_cad"}},
            .allocated = ":p_cod",
            .next = "select max(mo_cod) + 1 as proximo from vkl_motoristas",
            .exists = "select * from vkl_motoristas where mo_cod = :p_cod",
            .highest = "select max(mo_cod) as ultimo from vkl_motoristas",
        },
        .writes = {
            .insert = "insert into vkl_motoristas values(:p_cod, :p_nome, :p_apelido, :p_situa)",
            .update = "update vkl_motoristas set mo_nome = :p_nome, mo_apelido = :p_apelido, \n"
                      "mo_situa = :p_situa where mo_cod = :p_cod",
            .remove = "delete from vkl_motoristas where mo_cod = :p_cod",
        },
        .fields = {
            {.name = "t_nome_cad", .label = "Nome", .column = "mo_nome", .param = ":p_nome", .maxLength = 40},
            {.name = "t_apelido_cad", .label = "Apelido", .column = "mo_apelido", .param = ":p_apelido",
             .maxLength = 15},
            {.name = "t_situa_cad", .label = "Situação", .kind = FieldKind::Choice, .column = "mo_situa",
             .param = ":p_situa", .items = kSituacoes, .storedChars = 2},
        },
        .uniqueRules = {
            {.field = "t_nome_cad",
             .emptyMessage = "Nome do motorista deve ser informado.",
             .duplicateSql = "select mo_cod from vkl_motoristas where mo_nome = :p_nome",
             .param = ":p_nome",
             .duplicateMessage = "Nome já existe cadastrado com o código --> "},
            {.field = "t_apelido_cad",
             .emptyMessage = "Apelido do motorista deve ser informado.",
             .duplicateSql = "select mo_cod from vkl_motoristas where mo_apelido = :p_apelido",
             .param = ":p_apelido",
             .duplicateMessage = "Apelido já existe cadastrado com o código --> "},
        },
        .guards = {
            {.sql = "select ve_cod from vkl_veiculos where ve_motorista_padrao = :p_cod",
             .message = kSemExclusao.arg("veículo", "o")},
            {.sql = "select  mv_motorista from vkl_movto_veic where mv_motorista = :p_cod",
             .message = kSemExclusao.arg("movimento de veículo", "o")},
            {.sql = "select ma_motorista from vkl_movto_abast where ma_motorista = :p_cod",
             .message = kSemExclusao.arg("abastecimento de veículo", "o")},
            {.sql = "select mtv_motorista from vkl_manut_veic where mtv_motorista = :p_cod",
             .message = kSemExclusao.arg("manutenção de veículo", "a")},
            {.sql = "select mu_motorista from vkl_multas where mu_motorista = :p_cod",
             .message = kSemExclusao.arg("multa", "a")},
            {.sql = "select os_motorista from vkl_ord_serv where os_motorista = :p_cod",
             .message = kSemExclusao.arg("ordem de serviço", "o")},
            {.sql = "select cl_motorista from vkl_cad_lub where cl_motorista = :p_cod",
             .message = kSemExclusao.arg("lubrificação", "o")},
        },
        .print = {
            .title = "Relatório do cadastro de Motoristas",
            .heading = {"Código  Nome                                      Apelido          Situação     "},
            .companyOnly = true,
            .cells = {
                {.column = 7, .rightAlign = true, .bold = true, .field = "mo_cod"},
                {.column = 9, .field = "mo_nome"},
                {.column = 51, .field = "mo_apelido"},
                {.column = 68, .field = "mo_situa", .display = numberedItemRule(kSituacoes)},
            },
        },
        .captureRefusal =
            [](const RegistryRow &row) {
                // A driver whose situation is not "01" is refused with the warning, and the empty
                // string lets the capture go ahead.
                return row.text(QStringLiteral("mo_situa")) == u"01"
                           ? QString()
                           : QStringLiteral("ATENÇÃO: Motorista não esta ativo, verifique.");
            },
    };
}

// Passes nullptr where the fuel and parts registries pass their own edit panel.
TF_Cad_Motorista::TF_Cad_Motorista(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, nullptr, parent)
{
}

} // namespace zedera::registry
