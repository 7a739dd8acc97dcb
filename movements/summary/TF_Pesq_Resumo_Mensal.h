#pragma once

#include "movements/summary/MonthlySummary.h"

#include "registry/framework/SelectionWindow.h"

namespace zedera::movements {

class SummaryChart;

// "G.K - Pesquisa do Resumo Mensal do Movimento de Veículos": the stored summaries chosen by year,
// month and vehicle (each may be left empty), shown one at a time with their derived figures, and a
// plot of the shown vehicle's last twelve generated months.
class TF_Pesq_Resumo_Mensal : public registry::SelectionWindow {
    Q_OBJECT
public:
    explicit TF_Pesq_Resumo_Mensal(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Pesq_Resumo_Mensal() override;

    static registry::SelectionDescriptor describe();

    // b_ok: true when a summary is shown.
    bool pesquisar();
    // The navigation buttons: first, previous, next, last.
    void mover(int where);
    // b_nova_pesq: closes the result and clears every field.
    void novaPesquisa();

    // The text a display field shows (by its objectName).
    QString mostrado(const QString &name) const;
    // The plot of the shown vehicle.
    const SummaryChart &grafico() const { return *m_chart; }

private:
    struct Found {
        SummaryFigures figures;
        QString nro;
        QString modelo;
    };
    void mostrar();
    void limparExibicao();

    QList<registry::RegistryEditPanel *> m_groups;
    SummaryChart *m_chart = nullptr;
    QList<Found> m_result;
    int m_pos = -1;
};

} // namespace zedera::movements
