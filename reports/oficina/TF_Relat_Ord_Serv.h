#pragma once

#include "reports/common/RelatWindow.h"
#include "reports/oficina/RelatOrdServ.h"

namespace zedera::reports {

// "Relatório de Ordens de Serviço": orders by company, number, vehicle, vehicle type, request
// period, driver, return from the workshop and kind of maintenance, in one of four orders.
class TF_Relat_Ord_Serv : public RelatWindow<RelatOrdServ> {
    Q_OBJECT
public:
    explicit TF_Relat_Ord_Serv(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Ord_Serv() override;

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    OrdServSelecao selecao() const override;
    void changeEvent(QEvent *event) override;

private:
    // The two lists as the tables stand now, each keeping the item chosen while it still exists.
    void fillLists();
    void fillList(const QString &field, const QString &statement, const QString &code, const QString &name);
    void showVehiclePerSheet();

};

} // namespace zedera::reports
