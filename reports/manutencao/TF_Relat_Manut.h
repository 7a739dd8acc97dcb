#pragma once

#include "reports/framework/ReportRows.h"
#include "reports/framework/ReportWindow.h"

namespace zedera::reports {

// The maintenance records that entered in a period, optionally of one vehicle and one cause: each
// record with its dates, hours, odometer, value, type, situation, cause, supplier, work description
// and the materials used; then a summary per material with its totals. "Somente resumo" prints
// the summary alone.
class TF_Relat_Manut : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Manut(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static ReportDescriptor describe();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;

private:
    // The conditions of the chosen vehicle and cause, and their values bound.
    QString conditions() const;
    void bindChoice(Query &query) const;
    void printRecord(PageFrame &frame, ReportSheet &sheet, const ReportRow &r, const RowIndex &items);
    void printSummary(PageFrame &frame, ReportSheet &sheet);

    qint64 m_veiculo = 0; // 0: not chosen
    qint64 m_causa = 0;
    ReportRows m_records;
    ReportRows m_items;
    ReportRows m_summary;
};

} // namespace zedera::reports
