/*
 * Holds the small pieces of the demonstration loader: the price in force on a date, a vehicle's
 * odometer reading on a date taken from its simulated daily totals, the load summary, and
 * DemoData::load. Load commits the registries in one transaction, then writes fleet and documents
 * in a second. One seeded Dice serves all three steps, so the order of the draws fixes every
 * generated value.
 */
#include "schema/demo/DemoData.h"

#include "schema/demo/DemoModel.h"

namespace zedera::schema {

namespace demo {

Decimal PriceBook::priceAt(int material, const QDate &date) const
{
    // upperBound finds the first entry after the date, and the one before it is the price in
    // force. Example: entries on 1 Jan and 1 Mar, date 15 Feb: upperBound gives 1 Mar, prev gives
    // 1 Jan. A date before every entry still gets the earliest price.
    const auto entries = m_entries.constFind(material);
    if (entries == m_entries.cend() || entries->isEmpty())
        return {};
    auto it = entries->upperBound(date);
    if (it == entries->cbegin())
        return it.value();
    return std::prev(it).value();
}

int VehicleRecord::readingAt(const QDate &date) const
{
    qint64 total = firstTotal;
    // Before the first simulated day, the total is extrapolated backwards at dailyAverage per day
    // and held at 1 or more. Example: firstTotal 5000, average 40, ten days earlier gives 4600.
    if (!totals.isEmpty() && date < totals.firstKey()) {
        total = std::max<qint64>(1, firstTotal - qint64(dailyAverage) * date.daysTo(totals.firstKey()));
    } else if (!totals.isEmpty()) {
        // lowerBound gives that day's own total. Dates after the simulated range fall back to the
        // last total.
        const auto it = totals.lowerBound(date);
        total = it != totals.cend() ? it.value() : totals.last();
    }
    const int reading = readingOf(total, virada);
    // A reading of 0 is reported as 1.
    return reading > 0 ? reading : 1;
}

} // namespace demo

QString DemoCounts::summary() const
{
    return QStringLiteral("%1 veículos, %2 motoristas, %3 viagens, %4 abastecimentos, %5 manutenções "
                          "(%6 itens), %7 licenciamentos, %8 multas, %9 seguros, %10 documentos, "
                          "%11 ordens de serviço, %12 lubrificações")
        .arg(vehicles)
        .arg(drivers)
        .arg(trips)
        .arg(fuellings)
        .arg(maintenance)
        .arg(maintenanceItems)
        .arg(licensing)
        .arg(fines)
        .arg(insurance)
        .arg(documents)
        .arg(serviceOrders)
        .arg(lubrications);
}

DemoData::DemoData(const DemoOptions &options) : m_options(options)
{
    // An invalid date is replaced by the clock's date. Vehicle and month counts are held at 1 or
    // more, so the loaders always have at least one vehicle and one month.
    if (!m_options.today.isValid())
        m_options.today = QDate::currentDate();
    m_options.vehicles = std::max(1, m_options.vehicles);
    m_options.months = std::max(1, m_options.months);
}

QDate DemoData::firstDay() const
{
    // Example: today 15 May with 4 months gives 15 January, so the first day is 1 January.
    const QDate start = m_options.today.addMonths(-m_options.months);
    return QDate(start.year(), start.month(), 1);
}

DemoCounts DemoData::load(Connection &connection)
{
    demo::Dice dice(m_options.seed);
    DemoCounts counts;
    demo::Registries registries;
    {
        // The registries commit on their own, so a failure in the fleet or documents leaves them
        // written.
        WriteTransaction tx(connection);
        demo::loadRegistries(connection, m_options, firstDay(), dice, registries, counts);
        tx.commit();
    }
    // Fleet and documents share one transaction because the documents read the vehicles and trips
    // the fleet returns.
    WriteTransaction tx(connection);
    QList<demo::TripRecord> trips;
    const QList<demo::VehicleRecord> vehicles =
        demo::loadFleet(connection, m_options, firstDay(), dice, registries, counts, trips);
    demo::loadDocuments(connection, m_options, firstDay(), dice, registries, vehicles, trips, counts);
    tx.commit();
    return counts;
}

} // namespace zedera::schema
