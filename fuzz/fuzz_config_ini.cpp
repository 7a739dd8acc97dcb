// The configuration file reader and writer (config_vkl.ini). The input is four values for the
// VKL keys ('\0' between them) and then the file as found on disk. Promises checked:
// - a file saved by a Windows editor with a byte-order mark reads as the same file without it;
// - after the configuration dialog writes its four keys, each reads back as written;
// - every other line keeps its bytes (line ends aside), and every other key its value.
#include "fuzz/FuzzSupport.h"
#include "session/Configuracao.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace zedera;

namespace {

QTemporaryDir *folder = nullptr;

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = folder->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fuzz::finding("the fuzzer could not write its scratch file", path);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fuzz::finding("the written configuration cannot be read", path);
    return f.readAll();
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &l : lines)
        while (l.endsWith('\r'))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The (section, key) pairs a file seems to hold, found loosely: the values themselves are asked of
// the reader, so a pair that is no key at all only reads as empty both times.
QList<QPair<QString, QString>> keysOf(const QByteArray &bytes)
{
    QList<QPair<QString, QString>> keys;
    QString section;
    for (const QByteArray &raw : linesOf(bytes)) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2).trimmed();
        else if (line.indexOf(u'=') > 0)
            keys.append({section, line.left(line.indexOf(u'=')).trimmed()});
        if (keys.size() > 64)
            break;
    }
    return keys;
}

const QStringList kWritten{QStringLiteral("CAMINHO_BD"), QStringLiteral("IP"), QStringLiteral("CAMINHO_BK"),
                           QStringLiteral("CAMINHO_MAP")};

bool written(const QPair<QString, QString> &key)
{
    if (key.first.compare(u"VKL", Qt::CaseInsensitive) != 0)
        return false;
    for (const QString &k : kWritten)
        if (k.compare(key.second, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    // Every write goes through QSaveFile, which waits for the disk: in memory when the machine has it.
    const QString shm = QStringLiteral("/dev/shm");
    folder = QFileInfo(shm).isWritable() ? new QTemporaryDir(shm + QStringLiteral("/zedera-fuzz-XXXXXX"))
                                         : new QTemporaryDir();
    if (!folder->isValid())
        fuzz::finding("no scratch folder for the fuzzer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    QList<QPair<QString, QString>> values;
    for (const QString &key : kWritten) {
        // The dialog's one-line edits hold no line breaks.
        QString v = in.text();
        v.remove(u'\n');
        v.remove(u'\r');
        values.append({key, v});
    }
    const QByteArray original = in.rest();
    const QString shown = QString::fromUtf8(original.toPercentEncoding(" =[];#/\\:._-"));
    const QList<QPair<QString, QString>> keys = keysOf(original);

    const QString path = writeFile(QStringLiteral("config_vkl.ini"), original);
    ArquivoIni ini(path);
    QStringList before;
    for (const auto &[section, key] : keys)
        before << ini.ler(section, key);

    static const QByteArray bom("\xEF\xBB\xBF");
    if (!original.startsWith(bom)) {
        const ArquivoIni marked(writeFile(QStringLiteral("config_bom.ini"), bom + original));
        for (qsizetype i = 0; i < keys.size(); ++i)
            fuzz::check(marked.ler(keys[i].first, keys[i].second) == before[i],
                        "a byte-order mark changes what the file says",
                        keys[i].first + u'/' + keys[i].second + u'\n' + shown);
    }

    if (!ini.gravar(QStringLiteral("VKL"), values))
        fuzz::finding("the configuration could not be written", path);
    const QByteArray after = readFile(path);
    const QString shownAfter = QString::fromUtf8(after.toPercentEncoding(" =[];#/\\:._-"));
    for (const auto &[key, value] : values)
        fuzz::check(ini.ler(QStringLiteral("VKL"), key) == value.trimmed(), "a key written does not read back",
                    key + u'=' + value + QStringLiteral("\nbefore: ") + shown + QStringLiteral("\nafter: ") + shownAfter);
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!written(keys[i]))
            fuzz::check(ini.ler(keys[i].first, keys[i].second) == before[i], "writing the dialog's keys changed another key",
                        keys[i].first + u'/' + keys[i].second + QStringLiteral("\nbefore: ") + shown
                            + QStringLiteral("\nafter: ") + shownAfter);

    // Writing the same values again changes nothing.
    ArquivoIni again(path);
    again.gravar(QStringLiteral("VKL"), values);
    fuzz::check(readFile(path) == after, "writing the same configuration twice gives different files", shownAfter);

    // Every line of the file is still there, in order, unless it was one of the keys written. A
    // Latin-1 file given a value Latin-1 cannot hold becomes UTF-8 as a whole: its lines keep their
    // text (checked above through the keys), not their bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(original.startsWith(bom) ? original.mid(3) : original);
    Q_UNUSED(decoded)
    bool recoded = false;
    for (const auto &[key, value] : values)
        recoded = recoded || (utf8.hasError() && QString::fromLatin1(value.toLatin1()) != value);
    // So does a Latin-1 file that would otherwise read as UTF-8 once its one line of other bytes
    // was replaced.
    QStringDecoder utf8After(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decodedAfter = utf8After.decode(after);
    Q_UNUSED(decodedAfter)
    recoded = recoded || (utf8.hasError() && !utf8After.hasError());
    if (recoded)
        return 0;
    const QList<QByteArray> newLines = linesOf(after);
    qsizetype next = 0;
    for (const QByteArray &line : linesOf(original)) {
        // A line of one of the keys written may be gone or changed (checked above through the
        // keys); it is passed over, so that it cannot match a copy of itself further down.
        const QString text = QString::fromLatin1(line).trimmed();
        const qsizetype eq = text.indexOf(u'=');
        if (eq > 0 && kWritten.contains(text.left(eq).trimmed(), Qt::CaseInsensitive))
            continue;
        const qsizetype found = newLines.indexOf(line, next);
        fuzz::check(found >= 0, "writing the configuration changed a line it does not own",
                    QString::fromUtf8(line.toPercentEncoding(" =[];#/\\:._-")) + QStringLiteral("\nbefore: ") + shown
                        + QStringLiteral("\nafter: ") + shownAfter);
        next = found + 1;
    }
    return 0;
}
