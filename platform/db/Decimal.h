#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <concepts>
#include <optional>

namespace zedera {

// An exact decimal with four places, for money, litres, quantities and hours. Most columns keep two
// places and unit prices keep four; four travel in memory so that unit prices and averages keep
// their precision until they are stored, where Query rounds them to the column's own places. Never
// goes through double.
class Decimal {
public:
    static constexpr int kScale = 4;
    static constexpr qint64 kFactor = 10000;
    // The largest whole part parse() reads: with its four places and any rounding it still fits the
    // units.
    static constexpr qint64 kMaxWhole = 922337203685476;

    constexpr Decimal() = default;
    // Whole numbers of any integer type are exact, so they convert implicitly (Decimal(10), sum == 0).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T whole) : m_units(qint64(whole) * kFactor) // NOLINT: whole numbers are exact
    {
    }
    // A double has no exact decimal value (0.29 is 0.28999...), and an implicit conversion once cut
    // doubles down to whole numbers without a word: read text with parse() instead.
    template <std::floating_point T>
    Decimal(T) = delete;
    static constexpr Decimal fromUnits(qint64 units) { Decimal d; d.m_units = units; return d; }
    static constexpr Decimal fromInteger(qint64 whole) { return fromUnits(whole * kFactor); }

    // Reads "1234.56", "-0.5", "12" (and, with decimalPoint ',', "1234,56"). Digits beyond the
    // fourth place are rounded half away from zero. Group separators are accepted when given.
    static std::optional<Decimal> parse(QStringView text, QChar decimalPoint = u'.',
                                        QChar groupSeparator = QChar());
    // Reads a value as it comes from the database (a string under high precision, or an integer).
    // The driver's text may carry an exponent ("1e+06", "1.2e-03"); it is read exactly. A null
    // variant gives zero.
    static Decimal fromVariant(const QVariant &value);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    // The whole part, truncated toward zero.
    constexpr qint64 truncated() const { return m_units / kFactor; }

    // Rounded half away from zero to the given number of places (0 to 4).
    Decimal rounded(int places) const;

    // Plain text with '.' and exactly `places` decimals (0 to 4), rounded half away from zero:
    // "1234.56", "-0.5000".
    QString toString(int places = kScale) const;

    Decimal operator-() const { return fromUnits(-m_units); }
    Decimal operator+(Decimal o) const { return fromUnits(m_units + o.m_units); }
    Decimal operator-(Decimal o) const { return fromUnits(m_units - o.m_units); }
    // Products are rounded half away from zero to four places.
    Decimal operator*(Decimal o) const;
    // The quotient rounded half away from zero to four places, or nullopt when the divisor is zero.
    // There is deliberately no operator/: a zero divisor (no stock, no time, no kilometres) means
    // something different to each figure, so every caller has to say what.
    std::optional<Decimal> dividedBy(Decimal divisor) const;
    Decimal &operator+=(Decimal o) { m_units += o.m_units; return *this; }
    Decimal &operator-=(Decimal o) { m_units -= o.m_units; return *this; }
    Decimal &operator*=(Decimal o) { return *this = *this * o; }

    constexpr auto operator<=>(const Decimal &) const = default;
    constexpr bool operator==(const Decimal &) const = default;

private:
    qint64 m_units = 0; // value * 10^4
};

} // namespace zedera

Q_DECLARE_METATYPE(zedera::Decimal)
