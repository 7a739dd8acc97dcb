/*
 * Builds the items page of a maintenance entry on the generic items framework. descritor fills an
 * ItemsDescriptor with the grid columns, the key, the insert, update and delete statements, the
 * panel fields and the messages, and the constructor hands it to ItemsPage. m_origem holds the
 * request item that the material being edited came from. itemShown, itemCleared, origemMudou and
 * escolherMaterial set it, mostrarRequisicao shows it and relabels the material field, and
 * itemValues appends it to the panel's bindings. fieldEntered proposes the value through
 * propostaValor during an insert, and modeChanged locks the origin while an item is being altered.
 */
#include "movements/manutencao/ManutItens.h"

#include "movements/manutencao/ManutSql.h"

#include "registry/framework/DisplayRules.h"
#include "registry/lookup/Lookups.h"
#include "registry/lookup/TF_Loc_SE.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NumericEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace zedera::movements {

using namespace zedera::registry;

namespace {

const QString kMaterial = QStringLiteral("t_material");
const QString kDescr = QStringLiteral("t_descr_material");
const QString kQuant = QStringLiteral("t_quant");
const QString kValor = QStringLiteral("t_valor");
const QString kOrigem = QStringLiteral("rg_origem");
const QString kRequisicao = QStringLiteral("t_requisicao");
const QString kRotuloMaterial = QStringLiteral("Material/Serviço");
const QString kRotuloSolicitacao = QStringLiteral("Solicitação de material");
// Indices of the Origem radio buttons, in the order origens() lists them: 0 is "Solic. Material"
// and 1 is "Material/Serv.".
constexpr int kSolicitacao = 0;
constexpr int kMaterialServico = 1;

} // namespace

const QStringList &ManutItens::origens()
{
    static const QStringList items{QStringLiteral("Solic. Material"), QStringLiteral("Material/Serv.")};
    return items;
}

QString ManutItens::requisicao(int ano, int numero, int item)
{
    // Any number below 1 means no request, whatever the year and item. Otherwise the number comes
    // first, so ano 7, numero 15, item 3 gives "15/7 - 3".
    if (numero < 1)
        return QStringLiteral("0/0 - 0");
    return QStringLiteral("%1/%2 - %3").arg(numero).arg(ano).arg(item);
}

// page is only captured by the material picker and is dereferenced when the picker runs. That is
// why the constructor can pass this before the page is built.
ItemsDescriptor ManutItens::descritor(ManutItens *page)
{
    // One mask serves the grid's quantity and value columns and the quantity field.
    const QString money = QStringLiteral(",#0.00");
    ItemsDescriptor d;
    d.pageName = QStringLiteral("pg_itens");
    d.listName = QStringLiteral("Lista_Itens");
    d.columns = {
        {QStringLiteral("Item"), QStringLiteral("imtv_item"), 45, {}, true},
        {QStringLiteral("Material"), QStringLiteral("imtv_material"), 70, {}, true},
        {QStringLiteral("Descrição do material"), QStringLiteral("mt_descricao"), 300, {}, false},
        {QStringLiteral("Quantidade"), QStringLiteral("imtv_quant"), 100, numberMaskRule(money), true},
        {QStringLiteral("Valor"), QStringLiteral("imtv_valor"), 110, numberMaskRule(money), true},
    };
    d.list = sql::kItens;
    d.itemColumn = QStringLiteral("imtv_item");
    // An item's key is the entry's year, sequence and vehicle plus the item number. :p_item is the
    // part allocated on insert, from max(imtv_item) + 1 over the same entry; for example, items 1,
    // 2 and 4 give 5.
    d.key = {
        .parts = {{.column = QStringLiteral("imtv_ano"), .param = QStringLiteral(":p_ano")},
                  {.column = QStringLiteral("imtv_seq"), .param = QStringLiteral(":p_seq")},
                  {.column = QStringLiteral("imtv_veic"), .param = QStringLiteral(":p_veic")},
                  {.column = QStringLiteral("imtv_item"), .param = QStringLiteral(":p_item")}},
        .allocated = QStringLiteral(":p_item"),
        .next = QStringLiteral("select max(imtv_item) + 1 as proximo from vkl_itens_manut_veic where imtv_ano = "
                               ":p_ano and imtv_seq = :p_seq and imtv_veic = :p_veic"),
    };
    // The insert is positional, so its parameter order must follow the table's column order.
    // :p_se_ano, :p_se_nro and :p_se_item are not panel fields; they come from itemValues.
    d.writes = {
        .insert = QStringLiteral("insert into vkl_itens_manut_veic values(:p_ano, :p_seq, :p_veic, :p_item, :p_material, "
                                 ":p_quant, :p_valor, :p_se_ano, :p_se_nro, :p_se_item)"),
        .update = QStringLiteral("update vkl_itens_manut_veic set imtv_material = :p_material, imtv_quant = :p_quant, "
                                 "imtv_valor = :p_valor, imtv_se_ano = :p_se_ano, imtv_se_nro = :p_se_nro, "
                                 "imtv_se_item = :p_se_item where imtv_ano = :p_ano and imtv_seq = :p_seq and "
                                 "imtv_veic = :p_veic and imtv_item = :p_item"),
        .remove = QStringLiteral("delete from vkl_itens_manut_veic where imtv_ano = :p_ano and imtv_seq = :p_seq and "
                                 "imtv_veic = :p_veic and imtv_item = :p_item"),
    };
    // rg_origem and t_requisicao have no column or param, so the panel neither reads nor writes
    // them. The page fills them from m_origem and stores the request through itemValues.
    d.fields = {
        {.name = kMaterial,
         .label = kRotuloMaterial,
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("imtv_material"),
         .param = QStringLiteral(":p_material"),
         .maxLength = 6,
         .requiredMessage = QStringLiteral("Código do material deve ser informado."),
         .lookup = {.statement = QStringLiteral("select mt_descricao from material where mt_codigo = :p_cod"),
                    .descriptionField = kDescr,
                    .absentMessage = QStringLiteral("Código do material não está cadastrado."),
                    .unregisteredMessage = QStringLiteral("Código do material não está cadastrado."),
                    .checkStatement = QStringLiteral("select mt_codigo from material where mt_codigo = :p_cod"),
                    .picker = [page](QWidget *parent, const RegistryEnvironment &) {
                        // Returns the chosen code as a one-element list, or an empty list when the
                        // search was cancelled.
                        return page->escolherMaterial(parent);
                    }}},
        {.name = kDescr, .kind = FieldKind::Display, .column = QStringLiteral("mt_descricao"), .beside = true},
        {.name = kQuant,
         .label = QStringLiteral("Quantidade"),
         .kind = FieldKind::Decimal,
         .column = QStringLiteral("imtv_quant"),
         .param = QStringLiteral(":p_quant"),
         .format = money,
         .allowNegative = false,
         .requiredMessage = QStringLiteral("Quantidade do material deve ser informada.")},
        {.name = kValor,
         .label = QStringLiteral("Valor total"),
         .kind = FieldKind::Money,
         .column = QStringLiteral("imtv_valor"),
         .param = QStringLiteral(":p_valor"),
         .allowNegative = false,
         .requiredMessage = QStringLiteral("Valor total deve ser informado.")},
        {.name = kOrigem, .label = QStringLiteral(" Origem "), .kind = FieldKind::Radio, .items = origens(),
         .radioColumns = 2},
        {.name = kRequisicao, .label = QStringLiteral("Requisição"), .kind = FieldKind::Display},
    };
    d.panelColumns = 2;
    d.firstField = kMaterial;
    d.valueField = kValor;
    // As text: the sum may be far beyond what a double or the program's decimals hold exactly.
    d.otherItemsTotal = QStringLiteral("select cast(sum(imtv_valor) as varchar(32)) from vkl_itens_manut_veic where "
                                       "imtv_ano = :p_ano and imtv_seq = :p_seq and imtv_veic = :p_veic and "
                                       "imtv_item <> :p_item");
    d.overflowMessage = QStringLiteral("Valor total deste item faria o valor total da manutenção ultrapassar o limite "
                                       "permitido. O item não foi gravado.");
    d.insertQuestion = QStringLiteral("Confirma o inclusão do novo item da manutenção...?");
    d.alterQuestion = QStringLiteral("Confirma a alteração do item da manutenção...?");
    d.deleteQuestion = QStringLiteral("Confirma a exclusão do item da manutenção...?");
    d.insertDuringAlter = QStringLiteral("ATENÇÃO: O sistema esta em modo de alteração, cancele primeiro.");
    d.alterDuringInsert = QStringLiteral("ATENÇÃO: O sistema esta em modo de inserção, cancele primeiro.");
    d.nothingToAlter = QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para manutenção.");
    return d;
}

ManutItens::ManutItens(const RegistryEnvironment &environment, QWidget *parent)
    : ItemsPage(descritor(this), environment, *environment.transacao, parent)
{
    // The label is found by its text, so this must run before mostrarRequisicao can rename it. If
    // several labels match, the last one wins. If none matches, the pointer stays null and
    // relabelling is skipped.
    for (QLabel *label : panel().findChildren<QLabel *>())
        if (label->text() == kRotuloMaterial)
            m_rotuloMaterial = label;
    // idClicked comes from clicks, so origemMudou answers the user's change of origin. itemShown
    // and itemCleared call mostrarRequisicao themselves.
    if (auto *box = qobject_cast<QGroupBox *>(panel().field(kOrigem)))
        if (auto *group = box->findChild<QButtonGroup *>())
            connect(group, &QButtonGroup::idClicked, this, [this] { origemMudou(); });
    // Sets the radio and the Requisição text before any item is shown.
    itemCleared();
}

bool ManutItens::deSolicitacao() const
{
    // Reads the radio, not m_origem.solicitacao. The two differ after the user picks Solicitação
    // and before a request item is chosen, while m_origem is still all zeros.
    return panel().itemIndex(kOrigem) == kSolicitacao;
}

void ManutItens::mostrarRequisicao()
{
    panel().setFieldValue(kRequisicao, requisicao(m_origem.seAno, m_origem.seNumero, m_origem.seItem));
    if (m_rotuloMaterial)
        m_rotuloMaterial->setText(deSolicitacao() ? kRotuloSolicitacao : kRotuloMaterial);
}

void ManutItens::origemMudou()
{
    // A material picked directly comes from no request.
    if (!deSolicitacao())
        m_origem = {};
    mostrarRequisicao();
}

void ManutItens::itemShown(const RegistryRow &row)
{
    m_origem = {};
    // A stored request number below 1 is read as no request, following requisicao's rule. The
    // stored year and item are then ignored.
    const int numero = int(row.integer(QStringLiteral("imtv_se_nro")));
    if (numero >= 1)
        m_origem = {true, int(row.integer(QStringLiteral("imtv_se_ano"))), numero,
                    int(row.integer(QStringLiteral("imtv_se_item")))};
    panel().setItemIndex(kOrigem, m_origem.solicitacao ? kSolicitacao : kMaterialServico);
    mostrarRequisicao();
}

void ManutItens::itemCleared()
{
    // A new item is most often a material or service picked directly.
    m_origem = {};
    panel().setItemIndex(kOrigem, kMaterialServico);
    mostrarRequisicao();
}

static Bindings itemsValuesOf(const Bindings &fields, const OrigemItem &origem)
{
    // Appends the three request parameters to the panel's bindings; they are all 0 when the item
    // came from no request.
    Bindings b = fields;
    b << qMakePair(QStringLiteral(":p_se_ano"), QVariant(origem.seAno))
      << qMakePair(QStringLiteral(":p_se_nro"), QVariant(origem.seNumero))
      << qMakePair(QStringLiteral(":p_se_item"), QVariant(origem.seItem));
    return b;
}

Bindings ManutItens::itemValues() const
{
    // The radio decides. When Solicitação is chosen but no request item was picked, the request
    // columns are written as zeros.
    const OrigemItem origem = deSolicitacao() ? m_origem : OrigemItem{};
    return itemsValuesOf(panel().bindings(), origem);
}

QStringList ManutItens::escolherMaterial(QWidget *parent)
{
    Connection &connection = *environment().transacao;
    // The radio chooses the search: request items or warehouse materials.
    if (deSolicitacao()) {
        TF_Loc_SE loc(connection, parent);
        dialogs().exec(loc);
        const std::optional<ItemSolicitacao> item = loc.itemCapturado();
        // A cancelled search keeps the request and the fields as they were.
        if (!item)
            return {};
        m_origem = {true, item->ano, item->numero, item->item};
        // The request's quantity replaces whatever was typed.
        if (auto *quant = qobject_cast<DecimalEdit *>(panel().field(kQuant)))
            quant->setValue(item->quantidade);
        mostrarRequisicao();
        return {QString::number(item->material)};
    }
    TF_Loc_Mat_Almox loc(connection, parent);
    dialogs().exec(loc);
    // An empty code means nothing was chosen. Here too the earlier origin is kept.
    if (loc.codigoCapturado().isEmpty())
        return {};
    m_origem = {};
    mostrarRequisicao();
    return {loc.codigoCapturado()};
}

void ManutItens::fieldEntered(QWidget *field)
{
    // Only an insert ('I') proposes a value, and only as the focus enters the value field. Altered
    // items keep their stored value.
    if (modo() != u'I' || field != panel().field(kValor))
        return;
    const auto *quant = qobject_cast<DecimalEdit *>(panel().field(kQuant));
    // Text that is not a number converts to 0, which stops the proposal like a missing material.
    const qint64 material = panel().value(kMaterial).toLongLong();
    if (!quant || quant->value() <= Decimal() || material == 0)
        return;
    const OrigemItem origem = deSolicitacao() ? m_origem : OrigemItem{};
    // Solicitação is chosen but no request item was picked, so there is no order price to look up.
    if (origem.solicitacao && origem.seNumero < 1)
        return;
    const std::optional<Decimal> valor =
        propostaValor(*environment().transacao, environment().exercicio, int(material), quant->value(), origem);
    // With no price found, the field keeps what it had. For example, quantity 3 at a unit price of
    // 12.347 gives 37.041, shown as 37.04.
    if (valor)
        static_cast<DecimalEdit *>(field)->setValue(valor->rounded(2));
}

void ManutItens::modeChanged(QChar modo)
{
    // Where an altered item came from stays as it was.
    if (QWidget *origem = panel().field(kOrigem))
        origem->setEnabled(modo != u'A');
}

} // namespace zedera::movements
