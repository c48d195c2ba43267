#pragma once

// The wait cover laid over a window while it loads or changes a quotation:
// the window dimmed, a message on a panel in the middle and a turning wheel
// below it. It paints at once and whenever the work lets events through, so
// the buyer sees that the window is busy rather than frozen; the keyboard and
// the mouse do not reach the window under it meanwhile.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

class TF_Loading : public QWidget
{
    Q_OBJECT
public:
    // Covers `AOwner` exactly, dimmed with `ACorFundo` at alpha `ATransparencia`
    // (0..255), with `AMensagem` in the middle; shows and paints it before
    // returning. The caller deletes it when the work ends.
    static TF_Loading *ExecutaLoading(QWidget *AOwner, const QString &AMensagem,
                                      const QColor &ACorFundo = Qt::black, int ATransparencia = 170);

    QString mensagem() const;
    QColor corFundo() const { return m_cor; }
    int transparencia() const { return m_alpha; }
    // Steps of the wheel turned so far (it turns while events run).
    int passos() const { return m_passos; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TF_Loading(QWidget *owner, const QString &mensagem, const QColor &cor, int alpha);
    void cobreDono();

    QPointer<QWidget> m_dono;
    QLabel *m_mensagem;
    QTimer *m_timer;
    QColor m_cor;
    int m_alpha;
    int m_passos = 0;
};

namespace korva::quotation {

// The wait cover for the length of a scope: released on every way out,
// an error included.
class Carregando
{
public:
    Carregando(QWidget *owner, const QString &mensagem);
    ~Carregando();
    Carregando(const Carregando &) = delete;
    Carregando &operator=(const Carregando &) = delete;
    TF_Loading *tela() const { return m_tela.data(); }

private:
    // The cover belongs to the window it covers: it goes with the window if
    // the window goes first.
    QPointer<TF_Loading> m_tela;
};

} // namespace korva::quotation
