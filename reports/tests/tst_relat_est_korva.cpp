// The fleet state report through its window: sectors with their counts, the two lines of a
// vehicle, the page turn between them, the vehicles the report leaves out, and its spreadsheet.
#include "reports/estado/TF_Relat_Est_Korva.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/sheet/Spreadsheet.h"
#include "platform/testsupport/XlsxReader.h"

#include <QFile>
#include <QLabel>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// Sector 01.02.03 (OBRAS) with eighteen vehicles, so the seventeenth's second line turns the page;
// sector 01.02.04 (SAUDE) with one; and vehicles the report must leave out: a third party's, one
// whose standard driver has no row, one whose sector has no row in its year.
void seedFleet(RegistryFixture &f)
{
    fleet::testing::seed(f);
    f.exec(u"update setores set st_sigla = 'SMO' where st_cod = '01.02.03'"_qs);
    f.exec(u"insert into setores (st_exerc, st_cod, st_nome, st_sigla) values(2026, '01.02.04', 'SAUDE', 'SMS')"_qs);
    for (int i = 1; i <= 18; ++i)
        fleet::testing::addVehicle(
            f, i, u"A-%1"_qs.arg(i, 2, 10, QChar(u'0')),
            {{u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"%1"_qs.arg(1000 + i)},
             {u"ve_km_atual"_qs, 12345 * i}, {u"ve_estado"_qs, QVariant::fromValue(Decimal::fromUnits(805000))},
             {u"ve_dt_aquis"_qs, QDate(2020, 3, 15)}});
    // A stolen one, sold off; its state lowers the sector's average.
    f.exec(u"update vkl_veiculos set ve_baixa = '03', ve_estado = 40.25, ve_dt_alienacao = '2026-05-02', "
           "ve_motorista_padrao = 2 where ve_cod = 2"_qs);
    fleet::testing::addVehicle(f, 30, u"B-1"_qs,
                               {{u"ve_setor"_qs, u"01.02.04"_qs}, {u"ve_baixa"_qs, u"07"_qs},
                                {u"ve_estado"_qs, QVariant::fromValue(Decimal(99))}});
    fleet::testing::addVehicle(f, 40, u"T-1"_qs, {{u"ve_pertence"_qs, u"02"_qs}});
    fleet::testing::addVehicle(f, 41, u"T-2"_qs, {{u"ve_motorista_padrao"_qs, 9}});
    fleet::testing::addVehicle(f, 42, u"T-3"_qs, {{u"ve_ano_setor"_qs, 2024}});
}

} // namespace

class TestRelatEstKorva : public QObject {
    Q_OBJECT
private slots:
    void pages();
    void nothingToPrint();
    void spreadsheet();
};

void TestRelatEstKorva::pages()
{
    RegistryFixture f;
    seedFleet(f);
    ScriptedDialogService d;
    TF_Relat_Est_Korva w(f.env);
    QCOMPARE(w.windowTitle(), u"G.K - Relatório do estado da Korva"_qs);
    showActive(w);
    compareWithExpected(printReport(w, d), u"estado_korva"_qs);
}

void TestRelatEstKorva::nothingToPrint()
{
    RegistryFixture f;
    fleet::testing::seed(f);
    fleet::testing::addVehicle(f, 40, u"T-1"_qs, {{u"ve_pertence"_qs, u"02"_qs}});
    ScriptedDialogService d;
    TF_Relat_Est_Korva w(f.env);
    showActive(w);
    click(w, u"b_imprimir"_qs);
    QCOMPARE(d.texts(ScriptedDialogService::Kind::Information), QStringList{u"Nenhum veículo cadastrado."_qs});
    QCOMPARE(d.lastMessage().caption, f.env.titulo);
    QVERIFY(child<QLabel>(w, u"lb_andamento"_qs)->text().isEmpty());
}

// The preview saves the report's lines, group and total lines included, as a workbook and as CSV.
void TestRelatEstKorva::spreadsheet()
{
    RegistryFixture f;
    seedFleet(f);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"estado.xlsx"_qs);
    const QString csv = dir.filePath(u"estado.csv"_qs);
    ScriptedDialogService d;
    TF_Relat_Est_Korva w(f.env);
    showActive(w);
    const auto saveAs = [&d](const QString &path) {
        d.expectExec(u"SaveReportDialog"_qs, [path](QDialog &dialog) {
            static_cast<QFileDialog &>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    d.expectExec(u"PrintSetupDialog"_qs, [](QDialog &) { return int(QDialog::Accepted); });
    d.expectExec(u"TextPreview"_qs, [&](QDialog &preview) {
        saveAs(xlsx);
        child<QPushButton>(preview, u"b_salvar_planilha"_qs)->click();
        saveAs(csv);
        child<QPushButton>(preview, u"b_salvar_planilha"_qs)->click();
        return int(QDialog::Accepted);
    });
    click(w, u"b_imprimir"_qs);

    const zedera::testing::XlsxSheet sheet = zedera::testing::readXlsx(xlsx);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, u"Estado da Korva"_qs);
    // Titles, the first sector's line, its 18 vehicles and its total, the second sector's three
    // lines, the company's total.
    QCOMPARE(sheet.rows.size(), 1 + 1 + 18 + 1 + 3 + 1);
    QCOMPARE(sheet.rows.at(0).mid(0, 4), (QStringList{u"Setor"_qs, u"Nome do setor"_qs, u"Sigla"_qs, u"Veículo"_qs}));
    QCOMPARE(sheet.rows.at(1).mid(0, 3), (QStringList{u"01.02.03"_qs, u"OBRAS"_qs, u"SMO"_qs}));
    QVERIFY(sheet.bold.at(1).at(0));
    QCOMPARE(sheet.rows.at(3).at(3), u"A-02"_qs);
    QCOMPARE(sheet.rows.at(3).at(12), u"03 - Furtado"_qs);
    QCOMPARE(sheet.rows.at(3).at(10), u"24690"_qs);
    QVERIFY(!sheet.bold.at(3).at(3));
    // 17 x 80,50 + 40,25 over 18 vehicles.
    QCOMPARE(sheet.rows.at(20).at(0), u"Total de veículos do Setor"_qs);
    QCOMPARE(sheet.rows.at(20).at(3), u"18"_qs);
    // A workbook keeps numbers as binary fractions: the nearest one to 78,26.
    QCOMPARE(QString::number(sheet.rows.at(20).at(11).toDouble(), 'f', 2), u"78.26"_qs);
    QCOMPARE(sheet.rows.at(24).at(3), u"19"_qs);

    QFile text(csv);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(u"\r\n"_qs);
    QCOMPARE(lines.at(2).section(u';', 0, 4), u"01.02.03;OBRAS;SMO;A-01;MODELO 1"_qs);
    QCOMPARE(lines.at(20).section(u';', 11, 11), u"78,26"_qs);
    QCOMPARE(lines.at(24).section(u';', 0, 0), u"Total de veículos da Empresa"_qs);
}

QTEST_MAIN(TestRelatEstKorva)
#include "tst_relat_est_korva.moc"
