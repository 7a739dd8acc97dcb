#include "workshop/lubrificacao/TF_Cad_Lubrif.h"

#include "workshop/lubrificacao/LubrifItens.h"
#include "workshop/lubrificacao/TF_Loc_Lubrif.h"

#include "fleet/veiculos/TF_Cad_Veic.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DisplayRules.h"
#include "registry/framework/ItemsPage.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"

#include <QLabel>
#include <QLineEdit>

namespace zedera::workshop {

using namespace zedera::registry;

namespace {

// Inner joins with vehicles and drivers: a record whose vehicle or driver code has no matching row
// comes back empty, and carregar then treats it as absent.
const QString kCab = QStringLiteral(
    "select vkl_cad_lub.*, ve_nro, ve_modelo, ve_pertence, mo_nome, mo_apelido from vkl_cad_lub, vkl_veiculos, "
    "vkl_motoristas where cl_ano = :p_ano and cl_nro = :p_nro and cl_compl = :p_compl and cl_veic = ve_cod and "
    "cl_motorista = mo_cod");

// Only the number is allocated, as the year's highest plus one whatever the complement: with 41-A
// and 41-B on file, a new record gets 42.
KeyDescription chaveDoRegistro()
{
    return {.parts = {{.column = QStringLiteral("cl_ano"), .param = QStringLiteral(":p_ano")},
                      {.column = QStringLiteral("cl_nro"), .param = QStringLiteral(":p_nro")},
                      {.column = QStringLiteral("cl_compl"), .param = QStringLiteral(":p_compl")}},
            .allocated = QStringLiteral(":p_nro"),
            .next = QStringLiteral("select max(cl_nro) + 1 as proximo from vkl_cad_lub where cl_ano = :p_ano")};
}

// The insert names no columns, so its seven parameters follow the table's column order: year,
// number, complement, vehicle, driver, date, odometer. The update never changes the three key
// columns.
RecordStatements escritas()
{
    return {
        .insert = QStringLiteral("insert into vkl_cad_lub values(:p_ano, :p_nro, :p_compl, :p_veic, :p_motorista, "
                                 ":p_data, :p_km)"),
        .update = QStringLiteral("update vkl_cad_lub set cl_veic = :p_veic, cl_motorista = :p_motorista, cl_data = "
                                 ":p_data, cl_km = :p_km where cl_ano = :p_ano and cl_nro = :p_nro and cl_compl = "
                                 ":p_compl"),
        .remove = QStringLiteral("delete from vkl_cad_lub where cl_ano = :p_ano and cl_nro = :p_nro and cl_compl = "
                                 ":p_compl"),
    };
}

} // namespace

RegistryDescriptor TF_Cad_Lubrif::describe()
{
    using K = FieldKind;
    RegistryDescriptor d;
    d.className = QStringLiteral("TF_Cad_Lubrif");
    d.caption = QStringLiteral("G.K - Cadastro de Lubrificação");
    d.transaction = Transaction::Transacao;
    d.codeTyped = false;
    d.panelColumns = 3;
    // Number and complement bind no parameter because the key is bound from m_chave. The vehicle
    // field shows ve_nro, while the saved cl_veic comes from m_veiculo through valores.
    d.fields = {
        {.name = "t_nro", .label = "Número", .kind = K::Digits, .column = "cl_nro", .maxLength = 8},
        {.name = "t_compl", .label = "Compl.", .column = "cl_compl", .maxLength = 1},
        {.name = "t_data", .label = "Data requerida", .kind = K::Date, .column = "cl_data", .param = ":p_data"},
        {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .column = "ve_nro", .maxLength = 6,
         .digitsOnly = false,
         .lookup = {.statement = "select ve_modelo from vkl_veiculos where ve_nro = :p_cod",
                    .descriptionField = "t_mod_veic",
                    .absentMessage = "Código do veículo não está cadastrado.",
                    .picker = &fleet::TF_Cad_Veic::escolherNumero}},
        {.name = "t_mod_veic", .kind = K::Display, .column = "ve_modelo", .beside = true},
        {.name = "t_pertence", .kind = K::Display, .column = "ve_pertence", .beside = true,
         .display = numberedItemRule({"01 - Empresa", "02 - Terceiros", "03 - Equipamentos"})},
        {.name = "t_km", .label = "Kilometragem", .kind = K::Integer, .column = "cl_km", .param = ":p_km",
         .maxLength = 10, .allowNegative = false},
        {.name = "t_motorista", .label = "Motorista", .kind = K::Lookup, .column = "cl_motorista",
         .param = ":p_motorista", .maxLength = 6,
         .lookup = {.statement = "select mo_nome, mo_apelido from vkl_motoristas where mo_cod = :p_cod",
                    .descriptionField = "t_nome_motorista",
                    .absentMessage = "Código do motorista não está cadastrado.",
                    .picker = &pickFromRegistry<TF_Cad_Motorista>}},
        {.name = "t_nome_motorista", .kind = K::Display, .column = "mo_nome", .beside = true},
        {.name = "t_apelido_motorista", .kind = K::Display, .column = "mo_apelido", .beside = true},
    };
    return d;
}

// The window opens in N mode with the focus on the number, so nothing is loaded until the focus
// reaches the date.
TF_Cad_Lubrif::TF_Cad_Lubrif(const RegistryEnvironment &environment, QWidget *parent)
    : HeaderItemsWindow(describe(), chaveDoRegistro(), escritas(), environment,
                        QStringLiteral("F3 - Inserir   ---   F5 -> Manutenção dos itens"), parent)
{
    m_itens = new LubrifItens(environment, this);
    setItemsPage(m_itens);
    setKeyFields({QStringLiteral("t_nro"), QStringLiteral("t_compl")});
    setModo(u'N');
    campo("t_nro")->setFocus();
}

TF_Cad_Lubrif::~TF_Cad_Lubrif() = default;

// Undoes every tie to a record: panel, key, loaded row, vehicle code, the items page's header (an
// empty key, so it lists nothing) and the strip.
void TF_Cad_Lubrif::limpar()
{
    panel().clear();
    m_chave.clear();
    m_registro = {};
    m_veiculo = 0;
    m_itens->setHeader({});
    faixa()->clear();
}

// Runs only in N mode, so returning to the date during an insert or alteration keeps the key
// already chosen. Example: number 15 with an empty complement gives the key (exercise, 15, "A");
// if that row exists it is loaded in mode A, otherwise the mode becomes I.
void TF_Cad_Lubrif::identificar()
{
    if (modo() != u'N')
        return;
    const qint64 nro = texto("t_nro").toLongLong();
    if (texto("t_compl").isEmpty())
        panel().setFieldValue(QStringLiteral("t_compl"), QStringLiteral("A"));
    // The year comes from the environment's exercise, not the panel, and the complement is
    // upper-cased so "a" and "A" name the same record.
    m_chave = {{QStringLiteral(":p_ano"), environment().exercicio},
               {QStringLiteral(":p_nro"), nro},
               {QStringLiteral(":p_compl"), texto("t_compl").toUpper()}};
    if (nro == 0) {
        setModo(u'I'); // numbered as it is saved
        return;
    }
    Query q(*environment().transacao, QStringLiteral("select cl_nro from vkl_cad_lub where cl_ano = :p_ano and cl_nro "
                                                     "= :p_nro and cl_compl = :p_compl"));
    bindParameters(q, m_chave);
    q.exec();
    if (!q.next()) {
        setModo(u'I');
        return;
    }
    carregar();
    setModo(u'A');
}

// Returns false when the key finds no row, leaving the items page without a header. On success the
// vehicle code and odometer come from the stored row, so later saves and item proposals start from
// what is on file.
bool TF_Cad_Lubrif::carregar()
{
    Query q(*environment().transacao, kCab);
    bindParameters(q, m_chave);
    q.exec();
    m_registro = q.next() ? RegistryRow::current(q) : RegistryRow();
    if (m_registro.isEmpty()) {
        m_itens->setHeader({});
        return false;
    }
    panel().show(m_registro);
    m_veiculo = m_registro.integer(QStringLiteral("cl_veic"));
    m_itens->setKmCabecalho(m_registro.integer(QStringLiteral("cl_km")));
    m_itens->setHeader(m_chave);
    faixa()->setText(QStringLiteral("Veículo: %1 - %2   ---   Número: %3 - %4   ---   Data: %5   ---   Kilometragem: %6")
                         .arg(m_registro.text(QStringLiteral("ve_nro")), m_registro.text(QStringLiteral("ve_modelo")),
                              m_registro.text(QStringLiteral("cl_nro")), m_registro.text(QStringLiteral("cl_compl")),
                              m_registro.value(QStringLiteral("cl_data")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                              m_registro.text(QStringLiteral("cl_km"))));
    return true;
}

bool TF_Cad_Lubrif::validar()
{
    if (!panel().boundValue(QStringLiteral("t_data")).toDate().isValid())
        return recusa(QStringLiteral("Data deve ser informada corretamente."), "t_data");
    // The latest record by date (then odometer).
    if (!confereVeiculo(m_veiculo, "t_km",
                        QStringLiteral("select cl_km from vkl_cad_lub where cl_ano >= :p_ano and cl_veic = :p_veic "
                                       "order by cl_data desc, cl_km desc rows 1"),
                        QStringLiteral("lubrificação")))
        return false;
    if (texto("t_motorista").isEmpty())
        return recusa(QStringLiteral("Código do motorista deve ser informado."), "t_motorista");
    Query mo(*environment().transacao, QStringLiteral("select mo_cod from vkl_motoristas where mo_cod = :p_cod"));
    mo.bind(QStringLiteral(":p_cod"), panel().boundValue(QStringLiteral("t_motorista"))).exec();
    if (!mo.next())
        return recusa(QStringLiteral("Código do motorista não está cadastrado."), "t_motorista");
    return true;
}

// The panel binds only fields that declare a parameter; the vehicle code is added here because the
// vehicle field holds the vehicle's number.
Bindings TF_Cad_Lubrif::valores() const
{
    Bindings v = panel().bindings();
    v << qMakePair(QStringLiteral(":p_veic"), QVariant(m_veiculo));
    return v;
}

// Saves only a new record: mode I, a key in hand, checks passed and the clerk's confirmation.
void TF_Cad_Lubrif::gravar()
{
    if (modo() != u'I' || m_chave.isEmpty() || !validar())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a inclusão da nova lubrificação."), true, environment().titulo))
        return;
    // The loop reads :p_nro from the key the insert returns and copies it to the panel, so an
    // allocated number becomes visible.
    m_chave = editor().insert(m_chave, valores(), [this](const Bindings &key, Bindings &values) {
        completarInclusao(key, values);
    });
    for (const auto &[param, value] : m_chave)
        if (param == u":p_nro")
            panel().setFieldValue(QStringLiteral("t_nro"), value);
    // The mode goes back to N before reloading; the items page then opens in insert so the first
    // item can be typed at once.
    setModo(u'N');
    carregar();
    mostrarItens();
    m_itens->startInsert();
}

void TF_Cad_Lubrif::alterar()
{
    if (modo() != u'A' || !validar())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a alteração da lubrificação atual."), true, environment().titulo))
        return;
    // Reloading refreshes the strip and the odometer held by the items page.
    editor().update(m_chave, valores());
    carregar();
    campo("t_data")->setFocus();
}

void TF_Cad_Lubrif::excluir()
{
    if (modo() != u'A')
        return;
    if (!dialogs().question(QStringLiteral("Confirma a exclusão da lubrificação atual."), true, environment().titulo))
        return;
    // The items go with the record, in its own transaction.
    editor().remove(m_chave, [](Connection &connection, const Bindings &key) {
        Query q(connection, QStringLiteral("delete from vkl_itens_cad_lub where icl_ano = :p_ano and icl_nro = :p_nro "
                                           "and icl_compl = :p_compl"));
        bindParameters(q, key);
        q.exec();
    });
    cancelar();
}

// Leaves no record loaded and the mode at N; also runs after a delete and when the items page
// finishes.
void TF_Cad_Lubrif::cancelar()
{
    limpar();
    setModo(u'N');
    campo("t_nro")->setFocus();
}

// When the items page is done, the header returns and is emptied, so the next record starts from
// its number.
void TF_Cad_Lubrif::itensFinalizados()
{
    mostrarCabecalho();
    cancelar();
}

// Returns true when the key is handled. A refusal returns the negation of recusa, which answers
// false, so a refused key is still consumed.
bool TF_Cad_Lubrif::teclaDoCabecalho(QWidget *target, int key)
{
    // F2 works only on the number field and never in mode A, so a loaded record's key is not
    // replaced under it.
    if (key == Qt::Key_F2 && target == campo("t_nro") && modo() != u'A') {
        // A record picked in the lookup: its number and complement, identified again in the
        // exercise as the focus enters the date.
        TF_Loc_Lubrif loc(*environment().transacao, environment().exercicio, this);
        dialogs().exec(loc);
        // An empty number means the lookup closed without a pick; the panel is left as it was.
        if (!loc.nroCapturado().isEmpty()) {
            panel().setFieldValue(QStringLiteral("t_nro"), loc.nroCapturado());
            panel().setFieldValue(QStringLiteral("t_compl"), loc.complCapturado());
        }
        return true;
    }
    if (key == Qt::Key_F3) {
        if (modo() != u'N')
            return !recusa(QStringLiteral("ATENÇÃO: O sistema está em modo de inserção ou alteração, cancele primeiro."),
                           nullptr);
        cancelar();
        return true;
    }
    if (key == Qt::Key_F5) {
        if (modo() == u'I')
            return !recusa(QStringLiteral("ATENÇÃO: O sistema está em modo de inserção, termine a inclusão do novo "
                                          "registro ou cancele."),
                           nullptr);
        if (modo() != u'A')
            return !recusa(QStringLiteral("ATENÇÃO: Não foi carregado nenhuma lubrificação para manutenção dos itens."),
                           nullptr);
        mostrarItens();
        m_itens->enter();
        return true;
    }
    return false;
}

void TF_Cad_Lubrif::entrouEm(QWidget *field)
{
    if (field == campo("t_data")) {
        identificar();
    } else if (field == campo("t_km")) {
        // The vehicle's ownership and its standard driver, proposed.
        Query q(*environment().transacao,
                QStringLiteral("select ve_modelo, ve_pertence, ve_motorista_padrao, mo_nome, mo_apelido from "
                               "vkl_veiculos, vkl_motoristas where ve_nro = :p_cod and ve_motorista_padrao = mo_cod"));
        // The join needs the vehicle's standard driver on file: an unknown vehicle number, or a
        // driver code with no row, returns nothing and the fields keep what they held. Column 0,
        // the model, is not used.
        q.bind(QStringLiteral(":p_cod"), texto("t_veic")).exec();
        if (q.next()) {
            panel().setFieldValue(QStringLiteral("t_pertence"), q.value(1));
            panel().setFieldValue(QStringLiteral("t_motorista"), q.value(2));
            panel().setFieldValue(QStringLiteral("t_nome_motorista"), q.value(3));
            panel().setFieldValue(QStringLiteral("t_apelido_motorista"), q.value(4));
        }
    }
}

void TF_Cad_Lubrif::saiuDe(QWidget *field)
{
    // An unknown vehicle number leaves m_veiculo at its earlier value, 0 after limpar.
    if (field == campo("t_veic")) {
        Query q(*environment().transacao, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_veic"));
        q.bind(QStringLiteral(":p_veic"), texto("t_veic")).exec();
        if (q.next())
            m_veiculo = q.value(0).toLongLong();
    } else if (field == campo("t_km")) {
        // The typed odometer goes to the items page at once, before the header is saved.
        m_itens->setKmCabecalho(panel().integer(QStringLiteral("t_km")));
    }
}

} // namespace zedera::workshop
