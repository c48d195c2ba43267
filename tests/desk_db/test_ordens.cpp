// Closing a purchase: the orders of the winners, their instalments to the
// cent, the release for approval, the undoing and the propagation of changed
// terms.
#include "fixture.h"

#include "quotation/desk/Recusa.h"

#include <gtest/gtest.h>

using namespace korva::desk;
namespace dk = korva::desk;
using namespace korva::pgtest;

namespace {

// Three participants on two items; 102 wins the belts (with IPI and ICMS as
// percentages), 103 the chain (three instalments of a third), 105 nothing.
struct Apurada {
    Mundo m;
    // Package calls that must run as the buyer go through this connection, while the world's own
    // helpers do the setup and the reads.
    Conn ana = conectar("ana_souza");
    Cotacao c;
    // Participant ids returned by participante, spliced into SQL later as
    // id_cotacao_compra_fornecedor values when a test edits one participant's rows.
    std::string a, b, perdedor;

    // Participants must exist before their offers, and winners are computed only after every offer
    // is in, so the constructor keeps this order.
    Apurada()
    {
        m.parametros(1, 1, 0);
        c = m.cotacao();
        Proposta emTres;
        emTres.condicao = "5";   // 30/60/90 DIAS: 33.3333, 33.3333, 33.3334
        a = m.participante(c, 102);
        b = m.participante(c, 103, emTres);
        perdedor = m.participante(c, 105);
        m.solicitacao(c, "1021", "2");
        m.solicitacao(c, "1022", "4");
        m.oferta(a, {"1021", "2", "10", {}, "P", "10", "18"});   // 20 + 2 IPI + 3.60 ICMS
        m.oferta(a, {"1022", "4", "26"});
        // 103 loses the belts at 14 against 102's 10 but takes the chain at 25 against 102's 26
        // and 105's 30, so one unit decides that item.
        m.oferta(b, {"1021", "2", "14"});
        m.oferta(b, {"1022", "4", "25"});
        m.oferta(perdedor, {"1021", "2", "20"});
        m.oferta(perdedor, {"1022", "4", "30"});
        // Winners are fixed once here, so every test starts with 1021 won by 102 and 1022 by 103.
        must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
    }
    // The version token a screen would hold; passing it quoted to gerar lets closing be refused
    // when the winners changed after it was read.
    std::string versao() { return m.valor("SELECT pkg_cotacao_compra.versao_apuracao(" + c.id + ")"); }
    // With the default NULL the closing went through even after the winners were flipped, so only
    // a quoted version from versao arms the out-of-date check.
    Resposta gerar(const std::string &versao = "NULL")
    {
        // chamar hands back a Resposta instead of failing the test, so callers can inspect
        // sqlstate and mensagem of a refusal.
        return chamar(ana.get(), "SELECT pkg_cotacao_compra.gerar_ordem_compra(" + c.processo() + ", " + versao + ")");
    }
    std::vector<std::string> ordens()
    {
        // Supplier, total and IPI per order, in order-number order; trim_scale drops trailing
        // zeros, so 25.60 reads "25.6" and 100.00 reads "100".
        return m.coluna("SELECT codigo_fornecedor || ' ' || trim_scale(valor_total) || ' ipi ' || trim_scale(ipi)"
                        "  FROM korva_mat.ordem_compra WHERE numero_processo = " + c.numero +
                        " ORDER BY numero_ordem_compra");
    }
    std::vector<std::string> parcelas(int fornecedor)
    {
        // Sorted by due date, then payment form, so a three-instalment term lists its 30, 60 and
        // 90 day parts in that order.
        return m.coluna("SELECT trim_scale(valor_parcela) FROM korva_mat.pagamento_compra"
                        " WHERE numero_processo = " + c.numero + " AND codigo_fornecedor = " +
                        std::to_string(fornecedor) + " ORDER BY data_vencimento, codigo_forma_pagamento");
    }
    // Orders, lines and instalments of the process, counted.
    std::string tudo()
    {
        // Lines are reached through this process's orders only. "0/0/0" means nothing was written;
        // "2/2/4" means two orders, two lines and four instalments: one for 102 and three for 103.
        return m.valor("SELECT (SELECT count(*) FROM korva_mat.ordem_compra WHERE numero_processo = " + c.numero +
                       ") || '/' || (SELECT count(*) FROM korva_mat.item_compra i JOIN korva_mat.ordem_compra o"
                       " USING (ano_ordem_compra, numero_ordem_compra) WHERE o.numero_processo = " + c.numero +
                       ") || '/' || (SELECT count(*) FROM korva_mat.pagamento_compra WHERE numero_processo = " +
                       c.numero + ")");
    }
    std::string situacao()
    {
        // Gives the status texts the tests compare: "Pendente" after closing, "Liberado Aprovação"
        // after release.
        return m.valor("SELECT pkg_cotacao_compra.descricao_situacao_compra(pkg_cotacao_compra.situacao_compra(" +
                       c.processo() + "))");
    }
};

TEST(Ordens, ClosingMakesOneOrderPerWinnerWithItsLinesAndInstalments)
{
    Apurada x;
    // The version is read right before closing, so nothing changed in between and the check must
    // pass.
    const Resposta r = x.gerar("'" + x.versao() + "'");
    ASSERT_TRUE(r.ok) << r.mensagem;
    // 102's order is the belts with taxes, 20 + 2 + 3.60 = 25.6, IPI 2; 103's is the chain, 4 × 25
    // = 100. 105 won nothing and gets no order.
    EXPECT_EQ(x.ordens(), (std::vector<std::string>{"102 25.6 ipi 2", "103 100 ipi 0"}));
    EXPECT_EQ(x.m.coluna("SELECT concat_ws(' ', o.codigo_fornecedor, i.codigo_material, i.codigo_unidade_medida,"
                         " trim_scale(i.quantidade), trim_scale(i.valor_unitario), trim_scale(i.valor_total),"
                         " trim_scale(i.percentual_ipi), trim_scale(i.percentual_icms))"
                         "  FROM korva_mat.item_compra i JOIN korva_mat.ordem_compra o"
                         " USING (ano_ordem_compra, numero_ordem_compra) WHERE o.numero_processo = " + x.c.numero +
                         " ORDER BY 1"),
              (std::vector<std::string>{"102 1021 PC 2 10 20 10 18", "103 1022 M 4 25 100 0 0"}));
    // A difference of 1 means the two orders took consecutive numbers. Delivery is issue plus the
    // participant's delivery days, 10 here. Neither order is yet approved or sent.
    EXPECT_EQ(x.m.valor("SELECT max(numero_ordem_compra) - min(numero_ordem_compra) || ' ' ||"
                        " bool_and(ano_ordem_compra = extract(year FROM current_date) AND data_emissao = current_date"
                        "          AND previsao_entrega = current_date + 10 AND aprovado IS NULL AND enviada = 0)"
                        "  FROM korva_mat.ordem_compra WHERE numero_processo = " + x.c.numero),
              "1 true");
    EXPECT_EQ(x.parcelas(102), std::vector<std::string>{"25.6"});
    // 100 split by 33.3333 %, 33.3333 % and 33.3334 %: the first two round to 33.33 and the last
    // takes the rest, 33.34.
    EXPECT_EQ(x.parcelas(103), (std::vector<std::string>{"33.33", "33.33", "33.34"}));
    // Each falls due on a working day, the payment form's days after the expected delivery or later.
    EXPECT_EQ(x.m.valor("SELECT count(*) FROM korva_mat.pagamento_compra p"
                        "  JOIN korva_mat.forma_pagamento f USING (codigo_forma_pagamento)"
                        " WHERE p.numero_processo = " + x.c.numero +
                        "   AND (p.data_vencimento < current_date + 10 + f.dias::integer"
                        "        OR NOT pkg_financeiro.dia_util(1, p.data_vencimento))"),
              "0");
    // The requests now sit on the lines that buy them.
    EXPECT_EQ(x.m.valor("SELECT count(*) FROM korva_mat.solicitacao_compra s JOIN korva_mat.item_compra i"
                        " USING (id_item_compra) WHERE i.codigo_material = s.codigo_material"
                        " AND s.numero_processo = " + x.c.numero),
              "2");
    // Closing alone leaves the purchase pending; only liberar_ordem_compra moves it on.
    EXPECT_EQ(x.situacao(), "Pendente");
}

TEST(Ordens, InstalmentsAddUpToTheOrdersTotalToTheCent)
{
    Apurada x;
    ASSERT_TRUE(x.gerar().ok);
    // Year and number joined by a comma, so the same text serves as gera_parcelas' two arguments
    // and as the row value in WHERE (ano, numero) = (...).
    const std::string ordem = x.m.valor("SELECT ano_ordem_compra || ', ' || numero_ordem_compra FROM korva_mat.ordem_compra"
                                        " WHERE codigo_fornecedor = 103 AND numero_processo = " + x.c.numero);
    struct Caso {
        const char *condicao, *total;
        std::vector<std::string> parcelas;
    };
    // The last instalment takes the total minus the rounded others. For example, a third of 0.01
    // rounds to 0 twice, leaving 0.01. A third of 0.02 rounds to 0.01 twice, leaving 0. A third of
    // 1000.01 rounds to 333.34, leaving 333.33. Half of 99999.99 rounds to 50000, leaving
    // 49999.99.
    const std::vector<Caso> casos = {
        {"5", "100.00", {"33.33", "33.33", "33.34"}},
        {"5", "0.01", {"0", "0", "0.01"}},
        {"5", "0.02", {"0.01", "0.01", "0"}},
        {"5", "1000.01", {"333.34", "333.34", "333.33"}},
        {"4", "99999.99", {"50000", "49999.99"}},
        {"3", "12.34", {"12.34"}},
    };
    // One order is reused. The counts dropping from three to two to one show that each
    // regeneration replaces the earlier instalments.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.condicao) + " " + caso.total);
        x.m.executar(std::string("UPDATE korva_mat.ordem_compra SET id_condicao_pagamento_compra = ") + caso.condicao +
                     ", valor_total = " + caso.total + " WHERE (ano_ordem_compra, numero_ordem_compra) = (" + ordem + ")");
        // Regenerates from the term and total now stored on the order, not from the participant's
        // proposal.
        must(x.ana.get(), "SELECT pkg_cotacao_compra.gera_parcelas(" + ordem + ")");
        EXPECT_EQ(x.parcelas(103), caso.parcelas);
        // The comparison runs in SQL on numeric values; "t" is PostgreSQL's text for true.
        EXPECT_EQ(x.m.valor("SELECT sum(valor_parcela) = " + std::string(caso.total) + " FROM korva_mat.pagamento_compra"
                            " WHERE codigo_fornecedor = 103 AND numero_processo = " + x.c.numero),
                  "t");
    }

    // Thirty days after an order issued and delivered on 2 December fall on New Year's Day,
    // a Friday: the instalment is due on the Monday after.
    x.m.executar("UPDATE korva_mat.ordem_compra SET id_condicao_pagamento_compra = 3, data_emissao = DATE '2026-12-02',"
                 " previsao_entrega = DATE '2026-12-02' WHERE (ano_ordem_compra, numero_ordem_compra) = (" + ordem + ")");
    // Due dates are counted from previsao_entrega as stored, so changing it on the order alone
    // moves them.
    must(x.ana.get(), "SELECT pkg_cotacao_compra.gera_parcelas(" + ordem + ")");
    EXPECT_EQ(x.m.valor("SELECT string_agg(data_vencimento::text, ',') FROM korva_mat.pagamento_compra"
                        " WHERE codigo_fornecedor = 103 AND numero_processo = " + x.c.numero),
              "2027-01-04");
}

TEST(Ordens, AnItemWithSeveralWinnersIsBoughtInTheQuantitiesTheWinnersDialogAllotted)
{
    Apurada x;
    // The dialog writes the split and names both as winners of the belts.
    x.m.executar("UPDATE korva_mat.cotacao_compra_material SET quantidade = 1 WHERE codigo_material = 1021"
                 " AND id_cotacao_compra_fornecedor IN (" + x.a + ", " + x.b + ")");
    // Keys 0 to 2 are cleared first, so rows left under them cannot join the call below.
    must(x.ana.get(), "DELETE FROM korva.clausula_in WHERE chave IN (0, 1, 2)");
    // Key 0 holds the two participants named as winners, key 1 the material, key 2 the remaining
    // participant. The call below names only the quotation, the material and a text.
    must(x.ana.get(), "INSERT INTO korva.clausula_in (chave, numero) VALUES (0, " + x.a + "), (0, " + x.b +
                          "), (1, 1021), (2, " + x.perdedor + ")");
    must(x.ana.get(), "SELECT pkg_cotacao_compra_material.adicionar_vencedor(" + x.c.id + ", 1021, 'metade de cada')");
    ASSERT_TRUE(x.gerar().ok);
    // Each winner gets a line for the quantity allotted to it, 1, at its own price and IPI: 102 at
    // 10 with 10 %, 103 at 14 with none. 103's chain line is unchanged.
    EXPECT_EQ(x.m.coluna("SELECT concat_ws(' ', o.codigo_fornecedor, i.codigo_material, trim_scale(i.quantidade),"
                         " trim_scale(i.valor_total), trim_scale(i.percentual_ipi))"
                         "  FROM korva_mat.item_compra i JOIN korva_mat.ordem_compra o"
                         " USING (ano_ordem_compra, numero_ordem_compra) WHERE o.numero_processo = " + x.c.numero +
                         " ORDER BY 1"),
              (std::vector<std::string>{"102 1021 1 10 10", "103 1021 1 14 0", "103 1022 4 100 0"}));
    // Half of the belts at 10 with 10 % IPI and 18 % ICMS: 10 + 1 + 1.80.
    EXPECT_EQ(x.ordens(), (std::vector<std::string>{"102 12.8 ipi 1", "103 114 ipi 0"}));
}

TEST(Ordens, TheProposalsFreightAndDiscountGoOnTheOrder)
{
    struct Caso {
        const char *nome;
        std::string frete, valorFrete, desconto, tipoDesconto;
        std::string esperado;   // freight, discounts, total
    };
    // Worked totals. Buyer's freight with 10 % off the won 20: 20 − 2 + 15 = 33. Supplier's
    // freight is not charged: 20. A value discount of 10 on a 50 proposal applies in the share of
    // the won items, 10 × 20/50 = 4, giving 16.
    const std::vector<Caso> casos = {
        {"freight paid by the buyer, 10 % off", "F", "15", "10", "P", "15 2 33"},
        {"freight paid by the supplier is not charged", "C", "15", "0", "P", "0 0 20"},
        {"a discount in value, on the share of the items won", "F", "0", "10", "V", "0 4 16"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case builds its own world and quotation, because the terms must be on the
        // participant before it offers.
        Mundo m;
        Conn ana = conectar("ana_souza");
        m.parametros(1, 1, 0);
        const Cotacao c = m.cotacao();
        Proposta termos;
        termos.frete = caso.frete;
        termos.valorFrete = caso.valorFrete;
        termos.desconto = caso.desconto;
        termos.tipoDesconto = caso.tipoDesconto;
        // Only 102 carries the case's terms; 103 takes the defaults.
        const std::string a = m.participante(c, 102, termos), b = m.participante(c, 103);
        // 102 wins the belts (10 against 11) and loses the chain (30 against 29), so its order
        // holds only part of its proposal.
        m.oferta(a, {"1021", "2", "10"});   // 20, won
        m.oferta(a, {"1022", "1", "30"});   // 30, lost
        m.oferta(b, {"1021", "2", "11"});
        m.oferta(b, {"1022", "1", "29"});
        must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
        must(ana.get(), "SELECT pkg_cotacao_compra.gerar_ordem_compra(" + c.processo() + ")");
        EXPECT_EQ(m.valor("SELECT concat_ws(' ', trim_scale(frete), trim_scale(valor_descontos), trim_scale(valor_total))"
                          "  FROM korva_mat.ordem_compra WHERE codigo_fornecedor = 102 AND numero_processo = " + c.numero),
                  caso.esperado);
        // The join repeats the single order row once per instalment, so min(valor_total) is just
        // that order's total, now with freight and discount applied.
        EXPECT_EQ(m.valor("SELECT sum(p.valor_parcela) = min(o.valor_total) FROM korva_mat.pagamento_compra p"
                          "  JOIN korva_mat.ordem_compra o USING (ano_processo, numero_processo, codigo_fornecedor)"
                          " WHERE o.codigo_fornecedor = 102 AND o.numero_processo = " + c.numero),
                  "t");
    }
}

TEST(Ordens, ClosingIsRefusedWhenTheScreenIsOutOfDateOrATermCannotBePaid)
{
    Apurada x;
    // Read before the change below, as a screen opened earlier would hold it.
    const std::string lida = x.versao();
    // Another buyer moved the chain to the loser after this screen read the winners.
    x.m.executar("UPDATE korva_mat.cotacao_compra_material SET vencedor = 1 - vencedor WHERE codigo_material = 1022"
                 " AND id_cotacao_compra_fornecedor IN (" + x.b + ", " + x.perdedor + ")");
    // 1 − vencedor swaps the 0/1 flags of 103 and 105 on the chain, so the winners no longer match
    // the version read.
    Resposta r = x.gerar("'" + lida + "'");
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("apurado"));
    // The refusal writes no order, line or instalment.
    EXPECT_EQ(x.tudo(), "0/0/0");

    // A term whose instalments make 90 %: nothing is generated, not even the other supplier's order.
    const std::string noventa = x.m.valor("INSERT INTO korva_mat.condicao_pagamento_compra (descricao) VALUES"
                                          " ('NOVENTA TESTE') RETURNING id_condicao_pagamento_compra");
    // The term's only part is 90 %, so its instalments cannot reach the total.
    x.m.executar("INSERT INTO korva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra,"
                 " codigo_forma_pagamento, percentual_pagamento) VALUES (" + noventa + ", 3, 90)");
    // After the flip, 105 wins the chain, so its order would use the bad term. The test then
    // checks that 102's valid order is not written either.
    x.m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = " + noventa +
                 " WHERE id_cotacao_compra_fornecedor = " + x.perdedor);
    // No version is passed, so the stale-screen check stays quiet and the term check is the one
    // that refuses.
    r = x.gerar();
    EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
    EXPECT_EQ(r.mensagem, "As parcelas da Condição de Pagamento " + noventa +
                              " - NOVENTA TESTE somam 90% e não 100%. Corrija a condição de pagamento.");
    EXPECT_EQ(x.tudo(), "0/0/0");
    // Term 3 gives one instalment, so the close below can go through.
    x.m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 3"
                 " WHERE id_cotacao_compra_fornecedor = " + x.perdedor);

    ASSERT_TRUE(x.gerar().ok);
    // 105 now holds the chain at 4 × 30 = 120.
    EXPECT_EQ(x.ordens(), (std::vector<std::string>{"102 25.6 ipi 2", "105 120 ipi 0"}));
    // Closing a closed process is refused as out of date, and the counts show that nothing was
    // duplicated.
    r = x.gerar();
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("fechada"));
    EXPECT_EQ(x.tudo(), "2/2/2");

    // Undoing the close, then cancelling the winners, leaves nothing to close, and the message
    // says so.
    must(x.ana.get(), "SELECT pkg_cotacao_compra.excluir_ordem_compra(" + x.c.processo() + ")");
    must(x.ana.get(), "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + x.c.id + ")");
    r = x.gerar();
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, sentenca("sem_vencedor"));
}

TEST(Ordens, ReleasingChecksTheInstalmentsAndTheListShowsTheOrdersAwaitingApproval)
{
    Apurada x;
    ASSERT_TRUE(x.gerar().ok);
    const std::string numero = x.m.valor("SELECT numero_ordem_compra FROM korva_mat.ordem_compra"
                                         " WHERE codigo_fornecedor = 102 AND numero_processo = " + x.c.numero);
    const std::string liberar = "SELECT pkg_cotacao_compra.liberar_ordem_compra(" + x.c.processo() + ")";
    // 102's single instalment becomes 25.61 against a total of 25.60, so release must refuse.
    must(x.ana.get(), "UPDATE korva_mat.pagamento_compra SET valor_parcela = valor_parcela + 0.01"
                      " WHERE codigo_fornecedor = 102 AND numero_processo = " + x.c.numero);
    Resposta r = chamar(x.ana.get(), liberar);
    EXPECT_EQ(r.sqlstate, dk::sqlstate::regra);
    // Amounts in the message use a decimal comma, and the order is named as year/number.
    EXPECT_EQ(r.mensagem, "Atenção! Ordem de Compra (" + std::to_string(2026) + "/" + numero +
                              "), não confere os valores das parcelas com os valores da compra, total das parcelas "
                              "(25,61), total da compra (25,60).");
    EXPECT_EQ(x.situacao(), "Pendente");

    // The sum is restored while the due date moves by 3 days. Release succeeds, so it checks
    // amounts, not dates.
    must(x.ana.get(), "UPDATE korva_mat.pagamento_compra SET valor_parcela = valor_parcela - 0.01,"
                      " data_vencimento = data_vencimento + 3"
                      " WHERE codigo_fornecedor = 102 AND numero_processo = " + x.c.numero);
    r = chamar(x.ana.get(), liberar);
    EXPECT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(x.situacao(), "Liberado Aprovação");
    // A second release of an already released purchase is refused as out of date.
    r = chamar(x.ana.get(), liberar);
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
}

TEST(Ordens, UndoIsRefusedOnceAnOrderWentFurtherAndDeletesNothing)
{
    struct Caso {
        const char *nome;
        std::string mudanca;   // on the chain's order (supplier 103)
        std::string fim;       // what stops the undo, empty when it goes through
    };
    // Each case pushes 103's order one stage. "Sent" also sets approval yet reports sending, so
    // that reason wins. Partial receipt and a delivery record give the same text. A rejected or
    // pending order lets the undo through.
    const std::vector<Caso> casos = {
        {"approved", "UPDATE korva_mat.ordem_compra SET aprovado = 'S'", "já foi aprovada"},
        {"sent", "UPDATE korva_mat.ordem_compra SET aprovado = 'S', enviada = 1", "já foi enviada ao fornecedor"},
        {"received in part", "UPDATE korva_mat.item_compra SET quantidade_recebida = 1", "já possui recebimento"},
        {"delivered", "INSERT INTO korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra,"
                      " data_entrega) SELECT ano_ordem_compra, numero_ordem_compra, current_date",
         "já possui recebimento"},
        {"written off", "UPDATE korva_mat.ordem_compra SET data_baixa = current_date", "foi baixada"},
        {"rejected", "UPDATE korva_mat.ordem_compra SET aprovado = 'N'", ""},
        {"pending", "SELECT 1", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh fixture per case, since a successful undo and each change alter the state.
        Apurada x;
        ASSERT_TRUE(x.gerar().ok);
        const std::string ordem = x.m.valor("SELECT ano_ordem_compra || '/' || numero_ordem_compra"
                                            " FROM korva_mat.ordem_compra WHERE codigo_fornecedor = 103"
                                            " AND numero_processo = " + x.c.numero);
        // Picks 103's order by its key. item_compra has the same key columns, so this clause also
        // fits the line update.
        const std::string onde = " WHERE (ano_ordem_compra, numero_ordem_compra) = (SELECT ano_ordem_compra,"
                                 " numero_ordem_compra FROM korva_mat.ordem_compra WHERE codigo_fornecedor = 103"
                                 " AND numero_processo = " + x.c.numero + ")";
        // "SELECT 1" runs as it is. The INSERT ... SELECT gets a FROM over ordem_compra plus the
        // clause, so it selects 103's order row. UPDATEs get only the clause.
        x.m.executar(caso.mudanca + (caso.mudanca.rfind("SELECT 1", 0) == 0 ? "" :
                                     caso.mudanca.rfind("INSERT", 0) == 0
                                         ? " FROM korva_mat.ordem_compra" + onde
                                         : onde));
        const std::string undo = "SELECT pkg_cotacao_compra.excluir_ordem_compra(" + x.c.processo() + ")";
        const Resposta r = chamar(x.ana.get(), undo);
        if (caso.fim.empty()) {
            EXPECT_TRUE(r.ok) << r.mensagem;
            // A successful undo removes orders, lines and instalments, detaches the requests
            // (count of id_item_compra skips NULLs) and keeps the winners.
            EXPECT_EQ(x.tudo(), "0/0/0");
            EXPECT_EQ(x.m.valor("SELECT count(id_item_compra) FROM korva_mat.solicitacao_compra"
                                " WHERE numero_processo = " + x.c.numero),
                      "0");
            EXPECT_EQ(x.m.vencedores(x.c), (std::vector<std::string>{"1021:102", "1022:103"}));
            EXPECT_EQ(x.situacao(), "Pendente");
            // Undoing again finds the process already reopened.
            const Resposta de_novo = chamar(x.ana.get(), undo);
            EXPECT_EQ(de_novo.sqlstate, dk::sqlstate::telaDesatualizada);
            EXPECT_EQ(de_novo.mensagem, sentenca("reaberta"));
        } else {
            EXPECT_EQ(r.sqlstate, dk::sqlstate::ordemDefinitiva);
            EXPECT_EQ(r.mensagem, "Não é possível desfazer o fechamento: a Ordem de Compra " + ordem + " " + caso.fim +
                                      ". Nenhuma ordem de compra foi excluída.");
            // 102's order was eligible, but it is still there, so one blocked order stops the
            // whole undo.
            EXPECT_EQ(x.tudo(), "2/2/4");
        }
    }
}

TEST(Ordens, ChangedTermsOfAParticipantReachItsOrder)
{
    Apurada x;
    ASSERT_TRUE(x.gerar().ok);
    const std::string alterar = "SELECT pkg_cotacao_compra.alterar_ordem_compra(" + x.c.processo() + ")";
    // Change-log lines in insertion order: user, field, old > new.
    auto historico = [&] {
        return x.m.coluna("SELECT usuario || ' ' || nome_campo || ' ' || valor_anterior || '>' || valor_atual"
                          "  FROM korva_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra = " + x.c.id +
                          " ORDER BY id_hist_alt_cotacao_compra");
    };
    const std::string vencimentos = "SELECT string_agg(data_vencimento::text, ',' ORDER BY data_vencimento)"
                                    "  FROM korva_mat.pagamento_compra WHERE codigo_fornecedor = 103"
                                    "   AND numero_processo = " + x.c.numero;
    // Computed before any change: each current due date shifted by the 10 extra days the delivery
    // gains below, then rolled by vencimento_prorrogado.
    const std::string esperados =
        x.m.valor("SELECT string_agg(pkg_financeiro.vencimento_prorrogado(1, data_vencimento + 10)::text, ','"
                  " ORDER BY data_vencimento) FROM korva_mat.pagamento_compra WHERE codigo_fornecedor = 103"
                  " AND numero_processo = " + x.c.numero);

    // Calling it with nothing changed changes nothing.
    must(x.ana.get(), alterar);
    // A call with nothing changed writes no history.
    EXPECT_TRUE(historico().empty());

    x.m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET prazo_entrega = 20"
                 " WHERE id_cotacao_compra_fornecedor = " + x.b);
    must(x.ana.get(), alterar);
    // Both the stored days and the delivery date follow the new 20.
    EXPECT_EQ(x.m.valor("SELECT prazo_entrega || ' ' || (previsao_entrega - data_emissao) FROM korva_mat.ordem_compra"
                        " WHERE codigo_fornecedor = 103 AND numero_processo = " + x.c.numero),
              "20 20");
    EXPECT_EQ(x.m.valor(vencimentos), esperados);
    // The term is unchanged, so only dates move, not amounts.
    EXPECT_EQ(x.parcelas(103), (std::vector<std::string>{"33.33", "33.33", "33.34"}));

    // Term 3 is one instalment 30 days after the new delivery: today + 20 + 30, rolled to a
    // working day.
    x.m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 3"
                 " WHERE id_cotacao_compra_fornecedor = " + x.b);
    must(x.ana.get(), alterar);
    EXPECT_EQ(x.parcelas(103), std::vector<std::string>{"100"});
    EXPECT_EQ(x.m.valor(vencimentos),
              x.m.valor("SELECT pkg_financeiro.vencimento_prorrogado(1, current_date + 20 + 30)::text"));
    // Repeating the call adds no history line, so only the two real changes are logged, with the
    // field names as stored.
    must(x.ana.get(), alterar);
    EXPECT_EQ(historico(), (std::vector<std::string>{"ana_souza PRAZO_ENTREGA 10>20",
                                                     "ana_souza CONDICAO_PAGAMENTO 5>3"}));
    // Changing terms leaves totals and taxes as they were.
    EXPECT_EQ(x.ordens(), (std::vector<std::string>{"102 25.6 ipi 2", "103 100 ipi 0"}));
}

TEST(Ordens, ThePaymentConditionPrintedOnAnOrder)
{
    Apurada x;
    ASSERT_TRUE(x.gerar().ok);
    const std::string ordem = x.m.valor("SELECT ano_ordem_compra || ', ' || numero_ordem_compra FROM korva_mat.ordem_compra"
                                        " WHERE codigo_fornecedor = 103 AND numero_processo = " + x.c.numero);
    struct Caso {
        const char *condicao, *texto;
    };
    // A NULL term yields "<null>", the text scalar gives for a NULL result.
    const std::vector<Caso> casos = {
        {"5", "30/60/90 DIAS: 33,3333% 30 DIAS, 33,3333% 60 DIAS, 33,3334% 90 DIAS"},
        {"7", "28/60 DIAS - MOINHO PARANÁ: 50% 28 DIAS, 50% 60 DIAS - DESCONTO DE 2%"},
        {"NULL", "<null>"},
    };
    for (const Caso &caso : casos) {
        // Only the order's term is changed and the instalments are not regenerated; the printed
        // text depends on the term alone.
        x.m.executar(std::string("UPDATE korva_mat.ordem_compra SET id_condicao_pagamento_compra = ") + caso.condicao +
                     " WHERE (ano_ordem_compra, numero_ordem_compra) = (" + ordem + ")");
        EXPECT_EQ(scalar(x.ana.get(), "SELECT korva_mat.f_condicao_pagamento(" + ordem + ")"), caso.texto);
    }
}

// The demo's oil purchase, as the buyer takes it: the windows keep the
// proposal totals and ask for a payment term before a proposal is closed.
TEST(Ordens, TheRoadOfADemoPurchaseFromTheWinnersToTheReleasedOrders)
{
    Mundo m;
    Conn ana = conectar("ana_souza");
    m.parametros(1, 1, 0);
    // The quotation is looked up by process instead of created, so the test runs on rows the
    // seeded data already holds.
    const std::string id = m.valor("SELECT id_cotacao_compra FROM korva_mat.cotacao_compra"
                                   " WHERE ano_processo = 2026 AND numero_processo = 12");
    // Gives every participant term 4 and sets its proposal total to the sum of its item rows.
    m.executar("UPDATE korva_mat.cotacao_compra_fornecedor f SET id_condicao_pagamento_compra = 4,"
               " valor_total = (SELECT sum(valor_total) FROM korva_mat.cotacao_compra_material m"
               " WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor) WHERE id_cotacao_compra = " + id);
    EXPECT_EQ(scalar(ana.get(), "SELECT pkg_cotacao_compra.descricao_situacao_compra("
                                "pkg_cotacao_compra.situacao_compra(2026, 12))"),
              "Pendente");
    // Winners are computed as of the process's opening date rather than today.
    must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + id + ", (SELECT data_abertura FROM"
                    " korva_mat.processo_compra WHERE ano_processo = 2026 AND numero_processo = 12), 'N')");
    // Closing runs inside an explicit transaction, as a window would wrap it.
    must(ana.get(), "BEGIN");
    // The version is read within the same statement, so it cannot be stale.
    must(ana.get(), "SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 12, pkg_cotacao_compra.versao_apuracao(" +
                        id + "))");
    must(ana.get(), "COMMIT");
    // After closing, the process has orders to list.
    EXPECT_NE(scalar(ana.get(), "SELECT pkg_cotacao_compra.concatena_ordem_compra(2026, 12)"), "<null>");
    // The closing window moves an instalment by a day.
    EXPECT_EQ(affected(ana.get(), "UPDATE korva_mat.pagamento_compra SET data_vencimento ="
                                  " pkg_financeiro.vencimento_prorrogado(1, data_vencimento + 1)"
                                  " WHERE ano_processo = 2026 AND numero_processo = 12 AND codigo_forma_pagamento = 3"),
              1);
    // Release passes, because only a date moved and the amounts still match.
    must(ana.get(), "SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 12)");
    EXPECT_EQ(scalar(ana.get(), "SELECT pkg_cotacao_compra.descricao_situacao_compra("
                                "pkg_cotacao_compra.situacao_compra(2026, 12))"),
              "Liberado Aprovação");
}

} // namespace
