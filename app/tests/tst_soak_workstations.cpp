// The short soak: four workstations of the program on the Firebird server at 127.0.0.1 for about
// a minute, one of them killed and started again, every ledger checked against the database and
// the audit run at the end. The soak program itself (zedera-soak) does the work and the checks;
// this runs it and fails with its findings.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestSoakWorkstations : public QObject {
    Q_OBJECT
private slots:
    void fourWorkstationsForAMinute()
    {
        QProcess soak;
        soak.setProgram(QStringLiteral(ZEDERA_SOAK));
        soak.setArguments({QStringLiteral("--estacoes"), QStringLiteral("4"), QStringLiteral("--segundos"),
                           QStringLiteral("60")});
        soak.setProcessChannelMode(QProcess::MergedChannels);
        soak.start();
        QVERIFY2(soak.waitForStarted(), qPrintable(soak.errorString()));
        QVERIFY2(soak.waitForFinished(540000), "the soak did not end within nine minutes");
        const QString output = QString::fromUtf8(soak.readAll());
        qInfo().noquote() << output;
        QCOMPARE(soak.exitStatus(), QProcess::NormalExit);
        QVERIFY2(soak.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("\nproblemas: 0\n")), qPrintable(output));
        // The run did work of every kind it was asked for, and the kill happened.
        QVERIFY2(output.contains(QStringLiteral("morta com SIGKILL")), qPrintable(output));
        const QRegularExpression saves(QStringLiteral("gravações confirmadas: (\\d+)"));
        QVERIFY2(saves.match(output).captured(1).toInt() > 20, qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestSoakWorkstations)
#include "tst_soak_workstations.moc"
