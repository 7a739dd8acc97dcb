#pragma once

#include "platform/bands/PageModel.h"

#include "platform/widgets/PagedPreview.h"

namespace zedera::bands {

class BandPageView;

// The preview of a laid-out report: one sheet at a time, printing through the system's print
// dialog and export to PDF, HTML, spreadsheet, RTF and pictures (one per page).
class BandPreview : public PagedPreview {
    Q_OBJECT
public:
    enum class Export { Pdf, Html, Spreadsheet, Rtf, Image };

    BandPreview(const PageModel &model, const QString &title, QWidget *parent = nullptr);
    ~BandPreview() override;

    const PageModel &model() const { return m_model; }

    // The buttons' actions, asking what they need through the dialog service. False when nothing
    // was written (cancelled, or the file could not be written).
    bool printPages() override;
    bool exportTo(Export kind);

protected:
    void showPage(int page, int zoom) override;

private:
    const PageModel &m_model;
    BandPageView *m_view = nullptr;
};

} // namespace zedera::bands
