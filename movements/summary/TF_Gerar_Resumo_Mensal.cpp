/*
 * A selection window that generates one month's summary from the interactive system. Month, year
 * and an optional fleet number are checked against the session's exercise year and the vehicle
 * registry, then generateMonthlySummary runs on the session transaction under an hourglass cursor.
 * Step captions appear in the progress panel, and each movement that could not be counted appears
 * in an information dialog. After a run the fields move on to the next month, and a focus filter
 * on the generate button shows the vehicle's model when the user tabs onto it.
 */
#include "movements/summary/TF_Gerar_Resumo_Mensal.h"

#include "movements/summary/MonthlySummary.h"

#include "fleet/veiculos/VehicleNumberField.h"
#include "registry/framework/Guard.h"
#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace zedera::movements {

namespace {

const QString kUnregistered = QStringLiteral("Número do veículo informado não está cadastrado.");

// The hourglass while the month is generated; the normal cursor again however it ends.
class Hourglass {
public:
    // Kept on the stack around the generation, so the destructor restores the cursor even when the
    // generation throws; copying is deleted so that one override is restored only once.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// The fleet number, typed or picked from the vehicle registry; a vehicle picked leaves the user on
// "&Gerar", once the panel has shown its model.
registry::FieldSpec vehicle()
{
    registry::FieldSpec f = fleet::vehicleNumberField(QStringLiteral("t_veic"), QStringLiteral("Número veículo"),
                                                      kUnregistered, QStringLiteral("t_modelo"), kUnregistered);
    // The registry's own picker is captured and wrapped; an empty first value, as when nothing is
    // picked, leaves the focus where it is.
    f.lookup.picker = [pick = f.lookup.picker](QWidget *window, const registry::RegistryEnvironment &environment) {
        const QStringList picked = pick(window, environment);
        if (!picked.value(0).isEmpty() && window)
            QTimer::singleShot(0, window, [window] {
                if (auto *gerar = window->findChild<QPushButton *>(QStringLiteral("b_gerar")))
                    gerar->setFocus();
            });
        return picked;
    };
    return f;
}

} // namespace

registry::SelectionDescriptor TF_Gerar_Resumo_Mensal::describe()
{
    using registry::FieldKind;
    // Month takes up to two digits and year up to four, neither of them negative; the range checks
    // are in verificar.
    return {.className = QStringLiteral("TF_Gerar_Resumo_Mensal"),
            .caption = QStringLiteral("G.K - Gerar resumo mensal"),
            .fields = {{.name = QStringLiteral("t_mes"), .label = QStringLiteral("Mês"), .kind = FieldKind::Integer,
                        .maxLength = 2, .format = QStringLiteral("#0"), .allowNegative = false},
                       {.name = QStringLiteral("t_ano"), .label = QStringLiteral("Ano"), .kind = FieldKind::Integer,
                        .maxLength = 4, .format = QStringLiteral("###0"), .allowNegative = false},
                       vehicle(),
                       {.name = QStringLiteral("t_modelo"), .label = QStringLiteral("Modelo"),
                        .kind = FieldKind::Display}}};
}

TF_Gerar_Resumo_Mensal::TF_Gerar_Resumo_Mensal(const registry::RegistryEnvironment &environment, QWidget *parent)
    : SelectionWindow(describe(), environment, parent)
{
    m_progresso = new QLabel(this);
    m_progresso->setObjectName(QStringLiteral("pn_progresso"));
    m_progresso->setFrameShape(QFrame::Panel);
    m_progresso->setFrameShadow(QFrame::Sunken);
    m_progresso->setAlignment(Qt::AlignCenter);
    m_progresso->setMinimumHeight(m_progresso->fontMetrics().height() * 2);
    addPart(m_progresso);
    m_gerar = addButton(QStringLiteral("b_gerar"), QStringLiteral("&Gerar"), [this] { gerar(); });
    addButton(QStringLiteral("b_fechar"), QStringLiteral("&Fechar"), [this] { reject(); });
    finish();
    // The filter is installed once the window is finished, and m_gerar is kept so that eventFilter
    // can recognise the button.
    m_gerar->installEventFilter(this);
}

bool TF_Gerar_Resumo_Mensal::eventFilter(QObject *watched, QEvent *event)
{
    // Arriving on "&Gerar" from the keyboard with a number typed shows the vehicle's model, or sends
    // the user back. A click goes straight to the generation, whose own check tells the same.
    const auto arrivedByKey = [event] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    };
    // The type check comes first, so the cast to QFocusEvent in arrivedByKey runs only on a
    // focus-in event.
    if (watched == m_gerar && event->type() == QEvent::FocusIn && arrivedByKey()
        && !text(QStringLiteral("t_veic")).isEmpty())
        registry::guardAction([this] { selection().lookUp(QStringLiteral("t_veic")); });
    // Every event, whether looked up or not, still goes on to the base class.
    return SelectionWindow::eventFilter(watched, event);
}

bool TF_Gerar_Resumo_Mensal::verificar(qint64 *veic)
{
    const qint64 mes = integer(QStringLiteral("t_mes"));
    const qint64 ano = integer(QStringLiteral("t_ano"));
    const int exercicio = environment().exercicio;
    // The checks run in order and stop at the first failure, with focus on the field at fault.
    // Example: with exercise year 2026, the year 2027 is refused and 2025 asks whether to go on.
    if (mes == 0)
        return refuse(QStringLiteral("Mês deve ser informado."), QStringLiteral("t_mes"));
    if (mes > 12)
        return refuse(QStringLiteral("Mês informado inválido."), QStringLiteral("t_mes"));
    if (ano == 0)
        return refuse(QStringLiteral("Ano deve ser informado."), QStringLiteral("t_ano"));
    if (ano < 1900)
        return refuse(QStringLiteral("Ano informado inválido."), QStringLiteral("t_ano"));
    if (ano > exercicio)
        return refuse(QStringLiteral("Ano informado esta maior que o exercício informado na entrada do sistema."),
                      QStringLiteral("t_ano"));
    if (ano < exercicio
        && !dialogs().question(QStringLiteral("Ano informado esta menor que o exercício informado na entrada do "
                                              "sistema.\r\rDeseja continuar assim mesmo."),
                               false, environment().titulo)) {
        field(QStringLiteral("t_ano"))->setFocus();
        return false;
    }
    *veic = 0;
    // An empty number leaves veic at 0, which generates every vehicle; a number is looked up in
    // the session transaction.
    const QString nro = text(QStringLiteral("t_veic"));
    if (!nro.isEmpty()) {
        Query q(*environment().transacao, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
        q.bind(QStringLiteral(":p_nro"), nro);
        const auto found = scalarInteger(q);
        if (!found)
            return refuse(kUnregistered, QStringLiteral("t_veic"));
        *veic = *found;
    }
    return true;
}

bool TF_Gerar_Resumo_Mensal::gerar()
{
    qint64 veic = 0;
    if (!verificar(&veic))
        return false;
    const int mes = int(integer(QStringLiteral("t_mes")));
    const int ano = int(integer(QStringLiteral("t_ano")));
    SummaryObserver observer;
    observer.step = [this](const QString &caption) {
        m_progresso->setText(caption);
        // repaint draws the caption at once, since the generation keeps the event loop from
        // painting until it returns.
        m_progresso->repaint();
    };
    observer.problem = [this](const QString &message) { dialogs().information(message, environment().titulo); };
    {
        // The inner scope ends the hourglass before the success text is set; a DbError from the
        // generation passes out of gerar and leaves the fields unchanged.
        Hourglass hourglass;
        generateMonthlySummary(*environment().transacao, {ano, mes, veic}, observer);
    }
    m_progresso->setText(QStringLiteral("Resumo gerado."));
    // The next month, so that consecutive months are generated by pressing "&Gerar" again.
    selection().setFieldValue(QStringLiteral("t_mes"), mes == 12 ? 1 : mes + 1);
    selection().setFieldValue(QStringLiteral("t_ano"), mes == 12 ? ano + 1 : ano);
    field(QStringLiteral("t_mes"))->setFocus();
    return true;
}

} // namespace zedera::movements
