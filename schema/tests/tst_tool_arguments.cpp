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
        // The attach parameters give each value's length in one byte: a longer account was cut, and
        // the rest of its bytes read by the server as parameters of their own.
        QTest::newRow("long user") << QStringList{u"upgrade"_qs, u"f.fdb"_qs, u"--usuario"_qs, QString(256, u'A')}
                                   << u"Valor longo demais para --usuario"_qs;
        QTest::newRow("long password, counted in bytes")
            << QStringList{u"upgrade"_qs, u"f.fdb"_qs, u"--senha"_qs, QString(128, u'ç')}
            << u"Valor longo demais para --senha"_qs;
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

    // The longest account the parameters can carry reaches them whole.
    void longestAccount()
    {
        const QString user(int(dbtool::kMaxAccountBytes), u'U');
        const dbtool::ToolArguments a = dbtool::parseArguments(
            {u"upgrade"_qs, u"f.fdb"_qs, u"--usuario"_qs, user, u"--senha"_qs, u"s"_qs}, u"Uso"_qs);
        const QByteArray dpb = schema::attachParameters(a.settings);
        QCOMPARE(quint8(dpb.at(2)), quint8(255));
        QCOMPARE(dpb.mid(3, 255), user.toUtf8());
        QCOMPARE(dpb.mid(3 + 255 + 2), QByteArray("s"));
        ConnectionSettings tooLong = a.settings;
        tooLong.password = QString(256, u's');
        QVERIFY_THROWS_EXCEPTION(DbError, schema::attachParameters(tooLong));
    }
};

QTEST_GUILESS_MAIN(TstToolArguments)
#include "tst_tool_arguments.moc"
