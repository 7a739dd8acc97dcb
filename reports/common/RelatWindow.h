#pragma once

#include "reports/framework/ReportWindow.h"

#include <optional>

namespace zedera::reports {

// A report window whose pages a report object lays out: the window gives the report its
// selection and checks the fields; the reading, the headings and the pages are the report's.
// `Relat` is made from the environment and a `Relat::Selecao` and offers ler(), heading() and
// layout().
template <typename Relat>
class RelatWindow : public ReportWindow {
public:
    // What the window says when the report reads no row, and the field it puts the focus on.
    struct NothingFound {
        QString message;
        QString field;
    };

    RelatWindow(ReportDescriptor descriptor, const registry::RegistryEnvironment &environment, NothingFound nothing,
                QWidget *parent)
        : ReportWindow(std::move(descriptor), environment, parent), m_nothing(std::move(nothing))
    {
    }

protected:
    // The report's selection from the fields as they stand.
    virtual typename Relat::Selecao selecao() const = 0;

    bool ler() override
    {
        m_relat.emplace(environment(), selecao());
        if (m_relat->ler())
            return true;
        return refuse(m_nothing.message, m_nothing.field);
    }
    int cabecalho(TextPrinter &printer, int) override { return m_relat->heading(printer); }
    void compor(PageFrame &frame, ReportSheet &sheet) override { m_relat->layout(frame, sheet); }

private:
    NothingFound m_nothing;
    std::optional<Relat> m_relat;
};

} // namespace zedera::reports
