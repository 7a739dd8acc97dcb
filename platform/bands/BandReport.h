#pragma once

#include "platform/bands/PageModel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zedera::bands {

// One thing a band prints, placed in millimetres from the band's top-left corner (the left
// margin). A text is a template: plain text with expressions in brackets, each replaced as the
// band prints:
//   [NAME]        a variable of that name, or else the current row's column (any case)
//   [SUM(NAME)]   the sum of a column over the band's scope: the group in a group's bands, the
//                 whole report elsewhere
//   [COUNT]       the number of rows of that scope
//   [AVG(NAME)]   SUM(NAME) divided by COUNT; nothing when there are no rows
//   [Page] [TotalPages#] [Date] [Time]   the page number, the page count, the printing date and time
// A number or date that an expression gives is printed with the element's `format` (a number mask
// of formatNumber; dates as dd/mm/yyyy).
struct Element {
    enum class Kind { Text, Line, Picture };
    Kind kind = Kind::Text;
    double x = 0;
    double y = 0;
    double width = 0;  // 0 for a line or text: to the right margin
    double height = 5;
    QString text = {};
    QString format = {};
    bool bold = false;
    double pointSize = 9;
    Qt::Alignment align = Qt::AlignLeft;
    QColor fill = {};
    bool ruleBelow = false;
    // Picture: the variable holding the file's path (an engine text, quoted); nothing prints when
    // it is empty or the file cannot be read.
    QString pictureVariable = {};
};

struct Band {
    double height = 0;
    QList<Element> elements = {};
    bool empty() const { return height <= 0 && elements.isEmpty(); }
};

// A break on a column: its header prints before the first row of each value, its footer after the
// last, with the totals of the rows between.
struct Group {
    QString column = {};
    Band header = {};
    Band footer = {};
};

struct PageSetup {
    bool landscape = false;
    QMarginsF marginsMm{20, 10, 10, 5}; // left, top, right, bottom
};

struct ReportDefinition {
    PageSetup page = {};
    Band reportTitle = {};   // on the first page, before everything
    Band pageHeader = {};    // at the top of every page
    QList<Group> groups = {}; // outermost first
    Band masterData = {};    // once per row
    Band reportSummary = {}; // after the last row
    Band pageFooter = {};    // at the bottom of every page
};

// The rows a report prints: named columns (as the server names them), values in their order.
struct DataSet {
    QStringList columns;
    QList<QVariantList> rows;
    int columnIndex(const QString &name) const;
};

// Report variables as engine expressions: a text in single quotes ('Movimento'), or a column name.
using Variables = QHash<QString, QString>;

// The text of an engine expression: 'it''s' -> it's. Anything not quoted is kept as it stands.
QString expressionText(const QString &expression);
// An engine expression holding `text` quoted.
QString quotedExpression(const QString &text);

// Lays the rows out on pages once. The page count is filled in after the last page, so
// "[Page] / [TotalPages#]" prints the real count on every page.
PageModel layoutReport(const ReportDefinition &definition, const DataSet &data,
                       const Variables &variables = {},
                       const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace zedera::bands
