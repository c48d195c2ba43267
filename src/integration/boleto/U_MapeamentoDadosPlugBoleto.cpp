/*
 * Builds, at most once between releases, the table that ties ERP dataset columns to the boleto
 * service's JSON fields, and keeps it in one module-level owner until
 * LiberarMapeamentosPlugBoleto. MapeamentoPlugBoleto hands out a read-only pointer to it. The
 * TituloSacado and TipoImpressao lists are keyed by column name and carry the JSON name as API
 * name. The Cedente, Conta and Convenio lists are keyed by JSON field name and leave the column
 * and API name empty.
 */
#include "U_MapeamentoDadosPlugBoleto.h"

#include <initializer_list>

namespace korva::boleto {

namespace {

// Owns every list and the mappings inside them; null means not built or already released.
std::unique_ptr<MapeamentosPlugBoleto> mapeamentos;

// Rows that give no third member take tpString.
struct Linha
{
    const char *coluna; // "" = no column
    const char *campoJSON;
    TJSONTipoCampo tipo = TJSONTipoCampo::tpString;
};

// Items keyed by dataset column, mapped to a JSON field.
void porColuna(TListaMapeamento &lista, std::initializer_list<Linha> linhas)
{
    for (const Linha &l : linhas) {
        // The column text is both key and dataset column. A "" row becomes an item with an empty
        // key, which neither PorColunaDataSet nor PorChave finds, so it is reachable only by index
        // through Chave and Item.
        const QString coluna = QString::fromLatin1(l.coluna);
        lista.Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, l.tipo,
                                                             QString::fromLatin1(l.campoJSON)));
    }
}

// Items keyed by JSON field name, with no column and no API name yet.
void porCampo(TListaMapeamento &lista, std::initializer_list<Linha> linhas)
{
    // Unlike porColuna, the JSON name goes only into the key; the mapping's API name stays empty.
    for (const Linha &l : linhas)
        lista.Add(QString::fromLatin1(l.campoJSON),
                  std::make_unique<TDeDadosParaJSON>(QString(), l.tipo, QString()));
}

} // namespace

void CriarMapeamentosPlugBoleto()
{
    // A second call while a table exists keeps the existing one.
    if (mapeamentos)
        return;
    using enum TJSONTipoCampo;
    // The table is filled in a local and only moved into place at the end. MapeamentoPlugBoleto
    // therefore never sees a half-filled table, and a failure while building leaves it null.
    auto m = std::make_unique<MapeamentosPlugBoleto>();
    // Here only VALOR is money and hibrido boolean; every other row is a string. Rows such as
    // SacadoEnderecoPais use the JSON name as their column name.
    porColuna(m->TituloSacado,
              {{"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
               {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
               {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
               {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
               {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
               {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
               {"EMAIL_FINANCEIRO", "SacadoEmail"},
               {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
               {"BAIRRO", "SacadoEnderecoBairro"},
               {"CEP", "SacadoEnderecoCep"},
               {"CIDADE", "SacadoEnderecoCidade"},
               {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
               {"ENDERECO", "SacadoEnderecoLogradouro"},
               {"SacadoEnderecoPais", "SacadoEnderecoPais"},
               {"UF", "SacadoEnderecoUf"},
               {"NOME_CLIENTE", "SacadoNome"},
               {"SacadoTelefone", "SacadoTelefone"},
               {"SacadoCelular", "SacadoCelular"},
               {"DATA_EMISSAO", "TituloDataEmissao"},
               {"DATA_VENCIMENTO", "TituloDataVencimento"},
               {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
               {"NUMERO_TITULO", "TituloNumeroDocumento"},
               {"VALOR", "TituloValor", tpMoney},
               {"ACEITE_COBRANCA", "TituloAceite"},
               {"TituloDocEspecie", "TituloDocEspecie"},
               {"", "TituloCodDesconto"},
               {"DATA_DESCONTO", "TituloDataDesconto"},
               {"DESCONTO", "TituloValorDescontoTaxa"},
               {"", "TituloCodDesconto2"},
               {"", "TituloDataDesconto2"},
               {"", "TituloValorDescontoTaxa2"},
               {"", "TituloCodigoJuros"},
               {"", "TituloDataJuros"},
               {"", "TituloValorJuros"},
               {"TituloCodigoMulta", "TituloCodigoMulta"},
               {"TituloDataMulta", "TituloDataMulta"},
               {"MULTA", "TituloValorMultaTaxa"},
               // The service spells this one field in small letters.
               {"CODIGO_PROTESTO", "titulocodprotesto"},
               {"DIAS_PROTESTO", "TituloPrazoProtesto"},
               {"", "TituloCodBaixaDevolucao"},
               {"", "TituloPrazoBaixa"},
               {"", "TituloSacadorAvalista"},
               {"", "TituloSacadorAvalistaEndereco"},
               {"", "TituloSacadorAvalistaCidade"},
               {"", "TituloSacadorAvalistaCEP"},
               {"", "TituloSacadorAvalistaUF"},
               {"", "TituloInscricaoSacadorAvalista"},
               {"", "TituloEmissaoBoleto"},
               {"", "TituloCategoria"},
               {"", "TituloPostagemBoleto"},
               {"", "TituloCodEmissaoBloqueto"},
               {"", "TituloOutrosAcrescimos"},
               {"", "TituloInformacoesAdicionais"},
               {"", "TituloInstrucoes"},
               {"", "TituloParcela"},
               {"", "TituloVariacaoCarteira"},
               {"", "TituloCodigoReferencia"},
               {"", "TituloTipoCobranca"},
               {"hibrido", "hibrido", tpBoolean}});
    // A single integer item keyed by its column.
    porColuna(m->TipoImpressao, {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}});
    // All eleven issuer fields are strings.
    porCampo(m->Cedente, {{"", "CedenteRazaoSocial"},
                          {"", "CedenteNomeFantasia"},
                          {"", "CedenteCPFCNPJ"},
                          {"", "CedenteEnderecoLogradouro"},
                          {"", "CedenteEnderecoNumero"},
                          {"", "CedenteEnderecoComplemento"},
                          {"", "CedenteEnderecoBairro"},
                          {"", "CedenteEnderecoCEP"},
                          {"", "CedenteEnderecoCidadeIBGE"},
                          {"", "CedenteTelefone"},
                          {"", "CedenteEmail"}});
    // Only the two flags at the end are boolean.
    porCampo(m->Conta, {{"", "ContaCodigoBanco"},
                        {"", "ContaAgencia"},
                        {"", "ContaAgenciaDV"},
                        {"", "ContaNumero"},
                        {"", "ContaNumeroDV"},
                        {"", "ContaTipo"},
                        {"", "ContaCodigoBeneficiario"},
                        {"", "ContaCodigoEmpresa"},
                        {"", "ContaValidacaoAtiva", tpBoolean},
                        {"", "ContaImpressaoAtualizada", tpBoolean}});
    // The item keyed Conta here is an integer field of this list, separate from the Conta list
    // above.
    porCampo(m->Convenio, {{"", "ConvenioNumero"},
                           {"", "ConvenioDescricao"},
                           {"", "ConvenioCarteira"},
                           {"", "ConvenioEspecie"},
                           {"", "ConvenioPadraoCNAB"},
                           {"", "ConvenioReiniciarDiariamente", tpBoolean},
                           {"", "ConvenioNumeroRemessa"},
                           {"", "ConvenioUtilizaVan", tpBoolean},
                           {"", "Conta", tpInteger},
                           {"", "ConvenioDensidaDeRemessa", tpInteger},
                           {"", "ConvenioApiId"},
                           {"", "ConvenioApiKey"},
                           {"", "ConvenioApiSecret"},
                           {"", "ConvenioEstacao"},
                           {"", "ConvenioNossoNumeroBanco", tpBoolean}});
    // Publishing the table here is what makes later calls return early.
    mapeamentos = std::move(m);
}

void LiberarMapeamentosPlugBoleto()
{
    // Destroys every list and mapping. Pointers obtained before stay dangling, and a later
    // CriarMapeamentosPlugBoleto builds a new table.
    mapeamentos.reset();
}

const MapeamentosPlugBoleto *MapeamentoPlugBoleto()
{
    // Null before the table is built and after it is released.
    return mapeamentos.get();
}

} // namespace korva::boleto
