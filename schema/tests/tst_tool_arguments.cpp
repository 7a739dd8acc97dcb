// zedera-db's command line as read before any database is touched. Each refusal here is an input
// the argument fuzzer found (its file is in fuzz/corpus/dbtool_args/).
#include "schema/SchemaBuilder.h"
#include "schema/tool/ToolArguments.h"

#include <QtTest>

using namespace zedera;

class TstToolArguments : public QObject {
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // An empty file name once became the current folder's path, and `create` went on with it.
        QTest::newRow("empty file") << QStringList{u"create"_qs, QString()} << u"Falta o nome do arquivo do banco."_qs;
        QTest::newRow("blank file") << QStringList{u"demo"_qs, u"  "_qs} << u"Falta o nome do arquivo do banco."_qs;
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        try {
            dbtool::parseArguments(arguments, u"Uso: zedera-db"_qs);
            QFAIL("accepted");
        } catch (const dbtool::ToolError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TstToolArguments)
#include "tst_tool_arguments.moc"
