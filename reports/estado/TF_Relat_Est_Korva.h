#pragma once

#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportWindow.h"

namespace zedera::reports {

// The state of the administration's own vehicles, sector by sector: two lines per vehicle
// (identity, type, standard driver, fuel, acquisition; odometer, state, write-off, alienation), a
// count per sector and for the whole administration. No selection.
class TF_Relat_Est_Korva : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Est_Korva(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static ReportDescriptor describe();
    static QString statement();

protected:
    bool verificar() override { return true; }
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    ReportRows m_rows;
};

} // namespace zedera::reports
