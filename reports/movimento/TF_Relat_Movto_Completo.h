#pragma once

#include "reports/framework/ReportWindow.h"
#include "reports/movimento/RelatMovtoCompleto.h"

#include <optional>

namespace zedera::reports {

// "Relatório de Movimento Completo": the period, a vehicle, driver, sector (of the vehicle or the
// one movements are charged to), user company and fuel station origin, and the kinds of movement
// to list.
class TF_Relat_Movto_Completo : public ReportWindow {
    Q_OBJECT
public:
    explicit TF_Relat_Movto_Completo(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Relat_Movto_Completo() override;

    static ReportDescriptor describe();
    // The kinds of movement in the order of the list `t_selecao`.
    static QStringList tipos();

protected:
    bool verificar() override;
    bool ler() override;
    int cabecalho(TextPrinter &printer, int pagina) override;
    void compor(PageFrame &frame, ReportSheet &sheet) override;
    void showEvent(QShowEvent *event) override;

private:
    MovtoCompletoSelecao selecao() const;

    std::optional<RelatMovtoCompleto> m_relat;
    bool m_shown = false;
};

} // namespace zedera::reports
