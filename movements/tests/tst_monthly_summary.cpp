// The monthly summary's generation against rows written straight into a fresh database: each step's
// grouping and arithmetic, its problem messages, and the mends (hours added as minutes, the
// fuelling chain independent of what was generated before, no stale figures, one transaction).
#include "movements/summary/MonthlySummary.h"
#include "movements/summary/SummaryArithmetic.h"
#include "movements/testsupport/SummaryFixture.h"
#include "platform/db/KeyAllocation.h"

#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using zedera::movements::testing::SummaryFixture;
using zedera::movements::testing::dec;

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// The stored row of (year, month, vehicle); a failed check when there is none.
std::optional<SummaryFigures> stored(Connection &c, int ano, int mes, qint64 veic)
{
    for (const SummaryFigures &f : readSummaries(c, ano, mes))
        if (f.veic == veic)
            return f;
    return std::nullopt;
}

SummaryOutcome generate(SummaryFixture &f, int ano, int mes, qint64 veic = 0)
{
    return generateMonthlySummary(f.connection(), {ano, mes, veic});
}

} // namespace

class TestMonthlySummary : public QObject {
    Q_OBJECT

private slots:
    void tripKilometres_data()
    {
        QTest::addColumn<qint64>("saida");
        QTest::addColumn<qint64>("retorno");
        QTest::addColumn<qint64>("virada");
        QTest::addColumn<std::optional<qint64>>("km");
        QTest::newRow("plain") << qint64(100) << qint64(150) << qint64(1000000) << std::optional<qint64>(50);
        QTest::newRow("no distance") << qint64(5) << qint64(5) << qint64(0) << std::optional<qint64>(0);
        QTest::newRow("rollover") << qint64(999990) << qint64(20) << qint64(1000000) << std::optional<qint64>(30);
        QTest::newRow("still negative") << qint64(500) << qint64(100) << qint64(0) << std::optional<qint64>();
        QTest::newRow("beyond the odometer") << qint64(0) << qint64(999999999) << qint64(0) << std::optional<qint64>();
    }
    void tripKilometres()
    {
        QFETCH(qint64, saida);
        QFETCH(qint64, retorno);
        QFETCH(qint64, virada);
        QFETCH(std::optional<qint64>, km);
        QCOMPARE(movements::tripKilometres(saida, retorno, virada), km);
    }

    void tripMinutes_data()
    {
        QTest::addColumn<QDate>("dtSaida");
        QTest::addColumn<QString>("hrSaida");
        QTest::addColumn<QDate>("dtRetorno");
        QTest::addColumn<QString>("hrRetorno");
        QTest::addColumn<std::optional<qint64>>("minutes");
        QTest::newRow("past midnight") << d(2026, 2, 5) << "23:30" << d(2026, 2, 6) << "00:30" << std::optional<qint64>(60);
        QTest::newRow("same day") << d(2026, 2, 5) << "10:00" << d(2026, 2, 5) << "11:15" << std::optional<qint64>(75);
        QTest::newRow("two whole days") << d(2026, 2, 1) << "08:00" << d(2026, 2, 3) << "08:00" << std::optional<qint64>(2880);
        QTest::newRow("across the year") << d(2025, 12, 31) << "22:00" << d(2026, 1, 1) << "01:00" << std::optional<qint64>(180);
        QTest::newRow("return before departure") << d(2026, 2, 5) << "10:00" << d(2026, 2, 5) << "09:00" << std::optional<qint64>();
        QTest::newRow("no return time") << d(2026, 2, 5) << "10:00" << d(2026, 2, 5) << "" << std::optional<qint64>();
    }
    void tripMinutes()
    {
        QFETCH(QDate, dtSaida);
        QFETCH(QString, hrSaida);
        QFETCH(QDate, dtRetorno);
        QFETCH(QString, hrRetorno);
        QFETCH(std::optional<qint64>, minutes);
        const QString format = QStringLiteral("hh:mm");
        QCOMPARE(movements::tripMinutes(dtSaida, QTime::fromString(hrSaida, format), dtRetorno,
                                        QTime::fromString(hrRetorno, format)),
                 minutes);
    }

    void hoursAddAsMinutes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::newRow("minutes carry into an hour") << "0.40" << "0.40" << "1.20";
        QTest::newRow("hours and minutes") << "26.30" << "0.45" << "27.15";
        QTest::newRow("exactly an hour") << "1.59" << "0.01" << "2.00";
        QTest::newRow("from nothing") << "0.00" << "0.30" << "0.30";
    }
    void hoursAddAsMinutes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        QCOMPARE(addHours(*Decimal::parse(a), *Decimal::parse(b)).toString(2), sum);
    }

    // Trips: returned trips counted in the month they left, open ones not at all, days counted once,
    // rollover added, and the two problem messages in the order the trips are walked.
    void trips()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.vehicle(2, QStringLiteral("V2"), QStringLiteral("S"), 0);
        f.vehicle(3, QStringLiteral("V3"));
        f.trip(1, d(2026, 2, 5), "23:30", 100, d(2026, 2, 6), "00:30", 150);
        f.trip(1, d(2026, 2, 5), "10:00", 50, d(2026, 2, 5), "11:00", 90);
        f.trip(1, d(2026, 2, 10), "08:00", 999990, d(2026, 2, 10), "09:00", 20);
        f.trip(1, d(2026, 2, 12), "08:00", 300);
        f.trip(1, d(2026, 2, 28), "22:00", 200, d(2026, 3, 1), "02:00", 260);
        f.trip(1, d(2026, 1, 31), "22:00", 10, d(2026, 2, 1), "01:00", 40);
        f.trip(1, d(2026, 2, 15), "09:00", 300, d(2026, 2, 15), "08:00", 310);
        f.trip(2, d(2026, 2, 3), "08:00", 500, d(2026, 2, 3), "09:00", 400);

        const SummaryOutcome out = generate(f, 2026, 2);
        QCOMPARE(out.problems,
                 QStringList({QStringLiteral("Problema no movimento de veículos - Data\r\rSeq.: 7 Veic.: V1"),
                              QStringLiteral("Problema no movimento de veículos - Kilometragem\r\rSeq.: 1 Veic.: V2")}));
        const QList<SummaryFigures> rows = readSummaries(f.connection(), 2026, 2);
        QCOMPARE(rows.size(), 2); // a vehicle without movements gets no row
        QCOMPARE(rows[0].veic, qint64(1));
        QCOMPARE(rows[0].kmRodado, qint64(50 + 40 + 30 + 60 + 10));
        QCOMPARE(rows[0].minutoRodado, qint64(60 + 60 + 60 + 240 + 0));
        QCOMPARE(rows[0].diasRodado, qint64(4)); // the 5th, 10th, 15th and 28th; the open trip's 12th not
        QCOMPARE(rows[1].veic, qint64(2));
        QCOMPARE(rows[1].kmRodado, qint64(0));
        QCOMPARE(rows[1].minutoRodado, qint64(60));
        QCOMPARE(rows[1].diasRodado, qint64(1));

        generate(f, 2026, 1);
        const auto january = stored(f.connection(), 2026, 1, 1);
        QVERIFY(january);
        QCOMPARE(january->kmRodado, qint64(30));
        QCOMPARE(january->minutoRodado, qint64(180));
    }

    // Fuellings: kilometres from the latest fuelling before the month whatever was generated
    // before (January after an ungenerated December, March after a February without fuelling),
    // a first fuelling without history counting only litres, value and number, the vehicle's
    // kilometre control deciding and not the fuelling's, and the problem message.
    void fuellings()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.vehicle(2, QStringLiteral("V2"));
        f.vehicle(3, QStringLiteral("V3"), QStringLiteral("N"));
        f.vehicle(4, QStringLiteral("V4"));
        f.vehicle(5, QStringLiteral("V5"));
        f.fuelling(1, d(2025, 12, 20), 5000, "40.00", "200.00");
        f.fuelling(1, d(2026, 1, 10), 5400, "30.50", "150.25");
        f.fuelling(1, d(2026, 1, 25), 5700, "20.25", "100.10");
        f.fuelling(1, d(2026, 3, 2), 6000, "10.00", "50.00");
        f.fuelling(1, d(2026, 3, 9), 6250, "12.34", "61.70");
        f.fuelling(2, d(2026, 1, 15), 800, "15.00", "70.00");
        f.fuelling(3, d(2026, 1, 15), 900, "15.00", "70.00");
        f.maintenance(3, d(2026, 1, 16), "1.00", "10.00");
        f.fuelling(4, d(2025, 12, 1), 100, "5.00", "25.00");
        f.fuelling(4, d(2026, 1, 1), 250, "6.00", "30.00", QStringLiteral("N"));
        f.fuelling(5, d(2025, 12, 1), 9000, "5.00", "25.00");
        f.fuelling(5, d(2026, 1, 1), 8000, "7.00", "35.00");

        const SummaryOutcome jan = generate(f, 2026, 1);
        QCOMPARE(jan.problems, QStringList({QStringLiteral(
                                   "Problema no movimento de abastecimento - Kilometragem.\r\rSeq.: 2 Veic.: V5")}));
        const auto v1 = stored(f.connection(), 2026, 1, 1);
        QVERIFY(v1);
        QCOMPARE(v1->kmRodAbast, qint64(700));
        QCOMPARE(v1->litrosConsu, dec("50.75"));
        QCOMPARE(v1->vrCombust, dec("250.35"));
        QCOMPARE(v1->qtAbast, qint64(2));
        QCOMPARE(v1->ultKmAbast, qint64(5700));
        QCOMPARE(v1->ultLtsAbast, dec("20.25"));

        const auto v2 = stored(f.connection(), 2026, 1, 2);
        QVERIFY(v2);
        QCOMPARE(v2->kmRodAbast, qint64(0));
        QCOMPARE(v2->litrosConsu, dec("15.00"));
        QCOMPARE(v2->vrCombust, dec("70.00"));
        QCOMPARE(v2->qtAbast, qint64(1));

        const auto v3 = stored(f.connection(), 2026, 1, 3);
        QVERIFY(v3);
        QCOMPARE(v3->qtManut, qint64(1));
        QCOMPARE(v3->qtAbast, qint64(0));
        QCOMPARE(v3->litrosConsu, Decimal());

        const auto v4 = stored(f.connection(), 2026, 1, 4);
        QVERIFY(v4);
        QCOMPARE(v4->kmRodAbast, qint64(150));
        QCOMPARE(v4->qtAbast, qint64(1));

        const auto v5 = stored(f.connection(), 2026, 1, 5);
        QVERIFY(v5);
        QCOMPARE(v5->kmRodAbast, qint64(0));
        QCOMPARE(v5->litrosConsu, dec("7.00"));

        // February has no fuelling and is never generated; March still counts from January's last.
        generate(f, 2026, 3);
        const auto march = stored(f.connection(), 2026, 3, 1);
        QVERIFY(march);
        QCOMPARE(march->kmRodAbast, qint64(300 + 250));
        QCOMPARE(march->litrosConsu, dec("22.34"));
        QCOMPARE(march->vrCombust, dec("111.70"));
        QCOMPARE(march->ultKmAbast, qint64(6250));
        QVERIFY(!stored(f.connection(), 2026, 2, 1));
    }

    // Maintenance (hours as minutes), licensing by the end of its validity, fines by payment date
    // (the driver's count but cost the administration nothing) and insurance.
    void expenses()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.maintenance(1, d(2026, 4, 3), "0.40", "100.00");
        f.maintenance(1, d(2026, 4, 20), "0.40", "50.50");
        f.maintenance(1, d(2026, 3, 31), "5.00", "999.00");
        f.licensing(2026, 1, d(2026, 4, 30), "300.00");
        f.licensing(2025, 1, d(2025, 4, 30), "280.00");
        f.fine(1, d(2026, 4, 10), "120.00", QStringLiteral("E"));
        f.fine(1, d(2026, 4, 11), "80.00", QStringLiteral("M"));
        f.fine(1, QDate(), "50.00", QStringLiteral("E"));
        f.insurance(1, d(2026, 4, 1), "500.00", "1500.00");
        f.insurance(1, d(2026, 4, 15), "", "700.00");

        generate(f, 2026, 4);
        const auto row = stored(f.connection(), 2026, 4, 1);
        QVERIFY(row);
        QCOMPARE(row->qtManut, qint64(2));
        QCOMPARE(row->hrsManut, dec("1.20"));
        QCOMPARE(row->vrManut, dec("150.50"));
        QCOMPARE(row->vrLicenc, dec("300.00"));
        QCOMPARE(row->qtMultas, qint64(2));
        QCOMPARE(row->vrMultas, dec("120.00"));
        // A policy without a deductible still costs its premium.
        QCOMPARE(row->vrSeguro, dec("2700.00"));
    }

    // Regenerating rewrites the covered vehicles' rows whole: a group whose movements are gone
    // reads 0, and a vehicle with nothing left keeps a row of zeros. Generating one vehicle
    // touches no other vehicle's row.
    void regenerationLeavesNoStaleFigures()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.vehicle(2, QStringLiteral("V2"));
        f.maintenance(1, d(2026, 5, 3), "2.00", "100.00");
        f.fine(1, d(2026, 5, 4), "90.00", QStringLiteral("E"));
        f.maintenance(2, d(2026, 5, 3), "3.00", "300.00");
        generate(f, 2026, 5);

        f.connection().execute(QStringLiteral("delete from vkl_manut_veic"));
        generate(f, 2026, 5, 1);
        auto v1 = stored(f.connection(), 2026, 5, 1);
        QVERIFY(v1);
        QCOMPARE(v1->qtManut, qint64(0));
        QCOMPARE(v1->hrsManut, Decimal());
        QCOMPARE(v1->vrManut, Decimal());
        QCOMPARE(v1->qtMultas, qint64(1));
        const auto v2 = stored(f.connection(), 2026, 5, 2);
        QVERIFY(v2);
        QCOMPARE(v2->vrManut, dec("300.00"));

        f.connection().execute(QStringLiteral("delete from vkl_multas"));
        generate(f, 2026, 5);
        v1 = stored(f.connection(), 2026, 5, 1);
        QVERIFY(v1);
        SummaryFigures zeros;
        zeros.ano = 2026;
        zeros.mes = 5;
        zeros.veic = 1;
        QCOMPARE(v1->columns(), zeros.columns());
        QCOMPARE(stored(f.connection(), 2026, 5, 2)->vrManut, Decimal());
    }

    // A failure while the month is written leaves every row of the month as it was.
    void oneTransactionPerMonth()
    {
        SummaryFixture f;
        for (int v = 1; v <= 3; ++v) {
            f.vehicle(v, QStringLiteral("V%1").arg(v));
            f.maintenance(v, d(2026, 6, 1), "1.00", "100.00");
        }
        generate(f, 2026, 6);
        const QList<SummaryFigures> before = readSummaries(f.connection(), 2026, 6);
        QCOMPARE(before.size(), 3);

        f.connection().execute(QStringLiteral("update vkl_manut_veic set mtv_vr_total = 200"));
        f.connection().execute(QStringLiteral("update vkl_manut_veic set mtv_vr_total = 5000 where mtv_veic = 3"));
        f.connection().execute(
            QStringLiteral("alter table vkl_resumo_mensal add constraint ck_teste check (rm_vr_manut < 1000)"));
        QVERIFY_THROWS_EXCEPTION(DbError, generate(f, 2026, 6));
        QCOMPARE(readSummaries(f.connection(), 2026, 6), before);
        QVERIFY(!f.connection().inTransaction());
    }

    // Another workstation rewrites the month and commits while this one generates it: the server
    // refuses this generation whole, and it runs again over the other's work instead of failing.
    void generatedAgainAfterAConcurrentGeneration()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.maintenance(1, d(2026, 8, 1), "1.00", "30.00");
        generate(f, 2026, 8);
        Connection other(QStringLiteral("outra_estacao"), f.settings());
        other.open();
        const qint64 retriedBefore = conflictsRetried();
        bool otherWrote = false;
        SummaryObserver observer;
        observer.step = [&](const QString &) {
            if (otherWrote)
                return;
            otherWrote = true;
            other.execute(QStringLiteral("update vkl_resumo_mensal set rm_vr_manut = 999 where rm_ano = 2026 and rm_mes = 8"));
        };
        generateMonthlySummary(f.connection(), {2026, 8}, observer);
        QVERIFY(otherWrote);
        QCOMPARE(conflictsRetried(), retriedBefore + 1);
        const QList<SummaryFigures> rows = readSummaries(f.connection(), 2026, 8);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].vrManut, dec("30.00"));
        QVERIFY(!f.connection().inTransaction());
    }

    // The observer hears each step's caption in order; one vehicle's generation reads only its rows.
    void stepsAndOneVehicle()
    {
        SummaryFixture f;
        f.vehicle(1, QStringLiteral("V1"));
        f.vehicle(2, QStringLiteral("V2"));
        f.maintenance(1, d(2026, 7, 1), "1.00", "10.00");
        f.maintenance(2, d(2026, 7, 1), "1.00", "20.00");
        QStringList captions;
        SummaryObserver observer;
        observer.step = [&](const QString &c) { captions << c; };
        generateMonthlySummary(f.connection(), {2026, 7, 2}, observer);
        QCOMPARE(captions, QStringList({QStringLiteral("Gerando movimento de veículos"),
                                        QStringLiteral("Gerando movimento de abastecimento"),
                                        QStringLiteral("Gerando movimento de manutenção"),
                                        QStringLiteral("Gerando movimento de licenciamento"),
                                        QStringLiteral("Gerando movimento de multas"),
                                        QStringLiteral("Gerando movimento de seguros")}));
        const QList<SummaryFigures> rows = readSummaries(f.connection(), 2026, 7);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].veic, qint64(2));
        QCOMPARE(rows[0].vrManut, dec("20.00"));
    }
};

QTEST_GUILESS_MAIN(TestMonthlySummary)
#include "tst_monthly_summary.moc"
