#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace zedera {

// The frame every report preview shares: page navigation (|<, <, the page number, >, >|), zoom,
// "&Imprimir", the preview's own buttons and "&Fechar", over a scrolled sheet. Keys: PgUp and PgDn
// turn pages, Ctrl+Home and Ctrl+End go to the first and last, + and - zoom, Ctrl+P prints, Esc
// closes. A preview derives from it, makes its sheet and its buttons, and calls build().
class PagedPreview : public QDialog {
    Q_OBJECT
public:
    int currentPage() const { return m_page; }
    void setPage(int page);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    // Ctrl+P and "&Imprimir". False when nothing was printed.
    virtual bool printPages() = 0;

protected:
    explicit PagedPreview(QWidget *parent = nullptr);
    // Lays the window out around `sheet`, with `buttons` between "&Imprimir" and "&Fechar", and
    // shows the first page at 100%.
    void build(int pageCount, QWidget *sheet, const QList<QPushButton *> &buttons);
    // Shows `page` (from 1) at `zoom` percent on the sheet.
    virtual void showPage(int page, int zoom) = 0;

private:
    void updateControls();

    int m_pageCount = 0;
    int m_page = 1;
    int m_zoom = 100;
    QPushButton *m_first = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_last = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

} // namespace zedera
