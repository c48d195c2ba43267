#pragma once

#include <QImage>
#include <QString>

namespace korva::pix {

// The QR image of a BR Code (error correction M), black on white, each module
// a square of `escala` pixels, with the quiet zone of 4 modules around it.
// A text the encoder cannot take raises EACBrPixException.
QImage ImagemQrCode(const QString &texto, int escala = 8);

// Writes the image as PNG; false when the file cannot be written.
bool GravarQrCodePNG(const QString &texto, const QString &arquivo, int escala = 8);

} // namespace korva::pix
