/*
 * Runs a Qt Test suite against the database layer: script splitting, Decimal values written to
 * numeric and integer columns and read back, named parameters, null dates and times, fixed-width
 * text, remembered select columns, server errors, write transactions and key allocation with
 * retry. Each test connects with settings from TestDatabase::fresh() and either creates its own
 * tables or uses movimento_materiais. The two tests that stand for two workstations connect twice
 * with one settings value, so both connections reach the same database. Results are read through
 * next, scalarInteger and the typed readers.
 */
#include "schema/SchemaBuilder.h"
#include "schema/testsupport/TestDatabase.h"
#include "platform/db/KeyAllocation.h"

#include <QtTest>

using namespace zedera;
using zedera::testing::TestDatabase;

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    // The script holds four statements. Semicolons in a line comment, inside quotes and inside a
    // block comment must not split it; SET TERM switches the terminator to ^ so the procedure
    // keeps its inner semicolon, and the SET TERM lines yield no statement.
    void splitsScripts()
    {
        const QString script = QStringLiteral(
            "-- a comment; with a terminator\n"
            "create table a (x varchar(10) default ';');\n"
            "/* block; */ insert into a values('it''s; fine');\n"
            "SET TERM ^ ;\n"
            "create procedure p as begin\n  insert into a values('x');\nend^\n"
            "SET TERM ; ^\n"
            "commit;\n");
        const QStringList s = schema::splitStatements(script);
        QCOMPARE(s.size(), 4);
        // The terminator is dropped and neither comment becomes part of a statement.
        QCOMPARE(s[0], QStringLiteral("create table a (x varchar(10) default ';')"));
        QCOMPARE(s[1], QStringLiteral("insert into a values('it''s; fine')"));
        // Only the ends are checked because the body keeps its line breaks.
        QVERIFY(s[2].startsWith(QStringLiteral("create procedure p as begin")));
        QVERIFY(s[2].endsWith(QStringLiteral("end")));
        QCOMPARE(s[3], QStringLiteral("commit"));
    }

    void decimalsRoundTripWithoutLosingACent()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(QStringLiteral("create table money_t (v numeric(18,2))"));
        Decimal expected;
        {
            // All 300 inserts share one transaction, committed once.
            WriteTransaction tx(*c);
            // Values whose doubles sit just below the half cent.
            const QStringList values = {u"0.29"_qs, u"1.005"_qs, u"2.675"_qs, u"0.285"_qs, u"1234.56"_qs,
                                        u"-0.005"_qs, u"99999999.99"_qs, u"0.1"_qs};
            // The rows cycle through the eight values (i % 8) and expected adds each one rounded
            // to two places, the column's scale, so the server's sum must match to the cent.
            for (int i = 0; i < 300; ++i) {
                const Decimal v = *Decimal::parse(values[i % values.size()]);
                Query(*c, u"insert into money_t values(:p_v)"_qs).bind(u":p_v"_qs, v).exec();
                expected += v.rounded(2);
            }
            tx.commit();
        }
        Query q(*c, u"select sum(v) as total, min(v) as lo from money_t"_qs);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.decimal(u"total"_qs), expected);
        // The smallest stored value is -0.005, rounded away from zero to -0.01.
        QCOMPARE(q.decimal(u"lo"_qs), *Decimal::parse(u"-0.01"));
    }

    // A warehouse movement keeps its quantity with two places and its unit price with four. One
    // decimal bound to both (the same name twice) is stored at each column's places, rounded half
    // away from zero; the driver alone rounds longer text through a double (1.005 -> 1.00,
    // -0.005 -> 0.00). The stored text is the server's own, so the reading side is checked apart.
    void decimalsKeepTheirColumnsPlaces_data()
    {
        // Each row gives the input text and the text expected at two and at four places.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("twoPlaces");
        QTest::addColumn<QString>("fourPlaces");
        QTest::newRow("half a cent up") << "1.005" << "1.01" << "1.0050";
        QTest::newRow("negative half a cent") << "-1.005" << "-1.01" << "-1.0050";
        QTest::newRow("half a cent below zero") << "-0.005" << "-0.01" << "-0.0050";
        QTest::newRow("double just below the half") << "-2.675" << "-2.68" << "-2.6750";
        QTest::newRow("fourth place") << "0.2851" << "0.29" << "0.2851";
        QTest::newRow("below the half") << "1.0049" << "1.00" << "1.0049";
        QTest::newRow("ten thousandth") << "0.0001" << "0.00" << "0.0001";
        QTest::newRow("round million") << "1000000" << "1000000.00" << "1000000.0000";
        QTest::newRow("large unit price") << "12345678.1235" << "12345678.12" << "12345678.1235";
        // 2^51 is 2251799813685248, so at four places 225179981368.5247 is 2^51 − 1 units, the
        // last value still stored exactly; one unit more is the value refused in
        // decimalsTooLargeToStoreExactlyAreRefused.
        QTest::newRow("largest exact four places") << "225179981368.5247" << "225179981368.52"
                                                   << "225179981368.5247";
    }
    void decimalsKeepTheirColumnsPlaces()
    {
        QFETCH(QString, value);
        QFETCH(QString, twoPlaces);
        QFETCH(QString, fourPlaces);
        auto c = TestDatabase::connect(TestDatabase::fresh());
        const Decimal v = *Decimal::parse(value);
        // :p_v appears twice and is bound once, so the same Decimal lands in the two-place
        // mo_quant and the four-place mo_vrunit.
        Query(*c, u"insert into movimento_materiais (mo_ano, mo_num, mo_material, mo_mov, mo_quant, "
                  "mo_vrunit) values (2026, 1, 1, 'E', :p_v, :p_v)"_qs)
            .bind(u":p_v"_qs, v)
            .exec();

        // The varchar casts return the server's text for what was stored; the decimal readers are
        // checked separately against the same expected text.
        Query q(*c, u"select cast(mo_quant as varchar(30)) as quant_text, cast(mo_vrunit as varchar(30)) "
                    "as vrunit_text, mo_quant, mo_vrunit from movimento_materiais"_qs);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"quant_text"_qs), twoPlaces);
        QCOMPARE(q.text(u"vrunit_text"_qs), fourPlaces);
        QCOMPARE(q.decimal(u"mo_quant"_qs).toString(2), twoPlaces);
        QCOMPARE(q.decimal(u"mo_vrunit"_qs).toString(4), fourPlaces);

        // Compared at the columns' places, the same value finds the row it wrote.
        Query found(*c, u"select count(*) from movimento_materiais "
                        "where mo_quant = :p_v and mo_vrunit = :p_v"_qs);
        // The bound value must compare equal to each column at its own places, so exactly one row
        // matches.
        found.bind(u":p_v"_qs, v);
        QCOMPARE(scalarInteger(found).value_or(-1), 1);
    }

    // Bound to an integer column, a decimal is rounded to a whole number (the driver read the
    // text "12.50" as no number at all and stored 0).
    void decimalsBoundToIntegersAreRoundedWhole()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        // k only keeps the insertion order for the select below.
        c->execute(u"create table whole_t (k integer, n integer)"_qs);
        const QStringList values = {u"12.5"_qs, u"-12.5"_qs, u"7.4999"_qs};
        for (int i = 0; i < values.size(); ++i)
            Query(*c, u"insert into whole_t values(:p_k, :p_n)"_qs)
                .bind(u":p_k"_qs, i)
                .bind(u":p_n"_qs, *Decimal::parse(values[i]))
                .exec();
        Query q(*c, u"select n from whole_t order by k"_qs);
        q.exec();
        QList<qint64> stored;
        while (q.next())
            stored << q.integer(u"n"_qs);
        // Halves go away from zero (12.5 gives 13, -12.5 gives -13) and 7.4999 stays 7.
        QCOMPARE(stored, (QList<qint64>{13, -13, 7}));
    }

    // Past 2^51 units of the column's last place the driver's double no longer lands on the value;
    // such a value is refused rather than stored wrong, and nothing is written.
    void decimalsTooLargeToStoreExactlyAreRefused()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        Query insert(*c, u"insert into movimento_materiais (mo_ano, mo_num, mo_material, mo_vrunit) "
                         "values (2026, 1, 1, :p_v)"_qs);
        // The error comes from bind itself, so exec never runs, and its message must name the
        // value.
        try {
            insert.bind(u":p_v"_qs, *Decimal::parse(u"225179981368.5248"));
            QFAIL("bound without an error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(u"225179981368.5248"_qs), qPrintable(e.message()));
        }
        Query count(*c, u"select count(*) from movimento_materiais"_qs);
        // A count of 0 shows the refused value left no row.
        QCOMPARE(scalarInteger(count).value_or(-1), 0);
    }

    // Names are found outside quoted text and comments only, and one name may appear twice.
    void namedParametersOutsideQuotesAndComments()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        // :p_lit in quotes, :p_c in a block comment, :p_q inside a quoted identifier and :p_d
        // after a line comment are not parameters; :p_a is used twice.
        Query q(*c, u"select 'it''s :p_lit' as lit, cast(:p_a as integer) as a /* :p_c */, "
                    "1 as \"one:p_q\", cast(:p_b as varchar(5)) as b, "
                    "cast(:p_a as integer) + 1 as a1 from rdb$database -- :p_d"_qs);
        // :p_c is bound although it occurs only in a comment, and exec is still expected to
        // succeed.
        q.bind(u":p_a"_qs, 7).bind(u":p_b"_qs, u"x:y"_qs).bind(u":p_c"_qs, 99).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"lit"_qs), u"it's :p_lit"_qs);
        QCOMPARE(q.integer(u"a"_qs), 7);
        QCOMPARE(q.text(u"b"_qs), u"x:y"_qs);
        // 8 shows the second :p_a received the same 7.
        QCOMPARE(q.integer(u"a1"_qs), 8);

        // More names in comments than parameters in the statement.
        Query commented(*c, u"select 1 as one from rdb$database /* :p_x, :p_y */ -- :p_z"_qs);
        // Three names in comments and no parameter at all must still give the plain result 1.
        QCOMPARE(scalarInteger(commented).value_or(-1), 1);

        // A block's own variables are not parameters.
        Query block(*c, u"execute block returns (n integer) as declare x integer = 2; "
                        "begin n = :x + 1; suspend; end"_qs);
        // :x is a variable declared in the block, not a parameter, so n is 2 + 1 = 3.
        QCOMPARE(scalarInteger(block).value_or(-1), 3);
    }

    void blankDatesAndTimesAreNull()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(u"create table dt_t (d date, t time)"_qs);
        // Default-constructed QDate and QTime are invalid and must be stored as null.
        Query(*c, u"insert into dt_t values(:p_d, :p_t)"_qs).bind(u":p_d"_qs, QDate()).bind(u":p_t"_qs, QTime()).exec();
        Query(*c, u"insert into dt_t values(:p_d, :p_t)"_qs)
            .bind(u":p_d"_qs, QDate(2026, 2, 28))
            .bind(u":p_t"_qs, QTime(7, 45))
            .exec();
        Query q(*c, u"select count(*) from dt_t where d is null and t is null"_qs);
        // Only the first row has both columns null.
        QCOMPARE(scalarInteger(q).value_or(-1), 1);
        Query r(*c, u"select d, t from dt_t where d is not null"_qs);
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(r.date(u"d"_qs), QDate(2026, 2, 28));
        QCOMPARE(r.time(u"t"_qs), QTime(7, 45));
    }

    void fixedWidthCodesReadWithoutPadding()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(u"create table code_t (c1 char(1), c2 char(2), v varchar(5))"_qs);
        // c1 and c2 fill their widths exactly, while 'ab ' keeps a trailing blank in a varchar.
        Query(*c, u"insert into code_t values('S', '01', 'ab ')"_qs).exec();
        Query q(*c, u"select c1, c2, v from code_t"_qs);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"c1"_qs), u"S"_qs);
        // c2 is read by index through value, so the trimming also holds outside the named text
        // reader.
        QCOMPARE(q.value(1).toString(), u"01"_qs);
        // Variable-width text keeps what was stored.
        QCOMPARE(q.text(u"v"_qs), u"ab "_qs);
    }

    // A select's columns are remembered by its text; a change of the table through the same
    // connection, by a plain statement or a prepared one, must not leave the old columns behind.
    void rememberedColumnsFollowSchemaChanges()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(u"create table shape_t (a varchar(3))"_qs);
        Query(*c, u"insert into shape_t values('x')"_qs).exec();
        const QString sql = u"select * from shape_t"_qs;
        // Each call builds a new Query with the same text, so the second and later calls reach the
        // columns remembered for that text.
        const auto columns = [&] {
            Query q(*c, sql);
            q.exec();
            QStringList names;
            for (int i = 0; i < q.record().count(); ++i)
                names << q.record().fieldName(i);
            return names;
        };
        QCOMPARE(columns(), QStringList{u"A"_qs});
        QCOMPARE(columns(), QStringList{u"A"_qs}); // the remembered shape serves the second run

        // The first change goes through Connection::execute and the second through a Query; both
        // must drop the remembered columns.
        c->execute(u"alter table shape_t add b char(2)"_qs);
        QCOMPARE(columns(), (QStringList{u"A"_qs, u"B"_qs}));

        Query(*c, u"alter table shape_t add d numeric(18,2)"_qs).exec();
        QCOMPARE(columns(), (QStringList{u"A"_qs, u"B"_qs, u"D"_qs}));
        Query(*c, u"delete from shape_t"_qs).exec();
        Query(*c, u"insert into shape_t values('y', 'ab', 1.25)"_qs).exec();
        Query q(*c, sql);
        q.exec();
        QVERIFY(q.next());
        // The CHAR(2) column added after the first runs is read without padding as well.
        QCOMPARE(q.text(u"b"_qs), u"ab"_qs); // the new CHAR column read without padding
        // The numeric column is compared as Decimal text.
        QCOMPARE(Decimal::fromVariant(q.value(u"d"_qs)).toString(), Decimal::parse(u"1.25"_qs)->toString());
    }

    void errorsCarryTheServersText()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        try {
            Query(*c, u"select * from no_such_table"_qs).exec();
            QFAIL("no error");
        } catch (const DbError &e) {
            // The server's message text and its SQL code must reach DbError unchanged.
            QVERIFY2(e.message().contains(u"Table unknown"_qs), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -204);
        }
    }

    void closedConnectionSaysSo()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        // After close, a query fails with the layer's own message rather than one from the server.
        c->close();
        try {
            Query(*c, u"select * from vkl_motoristas"_qs).exec();
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), u"A conexão com o banco de dados está fechada."_qs);
        }
    }

    void writeTransactionRollsBackUnlessCommitted()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(u"create table tx_t (k integer)"_qs);
        {
            // Leaving the block without commit must roll the insert back.
            WriteTransaction tx(*c);
            Query(*c, u"insert into tx_t values(1)"_qs).exec();
        }
        {
            WriteTransaction tx(*c);
            Query(*c, u"insert into tx_t values(2)"_qs).exec();
            tx.commit();
        }
        Query q(*c, u"select sum(k) from tx_t"_qs);
        // A sum of 2 shows only the committed row remains, and no transaction is left open.
        QCOMPARE(scalarInteger(q).value_or(-1), 2);
        QVERIFY(!c->inTransaction());
    }

    void readsSeeOtherConnectionsCommits()
    {
        const auto settings = TestDatabase::fresh();
        auto a = TestDatabase::connect(settings);
        auto b = TestDatabase::connect(settings);
        a->execute(u"create table seen_t (k integer)"_qs);
        // Connection b reads before and after a commits, and the second read must see the row.
        Query before(*b, u"select count(*) from seen_t"_qs);
        QCOMPARE(scalarInteger(before).value_or(-1), 0);
        {
            WriteTransaction tx(*a);
            Query(*a, u"insert into seen_t values(1)"_qs).exec();
            tx.commit();
        }
        Query after(*b, u"select count(*) from seen_t"_qs);
        QCOMPARE(scalarInteger(after).value_or(-1), 1);
    }

    // Two workstations read the same "max + 1" and both insert: the second one's insert fails on
    // the primary key, is given the next key and stores its row; nothing is lost or doubled.
    void keyAllocationRetriesAfterADuplicate()
    {
        const auto settings = TestDatabase::fresh();
        auto a = TestDatabase::connect(settings);
        auto b = TestDatabase::connect(settings);
        a->execute(u"create table key_t (k integer not null primary key, owner varchar(10))"_qs);
        const QString maxSql = u"select max(k) + 1 as proximo from key_t"_qs;
        // Returns an insert callback for one connection and owner; the connection is captured by
        // reference and must outlive the callback.
        auto insertFor = [](Connection &c, const QString &owner) {
            return [&c, owner](qint64 key) {
                Query(c, u"insert into key_t values(:p_k, :p_owner)"_qs)
                    .bind(u":p_k"_qs, key)
                    .bind(u":p_owner"_qs, owner)
                    .exec();
            };
        };

        // b's transaction stays open for the whole allocation, so its failed insert and the retry
        // happen inside it.
        WriteTransaction txB(*b);
        // b reads its key first, then a stores the same key and commits before b inserts.
        bool raced = false;
        // On the first call, a allocates the same key in its own transaction and commits, so b's
        // insert of that key hits the primary key; insertWithNextKey then calls again with the
        // next key, and raced keeps the retry from racing a second time.
        const qint64 keyB = insertWithNextKey(*b, maxSql, {}, [&](qint64 key) {
            if (!raced) {
                raced = true;
                WriteTransaction txA(*a);
                QCOMPARE(insertWithNextKey(*a, maxSql, {}, insertFor(*a, u"a"_qs)), key);
                txA.commit();
            }
            insertFor(*b, u"b"_qs)(key);
        });
        txB.commit();
        // a holds key 1 and b ends with 2.
        QCOMPARE(keyB, 2);

        Query rows(*a, u"select k, owner from key_t order by k"_qs);
        rows.exec();
        QStringList seen;
        while (rows.next())
            seen << QStringLiteral("%1=%2").arg(rows.integer(u"k"_qs)).arg(rows.text(u"owner"_qs));
        // Each key appears exactly once, with its owner.
        QCOMPARE(seen, (QStringList{u"1=a"_qs, u"2=b"_qs}));
    }

    void keyAllocationGivesUpOnOtherErrors()
    {
        auto c = TestDatabase::connect(TestDatabase::fresh());
        c->execute(u"create table key2_t (k integer not null primary key, v integer not null)"_qs);
        int calls = 0;
        // The insert breaks the not-null rule on v, not the key, so the error must propagate
        // instead of starting a retry.
        QVERIFY_THROWS_EXCEPTION(DbError, insertWithNextKey(*c, u"select max(k) + 1 from key2_t"_qs, {},
                                                            [&](qint64 key) {
                                                                ++calls;
                                                                Query(*c, u"insert into key2_t values(:k, null)"_qs)
                                                                    .bind(u":k"_qs, key)
                                                                    .exec();
                                                            }));
        // One call shows no second attempt was made.
        QCOMPARE(calls, 1);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database_layer.moc"
