#pragma once

#include "app/tool/soak/SoakLedger.h"
#include "app/tool/soak/SoakWorker.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QRandomGenerator>

#include <functional>

class QDialog;

namespace zedera {
class TF_Principal;
class Connection;
} // namespace zedera

namespace zedera::soak {

// The work of one workstation: each step picks a kind of work at random, opens its window from
// the main menu and does it as a clerk would, valid or (now and then) invalid, and writes what it
// saved to the ledger.
class Station {
public:
    Station(const WorkerOptions &options, Ledger &ledger, TF_Principal &principal);
    void step(const QDeadlineTimer &deadline);

    enum class Result { Saved, Refused, Skipped, Problem };

private:
    using Dialogs = testing::ScriptedDialogService;
    // Opens the menu item's window (of class `className`) and runs `body` on it while it is open.
    Result inWindow(const QString &item, const QString &className, const std::function<Result(QDialog &, Dialogs &)> &body);

    Result tripAtTheEnd(bool valid);
    Result tripBetween();
    Result tripAlteredOrDeleted(bool remove);
    Result fuelling(bool valid);
    Result serviceOrder(bool typedNumber, bool valid);
    Result lubrication(bool valid);
    Result summary();
    Result backup();

    // The save's confirmation and the questions a clerk answers Yes to (the odometer turned,
    // an earlier date, a trip between others).
    static void answerYes(Dialogs &d, int count = 6);
    void attempt(const QString &table, const QString &op, const QJsonObject &key, const QJsonObject &values);
    void saved(const QString &table, const QString &op, const QJsonObject &key, const QJsonObject &values);
    void notSaved();
    // A refusal when the window told the clerk why (an information box) and wrote nothing.
    Result refusalOrProblem(Dialogs &d, const QString &what);
    Result problem(const QString &text);
    QString errorsOf(const Dialogs &d) const;
    QDate randomDay();
    Connection &db();

    WorkerOptions m_options;
    Ledger &m_ledger;
    TF_Principal &m_principal;
    QRandomGenerator m_rng;
    int m_year;
    QDate m_today;
    qint64 m_counter = 0;
    QElapsedTimer m_clock;
};

} // namespace zedera::soak
