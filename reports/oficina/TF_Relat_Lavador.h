#pragma once

#include "reports/common/RelatWindow.h"
#include "reports/oficina/RelatLavador.h"

namespace zedera::reports {

// "Controle do Lavador": lubrication records by a range of numbers, a period, a vehicle, a
// product and its type, and a driver.
class TF_Relat_Lavador : public RelatWindow<RelatLavador> {
    Q_OBJECT
public:
    explicit TF_Relat_Lavador(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Lavador() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    LavadorSelecao selecao() const override;
};

} // namespace zedera::reports
