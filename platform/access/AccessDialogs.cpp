/*
 * Builds the two password dialogs of the access module and the helpers they share: a masked field
 * capped at UserStore::maxSenha, a rule-and-confirmation check for a new password, and Enter-key
 * navigation that walks the fields and ends on the OK button. TF_Senha_Master asks for the master
 * password on first start and hands back its normalized text through senha(). TF_Alterar_Senha
 * checks the current password and saves the new one through two callbacks its owner sets,
 * m_checker and m_saver. In both dialogs OK runs confirmar(), which calls accept() only after
 * every check passes, while Cancel rejects at once.
 */
#include "platform/access/AccessDialogs.h"

#include "platform/access/UserStore.h"
#include "platform/dialogs/DialogService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zedera {

// Must run after all buttons exist, because findChildren only sees children created so far.
// Example with fields {a, b, c}: Enter in a focuses b, Enter in b focuses c, and Enter in c clicks
// the button. With a null button, Enter in the last field does nothing.
void enterMovesFocus(QDialog &dialog, const QList<QLineEdit *> &fields, QPushButton *button)
{
    // QDialog presses its default or auto-default button on Enter. Clearing both flags stops Enter
    // in the first field from firing OK before the remaining fields are filled.
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QLineEdit *field = fields.at(i);
        if (i + 1 < fields.size()) {
            QLineEdit *next = fields.at(i + 1);
            QObject::connect(field, &QLineEdit::returnPressed, next,
                             [next] { next->setFocus(Qt::TabFocusReason); });
        } else if (button) {
            // click() emits clicked, so Enter runs the same slot as a mouse click, for example
            // confirmar().
            QObject::connect(field, &QLineEdit::returnPressed, button, &QPushButton::click);
        }
    }
}

QLineEdit *passwordField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(UserStore::maxSenha);
    return field;
}

// Returns true only when passwordProblem reports nothing and both fields normalize to the same
// text, so differences that normalize erases do not count as a mismatch. On a mismatch only the
// confirmation is cleared, which keeps the new password the user already typed.
bool newPasswordAccepted(QLineEdit *nova, QLineEdit *confirma)
{
    const QString problem = UserStore::passwordProblem(nova->text());
    if (!problem.isEmpty()) {
        dialogs().warning(problem);
        nova->setFocus();
        return false;
    }
    if (UserStore::normalize(nova->text()) != UserStore::normalize(confirma->text())) {
        dialogs().warning(QStringLiteral("A confirmação não confere com a nova senha."));
        confirma->clear();
        confirma->setFocus();
        return false;
    }
    return true;
}

namespace {

// OK and Cancel buttons named b_ok and b_cancelar.
QDialogButtonBox *okCancel(QDialog *dialog)
{
    // Only Cancel is wired here. The box's accepted signal is left unconnected, so OK closes
    // nothing until the caller connects it to a checking slot.
    auto *box = new QDialogButtonBox(dialog);
    QPushButton *ok = box->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("b_ok"));
    QPushButton *cancel = box->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("b_cancelar"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return box;
}

// Finds the button by the object name that okCancel gave it. The result is null in a dialog that
// never called okCancel.
QPushButton *okButton(QDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("b_ok"));
}

} // namespace

TF_Senha_Master::TF_Senha_Master(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_Senha_Master"));
    setWindowTitle(QStringLiteral("Senha do Usuário Master"));

    auto *text =
        new QLabel(QStringLiteral("O arquivo de usuários ainda não existe.\n"
                                  "Defina a senha do usuário %1, que cadastra os usuários e os grupos "
                                  "do sistema e tem acesso a todos os itens do menu.")
                       .arg(UserStore::masterName()),
                   this);
    text->setObjectName(QStringLiteral("lb_explicacao"));
    text->setWordWrap(true);

    m_senha = passwordField(QStringLiteral("t_senha"), this);
    m_confirma = passwordField(QStringLiteral("t_confirma"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Senha"), m_senha);
    form->addRow(QStringLiteral("&Confirme a senha"), m_confirma);

    QDialogButtonBox *buttons = okCancel(this);
    connect(okButton(this), &QPushButton::clicked, this, &TF_Senha_Master::confirmar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Runs after okCancel, so the OK and Cancel buttons are among those whose default flags get
    // cleared.
    enterMovesFocus(*this, {m_senha, m_confirma}, okButton(this));
    setMinimumWidth(380);
    m_senha->setFocus();
}

// Returns the normalized text, the same form that newPasswordAccepted compared and that
// criarArquivo receives.
QString TF_Senha_Master::senha() const
{
    return UserStore::normalize(m_senha->text());
}

void TF_Senha_Master::confirmar()
{
    if (newPasswordAccepted(m_senha, m_confirma))
        accept();
}

TF_Alterar_Senha::TF_Alterar_Senha(const QString &usuario, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_Alterar_Senha"));
    setWindowTitle(QStringLiteral("Alterar Senha"));

    auto *user = new QLabel(usuario, this);
    user->setObjectName(QStringLiteral("lb_usuario"));
    m_atual = passwordField(QStringLiteral("t_senha_atual"), this);
    m_nova = passwordField(QStringLiteral("t_nova_senha"), this);
    m_confirma = passwordField(QStringLiteral("t_confirma_senha"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), user);
    form->addRow(QStringLiteral("Senha &atual"), m_atual);
    form->addRow(QStringLiteral("&Nova senha"), m_nova);
    form->addRow(QStringLiteral("&Confirme a nova senha"), m_confirma);

    QDialogButtonBox *buttons = okCancel(this);
    connect(okButton(this), &QPushButton::clicked, this, &TF_Alterar_Senha::confirmar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    enterMovesFocus(*this, {m_atual, m_nova, m_confirma}, okButton(this));
    setMinimumWidth(340);
    m_atual->setFocus();
}

void TF_Alterar_Senha::confirmar()
{
    // A missing checker counts as a wrong password, and a missing saver counts as a failed save,
    // so this dialog never accepts unless both callbacks are set. The checks run in this order:
    // current password, then the rules for the new one, then saving. Raw field texts are handed to
    // the callbacks.
    if (!m_checker || !m_checker(m_atual->text())) {
        dialogs().warning(QStringLiteral("A senha atual não confere."));
        m_atual->clear();
        m_atual->setFocus();
        return;
    }
    if (!newPasswordAccepted(m_nova, m_confirma))
        return;
    QString erro;
    if (!m_saver || !m_saver(m_nova->text(), &erro)) {
        // Shows the saver's own message when it gave one, and a generic text otherwise.
        dialogs().error(erro.isEmpty() ? QStringLiteral("A senha não foi alterada.") : erro);
        return;
    }
    dialogs().information(QStringLiteral("Senha alterada."));
    accept();
}

} // namespace zedera
