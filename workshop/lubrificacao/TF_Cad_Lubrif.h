#pragma once

#include "registry/framework/HeaderItemsWindow.h"

namespace zedera::workshop {

class LubrifItens;

// The lubrication records (vkl_cad_lub) of the exercise year: a record is keyed by year,
// number and a one-letter complement ("A" unless typed), so that several records can share a
// number; an empty number is allocated per year at saving. The items page (F5) holds the parts
// and services used. Every write is one short transaction on TRANSACAO.
class TF_Cad_Lubrif : public registry::HeaderItemsWindow {
    Q_OBJECT
public:
    explicit TF_Cad_Lubrif(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Cad_Lubrif() override;

    static registry::RegistryDescriptor describe();

    LubrifItens &itens() const { return *m_itens; }
    // The key in hand: year, number (0 until allocated) and complement; empty when none.
    const Bindings &chave() const { return m_chave; }

    void gravar() override;
    void alterar() override;
    void excluir() override;
    void cancelar() override;

protected:
    bool teclaDoCabecalho(QWidget *target, int key) override;
    void entrouEm(QWidget *field) override;
    void saiuDe(QWidget *field) override;
    void itensFinalizados() override;

private:
    void identificar();
    bool carregar();
    bool validar();
    Bindings valores() const;
    void limpar();

    LubrifItens *m_itens = nullptr;
    Bindings m_chave;
    registry::RegistryRow m_registro;
    qint64 m_veiculo = 0;
};

} // namespace zedera::workshop
