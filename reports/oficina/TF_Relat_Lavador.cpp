/*
 * Builds and checks the selection window for the lubrication-control report that RelatLavador
 * prints. describe() lays out a range of sequence number, year and complement, a period, lookups
 * for vehicle, product and driver, and two radio groups; each lookup has a Display field beside it
 * for the description. The constructor hands that layout to RelatWindow. verificar() refreshes the
 * descriptions and checks the entries, filling a blank complement with "A". selecao() copies the
 * panel's values, and the texts it shows, into a LavadorSelecao.
 */
#include "reports/oficina/TF_Relat_Lavador.h"

#include "fleet/veiculos/TF_Cad_Veic.h"

#include "registry/cadastros/SimpleRegistries.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/RegistryWindow.h"

#include "platform/widgets/DateEdit.h"

#include <QLineEdit>

#include <algorithm>

namespace zedera::reports {

using namespace zedera::registry;

// Fields marked beside sit next to the field before them, and each lookup names the Display field
// that holds its description. Only the vehicle lookup sets its parameter name explicitly and turns
// digitsOnly off.
ReportDescriptor TF_Relat_Lavador::describe()
{
    using K = FieldKind;
    return {
        .className = "TF_Relat_Lavador",
        .caption = "G.K - Controle do Lavador",
        .fields =
            {
                {.name = "t_seq_ini", .label = "Seq. Nro - Ano - Compl.", .kind = K::Integer, .format = "0",
                 .allowNegative = false},
                {.name = "t_ano_ini", .kind = K::Integer, .maxLength = 4, .format = "0", .allowNegative = false,
                 .beside = true},
                {.name = "t_compl_ini", .maxLength = 1, .beside = true},
                {.name = "t_seq_fin", .label = "A", .kind = K::Integer, .format = "0", .allowNegative = false},
                {.name = "t_ano_fin", .kind = K::Integer, .maxLength = 4, .format = "0", .allowNegative = false,
                 .beside = true},
                {.name = "t_compl_fin", .maxLength = 1, .beside = true},
                {.name = "t_dt_ini", .label = "Período", .kind = K::Date},
                {.name = "t_dt_fin", .label = "A", .kind = K::Date},
                {.name = "t_veic", .label = "Veículo", .kind = K::Lookup, .maxLength = 7, .digitsOnly = false,
                 .lookup = {.statement = "select ve_modelo from vkl_veiculos where ve_nro = :p_nro",
                            .param = ":p_nro",
                            .descriptionField = "t_mod_veic",
                            .absentMessage = "Número do veículo não está cadastrado.",
                            .picker = &fleet::TF_Cad_Veic::escolherNumero}},
                {.name = "t_mod_veic", .kind = K::Display, .beside = true},
                {.name = "t_prod", .label = "Produto", .kind = K::Lookup, .maxLength = 6,
                 .lookup = {.statement = "select tb_descr from vkl_tabela where tb_cod = :p_cod",
                            .descriptionField = "t_descr_prod",
                            .absentMessage = "Código do produto não está cadastrado.",
                            .picker = &pickFromRegistry<TF_Cad_Tabela>}},
                {.name = "t_descr_prod", .kind = K::Display, .beside = true},
                {.name = "t_mot", .label = "Motorista", .kind = K::Lookup, .maxLength = 7,
                 .lookup = {.statement = "select mo_nome from vkl_motoristas where mo_cod = :p_cod",
                            .descriptionField = "t_nome_mot",
                            .absentMessage = "Código do motorista não está cadastrado.",
                            .picker = &pickFromRegistry<TF_Cad_Motorista>}},
                {.name = "t_nome_mot", .kind = K::Display, .beside = true},
                {.name = "t_ordenar", .label = " Ordenar ", .kind = K::Radio, .items = LavadorSelecao::ordenarItens()},
                {.name = "t_tp_prod", .label = " Tipo de Produto ", .kind = K::Radio,
                 .items = LavadorSelecao::tipoProdutoItens(), .radioColumns = 2},
            },
        .panelColumns = 2,
        .columns = 130,
        .pitch = TextPitch::S17cpp,
        .sheetTitle = "Controle de Lubrificação",
    };
}

// The second argument pairs the message for an empty result with t_seq_ini, the first field of the
// panel.
TF_Relat_Lavador::TF_Relat_Lavador(const RegistryEnvironment &environment, QWidget *parent)
    : RelatWindow(describe(), environment, {QStringLiteral("Nenhum registro econtrado nestas condições."), QStringLiteral("t_seq_ini")}, parent)
{
}

TF_Relat_Lavador::~TF_Relat_Lavador() = default;

// Numbers come from the panel's integer values and texts from what the fields display, so the page
// heading repeats what the clerk saw.
LavadorSelecao TF_Relat_Lavador::selecao() const
{
    const RegistryEditPanel &p = selection();
    // A field whose widget is not a QLineEdit yields an empty text.
    auto shown = [&](const char *field) {
        auto *edit = qobject_cast<QLineEdit *>(p.field(QString::fromLatin1(field)));
        return edit ? edit->displayText() : QString();
    };
    LavadorSelecao s;
    s.seqIni = p.integer(QStringLiteral("t_seq_ini"));
    s.anoIni = p.integer(QStringLiteral("t_ano_ini"));
    s.complIni = text(QStringLiteral("t_compl_ini"));
    s.seqFin = p.integer(QStringLiteral("t_seq_fin"));
    s.anoFin = p.integer(QStringLiteral("t_ano_fin"));
    s.complFin = text(QStringLiteral("t_compl_fin"));
    // A blank start date leaves both dates as default QDate values, whatever the end field holds.
    // The cast relies on t_dt_ini being declared as a Date field in describe().
    if (!qobject_cast<DateEdit *>(p.field(QStringLiteral("t_dt_ini")))->isBlank()) {
        s.dtIni = date(QStringLiteral("t_dt_ini"));
        s.dtFin = date(QStringLiteral("t_dt_fin"));
    }
    s.veic = text(QStringLiteral("t_veic"));
    s.produto = text(QStringLiteral("t_prod"));
    s.motorista = text(QStringLiteral("t_mot"));
    // A negative index, as when no item of the group is chosen, counts as the first item.
    s.ordenar = std::max(0, p.itemIndex(QStringLiteral("t_ordenar")));
    s.tipoProduto = std::max(0, p.itemIndex(QStringLiteral("t_tp_prod")));
    // The sequences are printed from their numbers, so a field read as 0 shows as "0".
    s.textoSeqIni = QString::number(s.seqIni);
    s.textoSeqFin = QString::number(s.seqFin);
    s.textoDtIni = shown("t_dt_ini");
    s.textoDtFin = shown("t_dt_fin");
    s.textoVeic = shown("t_veic");
    s.textoModVeic = shown("t_mod_veic");
    s.textoProduto = shown("t_prod");
    s.textoDescrProd = shown("t_descr_prod");
    s.textoMotorista = shown("t_mot");
    s.textoNomeMot = shown("t_nome_mot");
    return s;
}

// Each check returns at the first failing field, with refuse() naming that field.
bool TF_Relat_Lavador::verificar()
{
    // The descriptions go on the heading: looked up again, as the focus leaving each code would,
    // in case the clerk printed without leaving the field.
    if (!selection().describeAll())
        return false;
    RegistryEditPanel &p = selection();
    // The range is checked only when a start sequence is given. For example, 15 with year 24 is
    // refused because the year must be 1000 or more. 15/2024 also needs a final sequence and a
    // final year, and blank complements become "A". A final sequence given without a start is not
    // checked.
    if (p.integer(QStringLiteral("t_seq_ini")) > 0) {
        if (p.integer(QStringLiteral("t_ano_ini")) < 1000)
            return refuse(QStringLiteral("Ano inicial deve ser informado corretamente."), QStringLiteral("t_ano_ini"));
        if (text(QStringLiteral("t_compl_ini")).isEmpty())
            p.setFieldValue(QStringLiteral("t_compl_ini"), QStringLiteral("A"));
        if (p.integer(QStringLiteral("t_seq_fin")) == 0)
            return refuse(QStringLiteral("Sequência final deve ser informada também."), QStringLiteral("t_seq_fin"));
        if (p.integer(QStringLiteral("t_ano_fin")) < 1000)
            return refuse(QStringLiteral("Ano final deve ser informado corretamente."), QStringLiteral("t_ano_fin"));
        if (text(QStringLiteral("t_compl_fin")).isEmpty())
            p.setFieldValue(QStringLiteral("t_compl_fin"), QStringLiteral("A"));
    }
    auto *start = qobject_cast<DateEdit *>(p.field(QStringLiteral("t_dt_ini")));
    // Dates are checked only when the start is filled; then both the start and the end must be
    // valid.
    if (!start->isBlank()) {
        if (!start->date().isValid())
            return refuse(QStringLiteral("Data inicial está inválida."), QStringLiteral("t_dt_ini"));
        if (!date(QStringLiteral("t_dt_fin")).isValid())
            return refuse(QStringLiteral("Data final está inválida."), QStringLiteral("t_dt_fin"));
    }
    return true;
}

} // namespace zedera::reports
