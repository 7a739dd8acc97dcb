#pragma once

#include <QString>
#include <QTextStream>

namespace zedera::soak {

struct SoakOptions {
    int workstations = 4;
    int seconds = 60;
    quint32 seed = 0;   // 0: from the clock (printed, so a run can be repeated)
    bool kill = true;   // one workstation killed with SIGKILL at a random moment and started again
    QString keep;       // a folder to keep the ledgers and the workstations' output in
};

// The soak: a database on the Firebird server at 127.0.0.1 (the server started when it is not
// running), the registries every workstation works with, K workstation processes of this program
// for the given time, one of them killed and started again; then every ledger compared with the
// database, the audit of the fleet data, and the figures. Returns 0 when no problem was found.
int runSoak(const SoakOptions &options, const QString &program, QTextStream &out);

} // namespace zedera::soak
