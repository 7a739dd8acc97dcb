#pragma once

#include "platform/bands/PageModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zedera::bands {

class BandPageView;

// The preview of a laid-out report: one sheet at a time with page navigation and zoom, printing
// through the system's print dialog and export to PDF, HTML, spreadsheet, RTF and pictures (one
// per page). Keys: PgUp and PgDn turn pages, Ctrl+Home and Ctrl+End go to the first and last,
// + and - zoom, Ctrl+P prints, Esc closes.
class BandPreview : public QDialog {
    Q_OBJECT
public:
    enum class Export { Pdf, Html, Spreadsheet, Rtf, Image };

    BandPreview(const PageModel &model, const QString &title, QWidget *parent = nullptr);
    ~BandPreview() override;

    const PageModel &model() const { return m_model; }
    int currentPage() const { return m_page; }
    void setPage(int page);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    // The buttons' actions, asking what they need through the dialog service. False when nothing
    // was written (cancelled, or the file could not be written).
    bool printPages();
    bool exportTo(Export kind);

private:
    void updateControls();

    const PageModel &m_model;
    int m_page = 1;
    int m_zoom = 100;

    BandPageView *m_view = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_last = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

} // namespace zedera::bands
