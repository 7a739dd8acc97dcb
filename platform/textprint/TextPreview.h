#pragma once

#include "platform/textprint/PrintSetup.h"
#include "platform/textprint/TextDocument.h"

#include "platform/widgets/PagedPreview.h"

#include <QList>
#include <QString>

#include <functional>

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
// otherwise. Keys: PgUp and PgDn turn pages, Ctrl+Home and Ctrl+End go to the first and last, + and - zoom, Ctrl+P prints,
// Esc closes.
class TextPreview : public PagedPreview {
    Q_OBJECT
public:
    TextPreview(const TextDocument &document, const PrintSetup &setup, int marginMm,
                QWidget *parent = nullptr, const QList<PreviewAction> &actions = {});
    ~TextPreview() override;

    // The buttons' actions, each asking what it needs through the dialog service. False when
    // nothing was output (cancelled, or the destination could not be written).
    bool printPages() override;
    bool saveAsPdf();
    bool saveAsText();

protected:
    void showPage(int page, int zoom) override;

private:
    QString askFileName(const QString &title, const QString &filter, const QString &suffix);
    // Says where a saved file was written; returns `ok`.
    bool written(const QString &path, bool ok);

    const TextDocument &m_document;
    PrintSetup m_setup;
    int m_margin;
    TextPageView *m_view = nullptr;
};

} // namespace zedera
