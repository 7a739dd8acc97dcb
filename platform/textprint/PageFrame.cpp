/*
 * Prints the standard page furniture of the text reports and keeps the current row of the page
 * being written. The free functions draw a footer (a rule, the mark with its year, the date, the
 * time and the sheet number), centred titles and a heading closed between two rules. PageFrame
 * hooks the printer's page signals so that the footer is printed before each new page and the
 * heading callback sets the first free row after it. Callers move the row with advance, and
 * breakIfPast starts a new page once the row is past the last one allowed.
 */
#include "platform/textprint/PageFrame.h"

#include "platform/textprint/TextPrinter.h"

namespace zedera {

void printFooter(TextPrinter &printer, const PageFooter &footer)
{
    const int width = printer.TamanhoQteColunas();
    // A ruleWidth of zero or less makes the rule span all of the printer's columns.
    printer.Imp(64, 1, QString(footer.ruleWidth > 0 ? footer.ruleWidth : width, u'-'));
    printer.ImpF(65, 1, footer.mark + QString::number(footer.exercicio), textstyle::Cpi17);
    const QDateTime now = footer.now.isValid() ? footer.now : QDateTime::currentDateTime();
    // The text is aligned right at rightColumn, or at the last column when rightColumn is unset.
    // The sheet number is padded to three digits, so page 7 prints "007".
    printer.ImpD(65, footer.rightColumn > 0 ? footer.rightColumn : width,
                 now.toString(QStringLiteral("dd/MM/yyyy - hh:mm")) + QStringLiteral("  Folha - ")
                     + QStringLiteral("%1").arg(printer.Pagina(), 3, 10, QLatin1Char('0')),
                 textstyle::Cpi17);
}

void printTitles(TextPrinter &printer, int centre, const QList<TitleLine> &lines)
{
    for (const TitleLine &line : lines)
        printer.ImpC(line.row, centre, line.text, line.bold ? textstyle::Bold : 0);
}

int printRuledHeading(TextPrinter &printer, int row, QChar rule, int width,
                      const QStringList &heading)
{
    const QString line(width, rule);
    printer.Imp(row++, 1, line);
    for (const QString &text : heading)
        printer.ImpF(row++, 1, text, textstyle::Bold);
    printer.Imp(row++, 1, line);
    // Returns the row after the closing rule. Starting at row 8 with two heading lines puts the
    // rules on rows 8 and 11 and the text on rows 9 and 10, and returns 12.
    return row;
}

int printListHeading(TextPrinter &printer, const ListHeading &heading)
{
    printTitles(printer, heading.centre,
                {{2, heading.organisation, true},
                 {4, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), false},
                 {6, heading.title, false}});
    // The titles use rows 2, 4 and 6, so the ruled heading starts at row 8.
    return printRuledHeading(printer, 8, u'=', heading.width, heading.heading);
}

PageFrame::PageFrame(TextPrinter &printer, PageFooter footer, Heading heading)
    : m_printer(printer), m_footer(std::move(footer)),
      m_heading(std::move(heading))
{
    connect(&printer, &TextPrinter::OnNewPage, this, [this](TextPrinter *p, int pagina) {
        // Without a heading callback a new page starts at row 1. Otherwise the callback prints the
        // heading and returns the next free row.
        m_linha = m_heading ? m_heading(*p, pagina) : 1;
    });
    connect(&printer, &TextPrinter::OnBeforeNewPage, this,
            [this](TextPrinter *p, int) { printFooter(*p, m_footer); });
}

void PageFrame::advance(int rows, int lastRow)
{
    // The row is moved before it is checked, so a move that lands exactly on lastRow stays on the
    // page.
    m_linha += rows;
    breakIfPast(lastRow);
}

bool PageFrame::breakIfPast(int lastRow)
{
    if (m_linha <= lastRow)
        return false;
    // The row is not reset here; only the OnNewPage handler connected in the constructor sets it
    // again.
    m_printer.NovaPagina();
    return true;
}

} // namespace zedera
