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

// What the service-order report is asked for: the values it selects by and the texts of the
// window's fields, which the page heading repeats.
struct OrdServSelecao {
    qint64 empresa = -1;     // user company's code; -1: every company
    qint64 ordem = 0;        // with the year; 0: every order
    qint64 ano = 0;
    QString veic;            // fleet number; empty: every vehicle
    qint64 tipoVeic = -1;    // vehicle type's code; -1: every type
    QDate dtIni;             // invalid: no period
    QDate dtFin;
    QString motorista;       // driver's code as typed; empty: every driver
    int ordenar = 0;         // index of ordenarItens()
    int retorno = 0;         // index of retornoItens()
    int defeitos = 0;        // index of defeitosItens()
    int tipoManut = 0;       // index of tipoManutItens()
    bool veiculoPorFolha = false;

    // The fields as the window shows them.
    QString textoEmpresa, textoVeic, textoModVeic, textoTipoVeic, textoDtIni, textoDtFin,
        textoMotorista, textoNomeMot, textoOrdem, textoAno;

    static QStringList ordenarItens();
    static QStringList retornoItens();
    static QStringList defeitosItens();
    static QStringList tipoManutItens();
};

// The service orders with their defects and the solutions given to them side by side; 129
// columns at 17 cpi.
class RelatOrdServ {
public:
    using Selecao = OrdServSelecao;

    RelatOrdServ(const registry::RegistryEnvironment &environment, OrdServSelecao selecao);

    // Runs the report's statements and keeps their rows; false when no order is selected.
    bool ler();
    // Prints the heading of a new page and returns the row of its first detail line.
    int heading(TextPrinter &p);
    // Lays every row out on the frame's open printer, from its current line, and gives the
    // spreadsheet the same lines.
    void layout(PageFrame &frame, ReportSheet &sheet);

private:
    void order(const ReportRow &row);
    QString conditions() const;
    void bindConditions(Query &q) const;

    registry::RegistryEnvironment m_env;
    OrdServSelecao m_sel;
    PageFrame *m_frame = nullptr;
    ReportSheet *m_sheet = nullptr;
    ReportRows m_orders;
    ReportRows m_items;
    std::unique_ptr<RowIndex> m_itemsOf;
};

} // namespace zedera::reports
