// What the price grid asks of the database: currency rates, unit factors,
// the item's purchase unit, the item total, and the change log of offers.
#include "fixture.h"

#include "quotation/desk/Recusa.h"

#include <gtest/gtest.h>

using namespace korva::desk;
namespace dk = korva::desk;
using namespace korva::pgtest;

namespace {

// Rates for currency 8 exist on 10 and 20 March. A date on or after the 20th gets 6.125, and 19
// March falls back to the 5.5 of the 10th. Currency 1 answers 1 on any date, even one with no
// rate.
TEST(Precos, TheRateOfACurrencyIsTheLatestOnOrBeforeTheDate)
{
    Mundo m;
    // ON CONFLICT DO NOTHING lets the test rerun against the same database without failing on rows
    // an earlier run left behind.
    m.executar("INSERT INTO korva_fin.indice (codigo_indice, descricao, cifra) VALUES (8, 'MOEDA DE TESTE', 'M$')"
               " ON CONFLICT DO NOTHING");
    m.executar("INSERT INTO korva_fin.cotacao_indice (codigo_indice, data, valor) VALUES"
               " (8, DATE '2026-03-10', 5.5), (8, DATE '2026-03-20', 6.125) ON CONFLICT DO NOTHING");
    // Results are compared as text, so each expected value carries the scale the function returns:
    // eight decimals for a stored rate, a bare 1 for the national currency.
    struct Caso {
        const char *moeda, *data, *valor;
    };
    const std::vector<Caso> casos = {
        {"8", "2026-03-20", "6.12500000"},   // a rate on the date
        {"8", "2026-03-27", "6.12500000"},   // the latest before it
        {"8", "2026-03-19", "5.50000000"},
        {"1", "1990-01-01", "1"},            // the national currency, on any date
    };
    Conn ana = conectar("ana_souza");
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(ana.get(), std::string("SELECT korva_fin.valor_indice(") + c.moeda + ", DATE '" + c.data + "')"),
                  c.valor)
            << c.moeda << " on " << c.data;

    // chamar hands back the refusal instead of failing the test. The date in the message is
    // written day/month/year.
    const Resposta r = chamar(ana.get(), "SELECT korva_fin.valor_indice(8, DATE '2026-03-09')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::moedaSemIndice);
    EXPECT_EQ(r.mensagem, "Não há cotação da moeda 8 - MOEDA DE TESTE em 09/03/2026 nem em data anterior. "
                          "Cadastre a cotação da moeda para comparar os valores.");
}

// The factor says how many request units one given unit makes. 9001 is requested in sacks of 25
// kg. So one kilo is 1/25 = 0.04 sack, and one tonne is 1000/25 = 40 sacks. For 1001, asked in
// kilos, a sack counts 50 and a tonne 1000. A NULL unit gives an unscaled 1.
TEST(Precos, UnitFactorsCountUnitsOfTheRequestUnit)
{
    Mundo m;
    // A material requested in sacks of 25 kg, stocked in kilos.
    m.executar("INSERT INTO korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,"
               " codigo_unidade_medida) SELECT 9001, 'AÇÚCAR TESTE', codigo_familia, codigo_grupo, 'KG'"
               " FROM korva_mat.material WHERE codigo_material = 1005 ON CONFLICT DO NOTHING");
    // unidade_default = 1 makes SC the request unit of 9001. Its factor 25 is the divisor in the
    // cases below.
    m.executar("INSERT INTO korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao,"
               " unidade_default) VALUES (9001, 'SC', 25, 1), (9001, 'T', 1000, 0) ON CONFLICT DO NOTHING");
    struct Caso {
        const char *material, *unidade, *fator;
    };
    const std::vector<Caso> casos = {
        {"1001", "'KG'", "1.0000000000"}, {"1001", "'SC'", "50.0000000000"}, {"1001", "'T'", "1000.0000000000"},
        {"1001", "NULL", "1"},            {"9001", "'SC'", "1.0000000000"},  {"9001", "'KG'", "0.0400000000"},
        {"9001", "'T'", "40.0000000000"},
    };
    Conn ana = conectar("ana_souza");
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(ana.get(), std::string("SELECT korva_mat.f_fator_conversao_compra(") + c.material + ", " +
                                        c.unidade + ")"),
                  c.fator)
            << c.material << " " << c.unidade;

    // A unit with no conversion row for the material is refused as a rule error, naming the unit
    // and the material.
    const Resposta r = chamar(ana.get(), "SELECT korva_mat.f_fator_conversao_compra(1001, 'CX')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
    EXPECT_EQ(r.mensagem, "A unidade de medida CX não está cadastrada para o material 1001.");

    // What requests in kilos and in tonnes ask, in sacks.
    const Cotacao c = m.cotacao();
    // 50 KG is 2 sacks and 0.5 T is 20 sacks, so the total in sacks is 22. Without a unit, the sum
    // is in the first request's unit: 50 + 500 = 550 kilos.
    m.solicitacao(c, "9001", "50", "KG");
    m.solicitacao(c, "9001", "0.5", "T");
    EXPECT_EQ(scalar(ana.get(), "SELECT pkg_cotacao_compra_material.quantidade_solicitada(" + c.id + ", 9001, 'SC')"),
              "22.0000");
    EXPECT_EQ(scalar(ana.get(), "SELECT pkg_cotacao_compra_material.quantidade_solicitada(" + c.id + ", 9001)"),
              "550.0000") << "the purchase unit is the first request's";
}

// Before any request or row, the given unit comes back, or the material's request unit when none
// is given. Once requests exist, the first request's unit overrides the one given. Once an offer
// row exists, that row's unit overrides both.
TEST(Precos, TheItemsPurchaseUnitIsTheOneItsRowsCarryElseTheFirstRequests)
{
    Mundo m;
    const Cotacao c = m.cotacao();
    Conn ana = conectar("ana_souza");
    auto unidade = [&](const std::string &dada) {
        return scalar(ana.get(), "SELECT pkg_cotacao_compra_material.retorna_unidade_cotacao(" + c.id + ", 1001, " +
                                     dada + ")");
    };
    EXPECT_EQ(unidade("NULL"), "KG") << "the material's request unit";
    EXPECT_EQ(unidade("'T'"), "T") << "the unit given";
    m.solicitacao(c, "1001", "2", "SC");
    m.solicitacao(c, "1001", "1", "T");
    EXPECT_EQ(unidade("'T'"), "SC") << "the first request's";
    // The fourth field of the offer is the unit of the item row.
    m.oferta(m.participante(c, 102), {"1001", "3", "10", "T"});
    EXPECT_EQ(unidade("'SC'"), "T") << "the unit of the item rows";
}

// The first two arguments multiply to 50. With 'P', taxes of 10 and 8 percent add 5 + 4, which
// makes 59. With 'V', the same numbers are added as values, which makes 68. A zero first argument
// gives 0 whatever the taxes.
TEST(Precos, TheItemTotalFollowsTheTaxType)
{
    struct Caso {
        const char *argumentos, *total;
    };
    const std::vector<Caso> casos = {
        {"10, 5, 'P', 10, 8, 0, 0, 0", "59"},   // taxes as percentages of 50
        {"10, 5, 'V', 10, 8, 0, 0, 0", "68"},   // taxes as values
        {"10, 5, 'P', 10, 8, 2, 1.5, 3", "62.5"},
        {"0, 5, 'P', 10, 8, 0, 0, 0", "0"},
    };
    // trim_scale drops trailing zeros, so totals compare as "59" or "62.5" whatever scale the
    // function returns.
    Conn ana = conectar("ana_souza");
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(ana.get(), std::string("SELECT trim_scale(pkg_cotacao_compra_material.total_item(") +
                                        c.argumentos + "))"),
                  c.total)
            << c.argumentos;
}

// The suppliers' web page writes as KORVA_WEB, a member of the application
// users who works in the head company.
void usuarioWeb(Mundo &m)
{
    // CREATE ROLE has no IF NOT EXISTS, so the check against pg_roles keeps reruns from failing.
    // Roles belong to the whole cluster, so the role outlives the test database rows.
    m.executar("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_web') THEN"
               " CREATE ROLE korva_web LOGIN; END IF; END $$");
    m.executar("GRANT korva_user TO korva_web");
    m.executar("INSERT INTO korva.usuario_empresa (usuario, codigo_empresa, padrao) VALUES ('korva_web', 1, 1)"
               " ON CONFLICT DO NOTHING");
}

TEST(Precos, ChangedOffersAreLoggedAndTheWebUserShowsAsTheSupplier)
{
    Mundo m;
    usuarioWeb(m);
    const Cotacao c = m.cotacao();
    const std::string p = m.participante(c, 102);
    m.oferta(p, {"1021", "2", "10"});
    // The offer made exactly one item row for this participant. Every update below is confined to
    // it.
    const std::string linha = m.valor("SELECT id_cotacao_compra_material FROM korva_mat.cotacao_compra_material"
                                      " WHERE id_cotacao_compra_fornecedor = " + p);
    const std::string onde = " WHERE id_cotacao_compra_material = " + linha;
    auto log = [&] {
        // Null values print as '-', and lines come in log id order, so each case can expect an
        // exact list.
        return m.coluna("SELECT usuario || '|' || nome_campo || '|' || coalesce(valor_anterior, '-') || '|'"
                        " || coalesce(valor_atual, '-') FROM korva_mat.cotacao_compra_material_log" + onde +
                        " ORDER BY id_cotacao_compra_material_log");
    };

    struct Caso {
        const char *papel;
        std::string escrita;
        std::vector<std::string> novas;
    };
    // Each case pairs an update with the log lines it should add. Rewriting unchanged values adds
    // none, and neither does setting vencedor or quantidade. A write by korva_web is logged under
    // the name Fornecedor.
    const std::vector<Caso> casos = {
        {"ana_souza", "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = 12.5, valor_total = 25" + onde,
         {"ana_souza|VALOR_UNITARIO|10|12.5"}},
        // the grid saves every column of every participant, most of them unchanged
        {"ana_souza", "UPDATE korva_mat.cotacao_compra_material SET quantidade_compra = quantidade_compra,"
                      " valor_unitario = valor_unitario, tipo_imposto = tipo_imposto, marca = marca,"
                      " valor_total = valor_total" + onde,
         {}},
        {"ana_souza", "UPDATE korva_mat.cotacao_compra_material SET vencedor = 1, quantidade = 7" + onde, {}},
        {"korva_web", "UPDATE korva_mat.cotacao_compra_material SET marca = 'ACME', prazo_entrega = 4" + onde,
         {"Fornecedor|PRAZO_ENTREGA|-|4", "Fornecedor|MARCA|-|ACME"}},
        {"ana_souza", "UPDATE korva_mat.cotacao_compra_material SET tipo_imposto = 'P', valor_imposto = 5,"
                      " codigo_unidade_medida = 'M'" + onde,
         {"ana_souza|CODIGO_UNIDADE_MEDIDA|PC|M", "ana_souza|TIPO_IMPOSTO|V|P", "ana_souza|VALOR_IMPOSTO|0|5"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.escrita);
        // The log is read before and after each update. Only the tail is compared, so earlier
        // cases' lines do not count.
        const std::vector<std::string> antes = log();
        Conn quem = conectar(caso.papel);
        // The update must touch the single row named by onde. Otherwise the log comparison would
        // mean nothing.
        EXPECT_EQ(affected(quem.get(), caso.escrita), 1);
        std::vector<std::string> depois = log();
        // This guards the iterator arithmetic on the next line if the log ever shrank.
        ASSERT_GE(depois.size(), antes.size());
        EXPECT_EQ(std::vector<std::string>(depois.begin() + long(antes.size()), depois.end()), caso.novas);
    }
}

} // namespace
