/*
 * Builds the common report dialog and runs printing. The dialog holds a selection panel made from
 * the descriptor's fields, a progress label and the print and close buttons. imprimir() calls the
 * derived report's verificar(), then ler() under a progress indicator. It then opens the printer,
 * asks for its set-up and, if confirmed, lets compor() lay the pages out in a PageFrame whose
 * heading callback is cabecalho(). The spreadsheet filled during compor() is what the preview's
 * save action writes. Free helpers build the shared selection fields, and protected readers return
 * the panel's values as dates, text or looked-up codes.
 */
#include "reports/framework/ReportWindow.h"

#include "reports/framework/ReportSheet.h"

#include "fleet/veiculos/VehicleNumberField.h"
#include "registry/framework/Guard.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zedera::reports {

namespace {

// The selection as a descriptor the framework's panel is built from: fields only, no record.
registry::RegistryDescriptor selectionOf(const ReportDescriptor &d)
{
    registry::RegistryDescriptor r;
    r.className = d.className;
    r.caption = d.caption;
    r.transaction = registry::Transaction::Transacao;
    r.codeField = QString();
    r.codeTyped = false;
    r.fields = d.fields;
    r.panelColumns = d.panelColumns;
    return r;
}

// "Processando Relatório" and the hourglass while a report is read and laid out; both go when it
// is done, however it ends.
class Progress {
public:
    explicit Progress(QLabel *label) : m_label(label)
    {
        m_label->setText(QStringLiteral("Processando Relatório"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // repaint() draws the label at once, because reading the rows blocks the event loop until
        // it returns.
        m_label->repaint();
    }
    // Because it is a destructor, the cursor and label are restored on every exit from imprimir(),
    // including its early returns.
    ~Progress()
    {
        QApplication::restoreOverrideCursor();
        m_label->clear();
    }
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

private:
    QLabel *m_label;
};

} // namespace

QList<registry::FieldSpec> periodFields(const QString &start, const QString &end)
{
    return {{.name = start, .label = QStringLiteral("Período"), .kind = registry::FieldKind::Date},
            {.name = end, .label = QStringLiteral("A"), .kind = registry::FieldKind::Date, .beside = true}};
}

registry::FieldSpec vehicleField(const QString &name, const QString &label, const QString &unregistered)
{
    return fleet::vehicleNumberField(name, label, unregistered);
}

registry::FieldSpec codeField(const QString &name, const QString &label, const QString &unregistered,
                              const QString &check, registry::Picker picker)
{
    // Typed codes are limited to six characters. The check statement and picker come from the
    // caller.
    return {.name = name, .label = label, .kind = registry::FieldKind::Lookup, .maxLength = 6,
            .lookup = {.unregisteredMessage = unregistered, .checkStatement = check, .picker = std::move(picker)}};
}

ReportWindow::ReportWindow(ReportDescriptor descriptor, const registry::RegistryEnvironment &environment,
                           QWidget *parent)
    : QDialog(parent), m_descriptor(std::move(descriptor)), m_env(environment)
{
    setObjectName(m_descriptor.className);
    setWindowTitle(m_descriptor.caption);

    m_printer = new TextPrinter(this);
    m_printer->setObjectName(QStringLiteral("Impr"));
    m_printer->setTamanhoQteColunas(m_descriptor.columns);
    m_printer->setFonteTamanhoPadrao(m_descriptor.pitch);
    m_printer->setPreviewZoom(m_descriptor.zoom);
    // The action saves whatever m_sheet holds when it is clicked, which is the lines compor()
    // added during the last imprimir().
    m_printer->setPreviewActions({{QStringLiteral("b_salvar_planilha"), QStringLiteral("Salvar p&lanilha"),
                                   [this](QWidget *preview) { return saveSheet(m_sheet, preview, m_env.titulo); }}});

    m_selection = new registry::RegistryEditPanel(selectionOf(m_descriptor), m_env, this);
    m_selection->setObjectName(QStringLiteral("pn_selecao"));
    // Only fields listed in the descriptor get an item index here; the others keep the panel's
    // default.
    for (const auto &[field, item] : m_descriptor.initialItems)
        m_selection->setItemIndex(field, item);

    m_andamento = new QLabel(this);
    m_andamento->setObjectName(QStringLiteral("lb_andamento"));
    QPushButton *print = namedButton(this, QStringLiteral("b_imprimir"), QStringLiteral("&Imprimir"));
    QPushButton *close = namedButton(this, QStringLiteral("b_fechar_pesq"), QStringLiteral("&Fechar"));
    connect(print, &QPushButton::clicked, this, [this] { registry::guardAction([this] { imprimir(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    if (!m_descriptor.panelCaption.isEmpty()) {
        auto *caption = new QLabel(m_descriptor.panelCaption, this);
        caption->setObjectName(QStringLiteral("lb_titulo"));
        caption->setAlignment(Qt::AlignCenter);
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        layout->addWidget(caption);
    }
    layout->addWidget(m_selection);
    layout->addWidget(m_andamento);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    enterActsAsTab(this);
}

ReportWindow::~ReportWindow() = default;

bool ReportWindow::imprimir()
{
    if (!verificar())
        return false;
    // The progress indicator appears only after the checks pass, so a refusal message is shown
    // without the hourglass.
    Progress progress(m_andamento);
    if (!ler())
        return false;
    // The sheet is emptied only after ler() succeeds. A cancelled set-up therefore leaves it
    // empty, while a failed read leaves the previous report's lines in place.
    m_sheet.clear();
    m_sheet.setTitle(m_descriptor.sheetTitle);
    PageFooter footer;
    footer.exercicio = m_env.exercicio;
    footer.now = m_now;
    PageFrame frame(*m_printer, footer,
                    [this](TextPrinter &printer, int pagina) { return cabecalho(printer, pagina); });
    m_printer->Abrir();
    const bool confirmed = m_printer->Setup();
    if (confirmed)
        compor(frame, m_sheet);
    // Fechar() runs whether or not the set-up was confirmed, matching Abrir().
    m_printer->Fechar();
    return confirmed;
}

bool ReportWindow::checkPeriod(const QString &start, const QString &end) const
{
    // date() is invalid both for a blank field and for a field that is not a DateEdit, so both are
    // refused.
    if (!date(start).isValid())
        return refuse(QStringLiteral("A data inicial deve ser informada corretamente."), start);
    if (!date(end).isValid())
        return refuse(QStringLiteral("A data final deve ser informada corretamente."), end);
    return true;
}

bool ReportWindow::refuse(const QString &message, const QString &field) const
{
    dialogs().information(message, m_env.titulo);
    // Focus moves only when the panel has a widget by that name; the message is shown either way.
    if (QWidget *w = m_selection->field(field))
        w->setFocus();
    return false;
}

void ReportWindow::printTitles(TextPrinter &printer, const QList<TitleLine> &further) const
{
    QList<TitleLine> lines{{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                           {3, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), true}};
    // The caller's titles follow rows 2 and 3 and are all centred on centre().
    lines << further;
    zedera::printTitles(printer, centre(), lines);
}

QDate ReportWindow::date(const QString &field) const
{
    auto *edit = qobject_cast<DateEdit *>(m_selection->field(field));
    return edit ? edit->date() : QDate();
}

QString ReportWindow::text(const QString &field) const
{
    return m_selection->value(field);
}

qint64 ReportWindow::code(const QString &field) const
{
    // The field is found by name among the descriptor's fields. A name not listed, or a blank
    // field, gives 0 without a query. Otherwise the field's check statement runs with its
    // parameter bound to the panel's value, and a missing result also gives 0.
    for (const registry::FieldSpec &f : m_descriptor.fields) {
        if (f.name != field)
            continue;
        if (text(field).isEmpty())
            return 0;
        Query q(transacao(), f.lookup.checkStatement);
        q.bind(f.lookup.param, m_selection->boundValue(field));
        return scalarInteger(q).value_or(0);
    }
    return 0;
}

} // namespace zedera::reports
