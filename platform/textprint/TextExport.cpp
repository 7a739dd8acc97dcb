/*
 * Turns a TextDocument into output: plain text for a file, and ESC/P bytes for a dot-matrix
 * printer, sent to a device, a file or a print queue. Both walk the pages in order and skip the
 * ones the PrintSetup excludes. Plain text uses the character lines. ESC/P uses the positioned
 * runs, each preceded by its absolute position and style codes and followed by the codes that
 * switch the style off. A failure to write or to send is reported to the user through the dialog
 * service before false is returned.
 */
#include "platform/textprint/TextExport.h"

#include "platform/dialogs/DialogService.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

namespace zedera {

QString plainText(const TextDocument &document, const PrintSetup &setup)
{
    QString out;
    bool first = true;
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (!setup.includes(page))
            continue;
        // Form feeds go only between included pages, never before the first or after the last.
        if (!first)
            out += u'\f';
        first = false;
        QStringList lines = document.textLines(page);
        // Empty rows at the bottom are dropped, so a page with text on rows 1 to 3 out of 66 gives
        // 3 lines.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QString &line : lines) {
            out += line;
            out += u'\n';
        }
    }
    return out;
}

bool writePlainText(const TextDocument &document, const QString &path, const PrintSetup &setup)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = plainText(document, setup).toUtf8();
        // QSaveFile replaces the file at path only on commit. A short write or a failed commit
        // leaves the earlier file untouched.
        ok = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        dialogs().error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    }
    return ok;
}

QByteArray transliterate(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // ASCII passes through as one byte per character.
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        if (c == u'º' || c == u'°') {
            out += 'o';
            continue;
        }
        if (c == u'ª') {
            out += 'a';
            continue;
        }
        // The decomposed form starts with the bare letter when there is one.
        const QString bare = QString(c).normalized(QString::NormalizationForm_KD);
        const QChar base = bare.isEmpty() ? QChar() : bare.at(0);
        // A character whose decomposition does not begin with an ASCII letter becomes "?". Each
        // character gives exactly one byte.
        out += (base.unicode() > 0 && base.unicode() < 0x80) ? char(base.unicode()) : '?';
    }
    return out;
}

namespace {

// ESC/P switches for a style; `on` true gives the codes that set it, false the ones that reset it.
QByteArray styleCodes(int style, int pitchDots, bool on)
{
    QByteArray codes;
    if (on) {
        // Only the four known widths send pitch codes. The reset call passes 0, so pitch stays as
        // set until the next run sends its own.
        switch (pitchDots) {
        case 12: codes += "\x1bP\x12"; break;   // 10 cpi, condensed off
        case 10: codes += "\x1bM\x12"; break;   // 12 cpi
        case 7: codes += "\x1bP\x0f"; break;    // 10 cpi condensed: 17.14 cpi
        case 6: codes += "\x1bM\x0f"; break;    // 12 cpi condensed: 20 cpi
        default: break;
        }
    }
    if (style & textstyle::Bold)
        codes += on ? "\x1b" "E" : "\x1b" "F";
    if (style & textstyle::Italic)
        codes += on ? "\x1b" "4" : "\x1b" "5";
    if (style & textstyle::Underline)
        codes += on ? QByteArray("\x1b-\x01", 3) : QByteArray("\x1b-\x00", 3);
    if (style & textstyle::Expanded)
        codes += on ? QByteArray("\x1bW\x01", 3) : QByteArray("\x1bW\x00", 3);
    return codes;
}

} // namespace

QByteArray epsonBytes(const TextDocument &document, const PrintSetup &setup)
{
    QByteArray out;
    out += "\x1b@";                                   // reset
    out += "\x1b" "2";                                // 1/6 inch line spacing
    // ESC C takes a single byte for the line count, so the page length is capped at 127 rows.
    out += "\x1b" "C" + QByteArray(1, char(std::min(127, document.rows()))); // page length
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (!setup.includes(page))
            continue;
        const QList<QList<TextRun>> rows = document.pageRuns(page);
        // Trailing empty rows are not sent. The form feed then moves the paper to the next page,
        // using the page length set above.
        int lastRow = int(rows.size());
        while (lastRow > 0 && rows.at(lastRow - 1).isEmpty())
            --lastRow;
        for (int r = 0; r < lastRow; ++r) {
            for (const TextRun &run : rows.at(r)) {
                // Absolute position in 1/60 inch: dots of 1/120 halved.
                const int pos = run.x / 2;
                out += "\x1b$";
                // The position goes low byte first, then high byte.
                out += char(pos % 256);
                out += char(pos / 256);
                // An expanded run stores a doubled cell width, so it is halved back before the
                // pitch is chosen: 14 gives 7, which is condensed.
                out += styleCodes(run.style, run.cellWidth / ((run.style & textstyle::Expanded) ? 2 : 1),
                                  true);
                out += transliterate(run.text);
                out += styleCodes(run.style, 0, false);
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

bool sendEpson(const TextDocument &document, const PrintSetup &setup)
{
    QByteArray bytes;
    const QByteArray one = epsonBytes(document, setup);
    // All copies go in a single job, and a count below 1 still sends one copy.
    for (int i = 0; i < std::max(1, setup.copies); ++i)
        bytes += one;

    QString target = setup.target.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // A port name such as "lpt2" maps to /dev/lp1, whatever its case.
    if (const auto m = lpt.match(target); m.hasMatch())
        target = QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);

    bool ok = false;
    // Any target containing a slash is opened as a device or file. A non-empty target without one
    // is a queue name.
    if (target.contains(u'/')) {
        QFile device(target);
        ok = device.open(QIODevice::WriteOnly) && device.write(bytes) == bytes.size();
        ok = ok && device.flush();
    } else if (!target.isEmpty()) {
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), target, QStringLiteral("-o"),
                                        QStringLiteral("raw")});
        if (lp.waitForStarted(5000)) {
            lp.write(bytes);
            lp.closeWriteChannel();
            // lp gets 5 seconds to start and 30 to finish. Success needs a normal exit with code
            // 0.
            ok = lp.waitForFinished(30000) && lp.exitStatus() == QProcess::NormalExit
                 && lp.exitCode() == 0;
        }
    }
    // The message names the target as the user typed it, not the mapped device.
    if (!ok)
        dialogs().error(QStringLiteral("Não foi possível enviar o relatório para %1.")
                            .arg(setup.target.isEmpty() ? QStringLiteral("a impressora")
                                                        : setup.target));
    return ok;
}

} // namespace zedera
