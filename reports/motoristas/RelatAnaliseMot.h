#pragma once

#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportSheet.h"

#include "registry/framework/RegistryDescriptor.h"

#include "platform/textprint/PageFrame.h"

#include <QDateTime>

#include <memory>

namespace zedera {
class TextPrinter;
}

namespace zedera::reports {

struct AnaliseMotSelecao {
    QDate dtIni;
    QDate dtFin;
    QString motorista; // the driver's code as typed; empty: every driver with trips
};

// The driver analysis: per driver the fines of the period, the kilometres, the average speed and
// the range of trip speeds, the kilometres per day, then the vehicles driven with their share of
// the kilometres; 160 columns at 20 cpi.
class RelatAnaliseMot {
public:
    using Selecao = AnaliseMotSelecao;

    RelatAnaliseMot(const registry::RegistryEnvironment &environment, AnaliseMotSelecao selecao);

    // Runs the report's statements and keeps their rows; false when there is nothing to print.
    bool ler();
    // Prints the heading of a new page and returns the row of its first detail line.
    int heading(TextPrinter &p);
    // Lays every row out on the frame's open printer, from its current line, and gives the
    // spreadsheet the same lines.
    void layout(PageFrame &frame, ReportSheet &sheet);

private:
    void driver(int first, int end);

    registry::RegistryEnvironment m_env;
    AnaliseMotSelecao m_sel;
    PageFrame *m_frame = nullptr;
    ReportSheet *m_sheet = nullptr;
    ReportRows m_trips;
    ReportRows m_fines;
    std::unique_ptr<RowIndex> m_finesOf;
};

} // namespace zedera::reports
