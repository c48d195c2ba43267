/*
 * Draws a BR Code text as a grey-scale QR image and can save it as PNG. libqrencode encodes the
 * UTF-8 bytes, and each dark module is then painted as a block of pixels inside a white quiet
 * zone.
 */
#include "QrCodeImagem.h"

#include "PixErros.h"

#include <QImageWriter>

#include <qrencode.h>

#include <memory>

namespace korva::pix {

namespace {
// Deleter that frees the encoder's result on every exit path, including the throw below.
struct LiberaQr
{
    void operator()(QRcode *q) const { QRcode_free(q); }
};
constexpr int kZonaMuda = 4;
} // namespace

QImage ImagemQrCode(const QString &texto, int escala)
{
    const QByteArray bytes = texto.toUtf8();
    std::unique_ptr<QRcode, LiberaQr> qr(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!qr)
        throw EACBrPixException(QStringLiteral("Não foi possível gerar o QR Code"));
    // For example, a 25-module symbol at scale 8 gives (25 + 8) × 8 = 264 pixels per side.
    const int lado = (qr->width + 2 * kZonaMuda) * escala;
    QImage imagem(lado, lado, QImage::Format_Grayscale8);
    imagem.fill(255);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x) {
            // Bit 0 of each module byte marks a dark module; light modules stay white from the
            // fill.
            if (!(qr->data[y * qr->width + x] & 1))
                continue;
            for (int dy = 0; dy < escala; ++dy) {
                uchar *linha = imagem.scanLine((y + kZonaMuda) * escala + dy);
                for (int dx = 0; dx < escala; ++dx)
                    linha[(x + kZonaMuda) * escala + dx] = 0;
            }
        }
    return imagem;
}

bool GravarQrCodePNG(const QString &texto, const QString &arquivo, int escala)
{
    QImageWriter escritor(arquivo, "png");
    // Errors from ImagemQrCode are thrown and propagate; false only reports a failed write.
    return escritor.write(ImagemQrCode(texto, escala));
}

} // namespace korva::pix
