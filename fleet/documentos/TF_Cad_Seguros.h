#pragma once

#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryWindow.h"

namespace zedera::fleet {

// The edit page of a policy: the vehicle's ownership shown as its item, and the total of
// deductible and premium recomputed whenever a policy is shown and whenever the focus enters it.
class SeguroPanel : public registry::RegistryEditPanel {
    Q_OBJECT
public:
    using registry::RegistryEditPanel::RegistryEditPanel;
    void show(const registry::RegistryRow &row) override;
    void fieldEntered(QWidget *field) override;

    // The vehicle's model and ownership beside its fleet number.
    void showVehicle(const QString &modelo, const QString &pertence);
    void showTotal();
};

// The insurance policies of the fleet's vehicles (vkl_seguros), numbered per vehicle: the key is
// the policy's number within its vehicle and the vehicle, which the clerk names by its fleet
// number. The window is its description plus the rules below.
class TF_Cad_Seguros : public registry::RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Seguros(const registry::RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);

    static registry::RegistryDescriptor describe();

protected:
    bool validarAntes() override;
    bool validarDadosExtra() override;
    void imprimir() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SeguroPanel &seguro() const { return static_cast<SeguroPanel &>(panel()); }
    // Entering the insurer: the vehicle typed must be registered; its model and ownership are
    // shown. False (message shown, focus on the vehicle) when it is not.
    bool fixarVeiculo();
    // A new policy starts on the vehicle: its number is allocated unless the clerk goes back.
    void focoNoVeiculo(int key);
};

} // namespace zedera::fleet
