/*
 * Shared helpers for the fuzz targets: a Qt message handler that drops every message except fatal
 * ones, an aborting report, and readers that split the raw input at '\0' bytes into UTF-8 texts.
 * Input keeps a cursor that byte(), text() and rest() advance, so the order of the reads decides
 * which bytes each value gets.
 */
#include "fuzz/FuzzSupport.h"

#include <QtGlobal>

namespace zedera::fuzz {

namespace {

void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "Qt: %s\n", qUtf8Printable(message));
    std::abort();
}

} // namespace

void quietQt()
{
    qInstallMessageHandler(handler);
}

void finding(const char *what, const QString &detail)
{
    std::fprintf(stderr, "\n==FINDING== %s\n%s\n", what, qUtf8Printable(detail));
    std::fflush(stderr);
    std::abort();
}

QString Input::text()
{
    qsizetype end = m_bytes.indexOf('\0', m_at);
    if (end < 0)
        end = m_bytes.size();
    const QString t = QString::fromUtf8(m_bytes.mid(m_at, end - m_at));
    // Steps past the separator. When no separator is found, this lands one past the size, which
    // atEnd() still treats as spent.
    m_at = end + 1;
    return t;
}

QByteArray Input::rest()
{
    const QByteArray r = m_at < m_bytes.size() ? m_bytes.mid(m_at) : QByteArray();
    m_at = m_bytes.size();
    return r;
}

QStringList pieces(const uint8_t *data, size_t size)
{
    QStringList out;
    for (const QByteArray &piece : QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0'))
        out << QString::fromUtf8(piece);
    return out;
}

} // namespace zedera::fuzz
