// The boleto service's field maps: the five lists in their order and sizes,
// the lookup by dataset column that never lands on an unmapped item, the one
// field spelt in small letters, and the life of the lists.

#include "U_MapeamentoDadosPlugBoleto.h"

#include <QStringList>

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace korva::boleto;
using enum TJSONTipoCampo;

class Mapeamentos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CriarMapeamentosPlugBoleto();
        m = MapeamentoPlugBoleto();
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override { LiberarMapeamentosPlugBoleto(); }
    const MapeamentosPlugBoleto *m = nullptr;
};

TEST(TJSONTipoCampo, OrdinalsInTheirOrder)
{
    EXPECT_EQ(int(tpString), 0);
    EXPECT_EQ(int(tpNumeric), 1);
    EXPECT_EQ(int(tpInteger), 2);
    EXPECT_EQ(int(tpBoolean), 3);
    EXPECT_EQ(int(tpDate), 4);
    EXPECT_EQ(int(tpDateTime), 5);
    EXPECT_EQ(int(tpMoney), 6);
}

TEST_F(Mapeamentos, TitleMapKeysAreColumnsAndUnmappedItemsSitWhereTheyBelong)
{
    const TListaMapeamento &t = m->TituloSacado;
    ASSERT_EQ(t.Count(), 59);
    QStringList ordem;
    int semColuna = 0;
    for (qsizetype i = 0; i < t.Count(); ++i) {
        EXPECT_EQ(t.Chave(i), t.Item(i).NomeColunaDataSet()) << i;
        EXPECT_FALSE(t.Item(i).NomeColunaAPI().isEmpty()) << i;
        ordem << t.Item(i).NomeColunaAPI();
        semColuna += t.Chave(i).isEmpty();
    }
    EXPECT_EQ(semColuna, 26);
    EXPECT_EQ(ordem.first(), QStringLiteral("TituloLocalPagamento"));
    EXPECT_EQ(ordem.last(), QStringLiteral("hibrido"));
    // The unmapped fields between their neighbours.
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloCodDesconto")),
              ordem.indexOf(QStringLiteral("TituloDocEspecie")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloDataDesconto")),
              ordem.indexOf(QStringLiteral("TituloCodDesconto")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloCodigoMulta")),
              ordem.indexOf(QStringLiteral("TituloValorJuros")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloCodDesconto2")),
              ordem.indexOf(QStringLiteral("TituloValorDescontoTaxa")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloCodBaixaDevolucao")),
              ordem.indexOf(QStringLiteral("TituloPrazoProtesto")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("TituloTipoCobranca")), 57);
}

TEST_F(Mapeamentos, LookupByColumnSkipsTheEmptyKeys)
{
    const TListaMapeamento &t = m->TituloSacado;
    struct Caso
    {
        const char *coluna;
        const char *campoJSON; // nullptr = no item
        TJSONTipoCampo tipo;
    };
    const Caso casos[] = {
        {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {"codigo_protesto", "titulocodprotesto", tpString},
        {"VALOR", "TituloValor", tpMoney},
        {"hibrido", "hibrido", tpBoolean},
        {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {"", nullptr, tpString},
        {"TituloCodDesconto", nullptr, tpString},
        {"TIPO_IMPRESSAO_PLUGBOLETO", nullptr, tpString},
    };
    for (const Caso &c : casos) {
        const TDeDadosParaJSON *d = t.PorColunaDataSet(QString::fromLatin1(c.coluna));
        if (!c.campoJSON) {
            EXPECT_EQ(d, nullptr) << c.coluna;
            continue;
        }
        ASSERT_NE(d, nullptr) << c.coluna;
        EXPECT_EQ(d->NomeColunaAPI(), QString::fromLatin1(c.campoJSON));
        EXPECT_EQ(d->TipoDoCampoJSON(), c.tipo) << c.coluna;
    }
    EXPECT_EQ(t.PorChave(QString()), nullptr);
}

TEST_F(Mapeamentos, KeyOnlyListsAndThePrintType)
{
    ASSERT_EQ(m->TipoImpressao.Count(), 1);
    const TDeDadosParaJSON *tipo =
        m->TipoImpressao.PorColunaDataSet(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->NomeColunaAPI(), QStringLiteral("TipoImpressao"));
    EXPECT_EQ(tipo->TipoDoCampoJSON(), tpInteger);

    struct Lista
    {
        const TListaMapeamento *lista;
        qsizetype tamanho;
        const char *primeiro;
        const char *ultimo;
    };
    const Lista listas[] = {
        {&m->Cedente, 11, "CedenteRazaoSocial", "CedenteEmail"},
        {&m->Conta, 10, "ContaCodigoBanco", "ContaImpressaoAtualizada"},
        {&m->Convenio, 15, "ConvenioNumero", "ConvenioNossoNumeroBanco"},
    };
    for (const Lista &l : listas) {
        ASSERT_EQ(l.lista->Count(), l.tamanho) << l.primeiro;
        EXPECT_EQ(l.lista->Chave(0), QString::fromLatin1(l.primeiro));
        EXPECT_EQ(l.lista->Chave(l.tamanho - 1), QString::fromLatin1(l.ultimo));
        for (qsizetype i = 0; i < l.lista->Count(); ++i) {
            EXPECT_TRUE(l.lista->Item(i).NomeColunaDataSet().isEmpty());
            EXPECT_TRUE(l.lista->Item(i).NomeColunaAPI().isEmpty());
            // Key-only items are never found by a column.
            EXPECT_EQ(l.lista->PorColunaDataSet(l.lista->Chave(i)), nullptr);
        }
    }
    struct Tipo
    {
        const TListaMapeamento *lista;
        const char *chave;
        TJSONTipoCampo tipo;
    };
    const Tipo tipos[] = {
        {&m->Conta, "ContaCodigoEmpresa", tpString},
        {&m->Conta, "ContaValidacaoAtiva", tpBoolean},
        {&m->Convenio, "ConvenioReiniciarDiariamente", tpBoolean},
        {&m->Convenio, "ConvenioNumeroRemessa", tpString},
        {&m->Convenio, "Conta", tpInteger},
        {&m->Convenio, "ConvenioDensidaDeRemessa", tpInteger},
        {&m->Convenio, "ConvenioApiSecret", tpString},
        {&m->Cedente, "CedenteEnderecoCidadeIBGE", tpString},
    };
    for (const Tipo &t : tipos) {
        const TDeDadosParaJSON *d = t.lista->PorChave(QString::fromLatin1(t.chave));
        ASSERT_NE(d, nullptr) << t.chave;
        EXPECT_EQ(d->TipoDoCampoJSON(), t.tipo) << t.chave;
    }
}

TEST(MapeamentosVida, BuiltOnceAndFreedAtTheEnd)
{
    EXPECT_EQ(MapeamentoPlugBoleto(), nullptr);
    CriarMapeamentosPlugBoleto();
    const MapeamentosPlugBoleto *primeiro = MapeamentoPlugBoleto();
    CriarMapeamentosPlugBoleto();
    EXPECT_EQ(MapeamentoPlugBoleto(), primeiro);
    EXPECT_EQ(primeiro->TituloSacado.Count(), 59);
    LiberarMapeamentosPlugBoleto();
    EXPECT_EQ(MapeamentoPlugBoleto(), nullptr);
}

TEST(TDeDadosParaJSON, SettersChangeEachField)
{
    TDeDadosParaJSON d(QStringLiteral("A"), tpString, QStringLiteral("B"));
    d.SetNomeColunaDataSet(QStringLiteral("C"));
    d.SetTipoDoCampoJSON(tpDate);
    d.SetNomeColunaAPI(QStringLiteral("D"));
    EXPECT_EQ(d.NomeColunaDataSet(), QStringLiteral("C"));
    EXPECT_EQ(d.TipoDoCampoJSON(), tpDate);
    EXPECT_EQ(d.NomeColunaAPI(), QStringLiteral("D"));
}

} // namespace
