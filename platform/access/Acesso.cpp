/*
 * Handles the users file and the session: finding the file, creating it with only the master user
 * on first start, checking a login, and turning the logged-in user's levels into visibility and
 * enabled state on main-menu items. login() reads the file into a local UserStore and touches no
 * member until every check passes. It then copies the user's fields, keeps the store in m_store
 * for nivel(), and applies the rights. Every write goes through alterarCadastro, which rereads the
 * file, lets a callback edit it, and saves it. setArqNome must come before prepararArquivo and
 * login. The menu must be set before login, or aplicarDireitos called again, for the rights to
 * reach it.
 */
#include "platform/access/Acesso.h"

#include "platform/access/AccessDialogs.h"
#include "platform/access/TF_Adm_Usuarios.h"
#include "platform/dialogs/DialogService.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace zedera {

Acesso::Acesso(QObject *parent) : QObject(parent)
{
}

Acesso::~Acesso() = default;

void Acesso::setMenuPrincipal(QMenuBar *menu)
{
    m_menu = menu;
}

void Acesso::setArqNome(const QString &path)
{
    m_path = path;
}

bool Acesso::arquivoExiste() const
{
    // An empty path counts as no file.
    return !m_path.isEmpty() && QFileInfo::exists(m_path);
}

bool Acesso::prepararArquivo(QWidget *parent)
{
    if (arquivoExiste())
        return true;
    TF_Senha_Master dialog(parent);
    if (dialogs().exec(dialog) != QDialog::Accepted)
        return false;
    QString erro;
    if (!criarArquivo(dialog.senha(), &erro)) {
        dialogs().error(erro);
        return false;
    }
    return true;
}

bool Acesso::criarArquivo(const QString &senhaMaster, QString *erro)
{
    // Existence is checked again here, so an existing file is never overwritten. The password
    // rules are repeated because callers other than the dialog may call this method.
    if (m_path.isEmpty() || arquivoExiste()) {
        if (erro)
            *erro = QStringLiteral("O arquivo de usuários já existe.");
        return false;
    }
    const QString problem = UserStore::passwordProblem(senhaMaster);
    if (!problem.isEmpty()) {
        if (erro)
            *erro = problem;
        return false;
    }
    return UserStore::withMaster(senhaMaster).save(m_path, erro);
}

UserStore::LoadResult Acesso::lerCadastro(UserStore &store, QString *erro) const
{
    const UserStore::LoadResult result = store.load(m_path, erro);
    // A missing file replaces the message with one that names the path. For a damaged file the
    // path is appended unless the message already contains it. Other results pass through
    // unchanged.
    if (result == UserStore::LoadResult::Missing && erro)
        *erro = QStringLiteral("O arquivo de usuários não foi encontrado: %1").arg(m_path);
    else if (result == UserStore::LoadResult::Damaged && erro && !erro->contains(m_path))
        *erro += QStringLiteral("\nArquivo: %1").arg(m_path);
    return result;
}

bool Acesso::login(const QString &usuario, const QString &senha)
{
    UserStore store;
    QString erro;
    if (lerCadastro(store, &erro) != UserStore::LoadResult::Ok) {
        dialogs().error(erro + QStringLiteral("\n\nNinguém poderá entrar no sistema até que o "
                                              "arquivo seja restaurado pelo administrador."));
        return false;
    }

    // Every refusal below returns before any member is assigned, so a failed login leaves the
    // previous session as it was.
    const AccessUser *found = store.user(usuario);
    if (!found) {
        dialogs().information(QStringLiteral("Usuário não cadastrado."));
        return false;
    }
    const AccessUser user = *found;
    if (!UserStore::verifyPassword(user.senhaHash, senha)) {
        dialogs().information(QStringLiteral("Senha inválida."));
        return false;
    }
    // An invalid date means the access never expires. The comparison is strict, so login still
    // works on the expiry day itself and is refused from the next day on.
    if (user.expira.isValid() && QDate::currentDate() > user.expira) {
        dialogs().information(QStringLiteral("O acesso do usuário %1 expirou em %2.")
                                  .arg(user.nome, user.expira.toString(QStringLiteral("dd/MM/yyyy"))));
        return false;
    }

    m_store = store;
    m_nome = user.nome;
    m_senhaHash = user.senhaHash;
    m_grupo = user.grupo;
    m_expira = user.expira;
    // The master user is always an administrator and may always change its password, whatever
    // flags the file stores.
    m_admin = user.nome == MasterUsuario() || user.admin;
    m_altSenha = user.nome == MasterUsuario() || user.altSenha;

    // A hash made under weaker limits (an older file, a file prepared by a tool) is renewed now,
    // while the password is at hand. Failing to write is harmless: the old hash stays valid.
    if (UserStore::needsRehash(user.senhaHash)) {
        const QString renewed = UserStore::hashPassword(senha);
        if (alterarCadastro([&](UserStore &s) {
                const AccessUser *u = s.user(m_nome);
                // Writes nothing if the user is gone or its hash changed since this login read the
                // file, for example after a password change elsewhere. A newer hash is therefore
                // never replaced, and m_senhaHash keeps the hash that was verified.
                if (!u || u->senhaHash != user.senhaHash)
                    return false;
                AccessUser changed = *u;
                changed.senhaHash = renewed;
                s.putUser(changed);
                return true;
            }))
            m_senhaHash = renewed;
    }

    // Runs only after m_nome and m_store are set, because nivel() reads both.
    aplicarDireitos();
    return true;
}

bool Acesso::conferirSenha(const QString &senha) const
{
    return logado() && UserStore::verifyPassword(m_senhaHash, senha);
}

int Acesso::nivel(const QString &item) const
{
    // Levels come from the store read at login, so changes saved later take effect only at the
    // next login.
    return logado() ? m_store.level(m_nome, item) : 0;
}

int Acesso::nivelDoItem(const QAction *action)
{
    return action && action->data().isValid() ? action->data().toInt() : 0;
}

QString Acesso::nomeDoItem(const QAction *action)
{
    const QString name = action->objectName();
    // The action must not be null. An unnamed action that opens a submenu takes the submenu's
    // objectName.
    return name.isEmpty() && action->menu() ? action->menu()->objectName() : name;
}

void Acesso::aplicarDireitos()
{
    // m_menu is a QPointer, so a deleted menu is skipped. buttonOff is still emitted.
    if (m_menu)
        applyTo(m_menu->actions());
    emit buttonOff();
}

// Named items get their level as data and are shown and enabled only when the level is above 0.
// Unnamed plain items are left as they were. A submenu is processed before its own action's
// visibility is decided, so the children's final state is known.
void Acesso::applyTo(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString name = nomeDoItem(action);
        if (!name.isEmpty()) {
            const int level = nivel(name);
            action->setData(level);
            action->setEnabled(level > 0);
            action->setVisible(level > 0);
        }
        if (QMenu *sub = action->menu()) {
            applyTo(sub->actions());
            // A menu that carries no right of its own is shown while it has something to offer.
            if (name.isEmpty()) {
                const QList<QAction *> children = sub->actions();
                // For example, a menu holding only separators and hidden items is hidden, while
                // one visible child keeps it shown.
                action->setVisible(std::any_of(children.cbegin(), children.cend(), [](QAction *a) {
                    return !a->isSeparator() && a->isVisible();
                }));
            }
        }
    }
}

bool Acesso::alterarCadastro(const std::function<bool(UserStore &)> &change, QString *erro)
{
    UserStore store;
    if (lerCadastro(store, erro) != UserStore::LoadResult::Ok)
        return false;
    // When the callback refuses, nothing is written and false is returned, possibly with *erro
    // untouched. Callers therefore test whether erro is empty before showing it.
    if (!change(store))
        return false;
    return store.save(m_path, erro);
}

void Acesso::administrarUsuarios(QWidget *parent)
{
    TF_Adm_Usuarios dialog(*this, parent);
    dialogs().exec(dialog);
}

bool Acesso::alterarSenha(QWidget *parent)
{
    if (!logado())
        return false;
    TF_Alterar_Senha dialog(m_nome, parent);
    // Checks against m_senhaHash in memory, which is the hash from this login or from the last
    // change made here, not the file.
    dialog.setChecker([this](const QString &atual) { return conferirSenha(atual); });
    dialog.setSaver([this](const QString &nova, QString *erro) {
        // The hash is computed once, so the file and m_senhaHash receive the same value.
        const QString hash = UserStore::hashPassword(nova);
        const bool saved = alterarCadastro(
            [&](UserStore &s) {
                const AccessUser *u = s.user(m_nome);
                if (!u) {
                    if (erro)
                        *erro = QStringLiteral("O usuário %1 não está mais cadastrado.").arg(m_nome);
                    return false;
                }
                AccessUser changed = *u;
                changed.senhaHash = hash;
                s.putUser(changed);
                return true;
            },
            erro);
        // m_senhaHash changes only after the file was written, which keeps conferirSenha in step
        // with the file.
        if (saved)
            m_senhaHash = hash;
        return saved;
    });
    return dialogs().exec(dialog) == QDialog::Accepted;
}

} // namespace zedera
