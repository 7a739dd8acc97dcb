// The search panel of the maintenance window: one of the entry's columns and a value, the first
// entry of the vehicle in the exercise that has it.
#include "movements/manutencao/TF_Cad_Movto_Manut.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace zedera::movements {

using namespace zedera::registry;

namespace {

// One searchable column. titulo is the combo text and coluna is pasted into the condition. tamanho
// caps the typed length, except for dates. tipo chooses the input filter, the bound type and the
// comparison.
struct CampoPesquisa {
    const char *titulo;
    const char *coluna;
    int tamanho;
    enum Tipo { Numero, Texto, Nome, Data } tipo;
};

// The condition of each column is fixed text; the value typed is always bound.
const CampoPesquisa kCampos[] = {
    {"Sequência", "mtv_seq", 6, CampoPesquisa::Numero},
    {"Cód. motorista", "mtv_motorista", 6, CampoPesquisa::Numero},
    {"Nome motorista", "mo_nome", 40, CampoPesquisa::Nome},
    {"Apelido motorista", "mo_apelido", 15, CampoPesquisa::Nome},
    {"Data entrada", "mtv_dt_entr", 10, CampoPesquisa::Data},
    {"Tipo manutenção", "mtv_tipo", 1, CampoPesquisa::Texto},
    {"Cód. fornecedor", "mtv_forn", 6, CampoPesquisa::Numero},
    {"Nome fornecedor", "fo_nome", 40, CampoPesquisa::Nome},
    {"Documento", "mtv_doc", 15, CampoPesquisa::Texto},
};

} // namespace

// Builds the hidden search panel. The combo's items are added in kCampos order, so a combo index
// is also an index into kCampos.
void TF_Cad_Movto_Manut::montarPesquisa()
{
    auto *box = new QGroupBox(QStringLiteral("P e s q u i s a r"), this);
    box->setObjectName(QStringLiteral("pn_pesquisa"));
    m_campoPesq = new QComboBox(box);
    m_campoPesq->setObjectName(QStringLiteral("cb_campo_pesq"));
    for (const CampoPesquisa &c : kCampos)
        m_campoPesq->addItem(QString::fromUtf8(c.titulo));
    m_valorPesq = new QLineEdit(box);
    m_valorPesq->setObjectName(QStringLiteral("t_valor_pesq"));
    auto *localizarBotao = namedButton(box, QStringLiteral("b_localizar"), QStringLiteral("Localizar"));
    auto *h = new QHBoxLayout(box);
    h->addWidget(m_campoPesq);
    h->addWidget(m_valorPesq, 1);
    h->addWidget(localizarBotao);
    layout()->addWidget(box);
    box->hide();
    m_pesquisa = box;

    // Each change of column clears the value and applies that column's input rules. Only Numero
    // gets a digits-only validator, owned by the line edit. Data gets the dd/dd/dddd mask and
    // length 10.
    connect(m_campoPesq, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 while the combo has no selection, as set just below. Clamping it to 0
        // keeps kCampos from being read before its start.
        const CampoPesquisa &c = kCampos[std::max(0, i)];
        m_valorPesq->clear();
        m_valorPesq->setInputMask(c.tipo == CampoPesquisa::Data ? QStringLiteral("99/99/9999") : QString());
        m_valorPesq->setMaxLength(c.tipo == CampoPesquisa::Data ? 10 : c.tamanho);
        m_valorPesq->setValidator(c.tipo == CampoPesquisa::Numero
                                      ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")),
                                                                        m_valorPesq)
                                      : nullptr);
    });
    // Filling the combo already selects item 0, so setting 0 again would emit nothing. Passing
    // through -1 forces the signal, and the first column's rules are applied.
    m_campoPesq->setCurrentIndex(-1);
    m_campoPesq->setCurrentIndex(0);
    // The panel goes away as the focus leaves it. The panel itself is the connection's context and
    // all the slot touches: the focus also moves while the window is being destroyed, when this
    // window's own part is already gone but its widgets are not.
    connect(qApp, &QApplication::focusChanged, box, [box](QWidget *, QWidget *now) {
        // The panel hides only when the focus lands on another widget of the same top-level window
        // outside the panel. Focus moving to another window, or to nothing, leaves it open.
        if (box->isVisible() && now && box->window() == now->window() && !box->isAncestorOf(now))
            box->hide();
    });
    connect(localizarBotao, &QPushButton::clicked, this, [this] { guardAction([this] { localizar(); }); });
}

// The search opens only in mode 'N' and with an entry loaded. Otherwise it is refused with no
// widget to refocus.
void TF_Cad_Movto_Manut::pesquisar()
{
    if (modo() != u'N') {
        refuse(descriptor().busyMessage, nullptr);
        return;
    }
    if (current().isEmpty()) {
        refuse(QStringLiteral("ATENÇÃO: Não tem nenhum registro carregado para ser pesquisado."), nullptr);
        return;
    }
    m_pesquisa->show();
    m_valorPesq->setFocus();
}

void TF_Cad_Movto_Manut::localizar()
{
    // The same clamp as in the combo handler guards an index of -1.
    const CampoPesquisa &c = kCampos[std::max(0, m_campoPesq->currentIndex())];
    const QString valor = m_valorPesq->text().trimmed();
    QVariant bound;
    QString condicao;
    const QString coluna = QString::fromLatin1(c.coluna);
    // Each case binds a value and builds a condition in which only the column name is pasted in. A
    // Numero value "00012" binds 12 for equality. A Data value is parsed as dd/MM/yyyy. Texto
    // compares upper(column) for equality. Nome takes a prefix, so typing "jo" binds "JO" and
    // matches names that start with it.
    switch (c.tipo) {
    case CampoPesquisa::Numero:
        bound = valor.toLongLong();
        condicao = coluna + QStringLiteral(" = :p_valor");
        break;
    case CampoPesquisa::Data:
        bound = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        condicao = coluna + QStringLiteral(" = :p_valor");
        break;
    case CampoPesquisa::Texto:
        bound = valor.toUpper();
        condicao = QStringLiteral("upper(%1) = :p_valor").arg(coluna);
        break;
    case CampoPesquisa::Nome:
        bound = valor.toUpper();
        condicao = QStringLiteral("upper(%1) starting with :p_valor").arg(coluna);
        break;
    }
    RegistryRow achado;
    // An empty value, or a date that does not exist such as the 31st of February, runs no query.
    // It falls through to the "nothing found" refusal.
    if (!valor.isEmpty() && !(c.tipo == CampoPesquisa::Data && !bound.toDate().isValid())) {
        // The condition is appended to the joined select. The search is limited to the current
        // vehicle and the exercise. With order by mtv_seq and rows 1, the lowest matching sequence
        // is returned.
        Query q(connection(), descriptor().recordSelect + QStringLiteral(" where mtv_veic = :p_veic and mtv_ano = "
                                                                         ":p_exercicio and ")
                                  + condicao + QStringLiteral(" order by mtv_seq rows 1"));
        bindParameters(q, {{QStringLiteral(":p_veic"), veCod()},
                           {QStringLiteral(":p_exercicio"), environment().exercicio},
                           {QStringLiteral(":p_valor"), bound}});
        q.exec();
        RegistryListModel linhas({});
        linhas.load(q);
        if (linhas.rowCount() > 0)
            achado = linhas.row(0);
    }
    // The refusal returns focus to the value so the user can correct it.
    if (achado.isEmpty()) {
        refuse(QStringLiteral("Nenhum registro encontrado com esta informação."), m_valorPesq);
        return;
    }
    // The found entry replaces the one shown, the panel closes and focus goes back to the vehicle
    // number.
    showRecord(achado);
    m_pesquisa->hide();
    vehicleNumberEdit()->setFocus();
}

} // namespace zedera::movements
