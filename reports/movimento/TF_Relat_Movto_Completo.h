#pragma once

#include "reports/common/RelatWindow.h"
#include "reports/movimento/RelatMovtoCompleto.h"

namespace zedera::reports {

// "Relatório de Movimento Completo": the period, a vehicle, driver, sector (of the vehicle or the
// one movements are charged to), user company and fuel station origin, and the kinds of movement
// to list.
class TF_Relat_Movto_Completo : public RelatWindow<RelatMovtoCompleto> {
    Q_OBJECT
public:
    explicit TF_Relat_Movto_Completo(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Movto_Completo() override;

    static ReportDescriptor describe();
    // The kinds of movement in the order of the list `t_selecao`.
    static QStringList tipos();

protected:
    bool verificar() override;
    MovtoCompletoSelecao selecao() const override;
    void showEvent(QShowEvent *event) override;

private:

    bool m_shown = false;
};

} // namespace zedera::reports
