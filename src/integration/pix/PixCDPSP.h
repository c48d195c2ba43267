/*
 * Declares the connector, its three endpoints and the connector that uses a client certificate.
 * The connector owns one endpoint of each kind, created in its constructor, and each endpoint
 * holds a reference back to it. An endpoint call fills the connector's public request fields and
 * runs its virtual slots, which a bank's subclass overrides for URLs, headers and authentication.
 * Those fields hold one request at a time and are shared by all endpoints and by authentication.
 */
#pragma once

// The bank connector of the PIX API and its endpoints for locations (/loc),
// immediate charges (/cob) and due-date charges (/cobv).

#include "ChavePix.h"
#include "HttpPix.h"
#include "PixSchemas.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace korva::pix {

class TPixCDLoc;
class TPixCDPSP;
enum class TACBrPixCDAmbiente;

// ScopesToString turns a set of these into "cob.write cob.read pix.write pix.read" order.
enum class TACBrPSPScope { scCobWrite, scCobRead, scPixWrite, scPixRead };
enum class TACBrPixAPIVersao { ver262 };

// Holds the endpoint path ("/loc", "/cob", "/cobv") and the connector whose request fields every
// call uses.
class TACBrPixEndPoint
{
public:
    TACBrPixEndPoint(TPixCDPSP &psp, const QString &endPoint) : m_psp(psp), m_endPoint(endPoint) {}
    virtual ~TACBrPixEndPoint() = default;
    const QString &EndPoint() const { return m_endPoint; }
    // Cleared at the start of each call and filled when the answer is not the expected code.
    TACBrPIXProblema Problema;

protected:
    // Prepares the connector, sends, and on any status but the expected one
    // hands the answer to the connector's error treatment.
    bool Executar(const QByteArray &metodo, const QStringList &caminho, const QByteArray &corpo,
                  const QList<QPair<QString, QString>> &consulta, int esperado, QByteArray &resposta);
    // A charge's call: one transaction id in the path, the revision (when not
    // negative) in the query, the answer read into `completa`.
    bool ExecutarCobranca(const QString &operacao, const QByteArray &metodo, const QString &txId,
                          const QByteArray &corpo, int revisao, int esperado,
                          TACBrPIXCobCompleta &completa);
    void Log(const QString &operacao, const QString &argumento);
    // A reference: the connector owns its endpoints, so it outlives them.
    TPixCDPSP &m_psp;

private:
    QString m_endPoint;
};

// LocationSolicitada is the creation body, LocationCompleta the bank's answer, and CopiaECola the
// BR Code made after a successful creation.
class TACBrPixEndPointLoc : public TACBrPixEndPoint
{
public:
    explicit TACBrPixEndPointLoc(TPixCDPSP &psp) : TACBrPixEndPoint(psp, QStringLiteral("/loc")) {}
    TACBrPIXLocSolicitada LocationSolicitada;
    TACBrPIXLocCompleta LocationCompleta;
    QString CopiaECola;
    // The txId is logged only; the code uses the txId in the bank's answer.
    bool CriarLocation(const QString &txId = {});
    bool ConsultarLocation(const QString &idLocation);
    void Clear();
};

class TACBrPixEndPointCob : public TACBrPixEndPoint
{
public:
    explicit TACBrPixEndPointCob(TPixCDPSP &psp) : TACBrPixEndPoint(psp, QStringLiteral("/cob")) {}
    TACBrPIXCobSolicitada CobSolicitada;
    TACBrPIXCobCompleta CobCompleta;
    bool CriarCobrancaImediata(const QString &txId);
    // The default revision 0 is still sent as "revisao=0"; pass a negative value to leave it out.
    bool ConsultarCobrancaImediata(const QString &txId, int revisao = 0);
};

// CobVSolicitada is sent on creation, CobVRevisada on revision, and both answers land in
// CobVCompleta.
class TACBrPixEndPointCobV : public TACBrPixEndPoint
{
public:
    explicit TACBrPixEndPointCobV(TPixCDPSP &psp) : TACBrPixEndPoint(psp, QStringLiteral("/cobv")) {}
    TACBrPIXCobVSolicitada CobVSolicitada;
    TACBrPIXCobVRevisada CobVRevisada;
    TACBrPIXCobCompleta CobVCompleta;
    bool CriarCobranca(const QString &txId);
    bool RevisarCobranca(const QString &txId);
    bool ConsultarCobranca(const QString &txId, int revisao = 0);
};

// The connector to one bank's PIX API: authentication, URL building, transmission with redirects
// and error handling, all through virtual slots.
class TPixCDPSP
{
public:
    TPixCDPSP();
    virtual ~TPixCDPSP();
    TPixCDPSP(const TPixCDPSP &) = delete;
    TPixCDPSP &operator=(const TPixCDPSP &) = delete;

    // A link that is not owned; SetACBrPixCD keeps it mutual with the component's PSP pointer.
    TPixCDLoc *ACBrPixCD() const { return m_componente; }
    void SetACBrPixCD(TPixCDLoc *componente);

    const QString &ChavePIX() const { return m_chavePIX; }
    void SetChavePIX(const QString &chave); // "Chave Inválida: %s" unless empty or valid
    // Worked out from the current key on each call.
    TACBrPIXTipoChave TipoChave() const { return DetectarTipoChave(m_chavePIX); }
    // All four scopes by default.
    QSet<TACBrPSPScope> Scopes{TACBrPSPScope::scCobWrite, TACBrPSPScope::scCobRead,
                               TACBrPSPScope::scPixWrite, TACBrPSPScope::scPixRead};
    TACBrPixAPIVersao APIVersao = TACBrPixAPIVersao::ver262;
    // Certificates to trust for the bank's servers; empty = the system's.
    QString ArqCA;

    // Runs inside TransmitirHttp after headers are set, for every request including
    // authentication.
    std::function<void(QString &url, QByteArray &metodo)> QuandoTransmitirHttp;
    // Runs after redirects are done, with the final URL and method.
    std::function<void(const QString &url, const QByteArray &metodo, int resultCode,
                       const QByteArray &resposta)>
        QuandoReceberRespostaHttp;
    // Runs before transmission of endpoint calls only and may change URL, method and body.
    std::function<void(const QString &endPoint, QString &url, QByteArray &metodo, QByteArray &corpo)>
        QuandoAcessarEndPoint;
    // Runs for endpoint calls only and may change the status code and answer before they are
    // checked.
    std::function<void(const QString &endPoint, const QString &url, const QByteArray &metodo,
                       int &resultCode, QByteArray &resposta)>
        QuandoReceberRespostaEndPoint;
    // May supply a stored token and expiry; both must be set for them to be used.
    std::function<void(QString &token, QDateTime &validade)> OnAntesAutenticar;
    // Gets the token after a normal authentication or a renewal, not after a supplied one.
    std::function<void(const QString &token, const QDateTime &validade)> OnDepoisAutenticar;

    // References valid for the connector's lifetime.
    TACBrPixEndPointLoc &epLoc() { return *m_epLoc; }
    TACBrPixEndPointCob &epCob() { return *m_epCob; }
    TACBrPixEndPointCobV &epCobV() { return *m_epCobV; }

    bool Autenticado() const { return m_autenticado; }
    // The values a log or an error text must never show.
    virtual QStringList Segredos() const;

    // The connector's operations, in the order of their slots.
    virtual QString ObterURLAmbiente(TACBrPixCDAmbiente ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QByteArray &metodo, const QString &url);
    virtual void ConfigurarAutenticacao(const QByteArray &metodo, const QString &endPoint);
    virtual void ConfigurarPathParameters(const QByteArray &metodo, const QString &endPoint);
    virtual void ConfigurarQueryParameters(const QByteArray &metodo, const QString &endPoint);
    virtual void ConfigurarBody(const QByteArray &metodo, const QString &endPoint, QByteArray &corpo);
    virtual void LimparHTTP();
    // Throws with no component, authenticates if needed, then empties the request fields.
    virtual void PrepararHTTP();
    virtual void AcessarEndPoint(const QByteArray &metodo, const QString &endPoint,
                                 int &resultCode, QByteArray &respostaHttp);
    virtual QString CalcularURLEndPoint(const QByteArray &metodo, const QString &endPoint);
    virtual QString CalcularEndPointPath(const QByteArray &metodo, const QString &endPoint);
    virtual QString ScopesToString(const QSet<TACBrPSPScope> &scopes);
    virtual void TransmitirHttp(const QByteArray &metodo, const QString &url, int &resultCode,
                                QByteArray &respostaHttp);
    virtual void TratarRetornoComErro(int resultCode, const QByteArray &respostaHttp,
                                      TACBrPIXProblema &problema);
    virtual void AtribuirErroHTTPProblema(TACBrPIXProblema &problema);
    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    // What the next request carries; LimparHTTP empties it.
    QList<QByteArray> Cabecalhos;
    QByteArray Corpo;
    QByteArray TipoConteudo;
    QStringList URLPathParams;
    QList<QPair<QString, QString>> URLQueryParams;
    QString Usuario;
    QString Senha;
    CredenciaisTls Tls;
    // The answer to the last request sent, after any redirects.
    const RespostaHttp &UltimaResposta() const { return m_resposta; }

protected:
    TPixCDLoc &Componente(); // "Componente ACBrPSP não atribuido" when none
    void Log(const QString &linha, int nivel);
    void GuardarToken(const QString &token, const QString &refresh, const QDateTime &validade);

    // Protected so bank connectors can read and send the token.
    QString m_token;
    QString m_refreshToken;
    QDateTime m_validadeToken;
    bool m_autenticado = false;

private:
    friend class TPixCDLoc;
    // Not owned.
    TPixCDLoc *m_componente = nullptr;
    QString m_chavePIX;
    // Copied from the component in ConfigurarProxy on each transmission.
    ProxyHttp m_proxy;
    int m_timeOut = 0;
    RespostaHttp m_resposta;
    // Owned; created in the constructor and never replaced.
    std::unique_ptr<TACBrPixEndPointLoc> m_epLoc;
    std::unique_ptr<TACBrPixEndPointCob> m_epCob;
    std::unique_ptr<TACBrPixEndPointCobV> m_epCobV;
};

// A connector that authenticates with a client id and secret and may present
// a client certificate: PFX, or certificate and private key, each as content
// or file (setting one clears the other).
class TACBrPSPCertificate : public TPixCDPSP
{
public:
    QString ClientID;
    QString ClientSecret;

    void SetCertificado(const QByteArray &pem) { m_tls.Certificado = pem; m_tls.ArqCertificado.clear(); }
    void SetArqCertificado(const QString &arq) { m_tls.ArqCertificado = arq; m_tls.Certificado.clear(); }
    void SetChavePrivada(const QByteArray &pem) { m_tls.ChavePrivada = pem; m_tls.ArqChavePrivada.clear(); }
    void SetArqChavePrivada(const QString &arq) { m_tls.ArqChavePrivada = arq; m_tls.ChavePrivada.clear(); }
    void SetPFX(const QByteArray &pfx) { m_tls.PFX = pfx; m_tls.ArqPFX.clear(); }
    void SetArqPFX(const QString &arq) { m_tls.ArqPFX = arq; m_tls.PFX.clear(); }
    // The password is left alone by the PFX setters and kept until set again.
    void SetSenhaPFX(const QByteArray &senha) { m_tls.SenhaPFX = senha; }
    const CredenciaisTls &Credenciais() const { return m_tls; }

    QStringList Segredos() const override;
    void ConfigurarHeaders(const QByteArray &metodo, const QString &url) override;

protected:
    // Each gets the URL so a subclass can decide per request whether to present the credential.
    virtual bool UsarPFX(const QString &url) const;
    virtual bool UsarCertificado(const QString &url) const;
    virtual bool UsarChavePrivada(const QString &url) const;
    // The configured credentials; Tls is only the per-request copy that ConfigurarHeaders fills
    // from these.
    CredenciaisTls m_tls;
};

} // namespace korva::pix
