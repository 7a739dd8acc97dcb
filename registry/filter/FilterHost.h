#pragma once

#include "registry/filter/FilterBuilder.h"

namespace zedera::registry {

// What the filter page needs of the window it sits in: the columns it offers, the statement its
// conditions follow, the caption of its messages, and the list that runs the filter. The registry
// window is one; the filter page knows nothing else of it.
class FilterHost {
public:
    enum class FilterOutcome { Applied, NoRows, Malformed };

    virtual const QList<FilterField> &filterFields() const = 0;
    virtual QString filterBase() const = 0;
    virtual QString filterCaption() const = 0;
    // Runs the filter base statement followed by `conditions` (which name their values as
    // parameters, bound from `values`, never pasted into the text):
    // - rows: list mode S, the list ordered by campo_ordem, search page with the grid focused;
    // - no row: "Nenhum registro encontrado nesta condição.", the list reopened whole;
    // - the server refuses the statement: "Filtro incorreto faça novamente.", the list closed.
    // The host shows those messages; on NoRows and Malformed the page starts a new filter.
    virtual FilterOutcome applyFilter(const QString &conditions, const Bindings &values) = 0;
    // Back to the search page with the list unchanged (b_voltar_filtro).
    virtual void showSearchPage() = 0;

protected:
    ~FilterHost() = default;
};

} // namespace zedera::registry
