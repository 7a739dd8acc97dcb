#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zedera::movements {

// One row of vkl_resumo_mensal: what a vehicle did and cost in one month.
struct SummaryFigures {
    int ano = 0;
    int mes = 0;
    qint64 veic = 0;
    Decimal litrosConsu;
    qint64 kmRodAbast = 0;
    qint64 qtAbast = 0;
    qint64 kmRodado = 0;
    qint64 minutoRodado = 0;
    qint64 diasRodado = 0;
    qint64 qtManut = 0;
    Decimal hrsManut;
    qint64 qtMultas = 0;
    Decimal vrCombust;
    Decimal vrManut;
    Decimal vrLicenc;
    Decimal vrMultas;
    Decimal vrSeguro;
    qint64 ultKmAbast = 0;
    Decimal ultLtsAbast;

    bool operator==(const SummaryFigures &) const = default;
    // The columns in stored order, as text, for comparing and printing rows.
    QStringList columns() const;
};

// The captions of the six steps, in the order they run.
const QStringList &summaryStepCaptions();

// What the generation tells its caller while it runs: the caption of each step before it starts,
// and each movement it could not count (the movement counts 0 and the generation goes on).
struct SummaryObserver {
    std::function<void(const QString &caption)> step = {};
    std::function<void(const QString &message)> problem = {};
};

struct SummaryRequest {
    int ano = 0;
    int mes = 0;
    // 0: every vehicle.
    qint64 veic = 0;
};

struct SummaryOutcome {
    int rowsWritten = 0;
    QStringList problems;
};

// Generates one month's summary: trips, fuellings, maintenance, licensing, fines and insurance
// condensed per vehicle and written to vkl_resumo_mensal, all in one transaction on `connection`,
// so that a failure leaves the month's earlier figures whole (DbError is thrown after the rollback).
//
// Regenerating writes every figure of the vehicles it covers: a group that no longer has movements
// in the month is written as 0, never left at an earlier run's value. The kilometres of a month's
// first fuelling are counted from the vehicle's latest fuelling before the month, whatever months
// were generated before.
SummaryOutcome generateMonthlySummary(Connection &connection, const SummaryRequest &request,
                                      const SummaryObserver &observer = {});

// What the generation would write for a month, worked out on `connection` (inside the caller's
// transaction when one is open, so that it reads the same snapshot as the caller) and written
// nowhere: the rows of every vehicle covered that has movements in the month or already a row
// for it, in vehicle order, and the movements that could not be counted. The generation itself
// writes exactly these rows, so a stored row can be checked against them.
struct SummaryComputation {
    QList<SummaryFigures> rows;
    QStringList problems;
};
SummaryComputation computeMonthlySummary(Connection &connection, const SummaryRequest &request,
                                         const SummaryObserver &observer = {});

// The summary row a query stands on: a statement whose first columns are vkl_resumo_mensal.*.
SummaryFigures summaryFigures(const Query &query);

// The rows of vkl_resumo_mensal in key order, optionally only one month's.
QList<SummaryFigures> readSummaries(Connection &connection, int ano = 0, int mes = 0);

} // namespace zedera::movements
