// The record editor without a window, on real tables whose keys are compound and numbered within
// a scope: trips (year, sequence, vehicle: numbered per year and vehicle) and service orders
// (company, year, number: numbered per year across every company).
#include "registry/framework/RecordEditor.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/TestDatabase.h"

#include <QTest>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;

namespace {

// Trips are keyed by year, sequence and vehicle; only the sequence is allocated, numbered by the
// next query within the same year and vehicle. Over a scope with no rows max() is null, where the
// tests expect the first number to be 1.
KeyDescription tripKey()
{
    return {
        .parts = {{.column = "mv_ano", .param = ":p_ano"},
                  {.column = "mv_seq", .param = ":p_seq"},
                  {.column = "mv_veic", .param = ":p_veic"}},
        .allocated = ":p_seq",
        .next = "select max(mv_seq) + 1 as proximo from vkl_movto_veic where mv_ano = :p_ano and mv_veic = :p_veic",
    };
}

// Update and remove match all three key columns, so a sequence shared by other years or vehicles
// is never touched.
RecordStatements tripWrites()
{
    return {
        .insert = "insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_ocorr) "
                  "values (:p_ano, :p_seq, :p_veic, :p_motorista, :p_ocorr)",
        .update = "update vkl_movto_veic set mv_motorista = :p_motorista, mv_ocorr = :p_ocorr "
                  "where mv_ano = :p_ano and mv_seq = :p_seq and mv_veic = :p_veic",
        .remove = "delete from vkl_movto_veic where mv_ano = :p_ano and mv_seq = :p_seq and mv_veic = :p_veic",
    };
}

// Seeds a trip with driver 1 straight through SQL, outside any RecordEditor.
void addTrip(const RegistryFixture &f, int year, int seq, int vehicle, const QString &ocorr = u"SEED"_qs)
{
    f.exec(u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_ocorr) values (%1, %2, %3, 1, '%4')"_qs
               .arg(year).arg(seq).arg(vehicle).arg(ocorr));
}

// Every trip as "year/seq/vehicle driver ocorr", in key order.
QStringList trips(const RegistryFixture &f)
{
    // Rows come in year, vehicle, sequence order, the order of the expected lists below.
    return f.column(u"select mv_ano || '/' || mv_seq || '/' || mv_veic || ' ' || mv_motorista || ' ' || mv_ocorr "
                    "from vkl_movto_veic order by mv_ano, mv_veic, mv_seq"_qs);
}

Bindings tripValues(int driver, const QString &ocorr)
{
    // Values outside the key: the driver and the occurrence text.
    return {{u":p_motorista"_qs, driver}, {u":p_ocorr"_qs, ocorr}};
}

// Returns the first binding with that name, or an invalid QVariant, whose toInt() is 0, when none
// matches.
QVariant valueOf(const Bindings &bindings, const QString &param)
{
    for (const auto &[name, value] : bindings)
        if (name == param)
            return value;
    return {};
}

} // namespace

class TestRecordEditor : public QObject {
    Q_OBJECT
private slots:
    void numberingWithinScope_data();
    void numberingWithinScope();
    void givenPartOutsideTheScopeIsStored();
    void duplicateFromAnotherWorkstation();
    void updateAndRemoveByTheFullKey();
    void guardsAndChecksInOrder_data();
    void guardsAndChecksInOrder();
    void parameterWithoutValueWritesNothing_data();
    void parameterWithoutValueWritesNothing();
};

void TestRecordEditor::numberingWithinScope_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<int>("given"); // -1: the key leaves the sequence out; 0: to be allocated
    QTest::addColumn<int>("stored");
    // Seeded: 2026 vehicle 7 has 1, 2 and 5; 2026 vehicle 9 has 1 to 12; 2025 vehicle 7 has 1 to 20.
    QTest::newRow("highest within year and vehicle + 1") << 2026 << 7 << 0 << 6;
    QTest::newRow("sequence left out of the key") << 2026 << 7 << -1 << 6;
    // Vehicle 9's sequences up to 12 in 2026 do not count for vehicle 8.
    QTest::newRow("new vehicle starts at 1") << 2026 << 8 << 0 << 1;
    // 2027 has no trips, so numbering starts over even for vehicle 9.
    QTest::newRow("new year starts at 1") << 2027 << 9 << 0 << 1;
    // A typed number is kept when free, even inside a gap.
    QTest::newRow("typed free number kept") << 2026 << 7 << 3 << 3;
    QTest::newRow("typed number above the highest kept") << 2026 << 7 << 40 << 40;
}

void TestRecordEditor::numberingWithinScope()
{
    QFETCH(int, year);
    QFETCH(int, vehicle);
    QFETCH(int, given);
    QFETCH(int, stored);
    RegistryFixture f;
    for (int s : {1, 2, 5})
        addTrip(f, 2026, s, 7);
    for (int s = 1; s <= 12; ++s)
        addTrip(f, 2026, s, 9);
    for (int s = 1; s <= 20; ++s)
        addTrip(f, 2025, s, 7);
    // The table before the insert; the only change allowed is the new trip.
    const QStringList before = trips(f);

    // The editor writes through the fixture's transaction; the test ends by checking none is left
    // open.
    RecordEditor editor(*f.transacao, tripKey(), tripWrites());
    Bindings key{{u":p_ano"_qs, year}, {u":p_veic"_qs, vehicle}};
    // A typed sequence goes between year and vehicle, in the key's own order.
    if (given >= 0)
        key.insert(1, {u":p_seq"_qs, given});
    // A value derived from the key is completed once the key is known.
    Bindings seen;
    // The callback receives the full key, with the sequence already chosen, and may rewrite values
    // before the row is written; in the first case ocorr becomes TRIP 6.
    const Bindings result = editor.insert(key, tripValues(2, u"NEW"_qs), [&](const Bindings &full, Bindings &values) {
        seen = full;
        for (auto &[name, value] : values)
            if (name == u":p_ocorr")
                value = u"TRIP %1"_qs.arg(valueOf(full, u":p_seq"_qs).toInt());
    });

    QCOMPARE(valueOf(result, u":p_seq"_qs).toInt(), stored);
    QCOMPARE(valueOf(result, u":p_ano"_qs).toInt(), year);
    QCOMPARE(valueOf(result, u":p_veic"_qs).toInt(), vehicle);
    // The callback saw the same sequence that was stored.
    QCOMPARE(valueOf(seen, u":p_seq"_qs).toInt(), stored);
    QStringList expected = before;
    // For the first case the new entry reads 2026/6/7 2 TRIP 6.
    expected << u"%1/%2/%3 2 TRIP %2"_qs.arg(year).arg(stored).arg(vehicle);
    // Both lists are sorted so the comparison ignores row order.
    expected.sort();
    QStringList now = trips(f);
    now.sort();
    QCOMPARE(now, expected);
    // No transaction is left open after the insert.
    QVERIFY(!f.transacao->inTransaction());
}

void TestRecordEditor::givenPartOutsideTheScopeIsStored()
{
    // Service orders are numbered per year across every company: the company is part of the key
    // but not of the numbering, and must still reach the row.
    RegistryFixture f;
    // In 2026 company 1 holds number 1 and company 2 number 2; 2025's 9 lies outside the scope.
    f.exec(u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) values (1, 2026, 1, 1, 1, 0)"_qs);
    f.exec(u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) values (2, 2026, 2, 1, 1, 0)"_qs);
    f.exec(u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) values (1, 2025, 9, 1, 1, 0)"_qs);
    RecordEditor editor(*f.transacao,
                        {.parts = {{.column = "os_empr", .param = ":p_empr"},
                                   {.column = "os_ano", .param = ":p_ano"},
                                   {.column = "os_nro", .param = ":p_nro"}},
                         .allocated = ":p_nro",
                         .next = "select max(os_nro) + 1 as proximo from vkl_ord_serv where os_ano = :p_ano"},
                        {.insert = "insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) "
                                   "values (:p_empr, :p_ano, :p_nro, :p_motorista, 1, 0)"});
    // Number 0 asks for allocation: the highest 2026 number across companies is 2, so company 1
    // gets 3, not 2.
    const Bindings stored = editor.insert({{u":p_empr"_qs, 1}, {u":p_ano"_qs, 2026}, {u":p_nro"_qs, 0}},
                                          {{u":p_motorista"_qs, 3}});
    QCOMPARE(valueOf(stored, u":p_empr"_qs).toInt(), 1);
    QCOMPARE(valueOf(stored, u":p_nro"_qs).toInt(), 3);
    // With no number in the key at all, 2027 is empty and starts at 1, stored with company 3.
    editor.insert({{u":p_empr"_qs, 3}, {u":p_ano"_qs, 2027}}, {{u":p_motorista"_qs, 4}});
    QCOMPARE(f.column(u"select os_empr || '/' || os_ano || '/' || os_nro || ' ' || os_motorista from vkl_ord_serv "
                      "order by os_ano, os_nro"_qs),
             (QStringList{u"1/2025/9 1"_qs, u"1/2026/1 1"_qs, u"2/2026/2 1"_qs, u"1/2026/3 3"_qs, u"3/2027/1 4"_qs}));
}

void TestRecordEditor::duplicateFromAnotherWorkstation()
{
    RegistryFixture f;
    addTrip(f, 2026, 1, 7);
    addTrip(f, 2026, 2, 7);
    // A second connection with the same settings plays the other workstation, apart from this
    // editor's transaction.
    auto other = zedera::testing::TestDatabase::connect(f.cad->settings());
    RecordEditor editor(*f.transacao, tripKey(), tripWrites());

    // Another workstation stores the number this one has just allocated, before its insert.
    QList<int> tried;
    // The callback runs once per attempt. On the first it makes the other connection store
    // sequence 3, the number just allocated, so the editor's insert collides and it allocates
    // again.
    const Bindings stored = editor.insert({{u":p_ano"_qs, 2026}, {u":p_veic"_qs, 7}}, tripValues(2, u"MINE"_qs),
                                          [&](const Bindings &full, Bindings &) {
                                              const int seq = valueOf(full, u":p_seq"_qs).toInt();
                                              if (tried.isEmpty())
                                                  Query(*other, u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, "
                                                                u"mv_motorista, mv_ocorr) values (2026, :s, 7, 5, 'OTHER')"_qs)
                                                      .bind(u":s"_qs, seq)
                                                      .exec();
                                              tried << seq;
                                          });
    // The first attempt got 3 and the second 4, so the clash cost exactly one retry.
    QCOMPARE(tried, (QList<int>{3, 4}));
    QCOMPARE(valueOf(stored, u":p_seq"_qs).toInt(), 4);
    // The other workstation's row keeps 3 and this insert lands on 4.
    QCOMPARE(trips(f), (QStringList{u"2026/1/7 1 SEED"_qs, u"2026/2/7 1 SEED"_qs, u"2026/3/7 5 OTHER"_qs,
                                    u"2026/4/7 2 MINE"_qs}));
    QVERIFY(!f.transacao->inTransaction());

    // A number the user typed is never replaced: its duplicate is the user's to resolve.
    Query(*other, u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_ocorr) values (2026, 8, 7, 5, 'OTHER')"_qs)
        .exec();
    try {
        // Sequence 8 is typed, so the duplicate key error reaches the caller instead of a new
        // number.
        editor.insert({{u":p_ano"_qs, 2026}, {u":p_seq"_qs, 8}, {u":p_veic"_qs, 7}}, tripValues(2, u"MINE"_qs));
        QFAIL("a typed key taken by another workstation was stored");
    } catch (const DbError &e) {
        QVERIFY2(e.isDuplicateKey(), qPrintable(e.message()));
    }
    // The other workstation's row at 8 is untouched.
    QCOMPARE(f.column(u"select mv_ocorr from vkl_movto_veic where mv_seq = 8"_qs), QStringList{u"OTHER"_qs});
    // Four rows from the first part plus the other's row 8.
    QCOMPARE(f.count(u"select count(*) from vkl_movto_veic"_qs), qint64(5));
    QVERIFY(!f.transacao->inTransaction());
}

void TestRecordEditor::updateAndRemoveByTheFullKey()
{
    // The same sequence number in three scopes: only the row of the whole key changes.
    RegistryFixture f;
    // Sequence 1 in 2026 for vehicles 7 and 8, and in 2025 for vehicle 7.
    addTrip(f, 2026, 1, 7);
    addTrip(f, 2026, 1, 8);
    addTrip(f, 2025, 1, 7);
    RecordEditor editor(*f.transacao, tripKey(), tripWrites());
    // Only 2026/1/7 changes, to driver 4.
    editor.update({{u":p_ano"_qs, 2026}, {u":p_seq"_qs, 1}, {u":p_veic"_qs, 7}}, tripValues(4, u"CHANGED"_qs));
    QCOMPARE(trips(f), (QStringList{u"2025/1/7 1 SEED"_qs, u"2026/1/7 4 CHANGED"_qs, u"2026/1/8 1 SEED"_qs}));
    // Removing 2026/1/8 leaves the two vehicle 7 rows.
    editor.remove({{u":p_ano"_qs, 2026}, {u":p_seq"_qs, 1}, {u":p_veic"_qs, 8}});
    QCOMPARE(trips(f), (QStringList{u"2025/1/7 1 SEED"_qs, u"2026/1/7 4 CHANGED"_qs}));
    // The key comes first: a value carrying a key parameter never redirects the write.
    editor.update({{u":p_ano"_qs, 2025}, {u":p_seq"_qs, 1}, {u":p_veic"_qs, 7}},
                  tripValues(6, u"KEYED"_qs) << qMakePair(u":p_ano"_qs, QVariant(2026)));
    QCOMPARE(trips(f), (QStringList{u"2025/1/7 6 KEYED"_qs, u"2026/1/7 4 CHANGED"_qs}));
    QVERIFY(!f.transacao->inTransaction());
}

void TestRecordEditor::guardsAndChecksInOrder_data()
{
    QTest::addColumn<QStringList>("references"); // tables that hold a row of vehicle 7
    // The first guard that finds a row, and the first of three checks that fails; -1: none.
    QTest::addColumn<int>("first");
    QTest::newRow("no reference") << QStringList{} << -1;
    // With only fines, the third guard is the first to find a row.
    QTest::newRow("only the last") << QStringList{u"fines"_qs} << 2;
    // Fuel and fines both hold rows; the earlier guard, fuel, is the answer.
    QTest::newRow("second and last: the second") << QStringList{u"fuel"_qs, u"fines"_qs} << 1;
    QTest::newRow("all: the first") << QStringList{u"trips"_qs, u"fuel"_qs, u"fines"_qs} << 0;
    // Rows of vehicle 8 do not refuse vehicle 7.
    QTest::newRow("another vehicle's rows") << QStringList{u"other"_qs} << -1;
}

void TestRecordEditor::guardsAndChecksInOrder()
{
    QFETCH(QStringList, references);
    QFETCH(int, first);
    RegistryFixture f;
    if (references.contains(u"trips"_qs))
        addTrip(f, 2026, 1, 7);
    if (references.contains(u"fuel"_qs))
        f.exec(u"insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_combust) values (2026, 1, 7, 1)"_qs);
    if (references.contains(u"fines"_qs))
        f.exec(u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista) values (1, 7, 1)"_qs);
    if (references.contains(u"other"_qs)) {
        addTrip(f, 2026, 1, 8);
        f.exec(u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista) values (1, 8, 1)"_qs);
    }
    const QList<DeleteGuard> guards{
        {.sql = "select mv_seq from vkl_movto_veic where mv_veic = :p_cod", .message = "trips"},
        {.sql = "select ma_seq from vkl_movto_abast where ma_veic = :p_cod", .message = "fuel"},
        {.sql = "select mu_seq from vkl_multas where mu_veic = :p_cod", .message = "fines"},
    };
    // This editor is built on the connection and with no write statements; refusal only queries.
    RecordEditor editor(*f.cad, {.parts = {{.column = "ve_cod", .param = ":p_cod"}}}, {});
    // The answer points at the first guard whose query returns a row for code 7, or is null when
    // none does.
    const DeleteGuard *refusal = editor.refusal(guards, {{u":p_cod"_qs, 7}});
    // Compared by address, so the very element of guards must come back.
    QCOMPARE(refusal, first < 0 ? nullptr : &guards.at(first));

    // The checks before a save stop at the first that fails; the later ones never run.
    QStringList ran;
    auto check = [&ran](const QString &name, bool passes) {
        // Each check records its name when it runs, so the test can count how many ran.
        return RecordEditor::Check([&ran, name, passes] {
            ran << name;
            return passes;
        });
    };
    QList<RecordEditor::Check> checks;
    for (int i = 0; i < 3; ++i)
        checks << check(u"check %1"_qs.arg(i), i != first);
    QCOMPARE(RecordEditor::validate(checks), first < 0);
    // With first at 1, checks 0 and 1 run and check 2 never does.
    QCOMPARE(ran.size(), first < 0 ? 3 : first + 1);
}

void TestRecordEditor::parameterWithoutValueWritesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("missing");
    // :p_passageiros is named by the statement but by neither the key nor the values.
    QTest::newRow("insert naming a field no value answers")
        << u"insert"_qs
        << u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_ocorr, mv_passageiros) "
           "values (:p_ano, :p_seq, :p_veic, :p_motorista, :p_ocorr, :p_passageiros)"_qs
        << u":p_passageiros"_qs;
    QTest::newRow("update naming a field no value answers")
        << u"update"_qs
        << u"update vkl_movto_veic set mv_motorista = :p_motorista, mv_ocorr = :p_ocorr, mv_linha = :p_linha "
           "where mv_ano = :p_ano and mv_seq = :p_seq and mv_veic = :p_veic"_qs
        << u":p_linha"_qs;
    // The statement names :p_veiculo while the key supplies :p_veic.
    QTest::newRow("update naming a key part the key lacks")
        << u"update"_qs
        << u"update vkl_movto_veic set mv_ocorr = :p_ocorr where mv_ano = :p_ano and mv_seq = :p_seq "
           "and mv_veic = :p_veiculo"_qs
        << u":p_veiculo"_qs;
    // :p_sequencia is not a key parameter; the key supplies :p_seq.
    QTest::newRow("remove naming a key part the key lacks")
        << u"remove"_qs << u"delete from vkl_movto_veic where mv_ano = :p_ano and mv_seq = :p_sequencia"_qs
        << u":p_sequencia"_qs;
}

void TestRecordEditor::parameterWithoutValueWritesNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, statement);
    QFETCH(QString, missing);
    RegistryFixture f;
    addTrip(f, 2026, 1, 7);
    const QStringList before = trips(f);
    RecordStatements writes = tripWrites();
    (operation == u"insert" ? writes.insert : operation == u"update" ? writes.update : writes.remove) = statement;
    RecordEditor editor(*f.transacao, tripKey(), writes);
    const Bindings key{{u":p_ano"_qs, 2026}, {u":p_seq"_qs, 1}, {u":p_veic"_qs, 7}};
    try {
        if (operation == u"insert")
            editor.insert({{u":p_ano"_qs, 2026}, {u":p_veic"_qs, 7}}, tripValues(2, u"NEW"_qs));
        else if (operation == u"update")
            editor.update(key, tripValues(2, u"NEW"_qs));
        else
            editor.remove(key);
        QFAIL("the statement ran with a parameter that had no value");
    } catch (const DbError &e) {
        // The error names the parameter that had no value.
        QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
    }
    // The table is unchanged, the seed trip alone.
    QCOMPARE(trips(f), before);
    // A failed write leaves no transaction open either.
    QVERIFY(!f.transacao->inTransaction());
}

QTEST_MAIN(TestRecordEditor)
#include "tst_record_editor.moc"
