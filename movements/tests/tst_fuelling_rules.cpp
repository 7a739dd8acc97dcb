// The fuelling's own rules without a window: the value proposed from the fuel's price, the tank,
// and the place of a fuelling entered out of date order.
#include "movements/abastecimento/FuellingRules.h"

#include <QTest>

using namespace zedera;
using namespace zedera::movements;

// Registered so that these types can serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(zedera::movements::odometro::Posicao)
Q_DECLARE_METATYPE(zedera::movements::ListedFuelling)

namespace {

// Three fuellings: 10/03 at 1000 (acc 1000), 20/03 at 1500 (acc 1500), 20/03 at 1800 (acc 1800).
QList<ListedFuelling> three()
{
    // The rows are sorted by date and then by accumulated km; the row numbers used by the pick
    // tests index this list.
    return {{QDate(2026, 3, 10), 1000, 1000}, {QDate(2026, 3, 20), 1500, 1500}, {QDate(2026, 3, 20), 1800, 1800}};
}

} // namespace

class TestFuellingRules : public QObject {
    Q_OBJECT
private slots:
    void valueProposal_data();
    void valueProposal();
    void tank_data();
    void tank();
    void placeByDate_data();
    void placeByDate();
    void pickedPrevious_data();
    void pickedPrevious();
    void beforeFirstTakesTheFirstAsNext();
};

void TestFuellingRules::valueProposal_data()
{
    QTest::addColumn<QChar>("modo");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fuelChanged");
    QTest::addColumn<QString>("proposed"); // empty: the value is kept

    // In insert mode the typed 999.00 is ignored, and 40.00 × 5.89 = 235.60 is proposed.
    QTest::newRow("insert always recomputes") << QChar(u'I') << "40.00" << "5.89" << "999.00" << false << "235.60";
    // 33.33 x 5.8899 = 196.310...: stored at two places, rounded half away from zero.
    QTest::newRow("insert rounds to cents") << QChar(u'I') << "33.33" << "5.8899" << "0" << false << "196.31";
    // In alteration mode, a nonzero value with the same fuel gives nullopt, so the typed value
    // stays.
    QTest::newRow("alteration keeps a value") << QChar(u'A') << "40.00" << "5.89" << "230.00" << false << "";
    // A value of 0 under alteration is recomputed: 40.00 × 5.89 = 235.60.
    QTest::newRow("alteration with value 0") << QChar(u'A') << "40.00" << "5.89" << "0" << false << "235.60";
    // Changing the fuel replaces 230.00 with 40.00 × 6.10 = 244.00.
    QTest::newRow("alteration with another fuel") << QChar(u'A') << "40.00" << "6.10" << "230.00" << true << "244.00";
    // A price of 0 still yields a proposal, 0.00, rather than nullopt.
    QTest::newRow("fuel without price") << QChar(u'I') << "40.00" << "0" << "0" << false << "0.00";
}

void TestFuellingRules::valueProposal()
{
    QFETCH(QChar, modo);
    QFETCH(QString, litres);
    QFETCH(QString, price);
    QFETCH(QString, value);
    QFETCH(bool, fuelChanged);
    QFETCH(QString, proposed);
    const auto got = proposedValue(modo, *Decimal::parse(litres), *Decimal::parse(price), *Decimal::parse(value),
                                   fuelChanged);
    // A value must come back exactly when a proposal is expected, and it is compared at two
    // decimal places.
    QCOMPARE(got.has_value(), !proposed.isEmpty());
    if (got)
        QCOMPARE(got->toString(2), proposed);
}

void TestFuellingRules::tank_data()
{
    QTest::addColumn<QString>("litres");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("exceeds");
    QTest::newRow("below") << "49.99" << qint64(50) << false;
    // Litres equal to the capacity do not exceed it; 50.01 does.
    QTest::newRow("full tank") << "50.00" << qint64(50) << false;
    QTest::newRow("one cent over") << "50.01" << qint64(50) << true;
    // With a capacity of 0, any positive quantity exceeds the tank.
    QTest::newRow("no capacity registered") << "0.01" << qint64(0) << true;
}

void TestFuellingRules::tank()
{
    QFETCH(QString, litres);
    QFETCH(qint64, capacity);
    QFETCH(bool, exceeds);
    QCOMPARE(exceedsTank(*Decimal::parse(litres), capacity), exceeds);
}

void TestFuellingRules::placeByDate_data()
{
    QTest::addColumn<QList<ListedFuelling>>("listed");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<odometro::Posicao>("place");
    QTest::addColumn<qint64>("previousKm");
    QTest::addColumn<qint64>("previousAcum");
    QTest::addColumn<int>("proposedRow");

    // With no listed fuelling, placeByDate receives nullopt and settles on Unica with zero
    // previous values.
    QTest::newRow("first fuelling") << QList<ListedFuelling>{} << QDate(2026, 3, 1) << true << odometro::Posicao::Unica
                                    << qint64(0) << qint64(0) << 0;
    // The last two share a date: the last in accumulated order is the previous one.
    QTest::newRow("same date as the last") << three() << QDate(2026, 3, 20) << true << odometro::Posicao::DepoisDoUltimo
                                           << qint64(1800) << qint64(1800) << 2;
    // When settled, proposedRow is not checked; the previous fuelling is the last one, at
    // 1800/1800.
    QTest::newRow("after the last") << three() << QDate(2026, 4, 1) << true << odometro::Posicao::DepoisDoUltimo
                                    << qint64(1800) << qint64(1800) << 2;
    // 15/03 is earlier than the last fuelling, so nothing is settled, and proposedPrevious picks
    // row 0 (10/03), the last one not dated after 15/03.
    QTest::newRow("earlier: picks the last not after it")
        << three() << QDate(2026, 3, 15) << false << odometro::Posicao::Unica << qint64(0) << qint64(0) << 0;
    // A date before every fuelling still gets row 0 proposed.
    QTest::newRow("earlier than all: the pick starts on the first")
        << three() << QDate(2026, 1, 1) << false << odometro::Posicao::Unica << qint64(0) << qint64(0) << 0;
}

void TestFuellingRules::placeByDate()
{
    QFETCH(QList<ListedFuelling>, listed);
    QFETCH(QDate, data);
    QFETCH(bool, settled);
    QFETCH(odometro::Posicao, place);
    QFETCH(qint64, previousKm);
    QFETCH(qint64, previousAcum);
    QFETCH(int, proposedRow);
    // Only the last listed fuelling is passed; a date not before it settles the place.
    const auto n = movements::placeByDate(listed.isEmpty() ? std::nullopt : std::optional(listed.constLast()), data);
    QCOMPARE(n.has_value(), settled);
    if (n) {
        QCOMPARE(n->place, place);
        QCOMPARE(n->previousKm, previousKm);
        QCOMPARE(n->previousAcum, previousAcum);
        // A settled place never has a following fuelling, so nextAcum stays 0.
        QCOMPARE(n->nextAcum, qint64(0));
    } else {
        // When not settled, the row offered to the user as the previous fuelling is checked
        // instead.
        QCOMPARE(proposedPrevious(listed, data), proposedRow);
    }
}

void TestFuellingRules::pickedPrevious_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<odometro::Posicao>("place");
    QTest::addColumn<qint64>("previousAcum");
    QTest::addColumn<qint64>("nextKm");
    QTest::addColumn<qint64>("nextAcum");

    // With row 0 picked for 15/03, the new fuelling falls between 1000 and row 1's 1500.
    QTest::newRow("between the first and the second") << 0 << QDate(2026, 3, 15) << true << odometro::Posicao::Entre
                                                      << qint64(1000) << qint64(1500) << qint64(1500);
    QTest::newRow("between two of one date") << 1 << QDate(2026, 3, 20) << true << odometro::Posicao::Entre
                                             << qint64(1500) << qint64(1800) << qint64(1800);
    // Picking the last row places the new fuelling after it, with no next values.
    QTest::newRow("the last picked") << 2 << QDate(2026, 3, 20) << true << odometro::Posicao::DepoisDoUltimo << qint64(1800)
                                     << qint64(0) << qint64(0);
    // Row 1 is dated 20/03, after 15/03, so it cannot be the previous fuelling and the pick is
    // refused.
    QTest::newRow("a previous one dated after the new date")
        << 1 << QDate(2026, 3, 15) << false << odometro::Posicao::Unica << qint64(0) << qint64(0) << qint64(0);
}

void TestFuellingRules::pickedPrevious()
{
    QFETCH(int, row);
    QFETCH(QDate, data);
    QFETCH(bool, accepted);
    QFETCH(odometro::Posicao, place);
    QFETCH(qint64, previousAcum);
    QFETCH(qint64, nextKm);
    QFETCH(qint64, nextAcum);
    // placeAfter takes the whole list, the picked row and the new date.
    const auto n = placeAfter(three(), row, data);
    QCOMPARE(n.has_value(), accepted);
    if (n) {
        QCOMPARE(n->place, place);
        QCOMPARE(n->previousAcum, previousAcum);
        QCOMPARE(n->nextKm, nextKm);
        QCOMPARE(n->nextAcum, nextAcum);
    }
}

void TestFuellingRules::beforeFirstTakesTheFirstAsNext()
{
    // A fuelling before the first has no previous values; row 0 (1000/1000) becomes its next.
    const FuellingNeighbours n = placeBeforeFirst(three());
    QCOMPARE(n.place, odometro::Posicao::AntesDoPrimeiro);
    QCOMPARE(n.previousKm, qint64(0));
    QCOMPARE(n.previousAcum, qint64(0));
    QCOMPARE(n.nextKm, qint64(1000));
    QCOMPARE(n.nextAcum, qint64(1000));
}

QTEST_GUILESS_MAIN(TestFuellingRules)
#include "tst_fuelling_rules.moc"
