/*
 * Lays out and drives the preview frame that report previews derive from. build() creates the
 * navigation bar, the zoom list, the print and close buttons and the scrolled sheet, then connects
 * buttons, keys and the two editable controls to setPage() and setZoom(). Both setters clamp their
 * input, pass page and zoom to the derived showPage(), and then call updateControls(), which
 * writes the state back into the controls. build() must run before either setter is called,
 * because updateControls() uses the controls that build() creates.
 */
#include "platform/widgets/PagedPreview.h"

#include "platform/widgets/NamedButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zedera {

PagedPreview::PagedPreview(QWidget *parent) : QDialog(parent) {}

void PagedPreview::build(int pageCount, QWidget *sheet, const QList<QPushButton *> &buttons)
{
    m_pageCount = pageCount;
    m_first = namedButton(this, QStringLiteral("b_primeira"), QStringLiteral("|<"));
    m_previous = namedButton(this, QStringLiteral("b_anterior"), QStringLiteral("<"));
    m_next = namedButton(this, QStringLiteral("b_proxima"), QStringLiteral(">"));
    m_last = namedButton(this, QStringLiteral("b_ultima"), QStringLiteral(">|"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("t_pagina"));
    // The floor of 1 keeps the range valid for a report with no pages: a count of 0 gives the
    // range 1..1 while the label reads "de 0".
    m_pageBox->setRange(1, std::max(1, pageCount));
    auto *count = new QLabel(QStringLiteral("de %1").arg(pageCount), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cb_zoom"));
    // Each item carries its percent as item data, which the combo handler reads and
    // updateControls() looks up with findData().
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
    QPushButton *print = namedButton(this, QStringLiteral("b_imprimir"), QStringLiteral("&Imprimir"));
    QPushButton *close = namedButton(this, QStringLiteral("b_fechar"), QStringLiteral("&Fechar"));

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageBox, count, m_next, m_last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    for (QPushButton *b : buttons)
        bar->addWidget(b);
    bar->addWidget(close);

    auto *scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(sheet);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    resize(1000, 760);

    // Shortcuts rather than key handling, so the keys work whichever control has the focus (the
    // scroll area would otherwise take PgUp and PgDn for itself).
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    // These handlers pass unclamped values, such as page 6 of 5 or zoom 425, and rely on the clamp
    // in setPage() and setZoom().
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setPage(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setPage(m_pageCount); });
    shortcut(QKeySequence(Qt::Key_Plus), [this] { setZoom(m_zoom + 25); });
    shortcut(QKeySequence(Qt::Key_Minus), [this] { setZoom(m_zoom - 25); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPages(); });

    connect(m_first, &QPushButton::clicked, this, [this] { setPage(1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { setPage(m_pageCount); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { setPage(page); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(print, &QPushButton::clicked, this, [this] { printPages(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Each setter calls showPage(), so the sheet is drawn twice here: once at page 1 and 100%,
    // then again by setPage(1).
    setZoom(100);
    setPage(1);
}

void PagedPreview::setPage(int page)
{
    // max(1, count) keeps the upper bound from falling below the lower one. For example, PgDn on
    // page 5 of 5 asks for 6 and stays on 5, and with 0 pages every request gives 1.
    m_page = std::clamp(page, 1, std::max(1, m_pageCount));
    showPage(m_page, m_zoom);
    updateControls();
}

void PagedPreview::setZoom(int percent)
{
    // For example, pressing - at 50 gives 25, and pressing it again asks for 0, which is clamped
    // back to 25.
    m_zoom = std::clamp(percent, 25, 400);
    showPage(m_page, m_zoom);
    updateControls();
}

void PagedPreview::updateControls()
{
    // Without the blockers, setValue() and setCurrentIndex() would emit the signals connected in
    // build() and call setPage() or setZoom() again from inside this method.
    const QSignalBlocker pageBlock(m_pageBox);
    const QSignalBlocker zoomBlock(m_zoomBox);
    m_pageBox->setValue(m_page);
    // A percent reached by the keys, such as 175 (150 + 25) or 25, has no item, so findData()
    // gives -1 and the else branch runs.
    const int zoomIndex = m_zoomBox->findData(m_zoom);
    if (zoomIndex >= 0) {
        m_zoomBox->setCurrentIndex(zoomIndex);
    } else {
        m_zoomBox->setEditText(QString());
    }
    // With 0 pages, m_page is 1, so both tests fail and all four buttons are disabled.
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < m_pageCount);
    m_last->setEnabled(m_page < m_pageCount);
}

} // namespace zedera
