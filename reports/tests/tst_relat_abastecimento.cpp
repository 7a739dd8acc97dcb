// The fuelling reports through their windows on a fixture database: the checks and messages of the
// selection, the statements' filters (bound, never pasted), and the rows and totals on the pages
// the preview receives.
#include "fleet/testsupport/VehicleTestKit.h"
#include "platform/bands/BandOutput.h"
#include "platform/bands/BandPreview.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "registry/testsupport/RegistryTestKit.h"
#include "reports/abastecimento/TfrmMovtoAbastec.h"
#include "reports/abastecimento/TfrmRelatMovAbastMediaCons.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zedera;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Two vehicles with fuellings in March 2026, one fuelling before it and one after.
struct Fixture {
    // Declared before banco so it is built first: members initialise in declaration order, and
    // banco takes its connection settings from f.cad, so the windows' connections reach the same
    // fixture database the inserts below fill.
    RegistryFixture f;
    Banco banco{f.cad->settings()};
    Sessao sessao;

    // Seeds the registry, adds a second fuel, two users, the parameter row and two vehicles, then
    // writes six fuellings whose exercise (2026) matches sessao.exercicio. The session connects
    // only after all of this is written.
    Fixture()
    {
        fleet::testing::seed(f);
        // A second fuel lets vehicle 100 fuel with two kinds in March, so the synthetic report
        // splits it into a DIESEL line and a GASOLINA line.
        f.exec(u"insert into vkl_tipo_combust values(2, 'GASOLINA', 0, 0)"_qs);
        // Users 7 and 8 are the ones the average-consumption report filters on. Five is left out
        // on purpose to reach the "does not exist" warning.
        f.exec(u"insert into vkl_empr_usu values(7, 'SAUDE')"_qs);
        f.exec(u"insert into vkl_empr_usu values(8, 'OBRAS')"_qs);
        // The parameter row of 2026 feeds the report heading. Address and complement print as "RUA
        // UM  SALA 2", and city and state print as "ZUQ - ZQ".
        f.exec(u"insert into vkl_parametros (pr_ano, pr_empresa, pr_end, pr_compl, pr_cid, pr_uf, pr_fone, pr_cnpj) "
               "values (2026, 'PREFEITURA DE ZUQ', 'RUA UM', 'SALA 2', 'ZUQ', 'ZQ', '3333-4444', '12.345.678/0001-90')"_qs);
        // Only vehicle 100 gets a plate, so the average report prints "ABC-1234" for it and a bare
        // "-" for vehicle 200.
        fleet::testing::addVehicle(f, 1, u"100"_qs, {{u"ve_modelo"_qs, u"CAMINHAO BASCULANTE"_qs},
                                                    {u"ve_letra_placa"_qs, u"ABC"_qs}, {u"ve_nro_placa"_qs, u"1234"_qs}});
        fleet::testing::addVehicle(f, 2, u"200"_qs, {{u"ve_modelo"_qs, u"AMBULANCIA"_qs}});
        //         ano  seq veic data          km    comb qtde     valor    usuario acum
        fuelling(2026, 1, 1, u"2026-02-20"_qs, 700, 1, u"10"_qs, u"50"_qs, 7, 700);
        // The February fuelling at 700 km sits outside March but is the reading before this one.
        // That makes the first March line show 1000 − 700 = 300 km travelled.
        fuelling(2026, 2, 1, u"2026-03-02"_qs, 1000, 1, u"20"_qs, u"100.50"_qs, 7, 1000);
        fuelling(2026, 3, 1, u"2026-03-10"_qs, 1300, 1, u"30"_qs, u"150"_qs, 8, 1300);
        // Vehicle 100's only GASOLINA fuelling is made by user 7. Together with the two DIESEL
        // ones it gives 90 l and 490,75 for the vehicle.
        fuelling(2026, 4, 1, u"2026-03-20"_qs, 1500, 2, u"40"_qs, u"240.25"_qs, 7, 1500);
        // Vehicle 200's only March fuelling has no earlier reading, so the average report shows 0
        // km travelled and 0,00 km per litre for it.
        fuelling(2026, 1, 2, u"2026-03-05"_qs, 5000, 2, u"12.5"_qs, u"75"_qs, 8, 5000);
        // Falls on 1 April, past every March period, so no March total includes it.
        fuelling(2026, 2, 2, u"2026-04-01"_qs, 5100, 2, u"10"_qs, u"60"_qs, 8, 5100);
        sessao.exercicio = 2026;
        sessao.titulo = Sessao::tituloPrograma();
        banco.conectar();
    }

    // Inserts one fuelling with every varying value bound rather than pasted into the text.
    // Quantity and value arrive as strings and are parsed into Decimal, so amounts such as 240.25
    // stay exact.
    void fuelling(int ano, int seq, int veic, const QString &data, int km, int comb, const QString &qtde,
                  const QString &valor, int usuario, int acum)
    {
        Query q(*f.cad, u"insert into vkl_movto_abast values (:ano, :seq, :veic, 1, :data, :km, :comb, :qtde, "
                        ":valor, null, null, null, null, '01', :usuario, :acum, 'S')"_qs);
        q.bind(u":ano"_qs, ano).bind(u":seq"_qs, seq).bind(u":veic"_qs, veic);
        q.bind(u":data"_qs, QDate::fromString(data, Qt::ISODate)).bind(u":km"_qs, km).bind(u":comb"_qs, comb);
        // The parsed value is dereferenced without a check, so callers must pass well-formed
        // decimal literals only.
        q.bind(u":qtde"_qs, *Decimal::parse(qtde)).bind(u":valor"_qs, *Decimal::parse(valor));
        q.bind(u":usuario"_qs, usuario).bind(u":acum"_qs, acum);
        q.exec();
    }
};

// Each page's lines, its texts joined by " | ".
QList<QStringList> pagesOf(const bands::PageModel &model)
{
    // Turns the preview's model into plain text. textLines groups each page's items by line, and
    // each line's texts are joined by " | ", which is the form every expected line below is
    // written in.
    QList<QStringList> pages;
    for (const bands::ReportPage &page : model.pages) {
        QStringList lines;
        for (const auto &line : bands::textLines(page)) {
            QStringList texts;
            for (const bands::PageItem *item : line)
                texts << item->text;
            lines << texts.join(u" | "_qs);
        }
        pages << lines;
    }
    return pages;
}

// Prints through the window and hands back the pages the preview got, and whether it had a picture.
QList<QStringList> print(QDialog &w, ScriptedDialogService &dialogs, bool *picture = nullptr)
{
    QList<QStringList> pages;
    // The handler runs when the window opens its BandPreview dialog. It captures the pages and
    // answers Accepted as if the clerk closed the preview. The static_cast relies on the dialog
    // named BandPreview being that class.
    dialogs.expectExec(u"BandPreview"_qs, [&](QDialog &d) {
        const bands::PageModel &model = static_cast<bands::BandPreview &>(d).model();
        pages = pagesOf(model);
        // Only the first page is searched for a picture. value(0) yields an empty page when there
        // are none, which leaves the flag false.
        if (picture) {
            *picture = false;
            for (const bands::PageItem &item : model.pages.value(0).items)
                *picture = *picture || item.kind == bands::PageItem::Kind::Picture;
        }
        return int(QDialog::Accepted);
    });
    // The pages are filled by the handler during this click. If the window refuses to print and
    // never opens the preview, an empty list comes back.
    click(w, u"btnImprimir"_qs);
    return pages;
}

void period(QWidget &w, const QString &from, const QString &to)
{
    typeInto(w, u"edtDataInicial"_qs, from);
    typeInto(w, u"edtDataFinal"_qs, to);
}

QString focused()
{
    // Empty when no widget has focus, so a comparison with a field name then fails instead of
    // crashing.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QString aviso(const QString &text, const QString &detail = {})
{
    // Matches how a warning with a detail is recorded: the text, two carriage returns, then the
    // detail. With no detail it is the text alone.
    return detail.isEmpty() ? text : text + u"\r\r"_qs + detail;
}

} // namespace

class TestRelatAbastecimento : public QObject {
    Q_OBJECT
private slots:
    // Runs before every case and points the program folder at an empty temporary directory. No
    // coat-of-arms image is then found unless a case sets a folder of its own.
    void init() { reports::TfrmRelatPadrao::definirPastaPrograma(m_noPicture.path()); }

    // Four bad periods, each with the warning expected and the field that must get focus
    // afterwards. An inverted period sends focus to the final date.
    void periodChecks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank initial") << u""_qs << u"31/03/2026"_qs << u"Data inicial inválida!"_qs << u"edtDataInicial"_qs;
        QTest::newRow("impossible initial") << u"31/02/2026"_qs << u"31/03/2026"_qs << u"Data inicial inválida!"_qs
                                            << u"edtDataInicial"_qs;
        QTest::newRow("impossible final") << u"01/03/2026"_qs << u"32/03/2026"_qs << u"Data final inválida!"_qs
                                          << u"edtDataFinal"_qs;
        QTest::newRow("final before initial") << u"02/03/2026"_qs << u"01/03/2026"_qs
                                              << u"Data inicial está maior que a final!"_qs << u"edtDataFinal"_qs;
    }
    void periodChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture fx;
        ScriptedDialogService dialogs;
        // Both report windows must apply the same checks. Messages are cleared just before each
        // click, so each window is held to exactly one warning.
        for (int window = 0; window < 2; ++window) {
            std::unique_ptr<reports::TfrmRelatPadrao> w;
            if (window == 0)
                w = std::make_unique<reports::TfrmMovtoAbastec>(fx.banco, fx.sessao);
            else
                w = std::make_unique<reports::TfrmRelatMovAbastMediaCons>(fx.banco, fx.sessao);
            showActive(*w);
            period(*w, from, to);
            dialogs.clearMessages();
            click(*w, u"btnImprimir"_qs);
            QCOMPARE(dialogs.texts(Kind::Warning), QStringList{message});
            QCOMPARE(dialogs.lastMessage().caption, u"Atenção"_qs);
            QCOMPARE(focused(), focus);
        }
    }

    void analyticPagesWithGroupAndGeneralTotals()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        reports::TfrmMovtoAbastec w(fx.banco, fx.sessao);
        QCOMPARE(w.windowTitle(), u" Movimento de Abastecimento"_qs);
        showActive(w);
        period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
        // Synthetic is the default.
        QVERIFY(child<QRadioButton>(w, QString())->parentWidget()->findChildren<QRadioButton *>().value(1)->isChecked());
        w.findChildren<QRadioButton *>().value(0)->click();
        bool picture = true;
        const QList<QStringList> pages = print(w, dialogs, &picture);
        QVERIFY(dialogs.texts(Kind::Warning).isEmpty());
        QVERIFY(!picture);
        // March only, so the February and April fuellings are out. For vehicle 100 that is 20 + 30
        // + 40 = 90 l and 100,50 + 150 + 240,25 = 490,75. Adding vehicle 200's 12,50 l and 75,00
        // gives 102,50 and 565,75.
        QCOMPARE(pages.size(), 1);
        const QStringList &p = pages.first();
        const QStringList expected = {
            u"PREFEITURA DE ZUQ"_qs,
            u"Endereço | : | RUA UM  SALA 2"_qs,
            u"Município | : | ZUQ - ZQ"_qs,
            u"Telefone | : | 3333-4444"_qs,
            u"CNPJ | : | 12.345.678/0001-90"_qs,
            u"Movimento de Abastecimentos"_qs,
            u"01/03/2026 à 31/03/2026"_qs,
            u"100   -  CAMINHAO BASCULANTE"_qs,
            u"Data abastec. | Combustível | Quantidade | Valor"_qs,
            u"02/03/2026 | DIESEL | 20,00 | 100,50"_qs,
            u"10/03/2026 | DIESEL | 30,00 | 150,00"_qs,
            u"20/03/2026 | GASOLINA | 40,00 | 240,25"_qs,
            u"Totais do veículo: | 90,00 | 490,75"_qs,
            u"200   -  AMBULANCIA"_qs,
            u"Data abastec. | Combustível | Quantidade | Valor"_qs,
            u"05/03/2026 | GASOLINA | 12,50 | 75,00"_qs,
            u"Totais do veículo: | 12,50 | 75,00"_qs,
            u"Totais Gerais: | 102,50 | 565,75"_qs,
        };
        QCOMPARE(p.mid(0, expected.size()), expected);
        // The one extra line is the footer, which carries the print time. It is therefore matched
        // by pattern rather than compared.
        QCOMPARE(p.size(), expected.size() + 1);
        QVERIFY2(QRegularExpression(u"^Movimento de Abastecimentos - 01/03/2026 à 31/03/2026 \\| "
                                    "Impresso: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d        Página - 1 / 1$"_qs)
                     .match(p.last())
                     .hasMatch(),
                 qPrintable(p.last()));
    }

    void syntheticPerVehicleAndFuel()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        reports::TfrmMovtoAbastec w(fx.banco, fx.sessao);
        showActive(w);
        period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
        const QStringList p = print(w, dialogs).value(0);
        // Drops the seven heading lines (company, address, city, phone, CNPJ, title, period) and
        // the footer, leaving only the body.
        const QStringList body = p.mid(7, p.size() - 8);
        QCOMPARE(body, (QStringList{
                           u"100   -   CAMINHAO BASCULANTE"_qs,
                           u"Combustível | Quantidade | Valor"_qs,
                           u"DIESEL | 50,00 | 250,50"_qs,
                           u"GASOLINA | 40,00 | 240,25"_qs,
                           u"200   -   AMBULANCIA"_qs,
                           u"Combustível | Quantidade | Valor"_qs,
                           u"GASOLINA | 12,50 | 75,00"_qs,
                           u"Totais Gerais: | 102,50 | 565,75"_qs,
                       }));
    }

    void filtersAreBoundAndCodesChecked()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        reports::TfrmMovtoAbastec w(fx.banco, fx.sessao);
        showActive(w);
        period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);

        // A fuel code with letters never reaches the database.
        // Enter moves on as Tab does, and leaving the code looks it up.
        typeInto(w, u"edtCodCombust"_qs, u"AB"_qs);
        // Leaving the fuel field with Enter triggers its lookup, and the non-numeric code is
        // rejected there with a detail line.
        press(w, Qt::Key_Return);
        QCOMPARE(dialogs.texts(Kind::Warning),
                 QStringList{aviso(u"Erro ao validar o código do combustível!"_qs, u"\"AB\" não é um código numérico."_qs)});
        QCOMPARE(focused(), u"edtCodCombust"_qs);
        dialogs.clearMessages();
        // Printing with it still there is refused the same way, before any statement runs.
        click(w, u"btnImprimir"_qs);
        QCOMPARE(dialogs.texts(Kind::Warning),
                 QStringList{aviso(u"Erro ao validar o código do combustível!"_qs, u"\"AB\" não é um código numérico."_qs)});
        QCOMPARE(focused(), u"edtCodCombust"_qs);
        dialogs.clearMessages();

        // Fuel 9 is numeric but absent from the registry. Moving on to the vehicle field is what
        // fires the check.
        typeInto(w, u"edtCodCombust"_qs, u"9"_qs);
        typeInto(w, u"edtCodVeic"_qs, QString());
        QCOMPARE(dialogs.texts(Kind::Warning), QStringList{u"Código do combustível não existe no cadastro!"_qs});
        dialogs.clearMessages();

        typeInto(w, u"edtCodCombust"_qs, u"2"_qs);
        // The quote in "1'00" must be taken as part of a vehicle number that does not exist, not
        // break the statement.
        typeInto(w, u"edtCodVeic"_qs, u"1'00"_qs);
        QCOMPARE(child<QLineEdit>(w, u"edtDescrCombust"_qs)->text(), u"GASOLINA"_qs);
        // Leaving the vehicle for the report type looks the number up; a quote is plain data.
        QTest::keyClick(child<QLineEdit>(w, u"edtCodVeic"_qs), Qt::Key_Tab);
        QCOMPARE(dialogs.texts(Kind::Warning), QStringList{u"Número do veículo não existe no cadastro!"_qs});
        QCOMPARE(focused(), u"edtCodVeic"_qs);
        dialogs.clearMessages();

        // Left empty afterwards, the report runs on the fuel alone.
        typeInto(w, u"edtCodVeic"_qs, QString());
        // With fuel 2 alone, GASOLINA from both vehicles adds up: 40 + 12,50 = 52,50 l and 240,25
        // + 75 = 315,25.
        QStringList p = print(w, dialogs).value(0);
        QVERIFY(p.contains(u"GASOLINA | 40,00 | 240,25"_qs));
        QVERIFY(!p.contains(u"DIESEL | 50,00 | 250,50"_qs));
        QVERIFY(p.contains(u"Totais Gerais: | 52,50 | 315,25"_qs));

        // Vehicle 200 and fuel 2 together leave only the 05/03 fuelling of 12,50 l for 75,00.
        typeInto(w, u"edtCodVeic"_qs, u"200"_qs);
        QTest::keyClick(child<QLineEdit>(w, u"edtCodVeic"_qs), Qt::Key_Tab);
        QCOMPARE(child<QLineEdit>(w, u"edtDescrVeic"_qs)->text(), u"AMBULANCIA"_qs);
        p = print(w, dialogs).value(0);
        QVERIFY(p.contains(u"Totais Gerais: | 12,50 | 75,00"_qs));
        QVERIFY(dialogs.texts(Kind::Warning).isEmpty());

        // Nothing in the period: told, and back to the initial date.
        period(w, u"01/01/2026"_qs, u"01/01/2026"_qs);
        click(w, u"btnImprimir"_qs);
        QCOMPARE(dialogs.texts(Kind::Warning), QStringList{u"Nenhum movimento encontrado no período informado!"_qs});
        QCOMPARE(focused(), u"edtDataInicial"_qs);
    }

    void equalDatesAndTheCoatOfArms()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        QTemporaryDir folder;
        // Any small valid JPEG named brazao.jpg in the program folder is enough for the heading to
        // carry a picture. The folder is set before the window is built.
        QImage arms(36, 29, QImage::Format_RGB32);
        arms.fill(Qt::blue);
        QVERIFY(arms.save(folder.filePath(u"brazao.jpg"_qs), "JPEG"));
        reports::TfrmRelatPadrao::definirPastaPrograma(folder.path());
        reports::TfrmMovtoAbastec w(fx.banco, fx.sessao);
        showActive(w);
        // A one-day period is accepted, because only a final date strictly before the initial date
        // is refused. Vehicle 200's 05/03 fuelling is the only one that day.
        period(w, u"05/03/2026"_qs, u"05/03/2026"_qs);
        bool picture = false;
        const QStringList p = print(w, dialogs, &picture).value(0);
        QVERIFY(picture);
        QVERIFY(p.contains(u"05/03/2026 à 05/03/2026"_qs));
        QVERIFY(p.contains(u"GASOLINA | 12,50 | 75,00"_qs));
    }

    void averageConsumptionIsTheMeanOfTheFuellings()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        reports::TfrmRelatMovAbastMediaCons w(fx.banco, fx.sessao);
        QCOMPARE(w.windowTitle(), u"Movimento de Abastecimento com Média de Consumo"_qs);
        showActive(w);
        period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
        const QStringList p = print(w, dialogs).value(0);
        QVERIFY(dialogs.texts(Kind::Warning).isEmpty());
        const QStringList body = p.mid(7, p.size() - 8);
        // 300 km on 20 l, 300 on 30, 200 on 40: the mean of 15, 10 and 5 is 10 (800 km over 90 l
        // would be 8,89).
        QCOMPARE(body, (QStringList{
                           u"100 - CAMINHAO BASCULANTE           -          ABC-1234"_qs,
                           u"Data abastec. | Km abastec. | Km percorr. | Km rodada por litro | Quantidade | Combustível | Valor Total"_qs,
                           u"02/03/2026 | 1.000 | 300 | 15,00 | 20,00 | DIESEL | 100,50"_qs,
                           u"10/03/2026 | 1.300 | 300 | 10,00 | 30,00 | DIESEL | 150,00"_qs,
                           u"20/03/2026 | 1.500 | 200 | 5,00 | 40,00 | GASOLINA | 240,25"_qs,
                           u"Resumo dos Abastecimentos: | 90,00 LTS | Valor Total: | 490,75 | Média de Consumo: | 10,00   Km por litro"_qs,
                           u"200 - AMBULANCIA           -          -"_qs,
                           u"Data abastec. | Km abastec. | Km percorr. | Km rodada por litro | Quantidade | Combustível | Valor Total"_qs,
                           u"05/03/2026 | 5.000 | 0 | 0,00 | 12,50 | GASOLINA | 75,00"_qs,
                           u"Resumo dos Abastecimentos: | 12,50 LTS | Valor Total: | 75,00 | Média de Consumo: | 0,00   Km por litro"_qs,
                           u"Total geral dos valores dos abastecimentos: | 565,75"_qs,
                       }));
        QVERIFY(p.last().endsWith(u"Página - 1 / 1"_qs));
    }

    // User 5 is not in vkl_empr_usu, so printing is refused and focus stays on the user field.
    void averageConsumptionFiltersAndEmptyResult()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        reports::TfrmRelatMovAbastMediaCons w(fx.banco, fx.sessao);
        showActive(w);
        period(w, u"01/03/2026"_qs, u"31/03/2026"_qs);
        typeInto(w, u"edtCodUsuario"_qs, u"5"_qs);
        click(w, u"btnImprimir"_qs);
        QCOMPARE(dialogs.texts(Kind::Warning), QStringList{u"Usuário não existe no cadastro!"_qs});
        QCOMPARE(focused(), u"edtCodUsuario"_qs);
        dialogs.clearMessages();

        // User 8 made vehicle 100's 10/03 fuelling (150,00) and vehicle 200's 05/03 one (75,00),
        // so the total is 225,00.
        typeInto(w, u"edtCodUsuario"_qs, u"8"_qs);
        QStringList p = print(w, dialogs).value(0);
        QCOMPARE(child<QLineEdit>(w, u"edtDescrUsuario"_qs)->text(), u"OBRAS"_qs);
        QVERIFY(p.contains(u"Total geral dos valores dos abastecimentos: | 225,00"_qs));

        // Both of vehicle 200's fuellings belong to user 8. Asking for user 7 on that vehicle
        // therefore finds nothing, and this report answers with a two-part warning.
        typeInto(w, u"edtCodVeic"_qs, u"200"_qs);
        typeInto(w, u"edtCodUsuario"_qs, u"7"_qs);
        click(w, u"btnImprimir"_qs);
        QCOMPARE(dialogs.texts(Kind::Warning),
                 QStringList{aviso(u"Não foi possível gerar o relatório!"_qs,
                                   u"Nenhum movimento encontrado com o filtro aplicado!"_qs)});
    }

    // The session is disconnected before the window is built, so reading the parameter table
    // fails. The window reports it not opened and shows one warning with the error detail after
    // the carriage returns.
    void parametersThatCannotBeReadKeepTheWindowClosed()
    {
        Fixture fx;
        ScriptedDialogService dialogs;
        fx.banco.desconectar();
        reports::TfrmMovtoAbastec w(fx.banco, fx.sessao);
        QVERIFY(!w.abriu());
        const QStringList warnings = dialogs.texts(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(u"Erro ao abrir a tabela de parâmetros!\r\r"_qs), qPrintable(warnings.first()));
    }

private:
    // Created with the test object and kept for every case. Its emptiness is what leaves the
    // heading without a coat of arms.
    QTemporaryDir m_noPicture;
};

QTEST_MAIN(TestRelatAbastecimento)
#include "tst_relat_abastecimento.moc"
