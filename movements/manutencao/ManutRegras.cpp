/*
 * Holds two calculations for maintenance entries that need no window. horasManutencao turns the
 * span between two moments, as CalcularDiasHoras splits it, into hours with the minutes as
 * decimals. propostaValor looks up an item's price on the given connection: the purchase order's
 * unit price for a request item, otherwise the last entry price and then the average stock price.
 */
#include "movements/manutencao/ManutRegras.h"

#include "platform/text/U_Funcoes.h"

namespace zedera::movements {

std::optional<Decimal> horasManutencao(const QDate &entrada, const QTime &horaEntrada, const QDate &saida,
                                       const QTime &horaSaida)
{
    const DiasHoras d = CalcularDiasHoras(entrada, horaEntrada, saida, horaSaida);
    // The window stores 0 hours when the span is invalid.
    if (!d.valido)
        return std::nullopt;
    // Minutes are the hundredths: 30 minutes are 0.30, kept exact in the decimal's units.
    return Decimal::fromInteger(d.dias * 24 + d.horas.hour())
           + Decimal::fromUnits(qint64(d.horas.minute()) * (Decimal::kFactor / 100));
}

std::optional<Decimal> propostaValor(Connection &connection, int exercicio, int material, Decimal quantidade,
                                     const OrigemItem &origem)
{
    // A request item ignores material. No matching order row means no proposal.
    if (origem.solicitacao) {
        Query q(connection, QStringLiteral("select ipe_vrunit from itens_pedido_empenho where ipe_se_ano = :p_ano and "
                                           "ipe_se_num = :p_num and ipe_se_seq = :p_item"));
        q.bind(QStringLiteral(":p_ano"), origem.seAno)
            .bind(QStringLiteral(":p_num"), origem.seNumero)
            .bind(QStringLiteral(":p_item"), origem.seItem)
            .exec();
        if (!q.next())
            return std::nullopt;
        return quantidade * q.decimal(QStringLiteral("ipe_vrunit"));
    }

    // The year bound is exercicio - 1, so exercicio 10 takes entries from year 9 on. Rows come by
    // date and the loop keeps the last one, which is the latest entry.
    Query entradas(connection,
                   QStringLiteral("select mo_vrunit from movimento_materiais where mo_material = :p_mat and "
                                  "mo_ano >= :p_ano and mo_orig = 'E' and mo_mov = 'E' order by mo_data"));
    entradas.bind(QStringLiteral(":p_mat"), material).bind(QStringLiteral(":p_ano"), exercicio - 1).exec();
    std::optional<Decimal> ultimo;
    while (entradas.next())
        ultimo = entradas.decimal(QStringLiteral("mo_vrunit"));
    if (ultimo)
        return quantidade * *ultimo;

    Query estoque(connection, QStringLiteral("select mt_vrestoque, mt_estoque from material where mt_codigo = :p_cod"));
    estoque.bind(QStringLiteral(":p_cod"), material).exec();
    if (!estoque.next())
        return std::nullopt;
    const Decimal valorEstoque = estoque.decimal(QStringLiteral("mt_vrestoque"));
    const Decimal qtdeEstoque = estoque.decimal(QStringLiteral("mt_estoque"));
    // With no stock (or a negative one, after an issue booked before its entry) there is no
    // average price, and dividing by it would propose nonsense or nothing at all.
    if (valorEstoque <= Decimal() || qtdeEstoque <= Decimal())
        return std::nullopt;
    // Multiplies before dividing. For example, a stock of 50 worth 200.00 and a quantity of 3 give
    // 600.00 / 50 = 12.00.
    return (quantidade * valorEstoque).dividedBy(qtdeEstoque);
}

} // namespace zedera::movements
