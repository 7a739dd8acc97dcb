#include "movements/framework/VehicleRecordWindow.h"

#include "fleet/veiculos/TF_Cad_Veic.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"

#include "platform/db/KeyAllocation.h"
#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/ButtonEdit.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zedera::movements {

using registry::RegistryRow;

namespace {

// Several reads as one short transaction. A statement run outside a transaction is a transaction
// of its own, and a server that writes with forced writes flushes its disk as each ends: a vehicle
// with its latest record, or the checks of a save, then cost one flush instead of one per statement.
// A fresh transaction sees every commit made before it began, as the single statements would.
class ReadTogether {
public:
    // m_own is true only when no transaction was already open. A ReadTogether inside an open
    // transaction therefore neither begins nor ends it.
    explicit ReadTogether(Connection &connection) : m_connection(connection), m_own(!connection.inTransaction())
    {
        if (m_own)
            m_connection.begin();
    }
    // Reached without end() when a read throws or a check returns early. The transaction is then
    // rolled back, which loses nothing because it only read.
    ~ReadTogether()
    {
        if (m_own && m_connection.inTransaction()) {
            try {
                m_connection.rollback();
            } catch (const DbError &) {
                // Nothing was written: a failed rollback leaves nothing behind.
            }
        }
    }
    ReadTogether(const ReadTogether &) = delete;
    ReadTogether &operator=(const ReadTogether &) = delete;
    // std::exchange clears m_own, so a second end() or the destructor after end() does nothing.
    void end()
    {
        if (std::exchange(m_own, false))
            m_connection.commit();
    }

private:
    Connection &m_connection;
    bool m_own;
};

QLineEdit *readOnlyEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // With no focus, these displays stay out of the chain that Enter's focusNextChild walks.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

VehicleRecordWindow::VehicleRecordWindow(VehicleRecordDescriptor descriptor,
                                         const registry::RegistryEnvironment &environment, QWidget *parent)
    : QDialog(parent), m_descriptor(std::move(descriptor)), m_env(environment)
{
    setObjectName(m_descriptor.className);
    setWindowTitle(m_descriptor.caption);
    // The editor works on the same connection that connection() returns, so the checks read under
    // ReadTogether and the editor's writes share it.
    m_editor = std::make_unique<registry::RecordEditor>(m_env.connection(m_descriptor.record.transaction),
                                                        m_descriptor.record.key, m_descriptor.record.writes);

    auto *outer = new QVBoxLayout(this);
    auto *notebook = new QTabWidget(this);
    m_notebook = notebook;
    notebook->setObjectName(QStringLiteral("pg_princ"));
    // With the tab bar hidden, pages change only through code, such as the subclass's list page.
    notebook->tabBar()->hide();
    outer->addWidget(notebook);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pg_cad"));
    notebook->addTab(page, m_descriptor.caption);
    auto *v = new QVBoxLayout(page);
    buildVehiclePanel(page);
    v->addWidget(m_vehiclePanel);
    buildNavigation(page);
    v->addWidget(m_navigation);
    m_panel = new registry::RegistryEditPanel(m_descriptor.record, m_env, page);
    v->addWidget(m_panel);
    buildButtons(page);
    auto *help = new QLabel(m_descriptor.helpLine, page);
    help->setObjectName(QStringLiteral("lb_ajuda"));
    v->addWidget(help);

    // This must come after every panel is built, because it filters only the children that exist
    // now.
    installKeyPreview(this);
    // Runs inside the base constructor, where C++ dispatches virtual calls such as modeChanged and
    // recordShown to this class's own versions, not the subclass overrides.
    setModo(u'N');
    showRecord({});
    m_nro->setFocus();
}

VehicleRecordWindow::~VehicleRecordWindow() = default;

Connection &VehicleRecordWindow::connection() const
{
    return m_env.connection(m_descriptor.record.transaction);
}

void VehicleRecordWindow::buildVehiclePanel(QWidget *parent)
{
    m_vehiclePanel = new QGroupBox(parent);
    m_vehiclePanel->setObjectName(QStringLiteral("pn_veiculo"));
    auto *g = new QGridLayout(m_vehiclePanel);
    m_nro = new PickerEdit(m_vehiclePanel);
    m_nro->setObjectName(QStringLiteral("t_nro_veic"));
    m_nro->setMaxLength(7);
    // setText does not emit textEdited, so uppercasing the text cannot trigger this slot again.
    // The cursor position is restored because setText moves it.
    connect(m_nro, &QLineEdit::textEdited, m_nro, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int at = m_nro->cursorPosition();
            m_nro->setText(t.toUpper());
            m_nro->setCursorPosition(at);
        }
    });
    connect(m_nro, &PickerEdit::pickRequested, this, [this] { guarded([this] { pickVehicle(); }); });
    m_nro->installEventFilter(this);
    m_modelo = readOnlyEdit(m_vehiclePanel, QStringLiteral("t_modelo"));
    m_pertence = readOnlyEdit(m_vehiclePanel, QStringLiteral("t_pertence"));
    m_kmVirada = readOnlyEdit(m_vehiclePanel, QStringLiteral("t_km_virada"));
    m_kmAtual = readOnlyEdit(m_vehiclePanel, QStringLiteral("t_km_atual"));
    g->addWidget(new QLabel(QStringLiteral("Número veículo"), m_vehiclePanel), 0, 0);
    g->addWidget(m_nro, 0, 1);
    g->addWidget(m_modelo, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Pertence"), m_vehiclePanel), 1, 0);
    g->addWidget(m_pertence, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Virada do hodômetro"), m_vehiclePanel), 1, 2);
    g->addWidget(m_kmVirada, 1, 3);
    auto *atual = new QLabel(QStringLiteral("Ultimo movto"), m_vehiclePanel);
    atual->setObjectName(QStringLiteral("lb_km_atual"));
    g->addWidget(atual, 1, 4);
    g->addWidget(m_kmAtual, 1, 5);
}

void VehicleRecordWindow::buildNavigation(QWidget *parent)
{
    m_navigation = new QWidget(parent);
    m_navigation->setObjectName(QStringLiteral("pn_navegacao"));
    auto *h = new QHBoxLayout(m_navigation);
    m_primeiro = button(m_navigation, QStringLiteral("b_primeiro"), QStringLiteral("|<"));
    m_anterior = button(m_navigation, QStringLiteral("b_anterior"), QStringLiteral("<"));
    m_proximo = button(m_navigation, QStringLiteral("b_proximo"), QStringLiteral(">"));
    m_ultimo = button(m_navigation, QStringLiteral("b_ultimo"), QStringLiteral(">|"));
    // The steps follow navigate's codes: -2 is first, -1 previous, 1 next and 2 last.
    for (auto [b, step] : {std::pair{m_primeiro, -2}, {m_anterior, -1}, {m_proximo, 1}, {m_ultimo, 2}}) {
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, step] { guarded([this, step] { navigate(step); }); });
    }
    h->addWidget(new QLabel(QStringLiteral("Seq....:  "), m_navigation));
    m_seq = new QLabel(m_navigation);
    m_seq->setObjectName(QStringLiteral("lb_seq"));
    h->addWidget(m_seq);
    auto *caption = new QLabel(m_descriptor.accumulatedCaption, m_navigation);
    caption->setObjectName(QStringLiteral("lb_km_acum_tit"));
    h->addWidget(caption);
    m_kmAcum = new QLabel(m_navigation);
    m_kmAcum->setObjectName(QStringLiteral("lb_km_acum"));
    h->addWidget(m_kmAcum);
    h->addStretch();
}

void VehicleRecordWindow::buildButtons(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pn_botoes"));
    auto *h = new QHBoxLayout(row);
    m_gravar = button(row, QStringLiteral("b_gravar"), QStringLiteral("&Gravar"));
    m_alterar = button(row, QStringLiteral("b_alterar"), QStringLiteral("&Alterar"));
    m_excluir = button(row, QStringLiteral("b_excluir"), QStringLiteral("&Excluir"));
    m_cancelar = button(row, QStringLiteral("b_cancelar"), QStringLiteral("&Cancelar"));
    m_fechar = button(row, QStringLiteral("b_fechar"), QStringLiteral("&Fechar"));
    for (QPushButton *b : {m_gravar, m_alterar, m_excluir, m_cancelar, m_fechar})
        h->addWidget(b);
    connect(m_gravar, &QPushButton::clicked, this, [this] { guarded([this] { gravar(); }); });
    connect(m_alterar, &QPushButton::clicked, this, [this] { guarded([this] { gravar(); }); });
    connect(m_excluir, &QPushButton::clicked, this, [this] { guarded([this] { excluir(); }); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { guarded([this] { cancelar(); }); });
    // reject ends in done(), which refuses to close outside browsing, just as Escape does.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
    parent->layout()->addWidget(row);
}

void VehicleRecordWindow::installKeyPreview(QWidget *root)
{
    root->installEventFilter(this);
    for (QWidget *w : root->findChildren<QWidget *>())
        w->installEventFilter(this);
}

void VehicleRecordWindow::guarded(const std::function<void()> &action)
{
    registry::guardAction(action);
}

QWidget *VehicleRecordWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

QLineEdit *VehicleRecordWindow::vehicleNumberEdit() const
{
    return m_nro;
}

bool VehicleRecordWindow::refuse(const QString &message, QWidget *focus) const
{
    dialogs().information(message, m_env.titulo);
    if (focus)
        focus->setFocus();
    return false;
}

bool VehicleRecordWindow::ask(const QString &question, bool defaultYes, QWidget *focus) const
{
    if (dialogs().question(question, defaultYes, m_env.titulo))
        return true;
    if (focus)
        focus->setFocus();
    return false;
}

void VehicleRecordWindow::setModo(QChar modo)
{
    // The editor's mode is set before the buttons and panels, and the subclass hook comes last so
    // that it sees the final enabled states.
    m_editor->setModo(modo);
    const bool n = modo == u'N';
    m_gravar->setEnabled(modo == u'I');
    m_alterar->setEnabled(modo == u'A');
    m_excluir->setEnabled(modo == u'A');
    m_cancelar->setEnabled(!n);
    m_fechar->setEnabled(n);
    m_panel->setEnabled(!n);
    // The vehicle panel and the navigation are usable only while browsing, so neither the vehicle
    // nor the record can change during an edit.
    m_vehiclePanel->setEnabled(n);
    m_navigation->setEnabled(n);
    modeChanged(modo);
}

bool VehicleRecordWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Starts true, so a key whose handling does not complete is still consumed.
        bool handled = true;
        guarded([&] { handled = handleKey(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)); });
        return handled;
    }
    // Leaving the fleet number loads the vehicle; the focus coming back as a box closes does not.
    if (event->type() == QEvent::FocusOut && watched == m_nro && modo() == u'N'
        && registry::movedOn(static_cast<QFocusEvent *>(event)) && isVisible())
        guarded([this] { vehicleLeft(); });
    return QDialog::eventFilter(watched, event);
}

bool VehicleRecordWindow::handleKey(QWidget *target, QKeyEvent *event)
{
    // Ctrl and Alt combinations are left to Qt, which includes the Alt mnemonics of the &-labelled
    // buttons.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The subclass's windowKey sees the key first, so it can take a key before F3 to F5 and Enter
    // are handled here.
    if (windowKey(target, event))
        return true;
    switch (event->key()) {
    case Qt::Key_F3:
        f3();
        return true;
    case Qt::Key_F4:
        f4();
        return true;
    case Qt::Key_F5:
        f5();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter keeps its own meaning in a multi-line editor (a new line) and on a button (a
        // press).
        if (qobject_cast<QPlainTextEdit *>(target) || qobject_cast<QPushButton *>(target))
            return false;
        if (target == m_nro) {
            // Enter on the fleet number loads it, as leaving it does.
            vehicleLeft();
            // A window that went on to an insert of the vehicle's first record keeps its focus.
            if (vehicleLoaded() && modo() == u'N')
                m_anterior->setFocus();
            return true;
        }
        // Anywhere else, Enter moves to the next field, as Tab would.
        focusNextChild();
        return true;
    default:
        return false;
    }
}

void VehicleRecordWindow::done(int result)
{
    // Closing is for browsing only: a save or an alteration is finished or cancelled first.
    if (modo() != u'N')
        return;
    QDialog::done(result);
}

// ---- the vehicle ----

void VehicleRecordWindow::vehicleLeft()
{
    const QString nro = m_nro->text().trimmed();
    // A blank number is ignored. The number already loaded is not read again, so leaving the field
    // twice costs a single read.
    if (nro.isEmpty() || (vehicleLoaded() && nro == m_loadedNumber))
        return;
    loadVehicle(nro);
}

void VehicleRecordWindow::pickVehicle()
{
    if (modo() != u'N')
        return;
    const QStringList picked = fleet::TF_Cad_Veic::escolherNumero(this, m_env);
    // value(0) yields an empty string on an empty list, so a cancelled pick returns here.
    if (picked.value(0).isEmpty())
        return;
    m_nro->setText(picked.at(0));
    if (loadVehicle(picked.at(0)) && modo() == u'N')
        m_anterior->setFocus();
}

bool VehicleRecordWindow::loadVehicle(const QString &nro)
{
    ReadTogether reads(connection());
    const RegistryRow row = readVehicle(nro);
    const bool refused = row.isEmpty() || !vehicleRefusal(row).isEmpty();
    // The latest record is read with the vehicle, in the same transaction.
    RegistryRow last;
    if (!refused) {
        // lastRecord reads for m_vehicle, so the new row is swapped in only for that read and the
        // old one restored. m_vehicle takes the new row only after every check has passed.
        const RegistryRow previous = std::exchange(m_vehicle, row);
        last = lastRecord();
        m_vehicle = previous;
    }
    // Commits before any message box, so no transaction stays open while a dialog waits.
    reads.end();
    if (row.isEmpty()) {
        clearVehicle();
        return refuse(m_descriptor.absentVehicleMessage, m_nro);
    }
    if (const QString refusal = vehicleRefusal(row); !refusal.isEmpty()) {
        clearVehicle();
        return refuse(refusal, m_nro);
    }
    m_vehicle = row;
    m_loadedNumber = nro;
    showVehicle();
    showRecord(last);
    return true;
}

void VehicleRecordWindow::showVehicle()
{
    m_modelo->setText(m_vehicle.text(QStringLiteral("ve_modelo")));
    const int pertence = int(m_vehicle.integer(QStringLiteral("ve_pertence")));
    const QStringList &pertences = fleet::TF_Cad_Veic::pertences();
    // ve_pertence is 1-based, so a value of 2 shows pertences.at(1). A value of 0, or one past the
    // list, shows blank.
    m_pertence->setText(pertence >= 1 && pertence <= pertences.size() ? pertences.at(pertence - 1) : QString());
    m_kmVirada->setText(formatNumber(QStringLiteral(",#0"), m_vehicle.integer(QStringLiteral("ve_km_virada"))));
    m_kmAtual->setText(formatNumber(QStringLiteral(",#0"), m_vehicle.integer(QStringLiteral("ve_km_atual"))));
    // The subclass hook runs after the base fields are filled, so it can read what they show.
    vehicleShown(m_vehicle);
}

void VehicleRecordWindow::clearVehicle()
{
    m_vehicle = {};
    m_loadedNumber.clear();
    for (QLineEdit *e : {m_modelo, m_pertence, m_kmVirada, m_kmAtual})
        e->clear();
    showRecord({});
}

// ---- records ----

void VehicleRecordWindow::showRecord(const RegistryRow &row)
{
    m_current = row;
    if (row.isEmpty()) {
        m_panel->clear();
        m_seq->clear();
        m_kmAcum->clear();
    } else {
        m_panel->show(row);
        m_seq->setText(row.text(m_descriptor.sequenceColumn));
        // Only a descriptor that names an accumulated column fills this label; otherwise it stays
        // as it was.
        if (!m_descriptor.accumulatedColumn.isEmpty())
            m_kmAcum->setText(formatNumber(QStringLiteral(",#0"), row.integer(m_descriptor.accumulatedColumn)));
    }
    recordShown(row);
}

void VehicleRecordWindow::navigate(int step)
{
    if (!vehicleLoaded())
        return;
    RegistryRow target;
    bool atEnd = false;
    ReadTogether reads(connection());
    switch (step) {
    case -2:
        // First and last tell the user when the record shown was already there.
        atEnd = m_current.isEmpty() || adjacent(m_current, false).isEmpty();
        target = firstRecord();
        break;
    case 2:
        atEnd = m_current.isEmpty() || adjacent(m_current, true).isEmpty();
        target = lastRecord();
        break;
    default: {
        // Previous and next tell it when the move reaches the end.
        target = adjacent(m_current, step > 0);
        if (target.isEmpty())
            target = m_current;
        atEnd = adjacent(target, step > 0).isEmpty();
        break;
    }
    }
    reads.end();
    showRecord(target);
    if (atEnd)
        dialogs().information(step < 0 ? m_descriptor.firstMessage : m_descriptor.lastMessage, m_env.titulo);
}

void VehicleRecordWindow::f3()
{
    // void(...) drops refuse's false result so the function can return from a void context.
    if (modo() != u'N')
        return void(refuse(m_descriptor.busyMessage, nullptr));
    if (!vehicleLoaded())
        return void(refuse(m_descriptor.noVehicleMessage, m_nro));
    startInsert();
}

void VehicleRecordWindow::f4()
{
    if (modo() != u'N')
        return void(refuse(m_descriptor.busyMessage, nullptr));
    if (m_current.isEmpty())
        return void(refuse(m_descriptor.noRecordMessage, nullptr));
    startAlter();
}

void VehicleRecordWindow::f5()
{
    if (modo() != u'N')
        return void(refuse(m_descriptor.busyMessage, nullptr));
    // The number is cleared first so that the focus-out or Enter that follows finds it blank and
    // loads nothing.
    m_nro->clear();
    clearVehicle();
    m_nro->setFocus();
}

void VehicleRecordWindow::startInsert()
{
    // No alteration key marks the coming save as an insert.
    m_alterKey.reset();
    m_panel->clear();
    setModo(u'I');
}

void VehicleRecordWindow::startAlter()
{
    alterRecord(m_current);
}

void VehicleRecordWindow::alterRecord(const RegistryRow &row)
{
    showRecord(row);
    // The key is taken from the row as shown, and the update and delete use it even if the fields
    // are edited afterwards.
    m_alterKey = keyOf(row);
    setModo(u'A');
}

bool VehicleRecordWindow::validate()
{
    return m_panel->checkFields();
}

void VehicleRecordWindow::gravar()
{
    const QChar modo = this->modo();
    if (modo != u'I' && modo != u'A')
        return;
    Bindings values;
    {
        ReadTogether reads(connection());
        // validate and prepareSave read under one transaction. An early return rolls it back
        // through the destructor.
        if (!validate())
            return;
        values = m_panel->bindings();
        if (!prepareSave(values))
            return;
        reads.end();
    }
    // The question is asked after the reads have ended, so no transaction is open while the user
    // decides.
    if (!dialogs().question(modo == u'I' ? m_descriptor.confirmInsert : m_descriptor.confirmAlter, true, m_env.titulo))
        return;
    Bindings key;
    ReadBack back;
    if (modo == u'I') {
        // The year comes from the exercise and the vehicle from veCod. Every other key part goes
        // in as a null value for the editor and completeInsert.
        for (const registry::KeyPart &part : m_descriptor.record.key.parts) {
            QVariant value;
            if (part.column == m_descriptor.yearColumn)
                value = m_env.exercicio;
            else if (part.column == m_descriptor.vehicleColumn)
                value = veCod();
            key << qMakePair(part.param, value);
        }
        // A copy is kept because key is overwritten by insert's result; each attempt of the retry
        // starts from the same given values.
        const Bindings given = key;
        // The lambda may run more than once, so each run assigns key and back afresh.
        retryOnUpdateConflict([&] {
            key = m_editor->insert(given, values, [this](const Bindings &k, Bindings &v) { completeInsert(k, v); },
                                   [&](Connection &c, const Bindings &k) {
                                       // The subclass's side writes and the read-back run on the
                                       // editor's connection, tagged I, A or E by operation.
                                       alongside(c, u'I', k);
                                       back = readBack(k);
                                   });
        });
    } else {
        key = *m_alterKey;
        retryOnUpdateConflict([&] {
            m_editor->update(key, values, [&](Connection &c, const Bindings &k) {
                alongside(c, u'A', k);
                back = readBack(k);
            });
        });
    }
    showBack(back);
}

void VehicleRecordWindow::excluir()
{
    if (modo() != u'A' || !m_alterKey)
        return;
    if (!dialogs().question(m_descriptor.confirmDelete, true, m_env.titulo))
        return;
    if (!prepareDelete())
        return;
    ReadBack back;
    retryOnUpdateConflict([&] {
        m_editor->remove(*m_alterKey, [&](Connection &c, const Bindings &k) {
            alongside(c, u'E', k);
            // After a delete no key is left to read, so readBack gets none.
            back = readBack(std::nullopt);
        });
    });
    showBack(back);
}

void VehicleRecordWindow::showBack(const ReadBack &back)
{
    m_alterKey.reset();
    setModo(u'N');
    // The vehicle is shown again only when the read-back returned it, for example when its current
    // odometer was updated.
    if (!back.vehicle.isEmpty()) {
        m_vehicle = back.vehicle;
        showVehicle();
    }
    showRecord(back.record);
    // Back to browsing, unless showing the record took the window to another page of its own.
    if (m_anterior->isVisible())
        m_anterior->setFocus();
}

void VehicleRecordWindow::cancelar()
{
    // The key is copied before the reset so the altered record can still be read again.
    const std::optional<Bindings> key = m_alterKey;
    m_alterKey.reset();
    m_panel->clear();
    setModo(u'N');
    RegistryRow row = key ? readRecord(*key) : RegistryRow();
    // Reading the altered record again drops unsaved edits. When that record is gone, or an insert
    // was cancelled, the vehicle's last record is shown; with no vehicle loaded, nothing is shown.
    showRecord(row.isEmpty() && vehicleLoaded() ? lastRecord() : row);
}

} // namespace zedera::movements
