#pragma once

// The payment-location component: the receiver, the automation data, the
// proxy, the connection to the bank's connector, BR Codes and the log.

#include "BRCode.h"
#include "HttpPix.h"
#include "PixErros.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korva::pix {

class TPixCDPSP;

enum class TACBrPixCDAmbiente { ambTeste, ambProducao, ambPreProducao };

class TACBrPixRecebedor
{
public:
    const QString &Nome() const { return m_nome; }
    void SetNome(const QString &valor);          // trimmed, cut to 25
    const QString &Cidade() const { return m_cidade; }
    void SetCidade(const QString &valor);        // trimmed, cut to 15
    const QString &UF() const { return m_uf; }
    void SetUF(const QString &valor);            // a Brazilian state or empty
    const QString &CEP() const { return m_cep; }
    void SetCEP(const QString &valor);           // digits only
    int CodCategoriaComerciante() const { return m_mcc; }
    void SetCodCategoriaComerciante(int valor);  // 0, or 100 to 9999

private:
    QString m_nome;
    QString m_cidade;
    QString m_uf;
    QString m_cep;
    int m_mcc = 0;
};

struct TACBrPixDadosAutomacao
{
    QString NomeSoftwareHouse;
    QString CNPJSoftwareHouse;
    QString NomeAplicacao;
    QString VersaoAplicacao;
};

using TACBrHttpProxy = ProxyHttp;

class TPixCDLoc
{
public:
    TPixCDLoc();
    ~TPixCDLoc();
    TPixCDLoc(const TPixCDLoc &) = delete;
    TPixCDLoc &operator=(const TPixCDLoc &) = delete;

    TACBrPixRecebedor Recebedor;
    TACBrPixDadosAutomacao DadosAutomacao;
    TACBrHttpProxy Proxy;
    int TimeOut = 90000;
    TACBrPixCDAmbiente Ambiente = TACBrPixCDAmbiente::ambTeste;
    QString ArqLOG;
    std::uint8_t NivelLog = 1;
    // May take a line over; when it says handled, the file does not get it.
    std::function<void(const QString &linha, bool &tratado)> QuandoGravarLog;

    TPixCDPSP *PSP() const { return m_psp; }
    // Keeps the link mutual: the connector's ACBrPixCD becomes this component.
    void SetPSP(TPixCDPSP *psp);

    QString GerarQRCodeDinamico(const QString &location, const QString &txId = {}, double valor = 0);
    QString GerarQRCodeEstatico(double valor = 0, const QString &infoAdicional = {},
                                const QString &txId = {});

    // A line for the log at its level; secrets are hidden first.
    void RegistrarLog(const QString &linha, int nivel = 1);
    // Client secret, tokens, keys and passwords replaced by "***".
    QString OcultarSegredos(QString texto) const;

    // Logs "<class>: <message>" and raises the error, secrets hidden from both.
    template <typename E>
    [[noreturn]] void DispararExcecao(const E &erro)
    {
        const E oculto(OcultarSegredos(erro.mensagem()));
        RegistrarLog(oculto.nomeClasse() + QStringLiteral(": ") + oculto.mensagem());
        throw oculto;
    }

private:
    DadosBRCode dadosRecebedor() const;
    friend class TPixCDPSP;
    TPixCDPSP *m_psp = nullptr;
};

} // namespace korva::pix
