// Backup and restore through their windows, on the embedded engine and on the Firebird server at
// 127.0.0.1: a backup of a municipality's database restored beside it holds the same rows in every
// table, and every failure leaves the program connected and says why.
#include "app/utilitarios/TF_Backup.h"
#include "app/utilitarios/TF_Restore.h"
#include "app/utilitarios/TF_Usuarios.h"
#include "app/utilitarios/CopiaSeguranca.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/widgets/ButtonEdit.h"
#include "schema/demo/DemoData.h"
#include "schema/testsupport/FirebirdServer.h"
#include "schema/testsupport/TestDatabase.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zedera;
using testing::ScriptedDialogService;

namespace {

const QString kBackupFeito = QStringLiteral("Cópia terminada com sucesso.");
const QString kRestaurado = QStringLiteral("ATENÇÃO: Foi restaurado a cópia com o nome \" contabil1.gdb \", para "
                                           "segurança da Base de Dados.\r\rSolicite informação do programador como "
                                           "substituir o Banco original.");
const QString kPergunta = QStringLiteral("Foi solicitado o retorno de uma cópia realizada anteriormente.\r\rCaso o "
                                         "procedimento seja confirmado, todas as operações efetuadas após a geração "
                                         "da cópia serão perdidas.\r\rConfirma a execução do procedimento");

// Every table of ours and of the suite: its row count and a checksum of its rows in a fixed order.
QMap<QString, QString> conteudo(Connection &c)
{
    // One read transaction for the whole look: a transaction per statement costs a synchronous
    // write each on a database with forced writes.
    c.begin();
    QStringList tabelas;
    Query t(c, QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0 "
                              "and rdb$view_blr is null order by 1"));
    t.exec();
    while (t.next())
        tabelas << t.value(0).toString();
    QMap<QString, QString> m;
    for (const QString &tabela : tabelas) {
        // The table names come from the catalogue, not from anyone's typing.
        Query q(c, QStringLiteral("select * from %1").arg(tabela));
        q.exec();
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.raw().record().count(); ++i)
                valores << q.raw().value(i).toString();
            linhas << valores.join(u'|');
        }
        linhas.sort();
        m.insert(tabela, QStringLiteral("%1 %2").arg(linhas.size()).arg(QString::fromLatin1(
                                                                           QCryptographicHash::hash(linhas.join(u'\n').toUtf8(),
                                                                                                    QCryptographicHash::Sha256)
                                                                               .toHex())));
    }
    c.rollback();
    return m;
}

bool ainda(Banco &banco)
{
    if (!banco.conectado())
        return false;
    Query q(banco.transacao(), QStringLiteral("select count(*) from vkl_veiculos"));
    return scalarInteger(q.exec()).value_or(0) > 0;
}

} // namespace

class TstCopiaSeguranca : public QObject {
    Q_OBJECT
private:
    testing::FirebirdServer m_server;

    // A database with a small municipality in it, opened as the program opens it, for one engine.
    struct Base {
        ConnectionSettings settings;
        QString pasta; // where the database file is, as this machine sees it
        std::unique_ptr<Banco> banco;
    };
    Base base(bool servidor, const QString &nome)
    {
        Base b;
        if (servidor) {
            const QString why = m_server.start();
            if (!why.isEmpty())
                qFatal("%s", qPrintable(why));
            b.settings = m_server.newDatabase(nome);
            b.pasta = QFileInfo(b.settings.databaseName.mid(b.settings.databaseName.indexOf(u':') + 1)).absolutePath();
        } else {
            const QString pasta = testing::TestDatabase::scratchDir() + u'/' + nome;
            QDir().mkpath(pasta);
            const QString arquivo = pasta + QStringLiteral("/contabil.gdb");
            QFile::copy(testing::TestDatabase::freshFile(), arquivo);
            b.settings = Banco::settingsFor(pasta);
            b.pasta = pasta;
        }
        {
            auto c = testing::TestDatabase::connect(b.settings);
            schema::DemoOptions opcoes;
            opcoes.vehicles = 3;
            opcoes.months = 1;
            schema::DemoData(opcoes).load(*c);
            Query(*c, QStringLiteral("insert into ativos (usuario, hora) values ('GESTOR', current_timestamp)")).exec();
        }
        b.banco = std::make_unique<Banco>(b.settings);
        b.banco->conectar();
        Sessao::reiniciar();
        Sessao &s = Sessao::atual();
        s.usuario = QStringLiteral("GESTOR");
        s.ip = QStringLiteral("127.0.0.1");
        s.caminho_bk = b.pasta;  // the server and this machine see the same folder here
        s.caminho_map = b.pasta;
        return b;
    }

private slots:
    void copiaERestauracao_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embedded engine") << false;
        QTest::newRow("database server") << true;
    }
    // The backup lands in the chosen folder equal to the server's file; restored, it becomes
    // contabil1.gdb beside the working database with every row of every table, and the program is
    // connected again after each.
    void copiaERestauracao()
    {
        QFETCH(bool, servidor);
        Base b = base(servidor, servidor ? QStringLiteral("contabil.gdb") : QStringLiteral("copia"));
        QTemporaryDir destino;
        const QString nome = LocaisCopia::nomeCopia(QDate::currentDate());

        ScriptedDialogService d;
        {
            TF_Backup w(*b.banco, Sessao::atual());
            w.show();
            w.escolherPasta(destino.path());
            QCOMPARE(w.pastaEscolhida(), destino.path());
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
            QCOMPARE(d.lastMessage().text, kBackupFeito);
            QVERIFY(!w.findChild<QPlainTextEdit *>(QStringLiteral("t_info"))->toPlainText().isEmpty());
            QVERIFY(ainda(*b.banco));
        }
        const QString copia = QDir(destino.path()).filePath(nome);
        QFile servidorArq(QDir(b.pasta).filePath(nome)), copiaArq(copia);
        QVERIFY(servidorArq.open(QIODevice::ReadOnly) && copiaArq.open(QIODevice::ReadOnly));
        QVERIFY(servidorArq.size() > 0);
        QCOMPARE(copiaArq.readAll(), servidorArq.readAll());

        {
            TF_Restore w(*b.banco, Sessao::atual());
            w.show();
            // The server reads the backup it wrote itself.
            w.findChild<PickerEdit *>(QStringLiteral("t_origem"))->setText(QDir(b.pasta).filePath(nome));
            d.expectQuestion(kPergunta, true);
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
            QCOMPARE(d.lastMessage().text, kRestaurado);
            QVERIFY(ainda(*b.banco));
        }
        ConnectionSettings restaurado = b.settings;
        restaurado.databaseName.replace(QStringLiteral("contabil.gdb"), QStringLiteral("contabil1.gdb"));
        auto original = testing::TestDatabase::connect(b.settings);
        auto copiaBanco = testing::TestDatabase::connect(restaurado);
        const auto antes = conteudo(*original);
        QVERIFY(antes.value(QStringLiteral("VKL_VEICULOS")).startsWith(QStringLiteral("3 ")));
        QCOMPARE(conteudo(*copiaBanco), antes);
    }

    // With another user connected both refuse and touch nothing; an unwritable folder is a disk
    // that is not ready; a bad backup file ends in the server's text; the program stays connected.
    void recusasEFalhas()
    {
        Base b = base(false, QStringLiteral("falhas"));
        ScriptedDialogService d;
        b.banco->transacao().execute(QStringLiteral("insert into ativos (usuario, hora) values ('ANA', current_timestamp)"));
        {
            TF_Backup w(*b.banco, Sessao::atual());
            d.expectError(QStringLiteral("Existem outros usuários conectados ao Sistema.\r\rDesconecte-os e repita o "
                                         "procedimento."));
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
            TF_Restore r(*b.banco, Sessao::atual());
            d.expectError(QStringLiteral("Não foi possível restaurar a cópia.\r\rExistem outros usuários conectados ao "
                                         "Sistema."));
            r.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
        }
        QVERIFY(!QFile::exists(QDir(b.pasta).filePath(LocaisCopia::nomeCopia(QDate::currentDate()))));
        b.banco->transacao().execute(QStringLiteral("delete from ativos where usuario = 'ANA'"));

        QTemporaryDir somenteLeitura;
        QFile::setPermissions(somenteLeitura.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool root = QFileInfo(somenteLeitura.path()).isWritable();
        {
            TF_Backup w(*b.banco, Sessao::atual());
            w.show();
            w.escolherPasta(root ? somenteLeitura.path() + QStringLiteral("/sumiu") : somenteLeitura.path());
            d.expectError(QStringLiteral("A unidade selecionada não está pronta.\r\rInsira um disco na unidade e "
                                         "tente novamente."));
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
            QCOMPARE(w.focusWidget(), w.findChild<QWidget *>(QStringLiteral("t_unidade")));
        }
        QVERIFY(!QFile::exists(QDir(b.pasta).filePath(LocaisCopia::nomeCopia(QDate::currentDate()))));

        QTemporaryDir lixo;
        const QString ruim = lixo.filePath(QStringLiteral("ruim.gbk"));
        QFile f(ruim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma cópia de segurança");
        f.close();
        {
            TF_Restore w(*b.banco, Sessao::atual());
            w.show();
            w.findChild<PickerEdit *>(QStringLiteral("t_origem"))->setText(ruim);
            d.expectQuestion(kPergunta, true);
            d.expectAnyError();
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
            QVERIFY2(d.lastMessage().text.startsWith(
                         QStringLiteral("Não foi possível restaurar a cópia, ocorreu o seguinte erro.\r\r")) &&
                         d.lastMessage().text.size() > 70,
                     qPrintable(d.lastMessage().text));
            QVERIFY(w.isVisible());
        }
        QVERIFY(ainda(*b.banco));
        // Answering No to the question does nothing at all.
        {
            TF_Restore w(*b.banco, Sessao::atual());
            w.findChild<PickerEdit *>(QStringLiteral("t_origem"))->setText(ruim);
            d.expectQuestion(kPergunta, false);
            w.findChild<QPushButton *>(QStringLiteral("b_confirma"))->click();
        }
        QVERIFY(!QFile::exists(QDir(b.pasta).filePath(QStringLiteral("contabil1.gdb"))));
    }

    // The other connected users, and Delete removing one after the question; with nobody else
    // connected the list is empty and Delete asks nothing.
    void usuariosConectados()
    {
        Base b = base(false, QStringLiteral("usuarios"));
        b.banco->transacao().execute(QStringLiteral("insert into ativos (usuario, hora) values ('ANA', '2026-12-01 08:15:42')"));
        b.banco->transacao().execute(QStringLiteral("insert into ativos (usuario, hora) values ('BETO', '2026-12-01 09:00:00')"));
        ScriptedDialogService d;
        TF_Usuarios w(*b.banco, Sessao::atual());
        w.show();
        auto *grade = w.findChild<QTableWidget *>(QStringLiteral("g_usuarios"));
        QCOMPARE(grade->rowCount(), 2);
        QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("ANA"));
        QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("01/12/2026 08:15:42"));
        QCOMPARE(w.focusWidget(), grade);

        d.expectQuestion(QStringLiteral("Confirma a desconexão do usuário"), false);
        QTest::keyClick(grade, Qt::Key_Delete);
        QCOMPARE(grade->rowCount(), 2);
        d.expectQuestion(QStringLiteral("Confirma a desconexão do usuário"), true);
        QTest::keyClick(grade, Qt::Key_Delete);
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("BETO"));
        d.expectQuestion(QStringLiteral("Confirma a desconexão do usuário"), true);
        QTest::keyClick(grade, Qt::Key_Delete);
        QCOMPARE(grade->rowCount(), 0);
        QTest::keyClick(grade, Qt::Key_Delete); // nothing left: no question
        Query q(b.banco->transacao(), QStringLiteral("select usuario from ativos"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("usuario")), QStringLiteral("GESTOR"));
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(TstCopiaSeguranca)
#include "tst_copia_seguranca_workstations.moc"
