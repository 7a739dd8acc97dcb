// Whether the program may work on the database it opened: the fleet schema's version recorded in
// the database against the program's own.
#include "schema/SchemaBuilder.h"
#include "schema/testsupport/TestDatabase.h"
#include "session/VersaoBanco.h"

#include <QtTest>

using namespace zedera;
using zedera::testing::TestDatabase;

// Each row prepares a database, runs conferirVersaoBanco with a chosen program version and checks
// the refusal text it returns.
class TstVersaoBanco : public QObject {
    Q_OBJECT

private slots:
    void conferir_data()
    {
        QTest::addColumn<bool>("comFrota");
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<int>("versaoPrograma");
        QTest::addColumn<QStringList>("mensagem"); // empty: the program may go on
        QTest::newRow("same version") << true << QString() << schema::kSchemaVersion << QStringList();
        // With vkl_versao_bd dropped there is no recorded version at all, and even a program at
        // version 1 must be let through.
        QTest::newRow("made before versions were recorded")
            << true << u"drop table vkl_versao_bd"_qs << 1 << QStringList();
        // The added row records version 7 and the expected text calls it newer, so this row relies
        // on kSchemaVersion being below 7.
        QTest::newRow("newer database")
            << true << u"insert into vkl_versao_bd values (7, current_timestamp)"_qs << schema::kSchemaVersion
            << QStringList{u"está na versão 7 do sistema de frota, mais nova que a deste programa"_qs,
                           u"Instale a versão mais nova do programa"_qs};
        // A program one version ahead finds the database behind it, so the text must point the
        // administrator at the upgrade command.
        QTest::newRow("older database") << true << QString() << schema::kSchemaVersion + 1
                                        << QStringList{u"O administrador deve atualizá-lo com:"_qs,
                                                       u"zedera-db upgrade "_qs};
        // comFrota false yields a database without the fleet schema, so the text must name the
        // install command.
        QTest::newRow("fleet never installed") << false << QString() << schema::kSchemaVersion
                                               << QStringList{u"zedera-db install "_qs};
    }

    void conferir()
    {
        QFETCH(bool, comFrota);
        QFETCH(QString, preparo);
        QFETCH(int, versaoPrograma);
        QFETCH(QStringList, mensagem);
        ConnectionSettings settings;
        // emptyFile gets only the suite scripts run below, while freshFile is taken as it is.
        settings.databaseName = comFrota ? TestDatabase::freshFile() : TestDatabase::emptyFile();
        auto c = TestDatabase::connect(settings);
        if (!comFrota)
            for (const QString &script : schema::suiteScripts())
                schema::runResourceScript(*c, script);
        if (!preparo.isEmpty())
            c->execute(preparo);
        const QString recusa = conferirVersaoBanco(*c, versaoPrograma);
        if (mensagem.isEmpty()) {
            QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
            return;
        }
        // Each expected part is only searched for as a substring, so the wording around it may
        // change freely.
        for (const QString &parte : mensagem)
            QVERIFY2(recusa.contains(parte), qPrintable(recusa));
        // The administrator can copy the command as it stands: it names the database.
        QVERIFY2(recusa.contains(settings.databaseName), qPrintable(recusa));
    }
};

QTEST_GUILESS_MAIN(TstVersaoBanco)
#include "tst_versao_banco.moc"
