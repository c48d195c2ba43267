// Buyers racing on one quotation: each buyer a thread with a connection of
// its own, all released at once, each call in a transaction of its own that
// commits when the routine accepts it and rolls back when it refuses.
#include "fixture.h"

#include "quotation/desk/Recusa.h"

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <chrono>
#include <thread>

using namespace korva::desk;
namespace dk = korva::desk;
using namespace korva::pgtest;

namespace {

// One connection per buyer, all opened before any race; even indexes connect as the demo buyer
// role and odd ones as the second buyer role, so both roles take part whenever there are two or
// more buyers.
class Corrida
{
public:
    explicit Corrida(int compradores)
    {
        for (int i = 0; i < compradores; ++i)
            m_conexoes.push_back(conectar(i % 2 ? "bruno_lima" : "ana_souza"));
    }

    // Every buyer runs the statement made for it at the same moment.
    std::vector<Resposta> largada(const std::function<std::string(int)> &chamada)
    {
        const int n = int(m_conexoes.size());
        // The barrier is sized to the thread count, so no call starts until every thread has
        // opened its transaction.
        std::barrier juntos(n);
        std::vector<Resposta> respostas(static_cast<size_t>(n));
        std::vector<std::thread> compradores;
        for (int i = 0; i < n; ++i) {
            // Each thread writes only its own slot of `respostas`, so no lock is needed; the joins
            // below must finish before returning because the threads hold `juntos` and `respostas`
            // by reference.
            compradores.emplace_back([&, i] {
                PGconn *c = m_conexoes[size_t(i)].get();
                Result inicio = exec(c, "BEGIN");
                juntos.arrive_and_wait();
                // The statement is built inside the thread after the barrier, with the buyer's
                // index.
                respostas[size_t(i)] = chamar(c, chamada(i));
                Result fim = exec(c, respostas[size_t(i)].ok ? "COMMIT" : "ROLLBACK");
                // A failed BEGIN or COMMIT replaces the routine's answer. Even an accepted call
                // whose commit fails is then not counted, and its "BEGIN/COMMIT" state never
                // matches the expected refusal.
                if (!ok(inicio) || !ok(fim))
                    respostas[size_t(i)] = {false, "BEGIN/COMMIT", PQerrorMessage(c)};
            });
        }
        for (std::thread &t : compradores)
            t.join();
        return respostas;
    }

private:
    std::vector<Conn> m_conexoes;
};

// How many calls went through, and the refusals that were not the expected one.
struct Placar {
    int aceitas = 0;
    std::vector<std::string> outras;
};
// A refusal counts as expected only when both the SQLSTATE is `telaDesatualizada` and the message
// equals the sentence; every other failure lands in `outras` as "state message".
Placar contar(const std::vector<Resposta> &respostas, const std::string &sentencaEsperada)
{
    Placar p;
    for (const Resposta &r : respostas) {
        if (r.ok)
            ++p.aceitas;
        else if (r.sqlstate != dk::sqlstate::telaDesatualizada || r.mensagem != sentencaEsperada)
            p.outras.push_back(r.sqlstate + " " + r.mensagem);
    }
    return p;
}

// Three closed proposals on two items of the head company, one winner allowed
// per item: 102 cheapest on the belts, 103 on the chain.
struct Disputada {
    // `parametros(1, 0, 0)` allows one winner per item. The participants get positions 1 to 3. On
    // 1021 the prices are 10, 12 and 14, so 102 is cheapest; on 1022 they are 26, 25 and 27, so
    // 103 is cheapest. The destructor sets several winners back to 1.
    Mundo m;
    Cotacao c;
    std::string a, b, d;
    Disputada()
    {
        m.parametros(1, 0, 0);
        c = m.cotacao();
        a = m.participante(c, 102);
        b = m.participante(c, 103);
        d = m.participante(c, 105);
        m.solicitacao(c, "1021", "2");
        m.solicitacao(c, "1022", "4");
        m.oferta(a, {"1021", "2", "10"});
        m.oferta(a, {"1022", "4", "26"});
        m.oferta(b, {"1021", "2", "12"});
        m.oferta(b, {"1022", "4", "25"});
        m.oferta(d, {"1021", "2", "14"});
        m.oferta(d, {"1022", "4", "27"});
    }
    ~Disputada() { m.parametros(1, 1, 0); }
};

TEST(Corridas, EightBuyersDeterminingAtOnceMakeOneDeterminationAndChangingAtOnceOneChange)
{
    Disputada x;
    Corrida corrida(8);
    const std::string apurado = sentenca("apurado");
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE("determination round " + std::to_string(rodada));
        // The cancellation runs only if one of the three participants holds a winner, so round 0
        // skips it and every round starts undetermined.
        x.m.executar("SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + x.c.id + ") WHERE EXISTS ("
                     "SELECT 1 FROM korva_mat.cotacao_compra_material WHERE vencedor = 1 AND"
                     " id_cotacao_compra_fornecedor IN (" + x.a + ", " + x.b + ", " + x.d + "))");
        // All eight buyers send the same determination; exactly one must be accepted and the other
        // seven refused with the "apurado" sentence.
        const Placar p = contar(corrida.largada([&](int) {
            return "SELECT pkg_cotacao_compra.apurar_vencedor(" + x.c.id + ", current_date, 'N')";
        }), apurado);
        EXPECT_EQ(p.aceitas, 1);
        // Google Test evaluates the streamed message only when the expectation fails, so `front()`
        // is reached only when `outras` has an entry.
        EXPECT_TRUE(p.outras.empty()) << p.outras.front();
        EXPECT_EQ(x.m.vencedores(x.c), (std::vector<std::string>{"1021:102", "1022:103"}));
    }

    // Every buyer read the same winners and changes the belts' winner to one of the others.
    std::string vencedor = "102";
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE("change round " + std::to_string(rodada));
        // The version is read once before the race and handed to every buyer, so whichever change
        // commits first leaves the others presenting a stale version.
        const std::string lida = x.m.valor("SELECT pkg_cotacao_compra.versao_apuracao(" + x.c.id + ")");
        std::vector<std::string> outros;
        // `outros` holds the two participants that are not the current belt winner; buyer i picks
        // `outros[i % 2]`, splitting the buyers between them.
        for (const auto &[participante, codigo] :
             std::vector<std::pair<std::string, std::string>>{{x.a, "102"}, {x.b, "103"}, {x.d, "105"}})
            if (codigo != vencedor)
                outros.push_back(participante);
        const Placar p = contar(corrida.largada([&](int i) {
            return "SELECT pkg_cotacao_compra_material.mudar_vencedor(" + x.c.id + ", " + outros[size_t(i) % 2] +
                   ", 1021, 'o comprador " + std::to_string(i) + " decidiu assim', '" + lida + "')";
        }), apurado);
        EXPECT_EQ(p.aceitas, 1);
        EXPECT_TRUE(p.outras.empty()) << p.outras.front();
        const std::vector<std::string> agora = x.m.vencedores(x.c);
        ASSERT_EQ(agora.size(), 2u);
        EXPECT_EQ(agora[0].find(','), std::string::npos) << "two winners of the belts: " << agora[0];
        EXPECT_NE(agora[0], "1021:" + vencedor);
        EXPECT_EQ(agora[1], "1022:103");
        // `substr(5)` drops the five characters of "1021:", leaving the supplier code that the
        // next round must move away from.
        vencedor = agora[0].substr(5);
    }
    // Twenty rounds with one accepted change each must give exactly 20 VENCEDOR log rows, so the
    // determinations and cancellations of the first loop must add none.
    EXPECT_EQ(x.m.valor("SELECT count(*) FROM korva_mat.cotacao_compra_material_log l"
                        "  JOIN korva_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)"
                        " WHERE l.nome_campo = 'VENCEDOR' AND cm.id_cotacao_compra_fornecedor IN (" +
                        x.a + ", " + x.b + ", " + x.d + ")"),
              "20");
}

TEST(Corridas, FourBuyersClosingAtOnceMakeOneSetOfOrders)
{
    Disputada x;
    // The winners are determined once, outside any race; each round then races only the order
    // generation, expecting one acceptance and three "fechada" refusals.
    x.m.executar("SELECT pkg_cotacao_compra.apurar_vencedor(" + x.c.id + ", current_date, 'N')");
    Corrida corrida(4);
    const std::string fechada = sentenca("fechada");
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const Placar p = contar(corrida.largada([&](int) {
            return "SELECT pkg_cotacao_compra.gerar_ordem_compra(" + x.c.processo() + ")";
        }), fechada);
        EXPECT_EQ(p.aceitas, 1);
        EXPECT_TRUE(p.outras.empty()) << p.outras.front();
        // Only the winners 102 and 103 get orders, with one payment row each; deleting the orders
        // at the end of the round lets the next round generate again.
        EXPECT_EQ(x.m.coluna("SELECT codigo_fornecedor::text FROM korva_mat.ordem_compra WHERE numero_processo = " +
                             x.c.numero + " ORDER BY 1"),
                  (std::vector<std::string>{"102", "103"}));
        EXPECT_EQ(x.m.valor("SELECT count(*) FROM korva_mat.pagamento_compra WHERE numero_processo = " + x.c.numero),
                  "2");
        x.m.executar("SELECT pkg_cotacao_compra.excluir_ordem_compra(" + x.c.processo() + ")");
    }
}

TEST(Corridas, BuyersAddingParticipantsAtOnceGetDistinctPositions)
{
    // No participants are set up in advance; the six inserts all go through `insere_fornecedor`,
    // and the sixth repeats 105.
    Mundo m;
    const Cotacao c = m.cotacao();
    m.solicitacao(c, "1021", "2");
    Corrida corrida(6);
    // Five different suppliers, and the sixth buyer adds the first one's again.
    const int fornecedores[] = {105, 106, 107, 108, 109, 105};
    const std::vector<Resposta> respostas = corrida.largada([&](int i) {
        return "SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(" + c.id + ", " +
               std::to_string(fornecedores[i]) + ")";
    });
    // Every call, the repeated supplier included, must be accepted.
    for (const Resposta &r : respostas)
        EXPECT_TRUE(r.ok) << r.mensagem;
    // "5 5 1-5 5" means 5 rows, 5 distinct suppliers, positions from 1 to 5 and 5 distinct
    // positions: no duplicate supplier and no repeated or skipped position.
    EXPECT_EQ(m.valor("SELECT count(*) || ' ' || count(DISTINCT codigo_fornecedor) || ' ' || min(ordem) || '-' ||"
                      " max(ordem) || ' ' || count(DISTINCT ordem) FROM korva_mat.cotacao_compra_fornecedor"
                      " WHERE id_cotacao_compra = " + c.id),
              "5 5 1-5 5");
    // One item row per participant for the single requested material, so 5 in all.
    EXPECT_EQ(m.valor("SELECT count(*) FROM korva_mat.cotacao_compra_material cm"
                      "  JOIN korva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                      " WHERE cf.id_cotacao_compra = " + c.id),
              "5");
}

} // namespace

namespace {

// A price saved while another buyer determines the winners: the save holds the
// quotation (verifica_cotacao_aberta) until it commits, so the determination
// waits for it and compares the saved price; a save after it is refused.
TEST(Corridas, APriceSavedDuringADeterminationIsComparedOrRefusedNeverLost)
{
    Disputada x;
    // The save runs in an open transaction that has already passed `verifica_cotacao_aberta`, and
    // it lowers 105's belt price to 4 (total 8), below 102's 10.
    Conn salva = conectar("ana_souza"), apura = conectar("bruno_lima");
    must(salva.get(), "BEGIN");
    must(salva.get(), "SELECT pkg_cotacao_compra.verifica_cotacao_aberta(" + x.c.id + ")");
    must(salva.get(), "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = 4, valor_total = 8"
                      " WHERE codigo_material = 1021 AND id_cotacao_compra_fornecedor = " + x.d);
    Resposta apuracao;
    std::thread outro([&] {
        apuracao = chamar(apura.get(), "SELECT pkg_cotacao_compra.apurar_vencedor(" + x.c.id + ", current_date, 'N')");
    });
    // The determination is waiting for the save's transaction.
    const std::string esperando = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                  " AND wait_event_type = 'Lock'";
    // Polls every 10 ms for up to 500 tries (about 5 s) until some backend in this database waits
    // on a lock; exactly one, the determination, is expected.
    for (int i = 0; i < 500 && x.m.valor(esperando) == "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(x.m.valor(esperando), "1");
    must(salva.get(), "COMMIT");
    outro.join();
    EXPECT_TRUE(apuracao.ok) << apuracao.mensagem;
    // After the commit the determination sees the new price, so 105 wins the belts.
    EXPECT_EQ(x.m.vencedores(x.c), (std::vector<std::string>{"1021:105", "1022:103"}));

    // Once the commit ends its transaction, this call runs on its own and is refused because the
    // quotation is now determined.
    const Resposta tarde = chamar(salva.get(), "SELECT pkg_cotacao_compra.verifica_cotacao_aberta(" + x.c.id + ")");
    EXPECT_EQ(tarde.sqlstate, dk::sqlstate::telaDesatualizada);
    EXPECT_EQ(tarde.mensagem, "Não é possível alterar os dados, a cotação está encerrada!");
}

} // namespace
