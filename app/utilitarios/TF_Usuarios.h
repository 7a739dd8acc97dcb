#pragma once

#include <QDialog>

class QTableWidget;

namespace zedera {

class Banco;
struct Sessao;

// The other users connected to the system. Delete removes a user's line after a question: that
// lets the user log in again and lets a backup run; the other program goes on running.
class TF_Usuarios : public QDialog {
    Q_OBJECT
public:
    TF_Usuarios(Banco &banco, Sessao &sessao, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carregar();
    void desconectar();

    Banco &m_banco;
    Sessao &m_sessao;
    QTableWidget *g_usuarios;
};

} // namespace zedera
