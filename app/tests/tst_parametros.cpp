// The yearly parameters window: opening (existing row or seeded from last year), validation,
// insert, alter, delete, and the rule that an exercise cannot stay without parameters.
#include "session/testsupport/AmbientePrograma.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "app/TF_Cad_Parametros.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zedera;
using zedera::testing::AmbientePrograma;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// The closing question compared word for word by the scripted dialog service, including its \r
// breaks and accents. The year in it is the exercise that Ambiente puts in the session, so
// changing either one means changing the other. It is asked only when the exercise has no row; see
// exclusaoEFechamento and recusarInclusaoEncerra.
const QString kPerguntaFechar =
    QStringLiteral("ATENÇÃO: Não foi cadastrado os paramêtros para o exercício -> 2026.\rDeve ser cadastrado "
                   "os parametros para o sistema funcionar.\r\rDeseja cadastrar agora.");

// The fixture each test builds first. Members are initialised in declaration order, so amb exists
// before banco's initializer calls amb.pastaBanco(); swapping the two declarations would read from
// an unconstructed member.
struct Ambiente {
    AmbientePrograma amb;
    Banco banco{Banco::settingsFor(amb.pastaBanco())};
    // This runs before any window is built, because every test passes banco and Sessao::atual()
    // straight into TF_Cad_Parametros. The session is process-wide, so each test sets it again
    // here.
    Ambiente()
    {
        banco.conectar();
        // This comes before the fields below are set, so whatever it does to the current session
        // cannot undo the exercise and title given afterwards.
        Sessao::reiniciar();
        // The exercise the window opens for. The insert tests expect it in t_ano and in the stored
        // row.
        Sessao::atual().exercicio = 2026;
        Sessao::atual().definirTitulo(Sessao::tituloPrograma());
    }
};

// Looks a field up by objectName anywhere under the window. A missing name aborts the whole run
// with qFatal and that name, instead of returning null for a caller to dereference.
QLineEdit *campo(QWidget &w, const char *nome)
{
    auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(nome));
    if (!e)
        qFatal("no field %s", nome);
    return e;
}

// Unlike campo, returns null when no button has that name. Every caller clicks or tests the result
// directly.
QPushButton *botao(QWidget &w, const char *nome)
{
    return w.findChild<QPushButton *>(QString::fromLatin1(nome));
}

// Types a complete, valid set of values as a user would (masks included).
void preencherValido(TF_Cad_Parametros &j)
{
    // Typing order and values of a valid record. Masked fields (CNPJ, CEP, phone) get digits only,
    // and the mask adds the punctuation. The text is typed in lower case, and the e-mail in mixed
    // case, so the insert test can show how each is stored. Empty entries leave optional fields
    // blank.
    const QList<QPair<const char *, QString>> valores = {
        {"t_empresa", QStringLiteral("prefeitura de vila nova")},
        {"t_sigla", QStringLiteral("pmvn")},
        {"t_cnpj", QStringLiteral("11222333000181")},
        {"t_end", QStringLiteral("rua um, 10")},
        {"t_compl", QString()},
        {"t_bairro", QStringLiteral("centro")},
        {"t_cid", QStringLiteral("vila nova")},
        {"t_uf", QStringLiteral("sp")},
        {"t_cep", QStringLiteral("13000123")},
        {"t_fone", QStringLiteral("1932345678")},
        {"t_fax", QString()},
        {"t_email", QStringLiteral("Frota@VilaNova.sp.gov.br")},
        {"t_detran", QString()},
        {"t_prefeito", QStringLiteral("ana prefeita")},
        {"t_diretor", QStringLiteral("bruno diretor")},
        {"t_chefe", QStringLiteral("carla chefe")},
    };
    // Structured bindings split each QPair into the field name and its text.
    for (const auto &[nome, valor] : valores) {
        QLineEdit *e = campo(j, nome);
        // Selecting and deleting first clears anything the window seeded, such as last year's
        // values. Without it, keyClicks would add to the old text.
        e->selectAll();
        e->del();
        // Real key events go through the input mask and any key handling, as a user's typing
        // would. setText would bypass the mask.
        QTest::keyClicks(e, valor);
    }
}

} // namespace

// Each test builds its own Ambiente, then a ScriptedDialogService, then the window. All three are
// destroyed in reverse order when the slot returns. Questions the window will ask are queued with
// expectQuestion before the click that raises them.
class TstParametros : public QObject {
    Q_OBJECT

private slots:
    // A new year opens for insertion filled with last year's values and this year's number.
    void anoNovoComecaDoAnterior()
    {
        Ambiente a;
        // Only the previous year gets a row, so the session's exercise has none and the window
        // must open for insertion.
        a.amb.inserirParametros(2025, QStringLiteral("PREFEITURA ANTIGA"), QStringLiteral("CIDADE VELHA"));
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        // 'I' is the insertion mode. alteracao expects 'A' when the year's row exists.
        QCOMPARE(j.modo(), QChar(u'I'));
        QCOMPARE(campo(j, "t_ano")->text(), QStringLiteral("2026"));
        QCOMPARE(campo(j, "t_empresa")->text(), QStringLiteral("PREFEITURA ANTIGA"));
        // The CNPJ was not passed to inserirParametros, so this value comes from that helper's own
        // row and is shown with the mask's punctuation.
        QCOMPARE(campo(j, "t_cnpj")->text(), QStringLiteral("12.345.678/0001-90"));
        // Option 01 is checked here, taken with last year's row. With no earlier row, the other
        // tests find 02 checked instead.
        QVERIFY(j.findChild<QRadioButton *>(QStringLiteral("t_km_atual_01"))->isChecked());
        // In insertion mode only saving is offered. Altering and deleting need a stored row.
        QVERIFY(botao(j, "b_gravar")->isEnabled());
        QVERIFY(!botao(j, "b_alterar")->isEnabled());
        QVERIFY(!botao(j, "b_excluir")->isEnabled());
        // The focus lands on the company name, the first field to type into; the year field
        // already holds the exercise.
        QCOMPARE(j.focusWidget(), campo(j, "t_empresa"));
    }

    // Inserting stores the typed values (upper case, masks with their punctuation, e-mail in lower
    // case, the odometer choice as its code) and refreshes the session.
    void inclusaoGravaERecarregaSessao()
    {
        Ambiente a;
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        // Counts emissions of parametrosGravados, the signal a successful save sends.
        QSignalSpy gravados(&j, &TF_Cad_Parametros::parametrosGravados);
        preencherValido(j);
        // The odometer option is never clicked, so 02 is the default of a window that starts with
        // no earlier row.
        QCOMPARE(j.findChild<QRadioButton *>(QStringLiteral("t_km_atual_02"))->isChecked(), true);
        // Queued before the click because the question is asked inside the button's handler.
        dialogos.expectQuestion(QStringLiteral("Confirma a inclusão do novo exercício"), true);
        botao(j, "b_gravar")->click();

        // One row, columns joined by '|' in table order. Text is upper-cased and the CNPJ, CEP and
        // phone are stored with their mask punctuation. The blank optional fields are empty, the
        // e-mail is lower-cased, the empty traffic code becomes 0, and the odometer choice is
        // stored as 02. The ten-digit phone keeps its blank after the area code here, unlike the
        // eleven-digit case in celularDeOnzeDigitos.
        QCOMPARE(a.amb.linhas(QStringLiteral("select * from vkl_parametros")),
                 QStringList{QStringLiteral("2026|PREFEITURA DE VILA NOVA|PMVN|11.222.333/0001-81|RUA UM, 10||"
                                            "CENTRO|VILA NOVA|SP|13000-123|(19) 3234-5678||"
                                            "frota@vilanova.sp.gov.br|0|ANA PREFEITA|BRUNO DIRETOR|CARLA CHEFE|02")});
        const Sessao &s = Sessao::atual();
        QCOMPARE(s.empresa, QStringLiteral("PREFEITURA DE VILA NOVA"));
        QCOMPARE(s.cidade, QStringLiteral("VILA NOVA"));
        QCOMPARE(s.contr_km, QStringLiteral("02"));
        // The title is built as company, "DE", city, then the exercise, from the values just
        // saved.
        QCOMPARE(s.tituloJanelaPrincipal(), QStringLiteral("Administração de Zedera - PREFEITURA DE VILA NOVA DE VILA NOVA - 2026"));
        QCOMPARE(gravados.size(), 1);
        // A successful insertion closes the window as accepted. alteracao shows that an alteration
        // does not.
        QCOMPARE(j.result(), int(QDialog::Accepted));
        QVERIFY(!j.encerrarPrograma());
        // The save produced no information message at all, so no validation rule fired.
        QVERIFY(dialogos.texts(Kind::Information).isEmpty());
    }

    // Each rule in its order, with the focus on the field it names; nothing is written.
    void validacao_data()
    {
        // One row per rule. Each row breaks a single field of an otherwise valid record, so the
        // only message can be that field's own.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("company") << "t_empresa" << "" << "Nome da Empresa deve ser informado.";
        QTest::newRow("tax number") << "t_cnpj" << "" << "C.N.P.J da empresa deve ser informado.";
        // Four digits of a fourteen-digit CNPJ count as not informed, with the same message as an
        // empty field.
        QTest::newRow("tax number in part") << "t_cnpj" << "1122" << "C.N.P.J da empresa deve ser informado.";
        QTest::newRow("address") << "t_end" << "" << "Endereço da empresa deve ser informado.";
        QTest::newRow("district") << "t_bairro" << "" << "Bairro do endereço deve ser informado.";
        QTest::newRow("city") << "t_cid" << "" << "Cidade da empresa deve ser informada.";
        QTest::newRow("state") << "t_uf" << "" << "Sigla do Estado deve ser informada.";
        QTest::newRow("state of one letter") << "t_uf" << "s" << "Sigla do Estado deve ter dois digitos.";
        QTest::newRow("postal code") << "t_cep" << "" << "CEP deve ser informado.";
        // Nine digits, so two for the area code leave seven. The rule wants eight or nine after
        // the area code, which is ten or eleven digits in all.
        QTest::newRow("telephone in part") << "t_fone" << "353521100"
                                           << "Fone incompleto: informe o DDD e o número, com 8 ou 9 dígitos.";
        // Eight digits are a full local number but lack the area code, so the fax is refused as
        // incomplete too.
        QTest::newRow("fax without area code") << "t_fax" << "35211000"
                                               << "Fax incompleto: informe o DDD e o número, com 8 ou 9 dígitos.";
        QTest::newRow("mayor") << "t_prefeito" << "" << "Nome do Prefeito deve ser informado.";
        QTest::newRow("director") << "t_diretor" << "" << "Nome do diretor deve ser informado.";
        QTest::newRow("head") << "t_chefe" << "" << "Nome do chefe deve ser informado.";
        // 2147483648 is one above 2147483647, the largest 32-bit signed integer, so the code must
        // be refused before it overflows the column's type.
        QTest::newRow("traffic code beyond an integer") << "t_detran" << "2147483648"
                                                        << "Cód. Detran deve ter no máximo 2147483647.";
    }
    void validacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        Ambiente a;
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        preencherValido(j);
        // qPrintable's buffer lives only to the end of this statement, and campo turns it into a
        // QString at once.
        QLineEdit *e = campo(j, qPrintable(nome));
        e->selectAll();
        e->del();
        QTest::keyClicks(e, valor);
        // No question is scripted because the rule should stop the save before the confirmation is
        // asked.
        botao(j, "b_gravar")->click();
        // Exactly one message shows that validation stops at the first broken rule.
        QCOMPARE(dialogos.texts(Kind::Information), QStringList{mensagem});
        // The focus returns to the field the message names, so the user can correct it.
        QCOMPARE(j.focusWidget(), e);
        QCOMPARE(a.amb.linhas(QStringLiteral("select count(*) from vkl_parametros")), QStringList{QStringLiteral("0")});
    }

    // A mobile number of eleven digits is typed and kept; the column of fourteen characters holds it
    // without the blank after the area code, and the window shows it in full again.
    void celularDeOnzeDigitos()
    {
        Ambiente a;
        ScriptedDialogService dialogos;
        {
            // The inner block destroys this window before the second one opens. The second must
            // then read the stored value from the database rather than from a live widget.
            TF_Cad_Parametros j(a.banco, Sessao::atual());
            preencherValido(j);
            QLineEdit *fone = campo(j, "t_fone");
            fone->selectAll();
            fone->del();
            QTest::keyClicks(fone, QStringLiteral("35998765432"));
            // Eleven digits fill the mask as 15 characters: parentheses, a blank, a hyphen and the
            // digits.
            QCOMPARE(fone->text(), QStringLiteral("(35) 99876-5432"));
            dialogos.expectQuestion(QStringLiteral("Confirma a inclusão do novo exercício"), true);
            botao(j, "b_gravar")->click();
        }
        // The stored value is 14 characters: the blank after the area code is dropped so the
        // number fits the column.
        QCOMPARE(a.amb.linhas(QStringLiteral("select pr_fone from vkl_parametros")),
                 QStringList{QStringLiteral("(35)99876-5432")});
        // A row now exists for the exercise, so this window opens it for alteration and rebuilds
        // the display text from the column.
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        QCOMPARE(campo(j, "t_fone")->text(), QStringLiteral("(35) 99876-5432"));
        // Neither window raised an information message, so the eleven-digit number passed the
        // phone rule.
        QVERIFY(dialogos.texts(Kind::Information).isEmpty());
    }

    // Altering keeps the window open in alteration mode and refreshes the session at once.
    void alteracao()
    {
        Ambiente a;
        // With the year's row present the window opens in alteration mode. The helper's default
        // row holds the city SANTA LUZIA and odometer option 01, which the first check below
        // relies on.
        a.amb.inserirParametros(2026);
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        QCOMPARE(j.modo(), QChar(u'A'));
        QSignalSpy gravados(&j, &TF_Cad_Parametros::parametrosGravados);
        // setText is enough for a plain text field without a mask.
        campo(j, "t_cid")->setText(QStringLiteral("NOVA CIDADE"));
        j.findChild<QRadioButton *>(QStringLiteral("t_km_atual_02"))->setChecked(true);
        // Answering No must leave the row exactly as the helper wrote it.
        dialogos.expectQuestion(QStringLiteral("Confirma a alteração do exercício atual."), false);
        botao(j, "b_alterar")->click();
        QCOMPARE(a.amb.linhas(QStringLiteral("select pr_cid, pr_contr_km from vkl_parametros")),
                 QStringList{QStringLiteral("SANTA LUZIA|01")});

        dialogos.expectQuestion(QStringLiteral("Confirma a alteração do exercício atual."), true);
        botao(j, "b_alterar")->click();
        QCOMPARE(a.amb.linhas(QStringLiteral("select pr_cid, pr_contr_km from vkl_parametros")),
                 QStringList{QStringLiteral("NOVA CIDADE|02")});
        QCOMPARE(Sessao::atual().cidade, QStringLiteral("NOVA CIDADE"));
        // Only the confirmed alteration emitted the signal; the refused one emitted nothing.
        QCOMPARE(gravados.size(), 1);
        // 0 means the dialog has neither been accepted nor rejected, so it is still open.
        QCOMPARE(j.result(), 0); // still open
    }

    // Deleting clears the form for a new row; closing then asks, and Yes keeps the window open.
    void exclusaoEFechamento()
    {
        Ambiente a;
        a.amb.inserirParametros(2026);
        // Gives the session a company name, so the test can show that deleting the row leaves the
        // session untouched.
        Sessao::atual().empresa = QStringLiteral("PREFEITURA MUNICIPAL");
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        dialogos.expectQuestion(
            QStringLiteral("ATENÇÃO: Se for excluído o exercício atual, será necessário cadastrar novamente."), true);
        botao(j, "b_excluir")->click();
        // Deletion removes the exercise's only row.
        QCOMPARE(a.amb.linhas(QStringLiteral("select count(*) from vkl_parametros")), QStringList{QStringLiteral("0")});
        // After deletion the form returns to insertion: blank fields, the exercise still in t_ano,
        // and the default odometer option 02.
        QCOMPARE(j.modo(), QChar(u'I'));
        QVERIFY(campo(j, "t_empresa")->text().isEmpty());
        QCOMPARE(campo(j, "t_ano")->text(), QStringLiteral("2026"));
        QVERIFY(j.findChild<QRadioButton *>(QStringLiteral("t_km_atual_02"))->isChecked());
        QCOMPARE(Sessao::atual().empresa, QStringLiteral("PREFEITURA MUNICIPAL"));

        // With no row left, closing asks whether to register the parameters now. Yes keeps the
        // window open for that, with the focus on the first field to type.
        dialogos.expectQuestion(kPerguntaFechar, true);
        botao(j, "b_fechar")->click();
        QCOMPARE(j.result(), 0);
        QVERIFY(!j.encerrarPrograma());
        QCOMPARE(j.focusWidget(), campo(j, "t_empresa"));
    }

    // Answering No to the insert closes the window; with no row the closing question follows,
    // and No there ends the program.
    void recusarInclusaoEncerra()
    {
        Ambiente a;
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        preencherValido(j);
        // Both questions are queued before the single click. Refusing the insertion closes the
        // window, and with no row that closing asks the second question in the same handler.
        dialogos.expectQuestion(QStringLiteral("Confirma a inclusão do novo exercício"), false);
        dialogos.expectQuestion(kPerguntaFechar, false);
        botao(j, "b_gravar")->click();
        // Refusing to register ends the program. The window reports this once and sets
        // encerrarPrograma for its caller.
        QCOMPARE(dialogos.texts(Kind::Information), QStringList{QStringLiteral("O sistema será encerrado.")});
        QVERIFY(j.encerrarPrograma());
        QCOMPARE(a.amb.linhas(QStringLiteral("select count(*) from vkl_parametros")), QStringList{QStringLiteral("0")});
    }

    // With the year's row present, closing asks nothing.
    void fecharComRegistroNaoPergunta()
    {
        Ambiente a;
        a.amb.inserirParametros(2026);
        ScriptedDialogService dialogos;
        TF_Cad_Parametros j(a.banco, Sessao::atual());
        // No question is scripted; with the year's row present, closing simply rejects the dialog.
        botao(j, "b_fechar")->click();
        QCOMPARE(j.result(), int(QDialog::Rejected));
        // messages() empty means no dialog of any kind was shown.
        QVERIFY(dialogos.messages().isEmpty());
    }
};

// QTEST_MAIN creates the application object the widgets need. The .moc include must follow because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
