#pragma once

#include "movements/manutencao/ManutRegras.h"

#include "registry/framework/ItemsPage.h"

class QLabel;

namespace zedera::movements {

// The items page of a maintenance entry (pg_itens): each item a warehouse material or service, or
// an item of a material request whose year, number and item it keeps; the value proposed from the
// warehouse's prices as the focus enters it on a new item.
class ManutItens : public registry::ItemsPage {
    Q_OBJECT
public:
    ManutItens(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static const QStringList &origens(); // "Solic. Material", "Material/Serv."
    // The request an item came from as the page shows it: number "/" year " - " item, "0/0 - 0"
    // for none.
    static QString requisicao(int ano, int numero, int item);

    // The request item the material being edited came from (all 0: picked directly).
    const OrigemItem &origem() const { return m_origem; }
    bool deSolicitacao() const;

protected:
    void itemShown(const registry::RegistryRow &row) override;
    void itemCleared() override;
    Bindings itemValues() const override;
    void fieldEntered(QWidget *field) override;
    void modeChanged(QChar modo) override;

private:
    static registry::ItemsDescriptor descritor(ManutItens *page);
    QStringList escolherMaterial(QWidget *parent);
    void origemMudou();
    void mostrarRequisicao();

    OrigemItem m_origem;
    QLabel *m_rotuloMaterial = nullptr;
};

} // namespace zedera::movements
