#pragma once

#include "platform/textprint/PrintSetup.h"
#include "platform/textprint/TextDocument.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zedera {

class TextPageView;

// A further way out of the preview that the report itself knows (its rows as a spreadsheet): a
// button beside the preview's own, named `name`, which runs `run` with the preview as the parent
// of what it asks. `run` returns false when nothing was written.
struct PreviewAction {
    QString name;
    QString caption;
    std::function<bool(QWidget *preview)> run;
};

// The preview ("Visualização"): every page as it will print, one at a time, with page navigation,
// zoom, printing and saving as PDF or plain text. Printing sends the dot-matrix codes to the
// set-up's port when that is the destination, and goes through the system's print dialog
// otherwise. Keys: PgUp and
// PgDn turn pages, Ctrl+Home and Ctrl+End go to the first and last, + and - zoom, Ctrl+P prints,
// Esc closes.
class TextPreview : public QDialog {
    Q_OBJECT
public:
    TextPreview(const TextDocument &document, const PrintSetup &setup, int marginMm,
                QWidget *parent = nullptr, const QList<PreviewAction> &actions = {});
    ~TextPreview() override;

    int currentPage() const { return m_page; }
    void setPage(int page);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    // The buttons' actions, each asking what it needs through the dialog service. False when
    // nothing was output (cancelled, or the destination could not be written).
    bool printPages();
    bool saveAsPdf();
    bool saveAsText();

    // Asks where to save through the dialog service ("SaveReportDialog"); empty when cancelled.
    static QString askFileName(QWidget *parent, const QString &title, const QString &filter,
                               const QString &suffix);

private:
    void updateControls();

    const TextDocument &m_document;
    PrintSetup m_setup;
    int m_margin;
    int m_page = 1;
    int m_zoom = 100;

    TextPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_last = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

} // namespace zedera
