// Two workstations numbering fines in the fines window at the same moment, on one database server:
// both saves succeed, each fine with a number of its own within its vehicle. Runs against the
// Firebird server on 127.0.0.1, starting it when it is not running yet (the set-up script installs
// it), as the schema's two-workstation test does.
#include "fleet/documentos/TF_Cad_Multa.h"

#include "registry/framework/RegistryListModel.h"
#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/FirebirdServer.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QtTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");

// The fines window whose save runs `beforeWrite` once, after its number was allocated and before
// the fine is written: the moment another workstation's save can come in between.
class RacingWindow : public TF_Cad_Multa {
public:
    using TF_Cad_Multa::TF_Cad_Multa;
    std::function<void()> beforeWrite;
    QList<qint64> tried; // every number the save tried to write, in order

protected:
    void completarInclusao(qint64 codigo, Bindings &valores) override
    {
        tried << codigo;
        if (auto hook = std::exchange(beforeWrite, {}))
            hook();
        TF_Cad_Multa::completarInclusao(codigo, valores);
    }
};

// A workstation: its own connection to the server (standing for its three transactions) and the
// fines window open on it.
struct Estacao {
    Connection connection;
    RegistryEnvironment env;
    std::unique_ptr<RacingWindow> window;

    Estacao(const QString &name, const ConnectionSettings &settings) : connection(name, settings)
    {
        connection.open();
        env.transacao = env.transCad = env.trans01 = &connection;
        env.titulo = QStringLiteral("Administração de Zedera");
        env.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
        env.cidade = QStringLiteral("VILA NOVA");
        env.exercicio = 2026;
        window = std::make_unique<RacingWindow>(env, RegistryWindow::Opener::Menu);
    }

    // A new fine for the fleet number, typed as a clerk would, ready to save.
    void typeFine(const QString &veic, const QString &local)
    {
        RacingWindow &w = *window;
        showActive(w);
        press(w, Qt::Key_F3);
        typeInto(w, QStringLiteral("t_veic"), veic);
        press(w, Qt::Key_Return); // into the driver: the vehicle's driver is proposed
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_motorista"));
        typeInto(w, QStringLiteral("t_data"), QStringLiteral("15032026"));
        typeInto(w, QStringLiteral("t_local"), local);
    }

    QString current() const
    {
        const RegistryRow row = window->currentRecord();
        return row.text(QStringLiteral("ve_nro")) + u'.' + row.text(QStringLiteral("mu_seq"));
    }
};

} // namespace

class TestMultaWorkstations : public QObject {
    Q_OBJECT
private:
    zedera::testing::FirebirdServer m_server;
    ConnectionSettings m_settings;
    int m_database = 0;

    // A new database on the server with two vehicles: 10 with fines 1 and 2, 20 with none.
    void newDatabase()
    {
        m_settings = m_server.newDatabase(QStringLiteral("multas%1.gdb").arg(++m_database));
        Connection c(QStringLiteral("setup%1").arg(m_database), m_settings);
        c.open();
        for (const char *sql : {
                 "insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')",
                 "insert into vkl_tipo_combust values(1, 'DIESEL', 0, 0)",
                 "insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')",
                 "insert into vkl_motoristas values(2, 'PEDRO', 'PEDRO', '01')",
                 "insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.03', 'OBRAS')",
                 "insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')",
                 "insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_capac_tanque, "
                 "ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, ve_mes_licenc, ve_declaravel, "
                 "ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual, ve_cad_atual) "
                 "values(1, '10', 'GOL', 1, 1, 50, 1, 2026, '01.02.03', 0, 0, '00', 'S', '00', '01', 'S', 999999, 0, '0')",
                 "insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_capac_tanque, "
                 "ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, ve_mes_licenc, ve_declaravel, "
                 "ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual, ve_cad_atual) "
                 "values(2, '20', 'UNO', 1, 1, 50, 2, 2026, '01.02.03', 0, 0, '00', 'S', '00', '01', 'S', 999999, 0, '0')",
                 "insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_local) values(1, 1, 1, 'RUA A')",
                 "insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_local) values(2, 1, 1, 'RUA B')",
             })
            c.execute(QString::fromUtf8(sql));
    }

    QStringList fines(Connection &c) const
    {
        Query q(c, QStringLiteral("select mu_veic || '.' || mu_seq || ' ' || mu_motorista || ' ' || mu_local "
                                  "from vkl_multas order by mu_veic, mu_seq"));
        q.exec();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Both read 3 as the vehicle's next number; A stores it first, B's write of 3 is refused by
    // the key, and B takes 4 with the clerk's typing intact. Neither sees an error.
    void sameVehicleSameMoment()
    {
        newDatabase();
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_a"), m_settings);
        Estacao b(QStringLiteral("estacao_b"), m_settings);
        a.typeFine(QStringLiteral("10"), QStringLiteral("RUA DA ESTACAO A"));
        b.typeFine(QStringLiteral("10"), QStringLiteral("RUA DA ESTACAO B"));
        dialogs.expectQuestion(kIncluir, true); // B's
        dialogs.expectQuestion(kIncluir, true); // A's, while B is saving
        b.window->beforeWrite = [&] { click(*a.window, QStringLiteral("b_gravar_cad")); };
        click(*b.window, QStringLiteral("b_gravar_cad"));

        QCOMPARE(dialogs.pendingQuestions(), 0);
        QCOMPARE(a.window->tried, (QList<qint64>{3}));
        QCOMPARE(b.window->tried, (QList<qint64>{3, 4}));
        const QStringList expected{QStringLiteral("1.1 1 RUA A"), QStringLiteral("1.2 1 RUA B"),
                                   QStringLiteral("1.3 1 RUA DA ESTACAO A"), QStringLiteral("1.4 1 RUA DA ESTACAO B")};
        QCOMPARE(fines(a.connection), expected);
        QCOMPARE(fines(b.connection), expected);
        QCOMPARE(a.window->modo(), QChar(u'N'));
        QCOMPARE(b.window->modo(), QChar(u'N'));
        QCOMPARE(a.current(), QStringLiteral("10.3"));
        QCOMPARE(b.current(), QStringLiteral("10.4"));
        QCOMPARE(b.window->listModel().rowCount(), 4);
    }

    // Numbers count per vehicle: a fine of another vehicle saved in between is no collision, and
    // that vehicle's first fine is its number 1.
    void otherVehicleSameMoment()
    {
        newDatabase();
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_c"), m_settings);
        Estacao b(QStringLiteral("estacao_d"), m_settings);
        a.typeFine(QStringLiteral("20"), QStringLiteral("PRACA"));
        b.typeFine(QStringLiteral("10"), QStringLiteral("AVENIDA"));
        dialogs.expectQuestion(kIncluir, true);
        dialogs.expectQuestion(kIncluir, true);
        b.window->beforeWrite = [&] { click(*a.window, QStringLiteral("b_gravar_cad")); };
        click(*b.window, QStringLiteral("b_gravar_cad"));

        QCOMPARE(b.window->tried, (QList<qint64>{3}));
        QCOMPARE(fines(b.connection), (QStringList{QStringLiteral("1.1 1 RUA A"), QStringLiteral("1.2 1 RUA B"),
                                                   QStringLiteral("1.3 1 AVENIDA"), QStringLiteral("2.1 2 PRACA")}));
        QCOMPARE(a.current(), QStringLiteral("20.1"));
        QCOMPARE(b.current(), QStringLiteral("10.3"));
    }
};

QTEST_MAIN(TestMultaWorkstations)
#include "tst_multa_workstations.moc"
