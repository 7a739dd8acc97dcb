#pragma once

#include "movements/summary/MonthlySummary.h"

#include <QPointF>
#include <QWidget>

class QChart;
class QChartView;

namespace zedera::movements {

// The last twelve generated months of one vehicle as lines: kilometres run, litres, kilometres per
// litre (its own scale, on the right) and total expenses. A month whose kilometres per litre have
// no divisor has no point on that line.
class SummaryChart : public QWidget {
    Q_OBJECT
public:
    explicit SummaryChart(QWidget *parent = nullptr);

    // Reads and plots the vehicle's months up to and including (ano, mes); clears the plot for 0.
    void mostrar(Connection &connection, qint64 veic, int ano, int mes);

    // What is plotted: the months' labels ("06/2026"), and each line's name and points as
    // (month index, value).
    QStringList meses() const { return m_meses; }
    QStringList linhas() const;
    QList<QPointF> pontos(const QString &linha) const;
    QChart *chart() const { return m_chart; }

private:
    QChartView *m_view = nullptr;
    QChart *m_chart = nullptr;
    QStringList m_meses;
};

// The stored months of a vehicle up to (ano, mes), at most the last twelve, oldest first.
QList<SummaryFigures> lastTwelveMonths(Connection &connection, qint64 veic, int ano, int mes);

} // namespace zedera::movements
