/*
 * Restores a backup file chosen by the user into a database kept apart from the working one. The
 * picker field's request opens escolherArquivo, which writes the chosen file's path into t_origem.
 * b_confirmaClick then runs its checks in order: no other users connected, a non-empty path, and
 * the user's confirmation. Only then does it start the restore through executarServico, with
 * t_info passed to it. An empty string returned by executarServico counts as success; any other
 * text is shown as the error, and the dialog stays open so the user can try again.
 */
#include "app/utilitarios/TF_Restore.h"

#include "app/utilitarios/CopiaSeguranca.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/FieldRules.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zedera {

namespace {

// The title shared by every error box this dialog shows.
const QString kTitulo = QStringLiteral("Erro");

} // namespace

TF_Restore::TF_Restore(Banco &banco, Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_banco(banco), m_sessao(sessao)
{
    setObjectName(QStringLiteral("TF_Restore"));
    setWindowTitle(QStringLiteral("V.E.X - Restaurar"));

    auto *origem = new QGroupBox(QStringLiteral("Origem do Arquivo"), this);
    t_origem = new PickerEdit(origem);
    t_origem->setObjectName(QStringLiteral("t_origem"));
    t_origem->setMinimumWidth(420);
    auto *layoutOrigem = new QVBoxLayout(origem);
    layoutOrigem->addWidget(t_origem);

    t_info = new QPlainTextEdit(this);
    t_info->setObjectName(QStringLiteral("t_info"));
    t_info->setReadOnly(true);

    b_confirma = new QPushButton(QStringLiteral("&Restaurar"), this);
    b_confirma->setObjectName(QStringLiteral("b_confirma"));
    b_cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    b_cancela->setObjectName(QStringLiteral("b_cancela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(b_confirma);
    botoes->addWidget(b_cancela);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(origem);
    layout->addWidget(t_info);
    layout->addLayout(botoes);
    resize(560, 360);

    connect(t_origem, &PickerEdit::pickRequested, this, &TF_Restore::escolherArquivo);
    connect(b_confirma, &QPushButton::clicked, this, &TF_Restore::b_confirmaClick);
    connect(b_cancela, &QPushButton::clicked, this, &QDialog::reject);
    enterActsAsTab(this);
}

void TF_Restore::escolherArquivo()
{
    QFileDialog dialogo(this, QStringLiteral("Origem do Arquivo"), QDir::homePath(),
                        QStringLiteral("Arquivos GBK (*.gbk);;Arquivos FBK (*.fbk)"));
    dialogo.setObjectName(QStringLiteral("OrigemDialog"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Running the dialog through dialogs() lets an installed DialogService stand in for the modal
    // run. Any result other than Accepted, or an empty selection, leaves the field unchanged.
    if (dialogs().exec(dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        t_origem->setText(QDir::toNativeSeparators(dialogo.selectedFiles().constFirst()));
}

void TF_Restore::b_confirmaClick()
{
    // Checked first, before the path or the question, so nothing is asked while the restore would
    // be refused anyway. The session's own user is excluded from the count.
    if (outrosConectados(m_banco.transacao(), m_sessao.usuario)) {
        dialogs().error(QStringLiteral("Não foi possível restaurar a cópia.\r\rExistem outros usuários conectados ao "
                                       "Sistema."),
                        kTitulo);
        return;
    }
    // Trimmed, so a path of only spaces counts as missing.
    const QString arquivo = t_origem->text().trimmed();
    if (arquivo.isEmpty()) {
        dialogs().error(QStringLiteral("Informe o arquivo da cópia a restaurar."), kTitulo);
        t_origem->setFocus();
        return;
    }
    // The question defaults to No. Declining simply returns, with nothing restored.
    if (!dialogs().question(QStringLiteral("Foi solicitado o retorno de uma cópia realizada anteriormente.\r\rCaso o "
                                           "procedimento seja confirmado, todas as operações efetuadas após a geração "
                                           "da cópia serão perdidas.\r\rConfirma a execução do procedimento"),
                            false, QStringLiteral("Atenção")))
        return;
    // Today's date is passed in to work out the locations. conta and restaurado come from it:
    // restaurado is the target that receives the restore.
    const LocaisCopia locais = LocaisCopia::para(m_banco, m_sessao, QDate::currentDate());
    // The server reads the file by the path as typed: on a server it is a path of the server's.
    const QString erro = executarServico(m_banco, t_info, [&](const ServiceOutput &saida) {
        restoreDatabase(locais.conta, arquivo, locais.restaurado, saida);
    });
    // An error keeps the dialog open with the service's text shown after the message.
    if (!erro.isEmpty()) {
        dialogs().error(QStringLiteral("Não foi possível restaurar a cópia, ocorreu o seguinte erro.\r\r") + erro, kTitulo);
        return;
    }
    dialogs().information(QStringLiteral("ATENÇÃO: Foi restaurado a cópia com o nome \" contabil1.gdb \", para "
                                         "segurança da Base de Dados.\r\rSolicite informação do programador como "
                                         "substituir o Banco original."),
                          QStringLiteral("Informação"));
    // Only a restore that returned no error closes the dialog as accepted.
    accept();
}

} // namespace zedera
