/*
 * Builds the maintenance-entry window of one vehicle on VehicleRecordWindow. The constructor adds
 * the items page (a ManutItens with a label naming the vehicle), the print button and the search
 * panel. The overrides tie an entry's life to its items through three flags carried between the
 * framework's callbacks. m_gravou, set by alongside on every write, tells vehicleShown that the
 * vehicle was read again rather than loaded. m_veiculoCarregado lets recordShown start a first
 * entry for a freshly loaded vehicle that has none. m_entradaNova sends a just-inserted entry to
 * its items page. windowKey routes keys to the items page while it is in front.
 */
#include "movements/manutencao/TF_Cad_Movto_Manut.h"

#include "movements/manutencao/ManutImpressao.h"
#include "movements/manutencao/ManutItens.h"
#include "movements/manutencao/ManutRegras.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/widgets/NumericEdit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace zedera::movements {

using namespace zedera::registry;

TF_Cad_Movto_Manut::TF_Cad_Movto_Manut(const RegistryEnvironment &environment, QWidget *parent)
    : VehicleRecordWindow(describe(), environment, parent)
{
    m_itens = new ManutItens(environment, notebook());
    // The vehicle stays in sight on the items page.
    m_veiculoItens = new QLabel(m_itens);
    m_veiculoItens->setObjectName(QStringLiteral("lb_veiculo_itens"));
    // Index 0 puts the vehicle label above the page's own widgets.
    static_cast<QBoxLayout *>(m_itens->layout())->insertWidget(0, m_veiculoItens);
    notebook()->addTab(m_itens, QStringLiteral("M a n u t e n ç ã o  d o s  Itens"));
    // itemsChanged re-reads the entry so its total, summed by the database, is current. finished
    // returns to the header page.
    connect(m_itens, &ItemsPage::itemsChanged, this, [this] { itensMudaram(); });
    connect(m_itens, &ItemsPage::finished, this, [this] { voltarAoCabecalho(); });

    m_impressora = new TextPrinter(this);
    m_impressora->setObjectName(QStringLiteral("Impr_Manut"));
    // Without pn_botoes there is no print button; m_imprimir stays null and modeChanged skips it.
    if (QWidget *botoes = control(QStringLiteral("pn_botoes"))) {
        m_imprimir = new QPushButton(QStringLiteral("&Imprimir"), botoes);
        m_imprimir->setObjectName(QStringLiteral("b_imprimir"));
        m_imprimir->setAutoDefault(false);
        botoes->layout()->addWidget(m_imprimir);
        connect(m_imprimir, &QPushButton::clicked, this, [this] { guardAction([this] { imprimir(); }); });
    }
    montarPesquisa();
    resize(860, 620);
    // The print button was made after the window's start, so the mode rule is applied once for the
    // starting mode.
    modeChanged(modo());
}

TF_Cad_Movto_Manut::~TF_Cad_Movto_Manut() = default;

QWidget *TF_Cad_Movto_Manut::campo(const char *name) const
{
    return panel().field(QString::fromLatin1(name));
}

bool TF_Cad_Movto_Manut::naPaginaDeItens() const
{
    return notebook()->currentWidget() == m_itens;
}

void TF_Cad_Movto_Manut::vehicleShown(const RegistryRow &vehicle)
{
    // ve_pertence counts from 1 into pertences, so 2 shows pertences.at(1). A value out of range
    // shows an empty text.
    const int pertence = int(vehicle.integer(QStringLiteral("ve_pertence")));
    const QStringList &pertences = fleet::TF_Cad_Veic::pertences();
    m_veiculoItens->setText(QStringLiteral("Veículo: %1 - %2 - %3 - %4")
                                .arg(vehicle.text(QStringLiteral("ve_nro")), vehicle.text(QStringLiteral("ve_modelo")),
                                     vehicle.text(QStringLiteral("ve_marca")),
                                     pertence >= 1 && pertence <= pertences.size() ? pertences.at(pertence - 1)
                                                                                   : QString()));
    // After a save the vehicle is read again; that is no loading (the last entry deleted leaves
    // the window browsing).
    m_veiculoCarregado = !std::exchange(m_gravou, false);
}

void TF_Cad_Movto_Manut::recordShown(const RegistryRow &row)
{
    // The flag is cleared by every record shown. So only the first record after loading can start
    // an insert: none found, browsing, and a vehicle loaded.
    if (std::exchange(m_veiculoCarregado, false) && row.isEmpty() && modo() == u'N' && vehicleLoaded()) {
        m_itens->setHeader({});
        startInsert();
        return;
    }
    const Bindings chave = row.isEmpty() ? Bindings() : keyOf(row);
    // The same entry read again (its total after an item) keeps the items page as it stands.
    if (chave != m_itens->editor().header())
        m_itens->setHeader(chave);
    // m_entradaNova is set by alongside for an insert. The entry shown after that insert opens its
    // items page.
    if (m_entradaNova && !row.isEmpty()) {
        m_entradaNova = false;
        // A new entry goes on to its first item.
        abrirItens();
        m_itens->startInsert();
    }
}

void TF_Cad_Movto_Manut::startInsert()
{
    // Clears a flag left by an earlier insert that was never shown, so it cannot open the items of
    // this one.
    m_entradaNova = false;
    VehicleRecordWindow::startInsert();
    panel().setItemIndex(QStringLiteral("t_situa"), 0);
    panel().setItemIndex(QStringLiteral("t_tipo"), 0);
    panel().setItemIndex(QStringLiteral("t_serv_terc"), 1);
    // The vehicle's standard driver is proposed.
    panel().setFieldValue(QStringLiteral("t_motorista"), vehicle().value(QStringLiteral("ve_motorista_padrao")));
    panel().setFieldValue(QStringLiteral("t_nome_mot"), vehicle().value(QStringLiteral("mo_nome")));
    panel().setFieldValue(QStringLiteral("t_apelido_mot"), vehicle().value(QStringLiteral("mo_apelido")));
    // Focus goes to the driver field.
    campo("t_motorista")->setFocus();
}

bool TF_Cad_Movto_Manut::validate()
{
    auto existe = [this](const char *sql, const QVariant &codigo) {
        Query q(connection(), QString::fromLatin1(sql));
        q.bind(QStringLiteral(":p_cod"), codigo).exec();
        return q.next();
    };
    auto vazio = [this](const char *name) { return panel().value(QString::fromLatin1(name)).trimmed().isEmpty(); };
    auto data = [this](const char *name) { return panel().boundValue(QString::fromLatin1(name)).toDate(); };
    auto hora = [this](const char *name) { return panel().boundValue(QString::fromLatin1(name)).toTime(); };

    // Checks run in screen order and stop at the first refusal, which focuses the offending field.
    if (vazio("t_motorista"))
        return refuse(QStringLiteral("Código do motorista deve ser informado."), campo("t_motorista"));
    if (!existe("select mo_cod from vkl_motoristas where mo_cod = :p_cod", panel().boundValue(QStringLiteral("t_motorista"))))
        return refuse(QStringLiteral("Código do motorista não está cadastrado."), campo("t_motorista"));

    const QDate entrada = data("t_dt_entr");
    const QDate saida = data("t_dt_saida");
    if (!entrada.isValid())
        return refuse(QStringLiteral("Data de entrada não é valida, deve ser preenchida corretamente."), campo("t_dt_entr"));
    if (!saida.isValid())
        return refuse(QStringLiteral("Data de saída não é valida, deve ser preenchida corretamente."), campo("t_dt_saida"));
    if (saida < entrada)
        return refuse(QStringLiteral("Data de saída não pode ser menor que a data de entrada."), campo("t_dt_saida"));

    const QTime horaEntrada = hora("t_hr_entr");
    const QTime horaSaida = hora("t_hr_saida");
    if (!horaEntrada.isValid())
        return refuse(QStringLiteral("Hora de entrada esta inválida, deve ser preenchida corretamente."), campo("t_hr_entr"));
    if (!horaSaida.isValid())
        return refuse(QStringLiteral("Hora de saída esta inválida, deve ser preenchida corretamente."), campo("t_hr_saida"));
    // The hours are compared only on the same day. For example, entry 14:00 and exit 09:00 is
    // refused on one date but accepted across two.
    if (saida == entrada && horaSaida < horaEntrada)
        return refuse(QStringLiteral("Hora de saída não pode ser menor que a de entrada, quando as datas forem iguais."),
                      campo("t_hr_saida"));

    // The duration is always the one the moments give, whatever was typed.
    if (auto *horas = qobject_cast<DecimalEdit *>(campo("t_hrs_manut")))
        horas->setValue(horasManutencao(entrada, horaEntrada, saida, horaSaida).value_or(Decimal()));

    if (vazio("t_causa"))
        return refuse(QStringLiteral("Código da causa da manutenção deve ser informado."), campo("t_causa"));
    if (!existe("select cm_cod from vkl_causa_manut where cm_cod = :p_cod", panel().boundValue(QStringLiteral("t_causa"))))
        return refuse(QStringLiteral("Código da causa da manutenção não está cadastrado."), campo("t_causa"));

    // A blank supplier becomes 0, which is then checked like any code. It passes only if
    // fornecedores has a row for 0.
    if (vazio("t_forn"))
        panel().setFieldValue(QStringLiteral("t_forn"), 0);
    if (!existe("select fo_cod from fornecedores where fo_cod = :p_cod", panel().boundValue(QStringLiteral("t_forn"))))
        return refuse(QStringLiteral("Código do fornecedor não está cadastrado."), campo("t_forn"));
    return true;
}

void TF_Cad_Movto_Manut::alongside(Connection &connection, QChar operation, const Bindings &key)
{
    Q_UNUSED(connection);
    Q_UNUSED(key);
    // The entry's items go with a deleted entry by the database's own rule, in this transaction.
    m_entradaNova = operation == u'I';
    m_gravou = true;
}

void TF_Cad_Movto_Manut::modeChanged(QChar modo)
{
    // Printing is offered only while browsing.
    if (m_imprimir)
        m_imprimir->setEnabled(modo == u'N');
}

void TF_Cad_Movto_Manut::abrirItens()
{
    notebook()->setCurrentWidget(m_itens);
    m_itens->enter();
}

void TF_Cad_Movto_Manut::voltarAoCabecalho()
{
    // Page 0 is the entry's header.
    notebook()->setCurrentIndex(0);
    vehicleNumberEdit()->setFocus();
}

void TF_Cad_Movto_Manut::itensMudaram()
{
    // The total the database recounted, on the same entry.
    if (!current().isEmpty())
        showRecord(readRecord(keyOf(current())));
}

void TF_Cad_Movto_Manut::done(int result)
{
    // An item being typed or altered is finished or cancelled first, as an entry is.
    if (m_itens->modo() != u'N')
        return;
    VehicleRecordWindow::done(result);
}

void TF_Cad_Movto_Manut::imprimir()
{
    // The same guard as the button's, since imprimir is also public.
    if (modo() != u'N' || current().isEmpty())
        return;
    ManutImpressao impressao(*m_impressora, environment());
    impressao.imprimir(connection(), keyOf(current()));
}

bool TF_Cad_Movto_Manut::windowKey(QWidget *target, QKeyEvent *event)
{
    const int key = event->key();
    if (naPaginaDeItens()) {
        // The items page answers its own keys; the entry's keys do nothing there.
        if (m_itens->handleKey(target, event))
            return true;
        // F3, F4 and F5 are swallowed so the entry's insert, alter and items actions do not run
        // under the items page.
        return key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F5;
    }
    // Enter inside the visible search panel searches instead of reaching the framework.
    if (m_pesquisa->isVisible() && m_pesquisa->isAncestorOf(focusWidget())
        && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        localizar();
        return true;
    }
    switch (key) {
    case Qt::Key_F3:
        if (modo() == u'A')
            return !refuse(QStringLiteral("ATENÇÃO: O sistema esta em modo de alteração, cancele primeiro."), nullptr);
        // In 'I' F3 is consumed so the insert under way is not restarted. In 'N' it returns false,
        // leaving F3 to the framework; F4 works the same for 'A'.
        return modo() == u'I'; // an insert already under way goes on
    case Qt::Key_F4:
        if (modo() == u'I')
            return !refuse(QStringLiteral("ATENÇÃO: O sistema esta em modo de inserção, cancele primeiro."), nullptr);
        return modo() == u'A';
    case Qt::Key_F6:
        pesquisar();
        return true;
    case Qt::Key_F5:
        if (modo() != u'N')
            return !refuse(descriptor().busyMessage, nullptr);
        // F5 needs a browsing window and an entry shown.
        if (current().isEmpty())
            return !refuse(QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para manutenção dos itens."), nullptr);
        abrirItens();
        return true;
    default:
        return false;
    }
}

} // namespace zedera::movements
