#pragma once

#include "registry/framework/RecordEditor.h"
#include "registry/framework/RegistryDescriptor.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zedera::registry {
class RegistryEditPanel;
}

namespace zedera::workshop {

class OrdServItens;

// The service orders (vkl_ord_serv): the header page keys an order by company, year and number,
// the number allocated per year across companies when left empty; the items page (F5) holds its
// defects and solutions. Every write is one short transaction on TRANSACAO.
class TF_Cad_Ord_Serv : public QDialog {
    Q_OBJECT
public:
    explicit TF_Cad_Ord_Serv(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Cad_Ord_Serv() override;

    // The header's fields, key and statements; the companies become the items of t_empr.
    static registry::RegistryDescriptor describe(const QStringList &empresas);

    QChar modo() const { return m_editor.modo(); }
    registry::RegistryEditPanel &panel() const { return *m_panel; }
    OrdServItens &itens() const { return *m_itens; }
    bool naPaginaDeItens() const;
    // The order loaded (empty: none).
    const registry::RegistryRow &ordem() const { return m_ordem; }

    // The actions of the header's buttons and keys.
    void gravar();
    void alterar();
    void excluir();
    void cancelar();
    void abrirItens();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A new order's values once its number is known, before each attempt to write it (again after
    // another workstation took the number).
    virtual void completarInclusao(const Bindings &key, Bindings &values)
    {
        Q_UNUSED(key);
        Q_UNUSED(values);
    }

private:
    QWidget *campo(const char *name) const;
    QString texto(const char *name) const;
    bool recusa(const QString &message, const char *focus);
    void setModo(QChar modo);
    void limpar();
    Bindings chave() const;
    Bindings valores() const;
    // As the focus reaches the maintenance type: the order typed is new or loaded.
    void escolherOrdem();
    bool carregar(const Bindings &chave);
    void mostrarFaixa();
    bool validar();
    void entrouEm(QWidget *field);
    void saiuDe(QWidget *field);
    bool tecla(QWidget *target, int key);
    void voltarAoCabecalho();
    // F2 on the number: an order picked in the lookup, its key put into the fields.
    void procurarOrdem();

    registry::RegistryEnvironment m_env;
    registry::RecordEditor m_editor;
    registry::RegistryEditPanel *m_panel = nullptr;
    QTabWidget *m_paginas = nullptr;
    QWidget *m_cab = nullptr;
    OrdServItens *m_itens = nullptr;
    QLabel *m_faixa = nullptr;
    QPushButton *m_gravar = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_fechar = nullptr;
    registry::RegistryRow m_ordem;
    // The internal code of the vehicle whose fleet number is typed (0: none yet).
    qint64 m_veiculo = 0;
};

} // namespace zedera::workshop
