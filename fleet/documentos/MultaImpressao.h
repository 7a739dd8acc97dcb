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

// The printed list of the fines (Impr_Multa): three rows per fine on a 160-column page, its
// description below them when there is one, a rule between fines.
class MultaImpressao {
public:
    MultaImpressao(TextPrinter &printer, const registry::RegistryEnvironment &environment);

    // Opens the report, asks the set-up and prints every row of the list in its order; closes it
    // also when the set-up is cancelled (which prints nothing). True when the set-up was
    // confirmed and the rows went through; false after a cancelled set-up.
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
