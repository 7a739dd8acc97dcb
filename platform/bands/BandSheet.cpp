#include "platform/bands/BandOutput.h"

#include "platform/dialogs/DialogService.h"

#include <QFileInfo>

#include <map>
#include <set>

namespace zedera::bands {

namespace {

// Where a text sits as a spreadsheet column: its box's left edge, to the millimetre, so a column's
// title and its values (laid out in the same box) share a column.
int columnKey(const PageItem &item)
{
    return qRound(item.rect.left());
}

} // namespace

bool writeSpreadsheet(const PageModel &model, const QString &path)
{
    std::set<int> positions;
    for (const ReportPage &page : model.pages)
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text && !item.everyPage)
                positions.insert(columnKey(item));
    std::map<int, int> columnOf;
    for (int key : positions)
        columnOf.emplace(key, int(columnOf.size()));
    Q_UNUSED(path);
    return false;
}

} // namespace zedera::bands
