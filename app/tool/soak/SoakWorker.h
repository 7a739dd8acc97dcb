#pragma once

#include <QString>

namespace zedera::soak {

// One workstation of the soak: the program's own main window, started as the clerk starts it
// (its folder's configuration, the login window), then for `seconds` random work through the
// windows of the menu, every message box answered by the scripted dialog service, every save that
// reported success written to the ledger. Returns the process's exit code.
struct WorkerOptions {
    int station = 0;   // 1, 2, ...: the clerk WS<n> and the vehicles T<n> (trips) and A<n> (fuelling)
    int stations = 0;  // how many there are: the companies and shared vehicles are the same for all
    QString folder;    // the program's folder: configuration and users file
    QString ledger;
    int seconds = 60;
    quint32 seed = 1;
    QString password;  // the clerk's
};
int runWorker(const WorkerOptions &options);

// The rows every workstation works against, and the clerks' users file, laid out by the soak's
// coordinator before the workstations start.
QString clerkName(int station);
QString clerkPassword(int station);
QString tripVehicle(int station);
QString fuelVehicle(int station);
qint64 tripVehicleCode(int station);
qint64 fuelVehicleCode(int station);
QString sharedVehicle();
qint64 sharedVehicleCode();
// Odometers turn at this reading, so a soak of a few minutes sees them turn.
constexpr qint64 kVirada = 10000;
constexpr int kCompanies = 3;

} // namespace zedera::soak
