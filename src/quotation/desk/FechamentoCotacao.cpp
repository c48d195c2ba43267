/*
 * Holds the closing window's rules that need no database: the due-date tolerance, the completeness
 * of payment data and the parsing of a tab's order text.
 */
#include "FechamentoCotacao.h"

namespace korva::award {

db::Decimal ToleranciaPrazo::limiteDias(const db::Decimal &media) const
{
    if (emDias())
        return valor;
    // For a percentage of the average, valor 10 with media 45 gives 4.5 days.
    return (valor * media).divided(db::Decimal(100), db::Decimal::maxScale / 2);
}

bool ToleranciaPrazo::aceita(long long desvioDias, const db::Decimal &media) const
{
    // Earlier and later dates count alike: with that 4.5-day limit, -4 days is accepted and 5 is
    // not.
    const long long desvio = desvioDias < 0 ? -desvioDias : desvioDias;
    return db::Decimal(desvio) <= limiteDias(media);
}

bool dadosPagamentoIncompletos(const DadosPagamento &d)
{
    if (d.formaLancamento == QLatin1String("B"))
        return false;
    auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };
    // For PIX only the key matters, and a random-key type ("05") never counts as incomplete.
    if (d.tipoConta.trimmed() == QLatin1String("3"))
        return d.tipoChave.trimmed() != QLatin1String("05") && vazio(d.chavePix);
    return vazio(d.codigoBanco) || vazio(d.agencia) || vazio(d.conta) || vazio(d.digitoConta);
}

OrdemDaAba ordemDaAba(const QString &texto)
{
    // "2026/123": the year is the first four characters, the number what
    // follows the separator.
    OrdemDaAba o;
    bool okAno = false, okNumero = false;
    o.ano = texto.left(4).toLongLong(&okAno);
    o.numero = texto.mid(5).trimmed().toLongLong(&okNumero);
    // "2025/7" gives 2025 and 7; "2025" alone is invalid.
    o.valida = okAno && okNumero && texto.size() > 5;
    return o;
}

} // namespace korva::award
