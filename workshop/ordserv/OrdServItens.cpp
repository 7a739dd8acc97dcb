/*
 * Runs the items page of a service order, where each item is a defect or a solution that takes its
 * defect's number. The type combo, through tipoMudou, enables the solution's item field only while
 * a solution is inserted. insertKeyParts and currentKeyParts add to the framework's key the number
 * typed for a solution and the type of the selected row, since the number alone does not tell a
 * defect from its solution. validarItemExtra checks the defect number and the requisition line on
 * saving, and fieldEntered as the focus moves.
 */
#include "workshop/ordserv/OrdServItens.h"

#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"

#include <QComboBox>
#include <QTableView>

namespace zedera::workshop {

using namespace zedera::registry;

namespace {

const QString kTipo = QStringLiteral("t_tipo");
const QString kItemSol = QStringLiteral("t_item_sol");
const QString kNroRm = QStringLiteral("t_nro_rm");
const QString kDescr = QStringLiteral("t_descr");
// Positions in the type field's items list: 0 is "D - DEFEITO", 1 is "S - SOLUÇÃO".
constexpr int kDefeito = 0;
constexpr int kSolucao = 1;

} // namespace

// Trimmed so a padded "D" still matches; any other value, an empty one included, reads as a
// solution.
QString OrdServItens::tipoTexto(const QVariant &tipo)
{
    return tipo.toString().trimmed() == u"D" ? QStringLiteral("DEFEITO") : QStringLiteral("SOLUÇÃO");
}

ItemsDescriptor OrdServItens::descritor()
{
    ItemsDescriptor d;
    d.pageName = QStringLiteral("pg_itens_os");
    d.listName = QStringLiteral("Lista_IOS");
    d.columns = {
        {QStringLiteral("Item"), QStringLiteral("ios_item"), 45, {}, true},
        {QStringLiteral("Tipo"), QStringLiteral("ios_tipo"), 80, &OrdServItens::tipoTexto, false},
        {QStringLiteral("Ano RM"), QStringLiteral("ios_ano_rm"), 60, {}, true},
        {QStringLiteral("Número RM"), QStringLiteral("ios_nro_rm"), 80, {}, true},
        {QStringLiteral("Item RM"), QStringLiteral("ios_item_rm"), 60, {}, true},
        {QStringLiteral("Descrição"), QStringLiteral("ios_descr"), 400, {}, false},
    };
    // Defects first within a number, so that a solution follows the defect it solves.
    d.list = QStringLiteral("select * from vkl_itens_ord_serv where ios_empr = :p_empr and ios_ano = :p_ano and "
                            "ios_nro = :p_nro order by ios_item, ios_tipo");
    d.itemColumn = QStringLiteral("ios_item");
    // The key leaves out the type, which update and remove also need as :p_tipo, from
    // currentKeyParts. The next number counts defects only: with defects 1 and 2 and solution 2 on
    // file, the next defect is 3.
    d.key = {
        .parts = {{.column = QStringLiteral("ios_empr"), .param = QStringLiteral(":p_empr")},
                  {.column = QStringLiteral("ios_ano"), .param = QStringLiteral(":p_ano")},
                  {.column = QStringLiteral("ios_nro"), .param = QStringLiteral(":p_nro")},
                  {.column = QStringLiteral("ios_item"), .param = QStringLiteral(":p_item")}},
        .allocated = QStringLiteral(":p_item"),
        .next = QStringLiteral("select max(ios_item) + 1 as proximo from vkl_itens_ord_serv where ios_empr = :p_empr "
                               "and ios_ano = :p_ano and ios_nro = :p_nro and ios_tipo = 'D'"),
    };
    // The insert names no columns, so its nine parameters follow the table's column order.
    d.writes = {
        .insert = QStringLiteral("insert into vkl_itens_ord_serv values(:p_empr, :p_ano, :p_nro, :p_item, :p_tipo, "
                                 ":p_descr, :p_ano_rm, :p_nro_rm, :p_item_rm)"),
        .update = QStringLiteral("update vkl_itens_ord_serv set ios_descr = :p_descr, ios_ano_rm = :p_ano_rm, "
                                 "ios_nro_rm = :p_nro_rm, ios_item_rm = :p_item_rm where ios_empr = :p_empr and "
                                 "ios_ano = :p_ano and ios_nro = :p_nro and ios_item = :p_item and ios_tipo = :p_tipo"),
        .remove = QStringLiteral("delete from vkl_itens_ord_serv where ios_empr = :p_empr and ios_ano = :p_ano and "
                                 "ios_nro = :p_nro and ios_item = :p_item and ios_tipo = :p_tipo"),
    };
    using K = FieldKind;
    // The solution field reads ios_item but binds no parameter; its value reaches the key through
    // insertKeyParts.
    d.fields = {
        {.name = kTipo, .label = QStringLiteral("Tipo"), .kind = K::Choice, .column = QStringLiteral("ios_tipo"),
         .param = QStringLiteral(":p_tipo"), .items = {QStringLiteral("D - DEFEITO"), QStringLiteral("S - SOLUÇÃO")},
         .storedChars = 1, .unmatchedItem = kSolucao},
        {.name = kItemSol, .label = QStringLiteral("Item p/ solução"), .kind = K::Integer,
         .column = QStringLiteral("ios_item"), .maxLength = 6, .allowNegative = false},
        {.name = kNroRm, .label = QStringLiteral("Número RM"), .kind = K::Integer,
         .column = QStringLiteral("ios_nro_rm"), .param = QStringLiteral(":p_nro_rm"), .maxLength = 8,
         .allowNegative = false},
        {.name = QStringLiteral("t_ano_rm"), .label = QStringLiteral("Ano RM"), .kind = K::Integer,
         .column = QStringLiteral("ios_ano_rm"), .param = QStringLiteral(":p_ano_rm"), .maxLength = 4,
         .allowNegative = false},
        {.name = QStringLiteral("t_item_rm"), .label = QStringLiteral("Item RM"), .kind = K::Integer,
         .column = QStringLiteral("ios_item_rm"), .param = QStringLiteral(":p_item_rm"), .maxLength = 6,
         .allowNegative = false},
        {.name = kDescr, .label = QStringLiteral("Descrição"), .kind = K::Memo, .column = QStringLiteral("ios_descr"),
         .param = QStringLiteral(":p_descr"), .maxLength = 200, .span = 2},
    };
    d.panelColumns = 2;
    d.firstField = kTipo;
    d.insertQuestion = QStringLiteral("Confirma a inclusão do novo item da Ordem de Serviço.");
    d.alterQuestion = QStringLiteral("Confirma a alteração do item da Ordem de Serviço.");
    d.deleteQuestion = QStringLiteral("Confirma a exclusão do item da Ordem de Serviço.");
    d.insertDuringAlter = QStringLiteral("O sistema está em modo de inserção ou alteração, cancele primeiro.");
    // One message serves both refusals.
    d.alterDuringInsert = d.insertDuringAlter;
    d.nothingToAlter = QStringLiteral("Não possui nenhum item carregado para alteração.");
    d.buttonSuffix = QStringLiteral("i");
    return d;
}

// Type changes are watched from the start, and itemCleared sets the opening state: a defect.
OrdServItens::OrdServItens(const RegistryEnvironment &environment, QWidget *parent)
    : ItemsPage(descritor(), environment, *environment.transacao, parent)
{
    if (auto *tipo = qobject_cast<QComboBox *>(campo("t_tipo")))
        connect(tipo, &QComboBox::currentIndexChanged, this, [this] { tipoMudou(); });
    itemCleared();
}

QWidget *OrdServItens::campo(const char *name) const
{
    return panel().field(QString::fromLatin1(name));
}

qint64 OrdServItens::numero(const char *name) const
{
    return panel().integer(QString::fromLatin1(name));
}

bool OrdServItens::solucao() const
{
    return panel().itemIndex(kTipo) == kSolucao;
}

void OrdServItens::tipoMudou()
{
    // Only a solution names the defect it solves; a defect's number is allocated.
    campo("t_item_sol")->setEnabled(modo() == u'I' && solucao());
}

// The insert starts first, then the type is set to defect and locked; tipoMudou then disables the
// solution field.
void OrdServItens::primeiroDefeito()
{
    startInsert();
    panel().setItemIndex(kTipo, kDefeito);
    campo("t_tipo")->setEnabled(false);
    tipoMudou();
    campo("t_nro_rm")->setFocus();
}

// The row is not read: the panel already holds its type, from which tipoMudou sets the solution
// field.
void OrdServItens::itemShown(const RegistryRow &row)
{
    Q_UNUSED(row);
    tipoMudou();
}

// A cleared item goes back to defect, with the type editable only in insert mode.
void OrdServItens::itemCleared()
{
    panel().setItemIndex(kTipo, kDefeito);
    campo("t_tipo")->setEnabled(modo() == u'I');
    tipoMudou();
}

Bindings OrdServItens::insertKeyParts() const
{
    // A defect's number is allocated among the defects; a solution keeps its defect's.
    if (!solucao())
        return {};
    // Example: a solution typed for item 2 returns :p_item = 2, the number of its defect.
    return {{QStringLiteral(":p_item"), numero("t_item_sol")}};
}

// With no row selected nothing is added; the type comes from the grid's model, not from the panel.
Bindings OrdServItens::currentKeyParts() const
{
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid())
        return {};
    return {{QStringLiteral(":p_tipo"), model().row(current.row()).text(QStringLiteral("ios_tipo"))}};
}

// editor().itemKey gives this order's key with the given item number; only a row of type 'D'
// counts, so a solution must name an existing defect.
bool OrdServItens::defeitoExiste(qint64 item)
{
    const Bindings key = editor().itemKey(item);
    Query q(*environment().transacao,
            QStringLiteral("select ios_item from vkl_itens_ord_serv where ios_empr = :p_empr and ios_ano = :p_ano and "
                           "ios_nro = :p_nro and ios_item = :p_item and ios_tipo = 'D'"));
    for (const auto &[param, value] : key)
        q.bind(param, value);
    q.exec();
    return q.next();
}

// The requisition line is matched on year, number and sequence from the three RM fields.
bool OrdServItens::requisicaoExiste() const
{
    Query q(*environment().transacao,
            QStringLiteral("select ise_num from itens_solicitacao_entrada where ise_ano = :p_ano and ise_num = :p_num "
                           "and ise_seq = :p_seq"));
    q.bind(QStringLiteral(":p_ano"), numero("t_ano_rm"))
        .bind(QStringLiteral(":p_num"), numero("t_nro_rm"))
        .bind(QStringLiteral(":p_seq"), numero("t_item_rm"))
        .exec();
    return q.next();
}

// A zero item means none was typed; both failures bring the focus back to the solution field.
bool OrdServItens::defeitoValido()
{
    const auto recusa = [this](const QString &message) {
        dialogs().information(message, environment().titulo);
        campo("t_item_sol")->setFocus();
        return false;
    };
    const qint64 item = numero("t_item_sol");
    if (item == 0)
        return recusa(QStringLiteral("Item para solução deve ser informado."));
    if (!defeitoExiste(item))
        return recusa(QStringLiteral("Item não está cadastrado, verifique na lista acima."));
    return true;
}

bool OrdServItens::validarItemExtra()
{
    const auto recusa = [this](const QString &message, const char *name) {
        dialogs().information(message, environment().titulo);
        campo(name)->setFocus();
        return false;
    };
    // An index below zero means no type is chosen; a description of spaces counts as empty.
    if (panel().itemIndex(kTipo) < 0)
        return recusa(QStringLiteral("Tipo deve ser informado."), "t_tipo");
    if (panel().value(kDescr).trimmed().isEmpty())
        return recusa(QStringLiteral("A descrição deve ser informada."), "t_descr");
    // The defect number is checked only on insert, as type and number are locked in alteration.
    if (modo() == u'I' && solucao() && !defeitoValido())
        return false;
    // A requisition number of 0 means none, so only a positive one is looked up.
    if (numero("t_nro_rm") > 0 && !requisicaoExiste())
        return recusa(QStringLiteral("Item da requisição de materiais não está cadastrado."), "t_nro_rm");
    return true;
}

void OrdServItens::fieldEntered(QWidget *field)
{
    // Early warnings as the clerk moves on; saving checks both again.
    if (modo() == u'I' && solucao() && field == campo("t_nro_rm")) {
        // The result is not used here: the message and the focus are the warning.
        defeitoValido();
    } else if (field == campo("t_descr") && numero("t_nro_rm") > 0 && !requisicaoExiste()) {
        dialogs().information(QStringLiteral("Item da requisição de materiais não está cadastrado."),
                              environment().titulo);
        campo("t_nro_rm")->setFocus();
    }
}

void OrdServItens::modeChanged(QChar modo)
{
    // Type and number make the item's key: they are chosen on an insert only.
    campo("t_tipo")->setEnabled(modo == u'I');
    tipoMudou();
}

} // namespace zedera::workshop
