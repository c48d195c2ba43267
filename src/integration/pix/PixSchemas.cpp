/*
 * Converts charge bodies to and from the PIX API's JSON. Amounts are held as fixed-point integers
 * (value × 10000) and become two-decimal text only when written. Each AsJSON builds a QJsonObject
 * that holds only the members that are set and prints it compactly. Each reader first parses the
 * body through objeto, which reports success only for a well-formed JSON object; then it fills its
 * fields, where a missing key gives an empty string, 0 or an invalid date. The status table is
 * shared by both directions of the status conversion.
 */
#include "PixSchemas.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace korva::pix {

namespace {

// Indexed by the enum's integer value, so entry 0 (stcNENHUM) is the empty text and the other four
// follow the enum's order.
const char *const kStatus[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR",
                               "REMOVIDA_PELO_PSP"};

QByteArray compacto(const QJsonObject &o)
{
    // Compact output has no spaces or newlines, e.g. {"tipoCob":"cob"}.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject modalidade(int m, qint64 valorPerc)
{
    return QJsonObject{{QStringLiteral("modalidade"), m},
                       {QStringLiteral("valorPerc"), FixoParaTextoAPI(valorPerc)}};
}

QDateTime dataHora(const QJsonValue &v)
{
    // Text that is not ISO 8601 yields an invalid QDateTime rather than an error.
    return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
}

QJsonObject objeto(const QByteArray &corpo, bool *ok)
{
    // ok is true only when parsing succeeded and the top level is an object; otherwise the
    // returned object is empty.
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    *ok = erro.error == QJsonParseError::NoError && d.isObject();
    return d.object();
}

} // namespace

QString StatusCobrancaParaString(TACBrPIXStatusCobranca status)
{
    return QString::fromLatin1(kStatus[int(status)]);
}

TACBrPIXStatusCobranca StringParaStatusCobranca(const QString &texto)
{
    // Starts at 1 so the empty entry never matches; the comparison ignores case, so "ativa" gives
    // stcATIVA, and unknown or empty text gives stcNENHUM.
    for (int i = 1; i < 5; ++i)
        if (texto.compare(QLatin1String(kStatus[i]), Qt::CaseInsensitive) == 0)
            return TACBrPIXStatusCobranca(i);
    return TACBrPIXStatusCobranca::stcNENHUM;
}

qint64 ValorParaFixo(double valor)
{
    // llround rounds half away from zero after scaling, e.g. 12.345 gives 123450.
    return qint64(std::llround(valor * 10000.0));
}

QString FixoParaTextoAPI(qint64 fixo)
{
    // Two decimals, the fourth-decimal remainder rounded half away from zero.
    const qint64 centavos = (fixo >= 0 ? fixo + 50 : fixo - 50) / 100;
    // The sign is printed separately so that the integer and cent parts are formatted from the
    // magnitude, with the cents zero-padded to two digits.
    const qint64 abs = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 100)
        .arg(abs % 100, 2, 10, QLatin1Char('0'));
}

qint64 TextoAPIParaFixo(const QString &texto)
{
    return ValorParaFixo(texto.toDouble());
}

bool JsonVazio(const QByteArray &json)
{
    QByteArray r = json;
    // Every brace is removed, not just the outer pair, so "{}", "{ }", "{{}}" and an empty body
    // all count as empty.
    r.replace('{', "").replace('}', "");
    return r.trimmed().isEmpty();
}

QJsonObject TACBrPIXDevedor::json() const
{
    QJsonObject o;
    // Only non-empty fields are written, so a debtor with just a name yields {"nome":...}.
    if (!cpf.isEmpty())
        o.insert(QStringLiteral("cpf"), cpf);
    if (!cnpj.isEmpty())
        o.insert(QStringLiteral("cnpj"), cnpj);
    if (!nome.isEmpty())
        o.insert(QStringLiteral("nome"), nome);
    return o;
}

void TACBrPIXDevedor::ler(const QJsonObject &o)
{
    // A key that is absent leaves the field empty, which is why vazio() can be used after reading.
    cpf = o.value(QStringLiteral("cpf")).toString();
    cnpj = o.value(QStringLiteral("cnpj")).toString();
    nome = o.value(QStringLiteral("nome")).toString();
}

QByteArray TACBrPIXCobSolicitada::AsJSON() const
{
    QJsonObject o;
    // With expiracao 0 the calendar is left out and the bank's default applies.
    if (expiracao > 0)
        o.insert(QStringLiteral("calendario"), QJsonObject{{QStringLiteral("expiracao"), expiracao}});
    if (!devedor.vazio())
        o.insert(QStringLiteral("devedor"), devedor.json());
    // The original amount is always sent, even when it is 0; modalidadeAlteracao goes only when
    // nonzero.
    QJsonObject valor{{QStringLiteral("original"), FixoParaTextoAPI(original)}};
    if (modalidadeAlteracao != 0)
        valor.insert(QStringLiteral("modalidadeAlteracao"), modalidadeAlteracao);
    o.insert(QStringLiteral("valor"), valor);
    if (!chave.isEmpty())
        o.insert(QStringLiteral("chave"), chave);
    if (!solicitacaoPagador.isEmpty())
        o.insert(QStringLiteral("solicitacaoPagador"), solicitacaoPagador);
    return compacto(o);
}

QByteArray TACBrPIXCobVSolicitada::AsJSON() const
{
    QJsonObject calendario;
    if (dataDeVencimento.isValid())
        calendario.insert(QStringLiteral("dataDeVencimento"), dataDeVencimento.toString(Qt::ISODate));
    // Unlike the immediate charge, the calendar is always present here and carries
    // validadeAposVencimento even when it is 0.
    calendario.insert(QStringLiteral("validadeAposVencimento"), validadeAposVencimento);
    QJsonObject o{{QStringLiteral("calendario"), calendario}};
    if (!devedor.vazio())
        o.insert(QStringLiteral("devedor"), devedor.json());
    QJsonObject valor{{QStringLiteral("original"), FixoParaTextoAPI(original)}};
    if (multa.modalidade != 0)
        valor.insert(QStringLiteral("multa"), modalidade(multa.modalidade, multa.valorPerc));
    if (juros.modalidade != 0)
        valor.insert(QStringLiteral("juros"), modalidade(juros.modalidade, juros.valorPerc));
    // A discount with fixed dates sends the list of dates and omits the single valorPerc; without
    // dates it sends descontoValorPerc alone.
    if (descontoModalidade != 0) {
        QJsonObject desconto{{QStringLiteral("modalidade"), descontoModalidade}};
        if (!descontoDataFixa.isEmpty()) {
            QJsonArray datas;
            for (const TACBrPIXDescontoDataFixa &d : descontoDataFixa)
                datas.append(QJsonObject{{QStringLiteral("data"), d.data.toString(Qt::ISODate)},
                                         {QStringLiteral("valorPerc"), FixoParaTextoAPI(d.valorPerc)}});
            desconto.insert(QStringLiteral("descontoDataFixa"), datas);
        } else {
            desconto.insert(QStringLiteral("valorPerc"), FixoParaTextoAPI(descontoValorPerc));
        }
        valor.insert(QStringLiteral("desconto"), desconto);
    }
    o.insert(QStringLiteral("valor"), valor);
    if (!chave.isEmpty())
        o.insert(QStringLiteral("chave"), chave);
    return compacto(o);
}

QByteArray TACBrPIXCobVRevisada::AsJSON() const
{
    QJsonObject o;
    // With no status set, the body is the empty object "{}".
    if (status != TACBrPIXStatusCobranca::stcNENHUM)
        o.insert(QStringLiteral("status"), StatusCobrancaParaString(status));
    return compacto(o);
}

void TACBrPIXLocCompleta::ler(const QJsonObject &o)
{
    // JSON numbers are read as double and truncated to an integer.
    id = qint64(o.value(QStringLiteral("id")).toDouble());
    location = o.value(QStringLiteral("location")).toString();
    tipoCob = o.value(QStringLiteral("tipoCob")).toString();
    criacao = dataHora(o.value(QStringLiteral("criacao")));
    txId = o.value(QStringLiteral("txid")).toString();
}

bool TACBrPIXLocCompleta::LerJSON(const QByteArray &json)
{
    // Cleared first, so a body that fails to parse leaves the location empty and returns false.
    Clear();
    bool ok = false;
    const QJsonObject o = objeto(json, &ok);
    if (ok)
        ler(o);
    return ok;
}

QByteArray TACBrPIXLocSolicitada::AsJSON() const
{
    QJsonObject o;
    if (!tipoCob.isEmpty())
        o.insert(QStringLiteral("tipoCob"), tipoCob);
    return compacto(o);
}

bool TACBrPIXCobCompleta::LerJSON(const QByteArray &corpo)
{
    Clear();
    bool ok = false;
    const QJsonObject o = objeto(corpo, &ok);
    if (!ok)
        return false;
    // The raw body is kept as received so that callers can store or log it unchanged.
    json = corpo;
    txId = o.value(QStringLiteral("txid")).toString();
    revisao = o.value(QStringLiteral("revisao")).toInt();
    status = StringParaStatusCobranca(o.value(QStringLiteral("status")).toString());
    loc.ler(o.value(QStringLiteral("loc")).toObject());
    location = o.value(QStringLiteral("location")).toString();
    pixCopiaECola = o.value(QStringLiteral("pixCopiaECola")).toString();
    // The bank sends amounts as text, so they are converted back from text to fixed point.
    original = TextoAPIParaFixo(
        o.value(QStringLiteral("valor")).toObject().value(QStringLiteral("original")).toString());
    devedor.ler(o.value(QStringLiteral("devedor")).toObject());
    chave = o.value(QStringLiteral("chave")).toString();
    // A missing or empty "pix" array leaves the payment list empty.
    for (const QJsonValue &v : o.value(QStringLiteral("pix")).toArray()) {
        const QJsonObject p = v.toObject();
        pix.append({p.value(QStringLiteral("endToEndId")).toString(),
                    p.value(QStringLiteral("txid")).toString(),
                    TextoAPIParaFixo(p.value(QStringLiteral("valor")).toString()),
                    dataHora(p.value(QStringLiteral("horario")))});
    }
    return true;
}

void TACBrPIXProblema::LerJSON(const QByteArray &corpo)
{
    bool ok = false;
    const QJsonObject o = objeto(corpo, &ok);
    // There is no Clear here, so an unreadable body keeps whatever the fields held before.
    if (!ok)
        return;
    type = o.value(QStringLiteral("type")).toString();
    title = o.value(QStringLiteral("title")).toString();
    status = o.value(QStringLiteral("status")).toInt();
    detail = o.value(QStringLiteral("detail")).toString();
    correlationId = o.value(QStringLiteral("correlationId")).toString();
}

} // namespace korva::pix
