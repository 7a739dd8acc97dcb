#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zedera {

class Banco;
class PickerEdit;
struct Sessao;

// Restores a backup into a database of its own beside the working one ("contabil1.gdb"); putting it
// in the working database's place is left to whoever looks after the server.
class TF_Restore : public QDialog {
    Q_OBJECT
public:
    TF_Restore(Banco &banco, Sessao &sessao, QWidget *parent = nullptr);

private:
    void escolherArquivo();
    void b_confirmaClick();

    Banco &m_banco;
    Sessao &m_sessao;
    PickerEdit *t_origem;
    QPlainTextEdit *t_info;
    QPushButton *b_confirma;
    QPushButton *b_cancela;
};

} // namespace zedera
