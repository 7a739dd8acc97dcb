/*
 * Turns a report definition and a table of rows into a PageModel of positioned texts, lines and
 * pictures, measured in page millimetres. Layout first compiles every band, splitting each text
 * element into pieces such as literals, column values, variables, group totals, page numbers and
 * the print date. run then walks the rows in order. It closes and opens groups when a group column
 * changes, accumulates sums and counts per group level, and places each band below the previous
 * one, breaking the page when a band would reach the page footer. The total page count is written
 * in once the last page exists.
 */
#include "platform/bands/BandReport.h"

#include "platform/db/Decimal.h"
#include "platform/format/Format.h"

#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace zedera::bands {

// Matches names without regard to case and returns the first match, or -1 when no column has that
// name.
int DataSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Strips one pair of enclosing single quotes and turns doubled quotes back into one, so "'It''s'"
// gives "It's"; any other input comes back unchanged and untrimmed.
QString expressionText(const QString &expression)
{
    const QString e = expression.trimmed();
    if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\''))
        return e.mid(1, e.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return expression;
}

// Undoes expressionText: "It's" becomes "'It''s'".
QString quotedExpression(const QString &text)
{
    return u'\'' + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
}

namespace {

// Stands for the page count until the last page is known.
constexpr QChar kPageCount(0xE000);

struct Piece {
    enum class Kind { Literal, Column, Variable, Sum, Count, Avg, Page, TotalPages, Date, Time };
    Kind kind = Kind::Literal;
    QString text;   // Literal; Variable: its text
    // Column index for Column, Sum and Avg pieces; -1 for other kinds or when the named column
    // does not exist.
    int column = -1;
};

struct CompiledElement {
    const Element *element = nullptr;
    QList<Piece> pieces;
    // Number of decimal places taken from the element's format mask, passed on to the page item.
    int places = 0;
    int scope = -1; // group level of SUM, COUNT and AVG; -1 the whole report
};

struct CompiledBand {
    const Band *band = nullptr;
    QList<CompiledElement> elements;
    double height() const { return band ? band->height : 0; }
};

// Counts the 0 and # characters right after the first point of the mask's first ';' section, up to
// 4: "#,##0.00;(#,##0.00)" gives 2, "0.000000" gives 4, and a mask without a point gives 0.
int placesOf(const QString &mask)
{
    const QString section = mask.section(u';', 0, 0);
    const int point = section.indexOf(u'.');
    if (point < 0)
        return 0;
    int places = 0;
    for (int i = point + 1; i < section.size() && (section.at(i) == u'0' || section.at(i) == u'#'); ++i)
        ++places;
    return std::min(places, 4);
}

// Gives a Decimal for Decimal values, for integer types and for strings that parse after trimming;
// null values and any other type give no number.
std::optional<Decimal> numberOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Decimal(value.toLongLong());
    case QMetaType::QString:
        if (auto d = Decimal::parse(value.toString().trimmed()))
            return d;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Single-use: the constructor compiles the bands and run moves the finished model out, so run is
// called once per Layout.
class Layout {
public:
    Layout(const ReportDefinition &definition, const DataSet &data, const Variables &variables,
           const QDateTime &printedAt)
        : m_def(definition), m_data(data), m_variables(variables), m_printedAt(printedAt)
    {
        m_model.landscape = definition.page.landscape;
        // Page sizes are fixed to A4 in millimetres, turned for landscape.
        m_model.pageMm = definition.page.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        const QMarginsF &m = definition.page.marginsMm;
        m_left = m.left();
        m_top = m.top();
        m_width = m_model.pageMm.width() - m.left() - m.right();
        // Lower limit for body bands, the page footer's top: a 297 mm page with a 10 mm bottom
        // margin and a 15 mm footer gives 272.
        m_footerTop = m_model.pageMm.height() - m.bottom() - definition.pageFooter.height;

        const int levels = int(definition.groups.size());
        m_title = compile(definition.reportTitle, -1);
        m_pageHeader = compile(definition.pageHeader, -1);
        m_pageFooter = compile(definition.pageFooter, -1);
        m_master = compile(definition.masterData, -1);
        m_summary = compile(definition.reportSummary, -1);
        // Level 0 is the outermost group, because a change there closes and reopens every inner
        // level too. A group column missing from the data gets -1, and that level then never
        // changes after the first row.
        for (int level = 0; level < levels; ++level) {
            const Group &g = definition.groups.at(level);
            m_headers << compile(g.header, level);
            m_footers << compile(g.footer, level);
            m_groupColumns << data.columnIndex(g.column);
        }
        // Sums per scope: one per group level, and the report's last.
        m_sums.fill(QList<Decimal>(m_data.columns.size()), levels + 1);
        // Row counts run parallel to the sums: with two group levels there are three scopes, and
        // index 2 covers the whole report.
        m_counts.fill(0, levels + 1);
    }

    PageModel run()
    {
        startPage();
        place(m_title, -1);
        placePageHeader();
        const int levels = int(m_headers.size());
        for (int r = 0; r < m_data.rows.size(); ++r) {
            const QVariantList &row = m_data.rows.at(r);
            // changed ends up as the outermost level whose column differs from the previous row,
            // or as levels when none does; the first row opens every level.
            int changed = levels;
            if (r == 0) {
                changed = 0;
            } else {
                const QVariantList &previous = m_data.rows.at(r - 1);
                for (int level = 0; level < levels; ++level) {
                    const int c = m_groupColumns.at(level);
                    if (c >= 0 && previous.value(c) != row.value(c)) {
                        changed = level;
                        break;
                    }
                }
                // Footers close innermost first and are given the previous row, so their column
                // values belong to the group that just ended. With two levels and a change at
                // level 1, only footer 1 prints, then header 1 reopens.
                for (int level = levels - 1; level >= changed; --level)
                    place(m_footers.at(level), r - 1);
            }
            // A group's header never sits alone at the foot of a page: it goes over with its
            // first row.
            double needed = m_master.height();
            for (int level = changed; level < levels; ++level)
                needed += m_headers.at(level).height();
            // A break happens only when a header is due, when the headers plus one master row
            // would cross the footer, and when the page already holds body bands; on a fresh page
            // they are placed regardless.
            if (changed < levels && m_y + needed > m_footerTop && m_bodyOnPage)
                breakPage();
            for (int level = changed; level < levels; ++level) {
                for (int inner = level; inner < levels; ++inner) {
                    // Totals of this level and of every inner one restart before the header is
                    // placed, so COUNT in a group header reads 0 and the matching footer sees only
                    // this group's rows.
                    m_sums[inner].fill(Decimal());
                    m_counts[inner] = 0;
                }
                place(m_headers.at(level), r);
            }
            // Accumulating before the master row is placed makes a SUM in the master band a
            // running total that includes the current row.
            accumulate(row);
            place(m_master, r);
        }
        const int last = int(m_data.rows.size()) - 1;
        // Closing footers print only when there was at least one row, while the summary is placed
        // even with no rows, with row -1, so its column pieces print empty.
        if (last >= 0)
            for (int level = levels - 1; level >= 0; --level)
                place(m_footers.at(level), last);
        place(m_summary, last);
        finishPage();

        // Only now is the page count known: with three pages, "[PAGE] of [TOTALPAGES]" reads "2 of
        // 3" on the second page.
        const QString count = QString::number(m_model.pageCount());
        for (ReportPage &page : m_model.pages)
            for (PageItem &item : page.items)
                if (item.text.contains(kPageCount))
                    item.text.replace(kPageCount, count);
        return std::move(m_model);
    }

private:
    // Only text elements get pieces. scope is the group level whose totals the element's
    // aggregates read, or -1 for the report's.
    CompiledBand compile(const Band &band, int scope)
    {
        CompiledBand out;
        out.band = &band;
        for (const Element &e : band.elements) {
            CompiledElement c;
            c.element = &e;
            c.places = placesOf(e.format);
            c.scope = scope;
            if (e.kind == Element::Kind::Text)
                c.pieces = parse(e.text);
            out.elements << c;
        }
        return out;
    }

    QList<Piece> parse(const QString &text)
    {
        // Splits at bracket pairs: "Total: [SUM(valor)] R$" gives the literal "Total: ", a Sum
        // piece and the literal " R$". A '[' with no later ']' leaves the rest as literal text.
        QList<Piece> pieces;
        int i = 0;
        while (i < text.size()) {
            const int open = text.indexOf(u'[', i);
            const int close = open < 0 ? -1 : text.indexOf(u']', open);
            if (open < 0 || close < 0) {
                pieces << Piece{Piece::Kind::Literal, text.mid(i), -1};
                break;
            }
            if (open > i)
                pieces << Piece{Piece::Kind::Literal, text.mid(i, open - i), -1};
            pieces << expression(text.mid(open + 1, close - open - 1).trimmed());
            i = close + 1;
        }
        return pieces;
    }

    Piece expression(const QString &e)
    {
        using K = Piece::Kind;
        // Keywords are matched without regard to case and win over variables and columns of the
        // same name.
        const QString upper = e.toUpper();
        if (upper == u"PAGE")
            return {K::Page, {}, -1};
        if (upper == u"TOTALPAGES#" || upper == u"TOTALPAGES")
            return {K::TotalPages, {}, -1};
        if (upper == u"DATE")
            return {K::Date, {}, -1};
        if (upper == u"TIME")
            return {K::Time, {}, -1};
        if (upper == u"COUNT")
            return {K::Count, {}, -1};
        for (const auto &[prefix, kind] : {std::pair{u"SUM(", K::Sum}, std::pair{u"AVG(", K::Avg}}) {
            if (upper.startsWith(prefix) && upper.endsWith(u')')) {
                // "SUM(" and "AVG(" are both four characters long, so mid(4, size - 5) takes what
                // lies between the parentheses: "SUM(valor)" gives "valor". An unknown column
                // keeps -1, so SUM reads a default Decimal and AVG prints nothing.
                const int c = m_data.columnIndex(e.mid(4, e.size() - 5).trimmed());
                return {kind, {}, c};
            }
        }
        if (m_variables.contains(e)) {
            const QString value = m_variables.value(e);
            const int c = m_data.columnIndex(value.trimmed());
            // A variable whose value names a column, without quotes, reads that column for each
            // row; otherwise its value prints as fixed text with its quotes removed.
            if (c >= 0 && !value.trimmed().startsWith(u'\''))
                return {K::Column, {}, c};
            return {K::Variable, expressionText(value), -1};
        }
        const int c = m_data.columnIndex(e);
        if (c >= 0)
            return {K::Column, {}, c};
        // An unknown name prints as written, so a misspelt field shows on the page instead of
        // vanishing.
        return {K::Literal, u'[' + e + u']', -1};
    }

    void accumulate(const QVariantList &row)
    {
        // Every scope counts every row, numeric or not, so AVG divides by all rows: the values 10,
        // empty and 20 give a sum of 30, a count of 3 and an average of 10. Only columns collected
        // by noteSums are summed.
        for (int scope = 0; scope < m_sums.size(); ++scope) {
            ++m_counts[scope];
            QList<Decimal> &sums = m_sums[scope];
            for (int c : m_summed)
                if (auto d = numberOf(row.value(c)))
                    sums[c] += *d;
        }
    }

    // Called once per compiled band before the first row: which columns are summed.
    void noteSums(const CompiledBand &band)
    {
        // A column is listed once, however many elements sum it, so it is added once per row.
        for (const CompiledElement &e : band.elements)
            for (const Piece &p : e.pieces)
                if ((p.kind == Piece::Kind::Sum || p.kind == Piece::Kind::Avg) && p.column >= 0 &&
                    !m_summed.contains(p.column))
                    m_summed << p.column;
    }

    QString valueText(const QVariant &v, const CompiledElement &e, QVariant *typed) const
    {
        // Checks run in this order. A null prints nothing. A date prints through formatDate and
        // keeps its type. With a format mask, anything numberOf accepts prints through
        // formatNumber as a typed Decimal. A Decimal without a mask prints with two places and
        // stays untyped, integers keep their type, and any other value prints as text without
        // trailing spaces.
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDate) {
            *typed = v;
            return formatDate(v.toDate());
        }
        if (!e.element->format.isEmpty())
            if (auto d = numberOf(v)) {
                *typed = QVariant::fromValue(*d);
                return formatNumber(e.element->format, *d);
            }
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toString(2);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            *typed = v.toLongLong();
        QString s = v.toString();
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    }

    PageItem textItem(const CompiledElement &c, int rowIndex, double top) const
    {
        const Element &e = *c.element;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        // A width of 0 stretches the text to the right margin: with 190 mm of printable width and
        // x at 50, the box is 140 mm wide.
        item.rect = QRectF(m_left + e.x, top + e.y, e.width > 0 ? e.width : m_width - e.x, e.height);
        item.bold = e.bold;
        item.pointSize = e.pointSize;
        item.align = e.align;
        item.fill = e.fill;
        item.ruleBelow = e.ruleBelow;
        item.places = c.places;
        const QVariantList empty;
        // Bands placed with row -1 read an empty row, so their column pieces print nothing.
        const QVariantList &row = rowIndex >= 0 ? m_data.rows.at(rowIndex) : empty;
        // Scope -1 maps to the last slot, which holds the whole-report totals.
        const int scope = c.scope < 0 ? int(m_sums.size()) - 1 : c.scope;
        QString text;
        QVariant typed;
        int expressions = 0;
        for (const Piece &p : c.pieces) {
            QVariant v;
            switch (p.kind) {
            case Piece::Kind::Literal:
                text += p.text;
                continue;
            case Piece::Kind::Variable:
                text += p.text;
                continue;
            case Piece::Kind::Column:
                v = row.value(p.column);
                break;
            case Piece::Kind::Sum:
                v = QVariant::fromValue(p.column >= 0 ? m_sums[scope][p.column] : Decimal());
                break;
            case Piece::Kind::Count:
                v = qint64(m_counts[scope]);
                break;
            case Piece::Kind::Avg:
                // No rows, no average: nothing prints rather than a division by zero.
                if (p.column >= 0 && m_counts[scope] > 0)
                    if (auto q = m_sums[scope][p.column].dividedBy(Decimal(m_counts[scope])))
                        v = QVariant::fromValue(*q);
                break;
            case Piece::Kind::Page:
                // Pages are appended as they start, so the current count is the current page's
                // number.
                text += QString::number(m_model.pageCount());
                continue;
            case Piece::Kind::TotalPages:
                // run swaps this placeholder for the real total at the end.
                text += kPageCount;
                continue;
            case Piece::Kind::Date:
                text += m_printedAt.date().toString(QStringLiteral("dd/MM/yyyy"));
                continue;
            case Piece::Kind::Time:
                text += m_printedAt.time().toString(QStringLiteral("hh:mm:ss"));
                continue;
            }
            // Only column and aggregate pieces count as expressions; literals, variables, page
            // numbers, the date and the time go straight into the text.
            ++expressions;
            text += valueText(v, c, &typed);
        }
        item.text = text;
        // A cell that is one value and nothing else keeps its type for the spreadsheet.
        if (expressions == 1 && c.pieces.size() == 1)
            item.value = typed;
        return item;
    }

    QImage picture(const Element &e)
    {
        // The variable's value, unquoted and trimmed, is a file path; a missing variable, an empty
        // path or an absent file gives a null image, and the picture is left out.
        const QString path = expressionText(m_variables.value(e.pictureVariable)).trimmed();
        if (path.isEmpty() || !QFileInfo::exists(path))
            return {};
        // Images are cached by path, unreadable files included as null images, so each file is
        // read at most once per layout.
        auto found = m_pictures.constFind(path);
        if (found != m_pictures.constEnd())
            return *found;
        QImageReader reader(path);
        // Applies the orientation stored in the image file.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        m_pictures.insert(path, image);
        return image;
    }

    void emitBand(const CompiledBand &band, int rowIndex, double top)
    {
        ReportPage &page = m_model.pages.last();
        // Remembers where this band's items start, so page header and footer items can be marked
        // afterwards.
        const qsizetype first = page.items.size();
        for (const CompiledElement &c : band.elements) {
            const Element &e = *c.element;
            switch (e.kind) {
            case Element::Kind::Text:
                page.items << textItem(c, rowIndex, top);
                break;
            case Element::Kind::Line: {
                PageItem line;
                line.kind = PageItem::Kind::Line;
                // Lines have zero height; as with texts, a width of 0 runs to the right margin.
                line.rect = QRectF(m_left + e.x, top + e.y, e.width > 0 ? e.width : m_width - e.x, 0);
                page.items << line;
                break;
            }
            case Element::Kind::Picture: {
                const QImage image = picture(e);
                if (image.isNull())
                    break;
                PageItem pic;
                pic.kind = PageItem::Kind::Picture;
                pic.rect = QRectF(m_left + e.x, top + e.y, e.width, e.height);
                pic.picture = image;
                page.items << pic;
                break;
            }
            }
        }
        // Bands are compared by address, so only the member page header and page footer match.
        if (&band == &m_pageHeader || &band == &m_pageFooter)
            for (qsizetype i = first; i < page.items.size(); ++i)
                page.items[i].everyPage = true;
    }

    void startPage()
    {
        // On the first page, before any row is accumulated, every band's summed columns are
        // collected.
        if (m_model.pages.isEmpty()) {
            noteSums(m_title);
            noteSums(m_pageHeader);
            noteSums(m_pageFooter);
            noteSums(m_master);
            noteSums(m_summary);
            for (const CompiledBand &b : m_headers)
                noteSums(b);
            for (const CompiledBand &b : m_footers)
                noteSums(b);
        }
        m_model.pages.append(ReportPage{});
        m_y = m_top;
        m_bodyOnPage = false;
    }

    void placePageHeader()
    {
        if (m_pageHeader.band->empty())
            return;
        // m_lastRow gives the page header and footer the last row placed, so after a break both
        // show the last row of the previous page.
        emitBand(m_pageHeader, m_lastRow, m_y);
        m_y += m_pageHeader.height();
    }

    void finishPage()
    {
        // The footer goes at its fixed place above the bottom margin, not below the last band.
        if (!m_pageFooter.band->empty())
            emitBand(m_pageFooter, m_lastRow, m_footerTop);
    }

    void breakPage()
    {
        // The footer must go first, because emitBand writes to the last page and startPage then
        // appends a new one.
        finishPage();
        startPage();
        placePageHeader();
    }

    void place(const CompiledBand &band, int rowIndex)
    {
        if (band.band->empty())
            return;
        // The 1e-9 slack keeps on the page a band that ends exactly at the footer after
        // floating-point sums. While m_bodyOnPage is false, a band taller than the room left is
        // still placed, rather than breaking again and again.
        if (m_y + band.height() > m_footerTop + 1e-9 && m_bodyOnPage)
            breakPage();
        // Set only after any break, so the new page's header shows the row placed before this
        // band.
        m_lastRow = rowIndex;
        emitBand(band, rowIndex, m_y);
        m_y += band.height();
        m_bodyOnPage = true;
    }

    const ReportDefinition &m_def;
    const DataSet &m_data;
    const Variables &m_variables;
    QDateTime m_printedAt;
    PageModel m_model;
    // Positions in page millimetres; m_y is the top of the next band.
    double m_left = 0, m_top = 0, m_width = 0, m_footerTop = 0, m_y = 0;
    bool m_bodyOnPage = false;
    int m_lastRow = -1;
    CompiledBand m_title, m_pageHeader, m_pageFooter, m_master, m_summary;
    QList<CompiledBand> m_headers, m_footers;
    QList<int> m_groupColumns;
    QList<int> m_summed;
    QList<QList<Decimal>> m_sums;
    QList<qint64> m_counts;
    QHash<QString, QImage> m_pictures;
};

} // namespace

// The inputs are only read and need to live just for this call, and every call builds a fresh
// Layout.
PageModel layoutReport(const ReportDefinition &definition, const DataSet &data, const Variables &variables,
                       const QDateTime &printedAt)
{
    return Layout(definition, data, variables, printedAt).run();
}

} // namespace zedera::bands
