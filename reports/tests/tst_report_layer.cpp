// The report layer without a window: rows read once, groups opening and closing where their keys
// change, totals per group and for the report, and a quotient without divisor.
#include "reports/framework/ReportGroups.h"
#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportText.h"

#include "registry/testsupport/RegistryTestKit.h"

#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::registry::testing;

// Exercises the report layer directly on rows read from a query, with no window involved.
class TestReportLayer : public QObject {
    Q_OBJECT
private slots:
    void groupsAndTotals();
    void noRows();
    void rowsByKey();
    void quotient_data();
    void quotient();
    void lines_data();
    void lines();
};

namespace {

// Sector, vehicle and a value per row, in the order a report's statement gives them.
ReportRows sample(RegistryFixture &f, const QString &rows)
{
    // Runs the statement on the fixture's transaction. The result is read into a ReportRows that
    // can be walked more than once, as groupsAndTotals shows.
    Query q(*f.transacao, rows);
    return ReportRows::read(q);
}

// Five rows already ordered by sector, then vehicle, using Firebird's one-row rdb$database. The
// cast fixes the union's value column as numeric(18,2). The values give V1 1.50 + 2.25 = 3.75, V2
// 10, S1 13.75, S2 0.25 + 1 = 1.25, and 15.00 overall.
const QString kRows = QStringLiteral(
    "select 'S1' as setor, 'V1' as veic, cast(1.50 as numeric(18,2)) as valor from rdb$database union all "
    "select 'S1', 'V1', 2.25 from rdb$database union all "
    "select 'S1', 'V2', 10 from rdb$database union all "
    "select 'S2', 'V3', 0.25 from rdb$database union all "
    "select 'S2', 'V3', 1 from rdb$database");

} // namespace

void TestReportLayer::groupsAndTotals()
{
    RegistryFixture f;
    const ReportRows rows = sample(f, kRows);
    QCOMPARE(rows.size(), 5);
    QStringList events;
    ReportWalk walk;
    // The outer group breaks on sector. Its footer receives a row of the group together with the
    // totals gathered since its header.
    walk.group({.key = ReportGroup::byColumn(u"setor"_qs),
                .header = [&](const ReportRow &r) { events << u"setor "_qs + r.text(u"setor"_qs); },
                .footer = [&](const ReportRow &r, const Totals &t) {
                    events << u"fim setor %1: %2 linhas, %3"_qs.arg(r.text(u"setor"_qs)).arg(t.rows()).arg(
                        t.value(u"valor"_qs).toString(2));
                }});
    // The inner group breaks on vehicle. When V2 gives way to V3 both keys change, and the
    // expected list shows the vehicle footer closing before the sector footer and both headers
    // opening outer first.
    walk.group({.key = ReportGroup::byColumn(u"veic"_qs),
                .header = [&](const ReportRow &r) { events << u"  veic "_qs + r.text(u"veic"_qs); },
                .footer = [&](const ReportRow &r, const Totals &t) {
                    events << u"  fim veic %1: %2"_qs.arg(r.text(u"veic"_qs), t.value(u"valor"_qs).toString(2));
                }});
    walk.detail([&](const ReportRow &r) {
        // A value added here reaches every open group and the report total at once. The same 2.25
        // counts in V1's 3.75, S1's 13.75 and the final 15.00.
        walk.add(u"valor"_qs, r.decimal(u"valor"_qs));
        events << u"    "_qs + r.decimal(u"valor"_qs).toString(2);
    });
    walk.end([&](const Totals &t) {
        events << u"total: %1 linhas, %2"_qs.arg(t.rows()).arg(t.value(u"valor"_qs).toString(2));
    });
    walk.run(rows);
    // Row counts are counted per group without any add call: S1 has 3 rows, S2 has 2 and the
    // report has 5.
    const QStringList expected{
        u"setor S1"_qs, u"  veic V1"_qs, u"    1.50"_qs, u"    2.25"_qs, u"  fim veic V1: 3.75"_qs,
        u"  veic V2"_qs, u"    10.00"_qs, u"  fim veic V2: 10.00"_qs, u"fim setor S1: 3 linhas, 13.75"_qs,
        u"setor S2"_qs, u"  veic V3"_qs, u"    0.25"_qs, u"    1.00"_qs, u"  fim veic V3: 1.25"_qs,
        u"fim setor S2: 2 linhas, 1.25"_qs, u"total: 5 linhas, 15.00"_qs};
    QCOMPARE(events, expected);

    // A second walk over the same rows gives the same totals: nothing is read again or kept over.
    events.clear();
    // Totals start again from zero on each run. If they were kept over, the second list would show
    // 30.00 instead of 15.00.
    walk.run(rows);
    QCOMPARE(events, expected);
}

// An empty result opens and closes no group, but the end callback still runs, with a row count of
// 0.
void TestReportLayer::noRows()
{
    RegistryFixture f;
    const ReportRows none = sample(f, u"select 'S' as setor from rdb$database where 0 = 1"_qs);
    QVERIFY(none.isEmpty());
    QStringList events;
    ReportWalk walk;
    walk.group({.key = ReportGroup::byColumn(u"setor"_qs),
                .header = [&](const ReportRow &) { events << u"header"_qs; },
                .footer = [&](const ReportRow &, const Totals &) { events << u"footer"_qs; }});
    walk.end([&](const Totals &t) { events << u"end %1"_qs.arg(t.rows()); });
    walk.run(none);
    QCOMPARE(events, QStringList{u"end 0"_qs});
}

// RowIndex files the rows under the key the lambda returns and keeps their order.
// rowsOf("V3").at(1) is therefore S2's second row, worth 1. An unknown key gives an empty list
// from rowsOf and an invalid row from firstOf.
void TestReportLayer::rowsByKey()
{
    RegistryFixture f;
    const ReportRows rows = sample(f, kRows);
    const RowIndex byVehicle(rows, [](const ReportRow &r) { return r.text(u"veic"_qs); });
    QCOMPARE(byVehicle.rowsOf(u"V1"_qs).size(), 2);
    QCOMPARE(byVehicle.rowsOf(u"V3"_qs).at(1).decimal(u"valor"_qs), Decimal(1));
    QVERIFY(byVehicle.rowsOf(u"V9"_qs).isEmpty());
    QVERIFY(!byVehicle.firstOf(u"V9"_qs).isValid());
    QCOMPARE(byVehicle.firstOf(u"V2"_qs).text(u"setor"_qs), u"S1"_qs);
}

// The mask prints a comma as the decimal separator: 1000 / 8 gives "125,00" and 10 / 3 rounds to
// "3,33". A zero divisor prints "-" even when the dividend is also zero and the mask carries a
// percent sign.
void TestReportLayer::quotient_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<qint64>("dividend");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<QString>("printed");
    QTest::newRow("exact") << u",#0.00"_qs << qint64(1000) << qint64(8) << u"125,00"_qs;
    QTest::newRow("rounded") << u",#0.00"_qs << qint64(10) << qint64(3) << u"3,33"_qs;
    QTest::newRow("no divisor") << u",#0.00"_qs << qint64(10) << qint64(0) << u"-"_qs;
    QTest::newRow("nothing over nothing") << u",#0.00%"_qs << qint64(0) << qint64(0) << u"-"_qs;
}

void TestReportLayer::quotient()
{
    QFETCH(QString, mask);
    QFETCH(qint64, dividend);
    QFETCH(qint64, divisor);
    QFETCH(QString, printed);
    QCOMPARE(formatQuotient(mask, Decimal(dividend), Decimal(divisor)), printed);
}

void TestReportLayer::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // At most three lines of 10, the full ones widened to 11.
    QTest::newRow("empty") << u"  \t "_qs << QStringList();
    QTest::newRow("one line, trimmed") << u"  UM DOIS  "_qs << QStringList{u"UM DOIS"_qs};
    QTest::newRow("exactly the width") << u"AAAA BBBBB"_qs << QStringList{u"AAAA BBBBB"_qs};
    // "AAAA BBBBB" fills the width of 10 and is not the last line, so its gap is doubled to reach
    // 11. The last line "C" is left as it is, and a lone line that exactly fits is not widened
    // either.
    QTest::newRow("two lines") << u"AAAA BBBBB C"_qs << QStringList{u"AAAA  BBBBB"_qs, u"C"_qs};
    QTest::newRow("the last takes the rest")
        << u"AAAAAAAA BBBBBBBB CCCCCCCC DDDDDDDD EE"_qs
        << QStringList{u"AAAAAAAA"_qs, u"BBBBBBBB"_qs, u"CCCCCCCC DDDDDDDD EE"_qs};
    QTest::newRow("blanks inside squeezed") << u"A   B\nC"_qs << QStringList{u"A B C"_qs};
}

void TestReportLayer::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The arguments are at most 3 lines, a width of 10, and 11 as the width that full lines are
    // widened to.
    QCOMPARE(textLines(text, 3, 10, 11), lines);
}

QTEST_MAIN(TestReportLayer)
#include "tst_report_layer.moc"
