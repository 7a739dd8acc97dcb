/*
 * Edits the vehicles' registration documents in a registry window. The constructor finds the
 * fleet-number, t_cod_mod and t_cga_rtb fields, restricts the plate numbers to digits, and resets
 * two choices on every clear. preencherListas fills five combos from their reference tables, and
 * it runs again each time the window becomes active. Entering t_cod_mod copies the named vehicle's
 * data in through dadosDoVeiculo. validarAntes checks the vehicle, type, fuel and contract date in
 * that order. imprimir prints with DocVeicImpressao and then locates the last printed row by its
 * vehicle code.
 */
#include "fleet/documentos/TF_Cad_Doc_Veic.h"

#include "fleet/documentos/DocVeicImpressao.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zedera::fleet {

using namespace zedera::registry;

namespace {

// Name of the field where the clerk types the vehicle's fleet number.
const QString kVeic = QStringLiteral("t_veic");
// Item index that t_importado and t_chas_regr receive whenever the panel is cleared.
constexpr int kNao = 1;

// The pick lists filled from the reference tables, with the statement that reads each.
struct ListaReferencia {
    // field is the combo's field name. sql is a statement whose first two columns become each
    // item, as "first - second".
    const char *field;
    const char *sql;
};
constexpr ListaReferencia kListas[] = {
    {"t_cor", "select * from vkl_cores"},
    {"t_carroceria", "select * from vkl_tipos_carroc"},
    {"t_especie", "select * from vkl_espec_veic"},
    {"t_restricao", "select * from vkl_restricoes"},
    {"t_categoria", "select * from vkl_categorias"},
};

} // namespace

TF_Cad_Doc_Veic::TF_Cad_Doc_Veic(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, nullptr, parent)
{
    resize(1000, 640);
    RegistryEditPanel &p = panel();
    m_veic = qobject_cast<QLineEdit *>(p.field(kVeic));
    m_codMod = p.field(QStringLiteral("t_cod_mod"));
    m_cgaRtb = p.field(QStringLiteral("t_cga_rtb"));
    // Plate numbers are digits, kept as typed (leading zeros included).
    for (const char *name : {"t_nro_placa", "t_ant_plc_n"})
        makeDigitsOnly(qobject_cast<QLineEdit *>(p.field(QLatin1String(name))), 4);
    // Every clear resets both choices to kNao. The page moves back to the first only in insert
    // mode ('I').
    connect(&p, &RegistryEditPanel::cleared, this, [this] {
        panel().setItemIndex(QStringLiteral("t_importado"), kNao);
        panel().setItemIndex(QStringLiteral("t_chas_regr"), kNao);
        // A new document starts on the first page, where its vehicle is typed.
        if (modo() == u'I')
            panel().pages()->setCurrentIndex(0);
    });
    // A document once saved is shown from its first page.
    connect(findChild<QPushButton *>(QStringLiteral("b_gravar_cad")), &QPushButton::clicked, this, [this] {
        if (modo() == u'N')
            panel().pages()->setCurrentIndex(0);
    });
    // The record shown when the list opened found the reference lists still empty.
    guardAction([this] {
        // The lists are filled before the record is shown again, so its stored values can find
        // their items in the combos.
        preencherListas();
        mostrar_registro();
    });
}

TF_Cad_Doc_Veic::~TF_Cad_Doc_Veic() = default;

// For each of the five lists, this runs the statement, rebuilds the items and then restores the
// selection according to the combo's state before the refill.
void TF_Cad_Doc_Veic::preencherListas()
{
    RegistryEditPanel &p = panel();
    for (const ListaReferencia &lista : kListas) {
        const QString name = QLatin1String(lista.field);
        auto *combo = qobject_cast<QComboBox *>(p.field(name));
        // Filled again whenever the window comes back to the front (after a picker, too): the
        // item the clerk chose stays chosen.
        const bool primeira = combo->count() == 0;
        // The selection state and the stored value are read before clear(), which empties both of
        // them.
        const bool escolhido = combo->currentIndex() >= 0;
        const QString guardado = p.value(name);
        Query q(connection(), QLatin1String(lista.sql));
        q.exec();
        QStringList itens;
        while (q.next())
            itens << q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
        // Blocks the combo's signals so the clear and refill report no change of item. The blocker
        // lasts until the end of each pass of the loop.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(itens);
        // There are three cases. A combo filled for the first time selects its first item, or none
        // if the table is empty. A combo with a choice gets its stored value back. A combo without
        // a choice stays without one.
        if (primeira)
            combo->setCurrentIndex(itens.isEmpty() ? -1 : 0);
        else if (escolhido)
            p.setFieldValue(name, guardado);
        else
            combo->setCurrentIndex(-1);
    }
}

void TF_Cad_Doc_Veic::changeEvent(QEvent *event)
{
    RegistryWindow::changeEvent(event);
    // Reacts only when the change left the window active, not when it lost activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guardAction([this] { preencherListas(); });
}

// Shows the page that holds the field before focusing it, so the focus lands on a visible page.
void TF_Cad_Doc_Veic::focar(const QString &name)
{
    QWidget *w = panel().field(name);
    panel().showPageOf(w);
    w->setFocus();
}

// Returns true without querying when no number is typed. Returns false only when no vehicle
// matches.
bool TF_Cad_Doc_Veic::dadosDoVeiculo()
{
    const QString numero = m_veic->text().trimmed();
    if (numero.isEmpty())
        return true;
    // The join with the fuel table means a vehicle whose fuel code has no row there is reported as
    // not registered.
    Query q(connection(), QStringLiteral("select ve_cod, ve_modelo, ve_marca, ve_tipo_combust, tc_descr, ve_ano_fabr, "
                                         "ve_ano_mod, ve_nro_chassi, ve_letra_placa, ve_nro_placa, ve_lotacao "
                                         "from vkl_veiculos, vkl_tipo_combust "
                                         "where ve_nro = :p_cod and ve_tipo_combust = tc_cod"));
    q.bind(QStringLiteral(":p_cod"), numero);
    q.exec();
    if (!q.next()) {
        dialogs().information(QStringLiteral("Código do veículo não está cadastrado."), titulo());
        focar(kVeic);
        return false;
    }
    // The document starts from what the vehicle registry knows of the vehicle now, also when
    // an existing document is altered.
    RegistryEditPanel &p = panel();
    // The document's code field receives the vehicle's ve_cod, not the fleet number the clerk
    // typed.
    p.setFieldValue(descriptor().codeField, q.value(QStringLiteral("ve_cod")));
    const QList<QPair<const char *, const char *>> copias{
        {"t_modelo", "ve_modelo"},         {"t_marca", "ve_marca"},       {"t_combust", "ve_tipo_combust"},
        {"t_descr_combust", "tc_descr"},   {"t_letra_placa", "ve_letra_placa"}, {"t_nro_placa", "ve_nro_placa"},
        {"t_ano_fabr", "ve_ano_fabr"},     {"t_ano_mod", "ve_ano_mod"},   {"t_qt_passag", "ve_lotacao"},
        {"t_chassi", "ve_nro_chassi"}};
    // Each pair copies a column into its field, overwriting whatever the clerk had typed there.
    for (const auto &[field, column] : copias)
        p.setFieldValue(QLatin1String(field), q.value(QLatin1String(column)));
    return true;
}

bool TF_Cad_Doc_Veic::eventFilter(QObject *watched, QEvent *event)
{
    // WA_ForceDisabled is set only when the code edit itself was disabled, not when a parent was,
    // so only that case disables m_veic.
    if (event->type() == QEvent::EnabledChange && watched == panel().codeEdit()) {
        // The vehicle is named on an insert only: a document never moves to another vehicle.
        m_veic->setEnabled(!panel().codeEdit()->testAttribute(Qt::WA_ForceDisabled));
    } else if (event->type() == QEvent::FocusIn && watched == m_codMod && isVisible()
               && movedOn(static_cast<QFocusEvent *>(event))) {
        guardAction([this] {
            // If dadosDoVeiculo returns false, it has already shown its message. The extra message
            // covers only an insert with an empty number, where dadosDoVeiculo returned true.
            if (dadosDoVeiculo() && modo() == u'I' && m_veic->text().trimmed().isEmpty()) {
                dialogs().information(QStringLiteral("Número do veículo deve ser informado."), titulo());
                focar(kVeic);
            }
        });
        // Then the framework's rule: a vehicle that has a document turns the insert into its
        // alteration.
    } else if (event->type() == QEvent::KeyPress && watched == m_cgaRtb) {
        // The last field of the first page goes on to the first of the second.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the default focus movement does not follow as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            focar(QStringLiteral("t_renavan"));
            return true;
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}

bool TF_Cad_Doc_Veic::validarAntes()
{
    RegistryEditPanel &p = panel();
    // recusa returns false so that "return recusa(...)" ends validarAntes at the first failed
    // check.
    auto recusa = [this](const QString &message, const QString &field) {
        dialogs().information(message, titulo());
        focar(field);
        return false;
    };
    // True when the statement returns at least one row for :p_cod.
    auto existe = [this](const QString &sql, const QVariant &value) {
        Query q(connection(), sql);
        q.bind(QStringLiteral(":p_cod"), value);
        q.exec();
        return q.next();
    };
    const QString numero = p.value(kVeic);
    if (numero.isEmpty())
        return recusa(QStringLiteral("Número do veículo deve ser informado."), kVeic);
    if (!existe(QStringLiteral("select ve_nro from vkl_veiculos where ve_nro = :p_cod"), numero))
        return recusa(QStringLiteral("Número do veículo não está cadastrado."), kVeic);
    const QString tipo = QStringLiteral("t_tipo");
    if (p.value(tipo).isEmpty())
        return recusa(QStringLiteral("Código do tipo de veículo deve ser informado."), tipo);
    // Emptiness is tested on p.value, while existence is queried with p.boundValue.
    if (!existe(QStringLiteral("select tvd_cod from vkl_tp_veic_doc where tvd_cod = :p_cod"), p.boundValue(tipo)))
        return recusa(QStringLiteral("Código do tipo de veículo não está cadastrado."), tipo);
    const QString combust = QStringLiteral("t_combust");
    if (p.value(combust).isEmpty())
        return recusa(QStringLiteral("Código do combustível deve ser informado."), combust);
    if (!existe(QStringLiteral("select tc_cod from vkl_tipo_combust where tc_cod = :p_cod"), p.boundValue(combust)))
        return recusa(QStringLiteral("Código do combustível não está cadastrado."), combust);
    const QString vigencia = QStringLiteral("t_dtv_contr");
    const auto *data = static_cast<const DateEdit *>(p.field(vigencia));
    // The contract date is optional: a blank date passes, and only a non-blank invalid one is
    // refused.
    if (!data->isBlank() && !data->date().isValid())
        return recusa(QStringLiteral("Data de vigência do contrato esta incorreta."), vigencia);
    return true;
}

void TF_Cad_Doc_Veic::imprimir()
{
    // An empty list shows a message and prints nothing.
    if (listModel().rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para impressão."), titulo());
        return;
    }
    // The printer is found by name among the window's children and created only once, as a child
    // of this window.
    auto *printer = findChild<TextPrinter *>(descriptor().printerName);
    if (!printer) {
        printer = new TextPrinter(this);
        printer->setObjectName(descriptor().printerName);
    }
    // The last row is located through its dv_veic column, since documents are keyed by the
    // vehicle's code.
    DocVeicImpressao job(*printer, environment());
    // After printing the list stands on its last row; a cancelled set-up leaves it as it was.
    if (job.imprimir(listModel()))
        locateCode(listModel().row(listModel().rowCount() - 1).integer(QStringLiteral("dv_veic")));
}

} // namespace zedera::fleet
