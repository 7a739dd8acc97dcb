#include "platform/bands/BandPreview.h"

#include "platform/bands/BandOutput.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SaveFileName.h"
#include "platform/widgets/NamedButton.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zedera::bands {

// The sheet on screen, white, at the preview's zoom.
class BandPageView : public QWidget {
public:
    BandPageView(const PageModel &model, QWidget *parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("pn_pagina"));
    }

    void show(int page, int zoom)
    {
        m_page = page;
        const double pixelsPerMm = logicalDpiX() / 25.4 * zoom / 100.0;
        setFixedSize(qRound(m_model.pageMm.width() * pixelsPerMm), qRound(m_model.pageMm.height() * pixelsPerMm));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        paintPage(painter, m_model, m_page - 1, QRectF(rect()));
    }

private:
    const PageModel &m_model;
    int m_page = 1;
};

BandPreview::BandPreview(const PageModel &model, const QString &title, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("BandPreview"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);

    m_first = namedButton(this, QStringLiteral("b_primeira"), QStringLiteral("|<"));
    m_previous = namedButton(this, QStringLiteral("b_anterior"), QStringLiteral("<"));
    m_next = namedButton(this, QStringLiteral("b_proxima"), QStringLiteral(">"));
    m_last = namedButton(this, QStringLiteral("b_ultima"), QStringLiteral(">|"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("t_pagina"));
    m_pageBox->setRange(1, std::max(1, model.pageCount()));
    auto *count = new QLabel(QStringLiteral("de %1").arg(model.pageCount()), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cb_zoom"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageBox, count, m_next, m_last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();
    QPushButton *print = namedButton(this, QStringLiteral("b_imprimir"), QStringLiteral("&Imprimir"));
    bar->addWidget(print);
    const struct {
        const char *name;
        const char16_t *caption;
        Export kind;
    } exports[] = {{"b_exportar_pdf", u"PDF", Export::Pdf},
                   {"b_exportar_html", u"HTML", Export::Html},
                   {"b_exportar_planilha", u"Planilha", Export::Spreadsheet},
                   {"b_exportar_rtf", u"RTF", Export::Rtf},
                   {"b_exportar_imagem", u"Imagem", Export::Image}};
    for (const auto &e : exports) {
        QPushButton *b = namedButton(this, QString::fromLatin1(e.name), QString::fromUtf16(e.caption));
        const Export kind = e.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { exportTo(kind); });
        bar->addWidget(b);
    }
    QPushButton *close = namedButton(this, QStringLiteral("b_fechar"), QStringLiteral("&Fechar"));
    bar->addWidget(close);

    m_view = new BandPageView(model, this);
    auto *scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(m_view);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    resize(1000, 760);

    // Shortcuts, so the keys work whichever control has the focus.
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setPage(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setPage(m_model.pageCount()); });
    shortcut(QKeySequence(Qt::Key_Plus), [this] { setZoom(m_zoom + 25); });
    shortcut(QKeySequence(Qt::Key_Minus), [this] { setZoom(m_zoom - 25); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPages(); });
    connect(m_first, &QPushButton::clicked, this, [this] { setPage(1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { setPage(m_model.pageCount()); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { setPage(page); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(print, &QPushButton::clicked, this, [this] { printPages(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    setZoom(100);
    setPage(1);
}

BandPreview::~BandPreview() = default;

void BandPreview::setPage(int page)
{
    m_page = std::clamp(page, 1, std::max(1, m_model.pageCount()));
    m_view->show(m_page, m_zoom);
    updateControls();
}

void BandPreview::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 25, 400);
    m_view->show(m_page, m_zoom);
    updateControls();
}

void BandPreview::updateControls()
{
    const QSignalBlocker pageBlock(m_pageBox);
    const QSignalBlocker zoomBlock(m_zoomBox);
    m_pageBox->setValue(m_page);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < m_model.pageCount());
    m_last->setEnabled(m_page < m_model.pageCount());
}

bool BandPreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_model.pageCount()));
    if (DialogService::instance().exec(dialog) != QDialog::Accepted)
        return false;
    const bool range = printer.printRange() == QPrinter::PageRange;
    return printModel(m_model, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

bool BandPreview::exportTo(Export kind)
{
    switch (kind) {
    case Export::Pdf: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para PDF"),
                                             QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
        return !path.isEmpty() && writePdf(m_model, path);
    }
    case Export::Html: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para HTML"),
                                             QStringLiteral("Página HTML (*.html *.htm)"), QStringLiteral("html"));
        return !path.isEmpty() && writeHtml(m_model, path);
    }
    case Export::Spreadsheet: {
        const QString path =
            askSaveFileName(this, QStringLiteral("Exportar para planilha"),
                            QStringLiteral("Planilha do Excel (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"),
                            QStringLiteral("xlsx"));
        return !path.isEmpty() && writeSpreadsheet(m_model, path);
    }
    case Export::Rtf: {
        const QString path = askSaveFileName(this, QStringLiteral("Exportar para RTF"),
                                             QStringLiteral("Texto formatado (*.rtf)"), QStringLiteral("rtf"));
        return !path.isEmpty() && writeRtf(m_model, path);
    }
    case Export::Image: {
        const QString path =
            askSaveFileName(this, QStringLiteral("Exportar para imagem"),
                            QStringLiteral("Imagem JPEG (*.jpg *.jpeg);;Imagem PNG (*.png)"), QStringLiteral("jpg"));
        if (path.isEmpty())
            return false;
        const QString suffix = QFileInfo(path).suffix().toLower();
        return !writeImages(m_model, path, suffix == u"png" ? "PNG" : "JPEG").isEmpty();
    }
    }
    return false;
}

} // namespace zedera::bands
