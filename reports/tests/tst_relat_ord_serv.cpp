// The service-order report through its window: the checks, the lists filled from their tables,
// and whole pages: defects beside their solutions, long remarks and defects cut into justified
// lines, an order left out by its joins, one vehicle per sheet, orders without solved defects.
#include "reports/oficina/TF_Relat_Ord_Serv.h"
#include "reports/framework/ReportText.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include <QComboBox>
#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

void order(RegistryFixture &f, int nro, int motorista, const QDate &requer, int veic, const char *tipoDef,
           const QDate &saida, int causa, const char *motivo, const QString &obs = {}, int empr = 1)
{
    insertRow(f, u"vkl_ord_serv"_qs,
              {{u"os_empr"_qs, empr}, {u"os_ano"_qs, 2026}, {u"os_nro"_qs, nro}, {u"os_motorista"_qs, motorista},
               {u"os_dt_requer"_qs, requer}, {u"os_hr_requer"_qs, QTime(8, 15)}, {u"os_veic"_qs, veic},
               {u"os_km_requer"_qs, 1000 * nro}, {u"os_tipo_def"_qs, QString::fromLatin1(tipoDef)},
               {u"os_dt_entr"_qs, requer}, {u"os_dt_sai"_qs, saida.isValid() ? QVariant(saida) : QVariant()},
               {u"os_hr_sai"_qs, saida.isValid() ? QVariant(QTime(17, 0)) : QVariant()}, {u"os_causa"_qs, causa},
               {u"os_mecanico"_qs, u"JOSE MECANICO"_qs}, {u"os_obs"_qs, obs}, {u"os_motivo"_qs, QString::fromLatin1(motivo)}});
}

void item(RegistryFixture &f, int nro, int number, const char *tipo, const QString &descr, int empr = 1)
{
    insertRow(f, u"vkl_itens_ord_serv"_qs,
              {{u"ios_empr"_qs, empr}, {u"ios_ano"_qs, 2026}, {u"ios_nro"_qs, nro}, {u"ios_item"_qs, number},
               {u"ios_tipo"_qs, QString::fromLatin1(tipo)}, {u"ios_descr"_qs, descr}});
}

QDate march(int day)
{
    return QDate(2026, 3, day);
}

void workshop(RegistryFixture &f)
{
    fleet::testing::seed(f);
    f.exec(u"insert into vkl_tipo_veic values(2, 'AUTOMOVEL', 'K')"_qs);
    f.exec(u"insert into vkl_empr_usu values(1, 'PREFEITURA')"_qs);
    f.exec(u"insert into vkl_empr_usu values(2, 'CAMARA')"_qs);
    f.exec(u"insert into vkl_causa_manut values(1, 'FREIOS')"_qs);
    f.exec(u"insert into vkl_causa_manut values(2, 'ELETRICA')"_qs);
    fleet::testing::addVehicle(f, 1, u"V-01"_qs, {{u"ve_modelo"_qs, u"ONIBUS ESCOLAR"_qs}});
    fleet::testing::addVehicle(f, 2, u"V-02"_qs, {{u"ve_modelo"_qs, u"CAMINHONETE"_qs}, {u"ve_tipo_veic"_qs, 2}});

    order(f, 1, 1, march(2), 1, "01", march(3), 1, "C",
          fleet::testing::words(u"VEICULO"_qs, 20) + u" FAVOR VERIFICAR TAMBEM O NIVEL DO OLEO"_qs);
    item(f, 1, 1, "D", u"FREIO DIANTEIRO FAZENDO BARULHO AO FRENAR EM DESCIDAS LONGAS E COM CARGA PESADA"_qs);
    item(f, 1, 1, "S", u"TROCA DAS PASTILHAS"_qs);
    item(f, 1, 2, "D", u"LUZ DE RE QUEIMADA"_qs);
    item(f, 1, 3, "S", u"SOLUCAO SEM DEFEITO"_qs); // never printed
    order(f, 2, 2, march(5), 2, "03", QDate(), 2, "P");
    item(f, 2, 1, "D", u"PNEU FURADO"_qs);
    order(f, 3, 1, march(6), 1, "02", march(6), 1, "C");
    item(f, 3, 1, "D", u"BATERIA"_qs);
    item(f, 3, 1, "S", u"CARGA NA BATERIA"_qs);
    order(f, 4, 1, march(7), 1, "01", QDate(), 9, "C"); // its cause is not registered
}

} // namespace

class TestRelatOrdServ : public QObject {
    Q_OBJECT
private slots:
    void pages()
    {
        RegistryFixture f;
        workshop(f);
        ScriptedDialogService d;
        TF_Relat_Ord_Serv w(f.env);
        showActive(w);
        compareWithExpected(printReport(w, d), u"ord_serv"_qs);
    }

    // Ordered by vehicle, one vehicle per sheet, only defects without solution: V-01's two orders
    // on the first page (the second with no item left), V-02's on the second.
    void vehiclePerSheetUnsolved()
    {
        RegistryFixture f;
        workshop(f);
        ScriptedDialogService d;
        TF_Relat_Ord_Serv w(f.env);
        showActive(w);
        QVERIFY(!child<QWidget>(w, u"t_impr_veic_folha"_qs)->isVisibleTo(&w));
        w.selection().setItemIndex(u"t_ordenar"_qs, 2);
        QVERIFY(child<QWidget>(w, u"t_impr_veic_folha"_qs)->isVisibleTo(&w));
        w.selection().setItemIndex(u"t_impr_veic_folha"_qs, 0);
        w.selection().setItemIndex(u"t_defeitos"_qs, 1);
        compareWithExpected(printReport(w, d), u"ord_serv_veiculo_folha"_qs);
    }

    // The selection by company, vehicle type, driver, return and kind of maintenance, and an end
    // date without a start date, which selects no period.
    void selection_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("no company selected") << u"t_empr"_qs << u"0002 - CAMARA"_qs << QStringList();
        QTest::newRow("vehicle type") << u"t_tp_veic"_qs << u"0002 - AUTOMOVEL"_qs << QStringList{u"2"_qs};
        QTest::newRow("end date alone") << u"t_dt_fin"_qs << u"02032026"_qs << QStringList{u"1"_qs, u"2"_qs, u"3"_qs};
        QTest::newRow("driver") << u"t_mot"_qs << u"2"_qs << QStringList{u"2"_qs};
        QTest::newRow("back from the workshop") << u"t_retorno"_qs << u"1"_qs << QStringList{u"1"_qs, u"3"_qs};
        QTest::newRow("preventive") << u"t_tp_manut"_qs << u"2"_qs << QStringList{u"2"_qs};
        QTest::newRow("order number") << u"t_ord"_qs << u"3"_qs << QStringList{u"3"_qs};
    }

    void selection()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, orders);
        RegistryFixture f;
        workshop(f);
        ScriptedDialogService d;
        TF_Relat_Ord_Serv w(f.env);
        showActive(w);
        if (auto *combo = qobject_cast<QComboBox *>(w.selection().field(field)))
            combo->setCurrentIndex(combo->findText(value));
        else if (field == u"t_retorno"_qs || field == u"t_tp_manut"_qs)
            w.selection().setItemIndex(field, value.toInt());
        else
            typeInto(w, field, value);
        if (field == u"t_ord"_qs)
            typeInto(w, u"t_ano"_qs, u"2026"_qs);
        if (orders.isEmpty()) {
            expectRefusal(w, d, u"Nenhum registro encontrado nestas condições."_qs, u"t_empr"_qs);
            return;
        }
        QStringList printed;
        for (const QStringList &page : printReport(w, d))
            for (int row = 15; row < 62; ++row)
                if (page.value(row).size() > 10 && page.value(row).at(10).isDigit() && page.value(row).at(6) == u' ')
                    printed << page.value(row).left(6).trimmed();
        QCOMPARE(printed, orders);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("impossible start") << u"t_dt_ini"_qs << u"32012026"_qs << u"Data inicial está inválida."_qs << u"t_dt_ini"_qs;
        QTest::newRow("start without end") << u"t_dt_ini"_qs << u"01032026"_qs << u"Data final está inválida."_qs << u"t_dt_fin"_qs;
        QTest::newRow("order without year") << u"t_ord"_qs << u"3"_qs
                                            << u"Ano da ordem de serviço deve ser informado corretamente."_qs << u"t_ano"_qs;
        QTest::newRow("vehicle") << u"t_veic"_qs << u"X-9"_qs << u"Número do veículo não está cadastrado."_qs << u"t_veic"_qs;
        QTest::newRow("driver") << u"t_mot"_qs << u"99"_qs << u"Código do motorista não está cadastrado."_qs << u"t_mot"_qs;
    }

    // Each check stops the printing with its message and the focus on its field; a code is checked
    // as soon as the focus leaves it, and again when the report is printed.
    void checks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RegistryFixture f;
        workshop(f);
        ScriptedDialogService d;
        TF_Relat_Ord_Serv w(f.env);
        showActive(w);
        typeInto(w, field, typed);
        if (field == u"t_veic"_qs || field == u"t_mot"_qs) {
            press(w, Qt::Key_Tab);
            QCOMPARE(d.texts(ScriptedDialogService::Kind::Information), QStringList{message});
            QCOMPARE(fleet::testing::focused(), focus);
            d.clearMessages();
        }
        expectRefusal(w, d, message, focus);
    }

    // A defect of one word longer than its half of the page keeps every character on its own line;
    // the fourth line takes whatever is left.
    void defectLines()
    {
        const QString word(70, u'X');
        const QStringList lines = textLines(u"PNEU "_qs + word + u" FURADO"_qs, 4, 63, 64);
        QCOMPARE(lines, (QStringList{u"PNEU"_qs, word, u"FURADO"_qs}));
        const QStringList many = textLines(fleet::testing::words(u"VALVULA"_qs, 40), 4, 63, 64);
        QCOMPARE(many.size(), 4);
        QCOMPARE(many.at(0).size(), 64);
        QCOMPARE(many.at(3).split(u' ').size(), 40 - 3 * 8);
    }

    // The lists are filled again whenever the window comes back to the front, with what was
    // registered meanwhile; the company the clerk chose stays chosen.
    void listsFollowTheirTables()
    {
        RegistryFixture f;
        workshop(f);
        TF_Relat_Ord_Serv w(f.env);
        showActive(w);
        auto *empr = child<QComboBox>(w, u"t_empr"_qs);
        QCOMPARE(empr->count(), 3);
        QCOMPARE(empr->itemText(1), u"0002 - CAMARA"_qs); // by name
        empr->setCurrentIndex(2);
        f.exec(u"insert into vkl_empr_usu values(3, 'AUTARQUIA')"_qs);
        QWidget other;
        showActive(other);
        showActive(w);
        QCOMPARE(empr->count(), 4);
        QCOMPARE(empr->currentText(), u"0001 - PREFEITURA"_qs);
        QCOMPARE(child<QComboBox>(w, u"t_tp_veic"_qs)->itemText(1), u"0002 - AUTOMOVEL"_qs);
    }
};

QTEST_MAIN(TestRelatOrdServ)
#include "tst_relat_ord_serv.moc"
