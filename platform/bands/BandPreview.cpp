/*
 * Shows a laid-out report one page at a time and sends it to the printer or to an export file.
 * BandPreview hands the page count, its BandPageView and five export buttons to the inherited
 * paged preview. That preview calls showPage with a page numbered from 1 and a zoom percentage,
 * and the view then resizes itself and repaints through paintPage. Printing and each export first
 * ask for a destination and return false when the user cancels. Both classes hold a reference to
 * the PageModel, so the model must outlive the preview.
 */
#include "platform/bands/BandPreview.h"

#include "platform/bands/BandOutput.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SaveFileName.h"
#include "platform/widgets/NamedButton.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zedera::bands {

// The sheet on screen, white, at the preview's zoom.
class BandPageView : public QWidget {
public:
    BandPageView(const PageModel &model, QWidget *parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("pn_pagina"));
    }

    void show(int page, int zoom)
    {
        m_page = page;
        // Sizes the widget to the page's real size at the zoom: at 96 logical dpi and 100%, an A4
        // portrait page of 210 × 297 mm becomes 794 × 1123 pixels, and at 50% about half that.
        const double pixelsPerMm = logicalDpiX() / 25.4 * zoom / 100.0;
        setFixedSize(qRound(m_model.pageMm.width() * pixelsPerMm), qRound(m_model.pageMm.height() * pixelsPerMm));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Pages are numbered from 1 here and from 0 in paintPage, hence the minus one.
        paintPage(painter, m_model, m_page - 1, QRectF(rect()));
    }

private:
    const PageModel &m_model;
    int m_page = 1;
};

BandPreview::BandPreview(const PageModel &model, const QString &title, QWidget *parent)
    : PagedPreview(parent), m_model(model)
{
    setObjectName(QStringLiteral("BandPreview"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);
    const struct {
        const char *name;
        const char16_t *caption;
        Export kind;
    } exports[] = {{"b_exportar_pdf", u"PDF", Export::Pdf},
                   {"b_exportar_html", u"HTML", Export::Html},
                   {"b_exportar_planilha", u"Planilha", Export::Spreadsheet},
                   {"b_exportar_rtf", u"RTF", Export::Rtf},
                   {"b_exportar_imagem", u"Imagem", Export::Image}};
    QList<QPushButton *> buttons;
    for (const auto &e : exports) {
        QPushButton *b = namedButton(this, QString::fromLatin1(e.name), QString::fromUtf16(e.caption));
        // Copying the kind into a local lets each lambda capture its own button's value by copy.
        const Export kind = e.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { exportTo(kind); });
        buttons << b;
    }
    m_view = new BandPageView(model, this);
    build(model.pageCount(), m_view, buttons);
}

BandPreview::~BandPreview() = default;

void BandPreview::showPage(int page, int zoom)
{
    m_view->show(page, zoom);
}

bool BandPreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The floor of 1 keeps the dialog's range valid even for a report with no pages.
    dialog.setMinMax(1, std::max(1, m_model.pageCount()));
    if (DialogService::instance().exec(dialog) != QDialog::Accepted)
        return false;
    // Only an explicit page range passes numbers; for any other choice both bounds are 0, which
    // printModel reads as the first and the last page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    return printModel(m_model, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

bool BandPreview::exportTo(Export kind)
{
    switch (kind) {
    case Export::Pdf: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para PDF"),
                                             QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
        // An empty path means the save dialog was cancelled; the writer is then not called and the
        // result is false.
        return !path.isEmpty() && writePdf(m_model, path);
    }
    case Export::Html: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para HTML"),
                                             QStringLiteral("Página HTML (*.html *.htm)"), QStringLiteral("html"));
        return !path.isEmpty() && writeHtml(m_model, path);
    }
    case Export::Spreadsheet: {
        const QString path =
            askSaveFileName(this, QStringLiteral("Exportar para planilha"),
                            QStringLiteral("Planilha do Excel (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"),
                            QStringLiteral("xlsx"));
        // The chosen file's suffix, not the selected filter, decides between CSV and XLSX inside
        // writeSpreadsheet.
        return !path.isEmpty() && writeSpreadsheet(m_model, path);
    }
    case Export::Rtf: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para RTF"),
                                             QStringLiteral("Texto formatado (*.rtf)"), QStringLiteral("rtf"));
        return !path.isEmpty() && writeRtf(m_model, path);
    }
    case Export::Image: {
        const QString path =
            askSaveFileName(this, QStringLiteral("Exportar para imagem"),
                            QStringLiteral("Imagem JPEG (*.jpg *.jpeg);;Imagem PNG (*.png)"), QStringLiteral("jpg"));
        if (path.isEmpty())
            return false;
        // The suffix is compared in lower case, so "Foto.PNG" writes PNG; any other suffix, jpg
        // and jpeg included, writes JPEG.
        const QString suffix = QFileInfo(path).suffix().toLower();
        return !writeImages(m_model, path, suffix == u"png" ? "PNG" : "JPEG").isEmpty();
    }
    }
    // Reached only for a value outside the enum's named cases.
    return false;
}

} // namespace zedera::bands
