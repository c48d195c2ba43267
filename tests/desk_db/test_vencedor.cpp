// The winners of a quotation: the winner rule over a table of quotations,
// the cancellation, and the buyer's changes of an item's winners.
#include "fixture.h"

#include "quotation/desk/Recusa.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva::desk;
namespace dk = korva::desk;
using namespace korva::pgtest;

namespace {

// Test currency 9: worth 6 on the day before ten days ago, nothing before.
void moedaDeTeste(Mundo &m)
{
    // The only rate of currency 9 is 11 days old. Determinations dated today find it, and one
    // dated 12 days ago finds none.
    m.executar("INSERT INTO korva_fin.indice (codigo_indice, descricao, cifra) VALUES (9, 'MOEDA TESTE', 'MT$')"
               " ON CONFLICT DO NOTHING");
    m.executar("INSERT INTO korva_fin.cotacao_indice (codigo_indice, data, valor) VALUES (9, current_date - 11, 6)"
               " ON CONFLICT DO NOTHING");
}

// variosVencedores and brc go to m.parametros before the quotation is made. converter is the third
// argument of apurar_vencedor. montar adds participants and offers to the fresh quotation. Winners
// read "material:supplier", with several suppliers joined by commas.
struct CasoApuracao {
    const char *nome;
    int variosVencedores;
    int brc;
    std::string converter;
    std::function<void(Mundo &, const Cotacao &)> montar;
    std::vector<std::string> vencedores;  // when the determination goes through
    std::string sqlstate;                 // when it is refused
    std::string mensagem;
};

TEST(Apuracao, TheWinnerRuleOverATableOfQuotations)
{
    Mundo m;
    moedaDeTeste(m);
    const std::vector<CasoApuracao> casos = {
        {"the lowest total wins", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // Supplier 105's zero price counts as not priced, so it does not beat 100.
             m.oferta(m.participante(c, 102), {"1021", "1", "125"});
             m.oferta(m.participante(c, 103), {"1021", "1", "100"});
             m.oferta(m.participante(c, 105), {"1021", "1", "0"});
         },
         {"1021:103"}},
        {"tie: the shorter delivery term wins", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // Both totals are 100. Only the last field, 15 against 5, separates them, and the
             // shorter term wins.
             m.oferta(m.participante(c, 102), {"1021", "2", "50", {}, "V", "0", "0", "15"});
             m.oferta(m.participante(c, 103), {"1021", "2", "50", {}, "V", "0", "0", "5"});
         },
         {"1021:103"}},
        {"tie with equal terms: the lower position wins", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // 103 is added before 102, so with equal price and term the first added wins.
             m.oferta(m.participante(c, 103), {"1021", "2", "50"});
             m.oferta(m.participante(c, 102), {"1021", "2", "50"});
         },
         {"1021:103"}},
        {"a tie gives one winner also where several are allowed", 1, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // Even with several winners allowed, the first-added 102 is the only winner of a tie.
             m.oferta(m.participante(c, 102), {"1021", "2", "50"});
             m.oferta(m.participante(c, 103), {"1021", "2", "50"});
         },
         {"1021:102"}},
        {"each item has its own winner", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             const std::string a = m.participante(c, 102), b = m.participante(c, 103);
             // Items are decided apart: 102 takes 1021 at 10 against 11, and 103 takes 1022 at
             // 29.99 against 30.
             m.oferta(a, {"1021", "1", "10"});
             m.oferta(a, {"1022", "1", "30"});
             m.oferta(b, {"1021", "1", "11"});
             m.oferta(b, {"1022", "1", "29.99"});
         },
         {"1021:102", "1022:103"}},
        {"BRC: a supplier without homologation in force does not win a tracked item", 0, 1, "N",
         [](Mundo &m, const Cotacao &c) {
             // With BRC on, 104's lower 2.10 loses to 101's 2.35 on the tracked item 1001.
             m.oferta(m.participante(c, 104), {"1001", "10", "2.10"});   // homologation expired
             m.oferta(m.participante(c, 101), {"1001", "10", "2.35"});   // in force, ingredients
         },
         {"1001:101"}},
        {"BRC: an untracked item is won by the lowest price", 0, 1, "N",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 104), {"1021", "1", "10"});
             m.oferta(m.participante(c, 101), {"1021", "1", "11"});
         },
         {"1021:104"}},
        {"BRC: a tracked item nobody homologated priced", 0, 1, "N",
         [](Mundo &m, const Cotacao &c) {
             // Neither 102 nor 104 has homologation in force, so the determination is refused
             // rather than given to the cheapest.
             m.oferta(m.participante(c, 102), {"1001", "10", "2.10"});
             m.oferta(m.participante(c, 104), {"1001", "10", "2.20"});
         },
         {}, dk::sqlstate::regra,
         "ATENÇÃO. Não foi possível obter o Vendedor para o Material (1001-FARINHA DE TRIGO TIPO 1, não há "
         "fornecedor(es) informado(s) com homologação BRC Vigente."},
        {"two currencies: the conversion changes the winner", 0, 0, "S",
         [](Mundo &m, const Cotacao &c) {
             // At rate 6, 100 in currency 9 is 600, more than 520 in the national currency, so 102
             // wins once converted.
             m.oferta(m.participante(c, 102), {"1021", "1", "520"});
             Proposta estrangeira;
             estrangeira.moeda = "9";
             m.oferta(m.participante(c, 103, estrangeira), {"1021", "1", "100"});   // 600 at the rate
         },
         {"1021:102"}},
        {"two currencies are converted even when the screen says not to", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 102), {"1021", "1", "610"});
             Proposta estrangeira;
             estrangeira.moeda = "9";
             m.oferta(m.participante(c, 103, estrangeira), {"1021", "1", "100"});
         },
         {"1021:103"}},
        {"an item nobody priced", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // 1022 has only zero prices from both suppliers, so the whole determination is
             // refused and 1021 gets no winner either.
             const std::string a = m.participante(c, 102), b = m.participante(c, 103);
             m.oferta(a, {"1021", "1", "10"});
             m.oferta(a, {"1022", "1", "0"});
             m.oferta(b, {"1022", "1", "0"});
         },
         {}, dk::sqlstate::regra, "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material CORRENTE DE ROLOS ASA 60 SIMPLES."},
        {"a proposal not closed", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 102), {"1021", "1", "10"});
             Proposta aberta;
             // encerrada = 0 leaves 103's proposal open. The refusal names it although its price
             // is lower.
             aberta.encerrada = 0;
             m.oferta(m.participante(c, 103, aberta), {"1021", "1", "9"});
         },
         {}, dk::sqlstate::regra, "Os participantes (OLEOPAR) ainda não encerraram a cotação !"},
        {"a currency without a rate on the date", 0, 0, "S",
         [](Mundo &m, const Cotacao &c) {
             m.oferta(m.participante(c, 102), {"1021", "1", "10"});
             Proposta estrangeira;
             estrangeira.moeda = "9";
             m.oferta(m.participante(c, 103, estrangeira), {"1021", "1", "1"});
             // Moving the opening date 12 days back puts it before the only rate of currency 9.
             // The lookup dated on it finds nothing.
             m.executar("UPDATE korva_mat.processo_compra SET data_abertura = current_date - 12"
                        " WHERE numero_processo = " + c.numero);
         },
         {}, dk::sqlstate::moedaSemIndice, "MOEDA TESTE"},
        {"a negative total", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) {
             // A negative price gives a negative total. It is refused instead of being taken as
             // the lowest.
             m.oferta(m.participante(c, 102), {"1021", "1", "10"});
             m.oferta(m.participante(c, 103), {"1021", "1", "-1"});
         },
         {}, dk::sqlstate::regra, "ATENÇÃO: O valor total do material 1021 - CORREIA EM V A-42 na cotação de OLEOPAR é negativo. "
                      "Corrija os valores antes de apurar o vencedor."},
        {"fewer participants than the value asks for", 0, 0, "N",
         [](Mundo &m, const Cotacao &c) { m.oferta(m.participante(c, 102), {"1021", "1", "6000"}); },
         {}, dk::sqlstate::regra, "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 2 fornecedores "
                      "participantes. Por favor, adicione mais participantes ao processo para prosseguir"},
    };

    Conn ana = conectar("ana_souza");
    for (const CasoApuracao &caso : casos) {
        SCOPED_TRACE(caso.nome);
        m.parametros(1, caso.variosVencedores, caso.brc);
        const Cotacao c = m.cotacao();
        caso.montar(m, c);
        // The determination is dated by the process's opening date, read from the database. So the
        // case that moved that date changes which rate applies.
        const Resposta r = chamar(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id +
                                                 ", (SELECT data_abertura FROM korva_mat.processo_compra"
                                                 "    WHERE numero_processo = " + c.numero + "), '" +
                                                 caso.converter + "')");
        if (caso.sqlstate.empty()) {
            EXPECT_TRUE(r.ok) << r.mensagem;
            EXPECT_EQ(m.vencedores(c), caso.vencedores);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.sqlstate, caso.sqlstate);
            // Only part of this message is checked, because it also carries the looked-up date.
            if (caso.sqlstate == dk::sqlstate::moedaSemIndice)
                EXPECT_NE(r.mensagem.find(caso.mensagem), std::string::npos) << r.mensagem;
            else
                EXPECT_EQ(r.mensagem, caso.mensagem);
            // A refused determination must leave every item row without a winner, whichever step
            // refused it.
            EXPECT_TRUE(m.vencedores(c).empty()) << "a refused determination changed winners";
        }
    }
    // Parameters go back to 1, 1, 0, as in Apurada's destructor, so later tests start from the
    // same setting.
    m.parametros(1, 1, 0);
}

// Two participants, the first cheaper on the only item, the determination made.
struct Apurada {
    Mundo m;
    Conn ana = conectar("ana_souza");
    Cotacao c;
    // barato is 102 at 10 a unit, caro is 103 at 12, and semPreco is 105 with no price, all on
    // item 1021.
    std::string barato, caro, semPreco;

    // The constructor ends with the determination made, so every test using Apurada starts with
    // winner 1021:102.
    explicit Apurada(int variosVencedores = 0)
    {
        m.parametros(1, variosVencedores, 0);
        c = m.cotacao();
        barato = m.participante(c, 102);
        caro = m.participante(c, 103);
        semPreco = m.participante(c, 105);
        m.oferta(barato, {"1021", "2", "10"});
        m.oferta(caro, {"1021", "2", "12"});
        m.oferta(semPreco, {"1021", "2", "0"});
        must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
    }
    ~Apurada() { m.parametros(1, 1, 0); }
    // The returned value marks the winners' state. Cancelling and changing winners take it back,
    // and a value read before a later change is refused as an outdated screen.
    std::string versao() { return m.valor("SELECT pkg_cotacao_compra.versao_apuracao(" + c.id + ")"); }
};

TEST(Apuracao, ASecondDeterminationIsRefusedAndCancellingClearsEveryWinner)
{
    Apurada a;
    const std::string lida = a.versao();
    // A quotation already determined cannot be determined again. The refusal comes as an outdated
    // screen, and the winners stay.
    Resposta r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + a.c.id + ", current_date, 'N')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("apurado"));
    EXPECT_EQ(a.m.vencedores(a.c), std::vector<std::string>{"1021:102"});

    // The version read after the first determination still matches, so cancelling goes through and
    // clears the winner.
    must(a.ana.get(), "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + a.c.id + ", '" + lida + "')");
    EXPECT_TRUE(a.m.vencedores(a.c).empty());

    // Cancelling a quotation with no determination is refused with the "cancelado" sentence, even
    // without a version.
    r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + a.c.id + ")");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("cancelado"));

    // Determined again by someone else: a screen that read the first determination is out of date.
    must(a.ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + a.c.id + ", current_date, 'N')");
    // Flipping vencedor on both rows moves the win from 102 to 103. The state then no longer
    // matches lida, although a determination exists again.
    must(a.m.admin(), "UPDATE korva_mat.cotacao_compra_material SET vencedor = 1 - vencedor"
                      " WHERE id_cotacao_compra_fornecedor IN (" + a.barato + ", " + a.caro + ")");
    r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + a.c.id + ", '" + lida + "')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("apurado"));
    EXPECT_EQ(a.m.vencedores(a.c), std::vector<std::string>{"1021:103"});
}

// Each refusal leaves the winner at 102. Blank and all-space text count as none. "frete incluso."
// trims to 14 characters, one short of the minimum. A supplier with no price cannot be made the
// winner at all.
TEST(Apuracao, ChangingTheWinnerNeedsAJustificationOfFifteenCharactersAndIsLogged)
{
    Apurada a;
    struct Caso {
        std::string participante, justificativa, mensagem;
    };
    const std::vector<Caso> recusas = {
        {a.caro, "", "É necessário informar a justificativa!"},
        {a.caro, "    ", "É necessário informar a justificativa!"},
        {a.caro, "  frete incluso.  ", "A justificativa deve ter no minimo 15 caracteres"},
        {a.semPreco, "prazo de entrega menor", "Este fornecedor não poderá ser o vencedor, pois não foram digitados os "
                                               "valores para o mesmo !"},
    };
    for (const Caso &caso : recusas) {
        SCOPED_TRACE(caso.justificativa);
        const Resposta r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra_material.mudar_vencedor(" + a.c.id + ", " +
                                                   caso.participante + ", 1021, " +
                                                   literal(a.ana.get(), caso.justificativa) + ")");
        EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(a.m.vencedores(a.c), std::vector<std::string>{"1021:102"});
    }

    const std::string lida = a.versao();
    // "preço combinado" is 15 characters once trimmed. The log keeps the surrounding spaces and
    // records the winner moving from supplier 102 to 103.
    const std::string texto = "  preço combinado  ";   // 15 once trimmed, kept as typed
    must(a.ana.get(), "SELECT pkg_cotacao_compra_material.mudar_vencedor(" + a.c.id + ", " + a.caro + ", 1021, " +
                          literal(a.ana.get(), texto) + ", '" + lida + "')");
    EXPECT_EQ(a.m.vencedores(a.c), std::vector<std::string>{"1021:103"});
    EXPECT_EQ(a.m.coluna("SELECT l.usuario || '|' || l.valor_anterior || '|' || l.valor_atual || '|' || l.observacao"
                         "  FROM korva_mat.cotacao_compra_material_log l"
                         "  JOIN korva_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)"
                         " WHERE cm.id_cotacao_compra_fornecedor = " + a.caro + " AND l.nome_campo = 'VENCEDOR'"),
              std::vector<std::string>{"ana_souza|102|103|" + texto});

    // The same change again from the screen that read the winners before it.
    const Resposta r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra_material.mudar_vencedor(" + a.c.id + ", " +
                                               a.barato + ", 1021, 'volta ao primeiro preço', '" + lida + "')");
    // The change above altered the state, so a change sent with the version read before it is
    // refused. The winner stays 103.
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("apurado"));
    EXPECT_EQ(a.m.vencedores(a.c), std::vector<std::string>{"1021:103"});
}

// The winners dialog's lists, as it leaves them in the session's helper table.
void listas(PGconn *c, const std::vector<std::string> &vencedores, const std::vector<std::string> &outros,
            const std::string &material = "1021")
{
    // Key 0 holds the winners, key 2 the others, and key 1 the material. The material is written
    // again with each supplier. Clearing the three keys first keeps an earlier call's lists from
    // mixing in.
    must(c, "DELETE FROM korva.clausula_in WHERE chave IN (0, 1, 2)");
    for (const std::string &v : vencedores)
        must(c, "INSERT INTO korva.clausula_in (chave, numero) VALUES (0, " + v + "), (1, " + material + ")");
    for (const std::string &o : outros)
        must(c, "INSERT INTO korva.clausula_in (chave, numero) VALUES (2, " + o + "), (1, " + material + ")");
}

TEST(Apuracao, AddingWinnersFollowsTheCompanysRuleAndTheLists)
{
    struct Caso {
        const char *nome;
        int variosVencedores;
        bool adicionar;   // both priced participants winners, else the cheap one out
        std::string material;
        std::string justificativa;
        std::vector<std::string> vencedores;
        std::string sqlstate, mensagem;
    };
    const std::vector<Caso> casos = {
        {"two winners where several are allowed", 1, true, "1021", "dividir a entrega", {"1021:102,103"}},
        {"two winners where one is allowed", 0, true, "1021", "dividir a entrega", {"1021:102"}, dk::sqlstate::regra,
         "Este processo de compra não permite mais de um vencedor por material."},
        {"no winner left", 1, false, "1021", "nenhum serve", {"1021:102"}, dk::sqlstate::regra,
         "É necessário manter pelo menos um vencedor para o material."},
        {"without a justification", 1, true, "1021", " ", {"1021:102"}, dk::sqlstate::regra,
         "É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!"},
        {"lists of another item", 1, true, "1022", "dividir a entrega", {"1021:102"}, dk::sqlstate::chamadaInvalida, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case builds its own determined quotation with its own winners setting, so a refused
        // case leaves nothing for the next.
        Apurada a(caso.variosVencedores);
        if (caso.adicionar)
            listas(a.ana.get(), {a.barato, a.caro}, {a.semPreco}, caso.material);
        else
            listas(a.ana.get(), {}, {a.barato, a.caro, a.semPreco}, caso.material);
        // The version is read right before the call, so only the rule being tested can refuse it.
        const Resposta r = chamar(a.ana.get(), "SELECT pkg_cotacao_compra_material.adicionar_vencedor(" + a.c.id +
                                                   ", 1021, " + literal(a.ana.get(), caso.justificativa) + ", '" +
                                                   a.versao() + "')");
        // The winners are checked on success and on refusal alike. A refusal must leave 1021:102
        // as it was.
        EXPECT_EQ(a.m.vencedores(a.c), caso.vencedores);
        if (caso.sqlstate.empty()) {
            EXPECT_TRUE(r.ok) << r.mensagem;
            // Only 103 changes from non-winner to winner, so exactly one VENCEDOR line is
            // expected, carrying the justification.
            EXPECT_EQ(a.m.coluna("SELECT l.valor_anterior || '>' || l.valor_atual || ' ' || l.observacao"
                                 "  FROM korva_mat.cotacao_compra_material_log l"
                                 "  JOIN korva_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)"
                                 "  JOIN korva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                                 " WHERE cf.id_cotacao_compra = " + a.c.id + " AND l.nome_campo = 'VENCEDOR'"),
                      std::vector<std::string>{"0>1 " + caso.justificativa});
        } else {
            EXPECT_EQ(r.sqlstate, caso.sqlstate);
            if (!caso.mensagem.empty())
                EXPECT_EQ(r.mensagem, caso.mensagem);
        }
    }
}

// With several winners allowed and BRC on, 101 wins 1001 although 104 is cheaper. Neither adding
// 104 through the lists nor changing the winner to it gets past the homologation rule.
TEST(Apuracao, AWinnerMayNotBeAddedWhereTheBrcRuleForbidsIt)
{
    Mundo m;
    m.parametros(1, 1, 1);
    const Cotacao c = m.cotacao();
    const std::string homologado = m.participante(c, 101), vencido = m.participante(c, 104);
    m.oferta(homologado, {"1001", "10", "2.35"});
    m.oferta(vencido, {"1001", "10", "2.10"});
    Conn ana = conectar("ana_souza");
    must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
    listas(ana.get(), {homologado, vencido}, {}, "1001");
    Resposta r = chamar(ana.get(), "SELECT pkg_cotacao_compra_material.adicionar_vencedor(" + c.id +
                                       ", 1001, 'o preço é menor')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
    EXPECT_EQ(r.mensagem, "ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.");
    r = chamar(ana.get(), "SELECT pkg_cotacao_compra_material.mudar_vencedor(" + c.id + ", " + vencido +
                              ", 1001, 'o preço dele é menor')");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
    EXPECT_EQ(m.vencedores(c), std::vector<std::string>{"1001:101"});
    // The parameters are reset here, as Apurada's destructor does for the other tests.
    m.parametros(1, 1, 0);
}

} // namespace

namespace {

// A quotation of company 2 answers bruno_lima as if it did not exist. Each of the three calls is
// refused as invalid with the same "não encontrada" message.
TEST(Apuracao, ABuyerCannotReachAQuotationOfACompanyHeDoesNotWorkIn)
{
    Mundo m;
    const Cotacao c = m.cotacao(2);   // the branch: bruno_lima works in the head company only
    m.oferta(m.participante(c, 102), {"1021", "1", "10"});
    Conn bruno = conectar("bruno_lima");
    for (const std::string &chamada :
         {"SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')",
          "SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(" + c.id + ", 103)",
          "SELECT pkg_cotacao_compra_material.gera_cotacao_material(" + c.id + ", 'M', 1021)"}) {
        const Resposta r = chamar(bruno.get(), chamada);
        EXPECT_EQ(r.sqlstate, dk::sqlstate::chamadaInvalida) << chamada;
        EXPECT_EQ(r.mensagem, "Cotação de compra " + c.id + " não encontrada.");
    }
    EXPECT_TRUE(m.vencedores(c).empty());
    // The refused insere_fornecedor left only the participant the test added, so the count stays
    // 1.
    EXPECT_EQ(m.valor("SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + c.id), "1");
}

} // namespace
