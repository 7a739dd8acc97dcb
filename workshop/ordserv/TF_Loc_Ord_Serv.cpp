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

QString textoMotivo(const QVariant &v)
{
    return v.toString().trimmed() == u"P" ? QStringLiteral("PREVENTIVA") : QStringLiteral("CORRETIVA");
}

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
    d.base = QStringLiteral(
        "select vkl_ord_serv.*, eu_nome, mo_nome, mo_apelido, ve_nro, ve_modelo, cm_descr from vkl_ord_serv, "
        "vkl_empr_usu, vkl_motoristas, vkl_veiculos, vkl_causa_manut where os_ano = :p_ano and os_empr = eu_cod and "
        "os_motorista = mo_cod and os_veic = ve_cod and os_causa = cm_cod order by ");
    d.bindings = {{QStringLiteral(":p_ano"), exercicio}};
    const auto campo = [](const char *c, const char *descr, int tam, char tipo, const char *mascara, const char *ajuda) {
        return FilterField{QString::fromUtf8(c), QString::fromUtf8(descr), tam, QChar::fromLatin1(tipo),
                           QString::fromUtf8(mascara), QString::fromUtf8(ajuda)};
    };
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
    d.returns = {QStringLiteral("os_empr"), QStringLiteral("eu_nome"), QStringLiteral("os_ano"),
                 QStringLiteral("os_nro")};
    return d;
}

TF_Loc_Ord_Serv::TF_Loc_Ord_Serv(Connection &connection, int exercicio, QWidget *parent)
    : LookupDialog(describe(exercicio), connection, parent), m_ano(exercicio)
{
    grid()->setObjectName(QStringLiteral("Lista_OS"));
    resize(900, 640);

    const ItemsDescriptor itens = OrdServItens::descritor();
    m_itens = new RegistryListModel(itens.columns, this);
    m_listaItens = new QTableView(this);
    m_listaItens->setObjectName(QStringLiteral("Lista_Ios"));
    m_listaItens->setModel(m_itens);
    m_listaItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listaItens->verticalHeader()->hide();
    m_descr = new QPlainTextEdit(this);
    m_descr->setObjectName(QStringLiteral("t_descr"));
    m_descr->setReadOnly(true);
    m_descr->setMaximumHeight(70);

    m_carregar = new QGroupBox(QStringLiteral("Carregar exercício"), this);
    m_carregar->setObjectName(QStringLiteral("pn_carregar_exerc"));
    m_anoTroca = new QLineEdit(m_carregar);
    m_anoTroca->setObjectName(QStringLiteral("t_ano_troca"));
    m_anoTroca->setMaxLength(4);
    auto *ok = namedButton(m_carregar, QStringLiteral("b_ok"), QStringLiteral("Ok"));
    auto *carregar = new QHBoxLayout(m_carregar);
    carregar->addWidget(new QLabel(QStringLiteral("Ano"), m_carregar));
    carregar->addWidget(m_anoTroca);
    carregar->addWidget(ok);
    m_carregar->hide();

    // Below the orders, above the window's buttons.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout())) {
        const int at = layout->count() - 1;
        layout->insertWidget(at, m_carregar);
        layout->insertWidget(at + 1, m_listaItens, 1);
        layout->insertWidget(at + 2, m_descr);
    }
    connect(ok, &QPushButton::clicked, this, [this] { guardAction([this] { confirmarAno(); }); });
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guardAction([this] { mostrarItens(); }); });
    connect(&model(), &QAbstractItemModel::modelReset, this, [this] { guardAction([this] { mostrarItens(); }); });
    connect(m_listaItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarItem(); });
    for (QWidget *w : {static_cast<QWidget *>(m_anoTroca), static_cast<QWidget *>(ok)})
        w->installEventFilter(this);
    mostrarItens();
}

QString TF_Loc_Ord_Serv::empresaCapturada() const
{
    if (valoresCapturados().isEmpty())
        return {};
    return QStringLiteral("%1 - %2")
        .arg(valoresCapturados().value(0).toLongLong(), 6, 10, QLatin1Char('0'))
        .arg(valoresCapturados().value(1).trimmed());
}

void TF_Loc_Ord_Serv::mostrarItens()
{
    const int row = currentRow();
    if (row < 0) {
        m_itens->clear();
        mostrarItem();
        return;
    }
    const auto valor = [&](const char *c) { return model().value(row, model().resultColumn(QString::fromLatin1(c))); };
    Query q(connection(), OrdServItens::descritor().list);
    q.bind(QStringLiteral(":p_empr"), valor("os_empr"))
        .bind(QStringLiteral(":p_ano"), valor("os_ano"))
        .bind(QStringLiteral(":p_nro"), valor("os_nro"))
        .exec();
    m_itens->load(q);
    if (m_itens->rowCount() > 0)
        m_listaItens->setCurrentIndex(m_itens->index(0, 0));
    mostrarItem();
}

void TF_Loc_Ord_Serv::mostrarItem()
{
    const QModelIndex i = m_listaItens->currentIndex();
    m_descr->setPlainText(i.isValid() && i.row() < m_itens->rowCount()
                              ? m_itens->row(i.row()).text(QStringLiteral("ios_descr"))
                              : QString());
}

bool TF_Loc_Ord_Serv::confirmarAno()
{
    const QString ano = m_anoTroca->text().trimmed();
    if (ano.isEmpty()) {
        dialogs().information(QStringLiteral("Ano deve ser informado."), QStringLiteral("Administração de Zedera"));
        m_anoTroca->setFocus();
        return false;
    }
    if (ano.size() != 4) {
        dialogs().information(QStringLiteral("Ano deve ter quatro digitos."), QStringLiteral("Administração de Zedera"));
        m_anoTroca->setFocus();
        return false;
    }
    grid()->setFocus(); // leaving the panel loads the year
    return true;
}

void TF_Loc_Ord_Serv::trocarAno()
{
    const QString ano = m_anoTroca->text().trimmed();
    if (ano.size() == 4) {
        m_ano = ano.toInt();
        rebind({{QStringLiteral(":p_ano"), m_ano}});
    }
    m_anoTroca->clear();
    m_carregar->hide();
}

bool TF_Loc_Ord_Serv::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_carregar->show();
        m_anoTroca->setFocus();
        return true;
    }
    if (event->type() == QEvent::FocusOut && m_carregar->isVisible()
        && (watched == m_anoTroca || watched == m_carregar->findChild<QPushButton *>())) {
        // The panel is left when the focus goes outside it, not from its field to its button.
        QWidget *next = QApplication::focusWidget();
        if (!next || !m_carregar->isAncestorOf(next))
            guardAction([this] { trocarAno(); });
    }
    return LookupDialog::eventFilter(watched, event);
}

} // namespace zedera::workshop
