/*
 * Reads a vehicle's stored monthly summaries and plots them in a Qt chart. lastTwelveMonths
 * fetches up to twelve rows, and mostrar rebuilds the chart from nothing on each call, deriving
 * kilometres per litre and total expenses for each month. linhas and pontos read back what was
 * plotted. The labels kept in m_meses feed the category axis, and each label's position matches
 * its points' x index.
 */
#include "movements/summary/SummaryChart.h"

#include "movements/summary/SummaryDerived.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace zedera::movements {

namespace {

// A plot is geometry: the only place a decimal becomes a double.
double plotted(Decimal value)
{
    return double(value.units()) / double(Decimal::kFactor);
}

} // namespace

QList<SummaryFigures> lastTwelveMonths(Connection &connection, qint64 veic, int ano, int mes)
{
    // The query takes the newest twelve months at or before (ano, mes), newest first; prepending
    // each row turns them oldest first.
    Query q(connection, QStringLiteral("select first 12 * from vkl_resumo_mensal where rm_veic = :p_veic "
                                       "and (rm_ano < :p_ano or (rm_ano = :p_ano and rm_mes <= :p_mes)) "
                                       "order by rm_ano desc, rm_mes desc"));
    q.bind(QStringLiteral(":p_veic"), veic).bind(QStringLiteral(":p_ano"), ano).bind(QStringLiteral(":p_mes"), mes);
    q.exec();
    QList<SummaryFigures> months;
    while (q.next())
        months.prepend(summaryFigures(q));
    return months;
}

SummaryChart::SummaryChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gr_resumo"));
    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("Últimos doze meses gerados"));
    // The view takes ownership of the chart, so m_chart lives as long as the view does.
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(260);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void SummaryChart::mostrar(Connection &connection, qint64 veic, int ano, int mes)
{
    // Each call starts from an empty chart and an empty label list, so a vehicle of 0 leaves the
    // plot blank.
    m_chart->removeAllSeries();
    // Taking an axis off the chart hands it back to us; the series, by contrast, are deleted.
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_meses.clear();
    if (veic == 0)
        return;
    const QList<SummaryFigures> months = lastTwelveMonths(connection, veic, ano, mes);
    auto *km = new QLineSeries;
    km->setName(QStringLiteral("Km rodados"));
    auto *litros = new QLineSeries;
    litros->setName(QStringLiteral("Litros"));
    auto *kmLitro = new QLineSeries;
    kmLitro->setName(QStringLiteral("Km por litro"));
    auto *despesas = new QLineSeries;
    despesas->setName(QStringLiteral("Total de despesas"));
    double highest = 0;
    double highestRate = 0;
    for (int i = 0; i < months.size(); ++i) {
        const SummaryFigures &f = months[i];
        m_meses << QStringLiteral("%1/%2").arg(f.mes, 2, 10, QChar(u'0')).arg(f.ano);
        const SummaryDerived d = deriveFigures(f);
        km->append(i, double(f.kmRodado));
        litros->append(i, plotted(f.litrosConsu));
        despesas->append(i, plotted(d.totalGeral));
        highest = std::max({highest, double(f.kmRodado), plotted(f.litrosConsu), plotted(d.totalGeral)});
        // A month with no litres has no quotient, so this line skips that index instead of
        // dropping to 0.
        if (d.kmPorLitro) {
            kmLitro->append(i, plotted(*d.kmPorLitro));
            highestRate = std::max(highestRate, plotted(*d.kmPorLitro));
        }
    }
    auto *x = new QBarCategoryAxis;
    x->append(m_meses);
    auto *y = new QValueAxis;
    // Ten percent of headroom is left above the largest value; when every value is 0, the range is
    // 0 to 1 so that the axis still has a span.
    y->setRange(0, highest > 0 ? highest * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    auto *rate = new QValueAxis;
    rate->setRange(0, highestRate > 0 ? highestRate * 1.1 : 1);
    rate->setTitleText(QStringLiteral("Km por litro"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    m_chart->addAxis(rate, Qt::AlignRight);
    // Each series is added to the chart before its axes are attached; kilometres per litre goes on
    // the right-hand axis and the rest on the left.
    for (QLineSeries *s : {km, litros, despesas, kmLitro}) {
        m_chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(s == kmLitro ? rate : y);
    }
}

QStringList SummaryChart::linhas() const
{
    QStringList names;
    for (QAbstractSeries *s : m_chart->series())
        names << s->name();
    return names;
}

QList<QPointF> SummaryChart::pontos(const QString &linha) const
{
    for (QAbstractSeries *s : m_chart->series())
        if (s->name() == linha)
            return static_cast<QLineSeries *>(s)->points();
    return {};
}

} // namespace zedera::movements
