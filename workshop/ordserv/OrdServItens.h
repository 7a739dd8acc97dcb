#pragma once

#include "registry/framework/ItemsPage.h"

namespace zedera::workshop {

// The items of a service order: defects found, numbered 1, 2, 3 ... within the order, and their
// solutions, each taking the number of the defect it solves; a defect and its solution share the
// number and differ in type. Any item may name a line of a material requisition (0: none).
class OrdServItens : public registry::ItemsPage {
    Q_OBJECT
public:
    OrdServItens(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static registry::ItemsDescriptor descritor();
    // "DEFEITO" for a defect, "SOLUÇÃO" for anything else, as the grid shows the type.
    static QString tipoTexto(const QVariant &tipo);

    bool solucao() const;
    // A new order's first item is a defect: the type set and locked, the focus on the requisition.
    void primeiroDefeito();

protected:
    void itemShown(const registry::RegistryRow &row) override;
    void itemCleared() override;
    Bindings insertKeyParts() const override;
    Bindings currentKeyParts() const override;
    bool validarItemExtra() override;
    void fieldEntered(QWidget *field) override;
    void modeChanged(QChar modo) override;

private:
    QWidget *campo(const char *name) const;
    qint64 numero(const char *name) const;
    bool defeitoExiste(qint64 item);
    bool requisicaoExiste() const;
    // The two checks a solution's defect number passes, message and focus on failure.
    bool defeitoValido();
    void tipoMudou();
};

} // namespace zedera::workshop
