#pragma once

#include "platform/bands/PageModel.h"

#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

namespace zedera::sheet {
struct Sheet;
}

namespace zedera::bands {

// Draws page `index` (from 0) of the model scaled to fit `target` (device pixels), top-left
// aligned. The same drawing serves the screen, the printer, the PDF and the images.
void paintPage(QPainter &painter, const PageModel &model, int index, const QRectF &target);

// Pages `from` to `to` (from 1; 0 means the first or the last) on the printer's sheets.
bool printModel(const PageModel &model, QPrinter &printer, int from = 0, int to = 0);

// Each export writes its file whole or not at all; on failure it tells the user and returns false.
bool writePdf(const PageModel &model, const QString &path);
// One picture per page: "name.png" becomes "name_1.png", "name_2.png", ... `format` is "PNG" or
// "JPEG". Returns the files written (none on failure).
QStringList writeImages(const PageModel &model, const QString &path, const char *format, int dpi = 150);
// A well-formed XHTML page holding every sheet as a box of absolutely placed texts.
bool writeHtml(const PageModel &model, const QString &path);
// Rich text: each printed line a paragraph with tab stops where its texts start (or end, when
// they are right-aligned), a page break between sheets.
bool writeRtf(const PageModel &model, const QString &path);
// A spreadsheet: each printed line a row, each distinct column position a column; numbers and
// dates keep their type, bold lines stay bold. ".csv" writes CSV; anything else XLSX.
bool writeSpreadsheet(const PageModel &model, const QString &path);

// The rows and typed cells writeSpreadsheet writes, in a worksheet named `name`.
sheet::Sheet spreadsheetOf(const PageModel &model, const QString &name);

// Lines of a page as the exports see them: the text items sharing a baseline, left to right.
QList<QList<const PageItem *>> textLines(const ReportPage &page);

} // namespace zedera::bands
