#pragma once

#include "registry/framework/RecordEditor.h"
#include "registry/framework/RegistryDescriptor.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zedera::registry {

class ItemsPage;
class RegistryEditPanel;

// A window of a header record with a grid of its items (a service order, a lubrication): the
// header page `tb_cab` with the descriptor's fields, the buttons Gravar, Alterar, Excluir,
// Cancelar and Sair and one mode letter (N idle, I inserting, A altering), and the items page
// `tb_itens` (an ItemsPage under a strip naming the header). The pages change by F5 and
// Finalizar only. A window derives from it with its own checks and the writes of its header;
// every key press, focus change and button runs guarded.
class HeaderItemsWindow : public QDialog {
    Q_OBJECT
public:
    HeaderItemsWindow(const RegistryDescriptor &header, KeyDescription key, RecordStatements writes,
                      const RegistryEnvironment &environment, const QString &helpLine, QWidget *parent = nullptr);
    ~HeaderItemsWindow() override;

    QChar modo() const { return m_editor.modo(); }
    RegistryEditPanel &panel() const { return *m_panel; }
    bool naPaginaDeItens() const;

    // The header's buttons.
    virtual void gravar() = 0;
    virtual void alterar() = 0;
    virtual void excluir() = 0;
    virtual void cancelar() = 0;

protected:
    // Called once by the window's constructor: the items page, under a strip naming the header.
    void setItemsPage(ItemsPage *page);
    ItemsPage *itemsPage() const { return m_itemsPage; }
    QLabel *faixa() const { return m_faixa; }
    // The fields of the header's key, locked while a loaded header is altered.
    void setKeyFields(const QStringList &names) { m_keyFields = names; }

    // Mode letter and the buttons it enables: I Gravar and Cancelar; A Alterar, Excluir and
    // Cancelar; N only Sair.
    void setModo(QChar modo);
    RecordEditor &editor() { return m_editor; }
    const RegistryEnvironment &environment() const { return m_env; }
    QWidget *campo(const char *name) const;
    QString texto(const char *name) const;
    // Shows `message` with the window's caption and focuses the field (none when null); false.
    bool recusa(const QString &message, const char *focus);
    // The header's vehicle, typed by its number in t_veic: required and registered; its code
    // goes to `veiculo`. Inserting for a vehicle under kilometre control, the odometer typed in
    // `campoKm` may not be below the vehicle's latest record since the year before, which
    // `ultimoKm` selects (latest first, :p_ano and :p_veic bound); `registro` names that record
    // in the refusal ("lubrificação").
    bool confereVeiculo(qint64 &veiculo, const char *campoKm, const QString &ultimoKm, const QString &registro);
    // The items page in front, or the header's.
    void mostrarItens();
    void mostrarCabecalho();

    // A key on the header page besides Enter (F3, F5, F2 ...); true when the window took it.
    virtual bool teclaDoCabecalho(QWidget *target, int key)
    {
        Q_UNUSED(target);
        Q_UNUSED(key);
        return false;
    }
    // The focus entered or left one of the header's controls.
    virtual void entrouEm(QWidget *field) { Q_UNUSED(field); }
    virtual void saiuDe(QWidget *field) { Q_UNUSED(field); }
    // Finalizar on the items page: back to the header.
    virtual void itensFinalizados() {}
    // A new header's values once its key is known, before each attempt to write it (again after
    // another workstation took the number); inserts pass it to the editor.
    virtual void completarInclusao(const Bindings &key, Bindings &values)
    {
        Q_UNUSED(key);
        Q_UNUSED(values);
    }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RegistryEnvironment m_env;
    RecordEditor m_editor;
    RegistryEditPanel *m_panel = nullptr;
    QTabWidget *m_paginas = nullptr;
    ItemsPage *m_itemsPage = nullptr;
    QLabel *m_faixa = nullptr;
    QPushButton *m_gravar = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_fechar = nullptr;
    QStringList m_keyFields;
};

} // namespace zedera::registry
