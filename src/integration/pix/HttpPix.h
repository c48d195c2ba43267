#pragma once

// One HTTPS exchange with libcurl: TLS always verified, redirects never
// followed here (the connector decides each one), time-outs, proxy, and the
// client certificate and key (files or contents) or a PFX.

#include <QByteArray>
#include <QList>
#include <QString>

namespace korva::pix {

struct CredenciaisTls
{
    QString ArqCertificado;
    QByteArray Certificado;     // PEM content
    QString ArqChavePrivada;
    QByteArray ChavePrivada;    // PEM content
    QString ArqPFX;
    QByteArray PFX;             // PKCS#12 content
    QByteArray SenhaPFX;
    bool vazio() const
    {
        return ArqCertificado.isEmpty() && Certificado.isEmpty() && ArqChavePrivada.isEmpty()
               && ChavePrivada.isEmpty() && ArqPFX.isEmpty() && PFX.isEmpty();
    }
};

struct ProxyHttp
{
    QString Host;
    int Port = 0;
    QString User;
    QString Pass;
};

struct RequisicaoHttp
{
    QByteArray Metodo;          // GET, POST, PUT, PATCH, DELETE
    QString URL;                // https only
    QList<QByteArray> Cabecalhos; // "Name: value"
    QByteArray Corpo;           // sent unless the method is GET
    CredenciaisTls Tls;         // the client certificate, when any
    QString ArqCA;              // certificates to trust; empty = the system's
    ProxyHttp Proxy;
    int TimeOutMs = 0;          // 0 = none
};

struct RespostaHttp
{
    bool Enviado = false;       // false: no answer (connection, TLS, time-out)
    QString Erro;               // why, when not sent
    int Codigo = 0;
    QByteArray Texto;           // the status line's reason
    QList<QByteArray> Cabecalhos;
    QByteArray Corpo;           // decompressed
    QByteArray Cabecalho(const QByteArray &nome) const;
};

RespostaHttp EnviarHttp(const RequisicaoHttp &requisicao);

} // namespace korva::pix
