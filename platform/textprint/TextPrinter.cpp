/*
 * Runs one text report from start to finish. Abrir builds a fresh document from the page settings
 * and raises OnNewPage for page 1. Setup may replace the proposed set-up with the user's choice,
 * or cancel the report. The Imp family places texts only while the state is Open. NovaPagina and
 * Fechar raise OnBeforeNewPage for the page that ends. Fechar then shows the preview modally or
 * calls output, which hands the document to the printer, PDF, plain-text or dot-matrix writer for
 * the set-up's destination.
 */
#include "platform/textprint/TextPrinter.h"

#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/textprint/TextExport.h"
#include "platform/textprint/TextPreview.h"
#include "platform/textprint/TextRenderer.h"

#include <QPrinter>

#include <algorithm>

namespace zedera {

TextPrinter::TextPrinter(QObject *parent) : QObject(parent) {}

TextPrinter::~TextPrinter() = default;

void TextPrinter::Abrir()
{
    // Any earlier report's pages are dropped here, so size and pitch changes made since then take
    // effect now.
    m_document = TextDocument(m_rows, m_columns, m_pitch);
    m_document.addPage();
    // Resetting to the defaults lets a report that never calls Setup still close with the proposed
    // destination.
    m_setup = m_defaults;
    m_state = State::Open;
    m_page = 1;
    emit OnNewPage(this, m_page);
}

bool TextPrinter::Setup()
{
    if (m_state != State::Open)
        return false;
    PrintSetup proposed = m_defaults;
    // An Epson destination without a target is given the printer's port, so the dialog shows it.
    if (proposed.destination == PrintSetup::Destination::Epson && proposed.target.isEmpty())
        proposed.target = m_port;
    PrintSetupDialog dialog(proposed);
    // A cancel makes placing() false, so later placements and page breaks are ignored and Fechar
    // only returns to Idle.
    if (DialogService::instance().exec(dialog) != QDialog::Accepted) {
        m_state = State::Cancelled;
        return false;
    }
    m_setup = dialog.setup();
    // The next report proposes what the user chose now.
    m_defaults = m_setup;
    return true;
}

void TextPrinter::place(int row, int column, const QString &text, int style)
{
    if (!placing())
        return;
    // The column is clamped to 1, so ImpC and ImpD never start a text left of the page; for
    // example, centring a 9-character text on column 3 starts it at 1.
    m_document.place({row, std::max(1, column), text, style});
}

void TextPrinter::Imp(int row, int column, const QString &text)
{
    place(row, column, text, 0);
}

void TextPrinter::ImpF(int row, int column, const QString &text, int style)
{
    place(row, column, text, style);
}

void TextPrinter::ImpC(int row, int column, const QString &text, int style)
{
    // Half the text's width in page columns, truncated: n div 2 at the page's own pitch.
    const int k = int(text.size()) * m_document.cellDots(style) / (2 * m_document.pageCellDots());
    place(row, column - k, text, style);
}

void TextPrinter::ImpD(int row, int column, const QString &text, int style)
{
    // The whole columns the text reaches into, so a text at another pitch never passes the column
    // either; at the page's own pitch this is n.
    const int dots = int(text.size()) * m_document.cellDots(style);
    const int cell = m_document.pageCellDots();
    // This is a rounding-up division. Suppose page cells are 18 dots and a style's cells are 12: 5
    // characters make 60 dots, k = (60 + 17) / 18 = 4, and ending at column 20 starts the text at
    // 16.
    const int k = (dots + cell - 1) / cell;
    place(row, column - k, text, style);
}

void TextPrinter::ImpVal(int row, int column, const QString &mask, const Decimal &value, int style)
{
    // The width is the mask before its first ';'; for "#,##0.00;-#,##0.00" it is 8. A longer
    // formatted number is not cut and runs on to the right.
    const qsizetype width = mask.indexOf(u';') < 0 ? mask.size() : mask.indexOf(u';');
    place(row, column, formatNumber(mask, value).rightJustified(width, u' '), style);
}

void TextPrinter::NovaPagina()
{
    if (!placing())
        return;
    // The footer handler runs while the ending page is still current. The header handler runs only
    // after the new page exists.
    emit OnBeforeNewPage(this, m_page);
    m_document.addPage();
    ++m_page;
    emit OnNewPage(this, m_page);
}

void TextPrinter::Fechar()
{
    // Closing a cancelled or never-opened report outputs nothing and raises no OnBeforeNewPage.
    if (m_state != State::Open) {
        m_state = State::Idle;
        return;
    }
    emit OnBeforeNewPage(this, m_page);
    // Idle is set before any output, so isOpen() is false while the preview is up. The document
    // stays for document().
    m_state = State::Idle;
    if (m_setup.preview) {
        // The preview refers to m_document and lives only in this block; exec does not return
        // until it closes.
        TextPreview preview(m_document, m_setup, m_margin, nullptr, m_actions);
        preview.setWindowTitle(m_caption);
        preview.setZoom(m_zoom);
        DialogService::instance().exec(preview);
    } else {
        // The result of output is not used here.
        output(m_document, m_setup, m_margin);
    }
}

bool TextPrinter::output(const TextDocument &document, const PrintSetup &setup, int marginMm)
{
    switch (setup.destination) {
    case PrintSetup::Destination::Printer: {
        QPrinter printer(QPrinter::HighResolution);
        if (!setup.printerName.isEmpty())
            printer.setPrinterName(setup.printerName);
        // At least one copy is asked for, even when the set-up holds zero or less.
        printer.setCopyCount(std::max(1, setup.copies));
        if (!printer.isValid()) {
            dialogs().error(QStringLiteral("A impressora não está disponível."));
            return false;
        }
        return printDocument(document, printer, setup, marginMm);
    }
    case PrintSetup::Destination::Pdf:
        return writePdf(document, setup.target, setup, marginMm);
    case PrintSetup::Destination::Text:
        return writePlainText(document, setup.target, setup);
    case PrintSetup::Destination::Epson:
        return sendEpson(document, setup);
    }
    // Reached only when the destination holds a value outside the four enumerators.
    return false;
}

} // namespace zedera
