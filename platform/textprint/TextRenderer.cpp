/*
 * Paints report pages with QPainter. TextPageRenderer scales the document's dot grid into a target
 * rectangle and draws each run in a monospaced font stretched to its cell width. paintPages takes
 * the pages of the set-up's range to a paged device, starting a new sheet between pages.
 * printDocument and writePdf wrap paintPages for a printer and for an A4 PDF, reporting failures
 * through the error dialog. The renderer keeps a reference to the document, so the document must
 * outlive it.
 */
#include "platform/textprint/TextRenderer.h"

#include "platform/dialogs/DialogService.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <array>

namespace zedera {

namespace {

QFont reportFont(int style)
{
    // Requesting a family name, the monospace hint and fixed pitch together still gives an
    // even-width font when the family is missing. With kerning off, no pair of glyphs moves out of
    // its cell.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setBold(style & textstyle::Bold);
    font.setItalic(style & textstyle::Italic);
    font.setUnderline(style & textstyle::Underline);
    return font;
}

} // namespace

TextPageRenderer::TextPageRenderer(const TextDocument &document) : m_document(document) {}

QSizeF TextPageRenderer::frameInches() const
{
    // Inches are the document's dot size divided by kDotsPerInch, the same scale paint uses.
    return {double(m_document.pageWidthDots()) / TextDocument::kDotsPerInch,
            double(m_document.pageHeightDots()) / TextDocument::kDotsPerInch};
}

void TextPageRenderer::paint(QPainter &painter, int page, const QRectF &target) const
{
    // The smaller ratio fits the whole page without distortion. A target with no width or height
    // gives a scale of 0 or less, and nothing is drawn.
    const double scale = std::min(target.width() / m_document.pageWidthDots(),
                                  target.height() / m_document.pageHeightDots());
    if (scale <= 0)
        return;
    const double rowHeight = TextDocument::kRowDots * scale;

    // One font per style combination that matters to the glyphs (bold, italic, underline), sized
    // to the row's height; its advance is measured once to stretch runs to their pitch.
    struct Face {
        bool ready = false;
        QFont font;
        double advance = 1;
        double ascent = 0;
        double descent = 0;
    };
    // The faces are indexed by the style's low three bits, so styles that differ only in higher
    // bits share a font. Each face is built on first use and reused for every later run of this
    // paint call.
    std::array<Face, 8> faces;
    auto face = [&](int style) -> const Face & {
        Face &f = faces[size_t(style & 0x07)];
        if (!f.ready) {
            f.font = reportFont(style);
            // 72% of the row's height, and never below one pixel, so tiny previews still get a
            // valid font size.
            f.font.setPixelSize(std::max(1, qRound(rowHeight * 0.72)));
            const QFontMetricsF metrics(f.font, painter.device());
            // The advance of 'M' is measured on the painter's own device so the stretch fits that
            // resolution. The 0.01 floor keeps the later division away from zero.
            f.advance = std::max(0.01, metrics.horizontalAdvance(QLatin1Char('M')));
            f.ascent = metrics.ascent();
            f.descent = metrics.descent();
            f.ready = true;
        }
        return f;
    };

    // Saving and restoring the painter around the pages leaves the caller's pen and font as they
    // were.
    painter.save();
    painter.setPen(Qt::black);
    const QList<QList<TextRun>> rows = m_document.pageRuns(page);
    for (int r = 0; r < rows.size(); ++r) {
        const double top = target.top() + r * rowHeight;
        for (const TextRun &run : rows.at(r)) {
            const Face &f = face(run.style);
            const double cell = run.cellWidth * scale;
            painter.save();
            // The baseline centres the glyph box in the row. For a 20-pixel row with ascent 12 and
            // descent 4 it sits at 14, so the glyphs span pixels 2 to 18.
            painter.translate(target.left() + run.x * scale,
                              top + (rowHeight + f.ascent - f.descent) / 2);
            // This horizontal stretch makes each character exactly one cell wide: a 15-pixel cell
            // with an advance of 12 scales by 1.25.
            painter.scale(cell / f.advance, 1.0);
            painter.setFont(f.font);
            painter.drawText(QPointF(0, 0), run.text);
            painter.restore();
        }
    }
    painter.restore();
}

bool paintPages(const TextDocument &document, QPagedPaintDevice &device, const PrintSetup &setup,
                int marginMm)
{
    // The margins go on the device before begin, so the painter's viewport, and therefore `area`,
    // already lies inside them.
    device.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const TextPageRenderer renderer(document);
    const QRectF area(QPointF(0, 0), QSizeF(painter.viewport().size()));
    bool first = true;
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (!setup.includes(page))
            continue;
        // A sheet is only added between two painted pages, so the first included page lands on the
        // sheet begin opened. A failed new sheet ends the painter and reports failure.
        if (!first && !device.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        renderer.paint(painter, page, area);
    }
    // The painter's end decides the result when every page was painted.
    return painter.end();
}

bool printDocument(const TextDocument &document, QPrinter &printer, const PrintSetup &setup,
                   int marginMm)
{
    // Without full-page mode the printer's paintable area respects the margins paintPages sets.
    printer.setFullPage(false);
    if (!paintPages(document, printer, setup, marginMm)) {
        dialogs().error(QStringLiteral("Não foi possível imprimir o relatório."));
        return false;
    }
    return true;
}

bool writePdf(const TextDocument &document, const QString &path, const PrintSetup &setup,
              int marginMm)
{
    // Written beside the target and moved over it at the end, so a failure never leaves half a
    // file where the user expects the report.
    QSaveFile file(path);
    // QSaveFile writes to a temporary file; only commit replaces `path`.
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("Zedera"));
        // The writer's scope closes before commit, so everything it produced is in the file by
        // then.
        ok = paintPages(document, writer, setup, marginMm);
    }
    // When painting already failed, commit is never tried. cancelWriting then throws away the
    // temporary file and leaves any old file at `path` as it was.
    ok = ok && file.commit();
    if (!ok) {
        dialogs().error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
        file.cancelWriting();
    }
    return ok;
}

} // namespace zedera
