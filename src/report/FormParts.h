#pragma once

// Pieces the printed business forms (the purchase order, the proposal form)
// share: their typeface, the grey titles over their columns and the logo
// read once per layout.

#include "report/Report.h"

#include <QFont>
#include <QImage>

#include <functional>

namespace report {

// Arial (or the sans-serif at hand) of the given size.
QFont formFont(qreal points, bool bold = false);

// A column's title: bold 7 points, centred and wrapped in a framed grey box.
Label &addColumnTitle(Band &band, const QString &name, const QString &title, const QRectF &rect);

// Gives the picture the image of `source` the first time it prints; a source
// that fails leaves it empty, and the form prints all the same.
void loadPictureOnce(Picture &picture, const std::function<QImage()> &source);

} // namespace report
