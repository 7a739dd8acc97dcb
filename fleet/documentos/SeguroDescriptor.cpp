// The insurance window's description: list, grid, search items, filter rows, fields with their
// pickers, the key numbered per vehicle, and the statements.
#include "fleet/documentos/TF_Cad_Seguros.h"

#include "fleet/veiculos/TF_Cad_Veic.h"
#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/DisplayRules.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// The insurer registry is built as a window over parent and run through the dialog service. After
// exec, a one-element list with its captured code is returned, also when nothing was picked.
QStringList pickInsurer(QWidget *parent, const RegistryEnvironment &env)
{
    TF_Cad_Seguradora w(env, RegistryWindow::Opener::Window, parent);
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

// The list's columns; the policy's total is the sum the monthly summary counts, computed here so
// the grid can show it (it is never stored).
const char *const kColunas = "select vkl_seguros.*, ve_nro, ve_modelo, ve_pertence, sg_nome, "
                             "coalesce(sv_vr_franq, 0) + coalesce(sv_vr_premio, 0) as sv_vr_total ";

// Vehicles and insurers are inner-joined in the where clause, so a policy whose vehicle or insurer
// row is missing does not appear in the list. The text stops inside the where clause so the list,
// letter and filter statements can append to it.
QString listaBase()
{
    // kColunas ends with a space, so the joined text reads "... as sv_vr_total from vkl_seguros
    // ..."; the record statement relies on the same space. With sv_vr_franq null and sv_vr_premio
    // 1500.00, coalesce makes the total 0 + 1500.00 = 1500.00.
    return QString::fromUtf8(kColunas)
           + QStringLiteral("from vkl_seguros, vkl_veiculos, seguradoras_patrim "
                            "where sv_veic = ve_cod and sv_segur = sg_cod");
}

// Unlike the fines' fields, the insurer lookup carries its own checks: a required message, a
// statement that fills t_nome_segur, and a check statement with messages for an unregistered code.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // Only fields with a .param reach the writes. t_vr_total has neither column nor param, and
    // t_veic reaches them as :p_veic through the key's resolve. t_segur_conv has a column but no
    // param: the insert takes :p_segur_conv from fixedValues and the update never sets
    // sv_segur_conv, so an edit leaves it as it was.
    return {
        {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 7,
         .digitsOnly = false, .lookup = {.picker = &TF_Cad_Veic::escolherNumero}},
        {.name = "t_mod_veic", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_pertence", .label = "Pertence", .kind = K::Display, .column = "ve_pertence",
         .display = numberedItemRule(TF_Cad_Veic::pertences())},
        {.name = "t_segur", .label = "Seguradora", .kind = K::Lookup, .column = "sv_segur", .param = ":p_segur",
         .maxLength = 6, .requiredMessage = "O código da seguradora deve ser informado.",
         .lookup = {.statement = "select sg_nome from seguradoras_patrim where sg_cod = :p_cod",
                    .descriptionField = "t_nome_segur",
                    .absentMessage = "Código da seguradora não está cadastrado.",
                    .unregisteredMessage = "O código da seguradora não está cadastrado.",
                    .checkStatement = "select sg_cod from seguradoras_patrim where sg_cod = :p_cod",
                    .picker = &pickInsurer}},
        {.name = "t_nome_segur", .kind = K::Display, .column = "sg_nome", .beside = true},
        // Kept from the conversion of older data: shown, reached by Tab (its entry looks the
        // insurer up), never written.
        {.name = "t_segur_conv", .label = "Seguradora da conversão", .column = "sv_segur_conv", .maxLength = 40,
         .readOnly = true},
        {.name = "t_doc", .label = "Documento", .column = "sv_doc", .param = ":p_doc", .maxLength = 15},
        {.name = "t_vr_franq", .label = "Vr. frânquia", .kind = K::Money, .column = "sv_vr_franq",
         .param = ":p_vr_franq"},
        {.name = "t_vr_premio", .label = "Vr. Prêmio", .kind = K::Money, .column = "sv_vr_premio",
         .param = ":p_vr_premio"},
        {.name = "t_vr_total", .label = "Vr. total", .kind = K::Money, .readOnly = true},
        {.name = "t_dt_ini", .label = "Data de início", .kind = K::Date, .column = "sv_dt_ini", .param = ":p_dt_ini"},
        {.name = "t_dt_term", .label = "Data de término", .kind = K::Date, .column = "sv_dt_term",
         .param = ":p_dt_term"},
        {.name = "t_km", .label = "Kilometragem", .kind = K::Integer, .column = "sv_km", .param = ":p_km",
         .format = "0"},
        {.name = "t_obs", .label = "Observação", .kind = K::Memo, .column = "sv_obs", .param = ":p_obs",
         .maxLength = 200, .span = 2},
    };
}

} // namespace

// Builds the whole description in one designated initialiser, whose members must keep
// RegistryDescriptor's declaration order, so a member added here must go in that order.
RegistryDescriptor TF_Cad_Seguros::describe()
{
    // Computed once and shared by the list, letter and filter statements.
    const QString lista = listaBase();
    // One rule for the three money columns sv_vr_franq, sv_vr_premio and sv_vr_total.
    const DisplayRule money = numberMaskRule(QStringLiteral(",#0.00"));
    using M = SearchItem::Match;
    // Columns carry no width, unlike the fines' grid. The two vehicle search items add sv_seq as a
    // tie-break because the sequence restarts per vehicle, and only they locate on a column. The
    // vehicle-code, kilometre and insurer-code items accept digits alone. Unlike the fines' rows,
    // the filter rows include the sequence. The key's next, exists and highest statements all
    // filter on :p_veic. The insert lists no columns, so its eleven values must follow
    // vkl_seguros's column order; the update sets no key column.
    RegistryDescriptor d{
        .className = "TF_Cad_Seguros",
        .caption = "G.K - Cadastro de Seguros",
        .listName = "Lista_Seg",
        .printerName = "Impr_Seg",
        .transaction = Transaction::Transacao,
        .codeColumn = "sv_seq",
        .codeField = "t_seq",
        .codeLabel = "Sequência",
        .outOfListNotice = "Seguro fora da lista atual: os dados mostrados são do seguro de sequência %1.",
        .alterFocus = "t_dt_ini",
        // Entering the insurer fixes the vehicle and tests a number typed for it.
        .codeTypedFields = {"t_segur"},
        .columns = {
            {.title = "Sequência", .field = "sv_seq", .alignRight = true},
            {.title = "Veículo", .field = "sv_veic", .alignRight = true},
            {.title = "Número", .field = "ve_nro"},
            {.title = "Modelo do veículo", .field = "ve_modelo"},
            {.title = "Data inicio", .field = "sv_dt_ini"},
            {.title = "Data término", .field = "sv_dt_term"},
            {.title = "Kilometragem", .field = "sv_km", .alignRight = true},
            {.title = "Seguradora", .field = "sv_segur", .alignRight = true},
            {.title = "Nome da seguradora", .field = "sg_nome"},
            {.title = "Seguradora da conversão", .field = "sv_segur_conv"},
            {.title = "Documento", .field = "sv_doc"},
            {.title = "Valor da franquia", .field = "sv_vr_franq", .display = money, .alignRight = true},
            {.title = "Valor do prêmio", .field = "sv_vr_premio", .display = money, .alignRight = true},
            {.title = "Valor total", .field = "sv_vr_total", .display = money, .alignRight = true},
            {.title = "Observação", .field = "sv_obs"},
        },
        .searchItems = {
            {.label = "Cód. veículo", .orderBy = "sv_veic, sv_seq", .locateOn = "sv_veic", .maxLength = 6,
             .match = M::Equal, .digitsOnly = true},
            {.label = "Núm. veículo", .orderBy = "ve_nro, sv_seq", .locateOn = "ve_nro", .maxLength = 6,
             .match = M::Equal},
            {.label = "Modelo veículo", .orderBy = "ve_modelo", .maxLength = 40},
            {.label = "Data início", .orderBy = "sv_dt_ini", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
            {.label = "Data término", .orderBy = "sv_dt_term", .maxLength = 10, .match = M::Equal,
             .mask = "99/99/9999"},
            {.label = "Kilometragem", .orderBy = "sv_km", .maxLength = 10, .match = M::Equal, .digitsOnly = true},
            {.label = "Cód. seguradora", .orderBy = "sv_segur", .maxLength = 6, .match = M::Equal,
             .digitsOnly = true},
            {.label = "Nome seguradora", .orderBy = "sg_nome", .maxLength = 40},
            {.label = "Documento", .orderBy = "sv_doc", .maxLength = 15, .match = M::Equal},
            {.label = "Vr. franquia", .orderBy = "sv_vr_franq", .maxLength = 17, .match = M::Equal},
            {.label = "Vr. prêmio", .orderBy = "sv_vr_premio", .maxLength = 17, .match = M::Equal},
        },
        .defaultSearchItem = 1,
        .initialOrder = "ve_nro, sv_seq",
        .filterFields = {
            {.campo = " sv_seq ", .descricao = " Sequência ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite a sequência de seguros"},
            {.campo = " ve_nro ", .descricao = " Núm. veículo ", .tamanho = 6, .tipo = u'C',
             .ajuda = "Digite o número do veículo"},
            {.campo = " sv_veic ", .descricao = " Cód. Veículo ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite o código do veículo"},
            {.campo = " ve_modelo ", .descricao = " Modelo veículo ", .tamanho = 40, .tipo = u'C',
             .ajuda = "Digite o modelo do veículo"},
            {.campo = " sv_dt_ini ", .descricao = " Data início ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
             .ajuda = "Digite a data de início do seguro"},
            {.campo = " sv_dt_term ", .descricao = " Data término ", .tamanho = 10, .tipo = u'D',
             .mascara = "99/99/9999", .ajuda = "Digite a data de término do seguro"},
            {.campo = " sv_segur ", .descricao = " Cód. seguro ", .tamanho = 6, .tipo = u'I',
             .ajuda = "Digite o código da seguradora"},
            {.campo = " sg_nome ", .descricao = " Nome da seguradora ", .tamanho = 40, .tipo = u'C',
             .ajuda = "Digite o nome da seguradora"},
            {.campo = " sv_doc ", .descricao = " Documento ", .tamanho = 15, .tipo = u'C',
             .ajuda = "Digite o documento"},
            {.campo = " sv_vr_franq ", .descricao = " Vr. franquia ", .tamanho = 17, .tipo = u'N',
             .ajuda = "Digite o valor da franquia"},
            {.campo = " sv_vr_premio ", .descricao = " Vr. prêmio ", .tamanho = 17, .tipo = u'N',
             .ajuda = "Digite o valor do prêmio"},
        },
        .statements = {
            .list = lista + " order by ",
            .letter = lista + " and ",
            .filterBase = lista + " and ",
            // The policy with its vehicle and insurer, also when one of them is missing.
            .record = QString::fromUtf8(kColunas)
                      + "from vkl_seguros "
                        "left join vkl_veiculos on sv_veic = ve_cod "
                        "left join seguradoras_patrim on sv_segur = sg_cod "
                        "where sv_seq = :p_seq and sv_veic = :p_veic",
        },
        .key = {
            .parts = {{.column = "sv_seq", .param = ":p_seq", .field = "t_seq"},
                      {.column = "sv_veic", .param = ":p_veic", .field = "t_veic",
                       .resolve = "select ve_cod from vkl_veiculos where ve_nro = :p_cod"}},
            .allocated = ":p_seq",
            .next = "select max(sv_seq) + 1 as proximo from vkl_seguros where sv_veic = :p_veic",
            .exists = "select sv_seq, sv_veic from vkl_seguros where sv_seq = :p_seq and sv_veic = :p_veic",
            .highest = "select max(sv_seq) as ultimo from vkl_seguros where sv_veic = :p_veic",
        },
        .writes = {
            .insert = "insert into vkl_seguros values(:p_seq, :p_veic, :p_dt_ini, :p_dt_term, :p_km, :p_segur, "
                      ":p_segur_conv, :p_doc, :p_vr_franq, :p_vr_premio, :p_obs)",
            .update = "update vkl_seguros set sv_dt_ini = :p_dt_ini, sv_dt_term = :p_dt_term, sv_km = :p_km, "
                      "sv_segur = :p_segur, sv_doc = :p_doc, sv_vr_franq = :p_vr_franq, "
                      "sv_vr_premio = :p_vr_premio, sv_obs = :p_obs where sv_seq = :p_seq and sv_veic = :p_veic",
            .remove = "delete from vkl_seguros where sv_seq = :p_seq and sv_veic = :p_veic",
        },
        .fields = fields(),
        // A new policy has no insurer of the conversion.
        .fixedValues = {{.param = ":p_segur_conv", .value = QVariant(QMetaType::fromType<QString>())}},
        .panelColumns = 2,
        .checkOrder = {"t_segur"},
    };
    // Returned by value, so each call builds new statements and field lists.
    return d;
}

} // namespace zedera::fleet
