#pragma once

#include "reports/framework/ReportWindow.h"
#include "reports/oficina/RelatLavador.h"

#include <optional>

namespace zedera::reports {

// "Controle do Lavador": lubrication records by a range of numbers, a period, a vehicle, a
// product and its type, and a driver.
class TF_Relat_Lavador : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Lavador(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Lavador() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    LavadorSelecao selecao() const;

    std::optional<RelatLavador> m_relat;
};

} // namespace zedera::reports
