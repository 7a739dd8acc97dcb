/*
 * Edits the header of a service order, keyed by company, year and number, and hands the loaded
 * order to its items page. The window moves between modes 'N' (choosing an order), 'I' (inserting)
 * and 'A' (altering). Focus reaching t_motivo runs escolherOrdem, which picks 'I' or loads the
 * order with carregar and picks 'A'. gravar, alterar and excluir write through editor() using the
 * key from chave(), the values from valores(), and the statements of chaveDaOrdem and escritas.
 * m_veiculo holds the vehicle's internal code: saiuDe sets it from the typed fleet number, and
 * valores binds it as :p_veic.
 */
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"

#include "workshop/ordserv/OrdServItens.h"
#include "workshop/ordserv/TF_Loc_Ord_Serv.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NamedButton.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zedera::workshop {

using namespace zedera::registry;

namespace {

// Inner joins to company, driver, vehicle and cause: an order lacking any one of those rows
// returns nothing, and carregar then treats it as not found.
const QString kSelectOrdem = QStringLiteral(
    "select vkl_ord_serv.*, eu_nome, mo_nome, mo_apelido, ve_nro, ve_modelo, ve_pertence, cm_descr from vkl_ord_serv, "
    "vkl_empr_usu, vkl_motoristas, vkl_veiculos, vkl_causa_manut where os_empr = :p_empr and os_ano = :p_ano and "
    "os_nro = :p_nro and os_empr = eu_cod and os_motorista = mo_cod and os_veic = ve_cod and os_causa = cm_cod");

// The key's three parts, in the order chave() binds them. For example, 2026 orders numbered 1 and
// 2 plus a kept number 5 give 6 as the next number.
KeyDescription chaveDaOrdem()
{
    return {.parts = {{.column = QStringLiteral("os_empr"), .param = QStringLiteral(":p_empr")},
                      {.column = QStringLiteral("os_ano"), .param = QStringLiteral(":p_ano")},
                      {.column = QStringLiteral("os_nro"), .param = QStringLiteral(":p_nro")}},
            .allocated = QStringLiteral(":p_nro"),
            // Numbers run per year across the companies: the highest of the year's orders and of
            // the numbers kept for them (a deleted order's number is not given again).
            .next = QStringLiteral("select max(nro) + 1 as proximo from (select os_nro as nro from vkl_ord_serv "
                                   "where os_ano = :p_ano union all select nos_nro from vkl_numero_ord_serv where "
                                   "nos_ano = :p_ano) numeros")};
}

RecordStatements escritas()
{
    // The insert has no column list, so its seventeen parameters must follow the table's column
    // order. The reserve selects from Firebird's one-row rdb$database, and the casts give the bare
    // parameters a type. It inserts nothing when any company's order already holds that year and
    // number.
    return {
        .insert = QStringLiteral("insert into vkl_ord_serv values(:p_empr, :p_ano, :p_nro, :p_motorista, :p_dt_requer, "
                                 ":p_hr_requer, :p_veic, :p_km_requer, :p_tipo_def, :p_dt_entr, :p_dt_sai, :p_hr_entr, "
                                 ":p_hr_sai, :p_causa, :p_mecanico, :p_obs, :p_motivo)"),
        // The key holds the company, the number is the year's: the number is kept per year so that
        // an order of another company saved at the same moment with it collides here. A number
        // another company's order already holds (stored before the numbers were kept) is in use too.
        .reserve = QStringLiteral("insert into vkl_numero_ord_serv (nos_ano, nos_nro) select cast(:p_ano as integer), "
                                  "cast(:p_nro as integer) from rdb$database where not exists (select 1 from "
                                  "vkl_ord_serv where os_ano = :p_ano and os_nro = :p_nro)"),
        .update = QStringLiteral(
            "update vkl_ord_serv set os_motorista = :p_motorista, os_dt_requer = :p_dt_requer, os_hr_requer = "
            ":p_hr_requer, os_veic = :p_veic, os_km_requer = :p_km_requer, os_tipo_def = :p_tipo_def, os_dt_entr = "
            ":p_dt_entr, os_dt_sai = :p_dt_sai, os_hr_entr = :p_hr_entr, os_hr_sai = :p_hr_sai, os_causa = :p_causa, "
            "os_mecanico = :p_mecanico, os_obs = :p_obs, os_motivo = :p_motivo where os_empr = :p_empr and os_ano = "
            ":p_ano and os_nro = :p_nro"),
        .remove = QStringLiteral("delete from vkl_ord_serv where os_empr = :p_empr and os_ano = :p_ano and os_nro = "
                                 ":p_nro"),
    };
}

// Matches the company pick-list item text, which chave() reads back with left(6). Code 2 with name
// "SAAE " gives "000002 - SAAE".
QString empresaTexto(const QVariant &codigo, const QString &nome)
{
    return QStringLiteral("%1 - %2").arg(codigo.toLongLong(), 6, 10, QLatin1Char('0')).arg(nome.trimmed());
}

// Every company row, in whatever order the database returns them, since there is no order by; this
// list becomes the items of t_empr.
QStringList empresas(Connection &connection)
{
    Query q(connection, QStringLiteral("select * from vkl_empr_usu"));
    q.exec();
    QStringList items;
    while (q.next())
        items << empresaTexto(q.value(QStringLiteral("eu_cod")), q.value(QStringLiteral("eu_nome")).toString());
    return items;
}

} // namespace

// The company list is read once, here; companies added later only appear in a new window. The
// window starts in 'N' with the first company chosen, so the key always has a company whenever any
// exist.
TF_Cad_Ord_Serv::TF_Cad_Ord_Serv(const RegistryEnvironment &environment, QWidget *parent)
    : HeaderItemsWindow(describe(empresas(*environment.transacao)), chaveDaOrdem(), escritas(), environment,
                        QStringLiteral("F3 - Inserir   ---   F5 -> Manutenção dos itens"), parent)
{
    m_itens = new OrdServItens(environment, this);
    setItemsPage(m_itens);
    setKeyFields({QStringLiteral("t_empr"), QStringLiteral("t_nro"), QStringLiteral("t_ano")});
    setModo(u'N');
    if (auto *empr = qobject_cast<QComboBox *>(campo("t_empr")); empr && empr->count() > 0)
        empr->setCurrentIndex(0);
    campo("t_empr")->setFocus();
}

TF_Cad_Ord_Serv::~TF_Cad_Ord_Serv() = default;

// Resets the panel and the resolved vehicle together, so a cleared form never binds a stale
// :p_veic.
void TF_Cad_Ord_Serv::limpar()
{
    panel().clear();
    m_veiculo = 0;
    if (auto *empr = qobject_cast<QComboBox *>(campo("t_empr")); empr && empr->count() > 0)
        empr->setCurrentIndex(0);
}

// Empty fields convert to 0. A company item "000002 - SAAE" gives :p_empr 2.
Bindings TF_Cad_Ord_Serv::chave() const
{
    return {{QStringLiteral(":p_empr"), texto("t_empr").left(6).toLongLong()},
            {QStringLiteral(":p_ano"), texto("t_ano").toLongLong()},
            {QStringLiteral(":p_nro"), texto("t_nro").toLongLong()}};
}

// The panel binds no vehicle, because t_veic shows the fleet number and has no parameter; the
// stored code comes from m_veiculo instead.
Bindings TF_Cad_Ord_Serv::valores() const
{
    Bindings v = panel().bindings();
    v << qMakePair(QStringLiteral(":p_veic"), QVariant(m_veiculo));
    return v;
}

// Acts only in 'N', so focus returning to t_motivo while inserting or altering does nothing. An
// empty year defaults to the exercise year, and any length other than four is refused. An empty
// number means insert. A number that matches no order also means insert, with that number as
// typed.
void TF_Cad_Ord_Serv::escolherOrdem()
{
    if (modo() != u'N')
        return;
    auto *ano = qobject_cast<QLineEdit *>(campo("t_ano"));
    if (texto("t_ano").isEmpty())
        ano->setText(QString::number(environment().exercicio));
    if (texto("t_ano").size() != 4) {
        recusa(QStringLiteral("Ano deve ter quatro digitos."), "t_ano");
        return;
    }
    if (texto("t_nro").isEmpty()) {
        setModo(u'I'); // numbered as it is saved
        return;
    }
    Query q(*environment().transacao, QStringLiteral("select os_nro from vkl_ord_serv where os_empr = :p_empr and os_ano = "
                                             ":p_ano and os_nro = :p_nro"));
    bindParameters(q, chave());
    q.exec();
    if (!q.next()) {
        setModo(u'I');
        return;
    }
    carregar(chave());
    setModo(u'A');
}

// m_ordem is left empty when no row comes back; the items page then loses its header and the call
// returns false. Otherwise the panel, company item, vehicle code, items header and banner are all
// refreshed from the one joined row.
bool TF_Cad_Ord_Serv::carregar(const Bindings &key)
{
    Query q(*environment().transacao, kSelectOrdem);
    bindParameters(q, key);
    q.exec();
    m_ordem = q.next() ? RegistryRow::current(q) : RegistryRow();
    if (m_ordem.isEmpty()) {
        m_itens->setHeader({});
        return false;
    }
    panel().show(m_ordem);
    // The company as its item, found by its code.
    if (auto *empr = qobject_cast<QComboBox *>(campo("t_empr")))
        empr->setCurrentIndex(empr->findText(empresaTexto(m_ordem.value(QStringLiteral("os_empr")),
                                                          m_ordem.text(QStringLiteral("eu_nome")))));
    m_veiculo = m_ordem.integer(QStringLiteral("os_veic"));
    m_itens->setHeader(key);
    mostrarFaixa();
    return true;
}

// With an order loaded the banner reads like "000001 - PREFEITURA   ---   2/2026   ---
// PREVENTIVA". Any motivo other than "P", blank included, shows CORRETIVA.
void TF_Cad_Ord_Serv::mostrarFaixa()
{
    if (m_ordem.isEmpty()) {
        faixa()->clear();
        return;
    }
    const QString motivo = m_ordem.text(QStringLiteral("os_motivo")) == u"P" ? QStringLiteral("PREVENTIVA")
                                                                              : QStringLiteral("CORRETIVA");
    faixa()->setText(QStringLiteral("%1   ---   %2/%3   ---   %4")
                         .arg(empresaTexto(m_ordem.value(QStringLiteral("os_empr")),
                                           m_ordem.text(QStringLiteral("eu_nome"))),
                              m_ordem.text(QStringLiteral("os_nro")), m_ordem.text(QStringLiteral("os_ano")), motivo));
}

bool TF_Cad_Ord_Serv::validar()
{
    // True when the statement returns any row for :p_cod.
    const auto existe = [this](const QString &sql, const QVariant &codigo) {
        Query q(*environment().transacao, sql);
        q.bind(QStringLiteral(":p_cod"), codigo).exec();
        return q.next();
    };
    // Checks run in the order of the fields, and each refusal names the field that failed.
    if (texto("t_empr").isEmpty())
        return recusa(QStringLiteral("Empresa deve ser informada."), "t_empr");
    if (texto("t_motivo").isEmpty())
        return recusa(QStringLiteral("Tipo da manutenção deve ser informado."), "t_motivo");
    if (texto("t_motorista").isEmpty())
        return recusa(QStringLiteral("Código do motorista deve ser informado."), "t_motorista");
    if (!existe(QStringLiteral("select mo_cod from vkl_motoristas where mo_cod = :p_cod"),
                panel().boundValue(QStringLiteral("t_motorista"))))
        return recusa(QStringLiteral("Código do motorista não está cadastrado."), "t_motorista");
    if (!panel().boundValue(QStringLiteral("t_dt_requer")).toDate().isValid())
        return recusa(QStringLiteral("Data requerida deve ser preenchida corretamente."), "t_dt_requer");
    if (!panel().boundValue(QStringLiteral("t_hr_requer")).toTime().isValid())
        return recusa(QStringLiteral("Hora requerida deve ser preenchida corretamente."), "t_hr_requer");

    // The latest order by the time it was asked for.
    if (!confereVeiculo(m_veiculo, "t_km_requer",
                        QStringLiteral("select os_km_requer from vkl_ord_serv where os_ano >= :p_ano and "
                                       "os_veic = :p_veic order by os_dt_requer desc, os_hr_requer desc rows 1"),
                        QStringLiteral("ordem de serviço")))
        return false;
    if (texto("t_tipo_def").isEmpty())
        return recusa(QStringLiteral("Tipo do defeito deve ser informado."), "t_tipo_def");
    // Each entry names a field, whether it holds a date or a time, and its refusal message.
    const struct {
        const char *campo;
        bool data;
        const char *mensagem;
    } momentos[] = {
        {"t_dt_entr", true, "Data de entrada deve ser preenchida corretamente."},
        {"t_hr_entr", false, "Hora de entrada deve ser preenchida corretamente."},
        {"t_dt_sai", true, "Data de saída deve ser preenchida corretamente."},
        {"t_hr_sai", false, "Hora de saída deve ser preenchida corretamente."},
    };
    for (const auto &m : momentos) {
        // Blank is allowed (the order has not come back yet); a day or time typed in part is not.
        QWidget *w = campo(m.campo);
        const auto *data = qobject_cast<const DateEdit *>(w);
        const auto *hora = qobject_cast<const TimeEdit *>(w);
        // A widget of another type than the entry expects counts as blank, so it is never refused.
        const bool vazio = m.data ? (!data || data->isBlank()) : (!hora || hora->isBlank());
        const bool valido = m.data ? (data && data->date().isValid()) : (hora && hora->time().isValid());
        if (!vazio && !valido)
            return recusa(QString::fromUtf8(m.mensagem), m.campo);
    }
    // An empty cause becomes 0 before the check, so the existence check then looks for cause 0 in
    // vkl_causa_manut.
    if (texto("t_causa").isEmpty())
        panel().setFieldValue(QStringLiteral("t_causa"), 0);
    if (!existe(QStringLiteral("select cm_cod from vkl_causa_manut where cm_cod = :p_cod"),
                panel().boundValue(QStringLiteral("t_causa"))))
        return recusa(QStringLiteral("Código da causa de manutenção não está cadastrado."), "t_causa");
    return true;
}

// Only an insert in progress that passes validation and is confirmed gets written. The callback
// receives the final key and may change the values before they are written.
void TF_Cad_Ord_Serv::gravar()
{
    if (modo() != u'I' || !validar())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a inclusão da nova Ordem de Serviço."), true, environment().titulo))
        return;
    // The returned bindings are the key as written, including the allocated :p_nro.
    const Bindings gravada = editor().insert(chave(), valores(), [this](const Bindings &key, Bindings &values) {
        completarInclusao(key, values);
    });
    // The number allocated shows in its field.
    for (const auto &[param, value] : gravada)
        if (param == u":p_nro")
            panel().setFieldValue(QStringLiteral("t_nro"), value);
    // The window returns to 'N' before reloading. A later visit to t_motivo therefore runs
    // escolherOrdem again, and it finds the order now present.
    setModo(u'N');
    carregar(gravada);
    // A new order goes on to its first item, a defect.
    mostrarItens();
    m_itens->primeiroDefeito();
}

// The key fields are not written, so the order keeps its company, year and number. Reloading
// refreshes the display columns of the joined tables. Focusing t_motivo in 'A' does not reload,
// because escolherOrdem acts only in 'N'.
void TF_Cad_Ord_Serv::alterar()
{
    if (modo() != u'A' || !validar())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a alteração da Ordem de Serviço."), true, environment().titulo))
        return;
    editor().update(chave(), valores());
    carregar(chave());
    campo("t_motivo")->setFocus();
}

// The callback gets the editor's connection and the key, so its delete shares the order's
// transaction.
void TF_Cad_Ord_Serv::excluir()
{
    if (modo() != u'A')
        return;
    if (!dialogs().question(QStringLiteral("Confirma a exclusão da Ordem de Serviço."), true, environment().titulo))
        return;
    // The items go with the order, in its own transaction: no item outlives its order.
    editor().remove(chave(), [](Connection &connection, const Bindings &key) {
        Query q(connection, QStringLiteral("delete from vkl_itens_ord_serv where ios_empr = :p_empr and ios_ano = "
                                           ":p_ano and ios_nro = :p_nro"));
        bindParameters(q, key);
        q.exec();
    });
    cancelar();
}

// limpar resets the fields. Clearing m_ordem before mostrarFaixa empties the banner, and the items
// page drops its header so no stale order can be opened with F5.
void TF_Cad_Ord_Serv::cancelar()
{
    limpar();
    m_ordem = {};
    m_itens->setHeader({});
    mostrarFaixa();
    setModo(u'N');
    campo("t_empr")->setFocus();
}

// Leaving the items page ends the order: back on the header, the form starts over empty.
void TF_Cad_Ord_Serv::itensFinalizados()
{
    mostrarCabecalho();
    cancelar();
}

// The items page is refused until an order is loaded; an order being inserted has none yet.
void TF_Cad_Ord_Serv::abrirItens()
{
    if (m_ordem.isEmpty()) {
        dialogs().information(QStringLiteral("Não possui nenhuma Ordem de Serviço carregada para manutenção dos "
                                             "itens."),
                              environment().titulo);
        return;
    }
    mostrarItens();
    m_itens->enter();
}

// The lookup shows orders of the window's exercise year. An empty capture means nothing was
// picked, and the fields stay as they were. Only the key is filled; the order loads later, when
// focus reaches t_motivo.
void TF_Cad_Ord_Serv::procurarOrdem()
{
    TF_Loc_Ord_Serv loc(*environment().transacao, environment().exercicio, this);
    dialogs().exec(loc);
    if (loc.codigoCapturado().isEmpty())
        return;
    if (auto *empr = qobject_cast<QComboBox *>(campo("t_empr")))
        empr->setCurrentIndex(empr->findText(loc.empresaCapturada()));
    panel().setFieldValue(QStringLiteral("t_nro"), loc.nroCapturado());
    panel().setFieldValue(QStringLiteral("t_ano"), loc.anoCapturado());
}

// Display fields beside the codes are refilled as focus passes on. Column 1 of each query is the
// nickname or the ownership.
void TF_Cad_Ord_Serv::entrouEm(QWidget *field)
{
    if (field == campo("t_motivo")) {
        escolherOrdem();
    } else if (field == campo("t_km_requer") || field == campo("t_dt_requer")) {
        // The nickname and the ownership beside their codes.
        Query mo(*environment().transacao, QStringLiteral("select mo_nome, mo_apelido from vkl_motoristas where mo_cod = :p_cod"));
        mo.bind(QStringLiteral(":p_cod"), panel().boundValue(QStringLiteral("t_motorista"))).exec();
        if (mo.next())
            panel().setFieldValue(QStringLiteral("t_apelido_motorista"), mo.value(1));
        if (field == campo("t_km_requer")) {
            Query ve(*environment().transacao, QStringLiteral("select ve_modelo, ve_pertence from vkl_veiculos where ve_nro = "
                                                      ":p_nro"));
            ve.bind(QStringLiteral(":p_nro"), texto("t_veic")).exec();
            if (ve.next())
                panel().setFieldValue(QStringLiteral("t_pertence"), ve.value(1));
        }
    }
}

// Leaving t_veic resolves the typed fleet number to the internal code stored as os_veic.
void TF_Cad_Ord_Serv::saiuDe(QWidget *field)
{
    if (field != campo("t_veic"))
        return;
    Query q(*environment().transacao, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
    q.bind(QStringLiteral(":p_nro"), texto("t_veic")).exec();
    // A number not registered leaves the code as it was; saving refuses it anyway.
    if (q.next())
        m_veiculo = q.value(0).toLongLong();
}

// Returning false leaves the key to the default handling. F3 is refused outside 'N'; recusa's
// result, which validar returns as a failure, is negated so the key still counts as handled. F2
// opens the lookup only from t_nro and never while altering, so a loaded order's key is not
// overwritten.
bool TF_Cad_Ord_Serv::teclaDoCabecalho(QWidget *target, int key)
{
    switch (key) {
    case Qt::Key_F3:
        if (modo() != u'N')
            return !recusa(QStringLiteral("O sistema está em modo de inserção ou alteração, cancele primeiro."), nullptr);
        cancelar();
        return true;
    case Qt::Key_F5:
        abrirItens();
        return true;
    case Qt::Key_F2:
        if (target != campo("t_nro") || modo() == u'A')
            return false;
        procurarOrdem();
        return true;
    default:
        return false;
    }
}

} // namespace zedera::workshop
