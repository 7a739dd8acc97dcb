#pragma once

// What every fuzz target shares: Qt kept quiet, the input read as pieces, and a broken promise
// reported as a crash so that libFuzzer keeps the input that showed it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zedera::fuzz {

// Qt's warnings would bury the fuzzer's own lines, millions of runs long; a fatal message still
// ends the run, as it does in the program.
void quietQt();

// A broken promise of the code under test: printed with the values that broke it, then abort(),
// which libFuzzer records as a crash with the input that caused it.
[[noreturn]] void finding(const char *what, const QString &detail = {});

inline void check(bool ok, const char *what, const QString &detail = {})
{
    if (!ok)
        finding(what, detail);
}

// Takes an input apart: small numbers from single bytes, texts up to a separator byte.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size)) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    // The next byte, 0 once the input is spent.
    quint8 byte() { return atEnd() ? 0 : quint8(m_bytes.at(m_at++)); }
    // A number in 0..n-1.
    int choice(int n) { return n <= 0 ? 0 : byte() % n; }
    // The bytes up to the next '\0' (or the end), as UTF-8.
    QString text();
    // Everything left, as it is.
    QByteArray rest();

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// The input split at its '\0' bytes, each piece read as UTF-8: a command line, a list of values.
QStringList pieces(const uint8_t *data, size_t size);

} // namespace zedera::fuzz
