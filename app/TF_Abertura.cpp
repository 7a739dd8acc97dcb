/*
 * Shows a frameless splash dialog with a painted emblem and three centred captions, then closes
 * itself. A single-shot timer is set up in the constructor, started each time the dialog is shown
 * and stopped when it is hidden. Its timeout calls accept, so an exec() on the dialog returns
 * after the interval without any user action.
 */
#include "app/TF_Abertura.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zedera {

namespace {

// A simple emblem: a road sign with a steering wheel, drawn so the program ships no picture.
QPixmap emblema()
{
    // The canvas is 96×96 and transparent. The filled disc spans 4..92 and the ring spans 22..74,
    // both centred on 48, which is also where the three spokes meet.
    QPixmap p(96, 96);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1f, 0x4e, 0x79));
    g.setPen(Qt::NoPen);
    g.drawEllipse(4, 4, 88, 88);
    g.setPen(QPen(Qt::white, 7));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(22, 22, 52, 52);
    g.drawLine(48, 48, 48, 74);
    g.drawLine(48, 48, 24, 42);
    g.drawLine(48, 48, 72, 42);
    return p;
}

QLabel *rotulo(const QString &texto, int pontos, bool negrito, QWidget *parent)
{
    // The label gets the dialog as its parent, so it is deleted with it. The font is edited as a
    // copy and set back, because changing the copy alone does not touch the label.
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TF_Abertura::TF_Abertura(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TF_Abertura"));
    setWindowTitle(QStringLiteral("Abertura"));
    setCursor(Qt::WaitCursor);

    auto *imagem = new QLabel(this);
    imagem->setPixmap(emblema());
    imagem->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(imagem);
    layout->addWidget(rotulo(QStringLiteral("K O R V A S"), 22, true, this));
    layout->addWidget(rotulo(QStringLiteral("Sistema de Administração de Zedera"), 14, true, this));
    layout->addSpacing(16);
    layout->addWidget(rotulo(QStringLiteral("Aguarde carregamento do sistema"), 10, false, this));

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalo);
    // The splash always ends through accept, so its result is Accepted, never Rejected.
    connect(m_timer, &QTimer::timeout, this, &QDialog::accept);
}

void TF_Abertura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // adjustSize runs before centring so that rect() already has the final size. If there is no
    // primary screen, the dialog keeps its position, but the timer still starts.
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(tela->availableGeometry().center() - rect().center());
    }
    m_timer->start();
}

void TF_Abertura::hideEvent(QHideEvent *event)
{
    // Stopping the timer keeps accept from firing while the dialog is hidden; the next show
    // restarts the countdown from the full interval.
    m_timer->stop();
    QDialog::hideEvent(event);
}

} // namespace zedera
