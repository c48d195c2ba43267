#pragma once

// The key-and-certificate utility: RSA private keys and certificate signing
// requests (PEM), with OpenSSL.

#include <QByteArray>
#include <QString>

namespace korva::pix {

struct SujeitoCSR
{
    QString NomeComum;          // CN
    QString Organizacao;        // O
    QString Pais = QStringLiteral("BR"); // C
    QString Estado;             // ST
    QString Localidade;         // L
    QString UnidadeOrganizacional; // OU
};

// A new RSA private key in PEM (PKCS#8, unencrypted).
QByteArray GerarChavePrivadaRSA(int bits = 2048);

// A certificate signing request for the subject, signed with the key (PEM
// content) under SHA-512. A key that does not load raises EACBrPixException
// with no part of the key in its text.
QByteArray GerarCSR(const QByteArray &chavePrivadaPEM, const SujeitoCSR &sujeito);

} // namespace korva::pix
