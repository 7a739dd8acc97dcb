#include "fleet/veiculos/TF_Cad_Veic.h"

#include "fleet/veiculos/VeiculoImpressao.h"

#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

const QString kNumero = QStringLiteral("t_nro");
const QString kKmAtual = QStringLiteral("t_km_atual");
const QString kContrKm = QStringLiteral("t_contr_km");
constexpr int kSim = 0;
constexpr int kNao = 1;
constexpr int kEquipamentos = 2;

} // namespace

TF_Cad_Veic::TF_Cad_Veic(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, nullptr, parent)
{
    resize(1000, 640);
}

TF_Cad_Veic::~TF_Cad_Veic() = default;

QStringList TF_Cad_Veic::escolherNumero(QWidget *parent, const RegistryEnvironment &environment)
{
    TF_Cad_Veic w(environment, Opener::Window, parent);
    dialogs().exec(w);
    return {w.numeroCapturado()};
}

void TF_Cad_Veic::done(int result)
{
    // Capture leaves the row's code (the framework) and its fleet number.
    if (result == QDialog::Accepted && !codigoCapturado().isEmpty())
        m_numeroCapturado = currentRecord().text(QStringLiteral("ve_nro"));
    RegistryWindow::done(result);
}

bool TF_Cad_Veic::validarAntes()
{
    // Fleet number 0 marks the vehicle every table's row 0 refers to.
    if (modo() == u'A' && panel().value(kNumero) == u"0") {
        dialogs().information(QStringLiteral("Veículo não pode ser alterado."), titulo());
        return false;
    }
    return true;
}

bool TF_Cad_Veic::validarDadosExtra()
{
    RegistryEditPanel &p = panel();
    // Equipment never has its odometer controlled.
    if (p.itemIndex(QStringLiteral("t_pertence")) == kEquipamentos)
        p.setItemIndex(kContrKm, kNao);
    if (p.itemIndex(kContrKm) == kSim) {
        const qint64 carregado = p.shownValue(kKmAtual).toLongLong();
        if (modo() == u'A' && p.integer(kKmAtual) != carregado) {
            const bool keep = dialogs().informationQuestion(
                QStringLiteral("ATENÇÃO: A kilometragem atual foi alterada, isto pode causar problemas no controle\r"
                               "da kilometragem deste veículo.\r\rÉ realmente necessária está alteração...?"),
                false, titulo());
            if (!keep) {
                p.setFieldValue(kKmAtual, carregado);
                p.field(kKmAtual)->setFocus();
                return false;
            }
        }
        if (p.integer(QStringLiteral("t_km_virada")) == 0) {
            dialogs().information(QStringLiteral("A kilometragem de virada do Hodômetro deve ser digitada."), titulo());
            p.field(QStringLiteral("t_km_virada"))->setFocus();
            return false;
        }
    }
    // Every window finds a vehicle by its fleet number, so a new vehicle or a changed number must
    // not take one another vehicle holds. A number that older data already shares and that the
    // alteration leaves unchanged is saved as it is.
    const QString numero = p.value(kNumero);
    if (numero.isEmpty() || (modo() == u'A' && numero == p.shownValue(kNumero)))
        return true;
    Query q(connection(), QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
    bindParameters(q, {{QStringLiteral(":p_nro"), numero}});
    q.exec();
    const std::optional<qint64> self = modo() == u'A' ? codigoEmEdicao() : std::nullopt;
    while (q.next()) {
        const qint64 other = q.integer(QStringLiteral("ve_cod"));
        if (other != self) {
            dialogs().information(QStringLiteral("Número já existe cadastrado com o código --> ") + QString::number(other),
                                  titulo());
            p.field(kNumero)->setFocus();
            return false;
        }
    }
    return true;
}

bool TF_Cad_Veic::exclusaoPermitida(bool fromSearchPage)
{
    const QString numero = fromSearchPage ? currentRecord().text(QStringLiteral("ve_nro")) : panel().value(kNumero);
    if (numero == u"0") {
        dialogs().information(QStringLiteral("Veículo não pode ser excluído."), titulo());
        return false;
    }
    return true;
}

void TF_Cad_Veic::completarInclusao(qint64 codigo, Bindings &valores)
{
    // A vehicle saved without a fleet number is known by its code.
    for (auto &[name, value] : valores) {
        if (name == u":p_nro" && value.toString().isEmpty()) {
            value = QString::number(codigo);
            panel().setFieldValue(kNumero, value);
        }
    }
}

void TF_Cad_Veic::imprimir()
{
    if (listModel().rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    auto *printer = findChild<TextPrinter *>(QStringLiteral("Impr_Veic"));
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(QStringLiteral("Impr_Veic"));
    }
    VeiculoImpressao job(*printer, environment());
    // After printing the list stands after its last row; a cancelled set-up leaves it as it was.
    if (job.imprimir(listModel()))
        locateCode(listModel().row(listModel().rowCount() - 1).integer(QStringLiteral("ve_cod")));
}

} // namespace zedera::fleet
