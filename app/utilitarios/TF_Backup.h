#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace zedera {

class Banco;
struct Sessao;

// A backup of the shared database by the database server, copied into a folder the user picks
// (a removable disk, a network folder). Refused while other users are connected.
class TF_Backup : public QDialog {
    Q_OBJECT
public:
    TF_Backup(Banco &banco, Sessao &sessao, QWidget *parent = nullptr);

    // The folder chosen in t_pasta (empty when none).
    QString pastaEscolhida() const;
    void escolherPasta(const QString &caminho);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void trocarUnidade();
    bool unidadePronta();
    void b_confirmaClick();

    Banco &m_banco;
    Sessao &m_sessao;
    QComboBox *t_unidade;
    QTreeView *t_pasta;
    QFileSystemModel *m_pastas;
    QPlainTextEdit *t_info;
    QPushButton *b_confirma;
    QPushButton *b_cancela;
};

} // namespace zedera
