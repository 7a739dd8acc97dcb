#include "reports/common/WordLines.h"

#include "platform/text/U_Funcoes.h"

namespace zedera::reports {

QStringList wordLines(const QString &text, int limit, int maxLines, int width)
{
    // Line breaks of a typed remark are blanks like any other: the lines are made here.
    QString plain = text;
    for (QChar &c : plain)
        if (c.isSpace())
            c = u' ';
    const QStringList words = plain.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QStringList lines{QString()};
    for (const QString &word : words) {
        if (lines.size() < maxLines && lines.last().size() + word.size() > limit)
            lines.append(QString());
        lines.last() += word + u' ';
    }
    for (int i = 0; i < lines.size(); ++i) {
        // A single word longer than the width stays whole: Justificar would cut it.
        const QString line = lines.at(i).trimmed();
        const bool followed = i + 1 < lines.size();
        lines[i] = followed && line.size() < width ? Justificar(line, width) : line;
    }
    return lines;
}

} // namespace zedera::reports
