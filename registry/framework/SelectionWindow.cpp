/*
 * Builds a dialog that gathers a few typed values in a field panel made from the selection
 * descriptor, stacks the window's own parts below it, and ends with a row of buttons whose clicks
 * run through guardAction. A derived window adds parts and buttons in the order they should
 * appear, then calls finish once.
 */
#include "registry/framework/SelectionWindow.h"

#include "registry/framework/Guard.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zedera::registry {

namespace {

// The fields as a descriptor the framework's panel is built from: fields only, no record.
RegistryDescriptor panelOf(const SelectionDescriptor &d)
{
    // Only names, fields and panel columns come across; the code field stays empty and codeTyped
    // false, because a selection has no record key.
    RegistryDescriptor r;
    r.className = d.className;
    r.caption = d.caption;
    r.transaction = Transaction::Transacao;
    r.codeField = QString();
    r.codeTyped = false;
    r.fields = d.fields;
    r.panelColumns = d.panelColumns;
    return r;
}

} // namespace

SelectionWindow::SelectionWindow(SelectionDescriptor descriptor, const RegistryEnvironment &environment,
                                 QWidget *parent)
    : QDialog(parent), m_descriptor(std::move(descriptor)), m_env(environment)
{
    setObjectName(m_descriptor.className);
    setWindowTitle(m_descriptor.caption);
    m_selection = new RegistryEditPanel(panelOf(m_descriptor), m_env, this);
    m_selection->setObjectName(QStringLiteral("pn_selecao"));
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_selection);
}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::addPart(QWidget *part)
{
    m_layout->addWidget(part);
}

QPushButton *SelectionWindow::addButton(const QString &name, const QString &text, std::function<void()> action)
{
    QPushButton *button = namedButton(this, name, text);
    // The action is moved into the slot, so each button keeps its own copy.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { guardAction(action); });
    m_buttons << button;
    return button;
}

void SelectionWindow::finish()
{
    // Buttons wait in m_buttons and are laid out only here, so a button added after finish is
    // never shown.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : std::as_const(m_buttons))
        row->addWidget(b);
    m_layout->addLayout(row);
    enterActsAsTab(this);
}

bool SelectionWindow::refuse(const QString &message, const QString &field) const
{
    dialogs().information(message, m_env.titulo);
    // An unknown field name still shows the message and returns false; the field's page is shown
    // before it takes focus.
    if (QWidget *w = m_selection->field(field)) {
        m_selection->showPageOf(w);
        w->setFocus();
    }
    return false;
}

} // namespace zedera::registry
