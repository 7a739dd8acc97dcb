/*
 * Edits the licensing rows in a registry window, keyed by year and fleet number, with the year
 * typed in the code edit as four digits. prepararChave runs as the key is tested: it resolves the
 * vehicle, shows its model and ownership, and requires both key values. validarAntes checks the
 * year, the vehicle and both dates in order, and fills an empty supplier with "0". On insert only,
 * validarDadosExtra resolves the vehicle through the descriptor's key part and refuses a year and
 * vehicle pair that already exists. imprimir prints the list with LicencImpressao.
 */
#include "fleet/documentos/TF_Cad_Licenc.h"

#include "fleet/documentos/LicencImpressao.h"
#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/framework/DisplayRules.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// Field names shared by the checks. kAno is read as the year, and its errors put the focus on the
// code edit.
const QString kAno = QStringLiteral("t_ano");
const QString kVeic = QStringLiteral("t_veic");
const QString kModelo = QStringLiteral("t_mod_veic");
const QString kPertence = QStringLiteral("t_pertence");
const QString kDtIni = QStringLiteral("t_dt_ini");
const QString kDtTerm = QStringLiteral("t_dt_term");
const QString kForn = QStringLiteral("t_forn");

} // namespace

TF_Cad_Licenc::TF_Cad_Licenc(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, nullptr, parent)
{
    resize(860, 560);
    // The year: four digits, in the place of the registries' code.
    QLineEdit *ano = panel().codeEdit();
    // The year is entered in the code edit, limited to four digits.
    makeDigitsOnly(ano, 4);
}

TF_Cad_Licenc::~TF_Cad_Licenc() = default;

bool TF_Cad_Licenc::mostrarVeiculo(const QString &numero)
{
    // Columns are read by position: 1 is the model, 2 the ownership.
    Query q(connection(), QStringLiteral("select ve_cod, ve_modelo, ve_pertence from vkl_veiculos where ve_nro = :p_cod"));
    bindParameters(q, {{QStringLiteral(":p_cod"), numero}});
    q.exec();
    if (!q.next())
        return false;
    panel().setFieldValue(kModelo, q.value(1));
    panel().setFieldValue(kPertence, q.value(2));
    return true;
}

bool TF_Cad_Licenc::prepararChave(QWidget *field)
{
    Q_UNUSED(field);
    RegistryEditPanel &p = panel();
    const QString numero = p.value(kVeic);
    // A typed number is resolved first, so a valid vehicle is shown even when the year is still
    // missing. For example, no year with an existing number shows the vehicle, then gives the
    // second message with the focus on the code edit.
    if (!numero.isEmpty() && !mostrarVeiculo(numero)) {
        dialogs().information(QStringLiteral("Número do veículo não está cadastrado."), titulo());
        p.field(kVeic)->setFocus();
        return false;
    }
    if (p.value(kAno).isEmpty() || numero.isEmpty()) {
        dialogs().information(QStringLiteral("Ano do licenciamento e número do veículo devem ser informados."), titulo());
        p.codeEdit()->setFocus();
        return false;
    }
    return true;
}


bool TF_Cad_Licenc::validarAntes()
{
    RegistryEditPanel &p = panel();
    // refuse shows the text, moves the focus and returns false, ending validarAntes at the first
    // failed check.
    auto refuse = [&](const char *message, QWidget *field) {
        dialogs().information(QString::fromUtf8(message), titulo());
        field->setFocus();
        return false;
    };
    const QString ano = p.value(kAno);
    if (ano.isEmpty())
        return refuse("O ano do licenciamento deve ser informado.", p.codeEdit());
    // Only the length is checked here, since the field accepts digits only: "202" is refused,
    // "2024" passes.
    if (ano.size() != 4)
        return refuse("O ano do licenciamento deve ter quatro digitos.", p.codeEdit());
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return refuse("O número do veículo deve ser informado.", p.field(kVeic));
    Query q(connection(), QStringLiteral("select ve_nro from vkl_veiculos where ve_nro = :p_cod"));
    bindParameters(q, {{QStringLiteral(":p_cod"), numero}});
    q.exec();
    if (!q.next())
        return refuse("O número do veículo não está cadastrado.", p.field(kVeic));
    // A blank date is no date, and an impossible one (31/02) is refused with the same text.
    auto *ini = static_cast<DateEdit *>(p.field(kDtIni));
    // Both dates are required: blank and invalid are refused alike.
    if (ini->isBlank() || !ini->date().isValid())
        return refuse("A data de inicio está incorreta.", ini);
    auto *term = static_cast<DateEdit *>(p.field(kDtTerm));
    if (term->isBlank() || !term->date().isValid())
        return refuse("A data do término está incorreta.", term);
    // An empty dispatcher is supplier 0, checked like any other by the field's own check.
    if (auto *forn = qobject_cast<QLineEdit *>(p.field(kForn)); forn->text().trimmed().isEmpty())
        forn->setText(QStringLiteral("0"));
    return true;
}

bool TF_Cad_Licenc::validarDadosExtra()
{
    // Only inserts can create a duplicate pair, so other modes pass.
    if (modo() != u'I')
        return true;
    // A year and vehicle already licensed: refused here with a plain message, before anything is
    // written, however the clerk reached the save (the code test runs only on entering the date).
    RegistryEditPanel &p = panel();
    // Key part 1 is the vehicle. Its resolve statement turns the fleet number into the stored
    // value through its first parameter.
    const KeyPart &veiculo = descriptor().key.parts.at(1);
    Query v(connection(), veiculo.resolve);
    bindParameters(v, {{statementParameters(veiculo.resolve).value(0), p.value(kVeic)}});
    v.exec();
    // A number that resolves to no vehicle passes this check.
    if (!v.next())
        return true;
    Query q(connection(), descriptor().key.exists);
    // The year is bound as an integer ("2024" becomes 2024), and the vehicle as the resolved value
    // under the key part's own parameter.
    bindParameters(q, {{QStringLiteral(":p_ano"), p.value(kAno).toLongLong()}, {veiculo.param, v.value(0)}});
    q.exec();
    // A row found means the pair is already licensed: the descriptor's duplicate message is shown
    // and the focus moves to the year.
    if (q.next()) {
        dialogs().information(descriptor().duplicateKeyMessage, titulo());
        p.codeEdit()->setFocus();
        return false;
    }
    return true;
}

void TF_Cad_Licenc::imprimir()
{
    if (listModel().rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    auto *printer = findChild<TextPrinter *>(descriptor().printerName);
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(descriptor().printerName);
    }
    LicencImpressao job(*printer, environment());
    // The result of printing is not used, and the list's position is left as it was.
    job.imprimir(listModel());
}

} // namespace zedera::fleet
