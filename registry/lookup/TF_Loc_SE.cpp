/*
 * Looks up the items of one warehouse material request. The user types a year and a number;
 * localizar checks them and lists the request's items, each joined with its material's
 * description. The list is ordered by item sequence until a column title is clicked. LookupBase is
 * given five capture fields: year, number, item, material and quantity. itemCapturado reads the
 * captured values back by position in that order. listItems keeps the year and number of the last
 * search, so a title click reorders the same request rather than whatever is typed at that moment.
 */
#include "registry/lookup/TF_Loc_SE.h"

#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zedera::registry {

namespace {

// The query ends with "order by " so that listItems can append the column to sort on; :p_ano and
// :p_num are bound from the request last searched.
const QString kItens = QStringLiteral("select ise_ano, ise_num, ise_seq, ise_material, mt_descricao, ise_quant \n"
                                      "from itens_solicitacao_entrada, material where ise_ano = :p_ano and \n"
                                      "ise_num = :p_num and ise_material = mt_codigo order by ");

// Columns of the item grid; each title click sorts by the field of its column, so the field
// strings must be columns the query returns.
QList<GridColumn> itemColumns()
{
    return {
        {QStringLiteral("Item"), QStringLiteral("ise_seq"), 50, {}, true},
        {QStringLiteral("Material"), QStringLiteral("ise_material"), 70, {}, true},
        {QStringLiteral("Descrição do material"), QStringLiteral("mt_descricao"), 330, {}, false},
        {QStringLiteral("Quantidade"), QStringLiteral("ise_quant"), 100,
         [](const QVariant &v) {
             // A null quantity shows as an empty cell rather than a formatted zero; any other
             // value is formatted with two decimal places and grouped thousands.
             return v.isNull() ? QString() : formatNumber(QStringLiteral(",#0.00"), Decimal::fromVariant(v));
         },
         true},
    };
}

} // namespace

// The order of these capture fields is the order itemCapturado reads them in (index 0 year through
// index 4 quantity); reordering one list without the other mixes up the item's fields.
TF_Loc_SE::TF_Loc_SE(Connection &connection, QWidget *parent)
    : LookupBase(connection, itemColumns(),
                 {QStringLiteral("ise_ano"), QStringLiteral("ise_num"), QStringLiteral("ise_seq"),
                  QStringLiteral("ise_material"), QStringLiteral("ise_quant")},
                 parent)
{
    setObjectName(QStringLiteral("TF_Loc_SE"));
    setWindowTitle(QStringLiteral("G.K - Localizar Solicitação de materiais"));
    resize(620, 400);

    m_ano = new QLineEdit(this);
    m_ano->setObjectName(QStringLiteral("t_ano"));
    makeDigitsOnly(m_ano, 4);
    m_nro = new QLineEdit(this);
    m_nro->setObjectName(QStringLiteral("t_nro"));
    makeDigitsOnly(m_nro, 6);
    auto *localizarButton = namedButton(this, QStringLiteral("b_localizar"), QStringLiteral("&Localizar"));
    auto *sair = namedButton(this, QStringLiteral("b_sair"), QStringLiteral("&Sair"));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ano"), this));
    search->addWidget(m_ano);
    search->addWidget(new QLabel(QStringLiteral("Número"), this));
    search->addWidget(m_nro);
    search->addWidget(localizarButton);
    search->addStretch();
    auto *help = new QLabel(QStringLiteral("ENTER -> Captura o registro selecionado na lista"), this);
    help->setAlignment(Qt::AlignCenter);
    help->setFrameShape(QFrame::Panel);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(search);
    layout->addWidget(grid(), 1);
    layout->addLayout(bottom);

    connect(localizarButton, &QPushButton::clicked, this, &TF_Loc_SE::localizar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // Tab moves from year to number, to Localizar, to the grid, then to Sair, which matches the
    // order the user fills the search in.
    setTabOrder(m_ano, m_nro);
    setTabOrder(m_nro, localizarButton);
    setTabOrder(localizarButton, grid());
    setTabOrder(grid(), sair);
    watchKeys();
    m_ano->setFocus();
}

// Fewer than five captured values means the window closed without a pick. A quantity that does not
// parse becomes a default Decimal instead of failing the whole item.
std::optional<ItemSolicitacao> TF_Loc_SE::itemCapturado() const
{
    const QStringList &v = valoresCapturados();
    if (v.size() < 5)
        return std::nullopt;
    ItemSolicitacao item;
    item.ano = v.at(0).toInt();
    item.numero = v.at(1).toInt();
    item.item = v.at(2).toInt();
    item.material = v.at(3).toInt();
    item.quantidade = Decimal::parse(v.at(4)).value_or(Decimal());
    return item;
}

// The checks run in this order: year empty, year not four characters, number empty. The first that
// fails shows its message and focuses its field; the number's length is not checked here.
void TF_Loc_SE::localizar()
{
    const QString ano = m_ano->text().trimmed();
    const QString nro = m_nro->text().trimmed();
    QString refusal;
    QLineEdit *field = nullptr;
    if (ano.isEmpty()) {
        refusal = QStringLiteral("Ano deve ser informado.");
        field = m_ano;
    } else if (ano.size() != 4) {
        refusal = QStringLiteral("Ano deve ser quatro digitos.");
        field = m_ano;
    } else if (nro.isEmpty()) {
        refusal = QStringLiteral("Número deve ser informado.");
        field = m_nro;
    }
    if (field) {
        dialogs().information(refusal);
        field->setFocus();
        return;
    }

    // The request is stored before listing, so later title clicks requery it even if the user
    // edits the fields afterwards; m_listado stays true even when this search finds no rows.
    m_anoListado = ano.toInt();
    m_nroListado = nro.toInt();
    m_listado = true;
    if (!listItems(QStringLiteral("ise_seq")))
        return;
    // An empty result sends focus back to the number, since a wrong number is the likelier mistake
    // once the year has passed its checks.
    if (model().rowCount() == 0) {
        dialogs().information(QStringLiteral("Nenhuma solicitação encontrada com estas informações."));
        m_nro->setFocus();
        return;
    }
    showRow(0);
}

bool TF_Loc_SE::listItems(const QString &order)
{
    return openList(kItens + order, {{QStringLiteral(":p_ano"), m_anoListado}, {QStringLiteral(":p_num"), m_nroListado}});
}

// Title clicks are ignored until a first search has run, and out-of-range sections are ignored as
// well; otherwise the click re-sorts by that column's field.
void TF_Loc_SE::titleClicked(int section)
{
    if (m_listado && section >= 0 && section < model().columns().size())
        listItems(model().columns().at(section).field);
}

} // namespace zedera::registry
