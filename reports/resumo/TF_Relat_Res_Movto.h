#pragma once

#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportWindow.h"

namespace zedera::reports {

// The movement summary of a range of months, from the monthly summary: per vehicle, sector by
// sector, the kilometres, days, average speed, litres, fuellings, kilometres between fuellings,
// average consumption and the expenses with their cost per kilometre; totals per sector and for
// the whole fleet. Every vehicle prints, moved or not.
class TF_Relat_Res_Movto : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Res_Movto(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    int numero(const QString &field) const;

    ReportRows m_veiculos;
    ReportRows m_somas;
};

} // namespace zedera::reports
