/*
 * Lists the users in the ativos table other than the session's own user, and lets the Delete key
 * remove one of those lines. showEvent reloads the list each time the dialog appears, so reopening
 * it shows the current state. The event filter installed on the table turns Delete into
 * desconectar. desconectar deletes the line that matches both the user name and the exact entry
 * time inside a WriteTransaction, then reloads the list whether or not the delete succeeded.
 */
#include "app/utilitarios/TF_Usuarios.h"

#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/FieldRules.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zedera {

TF_Usuarios::TF_Usuarios(Banco &banco, Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_banco(banco), m_sessao(sessao)
{
    setObjectName(QStringLiteral("TF_Usuarios"));
    setWindowTitle(QStringLiteral("Usuários Conectados"));
    g_usuarios = new QTableWidget(0, 2, this);
    g_usuarios->setObjectName(QStringLiteral("g_usuarios"));
    g_usuarios->setHorizontalHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Entrada")});
    g_usuarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_usuarios->setSelectionMode(QAbstractItemView::SingleSelection);
    g_usuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_usuarios->verticalHeader()->hide();
    g_usuarios->horizontalHeader()->setStretchLastSection(true);
    g_usuarios->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(g_usuarios);
    resize(420, 300);
    enterActsAsTab(this);
}

void TF_Usuarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    carregar();
    g_usuarios->setFocus();
}

void TF_Usuarios::carregar()
{
    // The table is emptied first, so each reload replaces the rows instead of adding to them.
    g_usuarios->setRowCount(0);
    // The exclusion by name hides every line of the current user, not just this session's.
    Query q(m_banco.transacao(), QStringLiteral("select * from ativos where usuario <> :p_atual"));
    q.bind(QStringLiteral(":p_atual"), m_sessao.usuario).exec();
    while (q.next()) {
        const int linha = g_usuarios->rowCount();
        g_usuarios->insertRow(linha);
        auto *usuario = new QTableWidgetItem(q.text(QStringLiteral("usuario")));
        const QDateTime hora = q.value(QStringLiteral("hora")).toDateTime();
        // The display keeps whole seconds only; the value stored below keeps the full time for the
        // delete's match.
        auto *entrada = new QTableWidgetItem(hora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        // The exact moment is what names the line to remove.
        entrada->setData(Qt::UserRole, hora);
        g_usuarios->setItem(linha, 0, usuario);
        g_usuarios->setItem(linha, 1, entrada);
    }
    // Selecting the first row gives Delete a current row without a click.
    if (g_usuarios->rowCount() > 0)
        g_usuarios->selectRow(0);
}

bool TF_Usuarios::eventFilter(QObject *watched, QEvent *event)
{
    // Only a Delete pressed on the table is taken; returning true consumes the key so the table
    // never sees it. Every other event goes on to QDialog.
    if (watched == g_usuarios && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        desconectar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Usuarios::desconectar()
{
    const int linha = g_usuarios->currentRow();
    // With an empty table or no current row, Delete does nothing and asks nothing.
    if (g_usuarios->rowCount() == 0 || linha < 0)
        return;
    if (!dialogs().question(QStringLiteral("Confirma a desconexão do usuário"), false, windowTitle()))
        return;
    try {
        WriteTransaction tr(m_banco.transacao());
        Query q(m_banco.transacao(), QStringLiteral("delete from ativos where usuario = :p_usuario and hora = :p_hora"));
        q.bind(QStringLiteral(":p_usuario"), g_usuarios->item(linha, 0)->text());
        q.bind(QStringLiteral(":p_hora"), g_usuarios->item(linha, 1)->data(Qt::UserRole).toDateTime());
        q.exec();
        // The commit comes only after the delete ran. A DbError skips it and shows the database's
        // message instead.
        tr.commit();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // The list is reloaded even after a failure, so it shows what the table really holds.
    carregar();
}

} // namespace zedera
