// The soak's ledger check on its own: a database with a few rows and ledgers that agree with it
// or not. A confirmed save missing or with other values, a row no save reported, and a row that
// is still there after its deletion are problems; a save under way when its workstation was
// killed may have landed or not.
#include "app/tool/soak/SoakLedger.h"

#include "schema/testsupport/TestDatabase.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace zedera;
using namespace zedera::soak;
using zedera::testing::TestDatabase;

namespace {

// Builds one ledger entry for table vkl_cad_lub: ev is the event ("ok" for a confirmed save, "try"
// for one under way, as the cases below use them), op the operation, k the row's key and v the
// values written.
QJsonObject line(const char *ev, const char *op, const QJsonObject &k, const QJsonObject &v)
{
    return {{QStringLiteral("ev"), QLatin1String(ev)},
            {QStringLiteral("t"), QStringLiteral("vkl_cad_lub")},
            {QStringLiteral("op"), QLatin1String(op)},
            {QStringLiteral("k"), k},
            {QStringLiteral("v"), v}};
}

// Key of lubrication nro in year 2026, complement "A", every part as a string; problems name the
// row as year/nro/compl, so key(3) shows up as "2026/3/A".
QJsonObject key(int nro)
{
    return {{QStringLiteral("cl_ano"), QStringLiteral("2026")},
            {QStringLiteral("cl_nro"), QString::number(nro)},
            {QStringLiteral("cl_compl"), QStringLiteral("A")}};
}

// Only cl_km is stated; the check compares these values against the stored row.
QJsonObject km(int value)
{
    return {{QStringLiteral("cl_km"), QString::number(value)}};
}

} // namespace

class TestSoakLedger : public QObject {
    Q_OBJECT
private slots:
    void findsWhatTheLedgersDoNotExplain_data()
    {
        QTest::addColumn<QList<QJsonObject>>("lines");
        // When not empty, the text must appear inside the single problem reported.
        QTest::addColumn<QString>("problem"); // empty: none
        // The database holds lubrications 1 (km 100) and 2 (km 200).
        const QJsonObject empty;
        QTest::newRow("both confirmed") << QList<QJsonObject>{line("ok", "ins", key(1), km(100)),
                                                              line("ok", "ins", key(2), km(200))}
                                        << QString();
        // Row 2 holds km 200 while the ledger claims 250; the found side of the message also lists
        // cl_data, a column the ledger never stated.
        QTest::newRow("a value differs") << QList<QJsonObject>{line("ok", "ins", key(1), km(100)),
                                                               line("ok", "ins", key(2), km(250))}
                                         << QStringLiteral("esperado cl_km=250, encontrado cl_data=2026-03-02 cl_km=200");
        QTest::newRow("a row nobody reported")
            << QList<QJsonObject>{line("ok", "ins", key(1), km(100))}
            << QStringLiteral("2026/2/A: linha que nenhuma gravação informou");
        QTest::newRow("a confirmed save missing")
            << QList<QJsonObject>{line("ok", "ins", key(1), km(100)), line("ok", "ins", key(2), km(200)),
                                  line("ok", "ins", key(3), km(300))}
            << QStringLiteral("2026/3/A: gravação confirmada ausente");
        QTest::newRow("deleted and still there")
            << QList<QJsonObject>{line("ok", "ins", key(1), km(100)), line("ok", "ins", key(2), km(200)),
                                  line("ok", "del", key(2), empty)}
            << QStringLiteral("2026/2/A: excluído e ainda no banco");
        // A "try" with no key, then a restart, leaves row 2 unconfirmed; the case expects the row
        // in the database to be accepted as that save having landed.
        QTest::newRow("an insert cut short by the kill landed")
            << QList<QJsonObject>{line("ok", "ins", key(1), km(100)), line("try", "ins", empty, km(200)),
                                  QJsonObject{{QStringLiteral("ev"), QStringLiteral("start")}}}
            << QString();
        // The database still holds km 200 for row 2, so an unfinished change to 900 that never
        // landed is no problem either.
        QTest::newRow("an alteration cut short by the kill did not land")
            << QList<QJsonObject>{line("ok", "ins", key(1), km(100)), line("ok", "ins", key(2), km(200)),
                                  line("try", "upd", key(2), km(900))}
            << QString();
        // Here the "try" is followed by "no" instead of a restart, so row 2 is not explained by
        // any save and is reported.
        QTest::newRow("a refused save") << QList<QJsonObject>{line("ok", "ins", key(1), km(100)),
                                                              line("try", "ins", empty, km(200)),
                                                              QJsonObject{{QStringLiteral("ev"), QStringLiteral("no")}}}
                                        << QStringLiteral("2026/2/A: linha que nenhuma gravação informou");
    }

    void findsWhatTheLedgersDoNotExplain()
    {
        QFETCH(QList<QJsonObject>, lines);
        QFETCH(QString, problem);
        // The keys in the fresh database are taken before any insert, so verifyLedgers can tell
        // the test's rows from what was there already.
        auto c = TestDatabase::connect(TestDatabase::fresh());
        const QMap<QString, QSet<QString>> baseline = currentKeys(*c);
        // The vehicle type and driver go in first, then lubrications 1 and 2, which every case
        // above describes against km 100 and 200.
        for (const char *sql : {"insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')",
                                "insert into vkl_motoristas values(1, 'JOAO', 'JOAO', '01')",
                                "insert into vkl_cad_lub values(2026, 1, 'A', 1, 1, '2026-03-01', 100)",
                                "insert into vkl_cad_lub values(2026, 2, 'A', 1, 1, '2026-03-02', 200)"})
            c->execute(QString::fromUtf8(sql));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ws1.ledger"));
        {
            // The ledger lives only inside this block, so it is gone before verifyLedgers reads
            // the file at path.
            Ledger ledger(path);
            for (const QJsonObject &l : lines)
                ledger.write(l);
        }
        Figures figures;
        verifyLedgers({path}, *c, baseline, figures);
        if (problem.isEmpty()) {
            QVERIFY2(figures.problems.isEmpty(), qPrintable(figures.problems.join(u'\n')));
        } else {
            // Exactly one problem is expected; contains rather than equality lets the message
            // carry text beyond the expected part.
            QCOMPARE(figures.problems.size(), 1);
            QVERIFY2(figures.problems.first().contains(problem), qPrintable(figures.problems.first()));
        }
    }
};

QTEST_MAIN(TestSoakLedger)
#include "tst_soak_ledger.moc"
