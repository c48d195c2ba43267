/*
 * Implements the price arithmetic of the header as free functions over db::Decimal that share no
 * state. The functions chain through their types: totalItem gives an offer's total,
 * totalConvertido brings it into the comparison currency, valorIdeal takes the lowest of those,
 * and percentualAcimaDoIdeal with dicaPercentual turn each converted total into a hint.
 * totalProposta adds a proposal's terms to its items.
 */
#include "PrecosCotacao.h"

#include "db/format.h"

#include <QCoreApplication>

#include <algorithm>

namespace korva::quotation {

namespace {

// Division by 100 of an exact number is exact two places further on.
db::Decimal centesimos(const db::Decimal &v)
{
    // Shifting two decimal places needs two more places of scale, capped at the type's maximum.
    // For example, 12.34 (scale 2) becomes 0.1234 at scale 4, with nothing lost.
    return v.divided(db::Decimal(100), std::min(v.scale() + 2, db::Decimal::maxScale));
}

// Percentages of an ideal value rarely end: ten places are more than any
// screen shows.
constexpr int casasPercentual = 10;

} // namespace

db::Decimal impostoItem(const OfertaItem &o)
{
    // With "%", IPI and ICMS are summed and applied to quantity times price. For example, 10 ×
    // 5.00 with IPI 10 and ICMS 8 gives 50 × 18 / 100 = 9.00. Any other text, empty included,
    // takes them as plain values.
    if (o.tipoImposto == QLatin1String("%"))
        return centesimos(o.quantidade * o.unitario * (o.ipi + o.icms));
    return o.ipi + o.icms;
}

db::Decimal totalItem(const OfertaItem &o)
{
    // No rounding is done here; the result keeps whatever scale the products give.
    return impostoItem(o) + o.quantidade * o.unitario + o.st - o.desconto + o.acrescimo;
}

bool tipoImpostoValido(const QString &texto)
{
    return texto.isEmpty() || texto == QLatin1String("%") || texto == QLatin1String("$");
}

QString tipoImpostoGravado(const QString &texto)
{
    return texto == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V");
}

std::optional<db::Decimal> totalConvertido(const db::Decimal &total, const std::optional<db::Decimal> &indice,
                                           bool converte)
{
    // Without conversion the total passes through unrounded. With conversion, a missing rate
    // yields no value, and a rate yields the product rounded to 2 places.
    if (!converte)
        return total;
    if (!indice)
        return std::nullopt;
    return (total * *indice).rounded(2);
}

db::Decimal valorIdeal(const std::vector<std::optional<db::Decimal>> &convertidos)
{
    std::optional<db::Decimal> menor;
    for (const auto &c : convertidos)
        if (c && c->sign() > 0 && (!menor || *c < *menor))
            menor = *c;
    return menor.value_or(db::Decimal());
}

std::optional<db::Decimal> percentualAcimaDoIdeal(const std::optional<db::Decimal> &convertido,
                                                  const db::Decimal &ideal)
{
    if (!convertido || convertido->isZero() || ideal.sign() <= 0)
        return std::nullopt;
    // An exact match returns a plain zero, which dicaPercentual shows as the ideal value.
    if (*convertido == ideal)
        return db::Decimal();
    // For example, 125 against an ideal of 100 gives (25 × 100) / 100 = 25, kept to ten places.
    return ((*convertido - ideal) * db::Decimal(100)).divided(ideal, casasPercentual);
}

QString dicaPercentual(const std::optional<db::Decimal> &percentual)
{
    auto tr = [](const char *texto) {
        return QCoreApplication::translate("TF_CotacaoCompraDetalhe", texto);
    };
    if (!percentual)
        return {};
    if (percentual->isZero())
        return tr(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Valor Ideal"));
    // The sign is dropped from the number and carried by the wording instead.
    const db::Decimal absoluto = percentual->isNegative() ? -*percentual : *percentual;
    return db::formatNumber(absoluto, QStringLiteral(",0.00%")) +
           (percentual->isNegative()
                ? tr(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", " menor que o ideal"))
                : tr(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", " maior que o ideal")));
}

db::Decimal totalProposta(const db::Decimal &itens, const db::Decimal &frete,
                          const db::Decimal &desconto, const QString &tipoDesconto,
                          const db::Decimal &acrescimo, const QString &tipoAcrescimo)
{
    auto parcela = [&itens](const db::Decimal &valor, const QString &tipo) {
        if (valor.isZero())
            return db::Decimal();
        // A zero value counts as nothing whatever its type. With "%", it is that percentage of the
        // items. For example, items 200, freight 15 and a 5% discount give 15 + 200 + 0 − 10 =
        // 205.
        return tipo == QLatin1String("%") ? centesimos(valor * itens) : valor;
    };
    return frete + itens + parcela(acrescimo, tipoAcrescimo) - parcela(desconto, tipoDesconto);
}

} // namespace korva::quotation
