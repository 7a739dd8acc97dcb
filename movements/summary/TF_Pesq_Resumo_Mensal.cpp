/*
 * Searches the stored monthly summaries by year, month and vehicle and shows them one at a time.
 * One static table of shown figures drives both the layout and the display: the constructor builds
 * one boxed panel per group in that table, and mostrar fills each panel by applying the table's
 * value functions to the stored figures and their derived values. pesquisar builds and runs the
 * query, keeps every row in m_result and puts m_pos on the first. mover moves m_pos within the
 * result, and novaPesquisa empties it and resets the plot. mostrar indexes m_result at m_pos, so
 * it runs only after pesquisar or mover has put m_pos inside the result.
 */
#include "movements/summary/TF_Pesq_Resumo_Mensal.h"

#include "movements/summary/SummaryChart.h"
#include "movements/summary/SummaryDerived.h"

#include "fleet/veiculos/VehicleNumberField.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace zedera::movements {

namespace {

// Display masks handed to formatNumber; each figure in the table names one of them.
const QString kCount = QStringLiteral("###,###,###,###0");
const QString kDecimal = QStringLiteral(",0.00;-,0.00");
const QString kMoney = QStringLiteral(",#0.00");
const QString kRate = QStringLiteral(",0.0000;-,0.0000");
const QString kMoneyRate = QStringLiteral("R$ ,0.0000;-R$ ,0.0000");

// One shown figure: its group on the screen, its control, its label and mask, and where its value
// comes from (absent: the field stays empty).
struct Shown {
    // The caption of the figure's box. Figures with the same string share a box, and the order in
    // which the strings first appear sets the order of the boxes.
    QString group;
    // The objectName of the display field, as looked up through panel->field and mostrado.
    QString name;
    QString label;
    QString mask;
    // Given the stored figures and their derivation, yields the figure; nullopt empties the field
    // in mostrar.
    std::function<std::optional<Decimal>(const SummaryFigures &, const SummaryDerived &)> value;
};

// Built once on first call and shared by the constructor, groupOf, limparExibicao and mostrar.
// Within a group, the order of entries is the order of the fields in its panel.
const QList<Shown> &shownFigures()
{
    using F = const SummaryFigures &;
    using D = const SummaryDerived &;
    static const QList<Shown> figures{
        {QStringLiteral(" Cosumo do mês "), QStringLiteral("t_litros_consu"), QStringLiteral("Litros"), kDecimal,
         [](F f, D) { return f.litrosConsu; }},
        {QStringLiteral(" Cosumo do mês "), QStringLiteral("t_km_rod_abast"), QStringLiteral("Kilômetros"), kCount,
         [](F f, D) { return Decimal(f.kmRodAbast); }},
        {QStringLiteral(" Cosumo do mês "), QStringLiteral("t_qt_abast"), QStringLiteral("Quantidade"), kCount,
         [](F f, D) { return Decimal(f.qtAbast); }},
        {QStringLiteral(" Kilômetros rodados no mês "), QStringLiteral("t_km_rodado"), QStringLiteral("Kilômetros"),
         kCount, [](F f, D) { return Decimal(f.kmRodado); }},
        {QStringLiteral(" Kilômetros rodados no mês "), QStringLiteral("t_minuto_rodado"), QStringLiteral("Minutos"),
         kCount, [](F f, D) { return Decimal(f.minutoRodado); }},
        {QStringLiteral(" Kilômetros rodados no mês "), QStringLiteral("t_dias_rodado"), QStringLiteral("Dias"), kCount,
         [](F f, D) { return Decimal(f.diasRodado); }},
        {QStringLiteral(" Manutenção "), QStringLiteral("t_qt_manut"), QStringLiteral("Quantidade"), kCount,
         [](F f, D) { return Decimal(f.qtManut); }},
        {QStringLiteral(" Manutenção "), QStringLiteral("t_hrs_manut"), QStringLiteral("Qtde horas"), kDecimal,
         [](F f, D) { return f.hrsManut; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_vr_combust"), QStringLiteral("Vr. Combustível"), kMoney,
         [](F f, D) { return f.vrCombust; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_vr_manut"), QStringLiteral("Vr. Manutenção"), kMoney,
         [](F f, D) { return f.vrManut; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_vr_multas"), QStringLiteral("Vr. Multas"), kMoney,
         [](F f, D) { return f.vrMultas; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_vr_seguro"), QStringLiteral("Vr. Seguros"), kMoney,
         [](F f, D) { return f.vrSeguro; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_vr_licenc"), QStringLiteral("Vr. Licenciamento"), kMoney,
         [](F f, D) { return f.vrLicenc; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_total_geral"), QStringLiteral("Total geral"), kMoney,
         [](F, D d) { return d.totalGeral; }},
        {QStringLiteral(" Despesas "), QStringLiteral("t_qt_multas"), QStringLiteral("Qtde multas"), kCount,
         [](F f, D) { return Decimal(f.qtMultas); }},
        {QStringLiteral(" Outras informações "), QStringLiteral("t_km_litro"), QStringLiteral("Km por litros"), kRate,
         [](F, D d) { return d.kmPorLitro; }},
        {QStringLiteral(" Outras informações "), QStringLiteral("t_veloc_media"),
         QStringLiteral("Veloc. Média - Kms/Hr."), kRate, [](F, D d) { return d.velocMedia; }},
        {QStringLiteral(" Outras informações "), QStringLiteral("t_vr_km_rodado"), QStringLiteral("Vr. Km Rodado"),
         kMoneyRate, [](F, D d) { return d.vrKmRodado; }},
    };
    return figures;
}

// The display of one group: the framework's panel of shown-only fields, each with its mask.
registry::RegistryDescriptor groupOf(const QString &group)
{
    registry::RegistryDescriptor r;
    // Only the class name is trimmed. The match at the filter below uses the untrimmed caption, so
    // callers must pass the group string exactly as the table holds it.
    r.className = group.trimmed();
    r.transaction = registry::Transaction::Transacao;
    r.codeField = QString();
    r.codeTyped = false;
    for (const Shown &s : shownFigures()) {
        // Each panel receives only its own group's fields, so a figure name exists in exactly one
        // panel.
        if (s.group != group)
            continue;
        // The mask is copied into the display lambda so that the lambda keeps its own mask after
        // the loop.
        const QString mask = s.mask;
        r.fields << registry::FieldSpec{.name = s.name, .label = s.label, .kind = registry::FieldKind::Display,
                                        .display = [mask](const QVariant &v) {
                                            // mostrar stores each value as a decimal string; here
                                            // it is parsed back into a Decimal and formatted with
                                            // the figure's mask.
                                            return formatNumber(mask, Decimal::fromVariant(v));
                                        }};
    }
    return r;
}

} // namespace

registry::SelectionDescriptor TF_Pesq_Resumo_Mensal::describe()
{
    using registry::FieldKind;
    // The same message is passed for both messages that vehicleNumberField takes.
    const QString unregistered = QStringLiteral("Número do veículo não está cadastrado.");
    return {.className = QStringLiteral("TF_Pesq_Resumo_Mensal"),
            .caption = QStringLiteral("G.K - Pesquisa do Resumo Mensal do Movimento de Veículos"),
            .fields = {{.name = QStringLiteral("t_mes"), .label = QStringLiteral("Mês"), .kind = FieldKind::Integer,
                        .maxLength = 2, .format = QStringLiteral("#0"), .allowNegative = false},
                       {.name = QStringLiteral("t_ano"), .label = QStringLiteral("Ano"), .kind = FieldKind::Integer,
                        .maxLength = 4, .format = QStringLiteral("###0"), .allowNegative = false},
                       fleet::vehicleNumberField(QStringLiteral("t_veic"), QStringLiteral("Número veículo"),
                                                 unregistered, QStringLiteral("t_modelo"), unregistered),
                       {.name = QStringLiteral("t_modelo"), .label = QStringLiteral("Modelo"),
                        .kind = FieldKind::Display}}};
}

TF_Pesq_Resumo_Mensal::TF_Pesq_Resumo_Mensal(const registry::RegistryEnvironment &environment, QWidget *parent)
    : SelectionWindow(describe(), environment, parent)
{
    // Distinct groups in order of first appearance. The table gives five: consumption, kilometres,
    // maintenance, expenses and other information.
    QStringList groups;
    for (const Shown &s : shownFigures())
        if (!groups.contains(s.group))
            groups << s.group;
    // The figures' groups in two columns and the plot beside them: one column of them all is
    // taller than a workstation's screen.
    auto *figures = new QWidget(this);
    auto *grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    // Box i goes to row i/2, column i%2. With five groups the boxes land at (0,0), (0,1), (1,0),
    // (1,1) and (2,0).
    for (int i = 0; i < groups.size(); ++i) {
        auto *box = new QGroupBox(groups.at(i), figures);
        auto *panel = new registry::RegistryEditPanel(groupOf(groups.at(i)), environment, box);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(panel);
        m_groups << panel;
        grid->addWidget(box, i / 2, i % 2, Qt::AlignTop);
    }
    m_chart = new SummaryChart(figures);
    m_chart->setMinimumWidth(420);
    // The plot spans (groups + 1) / 2 rows, which is three rows for five groups, so it sits beside
    // every row of boxes. Its stretch gives it any extra width.
    grid->addWidget(m_chart, 0, 2, int(groups.size() + 1) / 2, 1);
    grid->setColumnStretch(2, 1);
    addPart(figures);
    // The codes passed to mover (0 to 3) match the cases of its switch.
    addButton(QStringLiteral("b_ok"), QStringLiteral("Ok"), [this] { pesquisar(); });
    addButton(QStringLiteral("b_primeiro"), QStringLiteral("&Primeiro"), [this] { mover(0); });
    addButton(QStringLiteral("b_anterior"), QStringLiteral("&Anterior"), [this] { mover(1); });
    addButton(QStringLiteral("b_proximo"), QStringLiteral("Pró&ximo"), [this] { mover(2); });
    addButton(QStringLiteral("b_ultimo"), QStringLiteral("Úl&timo"), [this] { mover(3); });
    addButton(QStringLiteral("b_nova_pesq"), QStringLiteral("&Nova Pesquisar"), [this] { novaPesquisa(); });
    addButton(QStringLiteral("b_fechar"), QStringLiteral("&Fechar"), [this] { reject(); });
    finish();
}

TF_Pesq_Resumo_Mensal::~TF_Pesq_Resumo_Mensal() = default;

bool TF_Pesq_Resumo_Mensal::pesquisar()
{
    // A value of 0 means no filter on that column, because each condition below is added only when
    // the value is greater than 0.
    const qint64 ano = integer(QStringLiteral("t_ano"));
    const qint64 mes = integer(QStringLiteral("t_mes"));
    // Only years 1 to 999 are refused. A year of 0 means no year filter, and any year from 1000 up
    // is accepted.
    if (ano > 0 && ano < 1000)
        return refuse(QStringLiteral("Ano deve ter quatro digitos."), QStringLiteral("t_ano"));
    if (mes > 12)
        return refuse(QStringLiteral("Mês foi informado incorretamente."), QStringLiteral("t_mes"));
    Connection &c = *environment().transacao;
    qint64 veic = 0;
    const QString nro = text(QStringLiteral("t_veic"));
    // A typed vehicle number is turned into its code. Leaving the field empty means no vehicle
    // filter.
    if (!nro.isEmpty()) {
        Query q(c, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
        q.bind(QStringLiteral(":p_nro"), nro);
        // An empty result means no vehicle has this number, so the search stops on the vehicle
        // field.
        const auto found = scalarInteger(q);
        if (!found)
            return refuse(QStringLiteral("Número do veículo não está cadastrado."), QStringLiteral("t_veic"));
        veic = *found;
    }
    // The vehicle's number and model are appended after all of vkl_resumo_mensal's columns.
    QString sql = QStringLiteral("select vkl_resumo_mensal.*, ve_nro, ve_modelo from vkl_resumo_mensal, vkl_veiculos "
                                 "where rm_veic = ve_cod ");
    if (ano > 0)
        sql += QStringLiteral("and rm_ano = :p_ano ");
    if (mes > 0)
        sql += QStringLiteral("and rm_mes = :p_mes ");
    if (veic > 0)
        sql += QStringLiteral("and rm_veic = :p_veic ");
    // The rows are ordered by year, month and vehicle, so the navigation buttons step through them
    // in date order.
    sql += QStringLiteral("order by rm_ano, rm_mes, rm_veic");
    Query q(c, sql);
    // Each placeholder is bound only under the same condition that appended it to the SQL.
    if (ano > 0)
        q.bind(QStringLiteral(":p_ano"), ano);
    if (mes > 0)
        q.bind(QStringLiteral(":p_mes"), mes);
    if (veic > 0)
        q.bind(QStringLiteral(":p_veic"), veic);
    q.exec();
    m_result.clear();
    while (q.next())
        m_result << Found{summaryFigures(q), q.value(19).toString(), q.value(20).toString()};
    if (m_result.isEmpty()) {
        // The previous result has already been cleared, and m_pos -1 makes mover and mostrar
        // ignore it.
        m_pos = -1;
        return refuse(QStringLiteral("Nenhum registro encontrado nestas condições."), QStringLiteral("t_ano"));
    }
    m_pos = 0;
    mostrar();
    // Focus goes to Próximo so the user can step on through the result at once.
    findChild<QPushButton *>(QStringLiteral("b_proximo"))->setFocus();
    return true;
}

// where 0 selects the first row, 1 the previous, 2 the next, and any other value the last. With
// three rows and m_pos at 2, "next" stays on 2; with m_pos at 0, "previous" stays on 0.
void TF_Pesq_Resumo_Mensal::mover(int where)
{
    // This guard keeps m_pos -1 from ever reaching mostrar.
    if (m_result.isEmpty())
        return;
    switch (where) {
    case 0: m_pos = 0; break;
    case 1: m_pos = std::max(0, m_pos - 1); break;
    case 2: m_pos = std::min(int(m_result.size()) - 1, m_pos + 1); break;
    default: m_pos = int(m_result.size()) - 1; break;
    }
    mostrar();
}

void TF_Pesq_Resumo_Mensal::novaPesquisa()
{
    m_result.clear();
    m_pos = -1;
    limparExibicao();
    selection().clear();
    // The plot is redrawn with vehicle, year and month all 0.
    m_chart->mostrar(*environment().transacao, 0, 0, 0);
    field(QStringLiteral("t_ano"))->setFocus();
}

// The figure panels are searched first, then the selection fields. An empty string is returned
// when neither has a QLineEdit with that name.
QString TF_Pesq_Resumo_Mensal::mostrado(const QString &name) const
{
    for (registry::RegistryEditPanel *panel : m_groups)
        if (auto *edit = qobject_cast<QLineEdit *>(panel->field(name)))
            return edit->text();
    auto *edit = qobject_cast<QLineEdit *>(selection().field(name));
    return edit ? edit->text() : QString();
}

void TF_Pesq_Resumo_Mensal::limparExibicao()
{
    for (registry::RegistryEditPanel *panel : m_groups)
        for (const Shown &s : shownFigures())
            if (panel->field(s.name))
                panel->setFieldValue(s.name, QVariant());
}

void TF_Pesq_Resumo_Mensal::mostrar()
{
    limparExibicao();
    const Found &found = m_result.at(m_pos);
    const SummaryFigures &f = found.figures;
    // The derived figures are recomputed from the stored ones every time a row is shown.
    const SummaryDerived d = deriveFigures(f);
    for (registry::RegistryEditPanel *panel : m_groups)
        for (const Shown &s : shownFigures())
            if (panel->field(s.name)) {
                const std::optional<Decimal> v = s.value(f, d);
                // A nullopt value is stored as an empty QVariant, which leaves the field blank.
                panel->setFieldValue(s.name, v ? QVariant(v->toString()) : QVariant());
            }
    // The selection fields are overwritten with the shown row's year, month, number and model, so
    // after browsing they no longer show the typed filter.
    selection().setFieldValue(QStringLiteral("t_ano"), f.ano);
    selection().setFieldValue(QStringLiteral("t_mes"), f.mes);
    selection().setFieldValue(QStringLiteral("t_veic"), found.nro);
    selection().setFieldValue(QStringLiteral("t_modelo"), found.modelo);
    // The plot follows the shown row's vehicle, year and month.
    m_chart->mostrar(*environment().transacao, f.veic, f.ano, f.mes);
}

} // namespace zedera::movements
