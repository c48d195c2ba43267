/*
 * Carries out each PIX procedure (immediate charge, due-date charge, payment location, lookups and
 * cancellation) through a short-lived Sessao. Sessao runs preparar, which sets the log and
 * receiver on a TPixCDLoc and connects the TPixCDPSPItau connector only for bank 341. Every
 * procedure returns early, with empty data or false, when the bank is not served. Bank failures
 * are reported by turning the endpoint's Problema into text in the caller's optional falha string.
 * Where the bank sends no copy-and-paste code, the QR text is generated locally from the location.
 */
#include "UPixLocation.h"

#include "PixCDLoc.h"
#include "PixCDPSPItau.h"
#include "session/settings.h"

#include <QUuid>

#include <memory>

namespace korva::pix {

namespace {

constexpr double kBancoServido = 341;

// The log the installation asks for.
void configurarLog(TPixCDLoc &componente)
{
    // The log file is taken exactly as set; an empty setting stores an empty path.
    componente.ArqLOG = korva::Settings::value(QStringLiteral("KORVA_PIX_LOG")).trimmed();
    bool ok = false;
    const int nivel = korva::Settings::value(QStringLiteral("KORVA_PIX_LOG_LEVEL")).trimmed().toInt(&ok);
    // A non-numeric level, or one outside 0..255, leaves the component's default level in place.
    if (ok && nivel >= 0 && nivel <= 255)
        componente.NivelLog = std::uint8_t(nivel);
}

bool preparar(TPixCDLoc &componente, TPixCDPSPItau &psp, const TConfiguracaoPix &c)
{
    configurarLog(componente);
    componente.Recebedor.SetNome(c.RecebedorNome);
    componente.Recebedor.SetCEP(c.RecebedorCEP);
    componente.Recebedor.SetCidade(c.RecebedorCidade);
    componente.Recebedor.SetUF(c.RecebedorUF);
    bool servido = false;
    // Only bank 341 gets the connector and its credentials; for any other code the component has
    // no PSP and the result is false.
    if (c.CodigoBanco == kBancoServido) {
        componente.SetPSP(&psp);
        psp.SetChavePIX(c.ChavePIX);
        psp.ClientID = c.ClientID;
        psp.ClientSecret = c.ClientSecret;
        psp.SetArqChavePrivada(c.ArqChavePrivada);
        psp.SetArqCertificado(c.ArqCertificado);
        servido = true;
    }
    // Ambiente 1 is production and 2 pre-production; any other value, including 0, selects the
    // test environment.
    componente.Ambiente = c.Ambiente == 1   ? TACBrPixCDAmbiente::ambProducao
                          : c.Ambiente == 2 ? TACBrPixCDAmbiente::ambPreProducao
                                            : TACBrPixCDAmbiente::ambTeste;
    // A time-out of 0 would let a bank that stops answering hold the caller
    // for ever: the component's own limit stays then.
    if (c.TimeOut > 0)
        componente.TimeOut = c.TimeOut;
    return servido;
}

// One procedure's component and connector, freed when it returns.
struct Sessao
{
    // The component keeps a pointer to psp after SetPSP, so both are owned together and live until
    // the procedure returns.
    TPixCDLoc componente;
    TPixCDPSPItau psp;
    bool servido = false;
    explicit Sessao(const TConfiguracaoPix &c) { servido = preparar(componente, psp, c); }
};

QString novoTxId()
{
    // Id128 gives 32 hexadecimal digits with no braces or hyphens.
    return QUuid::createUuid().toString(QUuid::Id128);
}

void preencherDevedor(TACBrPIXDevedor &devedor, const TCobranca &c, TPixCDLoc &componente)
{
    const QString nome = c.CompradorNome.trimmed();
    // Without a name no debtor is sent, because an empty debtor is left out of the body.
    if (nome.isEmpty())
        return;
    devedor.nome = nome;
    QString documento;
    // Only digits are kept, so "123.456.789-09" becomes 11 digits and is sent as a CPF, while a
    // 14-digit document goes as a CNPJ.
    for (const QChar ch : c.CompradorDocumento)
        if (ch >= u'0' && ch <= u'9')
            documento += ch;
    if (documento.isEmpty())
        componente.DispararExcecao(EACBrPixException(
            QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ")));
    if (documento.size() < 12)
        devedor.cpf = documento;
    else
        devedor.cnpj = documento;
}

QString textoProblema(const TACBrPIXProblema &p)
{
    // For example, status 400 with a title and a detail gives "400 Title Detail"; trimming removes
    // the trailing spaces when the texts are empty.
    return QStringLiteral("%1 %2 %3").arg(p.status).arg(p.title, p.detail).trimmed();
}

void anotar(QString *falha, const TACBrPIXProblema &p)
{
    if (falha)
        *falha = textoProblema(p);
}

// The QR data of a charge the bank just returned.
TDadosQrCode dadosDaCobranca(TPixCDLoc &componente, const TACBrPIXCobCompleta &cob,
                             const QString &txId)
{
    TDadosQrCode r;
    // The location inside loc is preferred, with the top-level location as fallback.
    const QString location = cob.loc.location.isEmpty() ? cob.location : cob.loc.location;
    r.QrCode = cob.pixCopiaECola.trimmed();
    if (r.QrCode.isEmpty())
        r.QrCode = componente.GerarQRCodeDinamico(location);
    r.idLocation = QString::number(cob.loc.id);
    r.Location = location;
    r.IdTX = txId;
    return r;
}

TDadosQrCode dadosDaLocation(const TACBrPIXLocCompleta &loc, const QString &qrCode)
{
    return {QString::number(loc.id), loc.location, qrCode, loc.txId};
}

} // namespace

// PrepararPixCD and PrepararPixLoc behave the same: both fill the caller's objects and return
// whether bank 341 serves them.
bool PrepararPixCD(TPixCDLoc &componente, TPixCDPSPItau &psp, const TConfiguracaoPix &config)
{
    return preparar(componente, psp, config);
}

bool PrepararPixLoc(TPixCDLoc &componente, TPixCDPSPItau &psp, const TConfiguracaoPix &config)
{
    return preparar(componente, psp, config);
}

TDadosQrCode GerarQrCodeCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &c,
                                         QString *falha)
{
    Sessao s(config);
    if (!s.servido)
        return {};
    TACBrPixEndPointCob &ep = s.psp.epCob();
    ep.CobSolicitada.Clear();
    // The request is filled before the lookup below, so it is ready if a new charge has to be
    // created.
    ep.CobSolicitada.chave = s.psp.ChavePIX();
    ep.CobSolicitada.expiracao = c.TempoExpiracao;
    preencherDevedor(ep.CobSolicitada.devedor, c, s.componente);
    ep.CobSolicitada.original = ValorParaFixo(c.ValorOriginal);
    ep.CobSolicitada.modalidadeAlteracao = c.AlterarValor ? 1 : 0;

    TDadosQrCode r;
    // An existing charge that is still ATIVA is reused by rebuilding its code from the stored
    // location; if that gives no code, a new charge is created with a fresh txid.
    if (!c.QR_TXID.isEmpty() && ep.ConsultarCobrancaImediata(c.QR_TXID, 0)
        && ep.CobCompleta.status == TACBrPIXStatusCobranca::stcATIVA)
        r = RecuperarQrCodeCobranca(config, c);
    if (!r.QrCode.isEmpty())
        return r;
    const QString txId = novoTxId();
    if (!ep.CriarCobrancaImediata(txId)) {
        anotar(falha, ep.Problema);
        return {};
    }
    return dadosDaCobranca(s.componente, ep.CobCompleta, txId);
}

TDadosQrCode RecuperarQrCodeCobranca(const TConfiguracaoPix &config, const TCobranca &c)
{
    // Needs both the txid and the location; the returned data echoes the stored identifiers even
    // when the code could not be built.
    if (c.QR_TXID.isEmpty() || c.QR_LOCATION.isEmpty())
        return {};
    TDadosQrCode r{c.QR_IDLOCATION, c.QR_LOCATION, {}, c.QR_TXID};
    try {
        Sessao s(config);
        r.QrCode = s.componente.GerarQRCodeDinamico(c.QR_LOCATION, c.QR_TXID);
    } catch (const EACBrPixException &) {
        // Logged where it was raised; the code stays empty.
    }
    return r;
}

TDadosQrCode GerarQrCodeCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &c,
                                           QString *falha)
{
    Sessao s(config);
    if (!s.servido)
        return {};
    TACBrPixEndPointCobV &ep = s.psp.epCobV();
    TACBrPIXCobVSolicitada &v = ep.CobVSolicitada;
    v.Clear();
    v.chave = s.psp.ChavePIX();
    v.dataDeVencimento = c.Vencimento;
    v.validadeAposVencimento = c.DiasPagarAposVenc;
    preencherDevedor(v.devedor, c, s.componente);
    v.original = ValorParaFixo(c.ValorOriginal);
    v.multa = {c.MultaModaliade, ValorParaFixo(c.MultaValorPerc)};
    v.juros = {c.JurosModaliade, ValorParaFixo(c.JurosValorPerc)};
    v.descontoModalidade = c.DescontoModaliade;
    // Modalities 1 and 2 send a single fixed-date discount on the due date, e.g. 5.00 becomes one
    // entry with 50000; other modalities send the value as valorPerc, and modality 0 sends no
    // discount at all.
    if (c.DescontoModaliade == 1 || c.DescontoModaliade == 2)
        v.descontoDataFixa.append({c.Vencimento, ValorParaFixo(c.DescontoValorPerc)});
    else
        v.descontoValorPerc = ValorParaFixo(c.DescontoValorPerc);

    const QString txId = novoTxId();
    if (!ep.CriarCobranca(txId)) {
        anotar(falha, ep.Problema);
        return {};
    }
    return dadosDaCobranca(s.componente, ep.CobVCompleta, txId);
}

bool CancelarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &c, QString *falha)
{
    // An empty txid returns false without opening a session or setting falha.
    if (c.QR_TXID.isEmpty())
        return false;
    Sessao s(config);
    if (!s.servido)
        return false;
    TACBrPixEndPointCobV &ep = s.psp.epCobV();
    ep.CobVRevisada.Clear();
    // The revision carries only the new status, which removes the charge on the receiver's behalf.
    ep.CobVRevisada.status = TACBrPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    const bool ok = ep.RevisarCobranca(c.QR_TXID);
    if (!ok)
        anotar(falha, ep.Problema);
    return ok;
}

TSituacaoCobranca ConsultarSituacaoCobrancaVencimento(const TConfiguracaoPix &config,
                                                      const TCobranca &c)
{
    TSituacaoCobranca r;
    Sessao s(config);
    // Servido is reported even when the lookup cannot run, so callers can tell an unserved bank
    // from a failed query.
    r.Servido = s.servido;
    if (!s.servido || c.QR_TXID.isEmpty())
        return r;
    TACBrPixEndPointCobV &ep = s.psp.epCobV();
    r.Lida = ep.ConsultarCobranca(c.QR_TXID, 0);
    // Read right after the query, so it is the HTTP code of this lookup whether or not it
    // succeeded.
    r.CodigoHttp = s.psp.UltimaResposta().Codigo;
    if (r.Lida)
        r.Status = ep.CobVCompleta.status;
    else
        r.Falha = textoProblema(ep.Problema);
    return r;
}

TDadosPagamento ConsultarPagamentoCobrancaImediata(const TConfiguracaoPix &config,
                                                   const TCobranca &c,
                                                   TACBrPIXCobCompleta *cobCompleta, QString *falha)
{
    TDadosPagamento p;
    if (c.QR_TXID.isEmpty())
        return p;
    Sessao s(config);
    if (!s.servido)
        return p;
    TACBrPixEndPointCob &ep = s.psp.epCob();
    if (!ep.ConsultarCobrancaImediata(c.QR_TXID, 0)) {
        anotar(falha, ep.Problema);
        return p;
    }
    const TACBrPIXCobCompleta &cob = ep.CobCompleta;
    p.Status = cob.status;
    p.Retorno = cob.json;
    if (cob.status == TACBrPIXStatusCobranca::stcCONCLUIDA && !cob.pix.isEmpty()) {
        // Converts fixed point back to currency, e.g. 1234500 gives 123.45; only the first payment
        // of a concluded charge is used.
        p.Valor = double(cob.pix.first().valor) / 10000.0;
        p.endToEndId = cob.pix.first().endToEndId;
        p.DataHora = cob.pix.first().horario;
    }
    if (cobCompleta)
        *cobCompleta = cob;
    return p;
}

TDadosQrCode GerarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &, QString *falha)
{
    Sessao s(config);
    if (!s.servido)
        return {};
    TACBrPixEndPointLoc &ep = s.psp.epLoc();
    // An empty request produces the body "{}", since tipoCob is written only when set.
    ep.LocationSolicitada.Clear();
    if (!ep.CriarLocation()) {
        anotar(falha, ep.Problema);
        return {};
    }
    // The bank's copy-and-paste text is preferred; the code is generated from the location only
    // when that text is empty.
    QString qr = ep.CopiaECola.trimmed();
    if (qr.isEmpty())
        qr = s.componente.GerarQRCodeDinamico(ep.LocationCompleta.location);
    return dadosDaLocation(ep.LocationCompleta, qr);
}

TDadosQrCode ConsultarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &c,
                                     QString *falha)
{
    Sessao s(config);
    if (!s.servido)
        return {};
    TACBrPixEndPointLoc &ep = s.psp.epLoc();
    if (!ep.ConsultarLocation(c.QR_IDLOCATION)) {
        anotar(falha, ep.Problema);
        if (falha && falha->isEmpty())
            *falha = QStringLiteral("Location não informada");
        return {};
    }
    return dadosDaLocation(ep.LocationCompleta,
                           s.componente.GerarQRCodeDinamico(ep.LocationCompleta.location));
}

TDadosQrCode MontarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &c)
{
    if (c.QR_IDLOCATION.isEmpty() || c.QR_LOCATION.isEmpty())
        return {};
    // Builds the code locally, with no connector and no bank call; only the receiver's name, city
    // and CEP are set here.
    TPixCDLoc componente;
    configurarLog(componente);
    componente.Recebedor.SetNome(config.RecebedorNome);
    componente.Recebedor.SetCidade(config.RecebedorCidade);
    componente.Recebedor.SetCEP(config.RecebedorCEP);
    return {c.QR_IDLOCATION, c.QR_LOCATION, componente.GerarQRCodeDinamico(c.QR_LOCATION, c.QR_TXID),
            c.QR_TXID};
}

void RegistrarLogPix(const QString &linha, int nivel)
{
    // A fresh component is set up for each line, so the current log settings are read on every
    // call.
    TPixCDLoc componente;
    configurarLog(componente);
    componente.RegistrarLog(linha, nivel);
}

} // namespace korva::pix
