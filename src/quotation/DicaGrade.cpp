/*
 * Shows a hint balloon: a frameless tool-tip window with an information icon beside plain text,
 * painted as a rounded, antialiased shape on a translucent background. mostra sets the text,
 * resizes to fit, places the balloon below and right of the given screen point, kept inside the
 * screen's available area, and slides it down into place over 150 ms. esconde stops any running
 * slide and hides it. The single animation pointer is shared by both, so a new mostra first stops
 * the previous slide.
 */
#include "DicaGrade.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>

namespace korva::quotation {

namespace {
constexpr int raio = 8;
constexpr int deslize = 12; // pixels the balloon slides down as it comes in
} // namespace

DicaGrade::DicaGrade(QWidget *janela) : QFrame(janela, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DicaGrade"));
    // The corners outside the rounded shape stay see-through; paintEvent paints the balloon
    // itself.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the balloon does not take focus away from the window under the pointer.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(10, 8, 12, 8);
    l->setSpacing(8);
    m_icone = new QLabel(this);
    m_icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    m_icone->setAlignment(Qt::AlignTop);
    m_texto = new QLabel(this);
    m_texto->setObjectName(QStringLiteral("txtDica"));
    // The text is shown literally, so tags in it are never read as rich text.
    m_texto->setTextFormat(Qt::PlainText);
    l->addWidget(m_icone);
    l->addWidget(m_texto, 1);
    hide();
}

QString DicaGrade::texto() const
{
    return m_texto->text();
}

void DicaGrade::mostra(const QPoint &global, const QString &texto)
{
    m_texto->setText(texto);
    adjustSize();
    QPoint destino = global + QPoint(12, 16);
    if (QScreen *s = QApplication::screenAt(global)) {
        const QRect area = s->availableGeometry();
        // Only the right and bottom edges are clamped. With the area's right edge at 1919, a width
        // of 300 and the pointer at x 1800, the target x of 1812 becomes 1619.
        destino.setX(std::min(destino.x(), area.right() - width()));
        destino.setY(std::min(destino.y(), area.bottom() - height()));
    }
    if (m_animacao)
        m_animacao->stop();
    // The balloon is moved to the start of the slide before show, so it never appears first at its
    // old place.
    move(destino - QPoint(0, deslize));
    show();
    raise();
    m_animacao = new QPropertyAnimation(this, "pos", this);
    m_animacao->setDuration(150);
    m_animacao->setStartValue(destino - QPoint(0, deslize));
    m_animacao->setEndValue(destino);
    m_animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

void DicaGrade::esconde()
{
    if (m_animacao)
        m_animacao->stop();
    hide();
}

void DicaGrade::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath balao;
    // The half-pixel inset keeps the one-pixel antialiased border inside the widget.
    balao.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
    p.fillPath(balao, palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::Mid));
    p.drawPath(balao);
}

} // namespace korva::quotation
