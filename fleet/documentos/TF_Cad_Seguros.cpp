#include "fleet/documentos/TF_Cad_Seguros.h"

#include "fleet/documentos/SeguroImpressao.h"
#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/framework/DisplayRules.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NumericEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// Object names of the fields that both the page and the window read or focus.
const QString kVeic = QStringLiteral("t_veic");
const QString kSegur = QStringLiteral("t_segur");
const QString kVrTotal = QStringLiteral("t_vr_total");

} // namespace

void SeguroPanel::show(const RegistryRow &row)
{
    // The base fills every field from the row first, so the total is computed from this row's
    // deductible and premium and not from those of the row shown before.
    RegistryEditPanel::show(row);
    showTotal();
}

void SeguroPanel::fieldEntered(QWidget *entered)
{
    // Only entering the total itself recomputes it; entering the deductible or premium does not.
    if (entered == field(kVrTotal))
        showTotal();
}

void SeguroPanel::showVehicle(const QString &modelo, const QString &pertence)
{
    setFieldValue(QStringLiteral("t_mod_veic"), modelo);
    // An empty ownership is passed as a null QVariant rather than as an empty string.
    setFieldValue(QStringLiteral("t_pertence"), pertence.isEmpty() ? QVariant() : QVariant(pertence));
}

void SeguroPanel::showTotal()
{
    // The static_cast takes for granted that each named money field is a DecimalEdit.
    auto money = [this](const QString &name) { return static_cast<DecimalEdit *>(field(name))->value(); };
    // For example, a deductible of 1000.50 and a premium of 250.00 put 1250.50 in the total.
    static_cast<DecimalEdit *>(field(kVrTotal))->setValue(money(QStringLiteral("t_vr_franq")) +
                                                          money(QStringLiteral("t_vr_premio")));
}

TF_Cad_Seguros::TF_Cad_Seguros(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, new SeguroPanel(describe(), environment), parent)
{
    resize(900, 560);
}

bool TF_Cad_Seguros::fixarVeiculo()
{
    // Both checks below refuse through this lambda, which first clears the model and ownership so
    // that a previous vehicle's data do not stay beside a number that was refused.
    RegistryEditPanel &p = panel();
    // The focus goes back first, so that the message box, when it closes, returns it there.
    auto refuse = [&](const QString &message) {
        seguro().showVehicle({}, {});
        p.field(kVeic)->setFocus();
        dialogs().information(message, titulo());
        return false;
    };
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return refuse(QStringLiteral("Número do veículo deve ser informado."));
    // Looked up by fleet number (ve_nro); only the first row returned is read.
    Query q(connection(), QStringLiteral("select ve_cod, ve_modelo, ve_pertence from vkl_veiculos where ve_nro = :p_cod"));
    bindParameters(q, {{QStringLiteral(":p_cod"), numero}});
    q.exec();
    if (!q.next())
        return refuse(QStringLiteral("Número do veículo não está cadastrado."));
    // Both texts are trimmed before they are shown.
    seguro().showVehicle(q.value(QStringLiteral("ve_modelo")).toString().trimmed(),
                         q.value(QStringLiteral("ve_pertence")).toString().trimmed());
    return true;
}

bool TF_Cad_Seguros::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only in insert or alteration mode, and only when movedOn accepts the focus event on the
    // insurer field.
    if (event->type() == QEvent::FocusIn && watched == panel().field(kSegur) && (modo() == u'I' || modo() == u'A')
        && movedOn(static_cast<QFocusEvent *>(event))) {
        // The vehicle first: a number typed for it is tested (by the framework, in mode I) only
        // once the vehicle is known.
        bool fixed = false;
        // fixed starts false, so a call that never reaches its assignment counts as a refusal.
        guardAction([&] { fixed = fixarVeiculo(); });
        if (!fixed)
            return QDialog::eventFilter(watched, event);
    }
    const bool handled = RegistryWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        focoNoVeiculo(static_cast<QKeyEvent *>(event)->key());
    return handled;
}

void TF_Cad_Seguros::keyPressEvent(QKeyEvent *event)
{
    // The key is read before the base handler runs; the check after it depends on the mode that
    // handler leaves.
    const int key = event->key();
    RegistryWindow::keyPressEvent(event);
    focoNoVeiculo(key);
}

void TF_Cad_Seguros::focoNoVeiculo(int key)
{
    // modo() is read after the key was handled, so an F3 that has just started an insert counts.
    if (key == Qt::Key_F3 && modo() == u'I')
        panel().field(kVeic)->setFocus();
}

bool TF_Cad_Seguros::validarAntes()
{
    RegistryEditPanel &p = panel();
    // Unlike fixarVeiculo, here the message comes first and the focus follows.
    auto refuse = [&](const QString &message, const QString &name) {
        dialogs().information(message, titulo());
        p.field(name)->setFocus();
        return false;
    };
    // The vehicle is checked again even though fixarVeiculo already checked it, because the fleet
    // number may have been edited after the focus entered the insurer. The same two refusals are
    // made, in different words.
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return refuse(QStringLiteral("O número do veículo deve ser informado."), kVeic);
    Query q(connection(), QStringLiteral("select ve_nro from vkl_veiculos where ve_nro = :p_cod"));
    bindParameters(q, {{QStringLiteral(":p_cod"), numero}});
    q.exec();
    if (!q.next())
        return refuse(QStringLiteral("O número do veículo não está cadastrado."), kVeic);
    // Both dates are optional; one typed must be a real day.
    const struct {
        QString field;
        QString message;
    } datas[] = {{QStringLiteral("t_dt_ini"), QStringLiteral("Data de início está inválida.")},
                 {QStringLiteral("t_dt_term"), QStringLiteral("Data de término está inválida.")}};
    // The start date is checked before the end date, and the first invalid one refuses. A blank
    // date passes; a typed 31/02 fails isValid.
    for (const auto &d : datas) {
        auto *edit = static_cast<DateEdit *>(p.field(d.field));
        if (!edit->isBlank() && !edit->date().isValid())
            return refuse(d.message, d.field);
    }
    return true;
}

bool TF_Cad_Seguros::validarDadosExtra()
{
    // The number typed for a new policy was tested against the vehicle shown when the focus
    // entered the insurer; the vehicle may have changed since. A number above the highest of the
    // vehicle saved is given up for the next free one, as it would have been then.
    if (modo() != u'I')
        return true;
    QLineEdit *seq = panel().codeEdit();
    // With no typed number there is nothing to test.
    if (seq->text().trimmed().isEmpty())
        return true;
    const KeyDescription &key = descriptor().key;
    // The second key part's resolve statement turns the fleet number into the vehicle code, and
    // the descriptor must name :p_cod in it.
    Query veiculo(connection(), key.parts.at(1).resolve);
    bindParameters(veiculo, {{QStringLiteral(":p_cod"), panel().value(kVeic)}});
    const std::optional<qint64> codigo = scalarInteger(veiculo);
    Query q(connection(), key.highest);
    // When no code was found, 0 is bound, but the query below is then never run.
    bindParameters(q, {{QStringLiteral(":p_veic"), codigo.value_or(0)}});
    const std::optional<qint64> ultimo = codigo ? scalarInteger(q) : std::nullopt;
    // A vehicle whose highest saved number is 3: a typed 9 is cleared and a typed 2 or 3 stays.
    // When ultimo is empty, the number is cleared as well.
    if (!ultimo || *ultimo < seq->text().trimmed().toLongLong())
        seq->clear();
    return true;
}

void TF_Cad_Seguros::imprimir()
{
    // An empty list only shows the message.
    if (listModel().rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    // The printer is found by its object name, so the first print creates it as a child of the
    // window and later prints reuse it.
    auto *printer = findChild<TextPrinter *>(QStringLiteral("Impr_Seg"));
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(QStringLiteral("Impr_Seg"));
    }
    SeguroImpressao job(*printer, environment());
    // After printing the list stands on its last row; a cancelled set-up leaves it as it was.
    if (job.imprimir(listModel()))
        locateKey(rowKey(listModel().row(listModel().rowCount() - 1)));
}

} // namespace zedera::fleet
