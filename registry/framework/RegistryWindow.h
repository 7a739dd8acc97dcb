#pragma once

#include "registry/filter/FilterHost.h"
#include "registry/framework/RecordEditor.h"
#include "registry/framework/RegistryDescriptor.h"
#include "platform/dialogs/DialogService.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;

namespace zedera::registry {

class FilterPage;
class RegistryEditPanel;
class RegistryListModel;
class RegistryWindow;

// The registry window: a search page with the list, an edit page with one record and a filter
// page, configured by a descriptor. Every registry of the program is one of these plus its edit
// panel.
class RegistryWindow : public QDialog, public FilterHost {
    Q_OBJECT
public:
    // Who opened the window. Opened from the menu it never captures; opened by another window,
    // Enter on a row returns the row's code in codigoCapturado() and closes the window.
    enum class Opener { Menu, Window };

    // `panel` (taken over) is the registry's own edit panel; without one the window builds the
    // generic panel from the descriptor's edit fields.
    RegistryWindow(RegistryDescriptor descriptor, const RegistryEnvironment &environment, Opener opener,
                   RegistryEditPanel *panel = nullptr, QWidget *parent = nullptr);
    ~RegistryWindow() override;

    // The code picked in capture mode; empty when the window closed without a pick.
    const QString &codigoCapturado() const { return m_codigoCapturado; }

    const RegistryDescriptor &descriptor() const { return m_descriptor; }
    const RegistryEnvironment &environment() const { return m_env; }
    const QString &titulo() const { return m_env.titulo; }
    bool capturing() const { return m_opener == Opener::Window; }
    QChar modo() const { return m_editor->modo(); }
    QChar modoLista() const { return m_modoLista; }
    const QString &campoOrdem() const { return m_campoOrdem; }
    // The code (the key's first part) of the record being inserted or altered; 0 = to be allocated.
    int codigo() const { return int(m_chave.value(0).second.toLongLong()); }

    // The filter page's host.
    const QList<FilterField> &filterFields() const override { return m_descriptor.filterFields; }
    QString filterBase() const override { return m_descriptor.statements.filterBase; }
    QString filterCaption() const override { return titulo(); }
    FilterOutcome applyFilter(const QString &conditions, const Bindings &values) override;
    void showSearchPage() override;

    // The list as loaded, and its current row (-1 on an empty list).
    RegistryListModel &listModel() const { return *m_model; }
    int currentRow() const;
    RegistryRow currentRecord() const;

    // The connection of the transaction the registry runs on.
    Connection &connection() const;
    // The record the edit page holds when the open list does not show it (see alterExisting).
    std::optional<qint64> codigoForaDaLista() const;
    // The code of the record that Alterar and the edit page's Excluir act on: the list's current
    // row, unless a registry alters a record the list does not show. nullopt: none.
    std::optional<qint64> codigoEmEdicao() const;
    // The whole key of that record (every part, as the statements bind it).
    std::optional<Bindings> chaveEmEdicao() const;

protected:
    RegistryEditPanel &panel() const { return *m_panel; }
    // Checks of a registry before the shared ones; false stops the save (the check has already
    // shown its message).
    virtual bool validarAntes() { return true; }
    // Checks of a registry after the shared ones (unique values, the fields' own checks); false stops the save (the check has
    // already shown its message and focused its field).
    virtual bool validarDadosExtra() { return true; }
    // Checks of a registry before the delete guards run; false stops the delete (the check has
    // already shown its message).
    virtual bool exclusaoPermitida(bool fromSearchPage)
    {
        Q_UNUSED(fromSearchPage);
        return true;
    }
    // Runs as the focus enters one of the descriptor's codeTypedFields during an insert, before the
    // typed key is tested: a registry resolves what the typed values name and proposes what follows
    // from it (a vehicle's default driver). False leaves the key untested: the rule refused what
    // was typed (its message shown, the focus moved), or has nothing to do this time.
    virtual bool prepararChave(QWidget *field)
    {
        Q_UNUSED(field);
        return true;
    }
    // Last changes to an insert's parameters once its code is known (a value derived from it).
    virtual void completarInclusao(qint64 codigo, Bindings &valores)
    {
        Q_UNUSED(codigo);
        Q_UNUSED(valores);
    }
    // b_imprimir_pesq; a registry whose printed record is not a set of cells prints its own.
    virtual void imprimir();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Framework routines, as the registry windows name them.
    void habilitar_botoes(QChar modo);
    void abrir_lista();
    void mostrar_registro();
    // Moves the list to the row of `code`; false when the list does not hold it.
    bool locateCode(qint64 code);
    // Moves the list to the row of `key`; false when the list does not hold it.
    bool locateKey(const Bindings &key);
    // The key of a list row.
    Bindings rowKey(const RegistryRow &row) const;

private:
    void limpar_campos();
    // Validation in order: the registry's first checks, unique values, the fields' checks, the
    // registry's last checks.
    bool validar_dados();
    bool uniqueValues();
    Bindings keyOf(qint64 code) const;
    // The key the edit fields give on an insert; a part whose field is empty (or does not resolve)
    // is null, to be allocated when it is the allocated part.
    Bindings typedKey() const;
    // An existing record named on an insert (its code typed, or the value that finds it): the
    // insert becomes its alteration.
    void existingTyped();
    void alterExisting(const Bindings &key);
    // Shows a record the open list does not hold, read by the record statement, in `modo`; false
    // when the registry has no such statement or the record is gone.
    bool showOutOfList(const Bindings &key, QChar modo);
    // After a save: the list reopened on the record, or the record shown on its own.
    void showSaved(const Bindings &key);
    void setForaDaLista(std::optional<Bindings> key);

    void buildSearchPage(QWidget *page);
    void buildEditPage(QWidget *page);
    void installKeyPreview(QWidget *root);
    bool handleKey(QWidget *target, QKeyEvent *event);
    bool guardedKey(QWidget *target, QKeyEvent *event);

    void searchFieldChanged();
    void localizar();
    void letterChosen(int index);
    void titleClicked(int section);
    void filterButton();
    void startInsert();
    void startAlter(QWidget *fromPage);
    void codeTyped();
    void gravar();
    void alterar();
    void excluir(bool fromSearchPage);
    void cancelar();
    void navigate(int step);
    void captureRow();

    void openList(const QString &sql, const Bindings &bindings);
    void setCurrentRow(int row);
    void setFilterLabels(bool active);
    // Runs `action`, showing a database error in the error box instead of letting it escape
    // the event loop; the window stays in its page and mode.
    void guarded(const std::function<void()> &action);

    RegistryDescriptor m_descriptor;
    RegistryEnvironment m_env;
    Opener m_opener;
    bool m_built = false;

    QChar m_modoLista = u'N';
    QString m_campoOrdem;
    QString m_letra = QStringLiteral("*");
    Bindings m_chave;
    QString m_codigoCapturado;
    QString m_filterConditions;
    Bindings m_filterValues;

    std::unique_ptr<RecordEditor> m_editor;
    std::optional<Bindings> m_foraDaLista;
    QLabel *m_foraDaListaLabel = nullptr;
    // What the edit page is doing (`lb_modo`): inserting, altering, or altering a record whose
    // code was typed during an insert.
    QLabel *m_modoLabel = nullptr;
    RegistryListModel *m_model = nullptr;
    RegistryEditPanel *m_panel = nullptr;
    FilterPage *m_filterContent = nullptr;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_pgPesq = nullptr;
    QWidget *m_pgCad = nullptr;
    QWidget *m_pgFiltro = nullptr;
    QComboBox *m_campoPesq = nullptr;
    QLineEdit *m_vrPesq = nullptr;
    QTableView *m_grid = nullptr;
    QTabBar *m_tabs = nullptr;
    QPushButton *m_filtrar = nullptr;
    QLabel *m_situaFiltro = nullptr;
    QLabel *m_condFiltroCad = nullptr;
};

// The picker of a code field that names a registry's row: the registry opened to pick one, on its
// own transaction; it hands back the row's code (empty when nothing was picked).
template <typename Window>
QStringList pickFromRegistry(QWidget *parent, const RegistryEnvironment &env)
{
    Window w(env, RegistryWindow::Opener::Window, parent);
    dialogs().exec(w);
    return {w.codigoCapturado()};
}

} // namespace zedera::registry
