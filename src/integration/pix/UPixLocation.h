#pragma once

// The charge layer: plain procedures over four records that create their own
// component and connector for the receiving bank, call its PIX API and hand
// back the QR data. Only bank 341 is served; any other gives empty data and
// makes no call.

#include "PixSchemas.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace korva::pix {

class TPixCDLoc;
class TPixCDPSPItau;

struct TConfiguracaoPix
{
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    int Ambiente = 0;   // 0 test, 1 production, 2 pre-production
    int TimeOut = 0;    // ms
    double CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;
    QString ArqChavePrivada;
    QString ArqCertificado;
};

struct TCobranca
{
    QString CompradorDocumento;
    QString CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    QString QR_TXID;
    QString QR_IDLOCATION;
    QString QR_LOCATION;
};

struct TDadosQrCode
{
    QString idLocation;
    QString Location;
    QString QrCode;
    QString IdTX;
};

struct TDadosPagamento
{
    QString endToEndId;
    double Valor = 0;
    QDateTime DataHora;
    TACBrPIXStatusCobranca Status = TACBrPIXStatusCobranca::stcNENHUM;
    QByteArray Retorno;
};

// Configure the component with the bank connector; true when the bank is served.
bool PrepararPixCD(TPixCDLoc &componente, TPixCDPSPItau &psp, const TConfiguracaoPix &config);
bool PrepararPixLoc(TPixCDLoc &componente, TPixCDPSPItau &psp, const TConfiguracaoPix &config);

// Where a bank call fails, `falha` (when given) gets why; it stays empty on
// success and when the bank is not served.
TDadosQrCode GerarQrCodeCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &cobranca,
                                         QString *falha = nullptr);
TDadosQrCode RecuperarQrCodeCobranca(const TConfiguracaoPix &config, const TCobranca &cobranca);
TDadosQrCode GerarQrCodeCobrancaVencimento(const TConfiguracaoPix &config,
                                           const TCobranca &cobranca, QString *falha = nullptr);
bool CancelarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &cobranca,
                                QString *falha = nullptr);
TDadosPagamento ConsultarPagamentoCobrancaImediata(const TConfiguracaoPix &config,
                                                   const TCobranca &cobranca,
                                                   TACBrPIXCobCompleta *cobCompleta = nullptr,
                                                   QString *falha = nullptr);
TDadosQrCode GerarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &cobranca,
                                 QString *falha = nullptr);
TDadosQrCode ConsultarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &cobranca,
                                     QString *falha = nullptr);
TDadosQrCode MontarQrCodeLocation(const TConfiguracaoPix &config, const TCobranca &cobranca);

// The state of due-date charge QR_TXID at the bank, read before another
// charge is made for the same title.
struct TSituacaoCobranca
{
    bool Servido = false;   // false: bank not served, nothing asked
    bool Lida = false;      // the bank answered with the charge
    int CodigoHttp = 0;
    TACBrPIXStatusCobranca Status = TACBrPIXStatusCobranca::stcNENHUM;
    QString Falha;
};
TSituacaoCobranca ConsultarSituacaoCobrancaVencimento(const TConfiguracaoPix &config,
                                                      const TCobranca &cobranca);

// A line for the PIX log (settings KORVA_PIX_LOG and KORVA_PIX_LOG_LEVEL).
void RegistrarLogPix(const QString &linha, int nivel = 1);

} // namespace korva::pix
