#pragma once

// The connector of the receiving bank 341: its PIX API, token service and
// developer portal (their host names are installation settings), the
// correlation and sandbox headers, and its client-certificate requests.

#include "Certificado.h"
#include "PixCDPSP.h"

#include <functional>

namespace korva::pix {

class TPixCDPSPItau : public TACBrPSPCertificate
{
public:
    // Reads the hosts and the trusted certificates from the settings
    // KORVA_PIX_ITAU_API_HOST, KORVA_PIX_ITAU_TOKEN_HOST, KORVA_PIX_ITAU_PORTAL_HOST
    // and KORVA_PIX_CA_FILE. A host is a name, "name:port", or an https:// origin.
    TPixCDPSPItau();

    QString HostAPI;
    QString HostToken;
    QString HostPortal;

    QString APIVersion;
    // Supplies the private key (PEM) when neither its file nor its content is set.
    std::function<void(QByteArray &chavePrivada)> QuandoNecessitarCredenciais;
    QString xCorrelationID;
    int SandboxStatusCode = 0;

    // The signed certificate for a new request, with a temporary token (or the
    // current one when that is empty); and its renewal.
    QByteArray SolicitarCertificado(const QString &tokenTemporario = {});
    QByteArray RenovarCertificado();
    // A certificate signing request for this client, signed with its private key.
    QByteArray GerarCertificadoCSR();

    QString ObterURLAmbiente(TACBrPixCDAmbiente ambiente) override;
    void ConfigurarHeaders(const QByteArray &metodo, const QString &url) override;
    void ConfigurarQueryParameters(const QByteArray &metodo, const QString &endPoint) override;
    void Autenticar() override;

protected:
    bool UsarPFX(const QString &url) const override;
    bool UsarCertificado(const QString &url) const override;
    bool UsarChavePrivada(const QString &url) const override;

private:
    bool producao() const;
    bool certificadoPermitido(const QString &url) const;
    QString origem(const QString &host, const char *configuracao);
    QByteArray pedirCertificado(const char *caminhoProducao, const char *caminhoSandbox,
                                const QString &token);
};

} // namespace korva::pix
