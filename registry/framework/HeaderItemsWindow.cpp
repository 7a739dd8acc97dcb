/*
 * A dialog for a header record with its items, built as a tab widget: tab 0 holds the header edit
 * panel and its buttons, and tab 1 holds the items page added by `setItemsPage`. Every button
 * click, the items page's `finished` signal, and each header key or focus event runs through
 * `guardAction`, so a database error shows in the error box and the window stays usable. `setModo`
 * passes the mode to the editor and enables the buttons and key fields for it. Tabs change only
 * through `mostrarItens` and `mostrarCabecalho`.
 */
#include "registry/framework/HeaderItemsWindow.h"

#include "registry/framework/Guard.h"
#include "registry/framework/ItemsPage.h"
#include "registry/framework/RegistryEditPanel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zedera::registry {

HeaderItemsWindow::HeaderItemsWindow(const RegistryDescriptor &header, KeyDescription key, RecordStatements writes,
                                     const RegistryEnvironment &environment, const QString &helpLine, QWidget *parent)
    : QDialog(parent), m_env(environment), m_editor(environment.connection(header.transaction), std::move(key),
                                                    std::move(writes))
{
    setObjectName(header.className);
    setWindowTitle(header.caption);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pg_princ"));
    auto *cab = new QWidget;
    cab->setObjectName(QStringLiteral("tb_cab"));
    m_panel = new RegistryEditPanel(header, m_env, cab);
    m_panel->setObjectName(QStringLiteral("pn_dados_cad"));
    m_gravar = namedButton(cab, QStringLiteral("b_gravar_cad"), QStringLiteral("&Gravar"));
    m_alterar = namedButton(cab, QStringLiteral("b_alterar_cad"), QStringLiteral("&Alterar"));
    m_excluir = namedButton(cab, QStringLiteral("b_excluir_cad"), QStringLiteral("&Excluir"));
    m_cancelar = namedButton(cab, QStringLiteral("b_cancelar_cad"), QStringLiteral("&Cancelar"));
    m_fechar = namedButton(cab, QStringLiteral("b_fechar_cad"), QStringLiteral("&Sair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {m_gravar, m_alterar, m_excluir, m_cancelar, m_fechar})
        botoes->addWidget(b);
    auto *ajuda = new QLabel(helpLine, cab);
    ajuda->setAlignment(Qt::AlignCenter);
    ajuda->setFrameShape(QFrame::Panel);
    auto *cabLayout = new QVBoxLayout(cab);
    cabLayout->addWidget(m_panel, 1);
    cabLayout->addLayout(botoes);
    cabLayout->addWidget(ajuda);
    // `addTab` gives the tab widget ownership of `cab`, which was created without a parent.
    m_paginas->addTab(cab, QStringLiteral("Cabeçalho"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);

    connect(m_gravar, &QPushButton::clicked, this, [this] { guardAction([this] { gravar(); }); });
    connect(m_alterar, &QPushButton::clicked, this, [this] { guardAction([this] { alterar(); }); });
    connect(m_excluir, &QPushButton::clicked, this, [this] { guardAction([this] { excluir(); }); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { guardAction([this] { cancelar(); }); });
    // Closing is not guarded, because `reject` touches no database.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The window reads the header's keys and focus changes before its controls do.
    for (QWidget *w : cab->findChildren<QWidget *>())
        w->installEventFilter(this);
    // With the tab bar disabled, a click cannot change pages. Only `mostrarItens` and
    // `mostrarCabecalho` do.
    m_paginas->tabBar()->setEnabled(false); // pages change by F5 and Finalizar only
    resize(900, 640);
}

HeaderItemsWindow::~HeaderItemsWindow() = default;

// Call this once after construction. Its tab becomes index 1, which `naPaginaDeItens` and
// `mostrarItens` assume.
void HeaderItemsWindow::setItemsPage(ItemsPage *page)
{
    auto *tbItens = new QWidget;
    tbItens->setObjectName(QStringLiteral("tb_itens"));
    m_faixa = new QLabel(tbItens);
    m_faixa->setObjectName(QStringLiteral("pn_cabecalho"));
    m_faixa->setFrameShape(QFrame::Panel);
    page->setParent(tbItens);
    auto *itensLayout = new QVBoxLayout(tbItens);
    itensLayout->addWidget(m_faixa);
    itensLayout->addWidget(page, 1);
    m_paginas->addTab(tbItens, QStringLiteral("Itens"));
    m_itemsPage = page;
    connect(page, &ItemsPage::finished, this, [this] { guardAction([this] { itensFinalizados(); }); });
}

bool HeaderItemsWindow::naPaginaDeItens() const
{
    return m_paginas->currentIndex() == 1;
}

void HeaderItemsWindow::mostrarItens()
{
    m_paginas->setCurrentIndex(1);
}

void HeaderItemsWindow::mostrarCabecalho()
{
    m_paginas->setCurrentIndex(0);
}

QWidget *HeaderItemsWindow::campo(const char *name) const
{
    return m_panel->field(QString::fromLatin1(name));
}

QString HeaderItemsWindow::texto(const char *name) const
{
    return m_panel->value(QString::fromLatin1(name)).trimmed();
}

bool HeaderItemsWindow::recusa(const QString &message, const char *focus)
{
    // Always returns false, so a check can end with `return recusa(...)`. A null focus name leaves
    // the focus where it is.
    dialogs().information(message, m_env.titulo);
    if (focus)
        campo(focus)->setFocus();
    return false;
}

bool HeaderItemsWindow::confereVeiculo(qint64 &veiculo, const char *campoKm, const QString &ultimoKm,
                                       const QString &registro)
{
    if (texto("t_veic").isEmpty())
        return recusa(QStringLiteral("Número do veículo deve ser informado."), "t_veic");
    // The vehicle is looked up by the number typed. The first column is the km-control flag and
    // the second is the vehicle code.
    Query veic(*m_env.transacao, QStringLiteral("select ve_contr_km, ve_cod from vkl_veiculos where ve_nro = :p_cod"));
    veic.bind(QStringLiteral(":p_cod"), texto("t_veic")).exec();
    if (!veic.next())
        return recusa(QStringLiteral("Número do veículo não está cadastrado."), "t_veic");
    // The vehicle saved is the one whose number is typed, however the focus left the field.
    veiculo = veic.value(1).toLongLong();
    // The km check runs only when inserting a vehicle whose control flag is "S". In every other
    // case the vehicle is accepted once found.
    if (modo() != u'I' || veic.value(0).toString().trimmed() != u"S")
        return true;
    Query km(*m_env.transacao, ultimoKm);
    // The last km is read from the previous exercise year (`exercicio - 1`), for the vehicle code
    // just found.
    km.bind(QStringLiteral(":p_ano"), m_env.exercicio - 1).bind(QStringLiteral(":p_veic"), veiculo).exec();
    // If there is no earlier record, or its km is null, there is nothing to compare against and
    // the vehicle is accepted.
    if (!km.next() || km.value(0).isNull())
        return true;
    const QVariant ultima = km.value(0);
    const QString nome = QString::fromLatin1(campoKm);
    // An equal km passes. For example, with a last km of 15000, typing 15000 is accepted, while
    // typing 14990 is refused and the field is set to 15000.
    if (ultima.toLongLong() <= m_panel->integer(nome))
        return true;
    m_panel->setFieldValue(nome, ultima);
    return recusa(QStringLiteral("A kilometragem está menor que da última %1 deste veículo.\r\rKilometragem anterior -> ")
                          .arg(registro)
                      + QString::number(ultima.toLongLong()),
                  campoKm);
}

void HeaderItemsWindow::setModo(QChar modo)
{
    m_editor.setModo(modo);
    // Mode 'I' enables Save and Cancel. Mode 'A' enables Alter, Delete and Cancel. Any other mode
    // enables only Exit.
    const bool i = modo == u'I';
    const bool a = modo == u'A';
    m_gravar->setEnabled(i);
    m_alterar->setEnabled(a);
    m_excluir->setEnabled(a);
    m_cancelar->setEnabled(i || a);
    m_fechar->setEnabled(!i && !a);
    // The key of a loaded header stays as it was read.
    for (const QString &name : m_keyFields)
        m_panel->field(name)->setEnabled(!a);
}

bool HeaderItemsWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // Keys pressed on the items page are left to that page.
    if (event->type() == QEvent::KeyPress && !naPaginaDeItens()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        bool handled = false;
        // `handled` is set inside the action, so a `DbError` leaves it false and the key still
        // reaches the widget.
        guardAction([&] {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on, except in a memo (a new line) and on a button (its click).
                if (!qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w)
                    && !qobject_cast<QPushButton *>(w)) {
                    focusNextChild();
                    handled = true;
                }
            } else {
                handled = teclaDoCabecalho(w, key);
            }
        });
        if (handled)
            return true;
    } else if (event->type() == QEvent::FocusIn && movedOn(static_cast<QFocusEvent *>(event))) {
        guardAction([&] { entrouEm(w); });
    } else if (event->type() == QEvent::FocusOut) {
        guardAction([&] { saiuDe(w); });
    }
    // Focus events, and keys that were not handled, always go on to the normal handling
    // afterwards.
    return QDialog::eventFilter(watched, event);
}

} // namespace zedera::registry
