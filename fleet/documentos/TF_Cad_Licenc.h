#pragma once

#include "registry/framework/RegistryWindow.h"

namespace zedera::fleet {

// The licensing of the vehicles (vkl_licenciamento): one row per year and vehicle, keyed by what
// the clerk types, the year and the vehicle's fleet number, never allocated. The window is its
// description plus the rules below: the key tested when the focus reaches the start date, the
// checks in their order with their own texts, a pair already licensed refused on insert, and its
// printed list.
class TF_Cad_Licenc : public registry::RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Licenc(const registry::RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    ~TF_Cad_Licenc() override;

    static registry::RegistryDescriptor describe();
    // The list statement up to its order: a licensing row with its vehicle and its dispatcher (a
    // row lacking either is not listed).
    static QString listaBase();

protected:
    bool validarAntes() override;
    bool validarDadosExtra() override;
    void imprimir() override;
    // Entering the start date during an insert: the fleet number resolved and its vehicle shown,
    // both key values required before the pair is tested. False (message shown, focus moved)
    // stops the key test.
    bool prepararChave(QWidget *field) override;

private:
    // Shows the model and the ownership of the vehicle with this fleet number; false when there is
    // none.
    bool mostrarVeiculo(const QString &numero);
};

} // namespace zedera::fleet
