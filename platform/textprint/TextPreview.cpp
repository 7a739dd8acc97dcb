#include "platform/textprint/TextPreview.h"

#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SaveFileName.h"
#include "platform/textprint/TextExport.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/widgets/NamedButton.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zedera {

// The sheet of paper on screen: white, with the page drawn at the preview's zoom.
class TextPageView : public QWidget {
public:
    TextPageView(const TextDocument &document, QWidget *parent)
        : QWidget(parent), m_document(document)
    {
        setObjectName(QStringLiteral("pn_pagina"));
    }

    void show(int page, int zoom)
    {
        m_page = page;
        const TextPageRenderer renderer(m_document);
        const QSizeF inches = renderer.frameInches();
        const double scale = zoom / 100.0;
        m_pad = qRound(logicalDpiX() * 0.25 * scale);
        setFixedSize(qRound(inches.width() * logicalDpiX() * scale) + 2 * m_pad,
                     qRound(inches.height() * logicalDpiY() * scale) + 2 * m_pad);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (m_page >= 1 && m_page <= m_document.pageCount())
            TextPageRenderer(m_document).paint(painter, m_page,
                                               QRectF(rect()).adjusted(m_pad, m_pad, -m_pad, -m_pad));
    }

private:
    const TextDocument &m_document;
    int m_page = 1;
    int m_pad = 0;
};

TextPreview::TextPreview(const TextDocument &document, const PrintSetup &setup, int marginMm,
                         QWidget *parent, const QList<PreviewAction> &actions)
    : PagedPreview(parent), m_document(document), m_setup(setup), m_margin(marginMm)
{
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(QStringLiteral("Visualização"));
    QPushButton *pdf = namedButton(this, QStringLiteral("b_salvar_pdf"), QStringLiteral("Salvar &PDF"));
    QPushButton *text =
        namedButton(this, QStringLiteral("b_salvar_texto"), QStringLiteral("Salvar &texto"));
    connect(pdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(text, &QPushButton::clicked, this, [this] { saveAsText(); });
    QList<QPushButton *> buttons{pdf, text};
    // A report may add its own outputs (a spreadsheet of its rows) beside the standard ones.
    for (const PreviewAction &action : actions) {
        QPushButton *b = namedButton(this, action.name, action.caption);
        connect(b, &QPushButton::clicked, this, [this, run = action.run] { run(this); });
        buttons << b;
    }
    m_view = new TextPageView(document, this);
    build(document.pageCount(), m_view, buttons);
}

TextPreview::~TextPreview() = default;

void TextPreview::showPage(int page, int zoom)
{
    m_view->show(page, zoom);
}

bool TextPreview::printPages()
{
    // The dot-matrix printer takes its own codes at its port, exactly as a report without preview
    // sends them: the system's print dialog would only draw the page as a picture through a
    // driver, and ignore the port, copies and pages already chosen in the set-up.
    if (m_setup.destination == PrintSetup::Destination::Epson)
        return sendEpson(m_document, m_setup);

    QPrinter printer(QPrinter::HighResolution);
    if (m_setup.destination == PrintSetup::Destination::Printer && !m_setup.printerName.isEmpty())
        printer.setPrinterName(m_setup.printerName);
    printer.setCopyCount(std::max(1, m_setup.copies));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (DialogService::instance().exec(dialog) != QDialog::Accepted)
        return false;
    PrintSetup chosen = m_setup;
    chosen.fromPage = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
    chosen.toPage = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
    return printDocument(m_document, printer, chosen, m_margin);
}

QString TextPreview::askFileName(const QString &title, const QString &filter, const QString &suffix)
{
    return askSaveFileName(this, title, filter, suffix);
}

bool TextPreview::saveAsPdf()
{
    const QString path = askFileName(QStringLiteral("Salvar como PDF"),
                                     QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
    PrintSetup all = m_setup;
    all.fromPage = all.toPage = 0;
    return !path.isEmpty() && written(path, writePdf(m_document, path, all, m_margin));
}

bool TextPreview::saveAsText()
{
    const QString path = askFileName(QStringLiteral("Salvar como texto"),
                                     QStringLiteral("Texto (*.txt)"), QStringLiteral("txt"));
    PrintSetup all = m_setup;
    all.fromPage = all.toPage = 0;
    return !path.isEmpty() && written(path, writePlainText(m_document, path, all));
}

bool TextPreview::written(const QString &path, bool ok)
{
    // The clerk is told where the report went (the dialog may have added its suffix), to find it
    // again; a failed write has shown its own message.
    if (ok)
        dialogs().information(QStringLiteral("Arquivo gravado em %1").arg(QDir::toNativeSeparators(path)));
    return ok;
}

} // namespace zedera
