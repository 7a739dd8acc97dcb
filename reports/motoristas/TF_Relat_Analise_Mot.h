#pragma once

#include "reports/common/RelatWindow.h"
#include "reports/motoristas/RelatAnaliseMot.h"

namespace zedera::reports {

// "Analise dos Motoristas": the period and, optionally, one driver.
class TF_Relat_Analise_Mot : public RelatWindow<RelatAnaliseMot> {
    Q_OBJECT
public:
    explicit TF_Relat_Analise_Mot(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Analise_Mot() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    AnaliseMotSelecao selecao() const override;
};

} // namespace zedera::reports
