#pragma once

#include "registry/framework/HeaderItemsWindow.h"

namespace zedera::workshop {

class OrdServItens;

// The service orders (vkl_ord_serv): the header page keys an order by company, year and number,
// the number allocated per year across companies when left empty; the items page (F5) holds its
// defects and solutions. Every write is one short transaction on TRANSACAO.
class TF_Cad_Ord_Serv : public registry::HeaderItemsWindow {
    Q_OBJECT
public:
    explicit TF_Cad_Ord_Serv(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Cad_Ord_Serv() override;

    // The header's fields; the companies become the items of t_empr.
    static registry::RegistryDescriptor describe(const QStringList &empresas);

    OrdServItens &itens() const { return *m_itens; }
    // The order loaded (empty: none).
    const registry::RegistryRow &ordem() const { return m_ordem; }

    void gravar() override;
    void alterar() override;
    void excluir() override;
    void cancelar() override;
    void abrirItens();

protected:
    bool teclaDoCabecalho(QWidget *target, int key) override;
    void entrouEm(QWidget *field) override;
    void saiuDe(QWidget *field) override;
    void itensFinalizados() override;

private:
    void limpar();
    Bindings chave() const;
    Bindings valores() const;
    // As the focus reaches the maintenance type: the order typed is new or loaded.
    void escolherOrdem();
    bool carregar(const Bindings &chave);
    void mostrarFaixa();
    bool validar();
    // F2 on the number: an order picked in the lookup, its key put into the fields.
    void procurarOrdem();

    OrdServItens *m_itens = nullptr;
    registry::RegistryRow m_ordem;
    // The internal code of the vehicle whose fleet number is typed (0: none yet).
    qint64 m_veiculo = 0;
};

} // namespace zedera::workshop
