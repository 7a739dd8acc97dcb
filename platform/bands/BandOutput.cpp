/*
 * Draws a PageModel, whose pages hold lines, pictures and texts placed in millimetres, and writes
 * it out in several forms. paintPage scales one page into any rectangle and serves printing and
 * PDF through paintAll, and per-page images directly. HTML repeats the same placement with
 * absolutely positioned boxes. RTF keeps only the text, which textLines regroups into lines that
 * are then laid out with tab stops. Every file is written through QSaveFile, and failures are
 * reported through dialogs().error along with a false or empty result.
 */
#include "platform/bands/BandOutput.h"

#include "platform/dialogs/DialogService.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace zedera::bands {

namespace {

QFont reportFont(const PageItem &item, double scale)
{
    // The same family the HTML style names first, with a sans-serif hint for the fallback when it
    // is not installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(item.bold);
    // Point sizes in millimetres of the page, then in the device's pixels.
    font.setPixelSize(std::max(1, qRound(item.pointSize * 25.4 / 72.0 * scale)));
    return font;
}

bool failed(const QString &path)
{
    // Always returns false, so writers can end with return failed(path).
    dialogs().error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    return false;
}

} // namespace

void paintPage(QPainter &painter, const PageModel &model, int index, const QRectF &target)
{
    // An index out of range draws nothing and reports nothing.
    if (index < 0 || index >= model.pageCount())
        return;
    // The smaller of the two ratios keeps the whole page inside target and keeps its proportions.
    // Example: a 210 by 297 mm page in 1050 by 1000 pixels gives min(5, 3.37), so 3.37 pixels per
    // millimetre, with the page anchored at target's top left.
    const double scale = std::min(target.width() / model.pageMm.width(), target.height() / model.pageMm.height());
    // An empty target gives a scale of 0, and nothing is drawn.
    if (scale <= 0)
        return;
    const auto map = [&](const QRectF &mm) {
        return QRectF(target.left() + mm.left() * scale, target.top() + mm.top() * scale, mm.width() * scale,
                      mm.height() * scale);
    };
    // save and restore leave the caller's pen, font and hints as they were after the page.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem &item : model.pages.at(index).items) {
        const QRectF r = map(item.rect);
        QPen pen(Qt::black);
        // Line widths are in millimetres and scale with the page, but never drop below half a
        // device pixel.
        pen.setWidthF(std::max(0.5, item.lineWidth * scale));
        switch (item.kind) {
        case PageItem::Kind::Line:
            painter.setPen(pen);
            // A line runs along the top edge of its box; the box's height is not drawn.
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        case PageItem::Kind::Picture: {
            // Kept in proportion inside its box.
            const QSizeF fitted = QSizeF(item.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            // Anchored at the box's top-left corner, so spare room is left to the right or below.
            painter.drawImage(QRectF(r.topLeft(), fitted), item.picture);
            break;
        }
        case PageItem::Kind::Text:
            // Fill first, then the rule, then the text, so the text lies on top.
            if (item.fill.isValid())
                painter.fillRect(r, item.fill);
            if (item.ruleBelow) {
                painter.setPen(pen);
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            painter.setPen(Qt::black);
            painter.setFont(reportFont(item, scale));
            // A little inner space, as the boxes of a form have, and cut at the box's edges.
            painter.drawText(r.adjusted(0.5 * scale, 0, -0.5 * scale, 0),
                             int(item.align | Qt::AlignVCenter | Qt::TextSingleLine), item.text);
            break;
        }
    }
    painter.restore();
}

namespace {

// Each sheet of the range on a page of its own, drawn over the whole sheet (the report's
// margins are in the model).
bool paintAll(const PageModel &model, QPagedPaintDevice &device, int from, int to)
{
    // Every sheet is A4 with zero margins; the model's own page size is only fitted onto it by
    // paintPage's scale.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     model.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // from and to are 1-based and inclusive; from below 1 starts at the first page, and to of 0 or
    // less means the last page. Example: from 2 and to 9 on a 5-page model paints pages 2 to 5.
    const int first = std::max(1, from);
    const int last = to <= 0 ? model.pageCount() : std::min(to, model.pageCount());
    // With zero margins the viewport covers the whole sheet in device pixels.
    const QRectF area(QPointF(0, 0), QSizeF(painter.viewport().size()));
    for (int page = first; page <= last; ++page) {
        // newPage is called only between pages, since begin already opened the first one; on
        // failure the painter is ended before returning.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, model, page - 1, area);
    }
    return painter.end();
}

} // namespace

bool printModel(const PageModel &model, QPrinter &printer, int from, int to)
{
    // Full-page mode puts the origin at the paper's corner, matching the zero margins set by
    // paintAll.
    printer.setFullPage(true);
    if (!paintAll(model, printer, from, to)) {
        dialogs().error(QStringLiteral("Não foi possível imprimir o relatório."));
        return false;
    }
    return true;
}

bool writePdf(const PageModel &model, const QString &path)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&file);
        // The resolution fixes how many device pixels per millimetre paintPage scales to, and so
        // the fonts' pixel sizes.
        writer.setResolution(300);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("Zedera"));
        // A range of 0 to 0 paints every page.
        ok = paintAll(model, writer, 0, 0);
    }
    // cancelWriting discards the temporary file, so a failed export never replaces an existing
    // PDF; commit is reached only when painting succeeded.
    if (!(ok && file.commit())) {
        file.cancelWriting();
        return failed(path);
    }
    return true;
}

QStringList writeImages(const PageModel &model, const QString &path, const char *format, int dpi)
{
    const QFileInfo info(path);
    // Example: out/rel.png gives out/rel_1.png, out/rel_2.png and so on; with no suffix and format
    // JPG, out/rel gives out/rel_1.jpg.
    const QString stem = info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString::fromLatin1(format).toLower() : info.suffix();
    const double pixelsPerMm = dpi / 25.4;
    // Example: at 150 dpi there are about 5.91 pixels per millimetre, so a 210 by 297 mm page
    // becomes 1240 by 1754 pixels.
    const QSize size(qRound(model.pageMm.width() * pixelsPerMm), qRound(model.pageMm.height() * pixelsPerMm));
    QStringList written;
    for (int page = 0; page < model.pageCount(); ++page) {
        QImage image(size, QImage::Format_RGB32);
        // Stored in dots per metre, about 5906 at 150 dpi, so the image carries its physical size.
        image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
        image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
        // RGB32 has no alpha, and paintPage fills only items that carry a fill, so the white
        // background comes from here.
        image.fill(Qt::white);
        {
            // The painter's scope ends before saving, so the drawing is finished when the image is
            // written.
            QPainter painter(&image);
            paintPage(painter, model, page, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        const QString name = QStringLiteral("%1_%2.%3").arg(stem).arg(page + 1).arg(suffix);
        QSaveFile file(name);
        // Quality 90 matters only to lossy formats such as JPEG.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format, 90) || !file.commit()) {
            file.cancelWriting();
            // None or all: the pages already written would pass for the whole report.
            for (const QString &done : written)
                QFile::remove(done);
            failed(name);
            return {};
        }
        written << name;
    }
    // An empty list means either a failure or a model with no pages.
    return written;
}

QList<QList<const PageItem *>> textLines(const ReportPage &page)
{
    // Texts whose boxes share their vertical middle (to a tenth of a millimetre) are one line.
    std::map<qint64, QList<const PageItem *>> lines;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty())
            lines[qRound64(item.rect.center().y() * 10)] << &item;
    QList<QList<const PageItem *>> out;
    for (auto &[y, items] : lines) {
        // stable_sort keeps the model's order for texts with the same left edge.
        std::stable_sort(items.begin(), items.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
        out << items;
    }
    return out;
}

namespace {

QString mm(double v)
{
    // Two decimals and the unit, e.g. 3.5 becomes "3.50mm".
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

bool writeText(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A short write counts as a failure too, and cancelWriting keeps any old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return failed(path);
    }
    return true;
}

} // namespace

bool writeHtml(const PageModel &model, const QString &path)
{
    QString html;
    QTextStream out(&html);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
        << "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"pt-BR\">\n<head>\n"
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n"
        << "<title>" << QFileInfo(path).completeBaseName().toHtmlEscaped() << "</title>\n"
        << "<style type=\"text/css\">\n"
        << "body { background: #808080; font-family: 'DejaVu Sans', Arial, sans-serif; }\n"
        << ".pagina { position: relative; background: white; margin: 10mm auto; overflow: hidden; }\n"
        << ".pagina div, .pagina img { position: absolute; white-space: pre; overflow: hidden; }\n"
        << "</style>\n</head>\n<body>\n";
    for (int p = 0; p < model.pageCount(); ++p) {
        // Each page is a positioned block of the model's size, and its children are placed within
        // it by the style's absolute positioning.
        out << "<div class=\"pagina\" id=\"pagina" << (p + 1) << "\" style=\"width: " << mm(model.pageMm.width())
            << "; height: " << mm(model.pageMm.height()) << ";\">\n";
        for (const PageItem &item : model.pages.at(p).items) {
            const QRectF &r = item.rect;
            const QString box = QStringLiteral("left: %1; top: %2; width: %3;")
                                    .arg(mm(r.left()), mm(r.top()), mm(r.width()));
            switch (item.kind) {
            case PageItem::Kind::Line:
                // As in paintPage, a line is a zero-height box whose top border is drawn.
                out << "<div style=\"" << box << " height: 0; border-top: " << mm(item.lineWidth)
                    << " solid black;\"></div>\n";
                break;
            case PageItem::Kind::Picture: {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                // Pictures are embedded as base64 PNG data, so the page needs no separate image
                // files.
                item.picture.save(&buffer, "PNG");
                out << "<img alt=\"\" style=\"" << box << " height: " << mm(r.height())
                    << "; object-fit: contain;\" src=\"data:image/png;base64," << png.toBase64() << "\"/>\n";
                break;
            }
            case PageItem::Kind::Text: {
                // A line-height equal to the box height centres one line vertically, as
                // AlignVCenter does in paintPage.
                QString style = box + QStringLiteral(" height: %1; line-height: %1; font-size: %2pt;")
                                          .arg(mm(r.height()))
                                          .arg(item.pointSize);
                if (item.bold)
                    style += QStringLiteral(" font-weight: bold;");
                // Right wins when both horizontal flags are set, the same order writeRtf uses.
                if (item.align & Qt::AlignRight)
                    style += QStringLiteral(" text-align: right;");
                else if (item.align & Qt::AlignHCenter)
                    style += QStringLiteral(" text-align: center;");
                if (item.fill.isValid())
                    style += QStringLiteral(" background: %1;").arg(item.fill.name());
                if (item.ruleBelow)
                    style += QStringLiteral(" border-bottom: %1 solid black;").arg(mm(item.lineWidth));
                // The text is escaped, and white-space: pre in the style keeps its spaces.
                out << "<div style=\"" << style << "\">" << item.text.toHtmlEscaped() << "</div>\n";
                break;
            }
            }
        }
        out << "</div>\n";
    }
    out << "</body>\n</html>\n";
    // flush moves QTextStream's buffer into html before it is converted.
    out.flush();
    return writeText(path, html.toUtf8());
}

namespace {

// RTF holds 7-bit text: braces and backslashes escaped, everything else beyond ASCII as \uN?.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

int twips(double mmValue)
{
    // 1440 twips per inch: 25.4 mm gives 1440, and 10 mm gives 567.
    return qRound(mmValue * 1440 / 25.4);
}

} // namespace

bool writeRtf(const PageModel &model, const QString &path)
{
    // Tab positions count from the left margin, so each text's position has this subtracted before
    // it becomes a stop.
    const double leftMargin = 10;
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    rtf += "\\paperw" + QByteArray::number(twips(model.pageMm.width())) + "\\paperh" +
           QByteArray::number(twips(model.pageMm.height()));
    if (model.landscape)
        rtf += "\\landscape";
    // 10 mm on the left, right and top, 5 mm at the bottom.
    rtf += "\\margl" + QByteArray::number(twips(leftMargin)) + "\\margr" + QByteArray::number(twips(leftMargin)) +
           "\\margt" + QByteArray::number(twips(10)) + "\\margb" + QByteArray::number(twips(5)) + "\n";
    for (int p = 0; p < model.pageCount(); ++p) {
        if (p > 0)
            rtf += "\\page\n";
        for (const QList<const PageItem *> &line : textLines(model.pages.at(p))) {
            // Tab stops where each text starts, or ends when it is right-aligned, or its middle
            // when centred; stops must grow from left to right.
            QByteArray stops, text;
            int lastStop = -1;
            // The whole paragraph takes the first item's size; \fs counts half-points, so 9 pt
            // gives 18.
            const double size = line.first()->pointSize;
            for (const PageItem *item : line) {
                const double at = (item->align & Qt::AlignRight)     ? item->rect.right()
                                  : (item->align & Qt::AlignHCenter) ? item->rect.center().x()
                                                                     : item->rect.left();
                // Each stop is at least one twip past the last, so only the first item can get 0,
                // and then it sits at the margin with no tab. Example: left-aligned texts at 10
                // and 60 mm give no stop for the first, then \tx2835 and one \tab for the second.
                const int stop = std::max(lastStop + 1, twips(std::max(0.0, at - leftMargin)));
                if (stop > 0) {
                    // \tqr and \tqc make the text end at, or centre on, the stop, matching where
                    // at was taken.
                    stops += (item->align & Qt::AlignRight)     ? "\\tqr"
                             : (item->align & Qt::AlignHCenter) ? "\\tqc"
                                                                : "";
                    stops += "\\tx" + QByteArray::number(stop);
                    text += "\\tab ";
                }
                lastStop = stop;
                // Bold is scoped to a group, so it ends with the item.
                text += item->bold ? "{\\b " + rtfText(item->text) + "}" : rtfText(item->text);
            }
            // \pard\plain resets paragraph and character formatting, so stops and bold do not
            // carry into the next line.
            rtf += "\\pard\\plain\\f0\\fs" + QByteArray::number(qRound(size * 2)) + stops + " " + text + "\\par\n";
        }
    }
    rtf += "}\n";
    return writeText(path, rtf);
}

} // namespace zedera::bands
