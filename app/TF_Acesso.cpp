/*
 * Login dialog: asks for the exercise year, the user and the password, and checks the credentials
 * with m_acesso.login. On success it stores the year and the user name in the session, then loads
 * that year's parameters. If the year has no parameters yet, it runs TF_Cad_Parametros and accepts
 * only once a row for the year can be read back. Failed logins are counted from the last ativar,
 * and reaching maxTentativas rejects the dialog.
 */
#include "app/TF_Acesso.h"

#include "app/TF_Cad_Parametros.h"
#include "platform/access/Acesso.h"
#include "platform/dialogs/DialogService.h"
#include "session/Banco.h"
#include "session/Parametros.h"
#include "session/Sessao.h"
#include "platform/widgets/FieldRules.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zedera {

namespace {

// The password shows one '*' per character, whatever the platform's own mark.
class EstiloSenha : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Returning the character code as the hint makes every masked character an asterisk,
        // whatever the platform style would use.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString anoAtual()
{
    // Gives the current year as text; b_okClick compares it with the field as a string.
    return QString::number(QDate::currentDate().year());
}

} // namespace

TF_Acesso::TF_Acesso(Acesso &acesso, Banco &banco, Sessao &sessao, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_acesso(acesso), m_banco(banco),
      m_sessao(sessao)
{
    setObjectName(QStringLiteral("TF_Acesso"));
    setWindowTitle(QStringLiteral("Controle de Acesso"));

    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::StyledPanel);
    auto *icone = new QLabel(moldura);
    icone->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
    auto *titulo = new QLabel(QStringLiteral("C O N T R O L E   D E   A C E S S O"), moldura);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(icone);
    cabecalho->addWidget(titulo, 1);

    t_exercicio = new QLineEdit(moldura);
    t_exercicio->setObjectName(QStringLiteral("t_exercicio"));
    makeDigitsOnly(t_exercicio, 4);
    t_usuario = new QLineEdit(moldura);
    t_usuario->setObjectName(QStringLiteral("t_usuario"));
    makeUpperCase(t_usuario, 15);
    t_senha = new QLineEdit(moldura);
    t_senha->setObjectName(QStringLiteral("t_senha"));
    makeUpperCase(t_senha, 10);
    t_senha->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership of the style, so the proxy is parented to the field and is
    // deleted together with it.
    auto *estilo = new EstiloSenha;
    estilo->setParent(t_senha);
    t_senha->setStyle(estilo);

    auto *campos = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> rotulos = {{QStringLiteral("Exercício"), t_exercicio},
                                                        {QStringLiteral("Usuário"), t_usuario},
                                                        {QStringLiteral("Senha"), t_senha}};
    // Row i holds the label in column 0 and its field in column 1, in the order exercise, user,
    // password.
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *l = new QLabel(rotulos[i].first, moldura);
        l->setBuddy(rotulos[i].second);
        campos->addWidget(l, i, 0);
        campos->addWidget(rotulos[i].second, i, 1);
    }

    b_ok = new QPushButton(QStringLiteral("OK"), moldura);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancelar = new QPushButton(QStringLiteral("Cancelar"), moldura);
    b_cancelar->setObjectName(QStringLiteral("b_cancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(b_ok);
    botoes->addWidget(b_cancelar);

    auto *layoutMoldura = new QVBoxLayout(moldura);
    layoutMoldura->addLayout(cabecalho);
    layoutMoldura->addLayout(campos);
    layoutMoldura->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moldura);

    connect(b_ok, &QPushButton::clicked, this, &TF_Acesso::b_okClick);
    connect(b_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    enterActsAsTab(this);
    ativar();
}

void TF_Acesso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred over its owner only when the owner is on screen; otherwise the default
    // placement stands.
    if (QWidget *dono = parentWidget(); dono && dono->isVisible())
        move(dono->geometry().center() - rect().center());
}

void TF_Acesso::ativar()
{
    // The session exercise is cleared here and set again only after a successful login in
    // b_okClick.
    m_tentativas = 0;
    m_sessao.exercicio = 0;
    t_exercicio->setText(anoAtual());
    t_usuario->setFocus();
}

void TF_Acesso::b_okClick()
{
    // An empty field falls back to the current year instead of raising an error.
    if (t_exercicio->text().isEmpty())
        t_exercicio->setText(anoAtual());
    // Anything other than exactly four characters is refused: for example "999" stops here, with
    // focus back on the field.
    if (t_exercicio->text().size() != 4) {
        dialogs().error(QStringLiteral("Exercício deve ter quatro digitos."));
        t_exercicio->setFocus();
        return;
    }
    // A year other than the current one needs the user's confirmation; declining leaves the dialog
    // open on the exercise field.
    if (t_exercicio->text() != anoAtual()
        && !dialogs().question(QStringLiteral("Exercício esta diferente do atual.\r\rDeseja continuar."), true)) {
        t_exercicio->setFocus();
        return;
    }

    // A failed login clears only the password. Once the failure count reaches maxTentativas, the
    // dialog rejects.
    if (!m_acesso.login(t_usuario->text(), t_senha->text())) {
        t_senha->clear();
        if (++m_tentativas >= maxTentativas) {
            dialogs().information(QStringLiteral("Tentativas esgotadas."));
            reject();
            return;
        }
        t_usuario->setFocus();
        return;
    }
    // The password is cleared after a success as well, so it does not stay in the widget.
    t_senha->clear();

    // The session year must be set before carregarParametros, because both the lookup and the
    // parameters window work on m_sessao.exercicio.
    m_sessao.exercicio = t_exercicio->text().toInt();
    m_sessao.usuario = m_acesso.LogNome();
    bool continuar = false;
    // A database error leaves the dialog open, with the login already done; pressing OK again
    // repeats the whole sequence.
    try {
        continuar = carregarParametros();
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // false means the parameters window chose to end the program, or no row exists after it
    // closed; reject tells the caller not to go on.
    if (continuar)
        accept();
    else
        reject();
}

bool TF_Acesso::carregarParametros()
{
    // When the year already has a row, it is copied into the session and no window is shown.
    if (const auto p = lerParametros(m_banco.transacao(), m_sessao.exercicio)) {
        copiarParaSessao(*p, m_sessao);
        return true;
    }
    TF_Cad_Parametros parametros(m_banco, m_sessao, this);
    dialogs().exec(parametros);
    // encerrarPrograma reports that the parameters window's closing check ended with the user
    // declining to register the year.
    if (parametros.encerrarPrograma())
        return false;
    // The window closes only once the year has its row; read it as stored.
    const auto gravados = lerParametros(m_banco.transacao(), m_sessao.exercicio);
    if (gravados)
        copiarParaSessao(*gravados, m_sessao);
    // If the window closed while no row can be read (as when its own check hit a database error),
    // this returns false and the login rejects.
    return gravados.has_value();
}

} // namespace zedera
