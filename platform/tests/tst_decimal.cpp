#include "platform/db/Decimal.h"

#include <QtTest>

#include <type_traits>

using zedera::Decimal;

// A double or float must never become a Decimal without a word: 0.29 would arrive as 0.28999..., and
// the old implicit Decimal(int) turned 2.75 into 2. These fail to compile if either trap comes back.
static_assert(!std::is_convertible_v<double, Decimal>);
static_assert(!std::is_convertible_v<float, Decimal>);
static_assert(!std::is_convertible_v<long double, Decimal>);
static_assert(!std::is_constructible_v<Decimal, double>);
static_assert(!std::is_constructible_v<Decimal, float>);
static_assert(!std::is_constructible_v<Decimal, long double>);
static_assert(!std::is_convertible_v<bool, Decimal>);
// Whole numbers of every width stay exact and convenient.
static_assert(std::is_convertible_v<int, Decimal>);
static_assert(std::is_convertible_v<qint64, Decimal>);
static_assert(std::is_convertible_v<unsigned, Decimal>);
static_assert(Decimal(qint64(5'000'000'000)).units() == qint64(5'000'000'000) * Decimal::kFactor);

// There is no quotient operator that could hide a zero divisor: division goes through dividedBy().
template <typename T, typename U>
concept Quotient = requires(T a, U b) { a / b; };
template <typename T, typename U>
concept QuotientAssignment = requires(T a, U b) { a /= b; };
static_assert(!Quotient<Decimal, Decimal>);
static_assert(!Quotient<Decimal, int>);
static_assert(!QuotientAssignment<Decimal, Decimal>);

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parseAndPrint_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "1234.56" << "." << "1234.5600";
        QTest::newRow("integer") << "12" << "." << "12.0000";
        QTest::newRow("negative fraction") << "-0.5" << "." << "-0.5000";
        QTest::newRow("fifth place rounds up") << "0.00005" << "." << "0.0001";
        QTest::newRow("fifth place rounds down") << "0.00004" << "." << "0.0000";
        QTest::newRow("comma point") << "1234,56" << "," << "1234.5600";
        QTest::newRow("database text without zeros") << "1" << "." << "1.0000";
        QTest::newRow("largest whole part") << "-922337203685476.99995" << "." << "-922337203685477.0000";
    }
    void parseAndPrint()
    {
        QFETCH(QString, input);
        QFETCH(QString, decimalPoint);
        QFETCH(QString, expected);
        const auto d = Decimal::parse(input, decimalPoint.at(0));
        QVERIFY(d.has_value());
        QCOMPARE(d->toString(), expected);
    }

    void rejectsGarbage()
    {
        // Typed text with an exponent is not a number a clerk types; only the database's text may
        // carry one (see fromDatabaseValues).
        for (const char *bad : {"", "abc", "1.2.3", "--1", "1e5", "."})
            QVERIFY2(!Decimal::parse(QString::fromLatin1(bad)).has_value(), bad);
    }

    // Found by the field-kinds fuzz target (fuzz/corpus/field_kinds/regression-decimal-limit): a
    // whole part at the edge of the units passed the largest qint64 with its places, and read as a
    // negative number. Beyond the edge nothing is read; at it, rounding still fits.
    void refusesWhatTheUnitsCannotHold()
    {
        for (const char *tooBig : {"922337203685477.9999", "922337203685477", "-922337203685477.5808"})
            QVERIFY2(!Decimal::parse(QString::fromLatin1(tooBig)).has_value(), tooBig);
        const Decimal edge = *Decimal::parse(u"922337203685476.9999"_qs);
        QCOMPARE(edge.rounded(0).toString(0), u"922337203685477"_qs);
        QCOMPARE((-edge).rounded(2).toString(2), u"-922337203685477.00"_qs);
    }

    void roundsHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.285") << "0.285" << 2 << "0.29";
        QTest::newRow("1.005") << "1.005" << 2 << "1.01";
        QTest::newRow("2.675") << "2.675" << 2 << "2.68";
        QTest::newRow("-0.005") << "-0.005" << 2 << "-0.01";
        QTest::newRow("0.0049") << "0.0049" << 2 << "0.00";
        QTest::newRow("whole") << "2.5" << 0 << "3";
        QTest::newRow("negative whole") << "-2.5" << 0 << "-3";
    }
    void roundsHalfAwayFromZero()
    {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::parse(value)->rounded(places).toString(places), expected);
    }

    void arithmeticIsExact()
    {
        // A thousand fuellings of 0.10 add up to exactly 100, which doubles do not.
        Decimal sum;
        for (int i = 0; i < 1000; ++i)
            sum += *Decimal::parse(u"0.10");
        QCOMPARE(sum, Decimal(100));

        // litres x unit price, rounded at the fourth place
        QCOMPARE((*Decimal::parse(u"45.37") * *Decimal::parse(u"5.899")).toString(), QStringLiteral("267.6376"));
        // Large money values do not overflow in products.
        QCOMPARE((*Decimal::parse(u"9999999.99") * Decimal(1000)).toString(2), QStringLiteral("9999999990.00"));
        // Whole numbers wider than an int arrive whole (an odometer total, a count of cents).
        QCOMPARE(Decimal(qint64(3'000'000'000)).toString(0), QStringLiteral("3000000000"));
    }

    void dividesOrReportsAZeroDivisor_data()
    {
        QTest::addColumn<QString>("dividend");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<QString>("expected"); // empty: no quotient
        QTest::newRow("rounds up at the fourth place") << "10" << "3" << "3.3333";
        QTest::newRow("negative rounds away from zero") << "-2" << "3" << "-0.6667";
        QTest::newRow("negative divisor") << "2" << "-3" << "-0.6667";
        QTest::newRow("km per litre") << "412" << "37.85" << "10.8851";
        QTest::newRow("zero dividend") << "0" << "7" << "0.0000";
        QTest::newRow("zero divisor") << "5" << "0" << "";
        QTest::newRow("zero by zero") << "0" << "0" << "";
        QTest::newRow("divisor below the fourth place is zero") << "5" << "0.00004" << "";
    }
    void dividesOrReportsAZeroDivisor()
    {
        QFETCH(QString, dividend);
        QFETCH(QString, divisor);
        QFETCH(QString, expected);
        const std::optional<Decimal> q = Decimal::parse(dividend)->dividedBy(*Decimal::parse(divisor));
        if (expected.isEmpty()) {
            QVERIFY2(!q.has_value(), qPrintable(q ? q->toString() : QString()));
        } else {
            QVERIFY(q.has_value());
            QCOMPARE(q->toString(), expected);
        }
    }

    void fromDatabaseValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QVariant(u"1234.56"_qs) << "1234.5600";
        QTest::newRow("integer") << QVariant(7) << "7.0000";
        QTest::newRow("null") << QVariant() << "0.0000";
        // The driver's text is the shortest form of a double: exponents and a tail of noise.
        QTest::newRow("million") << QVariant(u"1e+06"_qs) << "1000000.0000";
        QTest::newRow("mantissa and exponent") << QVariant(u"1.2e+11"_qs) << "120000000000.0000";
        QTest::newRow("ten thousandth") << QVariant(u"1e-04"_qs) << "0.0001";
        QTest::newRow("negative ten thousandth") << QVariant(u"-1e-04"_qs) << "-0.0001";
        QTest::newRow("capital E, negative exponent") << QVariant(u"2.5E-3"_qs) << "0.0025";
        QTest::newRow("exponent inside the digits") << QVariant(u"1.23456e+02"_qs) << "123.4560";
        QTest::newRow("noise past the fourth place") << QVariant(u"1.0050000000000001"_qs) << "1.0050";
        QTest::newRow("noise below the value") << QVariant(u"2.6749999999999998"_qs) << "2.6750";
    }
    void fromDatabaseValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::fromVariant(value).toString(), expected);
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
