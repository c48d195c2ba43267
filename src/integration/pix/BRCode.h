#pragma once

#include <QByteArray>
#include <QString>

namespace korva::pix {

// What a BR Code (the PIX code a payer copies or reads from a QR image) says.
struct DadosBRCode
{
    QString NomeRecebedor;   // cut to 25 characters
    QString CidadeRecebedor; // cut to 15 characters
    QString CEPRecebedor;    // digits only; left out when empty
    int CodCategoriaComerciante = 0;
    QString TxId;            // "***" when empty
    double Valor = 0;        // left out unless greater than 0
    // Static code only.
    QString ChavePix;
    QString InfoAdicional;
    // Dynamic code only: the payment location's URL (the scheme is left out).
    QString URL;
};

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF) as four upper-case
// hexadecimal digits, over every byte up to and including "6304".
QString CRC16BRCode(const QByteArray &dados);

// The codes; a missing receiver name or city, or for the static code a
// missing or invalid key, raises EACBrPixException with every reason, one a line.
QString GerarBRCodeEstatico(const DadosBRCode &dados);
QString GerarBRCodeDinamico(const DadosBRCode &dados);

// Empty when the code is a well-formed BR Code with a right CRC, otherwise why not.
QString VerificarBRCode(const QString &codigo);

// A text reduced to what a BR Code carries: trimmed, accents taken off, only
// printable ASCII kept, and cut to the given length (0 = no limit).
QString TextoBRCode(const QString &texto, qsizetype tamanhoMaximo = 0);

} // namespace korva::pix
