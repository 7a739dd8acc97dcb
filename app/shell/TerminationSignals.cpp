/*
 * Routes SIGTERM, SIGINT and SIGHUP through a pipe into the event loop. The constructor opens a
 * non-blocking, close-on-exec pipe and watches its read end with a QSocketNotifier. It then makes
 * its write end the one the handler uses and installs the handler for the three signals. It saves
 * the previous write end and handlers, which the destructor puts back. The handler writes each
 * signal number as one byte, and readPipe drains the pipe and emits received() once per byte, in
 * arrival order.
 */
#include "app/shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zedera {

namespace {

// The write end of the newest instance's pipe; -1 while none exists. Read by the handler.
volatile std::sig_atomic_t writeEnd = -1;

} // namespace

const QList<int> &TerminationSignals::handled()
{
    static const QList<int> numbers{SIGTERM, SIGINT, SIGHUP};
    return numbers;
}

void TerminationSignals::handler(int signal)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const int fd = writeEnd;
    if (fd >= 0) {
        // The handled signal numbers are small enough to fit in one byte.
        const unsigned char byte = static_cast<unsigned char>(signal);
        // Non-blocking: with the pipe full, enough signals are already waiting to be read.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("TerminationSignals: no pipe (%s); the signals keep their handlers", std::strerror(errno));
        // Without a pipe nothing is installed, m_write stays -1, and the destructor does nothing.
        return;
    }
    m_read = ends[0];
    m_write = ends[1];
    m_notifier = new QSocketNotifier(m_read, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    // Saved so that the destructor hands the signals back to an outer instance's pipe.
    m_previousWrite = writeEnd;
    writeEnd = m_write;
    struct sigaction action {};
    action.sa_handler = &TerminationSignals::handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the handler resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    // Sized before the loop so that sigaction can store each previous handler in place.
    m_previous.resize(handled().size());
    for (qsizetype i = 0; i < handled().size(); ++i)
        sigaction(handled().at(i), &action, &m_previous[size_t(i)]);
}

TerminationSignals::~TerminationSignals()
{
    if (m_write < 0)
        return;
    for (qsizetype i = 0; i < handled().size(); ++i)
        sigaction(handled().at(i), &m_previous[size_t(i)], nullptr);
    writeEnd = m_previousWrite;
    delete m_notifier;
    ::close(m_read);
    ::close(m_write);
}

void TerminationSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    QList<int> arrived;
    // Reads until the non-blocking pipe is empty (read returns -1) or closed. All bytes are
    // gathered before the first emit, so slots run with the pipe already drained.
    while ((n = ::read(m_read, bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            arrived << int(bytes[i]);
    for (int signal : arrived)
        emit received(signal);
}

} // namespace zedera
