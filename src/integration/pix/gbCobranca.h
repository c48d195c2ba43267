#pragma once

// The PIX part of a bank title: its settings, the QR data of its current
// charge or location, and the five operations that reach the bank.

#include "PixSchemas.h"
#include "UPixLocation.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace korva::pix {

class TEmissaoQrCode
{
public:
    int Gerar = 0; // 1 = the title uses PIX
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    int Ambiente = 0;
    int TimeOut = 0;
    double CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;
    QString ArqChavePrivada;
    QString ArqCertificado;
    QString CompradorDocumento;
    QString CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    double ValorAbatimento = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    QString TXID;
    QString idLocation;
    QString Location;
};

class TQrCodePIX
{
public:
    QString idLocation;
    QString Location;
    QString QrCode;
    QString IdTX;
    void Clear() { *this = {}; }
};

class TPagamentoPix
{
public:
    QString endToEndId;
    double Valor = 0;
    QDateTime DataHora;
    TACBrPIXStatusCobranca Status = TACBrPIXStatusCobranca::stcNENHUM;
    QByteArray Retorno;
};

// The answer of a charge query; the caller owns it, it owns its three objects.
class TConsultaImediata
{
public:
    TConsultaImediata();
    ~TConsultaImediata();
    std::unique_ptr<TQrCodePIX> QrCodePIX;
    std::unique_ptr<TACBrPIXCobCompleta> CobCompleta;
    std::unique_ptr<TPagamentoPix> DadosPagamento;
    QString ConsultaJson;
    QString RetornoJson;
};

class TgbTitulo
{
public:
    TEmissaoQrCode &EmissaoQrCode() { return m_emissao; }
    const TQrCodePIX &QRCodePix() const { return m_qrCode; }

    // The three whose names begin with Gerar let errors through; the two
    // queries log theirs and leave the title as it was.
    TQrCodePIX &GerarCobrancaImediataPix();
    // Reads the previous due-date charge first and makes a new one only when
    // the old one is gone at the bank; MensagemPix says what happened to it.
    TQrCodePIX &GerarCobrancaPix();
    TQrCodePIX &GerarLocationPix();
    TQrCodePIX &ConsultarLocation();
    std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId();

    // What the last operation did with a previous charge, in words.
    const QString &MensagemPix() const { return m_mensagem; }

private:
    TConfiguracaoPix configuracao() const;
    TCobranca cobranca() const;
    void copiar(const TDadosQrCode &dados);
    void resolverCobrancaAnterior();

    TEmissaoQrCode m_emissao;
    TQrCodePIX m_qrCode;
    QString m_mensagem;
};

} // namespace korva::pix
