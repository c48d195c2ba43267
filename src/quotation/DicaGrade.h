#pragma once

// The hint the quotation window shows over its grids: a rounded balloon with
// an information sign beside the text, sliding in at the pointer, gone after
// the window's pause or when the pointer leaves the cell it is about.

#include <QFrame>
#include <QPointer>

class QLabel;
class QPropertyAnimation;

namespace korva::quotation {

class DicaGrade : public QFrame
{
    Q_OBJECT
public:
    explicit DicaGrade(QWidget *janela);

    // Shows `texto` just below and right of `global` (screen coordinates).
    void mostra(const QPoint &global, const QString &texto);
    void esconde();
    QString texto() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icone;
    QLabel *m_texto;
    QPointer<QPropertyAnimation> m_animacao;
};

} // namespace korva::quotation
