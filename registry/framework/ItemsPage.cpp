#include "registry/framework/ItemsPage.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"
#include "platform/widgets/NumericEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zedera::registry {

namespace {

RegistryDescriptor panelDescriptor(const ItemsDescriptor &items)
{
    RegistryDescriptor d;
    // The item's number is allocated and shown in the grid: the panel has no code edit.
    d.codeTyped = false;
    d.fields = items.fields;
    d.panelColumns = items.panelColumns;
    return d;
}

} // namespace

ItemsPage::ItemsPage(const ItemsDescriptor &descriptor, const RegistryEnvironment &environment,
                     Connection &connection, QWidget *parent)
    : QWidget(parent), m_env(environment), m_editor(connection, descriptor), m_fields(panelDescriptor(descriptor))
{
    setObjectName(descriptor.pageName);
    auto *help = new QLabel(QStringLiteral("F3 -> Inserir   ---   F4 -> Alterar"), this);
    help->setObjectName(QStringLiteral("lb_ajuda_") + descriptor.buttonSuffix);
    help->setAlignment(Qt::AlignCenter);
    help->setFrameShape(QFrame::Panel);

    m_model = new RegistryListModel(descriptor.columns, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(descriptor.listName);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    for (int c = 0; c < descriptor.columns.size(); ++c)
        if (descriptor.columns.at(c).width > 0)
            m_grid->setColumnWidth(c, descriptor.columns.at(c).width);

    m_panel = new RegistryEditPanel(m_fields, m_env, this);
    m_panel->setObjectName(QStringLiteral("pn_dados_") + descriptor.buttonSuffix);

    const QString s = descriptor.buttonSuffix;
    m_gravar = namedButton(this, QStringLiteral("b_gravar_") + s, QStringLiteral("&Gravar"));
    m_alterar = namedButton(this, QStringLiteral("b_alterar_") + s, QStringLiteral("&Alterar"));
    m_excluir = namedButton(this, QStringLiteral("b_excluir_") + s, QStringLiteral("&Excluir"));
    m_cancelar = namedButton(this, QStringLiteral("b_cancelar_") + s, QStringLiteral("&Cancelar"));
    m_finalizar = namedButton(this, QStringLiteral("b_finalizar_") + s, QStringLiteral("&Finalizar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_gravar, m_alterar, m_excluir, m_cancelar, m_finalizar})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);

    connect(m_gravar, &QPushButton::clicked, this, [this] { guarded([this] { gravar(); }); });
    connect(m_alterar, &QPushButton::clicked, this, [this] { guarded([this] { alterar(); }); });
    connect(m_excluir, &QPushButton::clicked, this, [this] { guarded([this] { excluir(); }); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { guarded([this] { cancelar(); }); });
    connect(m_finalizar, &QPushButton::clicked, this, [this] { guarded([this] { finalizar(); }); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_modo == u'N')
            guarded([this] { showCurrent(); });
    });

    // The page reads its keys before its controls do, as every window of the program.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    setModo(u'N');
}

void ItemsPage::guarded(const std::function<void()> &action)
{
    guardAction(action);
}

qint64 ItemsPage::currentItem() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return 0;
    return m_model->row(current.row()).integer(descriptor().itemColumn);
}

void ItemsPage::setHeader(const Bindings &header)
{
    m_editor.setHeader(header);
    setModo(u'N');
    m_grid->setCurrentIndex({});
    reload();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showCurrent();
}

void ItemsPage::reload()
{
    const qint64 item = currentItem();
    if (!m_editor.hasHeader()) {
        m_model->clear();
    } else {
        Query q(m_editor.records().connection(), descriptor().list);
        m_editor.openList(q);
        m_model->load(q);
    }
    locate(item);
    setModo(m_modo); // Excluir follows whether there are items
}

void ItemsPage::locate(qint64 item)
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->row(r).integer(descriptor().itemColumn) == item) {
            m_grid->setCurrentIndex(m_model->index(r, 0));
            return;
        }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void ItemsPage::enter()
{
    setModo(u'N');
    showCurrent();
    m_grid->setFocus();
}

void ItemsPage::setModo(QChar modo)
{
    m_modo = modo;
    m_editor.records().setModo(modo);
    const bool n = modo == u'N';
    const bool i = modo == u'I';
    const bool a = modo == u'A';
    m_finalizar->setEnabled(n);
    m_grid->setEnabled(n);
    m_excluir->setEnabled((n && m_model->rowCount() > 0) || a);
    m_gravar->setEnabled(i);
    m_alterar->setEnabled(a);
    m_cancelar->setEnabled(i || a);
    m_panel->setEnabled(i || a);
    modeChanged(modo);
}

void ItemsPage::clearFields()
{
    m_panel->clear();
    itemCleared();
}

void ItemsPage::showCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount()) {
        clearFields();
        return;
    }
    const RegistryRow row = m_model->row(current.row());
    m_panel->show(row);
    itemShown(row);
}

bool ItemsPage::validar()
{
    if (!m_panel->checkFields() || !validarItemExtra())
        return false;
    const FieldSpec *value = m_fields.field(descriptor().valueField);
    if (!value)
        return true;
    auto *edit = qobject_cast<DecimalEdit *>(m_panel->field(value->name));
    const qint64 item = m_modo == u'A' ? currentItem() : 0;
    if (edit && !m_editor.fitsTotal(item, edit->value())) {
        dialogs().information(descriptor().overflowMessage, m_env.titulo);
        edit->setFocus();
        return false;
    }
    return true;
}

void ItemsPage::startInsert()
{
    if (m_modo == u'A') {
        dialogs().information(descriptor().insertDuringAlter, m_env.titulo);
        return;
    }
    if (!m_editor.hasHeader())
        return;
    setModo(u'I');
    clearFields();
    if (QWidget *first = m_panel->field(descriptor().firstField))
        first->setFocus();
}

void ItemsPage::startAlter()
{
    if (m_modo == u'I') {
        dialogs().information(descriptor().alterDuringInsert, m_env.titulo);
        return;
    }
    if (currentItem() == 0) {
        dialogs().information(descriptor().nothingToAlter, m_env.titulo);
        return;
    }
    setModo(u'A');
    if (QWidget *first = m_panel->field(descriptor().firstField))
        first->setFocus();
}

void ItemsPage::gravar()
{
    if (m_modo != u'I' || !validar())
        return;
    if (!dialogs().question(descriptor().insertQuestion, true, m_env.titulo))
        return;
    const qint64 item = m_editor.insert(itemValues(), insertKeyParts());
    emit itemsChanged();
    reload();
    locate(item);
    // Ready for the next item.
    clearFields();
    setModo(u'I');
    if (QWidget *first = m_panel->field(descriptor().firstField))
        first->setFocus();
}

void ItemsPage::alterar()
{
    if (m_modo != u'A' || !validar())
        return;
    if (!dialogs().question(descriptor().alterQuestion, true, m_env.titulo))
        return;
    const qint64 item = currentItem();
    m_editor.update(item, itemValues());
    emit itemsChanged();
    setModo(u'N');
    reload();
    locate(item);
    showCurrent();
    m_grid->setFocus();
}

void ItemsPage::excluir()
{
    const qint64 item = currentItem();
    if (item == 0 || m_modo == u'I')
        return;
    if (!dialogs().question(descriptor().deleteQuestion, true, m_env.titulo))
        return;
    m_editor.remove(item, currentKeyParts());
    emit itemsChanged();
    setModo(u'N');
    reload();
    showCurrent();
    m_grid->setFocus();
}

void ItemsPage::cancelar()
{
    setModo(u'N');
    reload();
    showCurrent();
    m_grid->setFocus();
}

void ItemsPage::finalizar()
{
    if (m_modo == u'N')
        emit finished();
}

bool ItemsPage::handleKey(QWidget *target, QKeyEvent *event)
{
    bool handled = false;
    guarded([&] {
        const int key = event->key();
        if (key == Qt::Key_F3) {
            startInsert();
            handled = true;
        } else if (key == Qt::Key_F4) {
            startAlter();
            handled = true;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (target == m_grid) {
                // Enter walks the grid's columns, from the last back to the first.
                if (m_model->columnCount() > 0) {
                    const QModelIndex current = m_grid->currentIndex();
                    const int row = current.isValid() ? current.row() : 0;
                    const int column = current.isValid() ? (current.column() + 1) % m_model->columnCount() : 0;
                    m_grid->setCurrentIndex(m_model->index(row, column));
                }
                handled = true;
            } else if (!qobject_cast<QPlainTextEdit *>(target) && !qobject_cast<QTextEdit *>(target)
                       && !qobject_cast<QPushButton *>(target)) {
                focusNextChild();
                handled = true;
            }
        }
    });
    return handled;
}

bool ItemsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::FocusIn && movedOn(static_cast<QFocusEvent *>(event))) {
        QWidget *field = qobject_cast<QWidget *>(watched);
        while (field && !m_panel->holdsFields(field->parentWidget()) && field != m_panel)
            field = field->parentWidget();
        if (field && field != m_panel && (m_modo == u'I' || m_modo == u'A'))
            guarded([this, field] { fieldEntered(field); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zedera::registry
