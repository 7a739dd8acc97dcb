#pragma once

#include "reports/framework/ReportWindow.h"
#include "reports/motoristas/RelatAnaliseMot.h"

#include <optional>

namespace zedera::reports {

// "Analise dos Motoristas": the period and, optionally, one driver.
class TF_Relat_Analise_Mot : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Analise_Mot(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Analise_Mot() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    std::optional<RelatAnaliseMot> m_relat;
};

} // namespace zedera::reports
