#pragma once

#include <QList>
#include <QObject>

#include <csignal>
#include <vector>

class QSocketNotifier;

namespace zedera {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop, so that the
// program can end its session in order when the system shuts down, a terminal closes or someone
// kills it. A signal handler may do almost nothing safely; ours only writes the signal's number
// into a pipe, and a socket notifier on the pipe's other end emits received() from the event loop.
//
// The handlers replace whatever was installed before: the embedded database engine puts its own
// in place for SIGTERM and SIGINT when the first connection opens, and those keep the program
// running. Create this after connecting. The destructor puts the previous handlers back.
// Instances nest: the newest one receives the signals until it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The signals handled: SIGTERM, SIGINT and SIGHUP.
    static const QList<int> &handled();
    // The routine installed for each of them (async-signal-safe).
    static void handler(int signal);

signals:
    void received(int signal);

private:
    void readPipe();

    int m_read = -1;
    int m_write = -1;
    int m_previousWrite = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<struct sigaction> m_previous;
};

} // namespace zedera
