/*
 * Table-driven checks of the odometer arithmetic: the accumulated odometer of a trip, the distance
 * between two readings when the counter turns over at the `virada` value, distance driven against
 * minimum and maximum limits, the consumption of a fuelling against its range, and where a trip
 * sits among its neighbours. Each `_data` slot builds rows, and the matching slot fetches their
 * columns by name and compares its result with the expected figure. Nothing here opens a database
 * or a window, so every function is fed plain numbers.
 */
#include "movements/odometro/Odometro.h"

#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::movements::odometro;

// Registers Faixa with Qt's meta-type system, which QTest::addColumn<Faixa> and QFETCH(Faixa, ...)
// both need in order to carry it in a test table.
Q_DECLARE_METATYPE(zedera::movements::odometro::Faixa)

namespace {

// Parses a decimal literal and takes the value straight out of the result without checking it, so
// callers pass text that parses, as the "8" and "12" limits below do.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

class TstOdometro : public QObject {
    Q_OBJECT
private slots:
    void acumuladoDeViagem_data();
    void acumuladoDeViagem();
    void diferencaEntreLeituras_data();
    void diferencaEntreLeituras();
    void rodagemContraLimites_data();
    void rodagemContraLimites();
    void consumoDeAbastecimento_data();
    void consumoDeAbastecimento();
    void posicaoEOrdem();
};

// Each row gives: km control; whether the trip returned; its departure and return readings; the
// previous trip's accumulated odometer and return reading; the turnover value; and the accumulated
// odometer expected.
void TstOdometro::acumuladoDeViagem_data()
{
    QTest::addColumn<bool>("controlar");
    QTest::addColumn<bool>("retornou");
    QTest::addColumn<qint64>("saida");
    QTest::addColumn<qint64>("retorno");
    QTest::addColumn<qint64>("acumAnterior");
    QTest::addColumn<qint64>("retornoAnterior");
    QTest::addColumn<qint64>("virada");
    QTest::addColumn<qint64>("esperado");
    // The odometer turned over during the trip: (30 - 9950) + 10000 = 80 kilometres.
    QTest::newRow("virada no retorno") << true << true << qint64(9950) << qint64(30) << qint64(20950) << qint64(9950)
                                       << qint64(10000) << qint64(21030);
    // With no previous trip both previous values are 0, so the accumulated odometer is the return
    // reading itself: 0 + (15000 - 0).
    QTest::newRow("primeira viagem") << true << true << qint64(14000) << qint64(15000) << qint64(0) << qint64(0)
                                     << qint64(999999) << qint64(15000);
    QTest::newRow("viagem comum") << true << true << qint64(1000) << qint64(1120) << qint64(5000) << qint64(1000)
                                  << qint64(999999) << qint64(5120);
    // Counted from the previous return, not from this departure: kilometres between trips count.
    QTest::newRow("saida depois do retorno anterior") << true << true << qint64(1010) << qint64(1120) << qint64(5000)
                                                      << qint64(1000) << qint64(999999) << qint64(5120);
    // Returned at the previous return's reading: no kilometre, not a whole turn of the odometer.
    QTest::newRow("leitura igual a anterior") << true << true << qint64(900) << qint64(1000) << qint64(5000)
                                              << qint64(1000) << qint64(10000) << qint64(5000);
    // A trip not returned yet adds nothing: the accumulated odometer stays at the previous 5000,
    // whatever its departure reading.
    QTest::newRow("saida aberta repete o anterior") << true << false << qint64(1200) << qint64(0) << qint64(5000)
                                                    << qint64(1000) << qint64(999999) << qint64(5000);
    // An open first trip has no previous total to carry, so its departure reading, 1200, becomes
    // the accumulated odometer.
    QTest::newRow("primeira saida aberta") << true << false << qint64(1200) << qint64(0) << qint64(0) << qint64(0)
                                           << qint64(999999) << qint64(1200);
    // With km control off the readings are ignored and the previous 5000 is carried over; with no
    // previous trip, as in the next row, that gives 0.
    QTest::newRow("sem controle de km") << false << true << qint64(1200) << qint64(1200) << qint64(5000)
                                        << qint64(1000) << qint64(999999) << qint64(5000);
    QTest::newRow("sem controle, primeira") << false << true << qint64(1200) << qint64(1200) << qint64(0) << qint64(0)
                                            << qint64(999999) << qint64(0);
}

void TstOdometro::acumuladoDeViagem()
{
    QFETCH(bool, controlar);
    QFETCH(bool, retornou);
    QFETCH(qint64, saida);
    QFETCH(qint64, retorno);
    QFETCH(qint64, acumAnterior);
    QFETCH(qint64, retornoAnterior);
    QFETCH(qint64, virada);
    QFETCH(qint64, esperado);
    QCOMPARE(acumuladoViagem({.controlarKm = controlar, .retornou = retornou, .kmSaida = saida, .kmRetorno = retorno,
                              .acumAnterior = acumAnterior, .retornoAnterior = retornoAnterior, .virada = virada}),
             esperado);
}

// Each row is checked twice: once for the plain difference between readings, and once for that
// difference added to a running total of 2990, so acumulado is always 2990 plus diferenca.
void TstOdometro::diferencaEntreLeituras_data()
{
    QTest::addColumn<qint64>("anterior");
    QTest::addColumn<qint64>("leitura");
    QTest::addColumn<qint64>("virada");
    QTest::addColumn<qint64>("diferenca");
    QTest::addColumn<qint64>("acumulado"); // after an accumulated odometer of 2990
    QTest::newRow("avanca") << qint64(900) << qint64(990) << qint64(1000) << qint64(90) << qint64(3080);
    // Past the turn: (1000 - 990) + 50 = 60, and 2990 + 60 = 3050.
    QTest::newRow("virou") << qint64(990) << qint64(50) << qint64(1000) << qint64(60) << qint64(3050);
    QTest::newRow("igual") << qint64(990) << qint64(990) << qint64(1000) << qint64(0) << qint64(2990);
    // A reading equal to the turnover value is still a forward step of 10, not a turn.
    QTest::newRow("ate a virada") << qint64(990) << qint64(1000) << qint64(1000) << qint64(10) << qint64(3000);
    // With no previous reading (0) the whole reading counts: 15000, giving 2990 + 15000 = 17990.
    QTest::newRow("sem anterior") << qint64(0) << qint64(15000) << qint64(999999) << qint64(15000) << qint64(17990);
}

void TstOdometro::diferencaEntreLeituras()
{
    QFETCH(qint64, anterior);
    QFETCH(qint64, leitura);
    QFETCH(qint64, virada);
    QFETCH(qint64, diferenca);
    QFETCH(qint64, acumulado);
    QCOMPARE(odometro::diferenca(anterior, leitura, virada), diferenca);
    QCOMPARE(odometro::acumulado(2990, anterior, leitura, virada), acumulado);
}

// Each row pairs two readings with limits; 0 for both limits, as in the first and last rows,
// leaves every distance inside the range.
void TstOdometro::rodagemContraLimites_data()
{
    QTest::addColumn<qint64>("saida");
    QTest::addColumn<qint64>("retorno");
    QTest::addColumn<qint64>("minimo");
    QTest::addColumn<qint64>("maximo");
    QTest::addColumn<qint64>("rodados");
    QTest::addColumn<Faixa>("faixa");
    // Past the turn: (10000 - 9950) + 30.
    QTest::newRow("virou") << qint64(9950) << qint64(30) << qint64(0) << qint64(0) << qint64(80) << Faixa::Dentro;
    QTest::newRow("abaixo do minimo") << qint64(100) << qint64(105) << qint64(10) << qint64(500) << qint64(5)
                                      << Faixa::AbaixoDoMinimo;
    // The limits are inclusive: exactly 10 against a minimum of 10 is inside, just as exactly 500
    // against a maximum of 500 is inside.
    QTest::newRow("no minimo") << qint64(100) << qint64(110) << qint64(10) << qint64(500) << qint64(10) << Faixa::Dentro;
    QTest::newRow("acima do maximo") << qint64(100) << qint64(601) << qint64(10) << qint64(500) << qint64(501)
                                     << Faixa::AcimaDoMaximo;
    QTest::newRow("no maximo") << qint64(100) << qint64(600) << qint64(10) << qint64(500) << qint64(500) << Faixa::Dentro;
    QTest::newRow("sem limites") << qint64(100) << qint64(9000) << qint64(0) << qint64(0) << qint64(8900) << Faixa::Dentro;
}

void TstOdometro::rodagemContraLimites()
{
    QFETCH(qint64, saida);
    QFETCH(qint64, retorno);
    QFETCH(qint64, minimo);
    QFETCH(qint64, maximo);
    QFETCH(qint64, rodados);
    QFETCH(Faixa, faixa);
    // The turnover is fixed at 10000 for every row, which is what makes 9950 to 30 come out as 80.
    const qint64 km = kmRodados(saida, retorno, 10000);
    QCOMPARE(km, rodados);
    QCOMPARE(faixaRodagem(km, minimo, maximo), faixa);
}

// Unlike in the trip rows, a turnover here is passed in as the virou column, not detected.
// Consumption is kilometres divided by litres, checked against a range of 8.00 to 12.00.
void TstOdometro::consumoDeAbastecimento_data()
{
    QTest::addColumn<qint64>("anterior");
    QTest::addColumn<qint64>("leitura");
    QTest::addColumn<bool>("virou");
    QTest::addColumn<QString>("litros");
    QTest::addColumn<QString>("consumo"); // empty: none computed
    QTest::addColumn<Faixa>("faixa");     // against 8.00 to 12.00
    // (1000 + 50 - 990) / 6.
    QTest::newRow("virou") << qint64(990) << qint64(50) << true << u"6"_qs << u"10.0000"_qs << Faixa::Dentro;
    QTest::newRow("abaixo") << qint64(100) << qint64(170) << false << u"10"_qs << u"7.0000"_qs << Faixa::AbaixoDoMinimo;
    QTest::newRow("acima") << qint64(100) << qint64(230) << false << u"10"_qs << u"13.0000"_qs << Faixa::AcimaDoMaximo;
    // 100 / 9 shows that the result is kept to four decimal places: 11.1111.
    QTest::newRow("quatro casas") << qint64(0) << qint64(100) << false << u"9"_qs << u"11.1111"_qs << Faixa::Dentro;
    // No litres: nothing to divide by, and nothing to warn about.
    QTest::newRow("sem litros") << qint64(100) << qint64(200) << false << u"0"_qs << QString() << Faixa::Dentro;
}

void TstOdometro::consumoDeAbastecimento()
{
    QFETCH(qint64, anterior);
    QFETCH(qint64, leitura);
    QFETCH(bool, virou);
    QFETCH(QString, litros);
    QFETCH(QString, consumo);
    QFETCH(Faixa, faixa);
    const auto c = odometro::consumo(kmAbastecimento(anterior, leitura, 1000, virou), *Decimal::parse(litros));
    // An absent consumption, as in the zero-litre row, is compared as an empty string.
    QCOMPARE(c ? c->toString() : QString(), consumo);
    QCOMPARE(faixaConsumo(c, dec("8"), dec("12")), faixa);
    // With default-constructed limits every row falls inside the range, even 7.0000 and 13.0000,
    // so such limits turn the check off.
    QCOMPARE(faixaConsumo(c, Decimal(), Decimal()), Faixa::Dentro);
}

void TstOdometro::posicaoEOrdem()
{
    QCOMPARE(posicao(false, false), Posicao::Unica);
    QCOMPARE(posicao(true, false), Posicao::DepoisDoUltimo);
    QCOMPARE(posicao(true, true), Posicao::Entre);
    QCOMPARE(posicao(false, true), Posicao::AntesDoPrimeiro);

    // A trip put between two others: the later one keeps its accumulated odometer, so a new one
    // above it (or below the previous) is what the window warns about.
    const auto dentro = ordemAcumulado(5100, 5000, 5200);
    QVERIFY(!dentro.acimaDoProximo && !dentro.abaixoDoAnterior);
    // 5300 lies above the next trip's 5200; in the line below, 4900 lies below the previous trip's
    // 5000.
    QVERIFY(ordemAcumulado(5300, 5000, 5200).acimaDoProximo);
    QVERIFY(ordemAcumulado(4900, 5000, 5200).abaixoDoAnterior);
    const auto primeiro = ordemAcumulado(4900, std::nullopt, std::nullopt);
    QVERIFY(!primeiro.acimaDoProximo && !primeiro.abaixoDoAnterior);
}

// Runs on a core application with no GUI, since nothing here shows a widget.
QTEST_GUILESS_MAIN(TstOdometro)
#include "tst_odometro.moc"
