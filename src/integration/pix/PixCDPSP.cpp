/*
 * Carries out the connector's request pipeline and the endpoint calls built on it. An endpoint's
 * Executar calls PrepararHTTP, which checks authentication and then empties the request fields. It
 * then sets the path, query and body and calls AcessarEndPoint, which runs the Configurar* slots,
 * builds the URL, lets the hooks alter it and calls TransmitirHttp to send the request and follow
 * redirects. Any status but the expected one goes through TratarRetornoComErro into the endpoint's
 * Problema. The connector and its TPixCDLoc point at each other, and SetACBrPixCD and the
 * destructor keep both pointers in step.
 */
#include "PixCDPSP.h"

#include "PixCDLoc.h"

#include <QUrl>

namespace korva::pix {

namespace {

// Only these four codes are followed; 308 or any other 3xx goes back to the caller as it came.
bool ehRedirecionamento(int codigo)
{
    return codigo == 301 || codigo == 302 || codigo == 303 || codigo == 307;
}

// Where a "Location:" header points, from the URL that answered it.
QString destinoRedirecionamento(const QString &atual, QString destino)
{
    const qsizetype pv = destino.indexOf(u';');
    if (pv >= 0)
        destino = destino.left(pv);
    destino = destino.trimmed();
    const QUrl base(atual);
    if (destino.startsWith(QStringLiteral("//")))
        return base.scheme() + u':' + destino;
    for (const char *esquema : {"http://", "https://", "ftp://"})
        if (destino.startsWith(QLatin1String(esquema), Qt::CaseInsensitive))
            return destino;
    if (destino.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return base.scheme() + QStringLiteral("://") + destino;
    return base.resolved(QUrl(destino)).toString();
}

bool mesmaOrigem(const QUrl &a, const QUrl &b)
{
    // Scheme and host compare without case; a URL with no explicit port counts as 443 on both
    // sides.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(443) == b.port(443);
}

bool cabecalhoDeCredencial(const QByteArray &linha)
{
    // The header name is what comes before the first colon, trimmed and lowercased, so both
    // "Authorization:Bearer …" and "X-Sandbox-Token: …" match.
    const QByteArray nome = linha.left(linha.indexOf(':')).trimmed().toLower();
    return nome == "authorization" || nome == "x-sandbox-token";
}

QString textoCabecalhos(const QList<QByteArray> &cabecalhos)
{
    QStringList r;
    for (const QByteArray &c : cabecalhos)
        r << QString::fromUtf8(c);
    // One raw header line per text line, for the log only.
    return r.join(QStringLiteral("\n"));
}

} // namespace

// ---- endpoints

bool TACBrPixEndPoint::Executar(const QByteArray &metodo, const QStringList &caminho,
                                const QByteArray &corpo,
                                const QList<QPair<QString, QString>> &consulta, int esperado,
                                QByteArray &resposta)
{
    // This must come first, because authentication inside PrepararHTTP may use these same request
    // fields, and LimparHTTP then empties them; path, query or body set before it would be lost.
    m_psp.PrepararHTTP();
    m_psp.URLPathParams = caminho;
    m_psp.URLQueryParams = consulta;
    m_psp.Corpo = corpo;
    // With no body, TipoConteudo stays empty after LimparHTTP, and TransmitirHttp then adds no
    // Content-Type.
    if (!corpo.isEmpty())
        m_psp.TipoConteudo = "application/json";
    int codigo = 0;
    m_psp.AcessarEndPoint(metodo, m_endPoint, codigo, resposta);
    // Only the exact expected code counts as success; a different 2xx is handled as an error.
    if (codigo == esperado)
        return true;
    // Problema is filled from the answer, and a 401 also marks the connector unauthenticated so
    // the next call authenticates again.
    m_psp.TratarRetornoComErro(codigo, resposta, Problema);
    return false;
}

void TACBrPixEndPoint::Log(const QString &operacao, const QString &argumento)
{
    // Logged only at NivelLog 2 or above, e.g. "CriarLocation( abc )"; with no component nothing
    // is written.
    if (TPixCDLoc *c = m_psp.ACBrPixCD(); c && c->NivelLog > 1)
        c->RegistrarLog(operacao + QStringLiteral("( ") + argumento + QStringLiteral(" )"), 2);
}

void TACBrPixEndPointLoc::Clear()
{
    LocationSolicitada.Clear();
    LocationCompleta.Clear();
    CopiaECola.clear();
    Problema.Clear();
}

bool TACBrPixEndPointLoc::CriarLocation(const QString &txId)
{
    Log(QStringLiteral("CriarLocation"), txId);
    // A code left from an earlier location must not stand for the new one.
    LocationCompleta.Clear();
    // CopiaECola is cleared here as well, so the check below makes a new code for this location
    // only.
    CopiaECola.clear();
    Problema.Clear();
    QByteArray corpo = LocationSolicitada.AsJSON();
    // An empty request object would send no charge type, so "cob" is sent by default.
    if (JsonVazio(corpo))
        corpo = "{\"tipoCob\" : \"cob\"}";
    QByteArray resposta;
    // POST to /loc with no path parameter; the txId argument goes to the log only.
    if (!Executar("POST", {}, corpo, {}, 201, resposta))
        return false;
    LocationCompleta.LerJSON(resposta);
    TPixCDLoc *c = m_psp.ACBrPixCD();
    // A code is made only when the receiver has a name and a city, since the BR Code carries both.
    if (CopiaECola.isEmpty() && c && !c->Recebedor.Nome().isEmpty()
        && !c->Recebedor.Cidade().isEmpty()) {
        // DispararExcecao has already logged the error before throwing, so the catch drops it and
        // CriarLocation still returns true.
        try {
            CopiaECola = c->GerarQRCodeDinamico(LocationCompleta.location, LocationCompleta.txId);
        } catch (const EACBrPixException &) {
            // Already logged; the location stands without its code.
        }
    }
    return true;
}

bool TACBrPixEndPointLoc::ConsultarLocation(const QString &idLocation)
{
    // A blank id returns false at once, with no request and with the earlier results left as they
    // were.
    if (idLocation.trimmed().isEmpty())
        return false;
    Log(QStringLiteral("ConsultarLocation"), idLocation);
    // Everything is cleared, LocationSolicitada included, before the GET.
    Clear();
    QByteArray resposta;
    // The trimmed id is one path segment, percent-encoded in CalcularURLEndPoint, e.g. GET
    // <base>/loc/123.
    if (!Executar("GET", {idLocation.trimmed()}, {}, {}, 200, resposta))
        return false;
    LocationCompleta.LerJSON(resposta);
    return true;
}

bool TACBrPixEndPoint::ExecutarCobranca(const QString &operacao, const QByteArray &metodo,
                                        const QString &txId, const QByteArray &corpo,
                                        int revisao, int esperado, TACBrPIXCobCompleta &completa)
{
    Log(operacao, txId);
    completa.Clear();
    Problema.Clear();
    QList<QPair<QString, QString>> consulta;
    // A negative revision sends no query; 0 still sends "revisao=0", and the Consultar methods
    // default to 0.
    if (revisao >= 0)
        consulta.append({QStringLiteral("revisao"), QString::number(revisao)});
    QByteArray resposta;
    // The txId is the only path segment, giving "<endpoint>/<txId>".
    if (!Executar(metodo, {txId}, corpo, consulta, esperado, resposta))
        return false;
    completa.LerJSON(resposta);
    return true;
}

bool TACBrPixEndPointCob::CriarCobrancaImediata(const QString &txId)
{
    // PUT with the caller's txId; only 201 counts as created.
    return ExecutarCobranca(QStringLiteral("CriarCobrancaImediata"), "PUT", txId,
                            CobSolicitada.AsJSON(), -1, 201, CobCompleta);
}

bool TACBrPixEndPointCob::ConsultarCobrancaImediata(const QString &txId, int revisao)
{
    // GET of one charge, expecting 200.
    return ExecutarCobranca(QStringLiteral("ConsultarCobrancaImediata"), "GET", txId, {}, revisao,
                            200, CobCompleta);
}

bool TACBrPixEndPointCobV::CriarCobranca(const QString &txId)
{
    return ExecutarCobranca(QStringLiteral("CriarCobranca"), "PUT", txId, CobVSolicitada.AsJSON(),
                            -1, 201, CobVCompleta);
}

bool TACBrPixEndPointCobV::RevisarCobranca(const QString &txId)
{
    // PATCH sends only CobVRevisada and expects 200; the answer replaces CobVCompleta.
    return ExecutarCobranca(QStringLiteral("RevisarCobranca"), "PATCH", txId,
                            CobVRevisada.AsJSON(), -1, 200, CobVCompleta);
}

bool TACBrPixEndPointCobV::ConsultarCobranca(const QString &txId, int revisao)
{
    return ExecutarCobranca(QStringLiteral("ConsultarCobranca"), "GET", txId, {}, revisao, 200,
                            CobVCompleta);
}

// ---- connector

TPixCDPSP::TPixCDPSP()
    : m_epLoc(std::make_unique<TACBrPixEndPointLoc>(*this)),
      m_epCob(std::make_unique<TACBrPixEndPointCob>(*this)),
      m_epCobV(std::make_unique<TACBrPixEndPointCobV>(*this))
{}

TPixCDPSP::~TPixCDPSP()
{
    // Clears the component's back pointer so it does not point at a destroyed connector.
    if (m_componente)
        m_componente->m_psp = nullptr;
}

// m_componente is set before SetPSP is called, so if SetPSP calls back here with the same
// component the equality check returns at once.
void TPixCDPSP::SetACBrPixCD(TPixCDLoc *componente)
{
    if (componente == m_componente)
        return;
    TPixCDLoc *antigo = m_componente;
    m_componente = componente;
    // The old component is detached only if it still points at this connector.
    if (antigo && antigo->m_psp == this)
        antigo->m_psp = nullptr;
    if (componente && componente->m_psp != this)
        componente->SetPSP(this);
}

void TPixCDPSP::SetChavePIX(const QString &chave)
{
    const QString c = chave.trimmed();
    // An empty key is stored without validation; on an invalid key the old key stays.
    if (!c.isEmpty()) {
        const QString erro = ValidarChave(c);
        if (!erro.isEmpty()) {
            // DispararExcecao never returns, so the direct throw below runs only when there is no
            // component to log through.
            if (m_componente)
                m_componente->DispararExcecao(EACBrPixException(erro));
            throw EACBrPixException(erro);
        }
    }
    m_chavePIX = c;
}

QStringList TPixCDPSP::Segredos() const
{
    // The base secrets are the two tokens; overrides append their own.
    return {m_token, m_refreshToken};
}

TPixCDLoc &TPixCDPSP::Componente()
{
    if (!m_componente)
        throw EACBrPixException(QStringLiteral("Componente ACBrPSP não atribuido"));
    return *m_componente;
}

// With no component the line is dropped.
void TPixCDPSP::Log(const QString &linha, int nivel)
{
    if (m_componente)
        m_componente->RegistrarLog(linha, nivel);
}

QString TPixCDPSP::ObterURLAmbiente(TACBrPixCDAmbiente)
{
    // The base has no URL for any environment and always raises; each bank connector overrides
    // this.
    Componente().DispararExcecao(EACBrPixException(
        QStringLiteral("Método %1 não implementado na Classe %2")
            .arg(QStringLiteral("ObterURLAmbiente"), QStringLiteral("TPixCDPSP"))));
}

void TPixCDPSP::ConfigurarHTTP()
{
    // Proxy and timeout are copied from the component on each transmission, so a change there
    // counts from the next request.
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy()
{
    m_proxy = Componente().Proxy;
}

void TPixCDPSP::ConfigurarTimeOut()
{
    m_timeOut = Componente().TimeOut;
}

void TPixCDPSP::ConfigurarHeaders(const QByteArray &, const QString &)
{
    // Appended after the authorization line, since ConfigurarAutenticacao runs earlier in
    // AcessarEndPoint.
    Cabecalhos << "Accept-Encoding: gzip, compress, deflate";
}

void TPixCDPSP::ConfigurarAutenticacao(const QByteArray &, const QString &)
{
    // Prepended, so the bearer line comes first; with no token no authorization header is sent.
    if (!m_token.isEmpty())
        Cabecalhos.prepend("Authorization:Bearer " + m_token.toUtf8());
}

// The empty slots leave the fields the endpoint set untouched; a bank connector overrides them to
// add its own.
void TPixCDPSP::ConfigurarPathParameters(const QByteArray &, const QString &) {}

void TPixCDPSP::ConfigurarQueryParameters(const QByteArray &, const QString &) {}

void TPixCDPSP::ConfigurarBody(const QByteArray &, const QString &, QByteArray &) {}

void TPixCDPSP::LimparHTTP()
{
    // Clears every per-request field, TLS included; ArqCA, proxy, timeout and the token are kept.
    Cabecalhos.clear();
    Corpo.clear();
    TipoConteudo.clear();
    URLPathParams.clear();
    URLQueryParams.clear();
    Usuario.clear();
    Senha.clear();
    Tls = {};
}

void TPixCDPSP::PrepararHTTP()
{
    // Authentication comes before LimparHTTP because a bank's Autenticar may fill these same
    // fields for its own token request, and they must not leak into the endpoint call.
    if (!m_componente)
        throw EACBrPixException(QStringLiteral("Componente ACBrPSP não atribuido"));
    VerificarAutenticacao();
    LimparHTTP();
}

void TPixCDPSP::AcessarEndPoint(const QByteArray &metodoPedido, const QString &endPoint,
                                int &resultCode, QByteArray &respostaHttp)
{
    // A copy, since the hook below may change the method.
    QByteArray metodo = metodoPedido;
    ConfigurarAutenticacao(metodo, endPoint);
    ConfigurarPathParameters(metodo, endPoint);
    ConfigurarQueryParameters(metodo, endPoint);
    ConfigurarBody(metodo, endPoint, Corpo);
    QString url = CalcularURLEndPoint(metodo, endPoint);
    // The hook may change URL, method and body; each change is logged, the body only at level 3.
    if (QuandoAcessarEndPoint) {
        const QString urlAntes = url;
        const QByteArray metodoAntes = metodo;
        const QByteArray corpoAntes = Corpo;
        QuandoAcessarEndPoint(endPoint, url, metodo, Corpo);
        if (url != urlAntes)
            Log(QStringLiteral("URL alterada por QuandoAcessarEndPoint: ") + url, 2);
        if (metodo != metodoAntes)
            Log(QStringLiteral("Método alterado por QuandoAcessarEndPoint: ") + QString::fromLatin1(metodo), 2);
        if (Corpo != corpoAntes)
            Log(QStringLiteral("Body alterado por QuandoAcessarEndPoint: ") + QString::fromUtf8(Corpo), 3);
    }
    TransmitirHttp(metodo, url, resultCode, respostaHttp);
    // This hook may rewrite the code and body before they are logged and before Executar compares
    // the code.
    if (QuandoReceberRespostaEndPoint)
        QuandoReceberRespostaEndPoint(endPoint, url, metodo, resultCode, respostaHttp);
    Log(QStringLiteral("  ResultCode: ") + QString::number(resultCode), 2);
    Log(QStringLiteral("  RespostaHTTP: ") + QString::fromUtf8(respostaHttp), 3);
}

QString TPixCDPSP::CalcularURLEndPoint(const QByteArray &metodo, const QString &endPoint)
{
    QString url = ObterURLAmbiente(Componente().Ambiente);
    while (url.endsWith(u'/'))
        url.chop(1);
    url += CalcularEndPointPath(metodo, endPoint);
    // Each parameter is fully percent-encoded, so a "/" inside a txId becomes "%2F" and stays one
    // segment.
    for (const QString &p : URLPathParams)
        url += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(p));
    QStringList consulta;
    for (const auto &[nome, valor] : URLQueryParams)
        consulta << QString::fromLatin1(QUrl::toPercentEncoding(nome)) + u'='
                        + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    if (!consulta.isEmpty())
        url += u'?' + consulta.join(u'&');
    return url;
}

QString TPixCDPSP::CalcularEndPointPath(const QByteArray &, const QString &endPoint)
{
    return endPoint;
}

QString TPixCDPSP::ScopesToString(const QSet<TACBrPSPScope> &scopes)
{
    QStringList r;
    // Output follows this table's order whatever the set's order: {scPixRead, scCobWrite} gives
    // "cob.write pix.read"; an empty set gives "".
    const std::pair<TACBrPSPScope, const char *> nomes[] = {
        {TACBrPSPScope::scCobWrite, "cob.write"},
        {TACBrPSPScope::scCobRead, "cob.read"},
        {TACBrPSPScope::scPixWrite, "pix.write"},
        {TACBrPSPScope::scPixRead, "pix.read"}};
    for (const auto &[s, nome] : nomes)
        if (scopes.contains(s))
            r << QString::fromLatin1(nome);
    return r.join(u' ');
}

void TPixCDPSP::TransmitirHttp(const QByteArray &metodoPedido, const QString &urlPedida,
                               int &resultCode, QByteArray &respostaHttp)
{
    // Throws before anything is sent when there is no component.
    TPixCDLoc &componente = Componente();
    QByteArray metodo = metodoPedido;
    QString url = urlPedida;
    // Configuration runs here, not in AcessarEndPoint, so a direct call such as a token request
    // also gets proxy, timeout, headers and TLS.
    ConfigurarHTTP();
    ConfigurarHeaders(metodo, url);
    // The hook sees the URL and method after the headers are set but before the request is built
    // from them.
    if (QuandoTransmitirHttp)
        QuandoTransmitirHttp(url, metodo);

    RequisicaoHttp req;
    req.Metodo = metodo;
    req.URL = url;
    req.Cabecalhos = Cabecalhos;
    // Content-Type is added to the request's copy only, not to Cabecalhos.
    if (!TipoConteudo.isEmpty())
        req.Cabecalhos << "Content-Type: " + TipoConteudo;
    req.Corpo = Corpo;
    req.Tls = Tls;
    req.ArqCA = ArqCA;
    req.Proxy = m_proxy;
    req.TimeOutMs = m_timeOut;

    Log(QStringLiteral("URL: ") + QString::fromLatin1(metodo) + u' ' + url, 4);
    Log(QStringLiteral("Req.Headers:\n") + textoCabecalhos(req.Cabecalhos), 3);
    if (!req.Corpo.isEmpty())
        Log(QStringLiteral("Req.Body:\n") + QString::fromUtf8(req.Corpo), 3);

    // The counter is checked after each answer, so at most 10 redirects are followed and the 11th
    // answer is returned as it came.
    for (int redirecionamentos = 0;; ++redirecionamentos) {
        m_resposta = EnviarHttp(req);
        // The socket error text becomes m_resposta.Texto, which AtribuirErroHTTPProblema uses as
        // the problem title.
        if (!m_resposta.Enviado) {
            Log(QStringLiteral("Erro de socket: ") + m_resposta.Erro, 4);
            m_resposta.Texto = m_resposta.Erro.toUtf8();
            break;
        }
        if (!ehRedirecionamento(m_resposta.Codigo) || redirecionamentos >= 10)
            break;
        const QByteArray local = m_resposta.Cabecalho("Location");
        // A redirect with no Location header is returned to the caller as it came.
        if (local.isEmpty())
            break;
        const QString novo = destinoRedirecionamento(req.URL, QString::fromUtf8(local));
        const QUrl de(req.URL);
        const QUrl para(novo);
        // Only https targets are followed; any other scheme is raised through the component, which
        // logs it.
        if (para.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
            componente.DispararExcecao(EACBrPixHttpException(
                QStringLiteral("Redirecionamento recusado: %1 para %2 (somente https)").arg(req.URL, novo)));
        // The Authorization and x-sandbox-token lines and the client TLS are removed for every
        // later hop, even if it comes back to the first origin.
        if (!mesmaOrigem(de, para)) {
            // Another server gets neither the token nor the client certificate.
            req.Cabecalhos.removeIf(cabecalhoDeCredencial);
            req.Tls = {};
            Log(QStringLiteral("Redirecionado para outra origem, sem credenciais: ") + novo, 2);
        } else {
            Log(QStringLiteral("Redirecionado para: ") + novo, 4);
        }
        // 303 always becomes a GET without body; 301 and 302 do so only for POST; 307 keeps method
        // and body.
        if (m_resposta.Codigo == 303
            || ((m_resposta.Codigo == 301 || m_resposta.Codigo == 302) && req.Metodo == "POST")) {
            req.Metodo = "GET";
            req.Corpo.clear();
        }
        req.URL = novo;
    }
    // Results come from the last answer, and the hook gets the final URL and method.
    resultCode = m_resposta.Codigo;
    respostaHttp = m_resposta.Corpo;
    Log(QStringLiteral("Resp.Headers:\n") + textoCabecalhos(m_resposta.Cabecalhos), 4);
    if (QuandoReceberRespostaHttp)
        QuandoReceberRespostaHttp(req.URL, req.Metodo, resultCode, respostaHttp);
}

void TPixCDPSP::TratarRetornoComErro(int resultCode, const QByteArray &respostaHttp,
                                     TACBrPIXProblema &problema)
{
    // Resetting m_autenticado makes the next PrepararHTTP authenticate again.
    if (resultCode == 401)
        m_autenticado = false;
    problema.Clear();
    if (!respostaHttp.trimmed().isEmpty())
        problema.LerJSON(respostaHttp);
    // When the body gives no detail, the gaps are filled from the raw HTTP answer.
    if (problema.detail.trimmed().isEmpty())
        AtribuirErroHTTPProblema(problema);
}

void TPixCDPSP::AtribuirErroHTTPProblema(TACBrPIXProblema &problema)
{
    // Only empty fields are filled: status from the code, title from the response text, detail
    // from the raw body; secrets are then hidden in title and detail.
    if (problema.status == 0)
        problema.status = m_resposta.Codigo;
    if (problema.title.isEmpty())
        problema.title = QString::fromUtf8(m_resposta.Texto);
    if (problema.detail.isEmpty())
        problema.detail = QString::fromUtf8(m_resposta.Corpo);
    if (m_componente) {
        problema.title = m_componente->OcultarSegredos(problema.title);
        problema.detail = m_componente->OcultarSegredos(problema.detail);
    }
}

void TPixCDPSP::Clear()
{
    // Clears request fields and token state; the PIX key, endpoints and component link are kept.
    LimparHTTP();
    m_token.clear();
    m_refreshToken.clear();
    m_validadeToken = {};
    m_autenticado = false;
}

void TPixCDPSP::Autenticar()
{
    // The base only marks itself authenticated and gets no token; bank connectors override it with
    // a real request.
    m_autenticado = true;
}

void TPixCDPSP::VerificarValidadeToken()
{
    // Only a valid expiry that has passed leads to renewal; with no expiry set the token is never
    // renewed here.
    if (m_validadeToken.isValid() && QDateTime::currentDateTime() > m_validadeToken)
        RenovarToken();
}

void TPixCDPSP::RenovarToken()
{
    // Renewal is a full authentication, and OnDepoisAutenticar gets the new token and expiry.
    Autenticar();
    if (OnDepoisAutenticar)
        OnDepoisAutenticar(m_token, m_validadeToken);
}

void TPixCDPSP::VerificarAutenticacao()
{
    if (!m_autenticado) {
        bool manual = false;
        if (OnAntesAutenticar) {
            QString token;
            QDateTime validade;
            OnAntesAutenticar(token, validade);
            // A supplied token is used only with a valid expiry as well; otherwise the normal
            // authentication runs.
            if (!token.isEmpty() && validade.isValid()) {
                GuardarToken(token, {}, validade);
                manual = true;
                Log(QStringLiteral("Efetuada autenticação manual"), 2);
            }
        }
        if (!manual) {
            Autenticar();
            if (OnDepoisAutenticar)
                OnDepoisAutenticar(m_token, m_validadeToken);
        }
    }
    // Runs after authentication too, so a supplied token that has already expired is renewed at
    // once.
    VerificarValidadeToken();
}

void TPixCDPSP::GuardarToken(const QString &token, const QString &refresh, const QDateTime &validade)
{
    m_token = token;
    m_refreshToken = refresh;
    m_validadeToken = validade;
    // Storing a token counts as authenticated, whoever supplied it.
    m_autenticado = true;
}

// ---- certificate connector

QStringList TACBrPSPCertificate::Segredos() const
{
    QStringList r = TPixCDPSP::Segredos();
    // The client secret is listed raw and percent-encoded, as it appears in a form-encoded token
    // body; key and certificate PEM are trimmed.
    r << ClientSecret << QString::fromLatin1(QUrl::toPercentEncoding(ClientSecret))
      << QString::fromUtf8(m_tls.SenhaPFX) << QString::fromUtf8(m_tls.ChavePrivada).trimmed()
      << QString::fromUtf8(m_tls.Certificado).trimmed();
    return r;
}

bool TACBrPSPCertificate::UsarPFX(const QString &) const
{
    // Either the content or a file name counts.
    return !m_tls.PFX.isEmpty() || !m_tls.ArqPFX.isEmpty();
}

bool TACBrPSPCertificate::UsarCertificado(const QString &) const
{
    return !m_tls.Certificado.isEmpty() || !m_tls.ArqCertificado.isEmpty();
}

bool TACBrPSPCertificate::UsarChavePrivada(const QString &) const
{
    return !m_tls.ChavePrivada.isEmpty() || !m_tls.ArqChavePrivada.isEmpty();
}

void TACBrPSPCertificate::ConfigurarHeaders(const QByteArray &metodo, const QString &url)
{
    TPixCDPSP::ConfigurarHeaders(metodo, url);
    // Tls is rebuilt on each call, so credentials left from an earlier request do not carry over;
    // when a PFX is used, certificate and key are not set.
    Tls = {};
    if (UsarPFX(url)) {
        Tls.PFX = m_tls.PFX;
        Tls.ArqPFX = m_tls.ArqPFX;
        Tls.SenhaPFX = m_tls.SenhaPFX;
        return;
    }
    if (UsarCertificado(url)) {
        Tls.Certificado = m_tls.Certificado;
        Tls.ArqCertificado = m_tls.ArqCertificado;
    }
    if (UsarChavePrivada(url)) {
        Tls.ChavePrivada = m_tls.ChavePrivada;
        Tls.ArqChavePrivada = m_tls.ArqChavePrivada;
    }
}

} // namespace korva::pix
