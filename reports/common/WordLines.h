#pragma once

#include <QString>
#include <QStringList>

namespace zedera::reports {

// A long text printed in a few lines of a fixed width: cut at blanks, each word (with one blank
// after it) going on the current line unless the line's length plus the word's would pass
// `limit`, in which case the word opens the next line; the last of `maxLines` lines takes every
// word that is left, however long it grows. A first word longer than the limit therefore leaves
// the first line empty. Every line that has a following line is widened to `width` with
// Justificar (a lone word wider than that is kept whole, not cut); the last keeps its words as
// they are. An empty text gives no line.
QStringList wordLines(const QString &text, int limit, int maxLines, int width);

} // namespace zedera::reports
