/*
 * Tests SingleInstance, which lets only the first start for a key succeed and makes a later start
 * signal the first to bring its window forward. Each test uses a new key so runs and tests never
 * meet. main doubles as a child mode that takes a lock and kills itself, so a leftover lock can be
 * tested.
 */
#include "platform/access/SingleInstance.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <cstdio>

using zedera::SingleInstance;

namespace {

// The UUID makes each key unique per call.
QString freshKey()
{
    return QStringLiteral("Adminitração de Zedera ") + QUuid::createUuid().toString();
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyRaisesTheFirstAndEnds()
    {
        const QString key = freshKey();
        QWidget window;
        window.showMinimized();
        SingleInstance first(key);
        first.setWindow(&window);
        QVERIFY(first.start());
        QVERIFY(first.isPrimary());
        QSignalSpy raised(&first, &SingleInstance::activationRequested);

        SingleInstance second(key);
        QVERIFY(!second.start());
        QVERIFY(!second.isPrimary());
        // wait runs the event loop so the first instance can receive the second one's request; the
        // minimized window must come back shown.
        QVERIFY(raised.wait(3000));
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void distinctKeysRunSideBySide()
    {
        SingleInstance a(freshKey());
        SingleInstance b(freshKey());
        QVERIFY(a.start());
        QVERIFY(b.start());
    }

    void lockFreedWhenTheFirstEnds()
    {
        const QString key = freshKey();
        {
            // Leaving the scope destroys first, which must free the key for next.
            SingleInstance first(key);
            QVERIFY(first.start());
        }
        SingleInstance next(key);
        QVERIFY(next.start());
    }

    void crashedCopyDoesNotBlockTheNextStart()
    {
        // A copy that dies without cleaning up leaves its lock file and socket behind.
        const QString key = freshKey();
        QProcess child;
        // Starts this same executable in child mode with the key as its second argument.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-holding"), key});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("held"));

        SingleInstance next(key);
        QVERIFY(next.start());
        QSignalSpy raised(&next, &SingleInstance::activationRequested);
        SingleInstance another(key);
        QVERIFY(!another.start());
        QVERIFY(raised.wait(3000));
    }
};

int main(int argc, char **argv)
{
    // Child mode of crashedCopyDoesNotBlockTheNextStart: take the lock, then die without cleaning up.
    if (argc == 3 && qstrcmp(argv[1], "--crash-holding") == 0) {
        QCoreApplication app(argc, argv);
        // Never deleted, so nothing releases the lock before the process dies.
        auto *held = new SingleInstance(QString::fromUtf8(argv[2]));
        if (!held->start())
            return 1;
        std::puts("held");
        std::fflush(stdout);
        // SIGKILL cannot be caught, so no destructor or cleanup runs and the lock file and socket
        // stay behind.
        std::raise(SIGKILL);
        return 1;
    }
    // QApplication rather than QCoreApplication because the tests create widgets.
    QApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessinstance.moc"
