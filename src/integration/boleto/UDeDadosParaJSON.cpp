/*
 * Holds column-to-JSON mappings in insertion order and finds one by dataset column or by key with
 * a linear scan, answering the first match.
 */
#include "UDeDadosParaJSON.h"

namespace korva::boleto {

TDeDadosParaJSON::TDeDadosParaJSON(const QString &nomeColunaDataSet,
                                   TJSONTipoCampo tipoDoCampoJSON, const QString &nomeColunaAPI)
    : m_nomeColunaDataSet(nomeColunaDataSet), m_tipoDoCampoJSON(tipoDoCampoJSON),
      m_nomeColunaAPI(nomeColunaAPI)
{}

void TListaMapeamento::Add(const QString &chave, std::unique_ptr<TDeDadosParaJSON> mapeamento)
{
    m_itens.emplace_back(chave, std::move(mapeamento));
}

TDeDadosParaJSON *TListaMapeamento::PorColunaDataSet(const QString &coluna) const
{
    if (coluna.isEmpty())
        return nullptr;
    // Items with an empty key are skipped, so placeholder rows without a column never match;
    // column names match regardless of case.
    for (const auto &[chave, mapeamento] : m_itens)
        if (!chave.isEmpty() && mapeamento->NomeColunaDataSet().compare(coluna, Qt::CaseInsensitive) == 0)
            return mapeamento.get();
    return nullptr;
}

TDeDadosParaJSON *TListaMapeamento::PorChave(const QString &chave) const
{
    if (chave.isEmpty())
        return nullptr;
    // Keys match exactly and with case; of duplicate keys the first added wins.
    for (const auto &[k, mapeamento] : m_itens)
        if (k == chave)
            return mapeamento.get();
    return nullptr;
}

} // namespace korva::boleto
