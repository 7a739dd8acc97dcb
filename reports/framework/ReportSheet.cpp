/*
 * Collects a report's lines into one worksheet and saves it. Each line goes through add(), which
 * bolds every line that is not a detail. toSheet() puts the column titles first, then the lines in
 * the order they were added. saveSheet() picks CSV or XLSX from the chosen file name and reports
 * the outcome in a dialog.
 */
#include "reports/framework/ReportSheet.h"

#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SaveFileName.h"

#include <QDir>
#include <QFileInfo>

namespace zedera::reports {

void ReportSheet::add(Kind kind, sheet::Row cells)
{
    if (kind != Kind::Detail)
        for (sheet::Cell &cell : cells)
            cell.bold = true;
    m_lines.append({kind, std::move(cells)});
}

sheet::Sheet ReportSheet::toSheet() const
{
    sheet::Sheet s;
    s.name = sheet::sheetName(m_title);
    sheet::Row heading;
    for (const QString &title : m_columns)
        heading.append(sheet::Cell::text(title, true));
    // The heading row is built from the column titles and is always bold.
    s.rows.append(heading);
    for (const Line &line : m_lines)
        s.rows.append(line.cells);
    return s;
}

bool saveSheet(const ReportSheet &sheet, QWidget *parent, const QString &caption)
{
    const QString path = askSaveFileName(
        parent, QStringLiteral("Salvar como planilha"),
        QStringLiteral("Planilha (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"), QStringLiteral("xlsx"));
    // An empty path means the user cancelled, so nothing is written and no message is shown.
    if (path.isEmpty())
        return false;
    // The suffix is compared without regard to case, so "x.CSV" writes CSV; any other ending
    // writes a workbook. Either writer returns an empty string on success and an error message
    // otherwise.
    const QString failure = QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0
                                ? sheet::writeCsv(path, sheet.toSheet())
                                : sheet::writeXlsx(path, {sheet.toSheet()});
    if (failure.isEmpty()) {
        dialogs().information(QStringLiteral("Arquivo gravado em %1").arg(QDir::toNativeSeparators(path)), caption);
        return true;
    }
    dialogs().error(failure, caption);
    return false;
}

} // namespace zedera::reports
