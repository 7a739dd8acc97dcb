// The washer control through its window: the checks, the range of records as three ranges, the
// items left out by product and type (and the records left with none), and whole pages.
#include "reports/oficina/TF_Relat_Lavador.h"

#include "reports/testsupport/ReportTestKit.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include <QTest>

using namespace zedera;
using namespace zedera::reports;
using namespace zedera::reports::testing;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

// Parses a decimal literal such as "1234567.89" and dereferences the parse result directly, so
// every literal passed here must be one Decimal::parse accepts; quantities and values stay exact
// instead of becoming doubles.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Inserts one record header keyed by year, number and complement; every record gets the same km of
// 1000.
void record(RegistryFixture &f, int ano, int nro, const char *compl_, int veic, int motorista, const QDate &data)
{
    insertRow(f, u"vkl_cad_lub"_qs,
              {{u"cl_ano"_qs, ano}, {u"cl_nro"_qs, nro}, {u"cl_compl"_qs, QString::fromLatin1(compl_)}, {u"cl_veic"_qs, veic},
               {u"cl_motorista"_qs, motorista}, {u"cl_data"_qs, data}, {u"cl_km"_qs, 1000}});
}

// Inserts one item of a record: ano, nro and compl must match a record() call for the item to
// belong to it, and tabela names a vkl_tabela row whose third column is the product type that
// productType() filters on.
void item(RegistryFixture &f, int ano, int nro, const char *compl_, int number, int tabela, const char *quant,
          const char *valor, const QString &especif = {}, const QString &obs = {}, const QVariant &kmProx = {})
{
    insertRow(f, u"vkl_itens_cad_lub"_qs,
              {{u"icl_ano"_qs, ano}, {u"icl_nro"_qs, nro}, {u"icl_compl"_qs, QString::fromLatin1(compl_)},
               {u"icl_item"_qs, number}, {u"icl_km_prox"_qs, kmProx}, {u"icl_tabela"_qs, tabela}, {u"icl_especif"_qs, especif},
               {u"icl_quant"_qs, QVariant::fromValue(dec(quant))}, {u"icl_valor"_qs, QVariant::fromValue(dec(valor))},
               {u"icl_obs"_qs, obs}});
}

// Builds two vehicles, four products and five records; the tests build their own fixture and call
// this before constructing the window.
void washer(RegistryFixture &f)
{
    fleet::testing::seed(f);
    fleet::testing::addVehicle(f, 1, u"V-01"_qs, {{u"ve_modelo"_qs, u"ONIBUS ESCOLAR"_qs}});
    fleet::testing::addVehicle(f, 2, u"V-02"_qs, {{u"ve_modelo"_qs, u"CAMINHONETE"_qs}});
    // Products 1 and 2 carry types '06' and '01', products 3 and 4 carry type '02', so a type
    // filter splits the items by product.
    f.exec(u"insert into vkl_tabela values(1, 'OLEO LUBRIFICANTE MOTOR DIESEL 15W40', '06', 'S', 10000, 0)"_qs);
    f.exec(u"insert into vkl_tabela values(2, 'FILTRO DE OLEO', '01', 'S', 10000, 0)"_qs);
    f.exec(u"insert into vkl_tabela values(3, 'LAVAGEM COMPLETA', '02', 'N', 0, 0)"_qs);
    f.exec(u"insert into vkl_tabela values(4, 'ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ', '02', 'N', 0, 0)"_qs);

    // Record 5-A of 2008 has two items whose values sum to 120.00 + 35.50 = 155.50.
    record(f, 2008, 5, "A", 1, 1, QDate(2008, 6, 2));
    item(f, 2008, 5, "A", 1, 1, "4.00", "120.00", u"TROCA COMPLETA E NIVEL DO RADIADOR"_qs,
         fleet::testing::words(u"OBSERVAR"_qs, 20), 15000);
    item(f, 2008, 5, "A", 2, 2, "1.00", "35.50");
    // Dated a day before 5-A although its number is higher, so date order and number order differ.
    record(f, 2008, 12, "A", 2, 2, QDate(2008, 6, 1));
    item(f, 2008, 12, "A", 1, 3, "1.00", "60.00");
    record(f, 2009, 7, "A", 2, 1, QDate(2009, 1, 10));
    // A work description of one word longer than the line: the first line stays empty.
    item(f, 2009, 7, "A", 1, 4, "1.00", "1234567.89", u"XYZXYZXYZXYZXYZXYZ"_qs);
    // Shares year and number with 7-A and differs only in complement.
    record(f, 2009, 7, "B", 1, 2, QDate(2009, 1, 11));
    item(f, 2009, 7, "B", 1, 1, "2.50", "75.00");
    record(f, 2009, 8, "A", 1, 1, QDate(2009, 2, 1)); // a record without items: never printed
}

} // namespace

class TestRelatLavador : public QObject {
    Q_OBJECT
private slots:
    // The whole report with no field filled, compared line by line with the stored "lavador"
    // pages.
    void pages()
    {
        RegistryFixture f;
        washer(f);
        ScriptedDialogService d;
        TF_Relat_Lavador w(f.env);
        showActive(w);
        compareWithExpected(printReport(w, d), u"lavador"_qs);
    }

    // Years 2008 to 2009 and numbers 5 to 10 with the complements left empty: complement "A"
    // alone, so 12 of 2008 and 7-B of 2009 are left out, and the fields show "A" afterwards.
    void sequenceRange()
    {
        RegistryFixture f;
        washer(f);
        ScriptedDialogService d;
        TF_Relat_Lavador w(f.env);
        showActive(w);
        typeInto(w, u"t_seq_ini"_qs, u"5"_qs);
        typeInto(w, u"t_ano_ini"_qs, u"2008"_qs);
        typeInto(w, u"t_seq_fin"_qs, u"10"_qs);
        typeInto(w, u"t_ano_fin"_qs, u"2009"_qs);
        w.selection().setItemIndex(u"t_ordenar"_qs, 1);
        const QStringList page = printReport(w, d).value(0);
        QCOMPARE(fleet::testing::text(w, u"t_compl_ini"_qs), u"A"_qs);
        QCOMPARE(fleet::testing::text(w, u"t_compl_fin"_qs), u"A"_qs);
        // The heading's range stays padded to 17 columns whether or not the complements were
        // typed.
        QCOMPARE(page.at(6).mid(7, 17), u"5-A  a  10-A"_qs.leftJustified(17));
        QCOMPARE(page.filter(u"Total desta nota"_qs).size(), 2);
        // Notes 5-A (155.50) and 7-A of 2009 (1234567.89) remain: 155.50 + 1234567.89 = 1234723.39
        // over 2 + 1 = 3 items.
        QVERIFY(page.filter(u"Total impresso"_qs).first().startsWith(u"Total impresso.: 2 Notas   -  3 Itens   -  R$ 1234723,39"_qs));
    }

    // A product type keeps only its items: the notes without one vanish from pages and totals.
    void productType()
    {
        RegistryFixture f;
        washer(f);
        ScriptedDialogService d;
        TF_Relat_Lavador w(f.env);
        showActive(w);
        w.selection().setItemIndex(u"t_tp_prod"_qs, 6); // Lubrificante
        const QStringList page = printReport(w, d).value(0);
        // Each note left holds exactly one item of type '06': item 1 of 5-A and item 1 of 7-B.
        QCOMPARE(page.filter(u"Total desta nota.: 1 itens  R$ "_qs).size(), 2);
        QCOMPARE(page.filter(u"FILTRO"_qs).size(), 0);
        // 120.00 + 75.00 = 195.00 over the two notes kept; 12-A (type '02') and 7-A (type '02')
        // drop out entirely.
        QVERIFY(page.filter(u"Total impresso"_qs).first().startsWith(u"Total impresso.: 2 Notas   -  2 Itens   -  R$ 195,00"_qs));
        QCOMPARE(page.at(6).mid(96), u"Tipo produto.: Lubrificante"_qs);
    }

    // Each row lists field=value pairs typed in order, then the message and the field that
    // expectRefusal is given.
    void checks_data()
    {
        QTest::addColumn<QStringList>("typed"); // field=value pairs
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A three-digit year is refused even though the start number is filled.
        QTest::newRow("start year") << QStringList{u"t_seq_ini=5"_qs, u"t_ano_ini=208"_qs}
                                    << u"Ano inicial deve ser informado corretamente."_qs << u"t_ano_ini"_qs;
        QTest::newRow("no end number") << QStringList{u"t_seq_ini=5"_qs, u"t_ano_ini=2008"_qs}
                                       << u"Sequência final deve ser informada também."_qs << u"t_seq_fin"_qs;
        QTest::newRow("end year") << QStringList{u"t_seq_ini=5"_qs, u"t_ano_ini=2008"_qs, u"t_seq_fin=9"_qs}
                                  << u"Ano final deve ser informado corretamente."_qs << u"t_ano_fin"_qs;
        QTest::newRow("impossible start") << QStringList{u"t_dt_ini=30022009"_qs} << u"Data inicial está inválida."_qs
                                          << u"t_dt_ini"_qs;
        QTest::newRow("start without end") << QStringList{u"t_dt_ini=01012009"_qs} << u"Data final está inválida."_qs
                                           << u"t_dt_fin"_qs;
        QTest::newRow("product") << QStringList{u"t_prod=99"_qs} << u"Código do produto não está cadastrado."_qs
                                 << u"t_prod"_qs;
        // A valid period of 2020 matches none of the 2008 and 2009 records.
        QTest::newRow("nothing") << QStringList{u"t_dt_ini=01012020"_qs, u"t_dt_fin=31122020"_qs}
                                 << u"Nenhum registro econtrado nestas condições."_qs << u"t_seq_ini"_qs;
    }

    void checks()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RegistryFixture f;
        washer(f);
        ScriptedDialogService d;
        TF_Relat_Lavador w(f.env);
        showActive(w);
        // section(u'=', 1) takes everything after the first '=', so a value may itself contain
        // '='.
        for (const QString &pair : typed)
            typeInto(w, pair.section(u'=', 0, 0), pair.section(u'=', 1));
        expectRefusal(w, d, message, focus);
    }
};

QTEST_MAIN(TestRelatLavador)
#include "tst_relat_lavador.moc"
