#pragma once

#include "registry/filter/FilterBuilder.h"

namespace zedera::registry {

// What the filter page needs of the window it sits in: the columns it offers, the statement its
// conditions follow, the caption of its messages, and the list that runs the filter. The registry
// window is one; the filter page knows nothing else of it.
class FilterHost {
public:
    // Failed: the server could not be asked (its connection lost); the host said so and the page
    // keeps the filter as typed, to be applied again once the server answers.
    enum class FilterOutcome { Applied, NoRows, Malformed, Failed };

    virtual const QList<FilterField> &filterFields() const = 0;
    virtual QString filterBase() const = 0;
    virtual QString filterCaption() const = 0;
    // Runs the filter base statement followed by `conditions` (which name their values as
    // parameters, bound from `values`, never pasted into the text):
    // - rows: list mode S, the list ordered by campo_ordem, search page with the grid focused;
    // - no row: "Nenhum registro encontrado nesta condição.", the list reopened whole;
    // - the server refuses the statement: "Filtro incorreto faça novamente.", the list closed;
    // - the server went away: its message in the error box, the list as it was.
    // The host shows those messages; on NoRows and Malformed the page starts a new filter.
    virtual FilterOutcome applyFilter(const QString &conditions, const Bindings &values) = 0;
    // Back to the search page with the list unchanged (b_voltar_filtro).
    virtual void showSearchPage() = 0;

protected:
    ~FilterHost() = default;
};

} // namespace zedera::registry
