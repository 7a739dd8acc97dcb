#pragma once

#include "reports/framework/ReportWindow.h"
#include "reports/oficina/RelatOrdServ.h"

#include <optional>

namespace zedera::reports {

// "Relatório de Ordens de Serviço": orders by company, number, vehicle, vehicle type, request
// period, driver, return from the workshop and kind of maintenance, in one of four orders.
class TF_Relat_Ord_Serv : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Ord_Serv(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Ord_Serv() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;
    void changeEvent(QEvent *event) override;

private:
    // The two lists as the tables stand now, each keeping the item chosen while it still exists.
    void fillLists();
    void fillList(const QString &field, const QString &statement, const QString &code, const QString &name);
    void showVehiclePerSheet();
    OrdServSelecao selecao() const;

    std::optional<RelatOrdServ> m_relat;
};

} // namespace zedera::reports
