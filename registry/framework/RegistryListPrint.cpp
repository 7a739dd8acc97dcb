/*
 * Prints a registry's list on a TextPrinter in two forms: a list whose records are cells of a
 * PrintLayout, and a block list whose records a caller's function prints. The window's print
 * button is here too. Both forms set the page size and pitch, open the printer and ask the set-up.
 * Only when the set-up is confirmed do they walk every row of the model, letting the PageFrame
 * break the page before each record. The printer is closed either way and the set-up's answer is
 * returned.
 */
#include "registry/framework/RegistryListPrint.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/db/Decimal.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::registry {

// The heading lambda calls pageHeading, which reads m_layout and m_env; both are declared before
// m_frame, so they are initialised before the frame is built. footerOf is static and reads only
// its arguments.
RegistryListPrint::RegistryListPrint(TextPrinter &printer, const PrintLayout &layout,
                                     const RegistryEnvironment &environment)
    : m_printer(printer), m_layout(layout), m_env(environment),
      m_frame(printer, footerOf(layout, environment),
              [this](TextPrinter &p, int) { return pageHeading(p); })
{
    // Every page is 66 lines by the layout's width; a pitch of 12 selects TextPitch::S12cpp and
    // any other value S10cpp.
    m_printer.setTamanhoQteLinhas(66);
    m_printer.setTamanhoQteColunas(layout.width);
    m_printer.setFonteTamanhoPadrao(layout.pitch == 12 ? TextPitch::S12cpp : TextPitch::S10cpp);
}

PageFooter RegistryListPrint::footerOf(const PrintLayout &layout, const RegistryEnvironment &environment)
{
    PageFooter footer;
    footer.mark = QStringLiteral("ZEDERA - ZUQ - ");
    footer.exercicio = environment.exercicio;
    footer.ruleWidth = layout.width;
    // The date and page end on the list's last column.
    footer.rightColumn = layout.width + 1;
    return footer;
}

int RegistryListPrint::pageHeading(TextPrinter &printer) const
{
    // With companyOnly the heading names just the company; otherwise the company and its city are
    // joined by " DE ". The line printListHeading returns goes back to the frame.
    const QString company = m_layout.companyOnly ? m_env.empresa
                                                 : m_env.empresa + QStringLiteral(" DE ") + m_env.cidade;
    return printListHeading(printer, {company, m_layout.title, m_layout.heading, m_layout.width, m_layout.centre});
}

void RegistryListPrint::printRecord(const RegistryRow &row)
{
    // Each record row prints, at the frame's current line, only the cells whose rowOffset equals
    // it. The line is read again for each row because advance() between rows may have turned the
    // page.
    for (int r = 0; r < m_layout.recordRows; ++r) {
        const int linha = m_frame.linha();
        for (const PrintCell &cell : m_layout.cells) {
            if (cell.rowOffset != r)
                continue;
            const QVariant v = row.value(cell.field);
            const int style = cell.bold ? textstyle::Bold : 0;
            // A number mask wins over display and rightAlign, and the value goes through the mask
            // as a Decimal. Otherwise the cell's display function, or the trimmed text, gives the
            // text, with null read as empty; an empty text prints nothing.
            if (!cell.numberMask.isEmpty()) {
                m_printer.ImpVal(linha, cell.column, cell.numberMask, Decimal::fromVariant(v), style);
                continue;
            }
            const QString text = cell.display ? cell.display(v) : (v.isNull() ? QString() : v.toString().trimmed());
            if (text.isEmpty())
                continue;
            // Right-aligned text is given cell.column + 1, the same one-past convention as the
            // footer's rightColumn = width + 1, so it ends on cell.column.
            if (cell.rightAlign)
                m_printer.ImpD(linha, cell.column + 1, text, style);
            else
                m_printer.ImpF(linha, cell.column, text, style);
        }
        // A record of several rows may turn the page between its rows.
        if (r + 1 < m_layout.recordRows)
            m_frame.advance();
    }
    // The last row gets no advance(); the gap before the next record is set directly as
    // advanceAfterRecord lines, and any page turn is left to breakIfPast before that record.
    m_frame.setLinha(m_frame.linha() + m_layout.advanceAfterRecord);
}

bool RegistryListPrint::print(const RegistryListModel &rows)
{
    m_printer.Abrir();
    const bool confirmed = m_printer.Setup();
    if (confirmed) {
        for (int i = 0; i < rows.rowCount(); ++i) {
            m_frame.breakIfPast();
            printRecord(rows.row(i));
        }
    }
    m_printer.Fechar();
    return confirmed;
}

} // namespace zedera::registry

// The window's print button lives here, beside the only code that knows the printer.
namespace zedera::registry {

namespace {
// These 160 columns set the page width, the footer's right column and both rules.
constexpr int kBlockWidth = 160;
} // namespace

bool printBlocks(TextPrinter &printer, const RegistryEnvironment &environment, const QString &title,
                 const QDateTime &now, const RegistryListModel &rows, const BlockPrinter &block)
{
    printer.setTamanhoQteLinhas(66);
    printer.setTamanhoQteColunas(kBlockWidth);
    printer.setFonteTamanhoPadrao(TextPitch::S20cpp);

    PageFooter footer;
    footer.mark = QStringLiteral("ZEDERA - ZUQ - ");
    footer.exercicio = environment.exercicio;
    footer.rightColumn = kBlockWidth + 1;
    footer.now = now;
    const QString organisation = environment.empresa + QStringLiteral(" DE ") + environment.cidade;
    PageFrame frame(printer, footer, [organisation, title](TextPrinter &p, int) {
        printTitles(p, 81,
                    {{2, organisation, true},
                     {4, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), false},
                     {6, title, false}});
        p.Imp(8, 1, QString(kBlockWidth, u'='));
        return 9;
    });

    printer.Abrir();
    const bool confirmed = printer.Setup();
    if (confirmed) {
        for (int i = 0; i < rows.rowCount(); ++i) {
            frame.breakIfPast();
            block(frame, rows.row(i));
        }
    }
    printer.Fechar();
    return confirmed;
}

void closeBlock(TextPrinter &printer, PageFrame &frame)
{
    frame.setLinha(frame.linha() + 1);
    if (frame.linha() < 63) {
        printer.Imp(frame.linha(), 1, QString(kBlockWidth, u'-'));
        frame.setLinha(frame.linha() + 1);
    } else {
        printer.NovaPagina();
    }
}

} // namespace zedera::registry

#include "registry/framework/RegistryWindow.h"
#include "platform/dialogs/DialogService.h"

namespace zedera::registry {

void RegistryWindow::imprimir()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    // The printer is looked up among the window's children by the descriptor's printerName, and
    // created as a child with that name when absent, so later prints reuse it.
    auto *printer = findChild<TextPrinter *>(m_descriptor.printerName);
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(m_descriptor.printerName);
    }
    // The job walks the rows by itself, so the list is not moved to its first row first: a
    // cancelled set-up then leaves the window exactly as it was (same row, same fields). Once
    // the rows went through, the list stands on its last one, where the walk ended.
    RegistryListPrint job(*printer, m_descriptor.print, m_env);
    if (job.print(*m_model))
        setCurrentRow(m_model->rowCount() - 1);
}

} // namespace zedera::registry
