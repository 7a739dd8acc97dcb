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

// The printed list of the vehicle documents: a block of nine rows per document on a 160-column
// page, labels in bold, a rule between documents.
class DocVeicImpressao {
public:
    DocVeicImpressao(TextPrinter &printer, const registry::RegistryEnvironment &environment);

    // Opens the report, asks the set-up and prints every row of the list in its order; closes it
    // also when the set-up is cancelled (which prints nothing). True when the set-up was confirmed.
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
