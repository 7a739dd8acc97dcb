// The filter builder as a state machine, and its filters run against a real database.

#include "registry/filter/FilterBuilder.h"

#include "schema/testsupport/TestDatabase.h"

#include <QDate>
#include <QSqlRecord>
#include <QTest>
#include <QTime>

using namespace zedera;
using namespace zedera::registry;

namespace {

// The driver columns, plus one column of each remaining value type.
QList<FilterField> fixtureFields()
{
    return {
        {QStringLiteral(" ft_cod "), QStringLiteral(" Código "), 6, u'I', {}, QStringLiteral("Digite o código")},
        {QStringLiteral(" ft_nome "), QStringLiteral(" Nome "), 40, u'C', {}, QStringLiteral("Digite o nome")},
        {QStringLiteral(" ft_situa "), QStringLiteral(" Situação "), 2, u'I', {}, QStringLiteral("Digite 01")},
        {QStringLiteral(" ft_data "), QStringLiteral(" Data "), 10, u'D', {}, QStringLiteral("Digite a data")},
        {QStringLiteral(" ft_hora "), QStringLiteral(" Hora "), 5, u'H', {}, QStringLiteral("Digite a hora")},
        {QStringLiteral(" ft_valor "), QStringLiteral(" Valor "), 12, u'N', {}, QStringLiteral("Digite o valor")},
    };
}

// The builder's conditions are appended after this trailing "and ", so the registry's own ft_cod >
// 0 always applies. That condition keeps row 0 out of every result, including when the filter uses
// OU.
const QString kBase = QStringLiteral("select * from filtro_teste where ft_cod > 0 and ");

// Drives a builder through steps written as "col:1", "cond:8", "val:SILVA", "and", "or", "(", ")".
// Fails the test when a step is refused.
void drive(FilterBuilder &b, const QStringList &steps)
{
    // Steps run in the order given. QFAIL and QVERIFY2 record the failure and return from drive
    // only.
    for (const QString &step : steps) {
        // Parenthesis steps return nothing, so ok stays true and they can never be reported as
        // refused.
        bool ok = true;
        // The index is the text after the prefix: "col:1".mid(4) gives "1" and "cond:8".mid(5)
        // gives "8". For "val:" everything after the first colon is kept, so "val:08:30" passes
        // "08:30".
        if (step.startsWith(QLatin1String("col:")))
            ok = b.chooseColumn(step.mid(4).toInt());
        else if (step.startsWith(QLatin1String("cond:")))
            ok = b.chooseCondition(step.mid(5).toInt());
        else if (step.startsWith(QLatin1String("val:")))
            ok = b.addValue(step.mid(4)).accepted;
        else if (step == QLatin1String("and"))
            ok = b.andOperator();
        else if (step == QLatin1String("or"))
            ok = b.orOperator();
        else if (step == QLatin1String("("))
            b.openParenthesis();
        else if (step == QLatin1String(")"))
            b.closeParenthesis();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        QVERIFY2(ok, qPrintable(QStringLiteral("step refused: ") + step));
    }
}

// Drops the parameter names and keeps the values in the builder's order, so a row's expected list
// must follow the order in which the values were added.
QVariantList boundValues(const FilterBuilder &b)
{
    QVariantList values;
    for (const auto &[name, value] : b.values())
        values << value;
    return values;
}

// Runs the registry's statement with the filter's conditions and returns the codes it selects.
QList<int> selectCodes(Connection &c, const FilterBuilder &b)
{
    // With one complete value the statement reads roughly "... where ft_cod > 0 and ( ft_cod   =
    // cast(:p_filtro_1 as bigint)) order by ft_cod". When conditions() is empty, "and " is
    // followed directly by "order by", which the server rejects.
    Query q(c, kBase + b.conditions() + QStringLiteral(" order by ft_cod"));
    // Every typed value reaches the server as a bound parameter under its ":p_filtro_N" name. The
    // SQL text itself only ever holds placeholders.
    for (const auto &[name, value] : b.values())
        q.bind(name, value);
    // A statement the server refuses surfaces here as a DbError, which
    // malformedFiltersAreRefusedByTheServer catches.
    q.exec();
    QList<int> codes;
    // Column 0 of select * is ft_cod, because the fixture table declares it first.
    while (q.next())
        codes << q.value(0).toInt();
    return codes;
}

// Every row and every column is rendered as text and joined with '|', in code order. Comparing a
// dump taken before a filter with one taken after shows that the filter changed nothing in the
// table.
QStringList tableDump(Connection &c)
{
    Query q(c, QStringLiteral("select * from filtro_teste order by ft_cod"));
    q.exec();
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // The column count comes from the underlying QSqlQuery record, because the rows come from
        // select *.
        for (int i = 0; i < q.raw().record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// The first group of slots checks the builder on its own. The second group runs the built
// conditions against a database created fresh for each data row.
class TestFilter : public QObject {
    Q_OBJECT

private slots:
    void conditionTable();
    void buildsDescriptionAndValues_data();
    void buildsDescriptionAndValues();
    void refusesBadValues_data();
    void refusesBadValues();
    void stepsFollowTheStates();
    void completeFiltersAreEnclosed();

    void filtersRowsOfARealDatabase_data();
    void filtersRowsOfARealDatabase();
    void malformedFiltersAreRefusedByTheServer_data();
    void malformedFiltersAreRefusedByTheServer();

private:
    // Each call creates a new database holding the same seven rows, so no data row can see changes
    // made by another.
    std::unique_ptr<Connection> fixtureDatabase();
};

// Pins the condition indices the steps rely on. The expected descriptions show 0 IGUAL, 1
// DIFERENTE, 2 MENOR QUE, 3 MAIOR QUE and 5 MAIOR E IGUAL. Index 6 is ENTRE, and 7, 8 and 9 are
// the three like conditions.
void TestFilter::conditionTable()
{
    const auto &c = filterConditions();
    QCOMPARE(c.size(), 10);
    QCOMPARE(c.at(FilterBuilder::kEntre).operador, QStringLiteral(" between "));
    QCOMPARE(c.at(FilterBuilder::kEntre).descricao, QStringLiteral(" ENTRE "));
    QCOMPARE(c.at(4).descricao, QStringLiteral(" MENOR E IGUAL "));
    for (int i : {FilterBuilder::kIniciadoCom, FilterBuilder::kContendo, FilterBuilder::kFinalizadoCom})
        QCOMPARE(c.at(i).operador, QStringLiteral(" like "));
}

// Each row gives the steps, then the text shown to the user, the SQL fragment, and the bound
// values in the order they were added.
void TestFilter::buildsDescriptionAndValues_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QVariantList>("values");

    // "SILVA" is bound as "%SILVA%", seven characters, hence varchar(7). The cast length follows
    // the bound text, not the column's length of 40. "01" for the integer column is bound as
    // qint64(1).
    QTest::newRow("contains and situation")
        << QStringList{"col:1", "cond:8", "val:SILVA", "and", "col:2", "cond:0", "val:01"}
        << QStringLiteral("Selecione enquanto  Nome   CONTENDO SILVA  E  Situação   IGUAL 01 ")
        << QStringLiteral(" ft_nome   like cast(:p_filtro_1 as varchar(7)) and  ft_situa   = "
                          "cast(:p_filtro_2 as bigint)")
        << QVariantList{QStringLiteral("%SILVA%"), qint64(1)};
    // "JO" plus one wildcard is three characters, so the cast is varchar(3).
    QTest::newRow("starts with") << QStringList{"col:1", "cond:7", "val:JO"}
                                 << QStringLiteral("Selecione enquanto  Nome   INICIADO COM JO ")
                                 << QStringLiteral(" ft_nome   like cast(:p_filtro_1 as varchar(3))")
                                 << QVariantList{QStringLiteral("JO%")};
    QTest::newRow("ends with") << QStringList{"col:1", "cond:9", "val:SA"}
                               << QStringLiteral("Selecione enquanto  Nome   FINALIZADO COM SA ")
                               << QStringLiteral(" ft_nome   like cast(:p_filtro_1 as varchar(3))")
                               << QVariantList{QStringLiteral("%SA")};
    // The quote appears in the description and in the bound value. The composed text holds only
    // the placeholder.
    QTest::newRow("quote is data") << QStringList{"col:1", "cond:1", "val:O'BRIEN"}
                                   << QStringLiteral("Selecione enquanto  Nome   DIFERENTE O'BRIEN ")
                                   << QStringLiteral(" ft_nome   <> cast(:p_filtro_1 as varchar(7))")
                                   << QVariantList{QStringLiteral("O'BRIEN")};
    // The E between the two bounds writes "and" into the SQL and " E " into the description. The
    // second bound takes the next parameter number.
    QTest::newRow("between codes")
        << QStringList{"col:0", "cond:6", "val:10", "and", "val:20"}
        << QStringLiteral("Selecione enquanto  Código   ENTRE 10  E 20 ")
        << QStringLiteral(" ft_cod   between cast(:p_filtro_1 as bigint) and cast(:p_filtro_2 as bigint)")
        << QVariantList{qint64(10), qint64(20)};
    // The second bound of ENTRE is compared as by IGUAL: no wildcard.
    QTest::newRow("between names")
        << QStringList{"col:1", "cond:6", "val:A", "and", "val:M"}
        << QStringLiteral("Selecione enquanto  Nome   ENTRE A  E M ")
        << QStringLiteral(" ft_nome   between cast(:p_filtro_1 as varchar(1)) and cast(:p_filtro_2 as "
                          "varchar(1))")
        << QVariantList{QStringLiteral("A"), QStringLiteral("M")};
    // The date is typed as day/month/year and bound as QDate(2005, 1, 31).
    QTest::newRow("date typed day first")
        << QStringList{"col:3", "cond:5", "val:31/01/2005"}
        << QStringLiteral("Selecione enquanto  Data   MAIOR E IGUAL 31/01/2005 ")
        << QStringLiteral(" ft_data   >= cast(:p_filtro_1 as date)") << QVariantList{QDate(2005, 1, 31)};
    QTest::newRow("time") << QStringList{"col:4", "cond:2", "val:08:30"}
                          << QStringLiteral("Selecione enquanto  Hora   MENOR QUE 08:30 ")
                          << QStringLiteral(" ft_hora   < cast(:p_filtro_1 as time)")
                          << QVariantList{QTime(8, 30)};
    // "1234,5" is bound as the text "1234.5", cast first to varchar(6), its length, and then to
    // numeric. The scale of 1 matches the single decimal place typed here.
    QTest::newRow("decimal comma becomes point")
        << QStringList{"col:5", "cond:3", "val:1234,5"}
        << QStringLiteral("Selecione enquanto  Valor   MAIOR QUE 1234.5 ")
        << QStringLiteral(" ft_valor   > cast(cast(:p_filtro_1 as varchar(6)) as numeric(18, 1))")
        << QVariantList{QStringLiteral("1234.5")};
    // Parameter numbering runs on across parentheses and operators: p_filtro_1 to p_filtro_3 carry
    // the values 1, 2 and 1.
    QTest::newRow("parentheses and or")
        << QStringList{"(", "col:0", "cond:0", "val:1", "or", "col:0", "cond:0", "val:2", ")", "and", "col:2",
                       "cond:0", "val:1"}
        << QStringLiteral("Selecione enquanto  (  Código   IGUAL 1  OU  Código   IGUAL 2  )  E  Situação   "
                          "IGUAL 1 ")
        << QStringLiteral(" (  ft_cod   = cast(:p_filtro_1 as bigint) or  ft_cod   = cast(:p_filtro_2 as "
                          "bigint) )  and  ft_situa   = cast(:p_filtro_3 as bigint)")
        << QVariantList{qint64(1), qint64(2), qint64(1)};
}

// Each QTEST compares against the data column with the quoted name.
void TestFilter::buildsDescriptionAndValues()
{
    QFETCH(QStringList, steps);
    FilterBuilder b(fixtureFields());
    drive(b, steps);
    QTEST(b.description(), "description");
    QTEST(b.composed(), "composed");
    QTEST(boundValues(b), "values");
}

// The last column is the text the builder hands back for the value box. For "1,2,3" it is "1.2.3",
// so commas are turned into points before the value is refused.
void TestFilter::refusesBadValues_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("letters for integer") << 0 << "1A" << "Valor inteiro incorreto." << "1A";
    QTest::newRow("empty integer") << 0 << "" << "Valor inteiro incorreto." << "";
    QTest::newRow("decimal for integer") << 0 << "1.5" << "Valor inteiro incorreto." << "1.5";
    QTest::newRow("no such day") << 3 << "31/02/2005" << "Data incorreta." << "31/02/2005";
    QTest::newRow("year first") << 3 << "2005-01-31" << "Data incorreta." << "2005-01-31";
    QTest::newRow("hour 25") << 4 << "25:00" << "Hora incorreta." << "25:00";
    QTest::newRow("time without minutes") << 4 << "8" << "Hora incorreta." << "8";
    QTest::newRow("two commas") << 5 << "1,2,3" << "Valor númerico incorreto." << "1.2.3";
    QTest::newRow("word for number") << 5 << "ABC" << "Valor númerico incorreto." << "ABC";
}

// Only addValue is tried after a valid column and condition. The refused value must leave
// composed, description, values and state exactly as they were.
void TestFilter::refusesBadValues()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    FilterBuilder b(fixtureFields());
    QVERIFY(b.chooseColumn(column));
    // Condition 0 (IGUAL) is used for every column, so each row differs only in the value check
    // for its type.
    QVERIFY(b.chooseCondition(0));
    const QString composed = b.composed();
    const QString description = b.description();

    const auto check = b.addValue(typed);
    QVERIFY(!check.accepted);
    QTEST(check.message, "message");
    QTEST(check.text, "boxText");
    // Nothing is appended and the value can be typed again.
    QCOMPARE(b.composed(), composed);
    QCOMPARE(b.description(), description);
    QVERIFY(b.values().isEmpty());
    QCOMPARE(b.state(), FilterBuilder::State::TypeValue);
}

// Walks the states in order: ChooseColumn, ChooseCondition, TypeValue and ChooseOperator. Each
// refused call is checked by its false return.
void TestFilter::stepsFollowTheStates()
{
    using State = FilterBuilder::State;
    FilterBuilder b(fixtureFields());
    QCOMPARE(b.state(), State::ChooseColumn);
    // Steps out of turn are refused and change nothing.
    QVERIFY(!b.chooseCondition(0));
    QVERIFY(!b.addValue(QStringLiteral("1")).accepted);
    QVERIFY(!b.andOperator());
    QVERIFY(!b.orOperator());
    // Column 99 is refused even in the right state, because the fixture has only six fields.
    QVERIFY(!b.chooseColumn(99));
    QCOMPARE(b.description(), QStringLiteral("Selecione enquanto "));
    QVERIFY(b.composed().isEmpty());

    QVERIFY(b.chooseColumn(0));
    QCOMPARE(b.state(), State::ChooseCondition);
    // While a condition is awaited, choosing another column is refused.
    QVERIFY(!b.chooseColumn(1));
    QVERIFY(b.chooseCondition(FilterBuilder::kEntre));
    QCOMPARE(b.state(), State::TypeValue);
    QVERIFY(b.addValue(QStringLiteral("10")).accepted);
    QCOMPARE(b.state(), State::ChooseOperator);
    // After the first bound of ENTRE only E goes on, straight to the second value.
    QVERIFY(!b.orAllowed());
    QVERIFY(!b.orOperator());
    QVERIFY(b.andOperator());
    QCOMPARE(b.state(), State::TypeValue);
    // Condition 0 after E is what makes the second ENTRE bound get no wildcard.
    QCOMPARE(b.currentCondition(), 0);
    QVERIFY(b.addValue(QStringLiteral("20")).accepted);
    // Only after the second bound is OU allowed again, and E then returns to ChooseColumn.
    QVERIFY(b.orAllowed());
    QVERIFY(b.andOperator());
    QCOMPARE(b.state(), State::ChooseColumn);

    // Parentheses are taken in any state.
    b.openParenthesis();
    QCOMPARE(b.state(), State::ChooseColumn);
    QVERIFY(b.description().endsWith(QStringLiteral(" E  ( ")));

    // reiniciar clears the description, composed text, values and state together.
    b.reiniciar();
    QCOMPARE(b.state(), State::ChooseColumn);
    QCOMPARE(b.description(), QStringLiteral("Selecione enquanto "));
    QVERIFY(b.composed().isEmpty());
    QVERIFY(b.values().isEmpty());
    // Numbering of the parameters starts again.
    drive(b, {"col:0", "cond:0", "val:5"});
    QCOMPARE(b.values().at(0).first, QStringLiteral(":p_filtro_1"));
}

// conditions() is the composed text wrapped in parentheses only when the filter is complete, and
// it is empty for a fresh builder. In every incomplete or unbalanced case below it returns the
// composed text unchanged.
void TestFilter::completeFiltersAreEnclosed()
{
    FilterBuilder b(fixtureFields());
    QCOMPARE(b.conditions(), QString());

    // The two alternatives joined by OU end up inside one pair of parentheses. This keeps kBase's
    // ft_cod > 0 applied to both.
    drive(b, {"col:0", "cond:0", "val:1", "or", "col:0", "cond:0", "val:2"});
    QCOMPARE(b.conditions(), u'(' + b.composed() + u')');

    // Unbalanced parentheses are passed on as they are, for the server to refuse.
    b.closeParenthesis();
    QCOMPARE(b.conditions(), b.composed());
    b.reiniciar();
    // Here the counts of "(" and ")" match, yet the text is still passed unwrapped, so the close
    // coming first matters and not just the counts.
    drive(b, {")", "(", "col:0", "cond:0", "val:1"});
    QCOMPARE(b.conditions(), b.composed());
    b.reiniciar();
    drive(b, {"(", "col:0", "cond:0", "val:1"});
    QCOMPARE(b.conditions(), b.composed());
}

// ft_situa is char(2) while its filter field has type I, and ft_valor keeps two decimal places.
// Several data rows rely on both of these.
std::unique_ptr<Connection> TestFilter::fixtureDatabase()
{
    auto c = testing::TestDatabase::connect(testing::TestDatabase::fresh());
    c->execute(QStringLiteral("create table filtro_teste (ft_cod integer not null primary key, "
                              "ft_nome varchar(40), ft_situa char(2), ft_data date, ft_hora time, "
                              "ft_valor numeric(18,2))"));
    // A doubled quote inside an SQL literal stores a single quote, so row 1 holds O'BRIEN and row
    // 21 holds X' OR '1'='1. Row 0 is hidden by kBase, and row 15 has nulls in date, time and
    // value.
    const QStringList rows{
        QStringLiteral("0, 'OCULTO', '01', '2005-01-31', '08:00', 0"),
        QStringLiteral("1, 'O''BRIEN', '01', '2005-01-30', '07:59', 10.50"),
        QStringLiteral("2, 'SILVA', '02', '2005-01-31', '08:30', 1234.50"),
        QStringLiteral("10, 'JOSE DA SILVA', '01', '2005-02-01', '12:00', 1234.49"),
        QStringLiteral("15, 'MARIA', '03', null, null, null"),
        QStringLiteral("20, 'JOAO', '01', '2004-12-31', '23:59', -5"),
        QStringLiteral("21, 'X'' OR ''1''=''1', '01', '2005-01-01', '00:00', 1"),
    };
    // The rows are fixed text, so they are spliced directly into the insert.
    for (const QString &r : rows)
        c->execute(QStringLiteral("insert into filtro_teste values (%1)").arg(r));
    return c;
}

void TestFilter::filtersRowsOfARealDatabase_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("quote in a name") << QStringList{"col:1", "cond:0", "val:O'BRIEN"} << QList<int>{1};
    // This value differs from row 21's name only in letter case. It selects nothing because it is
    // compared as one whole string.
    QTest::newRow("injection attempt is a plain name")
        << QStringList{"col:1", "cond:0", "val:x' or '1'='1"} << QList<int>{};
    QTest::newRow("injection text stored as a name is found")
        << QStringList{"col:1", "cond:0", "val:X' OR '1'='1"} << QList<int>{21};
    // "%'%" matches the two names that contain a quote.
    QTest::newRow("quote inside contains") << QStringList{"col:1", "cond:8", "val:'"} << QList<int>{1, 21};
    QTest::newRow("statement end in a value")
        << QStringList{"col:1", "cond:0", "val:'; delete from filtro_teste; --"} << QList<int>{};
    QTest::newRow("contains") << QStringList{"col:1", "cond:8", "val:SILVA"} << QList<int>{2, 10};
    QTest::newRow("starts with") << QStringList{"col:1", "cond:7", "val:JO"} << QList<int>{10, 20};
    QTest::newRow("ends with") << QStringList{"col:1", "cond:9", "val:IA"} << QList<int>{15};
    // A code typed for a CHAR column compares as a number: 01 and 1 both mean "01".
    QTest::newRow("situation 01") << QStringList{"col:2", "cond:0", "val:01"} << QList<int>{1, 10, 20, 21};
    QTest::newRow("situation 3") << QStringList{"col:2", "cond:0", "val:3"} << QList<int>{15};
    // ENTRE includes both ends: 10, 15 and 20, but not 21.
    QTest::newRow("between codes") << QStringList{"col:0", "cond:6", "val:10", "and", "val:20"}
                                   << QList<int>{10, 15, 20};
    // MARIA, O'BRIEN, SILVA and the other names starting after M fall above the bound M.
    QTest::newRow("between names") << QStringList{"col:1", "cond:6", "val:A", "and", "val:M"}
                                   << QList<int>{10, 20};
    // Row 0 has the same date, but ft_cod > 0 hides it.
    QTest::newRow("date") << QStringList{"col:3", "cond:0", "val:31/01/2005"} << QList<int>{2};
    QTest::newRow("date from") << QStringList{"col:3", "cond:5", "val:31/01/2005"} << QList<int>{2, 10};
    // Row 15's null time is not less than anything, and row 0 is hidden.
    QTest::newRow("time before") << QStringList{"col:4", "cond:2", "val:08:00"} << QList<int>{1, 21};
    // Row 10 holds exactly 1234.49, so MAIOR QUE excludes it.
    QTest::newRow("decimal with comma") << QStringList{"col:5", "cond:3", "val:1234,49"} << QList<int>{2};
    // If the value were cut to the column's two places, 1234.49 would also let row 10 in.
    QTest::newRow("decimal places beyond the column")
        << QStringList{"col:5", "cond:5", "val:1234.495"} << QList<int>{2};
    // Only -5 is below -1. Row 15's null value and the hidden row 0 stay out.
    QTest::newRow("negative") << QStringList{"col:5", "cond:2", "val:-1"} << QList<int>{20};
    // OU stays inside the registry's own condition: the hidden code 0 never shows.
    QTest::newRow("or keeps code 0 hidden")
        << QStringList{"col:1", "cond:0", "val:SILVA", "or", "col:1", "cond:0", "val:OCULTO"} << QList<int>{2};
    // Situation 2 or 3 selects rows 2 and 15, and the code must be greater than 5, which leaves
    // 15.
    QTest::newRow("parentheses")
        << QStringList{"(", "col:2", "cond:0", "val:2", "or", "col:2", "cond:0", "val:3", ")", "and", "col:0",
                       "cond:3", "val:5"}
        << QList<int>{15};
}

// The selected codes are sorted before comparing, and a final dump checks that the table was left
// unchanged.
void TestFilter::filtersRowsOfARealDatabase()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, codes);
    auto c = fixtureDatabase();
    const QStringList before = tableDump(*c);
    FilterBuilder b(fixtureFields());
    drive(b, steps);
    QList<int> got = selectCodes(*c, b);
    std::sort(got.begin(), got.end());
    std::sort(codes.begin(), codes.end());
    QCOMPARE(got, codes);
    QCOMPARE(tableDump(*c), before);
}

// Each row leaves the builder in a state whose statement the server cannot parse. "Bare base" ends
// the SQL in "and  order by".
void TestFilter::malformedFiltersAreRefusedByTheServer_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("bare base") << QStringList{};
    QTest::newRow("operator without value") << QStringList{"col:0", "cond:0"};
    QTest::newRow("dangling and") << QStringList{"col:0", "cond:0", "val:1", "and"};
    QTest::newRow("unclosed parenthesis") << QStringList{"(", "col:0", "cond:0", "val:1"};
    QTest::newRow("closing first") << QStringList{"col:0", "cond:0", "val:1", ")", "or", "(", "col:0",
                                                  "cond:0", "val:2"};
}

// The test passes only if running the statement throws DbError. On failure the conditions that
// were sent are printed.
void TestFilter::malformedFiltersAreRefusedByTheServer()
{
    QFETCH(QStringList, steps);
    auto c = fixtureDatabase();
    FilterBuilder b(fixtureFields());
    drive(b, steps);
    bool refused = false;
    try {
        selectCodes(*c, b);
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY2(refused, qPrintable(b.conditions()));
}

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
