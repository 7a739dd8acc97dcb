#include "platform/text/TextLines.h"

#include "platform/text/U_Funcoes.h"

#include <QRegularExpression>

namespace zedera {

QStringList textLines(const QString &text, int maxLines, int width, int justifyTo)
{
    const QStringList words = LimparTexto(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList lines;
    for (const QString &word : words) {
        if (lines.isEmpty()) {
            lines << word;
            continue;
        }
        QString &line = lines.last();
        if (lines.size() == maxLines || line.size() + 1 + word.size() <= width)
            line += u' ' + word;
        else
            lines << word;
    }
    // A lone word longer than the line stays whole: Justificar would cut it, and the end of the
    // word would be lost from the page.
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i).size() < justifyTo)
            lines[i] = Justificar(lines.at(i), justifyTo);
    return lines;
}

} // namespace zedera
