#pragma once

#include "movements/framework/VehicleRecordWindow.h"
#include "movements/odometro/Odometro.h"

namespace zedera::movements {

// The trips of one vehicle (vkl_movto_veic): departures, their returns, and the accumulated
// odometer every summary and report rests on. The window is its description plus the rules below:
// the order of the checks, the placement against the neighbouring trips, the accumulated odometer,
// reopening an open departure for its return, and the vehicle's current odometer.
class TF_Cad_Movto_Veic : public VehicleRecordWindow {
    Q_OBJECT
public:
    explicit TF_Cad_Movto_Veic(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static VehicleRecordDescriptor describe();

protected:
    QString vehicleRefusal(const registry::RegistryRow &vehicle) override;
    void vehicleShown(const registry::RegistryRow &vehicle) override;
    void recordShown(const registry::RegistryRow &row) override;
    void startInsert() override;
    void startAlter() override;
    bool validate() override;
    bool prepareSave(Bindings &values) override;
    bool prepareDelete() override;
    void alongside(Connection &connection, QChar operation, const Bindings &key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool controlarKm() const;
    void setControlarKm(bool sim);
    void enableOdometer(bool enable);
    void setRetorno(bool retorno);
    QWidget *field(const char *name) const;
    qint64 km(const char *name) const;
    QDate date(const char *name) const;
    QTime time(const char *name) const;
    bool blank(const char *name) const;
    // The driver's name and nickname into their fields; false when the code is not registered.
    bool showDriver(const QString &code);
    bool placementChecks(odometro::Posicao posicao, const VehicleRecordWindow::Neighbours &n);

    bool m_retorno = false;
    // What a save decided for the vehicle's current odometer.
    bool m_updateKmAtual = false;
    qint64 m_kmAtual = 0;
};

} // namespace zedera::movements
