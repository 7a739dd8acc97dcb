#include "platform/bands/BandOutput.h"

#include "platform/db/Decimal.h"
#include "platform/dialogs/DialogService.h"
#include "platform/sheet/Spreadsheet.h"

#include <QFileInfo>

#include <map>

namespace zedera::bands {

namespace {

// Where a text sits as a spreadsheet column: its box's left edge, to the millimetre, so a column's
// title and its values (laid out in the same box) share a column.
int columnKey(const PageItem &item)
{
    return qRound(item.rect.left());
}

sheet::Cell cellOf(const PageItem &item)
{
    const QVariant &v = item.value;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return sheet::Cell::decimal(v.value<Decimal>(), item.places, item.bold);
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return sheet::Cell::whole(v.toLongLong(), item.bold);
    if (v.typeId() == QMetaType::QDate)
        return sheet::Cell::date(v.toDate(), item.bold);
    return sheet::Cell::text(item.text, item.bold);
}

} // namespace

sheet::Sheet spreadsheetOf(const PageModel &model, const QString &name)
{
    // Page headers and footers belong to sheets of paper; a spreadsheet has none.
    QList<QList<const PageItem *>> lines;
    for (const ReportPage &page : model.pages)
        for (QList<const PageItem *> line : textLines(page)) {
            line.removeIf([](const PageItem *item) { return item->everyPage; });
            if (!line.isEmpty())
                lines << line;
        }
    std::map<int, int> columnOf;
    for (const auto &line : lines)
        for (const PageItem *item : line)
            columnOf.emplace(columnKey(*item), 0);
    int next = 0;
    for (auto &[key, column] : columnOf)
        column = next++;

    sheet::Sheet out{sheet::sheetName(name), {}};
    for (const auto &line : lines) {
        sheet::Row row;
        for (const PageItem *item : line) {
            const int column = columnOf.at(columnKey(*item));
            while (row.size() < column)
                row << sheet::Cell::empty();
            if (row.size() == column) {
                row << cellOf(*item);
            } else {
                // Two texts starting at one place on a line share the cell.
                sheet::Cell &cell = row.last();
                const QString *text = std::get_if<QString>(&cell.value);
                cell = sheet::Cell::text((text ? *text + u' ' : QString()) + item->text, cell.bold || item->bold);
            }
        }
        out.rows << row;
    }
    return out;
}

bool writeSpreadsheet(const PageModel &model, const QString &path)
{
    const sheet::Sheet data = spreadsheetOf(model, QFileInfo(path).completeBaseName());
    const QString error = QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0
                              ? sheet::writeCsv(path, data)
                              : sheet::writeXlsx(path, {data});
    if (!error.isEmpty()) {
        dialogs().error(error);
        return false;
    }
    return true;
}

} // namespace zedera::bands
