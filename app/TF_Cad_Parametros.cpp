/*
 * Edits the parameter row of the session's exercise: company identity, address, contacts, the
 * Detran code, three responsible names and which movement controls the vehicle's current KM. On
 * opening it reads that row and enters mode 'A'. When there is no row, it starts in mode 'I'
 * prefilled from the previous exercise, and definirModo enables Gravar or Alterar/Excluir to
 * match. Every save first passes validarDados, then writes through m_banco.transCad(), and on
 * success copies the form into the session and emits parametrosGravados. The done override
 * intercepts every way of closing: while the exercise has no row, it offers to stay open or else
 * marks the program to end.
 */
#include "app/TF_Cad_Parametros.h"

#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "session/Banco.h"
#include "session/Parametros.h"
#include "session/Sessao.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace zedera {

namespace {

// The first two characters of each label are the stored code; doFormulario keeps only those, "01"
// or "02".
const QString kKmVeiculos = QStringLiteral("01 - Movto de veículos");
const QString kKmAbastecimento = QStringLiteral("02 - Movto de abastecimento");

} // namespace

TF_Cad_Parametros::TF_Cad_Parametros(Banco &banco, Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_banco(banco), m_sessao(sessao)
{
    setObjectName(QStringLiteral("TF_Cad_Parametros"));
    setWindowTitle(QStringLiteral("G.K - Cadastro de Paramêtros"));
    // abrir fills widgets that montarCampos creates, so the fields must be built first.
    montarCampos();
    enterActsAsTab(this);
    abrir();
}

void TF_Cad_Parametros::montarCampos()
{
    auto *dados = new QGridLayout;
    int linha = 0;
    // campo puts one label and field pair on the current row, in grid columns 0–1 for coluna 0 or
    // 2–3 for coluna 1. It advances the row after a second-column field or an unlabelled one.
    // After a lone first-column field, the caller ends the row with proxima: Empresa and Sigla
    // share a row, while C.N.P.J alone needs proxima.
    const auto campo = [&](QLineEdit *&edit, const char *nome, const QString &rotulo, int coluna = 0) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(edit);
        dados->addWidget(l, linha, coluna * 2);
        dados->addWidget(edit, linha, coluna * 2 + 1);
        if (coluna == 1 || rotulo.isEmpty())
            ++linha;
        return edit;
    };
    const auto proxima = [&] { ++linha; };

    campo(t_ano, "t_ano", QStringLiteral("Exercício"));
    // The field is read-only and out of the focus chain, so the exercise always comes from the
    // session or a stored row, never from typing.
    t_ano->setReadOnly(true);
    t_ano->setFocusPolicy(Qt::NoFocus);
    t_ano->setMaxLength(4);
    proxima();
    makeUpperCase(campo(t_empresa, "t_empresa", QStringLiteral("Empresa")), 40);
    makeUpperCase(campo(t_sigla, "t_sigla", QStringLiteral("Sigla"), 1), 15);
    // The mask keeps the punctuation fixed; validarDados checks it with maskFilled and
    // doFormulario reads it with maskedText.
    campo(t_cnpj, "t_cnpj", QStringLiteral("C.N.P.J"))->setInputMask(QStringLiteral("99.999.999/9999-99"));
    proxima();
    makeUpperCase(campo(t_end, "t_end", QStringLiteral("Endereço")), 40);
    makeUpperCase(campo(t_compl, "t_compl", QStringLiteral("Complemento"), 1), 15);
    makeUpperCase(campo(t_bairro, "t_bairro", QStringLiteral("Bairro")), 40);
    proxima();
    makeUpperCase(campo(t_cid, "t_cid", QStringLiteral("Cidade")), 40);
    makeUpperCase(campo(t_uf, "t_uf", QStringLiteral("UF"), 1), 2);
    campo(t_cep, "t_cep", QStringLiteral("CEP"))->setInputMask(QStringLiteral("99999-999"));
    proxima();
    makePhone(campo(t_fone, "t_fone", QStringLiteral("Fone")));
    makePhone(campo(t_fax, "t_fax", QStringLiteral("Fax"), 1));
    makeLowerCase(campo(t_email, "t_email", QStringLiteral("E-mail")), 60);
    proxima();
    // The column is an INTEGER: ten digits at most, checked against its range before saving.
    makeDigitsOnly(campo(t_detran, "t_detran", QStringLiteral("Cód. Detran")), 10);
    proxima();
    makeUpperCase(campo(t_prefeito, "t_prefeito", QStringLiteral("Prefeito")), 40);
    proxima();
    makeUpperCase(campo(t_diretor, "t_diretor", QStringLiteral("Diretor da Administração")), 40);
    proxima();
    makeUpperCase(campo(t_chefe, "t_chefe", QStringLiteral("Chefe do Departamento")), 40);
    proxima();

    auto *grupoKm = new QGroupBox(QStringLiteral(" Controlar KM atual do veículo "), this);
    grupoKm->setObjectName(QStringLiteral("t_km_atual"));
    m_kmVeiculos = new QRadioButton(kKmVeiculos, grupoKm);
    m_kmVeiculos->setObjectName(QStringLiteral("t_km_atual_01"));
    m_kmAbastecimento = new QRadioButton(kKmAbastecimento, grupoKm);
    m_kmAbastecimento->setObjectName(QStringLiteral("t_km_atual_02"));
    auto *layoutKm = new QHBoxLayout(grupoKm);
    layoutKm->addWidget(m_kmVeiculos);
    layoutKm->addWidget(m_kmAbastecimento);
    // The KM group spans all four grid columns, on the row after the last name field.
    dados->addWidget(grupoKm, linha, 0, 1, 4);

    b_gravar = namedButton(this, QStringLiteral("b_gravar"), QStringLiteral("&Gravar"));
    b_alterar = namedButton(this, QStringLiteral("b_alterar"), QStringLiteral("&Alterar"));
    b_excluir = namedButton(this, QStringLiteral("b_excluir"), QStringLiteral("&Excluir"));
    b_cancelar = namedButton(this, QStringLiteral("b_cancelar"), QStringLiteral("&Cancelar"));
    b_fechar = namedButton(this, QStringLiteral("b_fechar"), QStringLiteral("&Fechar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {b_gravar, b_alterar, b_excluir, b_cancelar, b_fechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    auto *pn_dados = new QGroupBox(this);
    pn_dados->setObjectName(QStringLiteral("pn_dados"));
    pn_dados->setLayout(dados);
    layout->addWidget(pn_dados);
    layout->addLayout(botoes);

    connect(b_gravar, &QPushButton::clicked, this, &TF_Cad_Parametros::b_gravarClick);
    connect(b_alterar, &QPushButton::clicked, this, &TF_Cad_Parametros::b_alterarClick);
    connect(b_excluir, &QPushButton::clicked, this, &TF_Cad_Parametros::b_excluirClick);
    // Fechar rejects, which still passes through the done override and its missing-row check.
    connect(b_fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Cad_Parametros::abrir()
{
    // The current and previous exercises are read on the same connection the saves use.
    Connection &cad = m_banco.transCad();
    if (const auto atual = lerParametros(cad, m_sessao.exercicio)) {
        // A row exists, so mode 'A' offers Alterar and Excluir instead of Gravar.
        preencher(*atual);
        definirModo(u'A');
    } else {
        limparCampos();
        // A new exercise starts from last year's values.
        if (const auto anterior = lerParametros(cad, m_sessao.exercicio - 1))
            preencher(*anterior);
        // preencher copied the previous year into t_ano, so it is set back to the session exercise
        // here; otherwise the new row would be saved under exercise N−1.
        t_ano->setText(QString::number(m_sessao.exercicio));
        definirModo(u'I');
    }
    t_empresa->setFocus();
}

void TF_Cad_Parametros::preencher(const ParametrosExercicio &p)
{
    // t_ano takes the row's own year; abrir overwrites it when the values come from the previous
    // exercise.
    t_ano->setText(QString::number(p.ano));
    t_empresa->setText(p.empresa);
    t_sigla->setText(p.sigla);
    t_cnpj->setText(p.cnpj);
    t_end->setText(p.end);
    t_compl->setText(p.complemento);
    t_bairro->setText(p.bairro);
    t_cid->setText(p.cid);
    t_uf->setText(p.uf);
    t_cep->setText(p.cep);
    t_fone->setText(p.fone);
    t_fax->setText(p.fax);
    t_email->setText(p.email);
    // A zero code shows as an empty field, and validarDados turns an empty field back into "0".
    t_detran->setText(p.detran ? QString::number(p.detran) : QString());
    t_prefeito->setText(p.resp1);
    t_diretor->setText(p.resp2);
    t_chefe->setText(p.resp3);
    // Anything but "01" shows the form's default, fuelling.
    (p.contr_km == QStringLiteral("01") ? m_kmVeiculos : m_kmAbastecimento)->setChecked(true);
}

namespace {

// The telephone as the column keeps it, punctuated. The column holds fourteen characters, as every
// database made before mobile numbers had nine digits: a mobile number is kept without the blank
// after its area code, "(35)99876-5432", and shows in full again in the field and when printed.
QString telefoneGravado(const QLineEdit *campo)
{
    QString texto = formatPhone(campo->text());
    // Index 4 is the blank after the area code's closing parenthesis. "(35) 99876-5432" has 15
    // characters and becomes 14, while an eight-digit "(35) 3222-1234" is already 14 and keeps its
    // blank.
    if (texto.size() > 14)
        texto.remove(4, 1);
    return texto.isEmpty() ? QStringLiteral("") : texto; // blank, like any other empty field, not NULL
}

} // namespace

ParametrosExercicio TF_Cad_Parametros::doFormulario() const
{
    ParametrosExercicio p;
    p.ano = t_ano->text().toInt();
    p.empresa = t_empresa->text().trimmed();
    p.sigla = t_sigla->text().trimmed();
    p.cnpj = maskedText(t_cnpj);
    p.end = t_end->text().trimmed();
    p.complemento = t_compl->text().trimmed();
    p.bairro = t_bairro->text().trimmed();
    p.cid = t_cid->text().trimmed();
    p.uf = t_uf->text().trimmed();
    p.cep = maskedText(t_cep);
    p.fone = telefoneGravado(t_fone);
    p.fax = telefoneGravado(t_fax);
    p.email = t_email->text().trimmed();
    // The field holds up to ten digits, and validarDados has already checked them against the
    // qint32 range; an empty field would give 0.
    p.detran = t_detran->text().toLongLong();
    p.resp1 = t_prefeito->text().trimmed();
    p.resp2 = t_diretor->text().trimmed();
    p.resp3 = t_chefe->text().trimmed();
    // Only the code prefix of the chosen radio button's label is stored, which is what preencher
    // compares with "01".
    p.contr_km = (m_kmVeiculos->isChecked() ? kKmVeiculos : kKmAbastecimento).left(2);
    return p;
}

void TF_Cad_Parametros::limparCampos()
{
    // Clears every QLineEdit child, t_ano included, which is why t_ano is reset to the session
    // exercise right after. The KM choice returns to the second option.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    t_ano->setText(QString::number(m_sessao.exercicio));
    m_kmAbastecimento->setChecked(true);
}

void TF_Cad_Parametros::definirModo(QChar modo)
{
    m_modo = modo;
    // Any mode other than 'I' behaves as 'A'. Cancelar stays enabled in both.
    const bool inclusao = modo == u'I';
    b_gravar->setEnabled(inclusao);
    b_alterar->setEnabled(!inclusao);
    b_excluir->setEnabled(!inclusao);
    b_cancelar->setEnabled(true);
}

bool TF_Cad_Parametros::validarDados()
{
    // recusa shows the message, moves focus to the field and returns false, so validation stops at
    // the first failing field in form order.
    const auto recusa = [](QLineEdit *campo, const QString &mensagem) {
        dialogs().information(mensagem);
        campo->setFocus();
        return false;
    };
    // t_ano is read-only, so this fails only when the session exercise does not print as four
    // digits. For example, exercise 0 gives "0", which has one character and is refused.
    const QString ano = t_ano->text().trimmed();
    if (ano.isEmpty())
        return recusa(t_ano, QStringLiteral("Exercício deve ser informado"));
    if (ano.size() != 4)
        return recusa(t_ano, QStringLiteral("Exercício deve ter quatro digitos."));
    if (t_empresa->text().trimmed().isEmpty())
        return recusa(t_empresa, QStringLiteral("Nome da Empresa deve ser informado."));
    // A tax number or postal code typed only in part is as unusable as none.
    if (!maskFilled(t_cnpj))
        return recusa(t_cnpj, QStringLiteral("C.N.P.J da empresa deve ser informado."));
    if (t_end->text().trimmed().isEmpty())
        return recusa(t_end, QStringLiteral("Endereço da empresa deve ser informado."));
    if (t_bairro->text().trimmed().isEmpty())
        return recusa(t_bairro, QStringLiteral("Bairro do endereço deve ser informado."));
    if (t_cid->text().trimmed().isEmpty())
        return recusa(t_cid, QStringLiteral("Cidade da empresa deve ser informada."));
    // UF must be exactly two characters after trimming; for example "M" is refused by the check
    // below.
    const QString uf = t_uf->text().trimmed();
    if (uf.isEmpty())
        return recusa(t_uf, QStringLiteral("Sigla do Estado deve ser informada."));
    if (uf.size() != 2)
        return recusa(t_uf, QStringLiteral("Sigla do Estado deve ter dois digitos."));
    if (!maskFilled(t_cep))
        return recusa(t_cep, QStringLiteral("CEP deve ser informado."));
    // Optional, but a number typed in part would be stored as no one can call it.
    if (!phoneComplete(t_fone->text()))
        return recusa(t_fone, QStringLiteral("Fone incompleto: informe o DDD e o número, com 8 ou 9 dígitos."));
    if (!phoneComplete(t_fax->text()))
        return recusa(t_fax, QStringLiteral("Fax incompleto: informe o DDD e o número, com 8 ou 9 dígitos."));
    if (t_prefeito->text().trimmed().isEmpty())
        return recusa(t_prefeito, QStringLiteral("Nome do Prefeito deve ser informado."));
    if (t_diretor->text().trimmed().isEmpty())
        return recusa(t_diretor, QStringLiteral("Nome do diretor deve ser informado."));
    if (t_chefe->text().trimmed().isEmpty())
        return recusa(t_chefe, QStringLiteral("Nome do chefe deve ser informado."));
    // An empty code becomes "0" in the field itself, so the range check and doFormulario both see
    // 0.
    if (t_detran->text().isEmpty())
        t_detran->setText(QStringLiteral("0"));
    // Ten digits can exceed the column's range: "3000000000" is above 2147483647 and is refused,
    // while "2147483647" passes.
    if (t_detran->text().toLongLong() > std::numeric_limits<qint32>::max())
        return recusa(t_detran, QStringLiteral("Cód. Detran deve ter no máximo %1.")
                                    .arg(std::numeric_limits<qint32>::max()));
    return true;
}

void TF_Cad_Parametros::gravarSessao()
{
    // The session receives the form's values, the same ones just written, rather than a fresh read
    // from the database.
    copiarParaSessao(doFormulario(), m_sessao);
    emit parametrosGravados();
}

bool TF_Cad_Parametros::existeRegistro()
{
    // This uses the same connection as the saves, so a row just inserted or deleted here is
    // already reflected.
    return lerParametros(m_banco.transCad(), m_sessao.exercicio).has_value();
}

void TF_Cad_Parametros::b_gravarClick()
{
    if (!validarDados())
        return;
    // Declining skips the insert, but the window still closes through accept below.
    if (dialogs().question(QStringLiteral("Confirma a inclusão do novo exercício"), true)) {
        try {
            incluirParametros(m_banco.transCad(), doFormulario());
        } catch (const DbError &e) {
            dialogs().error(e.message());
            return;
        }
        definirModo(u'A');
        gravarSessao();
    }
    // accept runs through done, so a declined or failed insert still meets the missing-row prompt.
    accept();
}

void TF_Cad_Parametros::b_alterarClick()
{
    if (!validarDados())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a alteração do exercício atual."), true))
        return;
    try {
        if (!alterarParametros(m_banco.transCad(), doFormulario())) {
            // Removed meanwhile on another workstation: the values typed here are not lost, they
            // can be saved as a new row.
            dialogs().information(QStringLiteral("Os parâmetros do exercício %1 não estão mais cadastrados.")
                                      .arg(m_sessao.exercicio));
            // Mode 'I' enables Gravar, so the same typed values can be inserted as a new row.
            definirModo(u'I');
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    definirModo(u'A');
    gravarSessao();
}

void TF_Cad_Parametros::b_excluirClick()
{
    if (!dialogs().question(
            QStringLiteral("ATENÇÃO: Se for excluído o exercício atual, será necessário cadastrar novamente."),
            false))
        return;
    try {
        excluirParametros(m_banco.transCad(), m_sessao.exercicio);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // After deletion the form is emptied and set to mode 'I'; closing now reaches done's
    // missing-row prompt.
    limparCampos();
    definirModo(u'I');
    t_empresa->setFocus();
}

void TF_Cad_Parametros::done(int resultado)
{
    // If the existence check throws, existe stays true and the window closes without the prompt.
    bool existe = true;
    try {
        existe = existeRegistro();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    if (!existe) {
        const QString pergunta =
            QStringLiteral("ATENÇÃO: Não foi cadastrado os paramêtros para o exercício -> ")
            + QString::number(m_sessao.exercicio)
            + QStringLiteral(".\rDeve ser cadastrado os parametros para o sistema funcionar.\r\rDeseja cadastrar agora.");
        // Answering yes cancels the close: returning before QDialog::done keeps the dialog open,
        // with focus on Empresa.
        if (dialogs().question(pergunta, true)) {
            t_empresa->setFocus();
            return;
        }
        dialogs().information(QStringLiteral("O sistema será encerrado."));
        // m_encerrar records the decision for the caller; TF_Acesso reads it through
        // encerrarPrograma after exec returns.
        m_encerrar = true;
    }
    // The result code passed in, from accept or reject, is kept in every case that reaches this
    // line.
    QDialog::done(resultado);
}

} // namespace zedera
