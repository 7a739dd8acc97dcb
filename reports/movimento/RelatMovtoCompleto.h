#pragma once

#include "reports/framework/ReportGroups.h"
#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportSheet.h"

#include "registry/framework/RegistryDescriptor.h"

#include "platform/textprint/PageFrame.h"

#include <QDateTime>
#include <QHash>

#include <array>
#include <memory>

namespace zedera {
class TextPrinter;
}

namespace zedera::reports {

// What the complete movement report is asked for.
struct MovtoCompletoSelecao {
    // The kinds of movement, in the order the window's list shows them.
    enum Tipo { Movto, Abastecimento, Manutencao, Licenciamento, Seguros, Multas, TipoCount };

    QDate dtIni;
    QDate dtFin;
    QString veic;           // fleet number; empty: every vehicle
    QString motorista;      // driver's code as typed; empty: every driver
    QString setor;          // "01.02.03"; empty: every sector
    bool setorApuracao = false; // the sector a movement is charged to, not the vehicle's
    QString empresa;        // user company's code as typed; empty: every company
    int posto = 0;          // 0 every origin, 1 the town's own pumps, 2 private stations
    std::array<bool, TipoCount> tipos{};

    // The kinds chosen, as the page heading lists them.
    QString tiposTexto() const;
};

// The complete movement report: everything that happened to each vehicle in the period, from the
// server procedure relat_movto_completo, with the trips' distance, time and speed, the distance
// and consumption of each fuelling and a fuelling summary per vehicle; 160 columns at 20 cpi.
class RelatMovtoCompleto {
public:
    using Selecao = MovtoCompletoSelecao;

    RelatMovtoCompleto(const registry::RegistryEnvironment &environment, MovtoCompletoSelecao selecao);

    // The statement the report's rows come from, with its parameters named as the procedure's.
    static QString statement();

    // A row of the report as the spreadsheet gets it.
    struct SheetLine;

    // Runs the report's statements and keeps their rows; false when there is nothing to print.
    bool ler();
    int rowCount() const { return m_rows.size(); }
    // Prints the heading of a new page and returns the row of its first detail line; the
    // heading describes the row being printed.
    int heading(TextPrinter &p);
    // Lays every row out on the frame's open printer, from its current line, and gives the
    // spreadsheet the same lines.
    void layout(PageFrame &frame, ReportSheet &sheet);

private:
    void vehicle(const ReportRow &head);
    SheetLine detail(const ReportRow &row);
    void summary(const ReportRow &last, const Totals &totals);
    // The reading at the movement and its name, on the row being printed.
    void movement(const ReportRow &row, SheetLine &line, const char *km, const QString &label);
    void trip(const ReportRow &row, SheetLine &line);
    void fuelling(const ReportRow &row, SheetLine &line);
    void maintenance(const ReportRow &row, SheetLine &line);

    registry::RegistryEnvironment m_env;
    MovtoCompletoSelecao m_sel;
    PageFrame *m_frame = nullptr;
    ReportSheet *m_sheet = nullptr;
    ReportRows m_rows;
    // The accumulated reading of the fuelling before each one, by vehicle, date and reading.
    QHash<QString, qint64> m_previousFuelling;
    int m_current = 0;  // the row being printed: the page heading describes it
};

} // namespace zedera::reports
