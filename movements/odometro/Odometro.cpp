/*
 * Plain arithmetic on odometer readings. diferenca absorbs a rollover by adding virada to a
 * negative difference, and acumulado, acumuladoViagem and kmRodados all build on it.
 * kmAbastecimento instead takes the rollover as a flag from its caller. The range checks treat a
 * limit of 0 or less as absent.
 */
#include "movements/odometro/Odometro.h"

namespace zedera::movements::odometro {

qint64 diferenca(qint64 anterior, qint64 leitura, qint64 virada)
{
    // With virada 100000, a reading of 10 after 99990 gives -99980 + 100000 = 20. Equal readings
    // give 0.
    const qint64 d = leitura - anterior;
    return d < 0 ? d + virada : d;
}

qint64 acumulado(qint64 acumAnterior, qint64 leituraAnterior, qint64 leitura, qint64 virada)
{
    return acumAnterior + diferenca(leituraAnterior, leitura, virada);
}

qint64 acumuladoViagem(const Viagem &v)
{
    if (!v.controlarKm)
        return v.acumAnterior;
    if (v.retornou)
        return acumulado(v.acumAnterior, v.retornoAnterior, v.kmRetorno, v.virada);
    // A first trip still out, with acumAnterior 0, starts the count at its departure reading. For
    // example, kmSaida 45000 gives 45000.
    return v.acumAnterior != 0 ? v.acumAnterior : v.kmSaida;
}

qint64 kmRodados(qint64 kmSaida, qint64 kmRetorno, qint64 virada)
{
    return diferenca(kmSaida, kmRetorno, virada);
}

Faixa faixaRodagem(qint64 km, qint64 minimo, qint64 maximo)
{
    if (minimo > 0 && km < minimo)
        return Faixa::AbaixoDoMinimo;
    if (maximo > 0 && km > maximo)
        return Faixa::AcimaDoMaximo;
    return Faixa::Dentro;
}

qint64 kmAbastecimento(qint64 leituraAnterior, qint64 leitura, qint64 virada, bool virou)
{
    // With virou set, virada 100000 and readings 99990 then 10, the result is 100000 + 10 - 99990
    // = 20.
    return virou ? virada + leitura - leituraAnterior : leitura - leituraAnterior;
}

std::optional<Decimal> consumo(qint64 km, Decimal litros)
{
    return Decimal::fromInteger(km).dividedBy(litros);
}

Faixa faixaConsumo(std::optional<Decimal> consumo, Decimal minimo, Decimal maximo)
{
    if (!consumo)
        return Faixa::Dentro;
    if (minimo > Decimal() && *consumo < minimo)
        return Faixa::AbaixoDoMinimo;
    if (maximo > Decimal() && *consumo > maximo)
        return Faixa::AcimaDoMaximo;
    return Faixa::Dentro;
}

Posicao posicao(bool temAnterior, bool temProximo)
{
    if (!temAnterior)
        return temProximo ? Posicao::AntesDoPrimeiro : Posicao::Unica;
    return temProximo ? Posicao::Entre : Posicao::DepoisDoUltimo;
}

OrdemAcumulado ordemAcumulado(qint64 resultado, std::optional<qint64> anterior, std::optional<qint64> proximo)
{
    // A missing neighbour never raises a flag, whatever the result.
    return {.acimaDoProximo = proximo && *proximo < resultado, .abaixoDoAnterior = anterior && resultado < *anterior};
}

} // namespace zedera::movements::odometro
