#pragma once

#include "platform/db/Decimal.h"

#include <QtGlobal>

#include <optional>

// The odometer arithmetic that trips and fuellings share, as plain functions: no widgets, no
// database. Every figure the summaries and reports give rests on the accumulated odometer, a
// reading that keeps growing across rollovers so that the kilometres between any two movements
// are a plain difference.
namespace zedera::movements::odometro {

// Kilometres from the reading `anterior` to `leitura` on an odometer that turns over at `virada`.
// A reading below the previous one went past the turn. A reading equal to the previous one is no
// distance at all: counting it as a whole turn would add `virada` kilometres that nobody drove.
qint64 diferenca(qint64 anterior, qint64 leitura, qint64 virada);

// The accumulated odometer of a movement read at `leitura`, after a movement whose accumulated
// odometer is `acumAnterior` and whose reading is `leituraAnterior` (both 0 without one).
qint64 acumulado(qint64 acumAnterior, qint64 leituraAnterior, qint64 leitura, qint64 virada);

// The accumulated odometer of a trip. With kilometre control off no kilometre is counted: the trip
// repeats the previous accumulated odometer. With it on, a trip that came back counts from the
// previous trip's return; one still out keeps the previous accumulated odometer, or starts the
// vehicle's count at its departure reading when it is the first.
struct Viagem {
    bool controlarKm = true;
    bool retornou = false; // the return is recorded (RETORNO)
    qint64 kmSaida = 0;
    qint64 kmRetorno = 0;
    qint64 acumAnterior = 0;    // the previous trip's accumulated odometer, 0 without one
    qint64 retornoAnterior = 0; // the previous trip's return reading, 0 without one
    qint64 virada = 0;
};
qint64 acumuladoViagem(const Viagem &v);

// The kilometres a trip ran from departure to return (past the turn when the return reads less).
qint64 kmRodados(qint64 kmSaida, qint64 kmRetorno, qint64 virada);

// A figure against the limits registered for the vehicle; a limit of 0 is no limit.
enum class Faixa { Dentro, AbaixoDoMinimo, AcimaDoMaximo };
Faixa faixaRodagem(qint64 km, qint64 minimo, qint64 maximo);

// The kilometres since the previous fuelling's reading (0 before the first fuelling).
qint64 kmAbastecimento(qint64 leituraAnterior, qint64 leitura, qint64 virada, bool virou);
// Kilometres per litre, four places; nothing with no litres (there is no consumption to judge).
std::optional<Decimal> consumo(qint64 km, Decimal litros);
// The consumption against the vehicle's limits; a fuelling without litres is never out of them.
Faixa faixaConsumo(std::optional<Decimal> consumo, Decimal minimo, Decimal maximo);

// Where a movement falls among the vehicle's others, ordered by date and time.
enum class Posicao { Unica, DepoisDoUltimo, Entre, AntesDoPrimeiro };
Posicao posicao(bool temAnterior, bool temProximo);

// What the accumulated odometer of a movement says against its neighbours'. A later movement
// keeps its own accumulated odometer, so a new one out of order is what these flag.
struct OrdemAcumulado {
    bool acimaDoProximo = false;   // above the next movement's
    bool abaixoDoAnterior = false; // below the previous movement's
};
// `anterior` and `proximo` are the neighbours' accumulated odometers (absent without one).
OrdemAcumulado ordemAcumulado(qint64 resultado, std::optional<qint64> anterior, std::optional<qint64> proximo);

} // namespace zedera::movements::odometro
