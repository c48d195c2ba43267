#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace korva::boleto {

// The kind of a value in the boleto service's JSON (ordinal values 0 to 6).
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping between a column of an ERP dataset and a field of the service's JSON.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(const QString &nomeColunaDataSet, TJSONTipoCampo tipoDoCampoJSON,
                     const QString &nomeColunaAPI);

    // Empty when no column is mapped yet.
    const QString &NomeColunaDataSet() const { return m_nomeColunaDataSet; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipoDoCampoJSON; }
    // Empty in the lists keyed by the JSON field name.
    const QString &NomeColunaAPI() const { return m_nomeColunaAPI; }

    void SetNomeColunaDataSet(const QString &valor) { m_nomeColunaDataSet = valor; }
    void SetTipoDoCampoJSON(TJSONTipoCampo valor) { m_tipoDoCampoJSON = valor; }
    void SetNomeColunaAPI(const QString &valor) { m_nomeColunaAPI = valor; }

private:
    QString m_nomeColunaDataSet;
    TJSONTipoCampo m_tipoDoCampoJSON;
    QString m_nomeColunaAPI;
};

// A list of key texts, each with the mapping it owns, in the order added.
// Several items may share the empty key.
class TListaMapeamento
{
public:
    void Add(const QString &chave, std::unique_ptr<TDeDadosParaJSON> mapeamento);
    qsizetype Count() const { return qsizetype(m_itens.size()); }
    const QString &Chave(qsizetype i) const { return m_itens.at(size_t(i)).first; }
    TDeDadosParaJSON &Item(qsizetype i) const { return *m_itens.at(size_t(i)).second; }
    // The mapping of a dataset column (compared without regard to case), or
    // null; the items with an empty key never match.
    TDeDadosParaJSON *PorColunaDataSet(const QString &coluna) const;
    // The mapping under a key, or null; an empty key matches nothing.
    TDeDadosParaJSON *PorChave(const QString &chave) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_itens;
};

} // namespace korva::boleto
