#pragma once

#include "registry/framework/RegistryDescriptor.h"

#include <QDateTime>

namespace zedera {
class PageFrame;
class TextPrinter;
} // namespace zedera

namespace zedera::registry {
class RegistryListModel;
}

namespace zedera::fleet {

// The printed list of the licensing rows: three rows per licensing on a 160-column page, the
// remark below them when there is one, a rule between licensings.
class LicencImpressao {
public:
    LicencImpressao(TextPrinter &printer, const registry::RegistryEnvironment &environment);

    // Opens the report, asks the set-up and prints every row of the list in its order; closes it
    // also when the set-up is cancelled (which prints nothing). False after a cancelled set-up.
    bool imprimir(const registry::RegistryListModel &lista);
    // The moment printed in the footer; the time of printing unless set.
    void setNow(const QDateTime &now) { m_now = now; }

private:
    void bloco(PageFrame &frame, const registry::RegistryRow &row);

    TextPrinter &m_printer;
    registry::RegistryEnvironment m_env;
    QDateTime m_now;
};

} // namespace zedera::fleet
