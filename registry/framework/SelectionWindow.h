#pragma once

#include "registry/framework/RegistryEditPanel.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace zedera::registry {

// What tells one selection window from another: its names and its fields, of the framework's kinds.
struct SelectionDescriptor {
    QString className = {}; // objectName of the window ("TF_Gerar_Resumo_Mensal")
    QString caption = {};
    QList<FieldSpec> fields = {};
    int panelColumns = 1;
};

// A window that acts on a few typed values rather than on a record: its fields in the panel
// `pn_selecao` (the framework's field kinds, with their look-ups and pickers), what the window shows
// below them, and a row of buttons whose actions run through the guard. Enter moves to the next
// control. A window derives from it, adds its own parts and buttons, and then calls finish().
class SelectionWindow : public QDialog {
    Q_OBJECT
public:
    SelectionWindow(SelectionDescriptor descriptor, const RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~SelectionWindow() override;

    RegistryEditPanel &selection() const { return *m_selection; }
    const RegistryEnvironment &environment() const { return m_env; }
    const SelectionDescriptor &descriptor() const { return m_descriptor; }

protected:
    // Places `part` below the fields and the parts added before it.
    void addPart(QWidget *part);
    // A button at the end of the row of buttons; a click runs `action` through the guard.
    QPushButton *addButton(const QString &name, const QString &text, std::function<void()> action);
    // Lays the row of buttons out and makes Enter move on through every control added so far.
    void finish();

    // Shows `message` under the window's caption and focuses the field; returns false.
    bool refuse(const QString &message, const QString &field) const;
    QString text(const QString &field) const { return m_selection->value(field); }
    qint64 integer(const QString &field) const { return m_selection->integer(field); }
    QWidget *field(const QString &name) const { return m_selection->field(name); }

private:
    SelectionDescriptor m_descriptor;
    RegistryEnvironment m_env;
    RegistryEditPanel *m_selection = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace zedera::registry
