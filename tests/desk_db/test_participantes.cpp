// Item rows of the participants (gera_cotacao_material) and the creation of a
// participant with its defaults (insere_fornecedor).
#include "fixture.h"

#include "quotation/desk/Recusa.h"

#include <gtest/gtest.h>

using namespace korva::desk;
namespace dk = korva::desk;
using namespace korva::pgtest;

namespace {

// Every item row of a quotation as text, by position and material.
std::vector<std::string> linhas(Mundo &m, const Cotacao &c)
{
    // Position, material, unit, quantity, purchase quantity and total per row.
    return m.coluna("SELECT cf.ordem || ' ' || cm.codigo_material || ' ' || cm.codigo_unidade_medida || ' '"
                    "       || trim_scale(cm.quantidade) || ' ' || trim_scale(cm.quantidade_compra) || ' '"
                    "       || trim_scale(cm.valor_total)"
                    "  FROM korva_mat.cotacao_compra_fornecedor cf"
                    "  JOIN korva_mat.cotacao_compra_material cm USING (id_cotacao_compra_fornecedor)"
                    " WHERE cf.id_cotacao_compra = " + c.id + " ORDER BY cf.ordem, cm.codigo_material");
}

// tipo 'M' keys by material code and 'F' by participant id; chave is spliced as it is, so callers
// pass plain numbers.
std::string gera(const Cotacao &c, const char *tipo, const std::string &chave)
{
    return "SELECT pkg_cotacao_compra_material.gera_cotacao_material(" + c.id + ", '" + tipo + "', " + chave + ")";
}

TEST(Participantes, ItemRowsFollowTheRequestsInThePurchaseUnitAndRepeatingChangesNothing)
{
    Mundo m;
    Conn ana = conectar("ana_souza");
    const Cotacao c = m.cotacao();
    m.participante(c, 102);
    m.participante(c, 103);
    // 2 SC plus 50 KG come out as 3 SC in the rows below, with the kilos turned into one more
    // sack.
    m.solicitacao(c, "1001", "2", "SC");
    m.solicitacao(c, "1001", "50", "KG");   // one more sack
    m.solicitacao(c, "1021", "4");

    // Each call gives every participant a row for that material.
    must(ana.get(), gera(c, "M", "1001"));
    must(ana.get(), gera(c, "M", "1021"));
    EXPECT_EQ(linhas(m, c), (std::vector<std::string>{"1 1001 SC 3 3 0", "1 1021 PC 4 4 0", "2 1001 SC 3 3 0",
                                                      "2 1021 PC 4 4 0"}));

    // The offer log is counted, so a repeat that rewrote rows without changing them would still
    // show.
    const std::string log = "SELECT count(*) FROM korva_mat.cotacao_compra_material_log";
    const std::vector<std::string> antes = linhas(m, c);
    const std::string logAntes = m.valor(log);
    // Repeating by material and by participant leaves both the rows and the log as they were.
    must(ana.get(), gera(c, "M", "1001"));
    must(ana.get(), gera(c, "F", m.valor("SELECT id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_fornecedor"
                                         " WHERE ordem = 1 AND id_cotacao_compra = " + c.id)));
    EXPECT_EQ(linhas(m, c), antes);
    EXPECT_EQ(m.valor(log), logAntes) << "repeating wrote offers";

    // Priced: the first offers what was asked, the second less. A new request
    // of a sack: the first follows with its total, the second keeps its offer.
    m.executar("UPDATE korva_mat.cotacao_compra_material cm SET valor_unitario = 10, valor_total = 30"
               "  FROM korva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
               "cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = " + c.id + " AND cf.ordem = 1"
               " AND cm.codigo_material = 1001");
    // The second participant offers less: 2.5 units at 11 = 27.5.
    m.executar("UPDATE korva_mat.cotacao_compra_material cm SET quantidade_compra = 2.5, valor_unitario = 11,"
               " valor_total = 27.5 FROM korva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
               "cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = " + c.id + " AND cf.ordem = 2"
               " AND cm.codigo_material = 1001");
    // The request rises to 4 sacks. The first participant's row follows, with its total recomputed
    // as 4 × 10 = 40. The second keeps its 2.5 offered and 27.5, and only its asked quantity
    // becomes 4.
    m.solicitacao(c, "1001", "1", "SC");
    must(ana.get(), gera(c, "M", "1001"));
    EXPECT_EQ(linhas(m, c), (std::vector<std::string>{"1 1001 SC 4 4 40", "1 1021 PC 4 4 0", "2 1001 SC 4 2.5 27.5",
                                                      "2 1021 PC 4 4 0"}));

    // A participant who came later gets every item.
    const std::string novo = m.participante(c, 105);
    // A participant added late gets every requested item at the current quantities.
    must(ana.get(), gera(c, "F", novo));
    EXPECT_EQ(m.coluna("SELECT codigo_material || ' ' || codigo_unidade_medida || ' ' || trim_scale(quantidade)"
                       "  FROM korva_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = " + novo +
                       " ORDER BY 1"),
              (std::vector<std::string>{"1001 SC 4", "1021 PC 4"}));

    struct Recusa {
        std::string chamada, sqlstate;
    };
    // A material no request asks for is a rule refusal; an unknown type or a participant outside
    // this quotation is an invalid call.
    const std::vector<Recusa> recusas = {
        {gera(c, "M", "1022"), dk::sqlstate::regra},        // no request asks for it
        {gera(c, "X", "1001"), dk::sqlstate::chamadaInvalida},
        {gera(c, "F", "999999"), dk::sqlstate::chamadaInvalida},      // not a participant of this quotation
    };
    for (const Recusa &r : recusas)
        EXPECT_EQ(chamar(ana.get(), r.chamada).sqlstate, r.sqlstate) << r.chamada;

    // With 105's belts priced, winners can be computed; after that, even a new request cannot be
    // spread to the rows.
    m.executar("UPDATE korva_mat.cotacao_compra_material SET valor_unitario = 2, valor_total = 8"
               " WHERE codigo_material = 1021 AND id_cotacao_compra_fornecedor = " + novo);
    must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
    m.solicitacao(c, "1022", "1");
    const Resposta r = chamar(ana.get(), gera(c, "M", "1022"));
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, "Não é possível alterar os dados, a cotação está encerrada!");
}

std::string insere(const Cotacao &c, int fornecedor, const std::string &material = "NULL")
{
    // insere_fornecedor returns rows; this reads the id, the position and whether the row was
    // newly included.
    return "SELECT id_cotacao_compra_fornecedor || ' ' || ordem || ' ' || incluido"
           "  FROM pkg_cotacao_compra_fornecedor.insere_fornecedor(" + c.id + ", " + std::to_string(fornecedor) +
           ", " + material + ")";
}

// A participant's terms as text.
std::string termos(Mundo &m, const std::string &participante)
{
    // Terms as text: '-' for NULLs, validity as days from today, and the extra payment terms
    // joined in order.
    return m.valor("SELECT concat_ws(' ', codigo_moeda, trim_scale(desconto), tipo_desconto, tipo_frete,"
                   " trim_scale(valor_frete), coalesce(prazo_entrega::text, '-'),"
                   " coalesce(sequencial_local_entrega::text, '-'), coalesce(id_condicao_pagamento_compra::text, '-'),"
                   " coalesce((data_validade - current_date)::text, '-'),"
                   " (SELECT coalesce(string_agg(id_condicao_pagamento_compra::text, ',' ORDER BY 1), '-')"
                   "    FROM korva_mat.cotacao_compra_forma_pagar fp"
                   "   WHERE fp.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor))"
                   "  FROM korva_mat.cotacao_compra_fornecedor f WHERE id_cotacao_compra_fornecedor = " + participante);
}

TEST(Participantes, ANewParticipantTakesItsTermsFromItsLastValidProposalOrItsContract)
{
    Mundo m;
    Conn ana = conectar("ana_souza");
    const Cotacao c = m.cotacao();
    m.solicitacao(c, "1001", "2", "SC");
    m.solicitacao(c, "1021", "4");

    // Supplier 117 has never quoted: the plain defaults.
    std::string r = scalar(ana.get(), insere(c, 117));
    // The id is the first word of the answer.
    const std::string primeiro = r.substr(0, r.find(' '));
    EXPECT_EQ(r, primeiro + " 1 true");
    // Currency 1, no discount, freight type C at 0, and no delivery days, place, term, validity or
    // extra terms.
    EXPECT_EQ(termos(m, primeiro), "1 0 P C 0 - - - - -");

    // Then it quotes elsewhere: valid until tomorrow, and an older proposal already expired.
    const Cotacao outra = m.cotacao();
    Proposta valida;
    valida.moeda = "2";
    valida.desconto = "5";
    valida.tipoDesconto = "V";
    valida.frete = "F";
    valida.valorFrete = "30";
    valida.prazo = "12";
    valida.condicao = "4";
    // A proposal elsewhere, valid until tomorrow, at place 3 and with extra terms 4 and 5.
    const std::string anterior = m.participante(outra, 117, valida);
    m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET data_validade = current_date + 1,"
               " sequencial_local_entrega = 3 WHERE id_cotacao_compra_fornecedor = " + anterior);
    m.executar("INSERT INTO korva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor,"
               " id_condicao_pagamento_compra) VALUES (" + anterior + ", 4), (" + anterior + ", 5)");
    const Cotacao velha = m.cotacao();
    // An older proposal, expired yesterday and in currency 3, which must not be taken.
    const std::string vencida = m.participante(velha, 117);
    m.executar("UPDATE korva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1, codigo_moeda = 3"
               " WHERE id_cotacao_compra_fornecedor = " + vencida);

    const Cotacao terceira = m.cotacao();
    m.solicitacao(terceira, "1001", "2", "SC");
    r = scalar(ana.get(), insere(terceira, 117));
    // Everything comes from the valid proposal: currency 2, discount 5 V, freight F 30, 12 days,
    // place 3, term 4, validity tomorrow, extras 4 and 5.
    EXPECT_EQ(termos(m, r.substr(0, r.find(' '))), "2 5 V F 30 12 3 4 1 4,5");

    // Supplier 101 has a contract for flour with the head company: its terms,
    // and its price per kilo turned into the price of a sack.
    r = scalar(ana.get(), insere(terceira, 101, "1001"));
    const std::string contratado = r.substr(0, r.find(' '));
    EXPECT_EQ(r, contratado + " 2 true");
    // The contract gives 7 days, place 1, term 7 and a validity 365 days ahead.
    EXPECT_EQ(termos(m, contratado), "1 0 P C 0 7 1 7 365 -");
    // The row is priced per sack at 117.5, so 2 sacks total 235, and it keeps the contract item
    // and its days.
    EXPECT_EQ(m.valor("SELECT concat_ws(' ', codigo_unidade_medida, trim_scale(valor_unitario), trim_scale(valor_total),"
                      " id_contrato_fornecedor_item, prazo_entrega) FROM korva_mat.cotacao_compra_material"
                      " WHERE codigo_material = 1001 AND id_cotacao_compra_fornecedor = " + contratado),
              "SC 117.5 235 1 7");

    // Adding one again answers it as it is and changes nothing.
    const std::string contagem = "SELECT (SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor) || '/' ||"
                                 " (SELECT count(*) FROM korva_mat.cotacao_compra_material) || '/' ||"
                                 " (SELECT count(*) FROM korva_mat.cotacao_compra_forma_pagar)";
    const std::string antes = m.valor(contagem);
    // Re-adding returns the same id and position with incluido false, and the counts show no new
    // rows.
    EXPECT_EQ(scalar(ana.get(), insere(terceira, 101, "1001")), contratado + " 2 false");
    EXPECT_EQ(scalar(ana.get(), insere(c, 117)), primeiro + " 1 false");
    EXPECT_EQ(m.valor(contagem), antes);
}

TEST(Participantes, SuppliersThatMayNotTakePartAreRefusedAndLeaveNothing)
{
    Mundo m;
    Conn ana = conectar("ana_souza");
    // Set back to (1, 1, 0) once the refusals are checked, before winners are computed.
    m.parametros(1, 1, 1);
    const Cotacao c = m.cotacao();
    m.solicitacao(c, "1001", "10");   // flour: a tracked ingredient

    struct Caso {
        int fornecedor;
        std::string sqlstate, mensagem;
    };
    // Only 101 passes; each refusal has its own check and message, matched word for word.
    const std::vector<Caso> casos = {
        {101, "", ""},
        {118, dk::sqlstate::regra, "Atenção! O Fornecedor 118 - QUÍMICA BLUMENAU LTDA está bloqueado e não pode participar da cotação."},
        {119, dk::sqlstate::regra, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {102, dk::sqlstate::regra, "ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."},
        {114, dk::sqlstate::regra, "ATENÇÃO! O Tipo de Material 1 - INGREDIENTES não está homologado para o fornecedor 114 - "
                       "EMBALAGENS FLEXÍVEIS SÃO PAULO S.A.. Por favor verifique."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fornecedor);
        const Resposta r = chamar(ana.get(), insere(c, caso.fornecedor));
        if (caso.sqlstate.empty()) {
            EXPECT_TRUE(r.ok) << r.mensagem;
        } else {
            EXPECT_EQ(r.sqlstate, caso.sqlstate);
            EXPECT_EQ(r.mensagem, caso.mensagem);
        }
    }
    // Refused suppliers leave no participant row, so 101 is alone at position 1.
    EXPECT_EQ(m.coluna("SELECT codigo_fornecedor || ':' || ordem FROM korva_mat.cotacao_compra_fornecedor"
                       " WHERE id_cotacao_compra = " + c.id + " ORDER BY ordem"),
              std::vector<std::string>{"101:1"});
    // 101 got one row, for the flour.
    EXPECT_EQ(m.valor("SELECT count(*) FROM korva_mat.cotacao_compra_material cm"
                      "  JOIN korva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                      " WHERE cf.id_cotacao_compra = " + c.id),
              "1");
    m.parametros(1, 1, 0);

    // Once the winners are known nobody joins.
    must(m.admin(), "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = 2, valor_total = 20"
                    " WHERE id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor"
                    " FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + c.id + ")");
    must(m.admin(), "UPDATE korva_mat.cotacao_compra_fornecedor SET encerrada = 1, valor_total = 20"
                    " WHERE id_cotacao_compra = " + c.id);
    must(ana.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + c.id + ", current_date, 'N')");
    // Once winners are known, joining is refused as out of date, with the closed-quotation
    // message.
    const Resposta r = chamar(ana.get(), insere(c, 105));
    EXPECT_EQ(r.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(r.mensagem, "Não é possível alterar os dados, a cotação está encerrada!");
}

} // namespace
