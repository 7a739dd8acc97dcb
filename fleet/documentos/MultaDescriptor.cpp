// The fines window's description: list, grid, search items, filter rows, fields with their
// pickers, key and statements.
#include "fleet/documentos/TF_Cad_Multa.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DisplayRules.h"

#include "platform/dialogs/DialogService.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// F2 on the driver: the driver registry, handing back the picked driver's code.
QStringList pickDriver(QWidget *parent, const RegistryEnvironment &env)
{
    // The driver registry is built as a window over parent and run through the dialog service; its
    // captured code is read only after exec returns.
    TF_Cad_Motorista w(env, RegistryWindow::Opener::Window, parent);
    dialogs().exec(w);
    // Always a one-element list holding whatever codigoCapturado gives, so closing the window
    // without a pick still yields one entry.
    return {w.codigoCapturado()};
}

// The fields of the edit page after the number, in the order Enter and the tab walk them. The
// checks before a save are the window's own (their order and words are not the fields'), so no
// field carries a required message or a registered-code test.
QList<FieldSpec> fields()
{
    using K = FieldKind;
    // Only fields with a .param are bound into the insert and update, and the Display fields bind
    // nothing. t_veic has no param because the vehicle code reaches the statements as :p_veic
    // through the key's resolve of the typed fleet number. t_resp_infr keeps one stored character,
    // the E or M its items begin with.
    return {
        // The fleet number names the vehicle; its code is the key's second part.
        {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 7,
         .digitsOnly = false, .lookup = {.picker = &TF_Cad_Veic::escolherNumero}},
        {.name = "t_mod_veic", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_pertence", .label = "Pertence", .kind = K::Display, .column = "ve_pertence", .span = 2,
         .display = numberedItemRule(TF_Cad_Veic::pertences())},
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "mu_motorista",
         .param = ":p_motorista", .maxLength = 6, .lookup = {.picker = &pickDriver}},
        {.name = "t_nome_motorista", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_motorista", .label = "Apelido", .kind = K::Display, .column = "mo_apelido"},
        {.name = "t_data", .label = "Data", .kind = K::Date, .column = "mu_data", .param = ":p_data"},
        {.name = "t_km", .label = "Kilometragem", .kind = K::Integer, .column = "mu_km", .param = ":p_km", .format = "0"},
        {.name = "t_local", .label = "Local", .column = "mu_local", .param = ":p_local", .maxLength = 60, .span = 2},
        {.name = "t_cod_infr", .label = "Cód. infração", .kind = K::Integer, .column = "mu_cod_infr",
         .param = ":p_cod_infr", .format = "0"},
        {.name = "t_doc_infr", .label = "Doc. infração", .column = "mu_doc_infr", .param = ":p_doc_infr",
         .maxLength = 15},
        {.name = "t_resp_infr", .label = "Resp. infração", .kind = K::Choice, .column = "mu_resp_infr",
         .param = ":p_resp_infr", .items = {"E - Empresa", "M - Motorista"}, .storedChars = 1, .unmatchedItem = 1},
        {.name = "t_vr_total", .label = "Valor da multa", .kind = K::Money, .column = "mu_vr_total",
         .param = ":p_vr_total"},
        {.name = "t_dt_pgto", .label = "Data pagamento", .kind = K::Date, .column = "mu_dt_pagto",
         .param = ":p_dt_pagto"},
        {.name = "t_obs", .label = "Observação", .column = "mu_obs", .param = ":p_obs", .maxLength = 50},
        {.name = "t_descr", .label = "Descrição", .kind = K::Memo, .column = "mu_descr", .param = ":p_descr",
         .maxLength = 200, .span = 2},
    };
}

} // namespace

// Vehicle and driver are inner-joined in the where clause, so a fine whose vehicle or driver row
// is missing is left out of the list. The text ends inside the where clause so that the list,
// letter and filter statements can append to it.
QString TF_Cad_Multa::listaBase()
{
    // vkl_multas.* comes first, then ve_nro, ve_modelo, ve_pertence, mo_nome and mo_apelido, the
    // columns the Display fields and the grid read.
    return QStringLiteral("select vkl_multas.*, ve_nro, ve_modelo, ve_pertence, mo_nome, mo_apelido "
                          "from vkl_multas, vkl_veiculos, vkl_motoristas "
                          "where mu_veic = ve_cod and mu_motorista = mo_cod");
}

// Shared by the grid's Resp. infração column and the printed list of fines, so both show the same
// text for a stored code.
QString TF_Cad_Multa::responsavel(const QVariant &stored)
{
    // The stored code is trimmed and compared with "E" exactly: "E " gives E - Empresa, while "e",
    // an empty or null value and any other code all give M - Motorista.
    return stored.toString().trimmed() == u"E" ? QStringLiteral("E - Empresa") : QStringLiteral("M - Motorista");
}

// Builds a new description on each call. The header members go in the initialiser, then the grid
// columns, search items, filter rows, statements, key and writes are set on d one after another.
RegistryDescriptor TF_Cad_Multa::describe()
{
    // codeColumn and codeField name the key's first part, the sequence mu_seq shown in t_seq.
    RegistryDescriptor d{
        .className = "TF_Cad_Multa",
        .caption = "G.K - Cadastro de Multas",
        .listName = "Lista_Multa",
        .printerName = "Impr_Multa",
        // The movements' transaction, committed after each write.
        .transaction = Transaction::Transacao,
        .codeColumn = "mu_seq",
        .codeField = "t_seq",
        .codeLabel = "Sequência",
        .outOfListNotice = "Multa fora da lista atual: os dados mostrados são da multa de sequência %1.",
        .alterFocus = "t_motorista",
        // Entering the driver on an insert resolves the vehicle and tests the typed number.
        .codeTypedFields = {"t_motorista"},
        .fields = fields(),
        .panelColumns = 2,
    };

    // The grid keeps both the vehicle's code mu_veic and its fleet number ve_nro. mu_resp_infr
    // goes through responsavel, so a stored "E" shows as E - Empresa, and the total goes through
    // the ",#0.00" mask.
    d.columns = {
        {.title = "Sequência", .field = "mu_seq", .width = 70, .alignRight = true},
        {.title = "Veículo", .field = "mu_veic", .width = 60, .alignRight = true},
        {.title = "Número", .field = "ve_nro", .width = 60},
        {.title = "Modelo veículo", .field = "ve_modelo", .width = 160},
        {.title = "Motorista", .field = "mu_motorista", .width = 70, .alignRight = true},
        {.title = "Nome do motorista", .field = "mo_nome", .width = 200},
        {.title = "Apelido do motorista", .field = "mo_apelido", .width = 120},
        {.title = "Data", .field = "mu_data", .width = 85},
        {.title = "Kilometragem", .field = "mu_km", .width = 90, .alignRight = true},
        {.title = "Local", .field = "mu_local", .width = 220},
        {.title = "Cód. infração", .field = "mu_cod_infr", .width = 90, .alignRight = true},
        {.title = "Doc. infração", .field = "mu_doc_infr", .width = 110},
        {.title = "Resp. infração", .field = "mu_resp_infr", .width = 110, .display = &TF_Cad_Multa::responsavel},
        {.title = "Valor", .field = "mu_vr_total", .width = 100, .display = numberMaskRule(QStringLiteral(",#0.00")),
         .alignRight = true},
        {.title = "Data pagamento", .field = "mu_dt_pagto", .width = 100},
        {.title = "Observação", .field = "mu_obs", .width = 200},
        {.title = "Descrição", .field = "mu_descr", .width = 300},
    };

    using M = SearchItem::Match;
    // Each item orders the list by its orderBy. The two vehicle items add mu_seq as a tie-break
    // because the sequence restarts per vehicle, and they are the only ones with locateOn. Only
    // the code item accepts digits alone.
    d.searchItems = {
        {.label = "Cód. veículo", .orderBy = "mu_veic, mu_seq", .locateOn = "mu_veic", .maxLength = 6,
         .match = M::Equal, .digitsOnly = true},
        {.label = "Núm. veículo", .orderBy = "ve_nro, mu_seq", .locateOn = "ve_nro", .maxLength = 6, .match = M::Equal},
        {.label = "Modelo veículo", .orderBy = "ve_modelo", .maxLength = 40},
        {.label = "Cód. motorista", .orderBy = "mu_motorista", .maxLength = 6, .match = M::Equal},
        {.label = "Nome motorista", .orderBy = "mo_nome", .maxLength = 40},
        {.label = "Apelido motorista", .orderBy = "mo_apelido", .maxLength = 15},
        {.label = "Data", .orderBy = "mu_data", .maxLength = 10, .match = M::Equal, .mask = "99/99/9999"},
        {.label = "Kilometragem", .orderBy = "mu_km", .maxLength = 10, .match = M::Equal},
        {.label = "Local", .orderBy = "mu_local", .maxLength = 60},
        {.label = "Cód. infração", .orderBy = "mu_cod_infr", .maxLength = 10, .match = M::Equal},
        {.label = "Doc. infração", .orderBy = "mu_doc_infr", .maxLength = 15, .match = M::Equal},
        {.label = "Resp. infração", .orderBy = "mu_resp_infr", .maxLength = 1, .match = M::Equal},
        {.label = "Valor da multa", .orderBy = "mu_vr_total", .maxLength = 17, .match = M::Equal},
        {.label = "Data pagamento", .orderBy = "mu_dt_pagto", .maxLength = 10, .match = M::Equal},
    };
    // Counted from zero this is Núm. veículo, whose orderBy is exactly the initialOrder set on the
    // next line.
    d.defaultSearchItem = 1;
    d.initialOrder = QStringLiteral("ve_nro, mu_seq");

    // Each filter row pairs a column with its prompt, width and type letter. Only the two date
    // rows carry the 99/99/9999 mask, and there is no row for the sequence mu_seq.
    d.filterFields = {
        {.campo = " mu_veic ", .descricao = " Cód. veículo ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do veículo"},
        {.campo = " ve_nro ", .descricao = " Número veículo ", .tamanho = 6, .tipo = u'C',
         .ajuda = "Digite o número do veículo"},
        {.campo = " ve_modelo ", .descricao = " Modelo veículo ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o modelo do veículo"},
        {.campo = " mu_motorista ", .descricao = " Cód. motorista ", .tamanho = 6, .tipo = u'I',
         .ajuda = "Digite o código do motorista"},
        {.campo = " mo_nome ", .descricao = " Nome motorista ", .tamanho = 40, .tipo = u'C',
         .ajuda = "Digite o nome do motorista"},
        {.campo = " mo_apelido ", .descricao = " Apelido motorista ", .tamanho = 15, .tipo = u'C',
         .ajuda = "Digite o apelido do motorista"},
        {.campo = " mu_data ", .descricao = " Data da multa ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
         .ajuda = "Digite a data da multa"},
        {.campo = " mu_km ", .descricao = " Kilometragem ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite a kilometragem do veículo"},
        {.campo = " mu_local ", .descricao = " Local ", .tamanho = 60, .tipo = u'C',
         .ajuda = "Digite o local da multa"},
        {.campo = " mu_cod_infr ", .descricao = " Cód. infração ", .tamanho = 10, .tipo = u'I',
         .ajuda = "Digite o código da infração"},
        {.campo = " mu_doc_infr ", .descricao = " Doc. infração ", .tamanho = 15, .tipo = u'C',
         .ajuda = "Digite o documento da infração"},
        {.campo = " mu_resp_infr ", .descricao = " Responsável infração ", .tamanho = 1, .tipo = u'C',
         .ajuda = "Digite E - Empresa, M - Motorista"},
        {.campo = " mu_vr_total ", .descricao = " Valor da multa ", .tamanho = 17, .tipo = u'N',
         .ajuda = "Digite o valor da multa"},
        {.campo = " mu_dt_pagto ", .descricao = " Data pagamento ", .tamanho = 10, .tipo = u'D', .mascara = "99/99/9999",
         .ajuda = "Digite a data do pagamento"},
    };

    // list ends in " order by " so the chosen item's orderBy can follow. letter and filterBase end
    // in " and " so a further condition joins the inner-join conditions. All three keep the inner
    // joins, unlike record.
    d.statements = {
        .list = listaBase() + " order by ",
        .letter = listaBase() + " and ",
        .filterBase = listaBase() + " and ",
        // The fine with its vehicle and driver, also when one of them is missing.
        .record = "select vkl_multas.*, ve_nro, ve_modelo, ve_pertence, mo_nome, mo_apelido from vkl_multas "
                  "left join vkl_veiculos on mu_veic = ve_cod "
                  "left join vkl_motoristas on mu_motorista = mo_cod "
                  "where mu_seq = :p_seq and mu_veic = :p_veic",
    };
    // Numbered per vehicle: the number restarts at 1 for every vehicle.
    d.key = {
        .parts = {{.column = "mu_seq", .param = ":p_seq", .field = "t_seq"},
                  {.column = "mu_veic", .param = ":p_veic", .field = "t_veic",
                   .resolve = "select ve_cod from vkl_veiculos where ve_nro = :p_nro"}},
        .allocated = ":p_seq",
        .next = "select max(mu_seq) + 1 as proximo from vkl_multas where mu_veic = :p_veic",
        .exists = "select mu_seq from vkl_multas where mu_seq = :p_seq and mu_veic = :p_veic",
        .highest = "select max(mu_seq) as ultimo from vkl_multas where mu_veic = :p_veic",
    };
    // The insert lists no columns, so its thirteen values must follow vkl_multas's column order.
    // The update leaves mu_seq and mu_veic out of its set, so an edit never moves a fine to
    // another number or vehicle; as in the delete, they only pick the row.
    d.writes = {
        .insert = "insert into vkl_multas values(:p_seq, :p_veic, :p_motorista, :p_data, :p_km, :p_local, :p_descr, "
                  ":p_cod_infr, :p_doc_infr, :p_resp_infr, :p_obs, :p_vr_total, :p_dt_pagto)",
        .update = "update vkl_multas set mu_motorista = :p_motorista, mu_data = :p_data, mu_km = :p_km, "
                  "mu_local = :p_local, mu_descr = :p_descr, mu_cod_infr = :p_cod_infr, mu_doc_infr = :p_doc_infr, "
                  "mu_resp_infr = :p_resp_infr, mu_obs = :p_obs, mu_vr_total = :p_vr_total, "
                  "mu_dt_pagto = :p_dt_pagto where mu_seq = :p_seq and mu_veic = :p_veic",
        .remove = "delete from vkl_multas where mu_seq = :p_seq and mu_veic = :p_veic",
    };
    return d;
}

} // namespace zedera::fleet
