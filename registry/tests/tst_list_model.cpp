// The registry list's cells: values read from a real query shown as the clerks read them.
#include "registry/framework/RegistryListModel.h"

#include "registry/testsupport/RegistryTestKit.h"

#include <QTest>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;

class TestListModel : public QObject {
    Q_OBJECT
private slots:
    void cellTexts_data();
    void cellTexts();
    void displayRuleGetsTheStoredValue();
};

// Each row pairs an SQL expression with the text its cell must show: dates read day first, so
// 2020-03-05 becomes 05/03/2020, and a null date shows as an empty string.
void TestListModel::cellTexts_data()
{
    QTest::addColumn<QString>("expression"); // selected from rdb$database
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << u"cast('2020-03-05' as date)"_qs << u"05/03/2020"_qs;
    QTest::newRow("last day of a year") << u"cast('1999-12-31' as date)"_qs << u"31/12/1999"_qs;
    QTest::newRow("null date") << u"cast(null as date)"_qs << QString();
    QTest::newRow("timestamp") << u"cast('2026-01-02 07:08:09' as timestamp)"_qs << u"02/01/2026 07:08:09"_qs;
    // char(6) pads the value to six characters; the cell drops the trailing blanks.
    QTest::newRow("text trimmed") << u"cast('ANA ' as char(6))"_qs << u"ANA"_qs;
    QTest::newRow("integer") << u"cast(42 as integer)"_qs << u"42"_qs;
}

void TestListModel::cellTexts()
{
    QFETCH(QString, expression);
    QFETCH(QString, shown);
    RegistryFixture f;
    // Selecting from rdb$database gives exactly one row, so row 0, column 0 holds the value under
    // test.
    Query q(*f.cad, u"select "_qs + expression + u" as valor from rdb$database"_qs);
    q.exec();
    GridColumn column;
    column.title = u"Valor"_qs;
    column.field = u"valor"_qs;
    // The single column maps the query's valor field, so cell (0, 0) reads it.
    RegistryListModel model({column});
    model.load(q);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.cellText(0, 0), shown);
    // The display role must give the same text as cellText.
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), shown);
}

// A column with its own display rule decides for itself: it receives the date, not a text.
void TestListModel::displayRuleGetsTheStoredValue()
{
    RegistryFixture f;
    Query q(*f.cad, u"select cast('2020-03-05' as date) as valor from rdb$database"_qs);
    q.exec();
    GridColumn month;
    month.title = u"Mês"_qs;
    month.field = u"valor"_qs;
    // The rule reads the month from the stored date, so 2020-03-05 gives 3.
    month.display = [](const QVariant &v) { return QString::number(v.toDate().month()); };
    RegistryListModel model({month});
    model.load(q);
    QCOMPARE(model.cellText(0, 0), u"3"_qs);
}

QTEST_MAIN(TestListModel)
#include "tst_list_model.moc"
