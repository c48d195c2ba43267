#pragma once

// The API Pix bodies this client sends and reads: immediate charge (cob),
// due-date charge (cobv), payment location (loc) and the problem body.
// Amounts are fixed-point with four decimals (value × 10000) and travel in
// the API's decimal text with two.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace korva::pix {

enum class TACBrPIXStatusCobranca {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP
};
QString StatusCobrancaParaString(TACBrPIXStatusCobranca status);
TACBrPIXStatusCobranca StringParaStatusCobranca(const QString &texto);

qint64 ValorParaFixo(double valor);      // × 10000, rounded to the nearest
QString FixoParaTextoAPI(qint64 fixo);   // "123.45"
qint64 TextoAPIParaFixo(const QString &texto);

// The empty body text of an object without members.
bool JsonVazio(const QByteArray &json);

struct TACBrPIXDevedor
{
    QString cpf;
    QString cnpj;
    QString nome;
    bool vazio() const { return cpf.isEmpty() && cnpj.isEmpty() && nome.isEmpty(); }
    QJsonObject json() const;
    void ler(const QJsonObject &o);
};

struct TACBrPIXModalidadeValor
{
    int modalidade = 0;
    qint64 valorPerc = 0; // fixed point
};

struct TACBrPIXDescontoDataFixa
{
    QDate data;
    qint64 valorPerc = 0;
};

// Requested immediate charge.
struct TACBrPIXCobSolicitada
{
    int expiracao = 0;
    TACBrPIXDevedor devedor;
    qint64 original = 0;
    int modalidadeAlteracao = 0;
    QString chave;
    QString solicitacaoPagador;
    void Clear() { *this = {}; }
    QByteArray AsJSON() const;
};

// Requested due-date charge.
struct TACBrPIXCobVSolicitada
{
    QDate dataDeVencimento;
    int validadeAposVencimento = 0;
    TACBrPIXDevedor devedor;
    qint64 original = 0;
    TACBrPIXModalidadeValor multa;
    TACBrPIXModalidadeValor juros;
    int descontoModalidade = 0;
    qint64 descontoValorPerc = 0;
    QList<TACBrPIXDescontoDataFixa> descontoDataFixa;
    QString chave;
    void Clear() { *this = {}; }
    QByteArray AsJSON() const;
};

// Revision of a due-date charge: only what is set travels.
struct TACBrPIXCobVRevisada
{
    TACBrPIXStatusCobranca status = TACBrPIXStatusCobranca::stcNENHUM;
    void Clear() { *this = {}; }
    QByteArray AsJSON() const;
};

struct TACBrPIXLocCompleta
{
    qint64 id = 0;
    QString location;
    QString tipoCob;
    QDateTime criacao;
    QString txId;
    void Clear() { *this = {}; }
    void ler(const QJsonObject &o);
    bool LerJSON(const QByteArray &json);
};

struct TACBrPIXLocSolicitada
{
    QString tipoCob;
    void Clear() { *this = {}; }
    QByteArray AsJSON() const;
};

struct TACBrPIXPagamento
{
    QString endToEndId;
    QString txid;
    qint64 valor = 0;
    QDateTime horario;
};

// A charge as the bank returns it, immediate or due-date.
struct TACBrPIXCobCompleta
{
    QString txId;
    int revisao = 0;
    TACBrPIXStatusCobranca status = TACBrPIXStatusCobranca::stcNENHUM;
    TACBrPIXLocCompleta loc;
    QString location;
    QString pixCopiaECola;
    qint64 original = 0;
    TACBrPIXDevedor devedor;
    QString chave;
    QList<TACBrPIXPagamento> pix;
    QByteArray json; // the body as received
    void Clear() { *this = {}; }
    bool LerJSON(const QByteArray &corpo);
};

// The API Pix error body (RFC 7807).
struct TACBrPIXProblema
{
    QString type;
    QString title;
    int status = 0;
    QString detail;
    QString correlationId;
    void Clear() { *this = {}; }
    void LerJSON(const QByteArray &corpo); // errors of reading are ignored
};

} // namespace korva::pix
