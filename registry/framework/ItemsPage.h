#pragma once

#include "registry/framework/ItemsEditor.h"
#include "registry/framework/RegistryEditPanel.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;

namespace zedera::registry {

class RegistryListModel;

// The items page of a header-with-items window: the grid of the header's items, the fields of one
// item and its buttons, in modes N, I and A of their own. Each insert, alteration and deletion of
// an item is one short transaction; after each the page tells its window (itemsChanged), which
// reads its header again so that the total the database recounted shows. A window with a rule no
// field kind expresses (a value proposed, where an item came from) derives from it.
class ItemsPage : public QWidget {
    Q_OBJECT
public:
    ItemsPage(const ItemsDescriptor &descriptor, const RegistryEnvironment &environment, Connection &connection,
              QWidget *parent = nullptr);

    const ItemsDescriptor &descriptor() const { return m_editor.descriptor(); }
    ItemsEditor &editor() { return m_editor; }
    RegistryEditPanel &panel() const { return *m_panel; }
    RegistryListModel &model() const { return *m_model; }
    QTableView *grid() const { return m_grid; }
    QChar modo() const { return m_modo; }

    // The header whose items the page shows (empty: none): the items are read, mode N.
    void setHeader(const Bindings &header);
    // The items read again, the current item kept when it is still there.
    void reload();
    // The page in mode N with the focus on the grid, as the window brings it to the front.
    void enter();

    // F3, F4, Enter and the grid's Enter as the page handles them; false for a key it leaves to
    // the control. Runs guarded: a database error ends in the error box.
    bool handleKey(QWidget *target, QKeyEvent *event);

    // F3 and F4: a new item, or the current one altered (refused with the descriptor's messages).
    void startInsert();
    void startAlter();

    // The current item's number (0 when none).
    qint64 currentItem() const;

signals:
    // An item was written: the header's total changed.
    void itemsChanged();
    // Finalizar: back to the header.
    void finished();

protected:
    // After the panel showed the current item's values.
    virtual void itemShown(const RegistryRow &row) { Q_UNUSED(row); }
    // After the fields were emptied for a new item (or no item).
    virtual void itemCleared() {}
    // The values an insert and an alteration write, besides the key.
    virtual Bindings itemValues() const { return m_panel->bindings(); }
    // Key parts an item brings besides the header and an allocated number: on an insert, a number
    // of its own (a solution takes its defect's); on a deletion, what tells the current item from
    // another of its number (its type).
    virtual Bindings insertKeyParts() const { return {}; }
    virtual Bindings currentKeyParts() const { return {}; }
    // Checks after the fields' own (required values, registered codes), before the total's.
    virtual bool validarItemExtra() { return true; }
    // As the focus enters one of the item's fields.
    virtual void fieldEntered(QWidget *field) { Q_UNUSED(field); }
    // After the mode changed and the controls were enabled for it.
    virtual void modeChanged(QChar modo) { Q_UNUSED(modo); }
    const RegistryEnvironment &environment() const { return m_env; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setModo(QChar modo);
    void gravar();
    void alterar();
    void excluir();
    void cancelar();
    void finalizar();
    void showCurrent();
    void clearFields();
    bool validar();
    void locate(qint64 item);
    void guarded(const std::function<void()> &action);

    RegistryEnvironment m_env;
    ItemsEditor m_editor;
    RegistryDescriptor m_fields; // the item's fields as an edit panel takes them
    QChar m_modo = u'N';
    RegistryEditPanel *m_panel = nullptr;
    RegistryListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_gravar = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_finalizar = nullptr;
};

} // namespace zedera::registry
