/*
 * Builds the RegistryDescriptor of each small code-and-description registry. shaped() turns a
 * Shape into the shared parts: the statements on one table, the key queries, the description field
 * with its required-and-unique rule, and a two-column print. Each describe() then replaces or
 * appends its own fields, write statements, grid columns, search items, filter fields, delete
 * guards and print cells. The helpers in the anonymous namespace turn C literals into the
 * descriptor's QString-based types. The macro at the end gives registry classes a constructor that
 * hands describe() to RegistryWindow.
 */
#include "registry/cadastros/SimpleRegistries.h"

#include "registry/framework/DisplayRules.h"

#include "platform/text/U_Funcoes.h"

namespace zedera::registry {

namespace {

using M = SearchItem::Match;

// Literals are decoded as UTF-8 so that accented text such as "Descrição" or "Veículos" reaches
// the widgets and messages intact.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// What every small registry shares: code and description, their statements on one table, the
// description's required and unique test, and the list printed as code and description.
struct Shape {
    // Members with no default initializer must be named in each Shape literal. An omitted pointer
    // member is null, and an omitted descrLength is 0.
    const char *className;
    const char *caption;
    // Table and column names are pasted into the SQL text as they stand, not bound as parameters.
    const char *table;
    const char *code;                 // key column
    const char *descr;                // description column
    bool codeAboveZero = false;       // the list hides code 0
    bool selectAllOnCodeTest = false; // the code-typed test reads the whole row
    const char *codeField = "t_cod";  // t_cod_cad / t_cod
    const char *descrField = "t_descr"; // t_descr_cad / t_descr / t_nome
    const char *descrLabel = "Descrição";
    // Maximum length of the description field, in characters. The callers here pass 20, 25, 40 or
    // 60.
    int descrLength;
    // The value also chooses the wording of the required and unique messages: ":p_nome" selects
    // the "nome" texts in shaped().
    const char *descrParam = ":p_descr"; // :p_descr / :p_nome
    // List and printer names are copied straight into the descriptor; shaped() builds nothing from
    // them.
    const char *listName;
    const char *printerName;
    const char *printTitle;
};

// Fills the descriptor in this order: names and focus field, select statements, key queries, plain
// write statements, the description field with its uniqueness rule, and finally the print layout.
// Every describe() in this file starts from this result and then overrides parts of it, so a value
// set here is only a default.
RegistryDescriptor shaped(const Shape &s)
{
    RegistryDescriptor d;
    const QString table = q(s.table), code = q(s.code), descr = q(s.descr);
    d.className = q(s.className);
    d.caption = q(s.caption);
    d.listName = q(s.listName);
    d.printerName = q(s.printerName);
    d.codeColumn = code;
    d.codeField = q(s.codeField);
    d.alterFocus = q(s.descrField);
    // The description field is the first field listed here. TF_Cad_Tabela appends "t_km" after it.
    d.codeTypedFields = {d.alterFocus};

    RegistryStatements &st = d.statements;
    const QString all = QStringLiteral("select * from ") + table;
    // The list statement ends in "order by " and the letter statement ends in "where " or " and ",
    // so the caller appends an ordering column or a condition. For vkl_linhas this gives "select *
    // from vkl_linhas where li_cod > 0 order by ", and an appended condition joins the code test
    // through "and".
    if (s.codeAboveZero) {
        st.list = all + QStringLiteral(" where ") + code + QStringLiteral(" > 0 order by ");
        st.letter = all + QStringLiteral(" where ") + code + QStringLiteral(" > 0 and ");
    } else {
        st.list = all + QStringLiteral(" order by ");
        st.letter = all + QStringLiteral(" where ");
    }
    // filterBase starts as a copy of the letter statement. TF_Cad_Seguradora replaces it with its
    // own text.
    st.filterBase = st.letter;
    // The code alone makes up the key, bound as ":p_cod". On an empty table max() yields NULL, and
    // so does max() + 1. exists reads either the whole row or just the code; for example,
    // vkl_tipo_veic gives "select * from vkl_tipo_veic where tv_cod = :p_cod", and vkl_linhas
    // gives "select li_cod from vkl_linhas where li_cod = :p_cod".
    d.key = {
        .parts = {{.column = code, .param = ":p_cod", .field = d.codeField}},
        .allocated = ":p_cod",
        .next = QStringLiteral("select max(%1) + 1 as proximo from %2").arg(code, table),
        .exists = (s.selectAllOnCodeTest ? all : "select " + code + " from " + table) + " where " + code + " = :p_cod",
        .highest = QStringLiteral("select max(%1) as ultimo from %2").arg(code, table),
    };
    // The insert has no column list, so it fits only a table whose columns are exactly the code
    // and then the description. Each describe() that adds fields replaces both insert and update
    // with its own statements.
    d.writes = {
        .insert = QStringLiteral("insert into %1 values(:p_cod, %2)").arg(table, q(s.descrParam)),
        .update = QStringLiteral("update %1 set %2 = %3 where %4 = :p_cod").arg(table, descr, q(s.descrParam), code),
        .remove = QStringLiteral("delete from %1 where %2 = :p_cod").arg(table, code),
    };

    // The description field is always first in d.fields; lineOrDestination() relies on this when
    // it relabels fields.first().
    d.fields = {{.name = d.alterFocus, .label = q(s.descrLabel), .column = descr, .param = q(s.descrParam),
                 .maxLength = s.descrLength}};
    // Only TF_Cad_Seguradora passes ":p_nome", so its messages speak of "nome" while the other
    // registries speak of "descrição". Its uniqueness query comes out as "select sg_cod from
    // seguradoras_patrim where sg_nome = :p_nome".
    const bool insurer = QByteArray(s.descrParam) == ":p_nome";
    d.uniqueRules = {{d.alterFocus,
                      insurer ? QStringLiteral("O nome deve ser informado.") : QStringLiteral("A descrição deve ser informada."),
                      QStringLiteral("select %1 from %2 where %3 = %4").arg(code, table, descr, q(s.descrParam)),
                      q(s.descrParam),
                      insurer ? QStringLiteral("Nome já existe cadastrado com o código --> ")
                              : QStringLiteral("Descrição já existe cadastrada com o código --> ")}};

    d.print.title = q(s.printTitle);
    // The heading is padded to 80 characters. Callers that add print cells replace it with a wider
    // literal heading.
    d.print.heading = {QStringLiteral("Código  Descrição").leftJustified(80)};
    // The code is printed right-aligned and bold at column 7, and the description at column 9,
    // matching the heading where "Descrição" follows "Código" and two spaces.
    d.print.cells = {{.column = 7, .rightAlign = true, .bold = true, .field = code}, {.column = 9, .field = descr}};
    return d;
}

// When no rule is given, the column gets a default-constructed DisplayRule.
GridColumn column(const char *title, const char *field, DisplayRule rule = {})
{
    return {.title = q(title), .field = q(field), .display = rule};
}

// Every code search takes up to 6 digits and matches exactly. TF_Cad_Combust also uses this item
// for tc_material, which then needs a new label.
SearchItem codeItem(const char *column)
{
    return {.label = "Código", .orderBy = q(column), .maxLength = 6, .match = M::Equal, .digitsOnly = true};
}

// Text searches match by prefix unless the caller asks for M::Equal, as the callers do for stored
// codes, kilometres and values.
SearchItem textItem(const char *label, const char *column, int length, M match = M::StartsWith)
{
    return {.label = q(label), .orderBy = q(column), .maxLength = length, .match = match};
}

// Field names arrive padded with spaces (" tv_cod ") and are kept exactly as given. tipo is the
// one-letter kind the callers pass: 'I', 'C' or 'N'.
FilterField filterField(const char *campo, const char *descricao, int tamanho, char16_t tipo, const char *ajuda,
                        const char *mascara = "")
{
    return {.campo = q(campo), .descricao = q(descricao), .tamanho = tamanho, .tipo = QChar(tipo),
            .mascara = q(mascara), .ajuda = q(ajuda)};
}

// searchPageMessage stays empty unless given; only TF_Cad_Empr_Usu supplies one.
DeleteGuard guard(const char *sql, const char *message, const char *searchPageMessage = "")
{
    return {.sql = q(sql), .message = q(message), .searchPageMessage = q(searchPageMessage)};
}

// Finds the search item whose label equals `label`, comparing after UTF-8 decoding. If no label
// matches, it falls back to index 0, the code item in every list here.
int defaultItem(const RegistryDescriptor &d, const char *label)
{
    for (int i = 0; i < d.searchItems.size(); ++i)
        if (d.searchItems.at(i).label == q(label))
            return i;
    return 0;
}

// Must run after searchItems is filled: with an empty list, defaultItem() returns 0 and at(0)
// would be out of range.
void setDefault(RegistryDescriptor &d, const char *label)
{
    d.defaultSearchItem = defaultItem(d, label);
    d.initialOrder = d.searchItems.at(d.defaultSearchItem).orderBy;
}

// These lists feed Radio and Choice fields with storedChars 1 or 2. The filter help texts use the
// same leading characters: K, H and N; 01 to 06; S and N.
const QStringList kContrVeic{QStringLiteral("Kilometragem"), QStringLiteral("Horas"), QStringLiteral("Nenhum controle")};
const QStringList kTiposTabela{QStringLiteral("01 - Peça"), QStringLiteral("02 - Serviço"), QStringLiteral("03 - Defeito"),
                               QStringLiteral("04 - Causa"), QStringLiteral("05 - Combustivel"),
                               QStringLiteral("06 - Lubrificante")};
const QStringList kSimNao{QStringLiteral("SIM"), QStringLiteral("NÃO")};

} // namespace

// Adds the "Controlado por" radio to the shared shape, so both write statements must be replaced
// to bind :p_contr as the third value.
RegistryDescriptor TF_Cad_Tipo_Veic::describe()
{
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Tipo_Veic",
        .caption = "G.K - Cadastro de Tipos de Veículos",
        .table = "vkl_tipo_veic",
        .code = "tv_cod",
        .descr = "tv_descr",
        .selectAllOnCodeTest = true,
        .codeField = "t_cod_cad",
        .descrField = "t_descr_cad",
        .descrLength = 20,
        .listName = "Lista_Tipo_Veic",
        .printerName = "Impr_Tipo_Veic",
        .printTitle = "Relatório do cadastro de tipos de veículos",
    });
    d.fields << FieldSpec{.name = "t_contr", .label = " Controlado por ", .kind = FieldKind::Radio, .column = "tv_contr",
                          .param = ":p_contr", .items = kContrVeic, .storedChars = 1, .radioColumns = 3};
    // The values follow the table's column order: code, description, control.
    d.writes.insert = q("insert into vkl_tipo_veic values(:p_cod, :p_descr, :p_contr)");
    d.writes.update = q("update vkl_tipo_veic set tv_descr = :p_descr, tv_contr = :p_contr where tv_cod = :p_cod");
    d.columns = {column("Código", "tv_cod"), column("Descrição", "tv_descr"),
                 column("Controlado", "tv_contr",
                        storedItemRule({q("Kilometragem"), q("Horas"), q("Não controla")}, 1))};
    d.searchItems = {codeItem("tv_cod"), textItem("Descrição", "tv_descr", 20)};
    // Searches start on the description, at index 1, and the grid opens ordered by tv_descr.
    setDefault(d, "Descrição");
    d.filterFields = {filterField(" tv_cod ", " Código ", 6, u'I', "Digite o código do tipo de veículo."),
                      filterField(" tv_descr ", " Descrição ", 20, u'C', "Digite a descrição do tipo de veículo."),
                      filterField(" tv_contr ", " Controlado ", 1, u'C',
                                  "Digite K - Kilometragem, H - Horas, N - Nenhum controle")};
    // Deleting a type is refused while any vehicle or vehicle document uses its code; each guard
    // runs its query with :p_cod bound to that code.
    d.guards = {guard("select ve_cod from vkl_veiculos where ve_tipo_veic = :p_cod", "Tem veículo cadastrado com este tipo."),
                guard("select dv_veic from vkl_doc_veic where dv_tipo = :p_cod",
                      "Tem documento de veículo cadastrado com este tipo.")};
    // The wider heading makes room for the control column, whose print cell starts at column 41.
    d.print.heading = {q("Código  Descrição                       Controlado                              ")};
    d.print.cells << PrintCell{.column = 41, .field = "tv_contr", .display = storedItemRule(kContrVeic, 1)};
    return d;
}

// Adds a material code (digits, where an empty entry is stored as 0), a display-only field with no
// column, and a money field for the price per litre. Both write statements are then replaced to
// bind :p_material and :p_valor.
RegistryDescriptor TF_Cad_Combust::describe()
{
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Combust",
        .caption = "G.K - Cadastro de Combustiveis",
        .table = "vkl_tipo_combust",
        .code = "tc_cod",
        .descr = "tc_descr",
        .selectAllOnCodeTest = true,
        .codeField = "t_cod_cad",
        .descrField = "t_descr_cad",
        .descrLength = 25,
        .listName = "Lista_Combust",
        .printerName = "Impr_Combust",
        .printTitle = "Relatório do cadastro de combustiveis",
    });
    d.fields << FieldSpec{.name = "t_cod_mat_cad", .label = "Código do material para atualização do valor",
                          .kind = FieldKind::Digits, .column = "tc_material", .param = ":p_material", .maxLength = 6,
                          .emptyAsZero = true}
             << FieldSpec{.name = "t_descr_mat_cad", .kind = FieldKind::Display}
             << FieldSpec{.name = "t_vr_compra_cad", .label = "Valor da ultima compra  ( Litro )", .kind = FieldKind::Money,
                          .column = "tc_valor", .param = ":p_valor"};
    d.writes.insert = q("insert into vkl_tipo_combust values(:p_cod, :p_descr, :p_material, :p_valor)");
    d.writes.update = q("update vkl_tipo_combust set tc_descr = :p_descr, tc_material = :p_material, "
                            "tc_valor = :p_valor where tc_cod = :p_cod");
    d.columns = {column("Código", "tc_cod"), column("Descrição", "tc_descr"), column("Material", "tc_material"),
                 column("Valor", "tc_valor", numberMaskRule(q(",#0.00")))};
    // last() is the "Valor" column just listed, so only the price is right-aligned.
    d.columns.last().alignRight = true;
    d.searchItems = {codeItem("tc_cod"), textItem("Descrição", "tc_descr", 25), codeItem("tc_material"),
                     textItem("Valor do litro", "tc_valor", 15, M::Equal)};
    // codeItem() labels the material item "Código" as well, so it is renamed before setDefault().
    // Without the rename, defaultItem() would find no "Cód. Material" and fall back to index 0.
    d.searchItems[2].label = q("Cód. Material");
    setDefault(d, "Cód. Material");
    d.filterFields = {filterField(" tc_cod ", " Código ", 6, u'I', "Digite o código do combustível"),
                      filterField(" tc_descr ", " Descrição ", 25, u'C', "Digite a descrição do combustivel"),
                      filterField(" tc_material ", " Cód. Material ", 6, u'I', "Digite o código do material"),
                      filterField(" tc_valor ", " Valor do litro ", 17, u'N', "Digite o valor do litro")};
    // Each guard checks one table that refers to the fuel code, and deletion is refused while a
    // row matches.
    d.guards = {guard("select ve_cod from vkl_veiculos where ve_tipo_combust = :p_cod",
                      "Tem veículo cadastrado com este combustivel."),
                guard("select dv_veic from vkl_doc_veic where dv_combust = :p_cod",
                      "Tem veículo cadastrado com este combustivel.")};
    // The material cell is printed at column 36 and the price at column 52, under this heading.
    d.print.heading = {q("Código  Descrição                  Material      Valor do litro                 ")};
    // Four decimals, grouped by thousands: the price per litre as the warehouse keeps it.
    d.print.cells << PrintCell{.column = 36, .field = "tc_material"}
                  << PrintCell{.column = 52, .field = "tc_valor", .numberMask = "###,##0.0000;;0.0000"};
    return d;
}

// Uses the default code field names and the short code test. Four fields are added after the
// description: type, control, kilometres and value.
RegistryDescriptor TF_Cad_Tabela::describe()
{
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Tabela",
        .caption = "G.K - Cadastro de Peças e Serviços",
        .table = "vkl_tabela",
        .code = "tb_cod",
        .descr = "tb_descr",
        .descrLength = 40,
        .listName = "Lista_Tabela",
        .printerName = "Impr_Tabela",
        .printTitle = "Relatório do cadastro de Peças e Serviços",
    });
    d.fields << FieldSpec{.name = "t_tipo", .label = "Tipo", .kind = FieldKind::Choice, .column = "tb_tipo",
                          .param = ":p_tipo", .items = kTiposTabela, .storedChars = 2}
             << FieldSpec{.name = "t_contr", .label = " Controlar ", .kind = FieldKind::Radio, .column = "tb_contr",
                          .param = ":p_contr", .items = kSimNao, .storedChars = 1, .radioColumns = 2}
             << FieldSpec{.name = "t_km", .label = "Kilometragem", .kind = FieldKind::Digits, .column = "tb_km",
                          .param = ":p_km", .maxLength = 15, .emptyAsZero = true}
             << FieldSpec{.name = "t_valor", .label = "Valor", .kind = FieldKind::Money, .column = "tb_valor",
                          .param = ":p_valor"};
    // "t_km" joins the description in codeTypedFields.
    d.codeTypedFields << q("t_km");
    d.writes.insert = q("insert into vkl_tabela values(:p_cod, :p_descr, :p_tipo, :p_contr, :p_km, :p_valor)");
    d.writes.update = q("update vkl_tabela set tb_descr = :p_descr, tb_tipo = :p_tipo, tb_contr = :p_contr, "
                            "tb_km = :p_km, tb_valor = :p_valor where tb_cod = :p_cod");
    d.columns = {column("Código", "tb_cod"),
                 column("Descrição", "tb_descr"),
                 column("Tipo", "tb_tipo", storedItemRule(kTiposTabela, 2)),
                 column("Controlar", "tb_contr", storedItemRule(kSimNao, 1, q("NÃO"))),
                 column("Kilometragem", "tb_km"),
                 column("Valor", "tb_valor", numberMaskRule(q(",#0.00")))};
    // Type, control and kilometres are matched exactly, because they hold stored codes or whole
    // numbers. Value and description are matched by prefix.
    d.searchItems = {codeItem("tb_cod"), textItem("Descrição", "tb_descr", 40), textItem("Tipo", "tb_tipo", 2, M::Equal),
                     textItem("Controle", "tb_contr", 1, M::Equal), textItem("Kilometragem", "tb_km", 10, M::Equal),
                     textItem("Valor", "tb_valor", 15)};
    // "Código" is the first item, so the default index is 0 and the grid opens ordered by tb_cod.
    setDefault(d, "Código");
    d.filterFields = {
        filterField(" tb_cod ", " Código ", 6, u'I', "Digite o código"),
        filterField(" tb_descr ", " Descrição ", 40, u'C', "Digite a descrição"),
        filterField(" tb_tipo ", " Tipo ", 2, u'C',
                    "Digite 01-Peça, 02-Serviço, 03-Defeito, 04-Causa, 05-Combustivel, 06-Lubrificante"),
        filterField(" tb_contr ", " Controle ", 1, u'C', "Digite S - Sim ou N - Não"),
        filterField(" tb_valor ", " Valor ", 15, u'N', "Digite o valor")};
    d.guards = {guard("select icl_nro from vkl_itens_cad_lub where icl_tabela = :p_cod",
                      "Tem itens da lubrificação cadastrado com este código.")};
    // Width, pitch and centre are set here for this six-column row, whose last cell starts at
    // column 78.
    PrintLayout &p = d.print;
    p.width = 90;
    p.pitch = 12;
    p.centre = 46;
    p.heading = {q("Código  Descrição                                 Tipo               Contr.  Valor        ")};
    // The print shows tb_tipo through numberedItemRule with its own labels, while the grid column
    // uses storedItemRule over kTiposTabela.
    p.cells << PrintCell{.column = 51, .field = "tb_tipo",
                         .display = numberedItemRule({q("01 - Peça"), q("02-Serviço"), q("03-Defeito"), q("04-Causa"),
                                                      q("05-Combustivel"), q("06-Lubrificante")})}
            << PrintCell{.column = 70, .field = "tb_contr", .display = storedItemRule(kSimNao, 1, q("NÃO"))}
            << PrintCell{.column = 78, .field = "tb_valor", .numberMask = "##,##0.00;;0.00"};
    return d;
}

namespace {

// Shared by TF_Cad_Linhas and TF_Cad_Destino, whose tables differ only in names. The grid, the
// search items (prefix search up to 60 characters, starting on the description) and the filter
// fields are built from the two column names.
RegistryDescriptor lineOrDestination(const Shape &shape, const char *code, const char *descr)
{
    RegistryDescriptor d = shaped(shape);
    d.fields.first().label = q("Nome");
    d.columns = {column("Código", code), column("Descrição", descr)};
    d.searchItems = {codeItem(code), textItem("Descrição", descr, 60)};
    setDefault(d, "Descrição");
    // Each column name is padded with spaces, e.g. "li_cod" becomes " li_cod ". The temporary's
    // constData() is valid only until the end of this statement, by which time filterField() has
    // turned it into a QString.
    d.filterFields = {filterField((" " + QByteArray(code) + " ").constData(), " Código ", 6, u'I', "Digite o código"),
                      filterField((" " + QByteArray(descr) + " ").constData(), " Descrição ", 60, u'C',
                                  "Digite a descrição")};
    return d;
}

} // namespace

RegistryDescriptor TF_Cad_Linhas::describe()
{
    // codeAboveZero keeps code 0 out of the list and letter statements. The code and description
    // names are passed a second time for lineOrDestination().
    RegistryDescriptor d = lineOrDestination({
        .className = "TF_Cad_Linhas",
        .caption = "G.K - Cadastro de Linhas",
        .table = "vkl_linhas",
        .code = "li_cod",
        .descr = "li_descr",
        .codeAboveZero = true,
        .descrLabel = "Nome",
        .descrLength = 60,
        .listName = "Lista_Linhas",
        .printerName = "Impr_Linhas",
        .printTitle = "Relatório do cadastro linhas",
    },
                                             "li_cod", "li_descr");
    // A line cannot be deleted while a vehicle movement refers to it.
    d.guards = {guard("select mv_seq from vkl_movto_veic where mv_linha = :p_cod",
                      "Tem movimento de veículo cadastrado com esta linha.")};
    return d;
}

RegistryDescriptor TF_Cad_Destino::describe()
{
    RegistryDescriptor d = lineOrDestination({
        .className = "TF_Cad_Destino",
        .caption = "G.K - Cadastro de Destinos",
        .table = "vkl_destinos",
        .code = "de_cod",
        .descr = "de_descr",
        .codeAboveZero = true,
        .descrLabel = "Nome",
        .descrLength = 60,
        .listName = "Lista_Destino",
        .printerName = "Impr_Destino",
        .printTitle = "Relatório do cadastro de destinos",
    },
                                             "de_cod", "de_descr");
    // A destination cannot be deleted while a vehicle movement refers to it.
    d.guards = {guard("select mv_seq from vkl_movto_veic where mv_destino = :p_cod",
                      "Tem movimento de veículos cadastrado com este destino.")};
    return d;
}

RegistryDescriptor TF_Cad_Empr_Usu::describe()
{
    // Uses the shared shape with eu_nome as the description column; no other fields are added.
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Empr_Usu",
        .caption = "G.K - Cadastro de Empresas Usuárias",
        .table = "vkl_empr_usu",
        .code = "eu_cod",
        .descr = "eu_nome",
        .codeAboveZero = true,
        .descrLabel = "Nome",
        .descrLength = 40,
        .listName = "Lista_Empr_Usu",
        .printerName = "Impr_Empr_Usu",
        .printTitle = "Relatório do cadastro de Empresas usuárias",
    });
    d.columns = {column("Código", "eu_cod"), column("Nome", "eu_nome")};
    d.searchItems = {codeItem("eu_cod"), textItem("Descrição", "eu_nome", 40)};
    setDefault(d, "Código");
    d.filterFields = {filterField(" eu_cod ", " Código ", 6, u'I', "Digite o código da empresa usuária"),
                      filterField(" eu_nome ", " Descrição ", 40, u'C', "Digite o nome da empresa")};
    // The third argument gives the shorter text that the guard carries as searchPageMessage.
    d.guards = {guard("select ma_seq from vkl_movto_abast where ma_usuario = :p_cod",
                      "Tem movimento de abastecimento cadastrado com este código.",
                      "Tem movto de abastecimento cadastrado com este código.")};
    return d;
}

RegistryDescriptor TF_Cad_Causa_Manut::describe()
{
    // Without codeAboveZero, the list and letter statements here also include code 0.
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Causa_Manut",
        .caption = "G.K - Cadastro de Causas de Manutenção",
        .table = "vkl_causa_manut",
        .code = "cm_cod",
        .descr = "cm_descr",
        .descrLabel = "Nome",
        .descrLength = 40,
        .listName = "Lista_Causa_Manut",
        .printerName = "Impr_Causa_Manut",
        .printTitle = "Relatório do cadastro de causas de manutenção",
    });
    d.columns = {column("Código", "cm_cod"), column("Descrição", "cm_descr")};
    d.searchItems = {codeItem("cm_cod"), textItem("Descrição", "cm_descr", 40)};
    setDefault(d, "Código");
    d.filterFields = {filterField(" cm_cod ", " Código ", 6, u'I', "Digite o código"),
                      filterField(" cm_descr ", " Descrição ", 40, u'C', "Digite a descrição")};
    // Deletion is refused while a maintenance movement or a service order uses the cause.
    d.guards = {guard("select mtv_seq from vkl_manut_veic where mtv_causa = :p_cod",
                      "Tem movimento de manutenção cadastrado com esta causa."),
                guard("select os_nro from vkl_ord_serv where os_causa = :p_cod",
                      "Tem ordem de serviço cadastrado com esta causa.")};
    return d;
}

RegistryDescriptor TF_Cad_Seguradora::describe()
{
    // descrField "t_nome" and descrParam ":p_nome" make the shared description field the insurer's
    // name and select the "nome" messages in shaped(). Five more fields follow, with writes, grid,
    // search, filter and a three-row print built for them.
    RegistryDescriptor d = shaped({
        .className = "TF_Cad_Seguradora",
        .caption = "G.K - Cadastro de Seguradoras",
        .table = "seguradoras_patrim",
        .code = "sg_cod",
        .descr = "sg_nome",
        .codeAboveZero = true,
        .descrField = "t_nome",
        .descrLabel = "Nome",
        .descrLength = 40,
        .descrParam = ":p_nome",
        .listName = "Lista_Seguradora",
        .printerName = "Impr_Seguradora",
        .printTitle = "Relatório do cadastro de seguradoras",
    });
    // Set explicitly instead of kept as the copy of the letter statement that shaped() made.
    d.statements.filterBase = q("select * from seguradoras_patrim  where sg_cod > 0 and ");
    // In Qt input-mask syntax, the text after ';' is the blank character shown for unfilled
    // positions.
    const QString cnpjMask = q("99.999.999/9999-99;_");
    d.fields << FieldSpec{.name = "t_cnpj", .label = "C.N.P.J", .column = "sg_cnpj", .param = ":p_cnpj", .maxLength = 18,
                          .mask = cnpjMask}
             << FieldSpec{.name = "t_resp", .label = "Responsável", .column = "sg_resp", .param = ":p_resp", .maxLength = 40}
             << FieldSpec{.name = "t_end", .label = "Endereço", .column = "sg_end", .param = ":p_end", .maxLength = 50}
             << FieldSpec{.name = "t_cid", .label = "Cidade", .column = "sg_cid", .param = ":p_cid", .maxLength = 40}
             << FieldSpec{.name = "t_fone", .label = "Fone", .column = "sg_fone", .param = ":p_fone", .phone = true};
    // The "\n" inside the SQL is only whitespace between tokens. Values follow the table's column
    // order, with name second.
    d.writes.insert = q("insert into seguradoras_patrim values(:p_cod, :p_nome, :p_cnpj, :p_resp, \n"
                            ":p_end, :p_cid, :p_fone)");
    d.writes.update = q("update seguradoras_patrim set sg_nome = :p_nome, sg_cnpj = :p_cnpj, \n"
                            "sg_resp = :p_resp, sg_end = :p_end, sg_cid = :p_cid, sg_fone = :p_fone \n"
                            "where sg_cod = :p_cod");
    // The grid shows the CNPJ through digitsMaskRule and the phone through phoneRule, while the
    // print formats both through Formatar().
    const DisplayRule cnpjShown = digitsMaskRule(q("99.999.999/9999-99"));
    const DisplayRule foneShown = phoneRule();
    d.columns = {column("Código", "sg_cod"), column("Nome", "sg_nome"), column("CNPJ", "sg_cnpj", cnpjShown),
                 column("Responsável", "sg_resp"), column("Endereço", "sg_end"), column("Cidade", "sg_cid"),
                 column("Fone", "sg_fone", foneShown)};
    // compareDigits is set on both the CNPJ and phone items, and both are matched exactly.
    const SearchItem cnpjItem{.label = "C.N.P.J", .orderBy = "sg_cnpj", .maxLength = 18, .match = M::Equal,
                              .mask = cnpjMask, .compareDigits = true};
    const SearchItem foneItem{.label = "Fone", .orderBy = "sg_fone", .maxLength = 15, .match = M::Equal,
                              .compareDigits = true, .phone = true};
    d.searchItems = {codeItem("sg_cod"), textItem("Nome", "sg_nome", 40), cnpjItem, textItem("Responsável", "sg_resp", 40),
                     textItem("Endereço", "sg_end", 50), textItem("Cidade", "sg_cid", 40), foneItem};
    // Searches start on the name, at index 1.
    setDefault(d, "Nome");
    d.filterFields = {filterField(" sg_cod ", " Código ", 6, u'I', "Digite o código."),
                      filterField(" sg_nome ", " Nome ", 40, u'C', "Digite o nome da seguradora."),
                      filterField(" sg_cnpj ", " C.N.P.J ", 18, u'C', "Digite o C.N.P.J da seguradora", "99.999.999/9999-99"),
                      filterField(" sg_resp ", " Responsável ", 40, u'C', "Digite o nome do responsável pelo seguro."),
                      filterField(" sg_end ", " Endereço ", 50, u'C', "Digite o endereço da seguradora."),
                      filterField(" sg_cid ", " Cidade ", 40, u'C', "Digite a cidade"),
                      filterField(" sg_fone ", " Fone ", 14, u'C', "Digite o fone da seguradora.", "(99) 9999-9999")};
    d.guards = {guard("select sv_segur from vkl_seguros where sv_segur = :p_cod", "Tem seguros cadastrado com este código.")};
    PrintLayout &p = d.print;
    p.width = 96;
    p.pitch = 12;
    p.centre = 46;
    p.heading = {q("Código  Nome                                       C.N.P.J                                      "),
                 q("        Responsável                                Endereço                                     "),
                 q("        Cidade                                     Fone                                         ")};
    // Each record takes three printed rows, and the cells' rowOffset of 0, 1 or 2 places them on
    // those rows.
    p.recordRows = 3;
    p.advanceAfterRecord = 2;
    // Values are trimmed before Formatar() is applied, with "CGC" for the CNPJ and "FONE" for the
    // phone.
    const DisplayRule cnpjPrinted = [](const QVariant &v) { return Formatar(q("CGC"), v.toString().trimmed()); };
    const DisplayRule fonePrinted = [](const QVariant &v) { return Formatar(q("FONE"), v.toString().trimmed()); };
    p.cells = {{.column = 7, .rightAlign = true, .bold = true, .field = "sg_cod"},
               {.column = 9, .field = "sg_nome"},
               {.column = 52, .field = "sg_cnpj", .display = cnpjPrinted},
               {.rowOffset = 1, .column = 9, .field = "sg_resp"},
               {.rowOffset = 1, .column = 52, .field = "sg_end"},
               {.rowOffset = 2, .column = 9, .field = "sg_cid"},
               {.rowOffset = 2, .column = 52, .field = "sg_fone", .display = fonePrinted}};
    return d;
}

// Each generated constructor builds its descriptor with describe() and passes it to RegistryWindow
// with the environment, the opener, nullptr and the parent.
#define ZEDERA_SIMPLE_REGISTRY(Class)                                                                                  \
    Class::Class(const RegistryEnvironment &environment, Opener opener, QWidget *parent)                               \
        : RegistryWindow(describe(), environment, opener, nullptr, parent)                                             \
    {                                                                                                                  \
    }
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Tipo_Veic)
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Linhas)
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Destino)
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Empr_Usu)
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Causa_Manut)
ZEDERA_SIMPLE_REGISTRY(TF_Cad_Seguradora)
#undef ZEDERA_SIMPLE_REGISTRY

} // namespace zedera::registry
