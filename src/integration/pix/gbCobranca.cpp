/*
 * TgbTitulo turns its TEmissaoQrCode settings into the TConfiguracaoPix and TCobranca records the
 * charge layer takes, calls one charge-layer procedure per operation, and copies the QR data it
 * returns into m_qrCode, which each operation hands back by reference. Every operation clears
 * m_mensagem first, and none reaches the bank unless Gerar is 1. Making a due-date charge while a
 * TXID is set goes through resolverCobrancaAnterior, which reads the old charge at the bank and
 * throws rather than leave a paid, active or unreadable one beside a new one. The two queries
 * snapshot the title in a Retrato and put it back, with a log line, on any reported failure or
 * std::exception.
 */
#include "gbCobranca.h"

#include "PixErros.h"

namespace korva::pix {

namespace {

// Both removal statuses count as gone, so a new charge may follow either one.
bool removida(TACBrPIXStatusCobranca s)
{
    return s == TACBrPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR
           || s == TACBrPIXStatusCobranca::stcREMOVIDA_PELO_PSP;
}

// What a query that swallows its errors keeps: the title as it was.
struct Retrato
{
    // The references must stay declared before txId and antes: those two are copied from them at
    // construction, in declaration order.
    TEmissaoQrCode &emissao;
    TQrCodePIX &qr;
    QString txId = emissao.TXID;
    TQrCodePIX antes = qr;
    // Only TXID and the QR data are put back, because they are the only title fields the queries
    // change.
    void restaurar(const QString &operacao, const QString &motivo)
    {
        RegistrarLogPix(operacao + QStringLiteral(": ") + motivo);
        emissao.TXID = txId;
        qr = antes;
    }
};

} // namespace

// All three objects exist from the start, so a caller may dereference them even when a query
// returns early.
TConsultaImediata::TConsultaImediata()
    : QrCodePIX(std::make_unique<TQrCodePIX>()),
      CobCompleta(std::make_unique<TACBrPIXCobCompleta>()),
      DadosPagamento(std::make_unique<TPagamentoPix>())
{}

TConsultaImediata::~TConsultaImediata() = default;

// The initialiser is positional and must follow TConfiguracaoPix's field order exactly.
TConfiguracaoPix TgbTitulo::configuracao() const
{
    const TEmissaoQrCode &e = m_emissao;
    return {e.ChavePIX,   e.RecebedorNome, e.RecebedorCEP, e.RecebedorCidade,
            e.RecebedorUF, e.Ambiente,      e.TimeOut,      e.CodigoBanco,
            e.ClientID,   e.ClientSecret,  e.ArqChavePrivada, e.ArqCertificado};
}

// Positional as well: TXID, idLocation and Location fill QR_TXID, QR_IDLOCATION and QR_LOCATION.
TCobranca TgbTitulo::cobranca() const
{
    const TEmissaoQrCode &e = m_emissao;
    return {e.CompradorDocumento, e.CompradorNome,     e.Vencimento,      e.DiasPagarAposVenc,
            e.ValorOriginal,      e.MultaModaliade,    e.MultaValorPerc,  e.JurosModaliade,
            e.JurosValorPerc,     e.DescontoModaliade, e.DescontoValorPerc, e.TempoExpiracao,
            e.AlterarValor,       e.TXID,              e.idLocation,      e.Location};
}

// Every field is overwritten, empty ones included.
void TgbTitulo::copiar(const TDadosQrCode &d)
{
    m_qrCode.idLocation = d.idLocation;
    m_qrCode.Location = d.Location;
    m_qrCode.QrCode = d.QrCode;
    m_qrCode.IdTX = d.IdTX;
}

TQrCodePIX &TgbTitulo::GerarCobrancaImediataPix()
{
    m_mensagem.clear();
    if (m_emissao.Gerar != 1) {
        m_qrCode.Clear();
        return m_qrCode;
    }
    const TConfiguracaoPix config = configuracao();
    const TCobranca cob = cobranca(); // keeps the previous id in QR_TXID
    m_qrCode.QrCode.clear();
    // Cleared after cob is built, so the bank call still gets the old id while the title forgets
    // it.
    m_emissao.TXID.clear();
    copiar(GerarQrCodeCobrancaImediata(config, cob));
    return m_qrCode;
}

// recusar always throws, so no line after a call to it runs.
void TgbTitulo::resolverCobrancaAnterior()
{
    const TConfiguracaoPix config = configuracao();
    const TCobranca cob = cobranca();
    const QString txId = m_emissao.TXID;
    const auto recusar = [&](const QString &motivo) {
        m_mensagem = QStringLiteral("Cobrança anterior %1: %2; nenhuma nova cobrança foi criada")
                         .arg(txId, motivo);
        RegistrarLogPix(m_mensagem);
        throw EACBrPixException(m_mensagem);
    };
    TSituacaoCobranca s = ConsultarSituacaoCobrancaVencimento(config, cob);
    if (!s.Servido)
        return;
    if (!s.Lida) {
        // A charge the bank does not know is treated as gone, and a new one may be made.
        if (s.CodigoHttp == 404) {
            m_mensagem = QStringLiteral("Cobrança anterior %1 não existe no banco").arg(txId);
            RegistrarLogPix(m_mensagem);
            return;
        }
        recusar(QStringLiteral("não foi possível ler sua situação (%1)").arg(s.Falha));
    }
    if (removida(s.Status)) {
        m_mensagem = QStringLiteral("Cobrança anterior %1 já estava removida").arg(txId);
    } else if (s.Status == TACBrPIXStatusCobranca::stcCONCLUIDA) {
        recusar(QStringLiteral("já foi paga"));
    } else if (s.Status == TACBrPIXStatusCobranca::stcATIVA) {
        QString falha;
        bool cancelada = false;
        // A thrown failure is turned into falha so that the re-read below still runs.
        try {
            cancelada = CancelarCobrancaVencimento(config, cob, &falha);
        } catch (const EACBrPixException &e) {
            falha = e.mensagem();
        }
        if (!cancelada) {
            // The removal may have been done with its answer lost: the bank says.
            s = ConsultarSituacaoCobrancaVencimento(config, cob);
            // If the first answer was lost after the bank removed the charge, the re-read shows it
            // as removed and the code goes on.
            if (!s.Lida || !removida(s.Status))
                recusar(QStringLiteral("continua ativa, a remoção falhou (%1)").arg(falha));
        }
        m_mensagem = QStringLiteral("Cobrança anterior %1 removida").arg(txId);
    } else {
        recusar(QStringLiteral("situação desconhecida"));
    }
    // The not-served return logs nothing, and the 404 return has already logged its own line.
    RegistrarLogPix(m_mensagem);
}

TQrCodePIX &TgbTitulo::GerarCobrancaPix()
{
    m_mensagem.clear();
    if (m_emissao.Gerar != 1) {
        m_qrCode.Clear();
        return m_qrCode;
    }
    // If this throws, TXID keeps the old id and no new charge is made.
    if (!m_emissao.TXID.isEmpty())
        resolverCobrancaAnterior();
    // Unlike the immediate charge, TXID is cleared before cobranca(), so QR_TXID reaches the bank
    // empty.
    m_emissao.TXID.clear();
    copiar(GerarQrCodeCobrancaVencimento(configuracao(), cobranca()));
    return m_qrCode;
}

TQrCodePIX &TgbTitulo::GerarLocationPix()
{
    m_mensagem.clear();
    if (m_emissao.Gerar != 1) {
        m_qrCode.Clear();
        return m_qrCode;
    }
    // The current TXID is kept; with TXID "abc" and an answer without IdTX, IdTX stays "abc".
    m_qrCode.IdTX = m_emissao.TXID;
    if (!m_emissao.idLocation.trimmed().isEmpty()) {
        const TDadosQrCode d = MontarQrCodeLocation(configuracao(), cobranca());
        const QString idTx = m_qrCode.IdTX;
        copiar(d);
        if (d.IdTX.isEmpty())
            m_qrCode.IdTX = idTx;
        return m_qrCode;
    }
    // With no location yet, a new one is generated under an empty TXID.
    m_emissao.TXID.clear();
    copiar(GerarQrCodeLocation(configuracao(), cobranca()));
    return m_qrCode;
}

TQrCodePIX &TgbTitulo::ConsultarLocation()
{
    m_mensagem.clear();
    if (m_emissao.Gerar != 1)
        return m_qrCode;
    Retrato retrato{m_emissao, m_qrCode};
    try {
        bool ok = false;
        // " 42 " gives 42; an empty value, "x" or "0" returns without a call and without a log
        // line.
        const qlonglong id = m_emissao.idLocation.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            return m_qrCode;
        // Cleared so that cobranca() sends no TXID; the Retrato restores it on failure.
        m_emissao.TXID.clear();
        QString falha;
        const TDadosQrCode d = ConsultarQrCodeLocation(configuracao(), cobranca(), &falha);
        if (!falha.isEmpty()) {
            retrato.restaurar(QStringLiteral("ConsultarLocation"), falha);
            return m_qrCode;
        }
        copiar(d);
    } catch (const std::exception &e) {
        retrato.restaurar(QStringLiteral("ConsultarLocation"), QString::fromUtf8(e.what()));
    }
    return m_qrCode;
}

std::unique_ptr<TConsultaImediata> TgbTitulo::ConsultarCobrancaImediataTXId()
{
    m_mensagem.clear();
    auto r = std::make_unique<TConsultaImediata>();
    if (m_emissao.Gerar != 1)
        return r;
    Retrato retrato{m_emissao, m_qrCode};
    const QString operacao = QStringLiteral("ConsultarCobrancaImediataTXId");
    try {
        bool ok = false;
        // An empty idLocation also fails to parse, so it is logged here, unlike in
        // ConsultarLocation.
        const qlonglong id = m_emissao.idLocation.trimmed().toLongLong(&ok);
        if (!ok) {
            retrato.restaurar(operacao, QStringLiteral("idLocation não numérico: %1").arg(m_emissao.idLocation));
            return r;
        }
        m_qrCode.QrCode.clear();
        // An id of 0 or less skips the location query, and the payment lookup below uses the IdTX
        // already held.
        if (id > 0) {
            m_emissao.TXID.clear();
            QString falha;
            const TDadosQrCode d = ConsultarQrCodeLocation(configuracao(), cobranca(), &falha);
            if (!falha.isEmpty()) {
                retrato.restaurar(operacao, falha);
                return r;
            }
            copiar(d);
        }
        *r->QrCodePIX = m_qrCode;
        r->ConsultaJson = m_qrCode.IdTX;
        // The payment is looked up only when there is a txid, which is placed in TXID so that
        // cobranca() carries it; on success TXID keeps it.
        if (!m_qrCode.IdTX.isEmpty()) {
            m_emissao.TXID = m_qrCode.IdTX;
            QString falha;
            TACBrPIXCobCompleta cob;
            const TDadosPagamento p =
                ConsultarPagamentoCobrancaImediata(configuracao(), cobranca(), &cob, &falha);
            if (!falha.isEmpty()) {
                retrato.restaurar(operacao, falha);
                return r;
            }
            r->RetornoJson = QString::fromUtf8(p.Retorno);
            *r->DadosPagamento = {p.endToEndId, p.Valor, p.DataHora, p.Status, p.Retorno};
            *r->CobCompleta = cob;
        }
    } catch (const std::exception &e) {
        retrato.restaurar(operacao, QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace korva::pix
