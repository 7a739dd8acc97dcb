#pragma once

#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportWindow.h"

namespace zedera::reports {

// The trips of a period vehicle by vehicle, one line per trip (departure and return, odometer,
// kilometres, time on the road, destination, driver), each vehicle closed by its kilometres,
// daily average, hours driven, days of the period and days with trips. Optionally one vehicle
// (typed by its fleet number) and one driver.
class TF_Relat_Movto_Veic : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Movto_Veic(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    ReportRows m_rows;
};

// The kilometres of a trip: return less departure reading, plus the odometer's rollover point when
// the reading went round. None while the trip has no return reading.
std::optional<qint64> kmRodado(const ReportRow &trip);

} // namespace zedera::reports
