// The place of a new fuelling among the vehicle's others: settled by its date when it follows
// the last one, otherwise picked by the user on the list page pg_pesq.
#include "movements/abastecimento/TF_Cad_Movto_Abast.h"

#include "registry/framework/DisplayRules.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/DateEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zedera::movements {

using registry::RegistryRow;

// Finds the base window's notebook by its object name, so this must run after the base constructor
// has built it. The base hides the tab bar, so this page is reached only through openList and left
// only through backToEntry.
void TF_Cad_Movto_Abast::buildListPage()
{
    m_notebook = findChild<QTabWidget *>(QStringLiteral("pg_princ"));
    m_listPage = new QWidget;
    m_listPage->setObjectName(QStringLiteral("pg_pesq"));
    auto *v = new QVBoxLayout(m_listPage);
    auto *title =
        new QLabel(QStringLiteral("M o v i m e n t o   d e   A b a s t e c i m e n t o"), m_listPage);
    title->setObjectName(QStringLiteral("lb_titulo_pesq"));
    v->addWidget(title);
    const auto decimals = registry::numberMaskRule(QStringLiteral(",0.00;-,0.00"));
    const auto whole = registry::numberMaskRule(QStringLiteral(",#0"));
    m_model = new registry::RegistryListModel(
        {{.title = "Sequência", .field = "ma_seq", .alignRight = true},
         {.title = "Data", .field = "ma_data"},
         {.title = "Kilometragem", .field = "ma_km", .display = whole, .alignRight = true},
         {.title = "Km acumulada", .field = "ma_km_acum", .display = whole, .alignRight = true},
         {.title = "Quantidade", .field = "ma_qtde", .display = decimals, .alignRight = true},
         {.title = "Valor", .field = "ma_valor", .display = decimals, .alignRight = true},
         {.title = "Km controlada",
          .field = "ma_km_contr",
          .display =
              [](const QVariant &v) {
                  // Only a stored S, after trimming, reads as SIM. Any other value, including NULL
                  // (whose text is empty), shows as NÃO.
                  return v.toString().trimmed() == u"S" ? QStringLiteral("SIM") : QStringLiteral("NÃO");
              }}},
        this);
    m_grid = new QTableView(m_listPage);
    m_grid->setObjectName(QStringLiteral("Lista_Abast"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    // The base constructor filtered only the widgets that existed when it ran. The grid is created
    // later, so its keys reach this window's eventFilter only through this line.
    m_grid->installEventFilter(this);
    v->addWidget(m_grid);
    auto *help = new QLabel(
        QStringLiteral(
            "F2 -> Selecionar o movimento anterior   ---   F3 -> Se for antes do primeiro movimento"),
        m_listPage);
    help->setObjectName(QStringLiteral("lb_ajuda_pesq"));
    v->addWidget(help);
    auto *voltar = new QPushButton(QStringLiteral("&Voltar"), m_listPage);
    voltar->setObjectName(QStringLiteral("b_voltar"));
    voltar->setAutoDefault(false);
    // Voltar leaves the place unsettled, because placeByDate already cleared m_placedDate before
    // opening the list. The next check of the date asks again.
    connect(voltar, &QPushButton::clicked, this, [this] { backToEntry(field("t_data")); });
    v->addWidget(voltar);
    m_notebook->addTab(m_listPage, QStringLiteral("Movimentos"));
}

// ---- the place of a new fuelling ----

bool TF_Cad_Movto_Abast::placeByDate()
{
    // The cast holds because t_data is described as a Date field.
    auto *dateEdit = static_cast<DateEdit *>(field("t_data"));
    const QDate data = dateEdit->date();
    // A blank date passes without a message and a malformed one is refused. In both cases the
    // place stays unsettled and false is returned.
    if (!data.isValid()) {
        if (!dateEdit->isBlank())
            refuse(
                QStringLiteral("Data está incorreta, deve ser informada corretamente ou deixar em branco."),
                dateEdit);
        return false;
    }
    // Checking the same date again keeps the neighbours already settled for it, including those
    // picked on the list page, without reading anything.
    if (data == m_placedDate)
        return true;
    // Empty when the vehicle has no fuellings yet. listedLast then stays empty and the rule
    // decides with no previous fuelling.
    const RegistryRow last = lastRecord();
    std::optional<ListedFuelling> listedLast;
    if (!last.isEmpty())
        listedLast =
            ListedFuelling{last.value(QStringLiteral("ma_data")).toDate(),
                           last.integer(QStringLiteral("ma_km")), last.integer(QStringLiteral("ma_km_acum"))};
    // The call is qualified so that it reaches the free rule rather than this member of the same
    // name. It yields neighbours only when the date can follow the last fuelling.
    if (const auto settled = movements::placeByDate(listedLast, data)) {
        m_neighbours = *settled;
        m_placedDate = data;
        return true;
    }
    // Forgets any earlier place, so a save cannot use neighbours that were settled for another
    // date.
    m_placedDate = {};
    if (!ask(QStringLiteral(
                 "ATENÇÃO: A data do novo movimento esta menor ou igual a do último movimento do veículo. "
                 "Está correto a data do novo movimento...?"),
             false, dateEdit))
        return false;
    // Still returns false: the place is settled only when the user picks a row in takePrevious.
    openList(data);
    return false;
}

void TF_Cad_Movto_Abast::openList(const QDate &data)
{
    // The whole list, read only here: a fuelling entered out of order is placed by the user.
    Query q(connection(),
            QStringLiteral("select ma_ano, ma_seq, ma_data, ma_km, ma_km_acum, ma_qtde, ma_valor, "
                           "ma_km_contr from vkl_movto_abast where ma_veic = :p_veic "
                           "order by ma_data, ma_km_acum, ma_ano, ma_seq"));
    q.bind(QStringLiteral(":p_veic"), veCod());
    q.exec();
    // m_listed is filled from the model in the model's own row order. That makes a grid row index
    // also an index into m_listed, as placeAfter expects.
    m_model->load(q);
    m_listed.clear();
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_listed << ListedFuelling{m_model->value(r, QStringLiteral("ma_data")).toDate(),
                                   m_model->value(r, QStringLiteral("ma_km")).toLongLong(),
                                   m_model->value(r, QStringLiteral("ma_km_acum")).toLongLong()};
    m_pickDate = data;
    m_notebook->setCurrentWidget(m_listPage);
    // Preselects the row the rule proposes as the previous fuelling, so often the user only has to
    // confirm it.
    m_grid->setCurrentIndex(m_model->index(proposedPrevious(m_listed, data), 0));
    dialogs().information(QStringLiteral("Selecione na lista o movimento anterior ao novo lançamento."),
                          environment().titulo);
    m_grid->setFocus();
}

void TF_Cad_Movto_Abast::takePrevious(bool beforeFirst)
{
    // An empty result means the pick is refused. Before the first places the new fuelling ahead of
    // every listed one; otherwise it goes after the current grid row, checked against the date
    // being placed.
    std::optional<FuellingNeighbours> n;
    if (beforeFirst)
        n = placeBeforeFirst(m_listed);
    else
        n = placeAfter(m_listed, m_grid->currentIndex().row(), m_pickDate);
    if (!n) {
        refuse(QStringLiteral("O movimento anterior não pode ter a data maior que a informada."), m_grid);
        return;
    }
    m_neighbours = *n;
    m_placedDate = m_pickDate;
    // With kilometre control on, the odometer is the next value to type; without it, the litres.
    backToEntry(controlarKm() ? field("t_km") : field("t_qtde"));
}

void TF_Cad_Movto_Abast::backToEntry(QWidget *focus)
{
    // Index 0 is the entry page. It is shown before the focus is set, so the focus lands on a
    // visible field.
    m_notebook->setCurrentIndex(0);
    m_dateLeft = false;
    focus->setFocus();
}

} // namespace zedera::movements
