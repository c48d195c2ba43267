/*
 * Puts a tinted cover over an owner widget while long work runs. The cover fills the owner's rect
 * with a colour at the given alpha, shows a bold centred message, and turns a wheel of spokes
 * under it on a 90 ms timer. ExecutaLoading creates, shows and paints it at once. An event filter
 * on the owner keeps the cover sized and on top when the owner is resized or shown. Carregando
 * shows a black cover at alpha 170 when built and deletes it in its destructor, so the cover lasts
 * as long as that object.
 */
#include "U_Loading.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
// Also sets the fade: each older spoke loses 200 / 12 = 16 alpha, so the oldest of the 12 keeps
// 255 - 11 * 16 = 79.
constexpr int raiosRoda = 12;
} // namespace

TF_Loading::TF_Loading(QWidget *owner, const QString &mensagem, const QColor &cor, int alpha)
    : QWidget(owner), m_dono(owner), m_cor(cor), m_alpha(std::clamp(alpha, 0, 255))
{
    setObjectName(QStringLiteral("F_Loading"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Clicks stop here instead of reaching the controls under the cover.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::NoFocus);

    m_mensagem = new QLabel(mensagem, this);
    m_mensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_mensagem->setAlignment(Qt::AlignCenter);
    QFont f = m_mensagem->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    m_mensagem->setFont(f);
    m_mensagem->setAutoFillBackground(true);
    QPalette p = m_mensagem->palette();
    p.setColor(QPalette::Window, cor);
    // Dark backgrounds, with lightness under one half, get white text and the others black; a
    // black cover gives white text.
    p.setColor(QPalette::WindowText, cor.lightnessF() < 0.5 ? Qt::white : Qt::black);
    m_mensagem->setPalette(p);
    m_mensagem->setMargin(18);

    m_timer = new QTimer(this);
    m_timer->setInterval(90);
    // Each tick moves the bright spoke one place and asks for a repaint.
    connect(m_timer, &QTimer::timeout, this, [this] {
        ++m_passos;
        update();
    });

    // Without an owner, nothing is watched and cobreDono returns at once, so the cover keeps its
    // default geometry.
    if (owner)
        owner->installEventFilter(this);
    cobreDono();
}

TF_Loading *TF_Loading::ExecutaLoading(QWidget *AOwner, const QString &AMensagem,
                                       const QColor &ACorFundo, int ATransparencia)
{
    auto *tela = new TF_Loading(AOwner, AMensagem, ACorFundo, ATransparencia);
    tela->show();
    tela->raise();
    tela->m_timer->start();
    // Painted now, before the work starts; what the user types meanwhile
    // waits until the work is done.
    tela->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return tela;
}

QString TF_Loading::mensagem() const { return m_mensagem->text(); }

void TF_Loading::cobreDono()
{
    if (!m_dono)
        return;
    setGeometry(m_dono->rect());
    const QSize s = m_mensagem->sizeHint();
    // The message is at least 360 wide but no wider than the owner less 40 (never below 1); for an
    // owner 300 wide, that gives 260.
    const int largura = std::min(std::max(s.width(), 360), std::max(width() - 40, 1));
    // The message is centred across, with its bottom edge at mid-height so the wheel fits below
    // it.
    m_mensagem->setGeometry((width() - largura) / 2, height() / 2 - s.height(), largura, s.height());
}

bool TF_Loading::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dono && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        cobreDono();
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void TF_Loading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor veu = m_cor;
    veu.setAlpha(m_alpha);
    p.fillRect(rect(), veu);

    // The wheel below the message: one spoke brighter, moving on each step.
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(width() / 2.0, m_mensagem->geometry().bottom() + 48.0);
    const double raio = 22.0;
    for (int i = 0; i < raiosRoda; ++i) {
        const double angulo = 2.0 * M_PI * i / raiosRoda;
        // Adding raiosRoda keeps the left side non-negative, so the age runs 0 to 11. At step 14,
        // spoke 2 has age 0, spoke 3 has age 1 and spoke 1 has age 11.
        const int idade = (i - m_passos % raiosRoda + raiosRoda) % raiosRoda;
        QColor c(255, 255, 255, 255 - idade * (200 / raiosRoda));
        p.setPen(QPen(c, 4.0, Qt::SolidLine, Qt::RoundCap));
        const QPointF dir(std::cos(angulo), std::sin(angulo));
        // Each spoke runs from half the radius to the radius, 11 to 22 from the centre.
        p.drawLine(centro + dir * (raio * 0.5), centro + dir * raio);
    }
}

namespace korva::quotation {

Carregando::Carregando(QWidget *owner, const QString &mensagem)
    : m_tela(TF_Loading::ExecutaLoading(owner, mensagem, Qt::black, 170))
{
}

Carregando::~Carregando()
{
    // Deleting the cover when the Carregando leaves scope removes it from the owner.
    delete m_tela.data();
}

} // namespace korva::quotation
