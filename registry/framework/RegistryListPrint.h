#pragma once

#include "registry/framework/RegistryDescriptor.h"

#include "platform/textprint/PageFrame.h"

#include <QDateTime>
#include <QObject>

#include <functional>

namespace zedera::registry {

class RegistryListModel;

// The printed list of a registry: the rows of the list as it stands, in its order, with the
// registry's title, heading and columns in the common page frame (three centred title lines, the
// heading between two rules, the footer on rows 64 and 65).
class RegistryListPrint : public QObject {
    Q_OBJECT
public:
    RegistryListPrint(TextPrinter &printer, const PrintLayout &layout, const RegistryEnvironment &environment);

    // Opens the report, asks the set-up and prints every row; closes it also when the set-up is
    // cancelled (which prints nothing). True when the set-up was confirmed and the rows went
    // through, which leaves the window's list on its last row; false after a cancelled set-up,
    // which leaves the window as it was.
    bool print(const RegistryListModel &rows);
    // The moment printed in the footer; the current time unless set.
    void setNow(const QDateTime &now) { m_frame.footer().now = now; }
    int linha() const { return m_frame.linha(); }

private:
    static PageFooter footerOf(const PrintLayout &layout, const RegistryEnvironment &environment);
    int pageHeading(TextPrinter &printer) const;
    void printRecord(const RegistryRow &row);

    TextPrinter &m_printer;
    const PrintLayout &m_layout;
    RegistryEnvironment m_env;
    PageFrame m_frame;
};

// The printed list of a registry whose record takes a block of rows (vehicles and their documents):
// a 160-column page at 20 characters per inch, the three centred titles ending in `title` and a
// rule, the registries' footer, and every row of the list in its order through `block`, which
// prints from the frame's current line and ends with closeBlock(). Closes the report also after a
// cancelled set-up, which prints nothing; false then.
using BlockPrinter = std::function<void(PageFrame &frame, const RegistryRow &row)>;
bool printBlocks(TextPrinter &printer, const RegistryEnvironment &environment, const QString &title,
                 const QDateTime &now, const RegistryListModel &rows, const BlockPrinter &block);

// After a record's block: the rule between records on the next row, or a new page when that row is
// past the page's body. The page turns when the next record starts, so the last leaves no empty page.
void closeBlock(TextPrinter &printer, PageFrame &frame);

} // namespace zedera::registry
