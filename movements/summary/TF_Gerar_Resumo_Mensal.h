#pragma once

#include "registry/framework/SelectionWindow.h"

class QLabel;
class QPushButton;

namespace zedera::movements {

// "G.K - Gerar resumo mensal": month, year and an optional fleet number; "&Gerar" checks them in
// order, generates the month with each step's caption in the progress panel `pn_progresso`, tells
// of each movement it could not count, and leaves the inputs on the next month.
class TF_Gerar_Resumo_Mensal : public registry::SelectionWindow {
    Q_OBJECT
public:
    explicit TF_Gerar_Resumo_Mensal(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static registry::SelectionDescriptor describe();

    // b_gerar: true when the month was generated.
    bool gerar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool verificar(qint64 *veic);

    QLabel *m_progresso = nullptr;
    QPushButton *m_gerar = nullptr;
};

} // namespace zedera::movements
