/*
 * Adapts the certificate connector to Itaú's PIX API. Host names come from settings, and the
 * environment picks either the API and token hosts or the sandbox portal. Authentication posts
 * client id and secret as a form and stores the returned token with its expiry. The client
 * certificate is presented only in production and never to the certificate request path.
 * Certificate request and renewal post a CSR built from the client id and the receiver's data.
 */
#include "PixCDPSPItau.h"

#include "PixCDLoc.h"
#include "session/settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

namespace korva::pix {

namespace {
// Settings keys; the same names appear in the error raised when one of them is empty.
const char kConfigAPI[] = "KORVA_PIX_ITAU_API_HOST";
const char kConfigToken[] = "KORVA_PIX_ITAU_TOKEN_HOST";
const char kConfigPortal[] = "KORVA_PIX_ITAU_PORTAL_HOST";

QString erroHttp(int codigo, const char *metodo, const QString &url)
{
    return QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3")
        .arg(codigo)
        .arg(QLatin1String(metodo), url);
}
} // namespace

// Hosts are read once here and trimmed; ArqCA also comes from settings.
TPixCDPSPItau::TPixCDPSPItau()
    : HostAPI(korva::Settings::value(QLatin1String(kConfigAPI)).trimmed()),
      HostToken(korva::Settings::value(QLatin1String(kConfigToken)).trimmed()),
      HostPortal(korva::Settings::value(QLatin1String(kConfigPortal)).trimmed())
{
    ArqCA = korva::Settings::value(QStringLiteral("KORVA_PIX_CA_FILE")).trimmed();
}

bool TPixCDPSPItau::producao() const
{
    // Only ambProducao counts; ambTeste and ambPreProducao both use the sandbox portal.
    return ACBrPixCD() && ACBrPixCD()->Ambiente == TACBrPixCDAmbiente::ambProducao;
}

QString TPixCDPSPItau::origem(const QString &host, const char *configuracao)
{
    // An empty host raises an error naming the settings key.
    if (host.isEmpty())
        Componente().DispararExcecao(EACBrPixException(
            QStringLiteral("Endereço do PSP não configurado: %1").arg(QLatin1String(configuracao))));
    QString r = host.contains(QStringLiteral("://")) ? host : QStringLiteral("https://") + host;
    while (r.endsWith(u'/'))
        r.chop(1);
    return r;
}

QString TPixCDPSPItau::ObterURLAmbiente(TACBrPixCDAmbiente ambiente)
{
    if (ambiente == TACBrPixCDAmbiente::ambProducao)
        return origem(HostAPI, kConfigAPI) + QStringLiteral("/pix_recebimentos/v2");
    return origem(HostPortal, kConfigPortal) + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

void TPixCDPSPItau::ConfigurarHeaders(const QByteArray &metodo, const QString &url)
{
    TACBrPSPCertificate::ConfigurarHeaders(metodo, url);
    // A fixed xCorrelationID is sent on every request; otherwise each call, authentication
    // included, gets a new UUID.
    const QString correlacao = xCorrelationID.isEmpty()
                                   ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                   : xCorrelationID;
    Cabecalhos << "x-correlationID: " + correlacao.toUtf8();
    // Only in ambTeste and only with a token; a redirect to another origin strips this line as a
    // credential.
    if (ACBrPixCD() && ACBrPixCD()->Ambiente == TACBrPixCDAmbiente::ambTeste && !m_token.isEmpty())
        Cabecalhos << "x-sandbox-token: " + m_token.toUtf8();
}

void TPixCDPSPItau::ConfigurarQueryParameters(const QByteArray &metodo, const QString &endPoint)
{
    TACBrPSPCertificate::ConfigurarQueryParameters(metodo, endPoint);
    // Runs inside AcessarEndPoint after Executar has set the query, so status_code is appended to
    // it.
    if (SandboxStatusCode != 0)
        URLQueryParams.append({QStringLiteral("status_code"), QString::number(SandboxStatusCode)});
}

bool TPixCDPSPItau::certificadoPermitido(const QString &url) const
{
    // The certificate request path is sent without a client certificate, as are all requests
    // outside production.
    return producao() && !url.contains(QStringLiteral("/solicitacao"));
}

bool TPixCDPSPItau::UsarPFX(const QString &url) const
{
    return certificadoPermitido(url) && TACBrPSPCertificate::UsarPFX(url);
}

bool TPixCDPSPItau::UsarCertificado(const QString &url) const
{
    return certificadoPermitido(url) && TACBrPSPCertificate::UsarCertificado(url);
}

bool TPixCDPSPItau::UsarChavePrivada(const QString &url) const
{
    return certificadoPermitido(url) && TACBrPSPCertificate::UsarChavePrivada(url);
}

void TPixCDPSPItau::Autenticar()
{
    TPixCDLoc &componente = Componente();
    // The token request uses the shared request fields; they are emptied first and again by
    // PrepararHTTP afterwards.
    LimparHTTP();
    const QString url = producao()
                            ? origem(HostToken, kConfigToken) + QStringLiteral("/as/token.oauth2")
                            : origem(HostPortal, kConfigPortal) + QStringLiteral("/api/jwt");
    // ClientID and secret are percent-encoded into the form body.
    Corpo = "grant_type=client_credentials&client_id=" + QUrl::toPercentEncoding(ClientID)
            + "&client_secret=" + QUrl::toPercentEncoding(ClientSecret);
    TipoConteudo = "application/x-www-form-urlencoded";
    int codigo = 0;
    QByteArray resposta;
    TransmitirHttp("POST", url, codigo, resposta);
    if (codigo != 200)
        componente.DispararExcecao(EACBrPixHttpException(erroHttp(codigo, "POST", url)));
    const QJsonObject o = QJsonDocument::fromJson(resposta).object();
    const QString token = o.value(QStringLiteral("access_token")).toString().trimmed();
    if (token.isEmpty())
        componente.DispararExcecao(EACBrPixHttpException(QStringLiteral("Erro de Autenticação")));
    // The expiry is now plus expires_in seconds; a missing value reads as 0.
    const int segundos = o.value(QStringLiteral("expires_in")).toInt();
    GuardarToken(token, o.value(QStringLiteral("refresh_token")).toString(),
                 QDateTime::currentDateTime().addSecs(segundos));
}

QByteArray TPixCDPSPItau::pedirCertificado(const char *caminhoProducao, const char *caminhoSandbox,
                                           const QString &token)
{
    TPixCDLoc &componente = Componente();
    QString url;
    // Production posts to the token host with the given token and no prior authentication; the
    // sandbox authenticates first so a token exists.
    if (producao()) {
        url = origem(HostToken, kConfigToken) + QLatin1String(caminhoProducao);
    } else {
        VerificarAutenticacao();
        url = origem(HostPortal, kConfigPortal) + QLatin1String(caminhoSandbox);
    }
    const QByteArray csr = GerarCertificadoCSR();
    // Cleared after the CSR and any authentication, so their fields do not reach this request.
    LimparHTTP();
    Corpo = csr;
    TipoConteudo = "text/plain";
    // An explicit token wins over the stored one; with neither, no authorization is sent.
    const QString autorizacao = token.isEmpty() ? m_token : token;
    if (!autorizacao.isEmpty())
        Cabecalhos << "Authorization:Bearer " + autorizacao.toUtf8();
    int codigo = 0;
    QByteArray resposta;
    TransmitirHttp("POST", url, codigo, resposta);
    if (codigo != 200)
        componente.DispararExcecao(EACBrPixHttpException(erroHttp(codigo, "POST", url)));
    return resposta;
}

QByteArray TPixCDPSPItau::SolicitarCertificado(const QString &tokenTemporario)
{
    // A temporary token is needed in production, since no stored token may exist yet.
    return pedirCertificado("/seguranca/v1/certificado/solicitacao",
                            "/sandboxapi/seguranca/v1/certificado/solicitacao", tokenTemporario);
}

QByteArray TPixCDPSPItau::RenovarCertificado()
{
    // Renewal always uses the stored token.
    return pedirCertificado("/seguranca/v1/certificado/renovacao",
                            "/sandboxapi/seguranca/v1/certificado/renovacao", {});
}

QByteArray TPixCDPSPItau::GerarCertificadoCSR()
{
    TPixCDLoc &componente = Componente();
    const std::pair<bool, const char *> exigidos[] = {
        {ClientID.isEmpty(), "ClientID"},
        {componente.Recebedor.Nome().isEmpty(), "ACBrPixCD.Recebedor.Nome"},
        {componente.Recebedor.Cidade().isEmpty(), "ACBrPixCD.Recebedor.Cidade"},
        {componente.Recebedor.UF().isEmpty(), "ACBrPixCD.Recebedor.UF"},
        {componente.DadosAutomacao.NomeAplicacao.isEmpty(), "ACBrPixCD.DadosAutomacao.NomeAplicacao"},
    };
    // Checked in table order, and the first missing property is raised.
    for (const auto &[falta, nome] : exigidos)
        if (falta)
            componente.DispararExcecao(EACBrPixException(
                QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(nome))));
    QByteArray chave;
    // Key source order: an existing file, then content, then the hook; an existing file that
    // cannot be opened leaves the key empty without trying the others.
    if (!m_tls.ArqChavePrivada.isEmpty() && QFile::exists(m_tls.ArqChavePrivada)) {
        QFile f(m_tls.ArqChavePrivada);
        if (f.open(QIODevice::ReadOnly))
            chave = f.readAll();
    } else if (!m_tls.ChavePrivada.isEmpty()) {
        chave = m_tls.ChavePrivada;
    } else if (QuandoNecessitarCredenciais) {
        QuandoNecessitarCredenciais(chave);
    }
    // The CSR subject takes the client id as common name and the receiver's name, state and city.
    SujeitoCSR s;
    s.NomeComum = ClientID;
    s.Organizacao = componente.Recebedor.Nome();
    s.Estado = componente.Recebedor.UF();
    s.Localidade = componente.Recebedor.Cidade();
    s.UnidadeOrganizacional = componente.DadosAutomacao.NomeAplicacao;
    try {
        return GerarCSR(chave, s);
    } catch (const EACBrPixException &e) {
        // The error is raised again through the component so it is logged with secrets hidden.
        componente.DispararExcecao(e);
    }
}

} // namespace korva::pix
