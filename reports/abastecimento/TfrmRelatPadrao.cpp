/*
 * Base of the fuelling report selection windows. The constructor lays out the selection panel from
 * the descriptor, adds the print and close buttons, and reads the organisation row once into
 * m_orgao. The subclasses shown, on print, call periodoValido and codigosValidos, then consultar
 * to read rows, variaveis for the heading values and visualizar to preview; they report failures
 * through avisarFalha. The descriptor is kept so camposDeCodigo can list its Lookup fields later.
 * The buttons' event filter reruns those look-ups whenever the focus is tabbed onto a button.
 */
#include "reports/abastecimento/TfrmRelatPadrao.h"

#include "platform/bands/BandPreview.h"
#include "platform/bands/QueryData.h"
#include "platform/db/Parameters.h"
#include "platform/db/DbError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryEnvironment.h"
#include "session/Banco.h"
#include "session/MsgAviso.h"
#include "session/QryOrgao.h"
#include "session/Sessao.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zedera::reports {

namespace {

QString &pastaPrograma()
{
    // Holds the folder set by definirPastaPrograma. It stays empty until set, and while empty
    // caminhoBrasao uses the application's folder.
    static QString pasta;
    return pasta;
}

} // namespace

TfrmRelatPadrao::TfrmRelatPadrao(Banco &banco, const Sessao &sessao, const registry::RegistryDescriptor &selection,
                                 QWidget *parent)
    : QDialog(parent), m_banco(banco), m_sessao(sessao), m_selecao(selection)
{
    setObjectName(selection.className);
    setWindowTitle(selection.caption);

    auto *pnlPrincipal = new QWidget(this);
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    // The panel builds every field of the descriptor; campo and lookUp later find them by name.
    m_campos = new registry::RegistryEditPanel(selection, registry::registryEnvironment(banco, sessao), pnlPrincipal);
    auto *principal = new QVBoxLayout(pnlPrincipal);
    principal->addWidget(m_campos);
    principal->addStretch();

    auto *pnlControl = new QWidget(this);
    pnlControl->setObjectName(QStringLiteral("pnlControl"));
    m_btnFechar = namedButton(pnlControl, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    m_btnFechar->setToolTip(QStringLiteral("Fechar está tela."));
    m_btnImprimir = namedButton(pnlControl, QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"));
    m_btnImprimir->setToolTip(QStringLiteral("Imprimir"));
    auto *control = new QHBoxLayout(pnlControl);
    control->addStretch();
    control->addWidget(m_btnImprimir);
    control->addWidget(m_btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlPrincipal, 1);
    layout->addWidget(pnlControl);

    connect(m_btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);
    // The lambda calls the virtual through this, so the subclass's override runs.
    connect(m_btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    enterActsAsTab(this);
    // Without these filters, eventFilter would never see the buttons' focus-in events.
    m_btnImprimir->installEventFilter(this);
    m_btnFechar->installEventFilter(this);

    // Only a DbError is caught. The user is told, m_abriu stays false, and m_orgao stays empty, so
    // variaveis then adds no organisation columns.
    try {
        m_orgao = QryOrgao::abrir(banco.transacao(), sessao.exercicio);
        m_abriu = true;
    } catch (const DbError &e) {
        MsgAviso(QStringLiteral("Erro ao abrir a tabela de parâmetros!"), e.message());
    }
}

TfrmRelatPadrao::~TfrmRelatPadrao() = default;

void TfrmRelatPadrao::definirPastaPrograma(const QString &pasta)
{
    pastaPrograma() = pasta;
}

QString TfrmRelatPadrao::caminhoBrasao()
{
    // An empty folder means none was set; a folder that was set takes the place of the
    // application's.
    const QString pasta = pastaPrograma().isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma();
    const QFileInfo arquivo(QDir(pasta).filePath(QStringLiteral("brazao.jpg")));
    // Only an existing regular file counts; a missing file gives an empty path.
    return arquivo.isFile() ? arquivo.absoluteFilePath() : QString();
}

bands::Variables TfrmRelatPadrao::variaveis(const QString &titulo, const QDate &inicial, const QDate &final) const
{
    bands::Variables v;
    // Each organisation column becomes a variable named after it, holding the first row's value
    // trimmed. With no row, each of those variables is an empty quoted text.
    for (int i = 0; i < m_orgao.columns.size(); ++i) {
        const QVariant valor = m_orgao.rows.isEmpty() ? QVariant() : m_orgao.rows.first().value(i);
        v.insert(m_orgao.columns.at(i), bands::quotedExpression(valor.toString().trimmed()));
    }
    v.insert(QStringLiteral("vFrxRelatorioTitulo"), bands::quotedExpression(titulo));
    v.insert(QStringLiteral("vFrxPeriodo"),
             bands::quotedExpression(formatDate(inicial) + QStringLiteral(" à ") + formatDate(final)));
    const QString brasao = caminhoBrasao();
    // Without a coat of arms, the variable is an empty string rather than a quoted empty
    // expression.
    v.insert(QStringLiteral("vFrxOrgaoBrasao"), brasao.isEmpty() ? QString() : bands::quotedExpression(brasao));
    return v;
}

QWidget *TfrmRelatPadrao::campo(const QString &nome) const
{
    return m_campos->field(nome);
}

bool TfrmRelatPadrao::periodoValido(QDate *inicial, QDate *final)
{
    // The period fields are cast to DateEdit unchecked, so the fields with these names must be of
    // the Date kind.
    auto *ini = static_cast<DateEdit *>(campo(QStringLiteral("edtDataInicial")));
    auto *fin = static_cast<DateEdit *>(campo(QStringLiteral("edtDataFinal")));
    const auto recusar = [](const QString &texto, QWidget *foco) {
        MsgAviso(texto);
        foco->setFocus();
        return false;
    };
    // The checks run initial, final, then order. Equal dates pass, since only a final date before
    // the initial one is refused.
    if (!ini->date().isValid())
        return recusar(QStringLiteral("Data inicial inválida!"), ini);
    if (!fin->date().isValid())
        return recusar(QStringLiteral("Data final inválida!"), fin);
    // The focus goes to the final date.
    if (fin->date() < ini->date())
        return recusar(QStringLiteral("Data inicial está maior que a final!"), fin);
    *inicial = ini->date();
    *final = fin->date();
    return true;
}

QStringList TfrmRelatPadrao::camposDeCodigo() const
{
    QStringList nomes;
    // The descriptor's order is kept, so look-ups run, and refuse, in the order the fields appear.
    for (const registry::FieldSpec &f : m_selecao.fields)
        if (f.kind == registry::FieldKind::Lookup)
            nomes << f.name;
    return nomes;
}

bool TfrmRelatPadrao::codigosValidos(const QStringList &nomes)
{
    // Stops at the first refused code; the fields after it are not looked up.
    for (const QString &nome : nomes)
        if (!m_campos->lookUp(nome))
            return false;
    return true;
}

bands::DataSet TfrmRelatPadrao::consultar(Connection &conexao, const QString &sql, const Bindings &valores)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor when the function leaves, also when exec or the reading
    // throws.
    const auto restaurar = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    Query q(conexao, sql);
    bindParameters(q, valores);
    q.exec();
    // All the rows are read before the guard runs, so the wait cursor covers the reading as well.
    return bands::readDataSet(q);
}

void TfrmRelatPadrao::avisarFalha(const QString &texto, const std::exception &erro)
{
    // A DbError gives its own message; any other exception gives its what() text, read as UTF-8.
    const auto *db = dynamic_cast<const DbError *>(&erro);
    MsgAviso(texto, db ? db->message() : QString::fromUtf8(erro.what()));
}

void TfrmRelatPadrao::visualizar(const bands::ReportDefinition &definicao, const bands::DataSet &dados,
                                 const bands::Variables &variaveis)
{
    const bands::PageModel paginas = bands::layoutReport(definicao, dados, variaveis);
    // The preview is titled with the window title trimmed, so a leading blank such as the one in "
    // Movimento de Abastecimento" does not show.
    bands::BandPreview preview(paginas, windowTitle().trimmed(), this);
    dialogs().exec(preview);
}

bool TfrmRelatPadrao::eventFilter(QObject *watched, QEvent *event)
{
    // Tabbing from the last selection field to the buttons leaves that field as tabbing between
    // fields does: a code typed there is looked up.
    if (event->type() == QEvent::FocusIn && (watched == m_btnImprimir || watched == m_btnFechar)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab and Shift+Tab arrivals rerun the look-ups; other focus changes do not.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            registry::guardAction([this] { codigosValidos(camposDeCodigo()); });
    }
    // The event is always passed on, so the focus change itself is never stopped.
    return QDialog::eventFilter(watched, event);
}

} // namespace zedera::reports
