/*
 * Tests the formatting helpers: phone numbers, number masks applied to Decimal and qint64 values,
 * and reading and writing day/month/year dates and hour:minute times. A mask splits into positive,
 * negative and zero sections at ';'. A ',' among the whole-number placeholders groups by
 * thousands, '.' starts the decimals, and '0' and '#' are required and optional digits; other or
 * quoted text is printed as it stands. In every row the output uses a dot for thousands and a
 * comma for decimals. Data-driven slots feed each row of their _data function to a single
 * QCOMPARE.
 */
#include "platform/format/Format.h"

#include <QtTest>

using zedera::Decimal;

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    // Telephones as grids show and lists print them, whether stored as digits or punctuated.
    void phones_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Ten digits become a two-digit area code in parentheses, a space, then four digits, a
        // hyphen and four more.
        QTest::newRow("ten digits") << "3535211000" << "(35) 3521-1000";
        // Eleven digits take five digits before the hyphen.
        QTest::newRow("eleven digits, a mobile") << "35998765432" << "(35) 99876-5432";
        // Punctuation in the stored text is ignored: its digits are reread and laid out again with
        // the space.
        QTest::newRow("kept punctuated, without the blank") << "(35)99876-5432" << "(35) 99876-5432";
        // A partial number still gets its area code, and the remaining digits follow after the
        // space.
        QTest::newRow("in part") << "3535" << "(35) 35";
        QTest::newRow("none") << "" << "";
        // More than eleven digits are returned exactly as stored.
        QTest::newRow("too many digits, as stored") << "359987654321" << "359987654321";
    }
    void phones()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(zedera::formatPhone(stored), shown);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // The helper turns UTF-8 literals into QStrings, so each row reads as one call.
        const auto row = [](const char *name, const char *mask, const char *value, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(mask) << QString::fromUtf8(value) << QString::fromUtf8(expected);
        };
        // grouping and decimals
        row("grouped money", ",#0.00", "1234567.891", "1.234.567,89");
        row("grouped small", ",#0.00", "12.5", "12,50");
        row("grouped zero", ",#0.00", "0", "0,00");
        row("below one", ",#0.00", "0.5", "0,50");
        row("negative takes a minus", ",#0.00", "-1234.5", "-1.234,50");
        row("comma in the middle groups all", "###,###,###0", "1234567", "1.234.567");
        row("exact thousand", "#,##0", "1000", "1.000");
        row("hundreds need no separator", "#,##0", "999", "999");
        // With no decimals, 1234.5 rounds up to 1235 before grouping, giving 1.235.
        row("no decimals rounds", ",#0", "1234.5", "1.235");
        // rounding half away from zero
        row("half up", ",0.00", "2.675", "2,68");
        row("half away on negatives", ",0.00", "-2.675", "-2,68");
        // 0.0049 is below half of the last place and gives 0,00.
        row("just below half", "0.00", "0.0049", "0,00");
        // sections
        row("negative section has its own sign", ",0.00;-,0.00", "-3.5", "-3,50");
        // A negative section with no minus prints the bare amount, and without a ',' it has no
        // grouping.
        row("negative section without sign", "###,##0.00;0.00", "-1234.5", "1234,50");
        // An empty negative section falls back to the positive section with a leading minus.
        row("empty negative section falls back", "###,###,##0.00;;0.00", "-1234.5", "-1.234,50");
        row("zero section", "###,###,##0.00;;0.00", "0", "0,00");
        // -0.004 rounds to zero, so the positive section is used and no minus is printed.
        row("rounds to zero shows no sign", ",0.00;-,0.00", "-0.004", "0,00");
        // A value that rounds to zero takes the zero section, whose quoted text prints without the
        // quotes.
        row("rounds to zero with zero section", "0.00;-0.00;'zero'", "-0.001", "zero");
        // literal text
        row("currency prefix", "R$ ,0.0000;-R$ ,0.0000", "1234.5", "R$ 1.234,5000");
        // The minus stays where the negative section puts it, before the prefix.
        row("currency prefix negative", "R$ ,0.0000;-R$ ,0.0000", "-0.25", "-R$ 0,2500");
        row("percent is plain text", ",#0.00%", "87.5", "87,50%");
        row("percent prefix", "% ,0.00;-% ,0.00", "-12", "-% 12,00");
        row("suffix", ",0.00 Lts", "1500", "1.500,00 Lts");
        row("quoted text", "0.0 'km/l'", "12.34", "12,3 km/l");
        row("leading zeros", "0000", "7", "0007");
        // More digits than zeros are never cut: 12345 stays whole under "000".
        row("leading zeros kept short when longer", "000", "12345", "12345");
        row("optional decimals trimmed", "0.##", "3.1", "3,1");
        // When the '#' decimals all drop out, the decimal comma goes with them.
        row("optional decimals dropped with the point", "0.##", "3", "3");
        // The second '.' is skipped, and the value is printed with seven decimal places.
        row("a second point is ignored", "###.##0.0000;;0.0000", "5.4321", "5,4321000");
        row("no whole placeholders", ".00", "12.5", "12,50");
        // An empty mask gives no grouping and only the decimals the value has.
        row("empty mask is plain", "", "-1234.5", "-1234,5");
    }
    void numbers()
    {
        QFETCH(QString, mask);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(zedera::formatNumber(mask, *Decimal::parse(value)), expected);
    }

    // The qint64 overload formats 18-digit values. It also formats qint64's minimum, which has no
    // positive counterpart, with its minus and full grouping.
    void wholeNumbersBeyondTheDecimalRange()
    {
        QCOMPARE(zedera::formatNumber(QStringLiteral("###,###,###,###0"), qint64(999999999999999999)),
                 QStringLiteral("999.999.999.999.999.999"));
        QCOMPARE(zedera::formatNumber(QStringLiteral(",#0"), std::numeric_limits<qint64>::min()),
                 QStringLiteral("-9.223.372.036.854.775.808"));
        QCOMPARE(zedera::formatNumber(QStringLiteral("0"), 0), QStringLiteral("0"));
    }

    void datesAndTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // The current century, so a two-digit year maps into it: 24 becomes century + 24.
        const int century = QDate::currentDate().year() / 100 * 100;
        QTest::newRow("full") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("not a leap year") << "29/02/2023" << QDate();
        QTest::newRow("impossible day") << "31/02/2024" << QDate();
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("day zero") << "00/01/2024" << QDate();
        // A mask with no digits, a partly typed year, letters and empty text all give an invalid
        // date.
        QTest::newRow("blank mask") << "  /  /    " << QDate();
        QTest::newRow("half typed") << "12/03/2   " << QDate();
        QTest::newRow("two-digit year") << "12/03/24  " << QDate(century + 24, 3, 12);
        QTest::newRow("letters") << "ab/03/2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void datesAndTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(zedera::parseDate(text), date);
        // Valid dates must also survive formatDate followed by parseDate.
        if (date.isValid())
            QCOMPARE(zedera::parseDate(zedera::formatDate(date)), date);
    }

    void times()
    {
        QCOMPARE(zedera::parseTime(QStringLiteral("08:05")), QTime(8, 5));
        QCOMPARE(zedera::parseTime(QStringLiteral("23:59")), QTime(23, 59));
        // Hours run from 0 to 23 and minutes from 0 to 59; 24:00 and 12:60 are both refused.
        QVERIFY(!zedera::parseTime(QStringLiteral("24:00")).isValid());
        QVERIFY(!zedera::parseTime(QStringLiteral("12:60")).isValid());
        QVERIFY(!zedera::parseTime(QStringLiteral("  :  ")).isValid());
        // Seconds are dropped, not rounded: 7:03:59 prints as 07:03.
        QCOMPARE(zedera::formatTime(QTime(7, 3, 59)), QStringLiteral("07:03"));
        // Invalid times and dates format as an empty string.
        QCOMPARE(zedera::formatTime(QTime()), QString());
        QCOMPARE(zedera::formatDate(QDate()), QString());
    }

    void blankEntries()
    {
        // Text holding only spaces, underscores and the separators counts as blank, and so does
        // empty text; a single digit makes it non-blank.
        QVERIFY(zedera::isBlankEntry(QStringLiteral("  /  /    ")));
        QVERIFY(zedera::isBlankEntry(QStringLiteral("__:__")));
        QVERIFY(zedera::isBlankEntry(QString()));
        QVERIFY(!zedera::isBlankEntry(QStringLiteral("3 /  /    ")));
    }
};

QTEST_MAIN(TestFormat)
#include "tst_format.moc"
