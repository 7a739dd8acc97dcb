/*
 * Runs one soak workstation from start to finish. It starts the program's main window as a clerk
 * would, through the opening and login windows, and then hands a Station random steps until the
 * time runs out. Last, it ends the session and reports any stray boxes. The ledger gets the start,
 * login and end events, with every problem written between them. The per-station helpers turn the
 * station number into the clerk's name and password and the vehicle names and codes that the
 * coordinator laid out beforehand.
 */
#include "app/tool/soak/SoakWorker.h"

#include "app/tool/soak/SoakLedger.h"
#include "app/tool/soak/SoakStation.h"

#include "app/shell/TF_Principal.h"
#include "platform/db/KeyAllocation.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

namespace zedera::soak {

QString clerkName(int station)
{
    return QStringLiteral("WS%1").arg(station);
}

QString clerkPassword(int station)
{
    return QStringLiteral("SENHA%1").arg(station);
}

QString tripVehicle(int station)
{
    return QStringLiteral("T%1").arg(station);
}

QString fuelVehicle(int station)
{
    return QStringLiteral("A%1").arg(station);
}

qint64 tripVehicleCode(int station)
{
    // Trip codes are even and fuelling codes odd, so station 1 gets 102 and 103 and station 2 gets
    // 104 and 105. No two stations share a code, and none collides with the shared vehicle's code
    // 1.
    return 100 + 2 * station;
}

qint64 fuelVehicleCode(int station)
{
    return 101 + 2 * station;
}

QString sharedVehicle()
{
    return QStringLiteral("S1");
}

qint64 sharedVehicleCode()
{
    return 1;
}

int runWorker(const WorkerOptions &options)
{
    Ledger ledger(options.ledger);
    ledger.write({{QStringLiteral("ev"), QStringLiteral("start")}, {QStringLiteral("station"), options.station}});
    Sessao::reiniciar();
    // The second folder is the "usuario" subfolder of the program's folder.
    const PastasPrograma pastas(options.folder, QDir(options.folder).filePath(QStringLiteral("usuario")));
    // Between two pieces of work no box is expected; one that comes anyway (a reminder, a timer's
    // message) is answered No and counted here rather than left waiting for a click nobody gives.
    testing::ScriptedDialogService between;
    auto principal = std::make_unique<TF_Principal>(pastas);
    {
        testing::ScriptedDialogService d;
        // The opening window is simply accepted. The login window is then filled with WS<n> and
        // the password, and OK is clicked; returning login.result() hands back whatever that click
        // left.
        d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
        d.expectExec(QStringLiteral("TF_Acesso"), [&](QDialog &login) {
            login.findChild<QLineEdit *>(QStringLiteral("t_usuario"))->setText(clerkName(options.station));
            login.findChild<QLineEdit *>(QStringLiteral("t_senha"))->setText(options.password);
            login.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
            return login.result();
        });
        // When the program does not start, every message the scripted service recorded is joined
        // with " | " into one ledger problem, and the process exits with 3.
        if (!principal->iniciar()) {
            QStringList said;
            for (const auto &m : d.messages())
                said << m.text;
            ledger.problem(QStringLiteral("a estação %1 não entrou no programa: %2")
                               .arg(options.station)
                               .arg(said.join(QStringLiteral(" | "))));
            return 3;
        }
    }
    ledger.write({{QStringLiteral("ev"), QStringLiteral("login")}, {QStringLiteral("station"), options.station}});

    Station station(options, ledger, *principal);
    // The qint64 cast keeps the millisecond product in 64 bits; for example, 600 seconds becomes
    // 600000 ms.
    const QDeadlineTimer deadline(qint64(options.seconds) * 1000);
    while (!deadline.hasExpired())
        station.step(deadline);

    {
        testing::ScriptedDialogService d;
        // Only error boxes raised while ending the session count as problems; other kinds are
        // dropped.
        principal->EncerrarSessao();
        for (const auto &m : d.messages())
            if (m.kind == testing::ScriptedDialogService::Kind::Error)
                ledger.problem(QStringLiteral("ao sair: %1").arg(m.text));
    }
    // The main window is destroyed before `between` is read, so any box raised by its destruction
    // is also reported.
    principal.reset();
    for (const auto &m : between.messages())
        ledger.problem(QStringLiteral("caixa fora de qualquer trabalho: %1").arg(m.text));
    between.takeUnexpected();
    ledger.write({{QStringLiteral("ev"), QStringLiteral("end")}, {QStringLiteral("station"), options.station}});
    // The exit code is 0 even when problems were written; the ledger alone carries them.
    return 0;
}

} // namespace zedera::soak
