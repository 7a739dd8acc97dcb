/*
 * Drives the backup window. The user picks a writable volume and a folder on it; a tree over the
 * file system shows only directories, kept in step with the volume list. Copiar refuses while
 * other users are connected or while the folder cannot be written. Otherwise it runs the
 * database's backup service with the connection closed, writing the service's lines into the
 * information box. It then copies the server's file, with the check, into the chosen folder under
 * the day's name. The tree losing focus also checks that the folder is ready.
 */
#include "app/utilitarios/TF_Backup.h"

#include "app/utilitarios/CopiaSeguranca.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/FieldRules.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace zedera {

namespace {

const QString kTitulo = QStringLiteral("Cópia de Segurança");

} // namespace

TF_Backup::TF_Backup(Banco &banco, Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_banco(banco), m_sessao(sessao)
{
    setObjectName(QStringLiteral("TF_Backup"));
    setWindowTitle(QStringLiteral("V.E.X - Backup da Base de Dados"));

    auto *destino = new QGroupBox(QStringLiteral("Destino do Arquivo"), this);
    t_unidade = new QComboBox(destino);
    t_unidade->setObjectName(QStringLiteral("t_unidade"));
    // Only valid, writable volumes are offered, so read-only media never appear as a destination.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && !v.isReadOnly())
            t_unidade->addItem(v.rootPath());
    }
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model is rooted at the file system's root so that the folders of every listed volume can
    // be indexed.
    m_pastas->setRootPath(QDir::rootPath());
    t_pasta = new QTreeView(destino);
    t_pasta->setObjectName(QStringLiteral("t_pasta"));
    t_pasta->setModel(m_pastas);
    // Only the name column stays; size, type and date are hidden.
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        t_pasta->hideColumn(c);
    t_pasta->setHeaderHidden(true);
    // The window watches the tree's focus so it can check the disk as the user leaves the tree.
    t_pasta->installEventFilter(this);
    auto *layoutDestino = new QVBoxLayout(destino);
    layoutDestino->addWidget(t_unidade);
    layoutDestino->addWidget(t_pasta);

    auto *info = new QGroupBox(QStringLiteral("Informações"), this);
    t_info = new QPlainTextEdit(info);
    t_info->setObjectName(QStringLiteral("t_info"));
    t_info->setReadOnly(true);
    auto *layoutInfo = new QVBoxLayout(info);
    layoutInfo->addWidget(t_info);

    b_confirma = new QPushButton(QStringLiteral("C&opiar"), this);
    b_confirma->setObjectName(QStringLiteral("b_confirma"));
    b_cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    b_cancela->setObjectName(QStringLiteral("b_cancela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(b_confirma);
    botoes->addWidget(b_cancela);

    auto *layout = new QVBoxLayout(this);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(destino);
    corpo->addWidget(info);
    layout->addLayout(corpo);
    layout->addLayout(botoes);
    resize(720, 420);

    // Choosing a volume resets the tree to it; escolherPasta blocks this signal while it selects a
    // volume itself.
    connect(t_unidade, &QComboBox::currentIndexChanged, this, &TF_Backup::trocarUnidade);
    connect(b_confirma, &QPushButton::clicked, this, &TF_Backup::b_confirmaClick);
    connect(b_cancela, &QPushButton::clicked, this, &QDialog::reject);
    enterActsAsTab(this);
    // Start where the user's files are.
    escolherPasta(QDir::homePath());
}

QString TF_Backup::pastaEscolhida() const
{
    const QModelIndex i = t_pasta->currentIndex();
    // With no current folder this is empty, which unidadePronta treats as a disk not ready.
    return i.isValid() ? m_pastas->filePath(i) : QString();
}

void TF_Backup::escolherPasta(const QString &caminho)
{
    // The volume holding the folder is the deepest mount point its path starts with.
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    // With volumes "/" and "/home", the path "/home/u" matches both, and the longer "/home" wins.
    // A '/' is added to roots that lack one, so "/homex" does not match "/home".
    int melhor = -1;
    for (int i = 0; i < t_unidade->count(); ++i) {
        const QString raiz = t_unidade->itemText(i);
        if ((absoluto == raiz || absoluto.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/'))
            && (melhor < 0 || raiz.size() > t_unidade->itemText(melhor).size()))
            melhor = i;
    }
    if (melhor >= 0) {
        // Blocking the signal keeps trocarUnidade from moving the selection to the volume's root
        // instead of the folder.
        QSignalBlocker b(t_unidade);
        t_unidade->setCurrentIndex(melhor);
        t_pasta->setRootIndex(m_pastas->index(t_unidade->itemText(melhor)));
    }
    // When no volume matched, the tree keeps its root and the folder is still selected by its
    // path.
    const QModelIndex i = m_pastas->index(absoluto);
    t_pasta->setCurrentIndex(i);
    t_pasta->scrollTo(i);
}

void TF_Backup::trocarUnidade()
{
    const QString raiz = t_unidade->currentText();
    t_pasta->setRootIndex(m_pastas->index(raiz));
    // A new volume starts with its root as the chosen folder.
    t_pasta->setCurrentIndex(m_pastas->index(raiz));
}

bool TF_Backup::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden or closing window raises no box. A popup taking focus, such as the volume list
    // opening, does not count as leaving, and neither does moving to Cancelar.
    if (watched == t_pasta && event->type() == QEvent::FocusOut && isVisible()) {
        const auto *foco = static_cast<QFocusEvent *>(event);
        // Cancelling needs no ready disk.
        if (foco->reason() != Qt::PopupFocusReason && focusWidget() != b_cancela)
            unidadePronta();
    }
    return QDialog::eventFilter(watched, event);
}

// A folder that is not there or cannot be written is a disk that is not ready.
bool TF_Backup::unidadePronta()
{
    const QFileInfo pasta(pastaEscolhida());
    if (pasta.isDir() && pasta.isWritable())
        return true;
    dialogs().error(QStringLiteral("A unidade selecionada não está pronta.\r\rInsira um disco na unidade e "
                                   "tente novamente."),
                    kTitulo);
    t_unidade->setFocus();
    return false;
}

void TF_Backup::b_confirmaClick()
{
    // Other connected users are checked before the disk, using the session's user as the one
    // allowed.
    if (outrosConectados(m_banco.transacao(), m_sessao.usuario)) {
        dialogs().error(QStringLiteral("Existem outros usuários conectados ao Sistema.\r\rDesconecte-os e repita o "
                                       "procedimento."),
                        kTitulo);
        return;
    }
    if (!unidadePronta())
        return;
    const LocaisCopia locais = LocaisCopia::para(m_banco, m_sessao, QDate::currentDate());
    // The service writes the backup where the server sees it, and its lines go into the
    // information box.
    const QString erro = executarServico(m_banco, t_info, [&](const ServiceOutput &saida) {
        backupDatabase(locais.conta, locais.banco, locais.copiaServidor, saida);
    });
    if (!erro.isEmpty()) {
        dialogs().error(QStringLiteral("Não foi possível efetuar o backup, ocorreu o seguinte erro.\r\r") + erro, kTitulo);
        return;
    }
    const QString destino = QDir(pastaEscolhida()).filePath(LocaisCopia::nomeCopia(QDate::currentDate()));
    // The workstation reads the server's file through copiaLocal; when this copy fails, the backup
    // on the server remains.
    const QString falhaCopia = copiarConferindo(locais.copiaLocal, destino);
    if (!falhaCopia.isEmpty()) {
        dialogs().error(QStringLiteral("A cópia foi gerada no servidor, mas não foi possível copiá-la para \"%1\".\r\r%2")
                            .arg(destino, falhaCopia),
                        kTitulo);
        return;
    }
    dialogs().information(QStringLiteral("Cópia terminada com sucesso."), QStringLiteral("Informação"));
    // The window closes only after both steps succeed; every error leaves it open for another try.
    accept();
}

} // namespace zedera
