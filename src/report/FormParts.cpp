/*
 * Builds the pieces printed forms share: an Arial font with a sans-serif fallback, framed grey
 * column titles and a lazily read logo. loadPictureOnce uses picture.tag as a flag, 0 meaning not
 * yet tried, and sets it to 1 before calling source, so a failing source is not called again.
 */
#include "report/FormParts.h"

#include <QDebug>

#include <exception>

namespace report {

QFont formFont(qreal points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Label &addColumnTitle(Band &band, const QString &name, const QString &title, const QRectF &rect)
{
    auto &l = band.addLabel(name, title, rect);
    l.font = formFont(7, true);
    l.alignment = Qt::AlignCenter;
    l.wordWrap = true;
    l.frame = true;
    l.transparent = false;
    l.background = QColor(230, 230, 230);
    return l;
}

void loadPictureOnce(Picture &picture, const std::function<QImage()> &source)
{
    if (!picture.visible || picture.tag != 0)
        return;
    picture.tag = 1;
    try {
        picture.image = source ? source() : QImage();
    } catch (const std::exception &e) {
        qWarning() << "logotipo da empresa não carregado:" << e.what();
        picture.image = QImage();
    } catch (...) {
        picture.image = QImage();
    }
}

} // namespace report
