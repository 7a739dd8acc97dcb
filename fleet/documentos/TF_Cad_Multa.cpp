#include "fleet/documentos/TF_Cad_Multa.h"

#include "fleet/documentos/MultaImpressao.h"
#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

const QString kVeic = QStringLiteral("t_veic");
const QString kModVeic = QStringLiteral("t_mod_veic");
const QString kPertence = QStringLiteral("t_pertence");
const QString kMotorista = QStringLiteral("t_motorista");
const QString kNomeMotorista = QStringLiteral("t_nome_motorista");
const QString kApelidoMotorista = QStringLiteral("t_apelido_motorista");
const QString kData = QStringLiteral("t_data");
const QString kDtPgto = QStringLiteral("t_dt_pgto");

const QString kVeiculoNaoCadastrado = QStringLiteral("Número do veículo não está cadastrado.");
const QString kMotoristaNaoCadastrado = QStringLiteral("Código do motorista não está cadastrado.");

} // namespace

TF_Cad_Multa::TF_Cad_Multa(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, nullptr, parent)
{
    resize(900, 560);
    // F3 (and every record shown) starts from no vehicle: only entering the driver fixes one.
    connect(&panel(), &RegistryEditPanel::cleared, this, [this] {
        m_veiculo = 0;
        m_motoristaDevolvido = false;
    });
}

TF_Cad_Multa::~TF_Cad_Multa() = default;

std::optional<qint64> TF_Cad_Multa::vehicleOf(const QString &numero) const
{
    Query q(connection(), QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
    q.bind(QStringLiteral(":p_nro"), numero).exec();
    if (!q.next())
        return std::nullopt;
    return q.integer(QStringLiteral("ve_cod"));
}

bool TF_Cad_Multa::recusar(const QString &message, const QString &field)
{
    dialogs().information(message, titulo());
    QWidget *w = panel().field(field);
    // The driver a check refused stays for the clerk to correct: the focus put back on it is no
    // entering the field, which would propose the vehicle's driver in its place.
    if (field == kMotorista && !w->hasFocus())
        m_motoristaDevolvido = true;
    w->setFocus();
    return false;
}

bool TF_Cad_Multa::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the date looks the driver up; only the user moving on does, never the focus coming
    // back when a box or the calendar closes over the date.
    if (event->type() == QEvent::FocusIn && watched == panel().field(kData) && modo() != u'N'
        && movedOn(static_cast<QFocusEvent *>(event)))
        guardAction([this] { motoristaMostrado(); });
    return RegistryWindow::eventFilter(watched, event);
}

bool TF_Cad_Multa::motoristaMostrado()
{
    RegistryEditPanel &p = panel();
    const QString code = p.value(kMotorista);
    if (code.isEmpty())
        return true;
    Query q(connection(), QStringLiteral("select mo_nome, mo_apelido from vkl_motoristas where mo_cod = :p_cod"));
    q.bind(QStringLiteral(":p_cod"), code.toLongLong()).exec();
    if (!q.next()) {
        p.setFieldValue(kNomeMotorista, QString());
        p.setFieldValue(kApelidoMotorista, QString());
        return recusar(kMotoristaNaoCadastrado, kMotorista);
    }
    p.setFieldValue(kNomeMotorista, q.text(QStringLiteral("mo_nome")));
    p.setFieldValue(kApelidoMotorista, q.text(QStringLiteral("mo_apelido")));
    return true;
}

bool TF_Cad_Multa::prepararChave(QWidget *field)
{
    Q_UNUSED(field);
    if (std::exchange(m_motoristaDevolvido, false))
        return false; // a check put the focus back: the key was tested as the clerk first came in
    RegistryEditPanel &p = panel();
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return true; // nothing names a vehicle yet: the number is allocated at saving
    // The vehicle with its default driver: a vehicle whose default driver is missing is refused
    // as the vehicle itself would be.
    Query q(connection(), QStringLiteral("select ve_cod, ve_modelo, ve_pertence, ve_motorista_padrao, mo_nome, mo_apelido from "
                                         "vkl_veiculos, vkl_motoristas where ve_nro = :p_cod and ve_motorista_padrao = mo_cod"));
    q.bind(QStringLiteral(":p_cod"), numero).exec();
    if (!q.next()) {
        m_veiculo = 0;
        p.setFieldValue(kModVeic, QString());
        p.setFieldValue(kPertence, QString());
        dialogs().information(kVeiculoNaoCadastrado, titulo());
        p.field(kVeic)->setFocus();
        return false;
    }
    m_veiculo = q.integer(QStringLiteral("ve_cod"));
    p.setFieldValue(kModVeic, q.text(QStringLiteral("ve_modelo")));
    p.setFieldValue(kPertence, q.value(QStringLiteral("ve_pertence")));
    p.setFieldValue(kMotorista, q.value(QStringLiteral("ve_motorista_padrao")));
    p.setFieldValue(kNomeMotorista, q.text(QStringLiteral("mo_nome")));
    p.setFieldValue(kApelidoMotorista, q.text(QStringLiteral("mo_apelido")));
    return true;
}

bool TF_Cad_Multa::validarAntes()
{
    RegistryEditPanel &p = panel();
    auto refuse = [this](const QString &message, const QString &focus) { return recusar(message, focus); };
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return refuse(QStringLiteral("Número do veículo deve ser informado."), kVeic);
    Query veiculo(connection(), QStringLiteral("select ve_nro from vkl_veiculos where ve_nro = :p_cod"));
    veiculo.bind(QStringLiteral(":p_cod"), numero).exec();
    if (!veiculo.next())
        return refuse(kVeiculoNaoCadastrado, kVeic);
    const QString motorista = p.value(kMotorista);
    if (motorista.isEmpty())
        return refuse(QStringLiteral("Código do motorista deve ser informado."), kMotorista);
    Query driver(connection(), QStringLiteral("select mo_cod from vkl_motoristas where mo_cod = :p_cod"));
    driver.bind(QStringLiteral(":p_cod"), motorista.toLongLong()).exec();
    if (!driver.next())
        return refuse(kMotoristaNaoCadastrado, kMotorista);
    auto *data = static_cast<DateEdit *>(p.field(kData));
    if (data->isBlank() || !data->date().isValid())
        return refuse(QStringLiteral("Data da multa está incorreta ou sem preencher."), kData);
    auto *pagto = static_cast<DateEdit *>(p.field(kDtPgto));
    if (!pagto->isBlank() && !pagto->date().isValid())
        return refuse(QStringLiteral("Data de pagamento está incorreta."), kDtPgto);
    return true;
}

bool TF_Cad_Multa::validarDadosExtra()
{
    if (modo() != u'I')
        return true;
    // The number typed was tested against the vehicle shown as the focus entered the driver. The
    // insert stores the vehicle t_veic shows now and numbers within it: a number that vehicle
    // already holds, or one above its highest, gives way to the next free one, so a fine is never
    // numbered against another vehicle than its own.
    auto *seq = panel().codeEdit();
    const QString typed = seq->text().trimmed();
    if (typed.isEmpty())
        return true;
    const std::optional<qint64> veiculo = vehicleOf(panel().value(kVeic));
    if (!veiculo)
        return true; // validarAntes has refused it already
    const Bindings key{{QStringLiteral(":p_seq"), typed.toLongLong()}, {QStringLiteral(":p_veic"), *veiculo}};
    Query exists(connection(), descriptor().key.exists);
    bindParameters(exists, key);
    exists.exec();
    Query highest(connection(), descriptor().key.highest);
    bindParameters(highest, key);
    const std::optional<qint64> ultimo = scalarInteger(highest);
    if (exists.next() || !ultimo || *ultimo < typed.toLongLong())
        seq->clear();
    return true;
}

void TF_Cad_Multa::imprimir()
{
    if (listModel().rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    auto *printer = findChild<TextPrinter *>(QStringLiteral("Impr_Multa"));
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(QStringLiteral("Impr_Multa"));
    }
    MultaImpressao job(*printer, environment());
    // After printing the list stands on its last row; a cancelled set-up leaves it as it was.
    if (job.imprimir(listModel()))
        locateKey(rowKey(listModel().row(listModel().rowCount() - 1)));
}

} // namespace zedera::fleet
