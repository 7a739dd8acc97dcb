/*
 * Describes the items page of a lubrication record and adds two behaviours of its own. descritor
 * fills an ItemsDescriptor with the list columns, the list query, a four-part key whose item
 * number comes from a max-plus-one query, the insert, update and delete statements, and the edit
 * fields; ItemsPage works from that description. validarItemExtra checks the next-change reading
 * against m_kmCabecalho, the record's odometer. proporValores runs when the value field is entered
 * and fills in the next change and the value from the chosen table.
 */
#include "workshop/lubrificacao/LubrifItens.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/framework/DisplayRules.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NumericEdit.h"

namespace zedera::workshop {

using namespace zedera::registry;

namespace {

// These field names are used in the descriptor and again when reading and focusing fields through
// panel(), so both uses must keep the same text.
const QString kTabela = QStringLiteral("t_tabela");
const QString kQuant = QStringLiteral("t_quant");
const QString kValor = QStringLiteral("t_valor");
const QString kKmProx = QStringLiteral("t_km_prox");

} // namespace

ItemsDescriptor LubrifItens::descritor()
{
    // One mask serves the quantity and value list columns and the quantity field's format.
    const QString money = QStringLiteral(",#0.00");
    ItemsDescriptor d;
    d.pageName = QStringLiteral("tb_itens");
    d.listName = QStringLiteral("Lista_Itens");
    d.columns = {
        {QStringLiteral("Item"), QStringLiteral("icl_item"), 45, {}, true},
        {QStringLiteral("Tabela"), QStringLiteral("icl_tabela"), 60, {}, true},
        {QStringLiteral("Descrição"), QStringLiteral("tb_descr"), 220, {}, false},
        {QStringLiteral("Especificação"), QStringLiteral("icl_especif"), 200, {}, false},
        {QStringLiteral("Quantidade"), QStringLiteral("icl_quant"), 90, numberMaskRule(money), true},
        {QStringLiteral("Valor"), QStringLiteral("icl_valor"), 100, numberMaskRule(money), true},
        {QStringLiteral("Próxima troca"), QStringLiteral("icl_km_prox"), 90, {}, true},
    };
    // The inner join with vkl_tabela supplies tb_descr for the Descrição column, so an item whose
    // table code is absent from vkl_tabela is not listed.
    d.list = QStringLiteral("select vkl_itens_cad_lub.*, tb_descr, tb_contr, tb_km from vkl_itens_cad_lub, vkl_tabela "
                            "where icl_ano = :p_ano and icl_nro = :p_nro and icl_compl = :p_compl and icl_tabela = "
                            "tb_cod order by icl_item");
    d.itemColumn = QStringLiteral("icl_item");
    // The key binds the record's year, number and complement plus :p_item, which is filled from
    // the next query; e.g. items 1, 2 and 5 give 6, and gaps are not reused.
    d.key = {
        .parts = {{.column = QStringLiteral("icl_ano"), .param = QStringLiteral(":p_ano")},
                  {.column = QStringLiteral("icl_nro"), .param = QStringLiteral(":p_nro")},
                  {.column = QStringLiteral("icl_compl"), .param = QStringLiteral(":p_compl")},
                  {.column = QStringLiteral("icl_item"), .param = QStringLiteral(":p_item")}},
        .allocated = QStringLiteral(":p_item"),
        .next = QStringLiteral("select max(icl_item) + 1 as proximo from vkl_itens_cad_lub where icl_ano = :p_ano and "
                               "icl_nro = :p_nro and icl_compl = :p_compl"),
    };
    // The insert lists values by position, so their order (year, number, complement, item, next
    // change, table, specification, quantity, value, notes) must match the column order of
    // vkl_itens_cad_lub.
    d.writes = {
        .insert = QStringLiteral("insert into vkl_itens_cad_lub values(:p_ano, :p_nro, :p_compl, :p_item, :p_km_prox, "
                                 ":p_tabela, :p_especif, :p_quant, :p_valor, :p_obs)"),
        .update = QStringLiteral("update vkl_itens_cad_lub set icl_km_prox = :p_km_prox, icl_tabela = :p_tabela, "
                                 "icl_especif = :p_especif, icl_quant = :p_quant, icl_valor = :p_valor, icl_obs = :p_obs "
                                 "where icl_ano = :p_ano and icl_nro = :p_nro and icl_compl = :p_compl and icl_item = "
                                 ":p_item"),
        .remove = QStringLiteral("delete from vkl_itens_cad_lub where icl_ano = :p_ano and icl_nro = :p_nro and "
                                 "icl_compl = :p_compl and icl_item = :p_item"),
    };
    using K = FieldKind;
    // The table code is checked against vkl_tabela and its description is shown beside it in
    // t_descr_tab; quantity, value and next change refuse negatives.
    d.fields = {
        {.name = kTabela, .label = QStringLiteral("Tabela"), .kind = K::Lookup, .column = QStringLiteral("icl_tabela"),
         .param = QStringLiteral(":p_tabela"), .maxLength = 6,
         .requiredMessage = QStringLiteral("Código da tabela deve ser informado."),
         .lookup = {.statement = QStringLiteral("select tb_descr from vkl_tabela where tb_cod = :p_cod"),
                    .descriptionField = QStringLiteral("t_descr_tab"),
                    .absentMessage = QStringLiteral("Código da tabela não está cadastrado."),
                    .unregisteredMessage = QStringLiteral("Código da tabela não está cadastrado."),
                    .checkStatement = QStringLiteral("select tb_cod from vkl_tabela where tb_cod = :p_cod"),
                    .picker = &pickFromRegistry<TF_Cad_Tabela>}},
        {.name = QStringLiteral("t_descr_tab"), .kind = K::Display, .column = QStringLiteral("tb_descr"),
         .beside = true},
        {.name = QStringLiteral("t_especif"), .label = QStringLiteral("Especificação"),
         .column = QStringLiteral("icl_especif"), .param = QStringLiteral(":p_especif"), .maxLength = 40},
        {.name = kQuant, .label = QStringLiteral("Quantidade"), .kind = K::Decimal,
         .column = QStringLiteral("icl_quant"), .param = QStringLiteral(":p_quant"), .format = money,
         .allowNegative = false, .requiredMessage = QStringLiteral("Quantidade deve ser informada.")},
        {.name = kValor, .label = QStringLiteral("Valor"), .kind = K::Money, .column = QStringLiteral("icl_valor"),
         .param = QStringLiteral(":p_valor"), .allowNegative = false,
         .requiredMessage = QStringLiteral("Valor deve ser informado.")},
        {.name = kKmProx, .label = QStringLiteral("Próxima troca"), .kind = K::Integer,
         .column = QStringLiteral("icl_km_prox"), .param = QStringLiteral(":p_km_prox"), .maxLength = 10,
         .allowNegative = false},
        {.name = QStringLiteral("t_obs"), .label = QStringLiteral("Descrição"), .kind = K::Memo,
         .column = QStringLiteral("icl_obs"), .param = QStringLiteral(":p_obs"), .maxLength = 200, .span = 2},
    };
    // The panel has two columns, and the notes memo spans both.
    d.panelColumns = 2;
    d.firstField = kTabela;
    d.insertQuestion = QStringLiteral("Confirma a inclusão do novo item da lubrificação.");
    d.alterQuestion = QStringLiteral("Confirma a alteração do item da lubrificação.");
    d.deleteQuestion = QStringLiteral("Confirma a exclusão do item da lubrificação.");
    d.insertDuringAlter =
        QStringLiteral("ATENÇÃO: O sistema está em modo de inserção ou alteração, cancele primeiro.");
    // Both conflicting-mode cases show the same warning.
    d.alterDuringInsert = d.insertDuringAlter;
    d.nothingToAlter = QStringLiteral("ATENÇÃO: Não foi carregado nenhuma lubrificação para manutenção dos itens.");
    d.buttonSuffix = QStringLiteral("i");
    return d;
}

// environment.transacao is dereferenced here, so the environment must carry a transaction.
LubrifItens::LubrifItens(const RegistryEnvironment &environment, QWidget *parent)
    : ItemsPage(descritor(), environment, *environment.transacao, parent)
{
}

bool LubrifItens::validarItemExtra()
{
    // With the record's odometer given, the next change must lie ahead of it (an empty reading
    // is then refused too); with none, any reading passes.
    const qint64 kmProx = panel().integer(kKmProx);
    // E.g. an odometer of 50000 with a next change of 49000, or an empty reading read as 0, is
    // refused; with an odometer of 0 the check is skipped.
    if (m_kmCabecalho > 0 && m_kmCabecalho > kmProx) {
        dialogs().information(QStringLiteral("Kilometragem da próxima troca está menor do que a atual."),
                              environment().titulo);
        panel().field(kKmProx)->setFocus();
        return false;
    }
    return true;
}

void LubrifItens::fieldEntered(QWidget *field)
{
    // Proposals happen only when focus enters the value field, so they use the table code and
    // quantity already typed.
    if (field == panel().field(kValor))
        proporValores();
}

void LubrifItens::proporValores()
{
    Query q(*environment().transacao,
            QStringLiteral("select tb_contr, tb_km, tb_valor from vkl_tabela where tb_cod = :p_cod"));
    q.bind(QStringLiteral(":p_cod"), panel().boundValue(kTabela)).exec();
    // A table code with no row in vkl_tabela leaves the fields as they are.
    if (!q.next())
        return;
    // tb_contr is compared after trimming; with S the next change becomes the odometer plus the
    // table interval, e.g. 50000 + 5000 = 55000, replacing any typed reading.
    if (q.value(0).toString().trimmed() == u"S")
        panel().setFieldValue(kKmProx, q.value(1).toLongLong() + m_kmCabecalho);
    auto *quant = qobject_cast<DecimalEdit *>(panel().field(kQuant));
    auto *valor = qobject_cast<DecimalEdit *>(panel().field(kValor));
    // Only a positive quantity yields a value: the quantity times the table's unit value, rounded
    // to 2 places, e.g. 2.5 × 12.30 = 30.75, overwriting the typed value.
    if (quant && valor && quant->value() > Decimal())
        valor->setValue((quant->value() * Decimal::fromVariant(q.value(2))).rounded(2));
}

} // namespace zedera::workshop
