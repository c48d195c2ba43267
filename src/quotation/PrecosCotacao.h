#pragma once

// The arithmetic of the price grid and of a proposal, in exact decimals: the
// total of an offer for an item, the ideal value of an item and how far each
// offer lies above it, a proposal's total from its items and its terms.
// Totals are kept as computed, as the database computes them
// (pkg_cotacao_compra_material.total_item); a converted total is rounded to
// cents where the database rounds it.

#include "db/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace korva::quotation {

// One participant's offer for one item as the grid holds it. The tax type is
// the grid's text: "%" (IPI and ICMS are percentages of quantity times price)
// or "$" (they are values); anything else counts as "$".
struct OfertaItem
{
    db::Decimal quantidade;
    db::Decimal unitario;
    QString tipoImposto;
    db::Decimal ipi;
    db::Decimal icms;
    db::Decimal st;
    db::Decimal desconto;
    db::Decimal acrescimo;
};

db::Decimal impostoItem(const OfertaItem &o);
// Tax, plus quantity times price, plus tax substitution, less the discount,
// plus the surcharge.
db::Decimal totalItem(const OfertaItem &o);

// The tax types a grid cell may hold: "%", "$", or none.
bool tipoImpostoValido(const QString &texto);
// As the item row stores it: 'P' for "%", 'V' for anything else (none included).
QString tipoImpostoGravado(const QString &texto);

// A total in the comparison currency, as the grid query and the winner rule
// compute it (pkg_cotacao_compra_material.total_convertido): when the
// quotation compares converted totals, the total times the currency's rate
// rounded to cents, none without a rate; otherwise the total as it is.
std::optional<db::Decimal> totalConvertido(const db::Decimal &total, const std::optional<db::Decimal> &indice,
                                           bool converte);

// The ideal value of an item: the lowest converted total above zero; 0 when
// there is none (offers without a rate do not compete).
db::Decimal valorIdeal(const std::vector<std::optional<db::Decimal>> &convertidos);

// How far a converted total lies above the ideal value, in percent; none for
// no offer (0 or no rate) or no ideal value.
std::optional<db::Decimal> percentualAcimaDoIdeal(const std::optional<db::Decimal> &convertido,
                                                  const db::Decimal &ideal);

// The hint over an offer's price: "Valor Ideal", "25,00% maior que o ideal",
// "10,00% menor que o ideal"; empty for no offer.
QString dicaPercentual(const std::optional<db::Decimal> &percentual);

// A proposal's total: freight plus items plus the surcharge less the
// discount, each of these a percentage of the items when its type text is
// "%", else a value.
db::Decimal totalProposta(const db::Decimal &itens, const db::Decimal &frete,
                          const db::Decimal &desconto, const QString &tipoDesconto,
                          const db::Decimal &acrescimo, const QString &tipoAcrescimo);

} // namespace korva::quotation
