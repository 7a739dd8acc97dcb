#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace zedera::movements {

// How long a vehicle stayed in maintenance, written as hours with the minutes as the decimals:
// one day, two hours and thirty minutes is 26.30 (not 26.5). Nothing when a moment is missing.
std::optional<Decimal> horasManutencao(const QDate &entrada, const QTime &horaEntrada, const QDate &saida,
                                       const QTime &horaSaida);

// Where an item of a maintenance entry comes from: a warehouse material or service picked
// directly, or an item of a material request.
struct OrigemItem {
    bool solicitacao = false;
    int seAno = 0;
    int seNumero = 0;
    int seItem = 0;
};

// The value proposed for an item of `quantidade` of `material`: for a material picked directly,
// its last entry price since the year before `exercicio`, else its average stock price; for a
// request item, the unit price of the purchase order that served it. Nothing when there is no
// price to go by, including a stock of 0 or less, whose average price does not exist.
std::optional<Decimal> propostaValor(Connection &connection, int exercicio, int material, Decimal quantidade,
                                     const OrigemItem &origem);

} // namespace zedera::movements
