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

// What the washer control is asked for, and the window's fields as the page heading repeats them.
struct LavadorSelecao {
    // A range of records, each of year, number and complement a range of its own; none when
    // seqIni is 0.
    qint64 seqIni = 0, anoIni = 0, seqFin = 0, anoFin = 0;
    QString complIni, complFin;
    QDate dtIni;         // invalid: no period
    QDate dtFin;
    QString veic;        // fleet number; empty: every vehicle
    QString produto;     // code of the parts and services table; empty: every item
    QString motorista;   // driver's code; empty: every driver
    int ordenar = 0;     // index of ordenarItens()
    int tipoProduto = 0; // index of tipoProdutoItens()

    QString textoSeqIni, textoSeqFin, textoDtIni, textoDtFin, textoVeic, textoModVeic, textoProduto,
        textoDescrProd, textoMotorista, textoNomeMot;

    static QStringList ordenarItens();
    static QStringList tipoProdutoItens();
};

// The lubrication records as notes with their items, a total per note and a grand total; 130
// columns at 17 cpi.
class RelatLavador {
public:
    using Selecao = LavadorSelecao;

    RelatLavador(const registry::RegistryEnvironment &environment, LavadorSelecao selecao);

    // Runs the report's statements; false when no record is selected. A record whose items are
    // all left out by the product or its type is not printed.
    bool ler();
    // Prints the heading of a new page and returns the row of its first detail line.
    int heading(TextPrinter &p);
    // Lays every row out on the frame's open printer, from its current line, and gives the
    // spreadsheet the same lines.
    void layout(PageFrame &frame, ReportSheet &sheet);

private:
    QString recordConditions() const;
    void bindRecordConditions(Query &q) const;
    // Prints a note and adds it to the grand total.
    void note(const ReportRow &record, const QList<ReportRow> &items);

    registry::RegistryEnvironment m_env;
    LavadorSelecao m_sel;
    PageFrame *m_frame = nullptr;
    ReportSheet *m_sheet = nullptr;
    ReportRows m_records;
    ReportRows m_items;
    std::unique_ptr<RowIndex> m_itemsOf;
    int m_notes = 0;
    int m_itemCount = 0;
    Decimal m_total;
};

} // namespace zedera::reports
