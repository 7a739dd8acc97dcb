#pragma once

#include "platform/bands/BandReport.h"
#include "platform/db/KeyAllocation.h"
#include "registry/framework/RegistryDescriptor.h"

#include <QDate>
#include <QDialog>

#include <exception>

class QPushButton;

namespace zedera {
class Banco;
struct Sessao;
namespace registry {
class RegistryEditPanel;
}
} // namespace zedera

namespace zedera::reports {

// The selection window of a banded report: the selection fields (a panel of the registry
// framework, described by `selection`) in pnlPrincipal, "&Fechar" and "&Imprimir" in pnlControl.
// On creation it reads the organisation printed at the head of the report; when that fails the
// user is told and abriu() is false, and the window must not be shown. Esc closes; Enter moves
// on to the next control.
class TfrmRelatPadrao : public QDialog {
    Q_OBJECT
public:
    TfrmRelatPadrao(Banco &banco, const Sessao &sessao, const registry::RegistryDescriptor &selection,
                    QWidget *parent = nullptr);
    ~TfrmRelatPadrao() override;

    bool abriu() const { return m_abriu; }

    // The folder whose "brazao.jpg" is printed as the coat of arms: the program's own unless a
    // test names another.
    static void definirPastaPrograma(const QString &pasta);
    // The full path of "brazao.jpg" there, or empty when there is none.
    static QString caminhoBrasao();

    // The report variables: the title, the period and the coat of arms, as engine expressions,
    // and the organisation's columns (PR_EMPRESA, PR_END, ...) as texts.
    bands::Variables variaveis(const QString &titulo, const QDate &inicial, const QDate &final) const;

protected:
    virtual void btnImprimirClick() = 0;

    registry::RegistryEditPanel &campos() const { return *m_campos; }
    Banco &banco() const { return m_banco; }
    const Sessao &sessao() const { return m_sessao; }
    QWidget *campo(const QString &nome) const;

    // The period's checks in order; false after the failing one told the user and took the focus.
    bool periodoValido(QDate *inicial, QDate *final);
    // Runs the look-ups of the code fields that hold a code, as leaving them would; false when one
    // refused its code.
    bool codigosValidos(const QStringList &campos);
    // The selection's code fields, in order.
    QStringList camposDeCodigo() const;
    // Runs a report's statement with the hourglass up and reads all its rows; throws DbError.
    bands::DataSet consultar(Connection &conexao, const QString &sql, const Bindings &valores);
    // Tells of a failure to build a report: `texto`, then the error's own text.
    static void avisarFalha(const QString &texto, const std::exception &erro);
    // Lays the report out and shows it in the preview.
    void visualizar(const bands::ReportDefinition &definicao, const bands::DataSet &dados,
                    const bands::Variables &variaveis);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Banco &m_banco;
    const Sessao &m_sessao;
    registry::RegistryDescriptor m_selecao;
    bool m_abriu = false;
    bands::DataSet m_orgao;
    registry::RegistryEditPanel *m_campos = nullptr;
    QPushButton *m_btnFechar = nullptr;
    QPushButton *m_btnImprimir = nullptr;
};

} // namespace zedera::reports
