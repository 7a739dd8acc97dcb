/*
 * Lists one exercise year's service orders, joined with company, driver, vehicle and cause, for
 * picking one and handing back its key. Under the grid, the current order's items come from
 * OrdServItens's descriptor, bound to that row's company, year and number, with the current item's
 * description shown as a memo. The four returned columns feed empresaCapturada, anoCapturado and
 * nroCapturado, which the order window puts into its key fields.
 */
#include "workshop/ordserv/TF_Loc_Ord_Serv.h"

#include "workshop/ordserv/OrdServItens.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zedera::workshop {

using namespace zedera::registry;

namespace {

// Trimmed first, so "P " still reads PREVENTIVA; any other value reads CORRETIVA.
QString textoMotivo(const QVariant &v)
{
    return v.toString().trimmed() == u"P" ? QStringLiteral("PREVENTIVA") : QStringLiteral("CORRETIVA");
}

// The stored two-digit code indexes the list from 1: "03" gives index 2, "Mecânico e Elétrico".
// Codes out of range or not numeric give index -1 or past the end, and value() returns an empty
// string.
QString textoTipoDef(const QVariant &v)
{
    static const QStringList tipos{QStringLiteral("Mecânico"), QStringLiteral("Elétrico"),
                                   QStringLiteral("Mecânico e Elétrico")};
    return tipos.value(v.toString().trimmed().toInt() - 1);
}

} // namespace

LookupDescriptor TF_Loc_Ord_Serv::describe(int exercicio)
{
    LookupDescriptor d;
    d.className = QStringLiteral("TF_Loc_Ord_Serv");
    d.caption = QStringLiteral("G.K - Localizar Ordem de Serviço");
    d.title = QStringLiteral("L i s t a   d e   O r d e n s   d e   S e r v i ç o");
    d.help = QStringLiteral("F2 - Pesquisar   ---   F5 - Carregar exercício   ---   Enter - Captura a ordem");
    // The base ends in "order by ", and the ordering column is appended to it, os_empr at first.
    // This lists 2026's orders with company 1's first.
    d.base = QStringLiteral(
        "select vkl_ord_serv.*, eu_nome, mo_nome, mo_apelido, ve_nro, ve_modelo, cm_descr from vkl_ord_serv, "
        "vkl_empr_usu, vkl_motoristas, vkl_veiculos, vkl_causa_manut where os_ano = :p_ano and os_empr = eu_cod and "
        "os_motorista = mo_cod and os_veic = ve_cod and os_causa = cm_cod order by ");
    d.bindings = {{QStringLiteral(":p_ano"), exercicio}};
    const auto campo = [](const char *c, const char *descr, int tam, char tipo, const char *mascara, const char *ajuda) {
        return FilterField{QString::fromUtf8(c), QString::fromUtf8(descr), tam, QChar::fromLatin1(tipo),
                           QString::fromUtf8(mascara), QString::fromUtf8(ajuda)};
    };
    // Seventeen searchable fields, in pick-list order. Index 2 is os_nro, 6 is os_dt_requer and 15
    // is os_mecanico. The type letter selects how the typed value is read, and dates use the mask.
    d.fields = {
        campo("os_empr", "Cód. empresa", 6, 'I', "", "Digite o código da empresa"),
        campo("eu_nome", "Nome empresa", 40, 'C', "", "Digite o nome da empresa"),
        campo("os_nro", "Nº Ordem", 8, 'I', "", "Digite o número da ordem de serviço"),
        campo("os_motorista", "Cód. motorista", 6, 'I', "", "Digite o código do motorista"),
        campo("mo_nome", "Nome motorista", 40, 'C', "", "Digite o nome do motorista"),
        campo("mo_apelido", "Apelido motorista", 15, 'C', "", "Digite o apelido do motorista"),
        campo("os_dt_requer", "Data requerida", 10, 'D', "99/99/9999", "Digite a data requerida"),
        campo("os_veic", "Cód. veículo", 6, 'I', "", "Digite o código do veículo"),
        campo("ve_nro", "Número veículo", 6, 'C', "", "Digite o número do veículo"),
        campo("ve_modelo", "Modelo veículo", 40, 'C', "", "Digite o modelo do veículo"),
        campo("os_tipo_def", "Tipo de defeito", 2, 'C', "",
              "Digite 01 - Mecânico, 02 - Elétrico, 03 - Mecânico e Elétrico"),
        campo("os_dt_entr", "Data entrada", 10, 'D', "99/99/9999", "Digite data de entrada"),
        campo("os_dt_sai", "Data saída", 10, 'D', "99/99/9999", "Digite data de saída"),
        campo("os_causa", "Cód. causa", 6, 'I', "", "Digite o código da causa da manutenção"),
        campo("cm_descr", "Descr. causa", 40, 'C', "", "Digite a descrição da causa da manutenção"),
        campo("os_mecanico", "Mecânico", 40, 'C', "", "Digite o nome do mecânico"),
        campo("os_motivo", "Tipo de manutenção", 1, 'C', "", "Digite P - Preventiva, C - Corretiva"),
    };
    d.defaultField = 0;
    d.initialOrder = QStringLiteral("os_empr");
    const auto col = [](const char *title, const char *field, int width, DisplayRule rule = {}) {
        return GridColumn{QString::fromUtf8(title), QString::fromUtf8(field), width, std::move(rule), false};
    };
    // Twenty-three grid columns. Indices 1 and 2 hold the number and company, 13 the defect type,
    // 20 the mechanic and 21 the maintenance type. Only the defect-type and maintenance-type
    // columns pass through a display rule.
    d.columns = {
        col("Ano", "os_ano", 45), col("Número", "os_nro", 60), col("Empresa", "os_empr", 60),
        col("Nome empresa", "eu_nome", 160), col("Motorista", "os_motorista", 60), col("Nome motorista", "mo_nome", 160),
        col("Apelido motorista", "mo_apelido", 100), col("Dt. requerida", "os_dt_requer", 80),
        col("Hr. requerida", "os_hr_requer", 60), col("Veículo", "os_veic", 60), col("Número", "ve_nro", 60),
        col("Modelo veículo", "ve_modelo", 140), col("Km requerida", "os_km_requer", 80),
        col("Tipo defeito", "os_tipo_def", 120, &textoTipoDef), col("Data entrada", "os_dt_entr", 80),
        col("Data Saída", "os_dt_sai", 80), col("Hora entrada", "os_hr_entr", 60), col("Hora saída", "os_hr_sai", 60),
        col("Causa", "os_causa", 50), col("Descrição da causa", "cm_descr", 160), col("Mecânico", "os_mecanico", 140),
        col("Tipo manutenção", "os_motivo", 90, &textoMotivo), col("Observação", "os_obs", 200),
    };
    // Captured in this order: company code, company name, year, number, read back by position 0 to
    // 3.
    d.returns = {QStringLiteral("os_empr"), QStringLiteral("eu_nome"), QStringLiteral("os_ano"),
                 QStringLiteral("os_nro")};
    return d;
}

// The items list is bound to the current order: each item parameter takes the named column of the
// selected row.
TF_Loc_Ord_Serv::TF_Loc_Ord_Serv(Connection &connection, int exercicio, QWidget *parent)
    : ExerciseLookup(describe(exercicio),
                     {.listName = QStringLiteral("Lista_Ios"),
                      .columns = OrdServItens::descritor().columns,
                      .statement = OrdServItens::descritor().list,
                      .params = {{QStringLiteral(":p_empr"), QStringLiteral("os_empr")},
                                 {QStringLiteral(":p_ano"), QStringLiteral("os_ano")},
                                 {QStringLiteral(":p_nro"), QStringLiteral("os_nro")}},
                      .memoColumn = QStringLiteral("ios_descr")},
                     connection, exercicio, parent)
{
    grid()->setObjectName(QStringLiteral("Lista_OS"));
}

// Same format as empresaTexto in the order window, so findText there finds the pick-list item.
// Code 2 and "SAAE" give "000002 - SAAE".
QString TF_Loc_Ord_Serv::empresaCapturada() const
{
    if (valoresCapturados().isEmpty())
        return {};
    return QStringLiteral("%1 - %2")
        .arg(valoresCapturados().value(0).toLongLong(), 6, 10, QLatin1Char('0'))
        .arg(valoresCapturados().value(1).trimmed());
}

} // namespace zedera::workshop
