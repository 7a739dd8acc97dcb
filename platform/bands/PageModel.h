#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace zedera::bands {

// One thing printed on a page, placed in millimetres from the sheet's top-left corner. The same
// items are drawn on screen, on paper and in every export, so what the preview shows is what
// each file holds.
struct PageItem {
    enum class Kind { Text, Line, Picture };
    Kind kind = Kind::Text;
    QRectF rect;            // mm; a line runs along the rectangle's top edge
    QString text;           // Text: as printed
    // Text: the value behind the text when it is a number or a date, for the spreadsheet's
    // typed cells (a Decimal, qint64 or QDate); null for plain text.
    QVariant value;
    int places = 0;         // decimals shown when `value` is a Decimal
    bool bold = false;
    double pointSize = 9;
    Qt::Alignment align = Qt::AlignLeft;
    QColor fill;            // invalid: no background
    bool ruleBelow = false; // a rule along the bottom edge
    double lineWidth = 0.3; // mm, for lines and rules
    QImage picture;         // Picture
    // Printed on every sheet (page header and footer): a spreadsheet, which has no sheets, leaves
    // it out.
    bool everyPage = false;
};

struct ReportPage {
    QList<PageItem> items;
};

// A report laid out: its sheets, each with its items, ready for any output.
struct PageModel {
    QSizeF pageMm{210, 297};
    bool landscape = false;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
};

} // namespace zedera::bands
