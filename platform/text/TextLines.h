#pragma once

#include <QString>
#include <QStringList>

namespace zedera {

// A free text laid out on a fixed number of printed lines: split at blanks, a word goes on the
// current line while the line (its words one blank apart) stays within `width` characters,
// otherwise it opens the next line; the last of `maxLines` lines takes every remaining word.
// Every line that has a following line is widened to `justifyTo` characters with Justificar (a
// lone word longer than that is kept whole); the last is left as it is. Blanks and unprintable
// characters around the text are dropped first; an empty text gives no lines.
QStringList textLines(const QString &text, int maxLines, int width, int justifyTo);

} // namespace zedera
