#pragma once

#include "movements/abastecimento/FuellingRules.h"
#include "movements/framework/VehicleRecordWindow.h"

#include "platform/db/Decimal.h"

class QPushButton;
class QTableView;
class QTabWidget;

namespace zedera::registry {
class RegistryListModel;
}

namespace zedera::movements {

// The fuellings of one vehicle (vkl_movto_abast): litres, value and fuel, the accumulated odometer
// every consumption figure rests on, and the consumption checked against the vehicle's limits.
// The window is its description plus the rules below: the place of a fuelling entered out of date
// order (picked by the user on the list page `pg_pesq`), the checks in their order, the
// neighbour and consumption questions, the value proposed from the fuel's price, and the
// vehicle's current odometer when the exercise keeps it by fuellings.
class TF_Cad_Movto_Abast : public VehicleRecordWindow {
    Q_OBJECT
public:
    explicit TF_Cad_Movto_Abast(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static VehicleRecordDescriptor describe();

protected:
    void vehicleShown(const registry::RegistryRow &vehicle) override;
    void startInsert() override;
    void startAlter() override;
    bool validate() override;
    bool prepareSave(Bindings &values) override;
    bool prepareDelete() override;
    void alongside(Connection &connection, QChar operation, const Bindings &key) override;
    void modeChanged(QChar modo) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildListPage();
    QWidget *field(const char *name) const;
    bool controlarKm() const;
    void setControlarKm(bool sim);
    void enableEntry();
    qint64 km() const;
    Decimal decimal(const char *name) const;
    QString code(const char *name) const;

    // Settles the place of the new fuelling by its date; false when it is not settled (the date
    // refused, the user said the date is wrong, or the list page is open for the pick).
    bool placeByDate();
    void openList(const QDate &data);
    void takePrevious(bool beforeFirst);
    void backToEntry(QWidget *focus);
    bool showDriver();
    void describeFuel();

    QTabWidget *m_notebook = nullptr;
    QWidget *m_listPage = nullptr;
    QTableView *m_grid = nullptr;
    registry::RegistryListModel *m_model = nullptr;
    QList<ListedFuelling> m_listed;
    QDate m_pickDate;

    // The place of the fuelling being inserted, and the date it was settled for.
    FuellingNeighbours m_neighbours;
    QDate m_placedDate;
    bool m_dateLeft = false;
    bool m_saving = false;
    // The fuel the altered fuelling was stored with.
    QString m_storedFuel;
    // What a save or delete decided for the vehicle's current odometer.
    bool m_updateKmAtual = false;
    qint64 m_kmAtual = 0;
};

} // namespace zedera::movements
