/*
 * Builds the selection window for the service-order report that RelatOrdServ prints. Company and
 * vehicle type are combo lists filled from their tables when the window opens and again each time
 * it becomes active, keeping the chosen item. Every item but the leading "." starts with a
 * four-digit code, which selecao() reads back as the company or type to select by, or -1 for ".".
 * The "one vehicle per sheet" group is shown only while the third sort order is chosen.
 * verificar() refreshes the lookup descriptions and checks the dates and the order's year, and
 * selecao() copies values and shown texts into an OrdServSelecao.
 */
#include "reports/oficina/TF_Relat_Ord_Serv.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NumericEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace zedera::reports {

using namespace zedera::registry;

namespace {

// Reads a field as the window shows it: a combo's current item, an integer field's value as a
// number, a line edit's display text, or an empty text for any other widget.
QString shown(const RegistryEditPanel &panel, const QString &field)
{
    if (auto *combo = qobject_cast<QComboBox *>(panel.field(field)))
        return combo->currentText();
    if (auto *number = qobject_cast<IntegerEdit *>(panel.field(field)))
        return QString::number(number->value());
    auto *edit = qobject_cast<QLineEdit *>(panel.field(field));
    return edit ? edit->displayText() : QString();
}

// The code at the start of an item of a list filled from a table ("0003 - OBRAS"); -1 for ".".
qint64 listCode(const RegistryEditPanel &panel, const QString &field)
{
    const QString item = shown(panel, field);
    bool ok = false;
    // fillList writes every code padded to four digits, so the first four characters hold it:
    // "0003 - OBRAS" gives 3. "." fails to convert and gives -1.
    const qint64 code = item.left(4).toLongLong(&ok);
    return ok ? code : -1;
}

} // namespace

// Both Choice lists start with only "." until fillLists() runs. The vehicle-per-sheet group starts
// on its second item, NÃO.
ReportDescriptor TF_Relat_Ord_Serv::describe()
{
    using K = FieldKind;
    return {
        .className = "TF_Relat_Ord_Serv",
        .caption = "G.K - Relatório de Ordens de Serviço",
        .fields =
            {
                {.name = "t_empr", .label = "Empresa", .kind = K::Choice, .items = {"."}, .span = 2},
                {.name = "t_ord", .label = "Nro e ano - Ord. Serviço", .kind = K::Integer, .format = "0",
                 .allowNegative = false},
                {.name = "t_ano", .kind = K::Integer, .maxLength = 4, .format = "0", .allowNegative = false,
                 .beside = true},
                {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .maxLength = 7, .digitsOnly = false,
                 .lookup = {.statement = "select ve_modelo from vkl_veiculos where ve_nro = :p_nro",
                            .param = ":p_nro",
                            .descriptionField = "t_mod_veic",
                            .absentMessage = "Número do veículo não está cadastrado.",
                            .picker = &fleet::TF_Cad_Veic::escolherNumero}},
                {.name = "t_mod_veic", .kind = K::Display, .beside = true},
                {.name = "t_tp_veic", .label = "Tipo de veículo", .kind = K::Choice, .items = {"."}},
                {.name = "t_dt_ini", .label = "Período", .kind = K::Date},
                {.name = "t_dt_fin", .label = "A", .kind = K::Date},
                {.name = "t_mot", .label = "Motorista", .kind = K::Lookup, .maxLength = 7,
                 .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                            .descriptionField = "t_nome_mot",
                            .absentMessage = "Código do motorista não está cadastrado.",
                            .picker = &pickFromRegistry<TF_Cad_Motorista>}},
                {.name = "t_nome_mot", .kind = K::Display, .beside = true},
                {.name = "t_ordenar", .label = " Ordenar ", .kind = K::Radio, .items = OrdServSelecao::ordenarItens()},
                {.name = "t_retorno", .label = " Retorno da Oficina ", .kind = K::Radio,
                 .items = OrdServSelecao::retornoItens()},
                {.name = "t_defeitos", .label = " Defeitos ", .kind = K::Radio, .items = OrdServSelecao::defeitosItens()},
                {.name = "t_tp_manut", .label = " Tipo de manutenção ", .kind = K::Radio,
                 .items = OrdServSelecao::tipoManutItens()},
                {.name = "t_impr_veic_folha", .label = " Imprimir um veículo por folha ", .kind = K::Radio,
                 .items = {"SIM", "NÃO"}, .radioColumns = 2},
            },
        .panelColumns = 2,
        .initialItems = {{"t_impr_veic_folha", 1}},
        .columns = 129,
        .pitch = TextPitch::S17cpp,
        .sheetTitle = "Ordens de Serviço",
    };
}

TF_Relat_Ord_Serv::TF_Relat_Ord_Serv(const RegistryEnvironment &environment, QWidget *parent)
    : RelatWindow(describe(), environment, {QStringLiteral("Nenhum registro encontrado nestas condições."), QStringLiteral("t_empr")}, parent)
{
    // Every radio button of the sort group re-evaluates the visibility of the vehicle-per-sheet
    // group. The call after the loop sets that visibility for the initial choice.
    for (auto *b : selection().field(QStringLiteral("t_ordenar"))->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::toggled, this, [this] { showVehiclePerSheet(); });
    showVehiclePerSheet();
    // The lists are filled once here, through guardAction, as changeEvent does.
    guardAction([this] { fillLists(); });
}

TF_Relat_Ord_Serv::~TF_Relat_Ord_Serv() = default;

void TF_Relat_Ord_Serv::showVehiclePerSheet()
{
    // The group is visible only while index 2 of t_ordenar is chosen. While hidden it keeps its
    // value, which selecao() still reads.
    selection().field(QStringLiteral("t_impr_veic_folha"))->setVisible(selection().itemIndex(QStringLiteral("t_ordenar")) == 2);
}

void TF_Relat_Ord_Serv::changeEvent(QEvent *event)
{
    // The base handler runs first. Only an activation change that leaves the window active refills
    // the lists, so each return to the window queries both tables again.
    ReportWindow::changeEvent(event);
    // Companies and vehicle types registered meanwhile (also through a picker's registry) are
    // offered as soon as the window is back in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guardAction([this] { fillLists(); });
}

void TF_Relat_Ord_Serv::fillLists()
{
    // The statement leaves out company code 0, so no company item carries code 0.
    fillList(QStringLiteral("t_empr"), QStringLiteral("select * from vkl_empr_usu where eu_cod > 0 order by eu_nome"),
             QStringLiteral("eu_cod"), QStringLiteral("eu_nome"));
    fillList(QStringLiteral("t_tp_veic"), QStringLiteral("select * from vkl_tipo_veic order by tv_descr"),
             QStringLiteral("tv_cod"), QStringLiteral("tv_descr"));
}

void TF_Relat_Ord_Serv::fillList(const QString &field, const QString &statement, const QString &code, const QString &name)
{
    auto *combo = qobject_cast<QComboBox *>(selection().field(field));
    // The text, not the index, is remembered, since the refill can move the item or remove it.
    const QString chosen = combo->currentText();
    QStringList items{QStringLiteral(".")};
    Query q(transacao(), statement);
    q.exec();
    // Each row becomes its code padded with zeros to four digits, a dash and the name: code 3 and
    // OBRAS give "0003 - OBRAS".
    while (q.next())
        items << QStringLiteral("%1").arg(q.integer(code), 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + q.text(name);
    // Signals are blocked while the combo is cleared and filled, so its listeners do not see the
    // intermediate changes.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    // The clerk's choice stays while the list still offers it: a report printed after a picker
    // closed must select what the clerk chose, not every company.
    combo->setCurrentIndex(std::max(0, int(items.indexOf(chosen))));
}

// The list codes, the numbers and the period become the selection's filters. The texto fields keep
// what each field displays, for the page heading.
OrdServSelecao TF_Relat_Ord_Serv::selecao() const
{
    const RegistryEditPanel &p = selection();
    OrdServSelecao s;
    s.empresa = listCode(p, QStringLiteral("t_empr"));
    s.ordem = p.integer(QStringLiteral("t_ord"));
    s.ano = p.integer(QStringLiteral("t_ano"));
    s.veic = text(QStringLiteral("t_veic"));
    s.tipoVeic = listCode(p, QStringLiteral("t_tp_veic"));
    // A blank start date means no period, whatever the end date holds.
    if (!qobject_cast<DateEdit *>(p.field(QStringLiteral("t_dt_ini")))->isBlank()) {
        s.dtIni = date(QStringLiteral("t_dt_ini"));
        s.dtFin = date(QStringLiteral("t_dt_fin"));
    }
    s.motorista = text(QStringLiteral("t_mot"));
    s.ordenar = std::max(0, p.itemIndex(QStringLiteral("t_ordenar")));
    s.retorno = std::max(0, p.itemIndex(QStringLiteral("t_retorno")));
    s.defeitos = std::max(0, p.itemIndex(QStringLiteral("t_defeitos")));
    s.tipoManut = std::max(0, p.itemIndex(QStringLiteral("t_tp_manut")));
    // Index 0 is SIM; any other index, including none chosen, gives false.
    s.veiculoPorFolha = p.itemIndex(QStringLiteral("t_impr_veic_folha")) == 0;
    s.textoEmpresa = shown(p, QStringLiteral("t_empr"));
    s.textoVeic = shown(p, QStringLiteral("t_veic"));
    s.textoModVeic = shown(p, QStringLiteral("t_mod_veic"));
    s.textoTipoVeic = shown(p, QStringLiteral("t_tp_veic"));
    s.textoDtIni = shown(p, QStringLiteral("t_dt_ini"));
    s.textoDtFin = shown(p, QStringLiteral("t_dt_fin"));
    s.textoMotorista = shown(p, QStringLiteral("t_mot"));
    s.textoNomeMot = shown(p, QStringLiteral("t_nome_mot"));
    s.textoOrdem = shown(p, QStringLiteral("t_ord"));
    s.textoAno = shown(p, QStringLiteral("t_ano"));
    return s;
}

// Stops at the first refusal, which names the field concerned.
bool TF_Relat_Ord_Serv::verificar()
{
    // The vehicle's model and the driver's name go on the heading: looked up again, as the focus
    // leaving them would, in case the clerk printed without leaving the field.
    if (!selection().describeAll())
        return false;
    auto *start = qobject_cast<DateEdit *>(selection().field(QStringLiteral("t_dt_ini")));
    if (!start->isBlank()) {
        if (!start->date().isValid())
            return refuse(QStringLiteral("Data inicial está inválida."), QStringLiteral("t_dt_ini"));
        if (!date(QStringLiteral("t_dt_fin")).isValid())
            return refuse(QStringLiteral("Data final está inválida."), QStringLiteral("t_dt_fin"));
    }
    // An order number needs a year of at least 1000: 12 with year 24 is refused and 12 with 2024
    // passes. A year given without a number is not checked.
    if (selection().integer(QStringLiteral("t_ord")) > 0 && selection().integer(QStringLiteral("t_ano")) < 1000)
        return refuse(QStringLiteral("Ano da ordem de serviço deve ser informado corretamente."), QStringLiteral("t_ano"));
    return true;
}

} // namespace zedera::reports
