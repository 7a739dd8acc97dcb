// The rules of maintenance entries that need no window: the duration written as hours with the
// minutes as decimals, and the value proposed for an item from the warehouse's prices.
#include "movements/manutencao/ManutRegras.h"

#include "manut_fixture.h"

#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::movements::testing;

class TestManutRegras : public QObject {
    Q_OBJECT
private slots:
    void duracao_data();
    void duracao();
    void proposta_data();
    void proposta();
};

void TestManutRegras::duracao_data()
{
    QTest::addColumn<QDate>("entrada");
    QTest::addColumn<QTime>("horaEntrada");
    QTest::addColumn<QDate>("saida");
    QTest::addColumn<QTime>("horaSaida");
    QTest::addColumn<QString>("horas");

    QTest::newRow("a day, two hours and a half") << QDate(2026, 3, 10) << QTime(8, 0) << QDate(2026, 3, 11)
                                                 << QTime(10, 30) << "26.30";
    QTest::newRow("no time at all") << QDate(2026, 3, 10) << QTime(8, 0) << QDate(2026, 3, 10) << QTime(8, 0) << "0.00";
    QTest::newRow("minutes only") << QDate(2026, 3, 10) << QTime(8, 0) << QDate(2026, 3, 10) << QTime(8, 59) << "0.59";
    // Less than a day across midnight: no whole day, the hours of the night.
    QTest::newRow("across midnight") << QDate(2026, 3, 10) << QTime(22, 15) << QDate(2026, 3, 11) << QTime(1, 5)
                                     << "2.50";
    QTest::newRow("across a month end") << QDate(2026, 2, 27) << QTime(17, 0) << QDate(2026, 3, 3) << QTime(9, 45)
                                        << "88.45";
    // The night clocks moved forward in some years does not add or remove an hour.
    QTest::newRow("wall-clock days") << QDate(2026, 10, 17) << QTime(12, 0) << QDate(2026, 10, 19) << QTime(12, 0)
                                     << "48.00";
}

void TestManutRegras::duracao()
{
    QFETCH(QDate, entrada);
    QFETCH(QTime, horaEntrada);
    QFETCH(QDate, saida);
    QFETCH(QTime, horaSaida);
    QFETCH(QString, horas);
    const std::optional<Decimal> d = horasManutencao(entrada, horaEntrada, saida, horaSaida);
    QVERIFY(d);
    QCOMPARE(d->toString(2), horas);
    QVERIFY(!horasManutencao(QDate(), QTime(8, 0), saida, horaSaida));
}

void TestManutRegras::proposta_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<bool>("solicitacao");
    QTest::addColumn<QString>("valor"); // empty: nothing proposed

    // The last entry price by date since the year before the exercise, whatever its year.
    QTest::newRow("last entry price") << 10 << "3" << false << "42.7500";
    // An entry older than the year before is no price to go by: the average stock price is.
    QTest::newRow("entry too old, average") << 14 << "2" << false << "6.0000";
    QTest::newRow("average price, four places") << 15 << "1" << false << "33.3333";
    QTest::newRow("no stock value") << 11 << "2" << false << "";
    QTest::newRow("stock value but no stock") << 12 << "2" << false << "";
    QTest::newRow("negative stock") << 13 << "2" << false << "";
    QTest::newRow("request item served by an order") << 11 << "4" << true << "52.4000";
}

void TestManutRegras::proposta()
{
    QFETCH(int, material);
    QFETCH(QString, quantidade);
    QFETCH(bool, solicitacao);
    QFETCH(QString, valor);
    RegistryFixture f;
    seedManut(f);
    OrigemItem origem;
    if (solicitacao)
        origem = {true, 2026, 45, 2};
    const std::optional<Decimal> v = propostaValor(*f.transacao, 2026, material, *Decimal::parse(quantidade), origem);
    QCOMPARE(v ? v->toString(4) : QString(), valor);
    // A request item no order served proposes nothing.
    QVERIFY(!propostaValor(*f.transacao, 2026, material, Decimal(1), {true, 2026, 45, 3}));
}

QTEST_MAIN(TestManutRegras)
#include "tst_manut_regras.moc"
