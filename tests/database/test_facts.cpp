// The facts the quotation list reads per process (orders, purchase state,
// quotation counts) are kept by statement triggers that recompute only what a
// write changed. After a few hundred random writes across the tables that feed
// them, they must equal a recomputation from scratch; and a write that feeds
// nothing (a price) must not hold the process's facts row.
#include "pg.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace korva::pgtest;

namespace {

// Opens a connection as the given role by asking the shared test database for that role's
// connection string. Both tests use it so that their writes run as that role and not as the admin
// connection.
Conn connectAs(const char *role)
{
    return connect(korva::test::TestDatabase::instance().conninfo(QString::fromLatin1(role)).toStdString());
}

// A random row of a table, as the condition that names it.
std::string one(const char *table, const char *key)
{
    // Builds a condition that picks one random row by its key. For example, one("t", "a, b") gives
    // " WHERE (a, b) = (SELECT a, b FROM t ORDER BY random() LIMIT 1)". On an empty table the
    // subquery yields NULL, so the condition matches no row and the write changes nothing.
    return std::string(" WHERE (") + key + ") = (SELECT " + key + " FROM " + table + " ORDER BY random() LIMIT 1)";
}

// Schema-qualified names of the tables that feed the facts. writes() splices them into its
// statements.
const std::string process = "korva_mat.processo_compra";
const std::string quotation = "korva_mat.cotacao_compra";
const std::string participant = "korva_mat.cotacao_compra_fornecedor";
const std::string item = "korva_mat.cotacao_compra_material";
const std::string history = "korva_mat.hist_alt_cotacao_compra";
const std::string order = "korva_mat.ordem_compra";
const std::string line = "korva_mat.item_compra";
const std::string delivery = "korva_mat.ordem_compra_entregue";

// Parenthesised subqueries that each pick the key of one random row, for use on the right of SET
// or "=". On an empty table each of them yields NULL.
const std::string randomProcess =
    "(SELECT ano_processo, numero_processo FROM korva_mat.processo_compra ORDER BY random() LIMIT 1)";
const std::string randomOrder =
    "(SELECT ano_ordem_compra, numero_ordem_compra FROM korva_mat.ordem_compra ORDER BY random() LIMIT 1)";
const std::string randomQuotation = "(SELECT id_cotacao_compra FROM korva_mat.cotacao_compra ORDER BY random() LIMIT 1)";
const std::string randomParticipant =
    "(SELECT id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_fornecedor ORDER BY random() LIMIT 1)";

// Writes of every kind on every table that feeds the facts: rows that come,
// go, move to another parent, change what is counted, and change nothing that
// is counted; one row at a time and many at once.
std::vector<std::string> writes()
{
    // Each string is one statement, and a statement may fail on a key; the test loop undoes any
    // that fail. Some statements touch many rows at once: every participant of a quotation, every
    // linked item row (3 - id toggles a link between 1 and 2), and every order of a process. The
    // process insert aggregates over numbers above 800000, so it always yields exactly one row.
    // The first run inserts 800001 (coalesce of the empty max gives 800000, plus 1), and each
    // later run inserts the next number. The order insert numbers its orders the same way.
    return {
        // processes
        "INSERT INTO " + process + " (ano_processo, numero_processo, data_abertura, codigo_empresa, situacao)"
        " SELECT 2026, coalesce(max(numero_processo), 800000) + 1, current_date, 1 + (random() < 0.3)::int,"
        " CASE WHEN random() < 0.5 THEN 'D' ELSE 'E' END FROM " + process + " WHERE numero_processo > 800000",
        "UPDATE " + process + " SET situacao = CASE situacao WHEN 'D' THEN 'E' ELSE 'D' END" +
            one(process.c_str(), "ano_processo, numero_processo"),
        "UPDATE " + process + " SET descricao = 'd' || random()" + one(process.c_str(), "ano_processo, numero_processo"),
        "DELETE FROM " + process + one(process.c_str(), "ano_processo, numero_processo"),
        // quotations
        "INSERT INTO " + quotation + " (ano_processo, numero_processo) SELECT p.ano_processo, p.numero_processo"
        " FROM " + process + " p WHERE NOT EXISTS (SELECT 1 FROM " + quotation + " c"
        " WHERE c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo) ORDER BY random() LIMIT 1",
        "UPDATE " + quotation + " SET (ano_processo, numero_processo) = (SELECT p.ano_processo, p.numero_processo"
        " FROM " + process + " p WHERE NOT EXISTS (SELECT 1 FROM " + quotation + " c"
        " WHERE c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo) ORDER BY random() LIMIT 1)" +
            one(quotation.c_str(), "id_cotacao_compra"),
        "DELETE FROM " + quotation + one(quotation.c_str(), "id_cotacao_compra"),
        // participants
        "INSERT INTO " + participant + " (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)"
        " SELECT c.id_cotacao_compra, 101 + (random() * 19)::int, coalesce((SELECT max(f.ordem) FROM " + participant +
            " f WHERE f.id_cotacao_compra = c.id_cotacao_compra), 0) + 1, (random() < 0.5)::int"
        " FROM " + quotation + " c ORDER BY random() LIMIT 1",
        "UPDATE " + participant + " SET encerrada = 1 - encerrada" + one(participant.c_str(), "id_cotacao_compra_fornecedor"),
        "UPDATE " + participant + " SET observacao = 'o' || random()" +
            one(participant.c_str(), "id_cotacao_compra_fornecedor"),
        "UPDATE " + participant + " SET encerrada = 1 WHERE id_cotacao_compra = " + randomQuotation,
        "UPDATE " + participant + " f SET id_cotacao_compra = t.id, ordem = t.ordem FROM (SELECT c.id_cotacao_compra id,"
        " coalesce((SELECT max(x.ordem) FROM " + participant + " x WHERE x.id_cotacao_compra = c.id_cotacao_compra), 0)"
        " + 1 ordem FROM " + quotation + " c ORDER BY random() LIMIT 1) t"
        " WHERE f.id_cotacao_compra_fornecedor = " + randomParticipant,
        "DELETE FROM " + participant + one(participant.c_str(), "id_cotacao_compra_fornecedor"),
        // item rows
        "INSERT INTO " + item + " (id_cotacao_compra_fornecedor, codigo_material, quantidade,"
        " id_contrato_fornecedor_item) SELECT " + randomParticipant + ", 1001 + (random() * 49)::int, 1,"
        " CASE WHEN random() < 0.3 THEN 1 END",
        "UPDATE " + item + " SET valor_unitario = round((random() * 100)::numeric, 2), valor_total = 1" +
            one(item.c_str(), "id_cotacao_compra_material"),
        "UPDATE " + item + " SET id_contrato_fornecedor_item = CASE WHEN id_contrato_fornecedor_item IS NULL"
        " THEN 1 END" + one(item.c_str(), "id_cotacao_compra_material"),
        "UPDATE " + item + " SET id_contrato_fornecedor_item = 3 - id_contrato_fornecedor_item"
        " WHERE id_contrato_fornecedor_item IS NOT NULL",
        "UPDATE " + item + " SET id_cotacao_compra_fornecedor = " + randomParticipant +
            one(item.c_str(), "id_cotacao_compra_material"),
        "UPDATE " + item + " SET marca = 'm' || random() WHERE id_cotacao_compra_fornecedor IN (SELECT"
        " id_cotacao_compra_fornecedor FROM " + participant + " WHERE id_cotacao_compra = " + randomQuotation + ")",
        "DELETE FROM " + item + one(item.c_str(), "id_cotacao_compra_material"),
        // history
        "INSERT INTO " + history + " (id_cotacao_compra, nome_campo) SELECT " + randomQuotation + ", 'PRAZO_ENTREGA'",
        "UPDATE " + history + " SET id_cotacao_compra = " + randomQuotation +
            one(history.c_str(), "id_hist_alt_cotacao_compra"),
        "UPDATE " + history + " SET valor_atual = random()::text" + one(history.c_str(), "id_hist_alt_cotacao_compra"),
        "DELETE FROM " + history + one(history.c_str(), "id_hist_alt_cotacao_compra"),
        // orders
        "INSERT INTO " + order + " (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,"
        " codigo_fornecedor, codigo_empresa, data_emissao, previsao_entrega, aprovado, enviada, data_baixa)"
        " SELECT 2026, (SELECT coalesce(max(numero_ordem_compra), 800000) + 1 FROM " + order +
            " WHERE numero_ordem_compra > 800000), p.ano_processo, p.numero_processo, 101 + (random() * 19)::int,"
        " p.codigo_empresa, current_date, current_date + (random() * 40)::int - 20,"
        " (ARRAY['S', 'N', NULL])[1 + (random() * 2)::int], (random() < 0.5)::int,"
        " CASE WHEN random() < 0.2 THEN current_date END FROM " + process + " p ORDER BY random() LIMIT 1",
        "UPDATE " + order + " SET aprovado = (ARRAY['S', 'N', NULL])[1 + (random() * 2)::int]" +
            one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET enviada = 1 - enviada" + one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET previsao_entrega = current_date + (random() * 40)::int - 20" +
            one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET data_baixa = CASE WHEN data_baixa IS NULL THEN current_date END" +
            one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET observacao = 'o' || random()" +
            one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET (ano_processo, numero_processo) = " + randomProcess +
            one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        "UPDATE " + order + " SET enviada = 1 WHERE (ano_processo, numero_processo) = " + randomProcess,
        "DELETE FROM " + order + one(order.c_str(), "ano_ordem_compra, numero_ordem_compra"),
        // order lines
        "INSERT INTO " + line + " (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,"
        " quantidade_recebida) SELECT o.ano_ordem_compra, o.numero_ordem_compra, 1001 + (random() * 49)::int, 10,"
        " (ARRAY[0, 4, 10])[1 + (random() * 2)::int] FROM " + order + " o ORDER BY random() LIMIT 1",
        "UPDATE " + line + " SET quantidade_recebida = (ARRAY[0, 4, 10])[1 + (random() * 2)::int]" +
            one(line.c_str(), "id_item_compra"),
        "UPDATE " + line + " SET quantidade = (ARRAY[4, 10, 12])[1 + (random() * 2)::int]" +
            one(line.c_str(), "id_item_compra"),
        "UPDATE " + line + " SET valor_unitario = round((random() * 100)::numeric, 2)" + one(line.c_str(), "id_item_compra"),
        "UPDATE " + line + " SET (ano_ordem_compra, numero_ordem_compra) = " + randomOrder +
            one(line.c_str(), "id_item_compra"),
        "DELETE FROM " + line + one(line.c_str(), "id_item_compra"),
        // deliveries
        "INSERT INTO " + delivery + " (ano_ordem_compra, numero_ordem_compra, data_entrega)"
        " SELECT ano_ordem_compra, numero_ordem_compra, current_date FROM " + order + " ORDER BY random() LIMIT 1",
        "UPDATE " + delivery + " SET (ano_ordem_compra, numero_ordem_compra) = " + randomOrder +
            one(delivery.c_str(), "id_ordem_compra_entregue"),
        "UPDATE " + delivery + " SET data_entrega = data_entrega - 1" + one(delivery.c_str(), "id_ordem_compra_entregue"),
        "DELETE FROM " + delivery + one(delivery.c_str(), "id_ordem_compra_entregue"),
    };
}

// Each summary row is read as its whole text form, ordered by process key. Two such lists are
// equal only if every column of every row matches, and in the same order.
const char *const factsSql =
    "SELECT r::text FROM korva_mat.processo_compra_resumo r ORDER BY r.ano_processo, r.numero_processo";

TEST(Facts, AfterRandomWritesTheyEqualARecomputationFromScratch)
{
    // The random writes run as a buyer role, so the statement triggers fire under that role's
    // rights.
    Conn buyer = connectAs("ana_souza");
    const std::vector<std::string> kinds = writes();
    // A fixed seed for picking statements and a fixed server seed for random() make each run
    // choose the same writes and the same random values, given the same starting data.
    std::mt19937 choose(20261216);
    must(buyer.get(), "SELECT setseed(0.5)");
    // Counts the writes that changed at least one row, not the writes attempted.
    int done = 0;
    // 400 writes in 20 transactions of 20: i = 0 opens the first and i = 19 commits it, up to i =
    // 399. Deferrable constraints are made immediate, so a broken key fails at its own statement,
    // where the savepoint can undo it. Otherwise it would fail at COMMIT and lose the whole batch.
    for (int i = 0; i < 400; ++i) {
        if (i % 20 == 0)
            must(buyer.get(), "BEGIN; SET CONSTRAINTS ALL IMMEDIATE");
        // The Mersenne Twister draw, reduced modulo the number of kinds, picks one kind of write.
        const std::string &w = kinds[choose() % kinds.size()];
        // The savepoint lets a single failed statement be undone without aborting the other writes
        // in the transaction.
        must(buyer.get(), "SAVEPOINT escrita");
        // A write that breaks a key (a participant moved where it is already,
        // a process with orders deleted) is undone and the next one goes on.
        Result r = exec(buyer.get(), w);
        // PQcmdTuples gives the affected row count as text; for commands that report no count it
        // is empty and atoi gives 0. A successful write adds one to done only if it changed a row.
        if (ok(r))
            done += std::atoi(PQcmdTuples(r.get())) > 0;
        // After an error the transaction accepts nothing until it is rolled back to the savepoint.
        // A successful write just drops the savepoint.
        must(buyer.get(), ok(r) ? "RELEASE SAVEPOINT escrita" : "ROLLBACK TO SAVEPOINT escrita");
        if (i % 20 == 19)
            must(buyer.get(), "COMMIT");
    }
    // At least 250 of the 400 writes must have changed a row, or the comparison below exercises
    // too little.
    EXPECT_GT(done, 250) << "too few writes changed a row for the comparison to mean much";

    // These are the facts as the triggers kept them, read after the last COMMIT.
    const std::vector<std::string> kept = column(buyer.get(), factsSql);
    // The admin connection uses the default connection string with no role, so it can rebuild the
    // summary table.
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
    // The rebuild happens inside a transaction that is rolled back. The summary table is left as
    // the triggers kept it, and the direct count checks below read that state.
    must(admin.get(), "BEGIN");
    // Emptying the table first means the rebuild cannot inherit a kept row. It also means a kept
    // row for a process that no longer exists shows up as an extra entry in kept.
    must(admin.get(), "DELETE FROM korva_mat.processo_compra_resumo");
    // Recomputes the process facts over every process key, passed as two parallel arrays built by
    // array_agg.
    must(admin.get(), "SELECT korva_mat.atualiza_situacao_processos(array_agg(ano_processo), array_agg(numero_processo))"
                      "  FROM korva_mat.processo_compra");
    // Recomputes the quotation facts for every quotation id in one call.
    must(admin.get(), "SELECT korva_mat.atualiza_resumo_cotacoes(array_agg(id_cotacao_compra))"
                      "  FROM korva_mat.cotacao_compra");
    const std::vector<std::string> fromScratch = column(admin.get(), factsSql);
    must(admin.get(), "ROLLBACK");
    // The sizes are checked on their own, so a missing or extra row is reported plainly before the
    // full element-by-element comparison.
    EXPECT_EQ(kept.size(), fromScratch.size());
    EXPECT_EQ(kept, fromScratch);

    // The counts, straight from the rows they count.
    EXPECT_EQ(column(admin.get(),
                     "SELECT r.numero_processo FROM korva_mat.processo_compra_resumo r"
                     "  LEFT JOIN korva_mat.cotacao_compra c"
                     "    ON c.ano_processo = r.ano_processo AND c.numero_processo = r.numero_processo"
                     " WHERE r.id_cotacao_compra IS DISTINCT FROM c.id_cotacao_compra"
                     "    OR r.qtde_participantes <> (SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor f"
                     "                                 WHERE f.id_cotacao_compra = c.id_cotacao_compra)"
                     "    OR r.qtde_itens <> (SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor f"
                     "                          JOIN korva_mat.cotacao_compra_material m USING (id_cotacao_compra_fornecedor)"
                     "                         WHERE f.id_cotacao_compra = c.id_cotacao_compra)"
                     "    OR r.qtde_historico <> (SELECT count(*) FROM korva_mat.hist_alt_cotacao_compra h"
                     "                             WHERE h.id_cotacao_compra = c.id_cotacao_compra)"),
              std::vector<std::string>{});
    // Every process must have a summary row, even a process with no quotation. For such a row the
    // count check above joins no quotation, so c is NULL: r.id_cotacao_compra must then be NULL
    // too, and all three counts must be 0, because a count filtered on a NULL id matches nothing.
    // scalar returns text, hence the "0".
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM korva_mat.processo_compra p WHERE NOT EXISTS"
                                  " (SELECT 1 FROM korva_mat.processo_compra_resumo r"
                                  "   WHERE r.ano_processo = p.ano_processo AND r.numero_processo = p.numero_processo)"),
              "0");
}

// A buyer saving prices holds no facts row: another buyer recording a change
// of the same quotation (which recomputes its facts) goes on at once. A write
// that does feed the facts still makes him wait.
TEST(Facts, SavingPricesLeavesTheFactsRowFree)
{
    // A process of its own: a quotation, two participants, two item rows each.
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
    // Builds process 870001 with one quotation and two participants: suppliers 101 and 102,
    // ordered 1 and 2 because f - 100 is used. Each participant gets items 1001 and 1002 with
    // quantity 10, price 2 and total 20, so there are four item rows. The setup is committed, so
    // both buyer sessions can see it.
    must(admin.get(), "INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura,"
                      " codigo_empresa) VALUES (2026, 870001, current_date, 1);"
                      "INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo) VALUES (2026, 870001);"
                      "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)"
                      " SELECT c.id_cotacao_compra, f, f - 100 FROM korva_mat.cotacao_compra c, (VALUES (101), (102)) v(f)"
                      " WHERE c.numero_processo = 870001;"
                      "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,"
                      " quantidade, valor_unitario, valor_total)"
                      " SELECT f.id_cotacao_compra_fornecedor, m, 10, 2, 20 FROM korva_mat.cotacao_compra_fornecedor f"
                      " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra), (VALUES (1001), (1002)) v(m)"
                      " WHERE c.numero_processo = 870001");
    // Two sessions as the same buyer. The first holds an open write while the second tries the
    // history insert that recomputes the quotation's facts.
    Conn first = connectAs("ana_souza");
    Conn second = connectAs("ana_souza");
    // Picks both participants of the test quotation, so each case's write touches only this
    // process's rows.
    const std::string participantsOfOne =
        "(SELECT f.id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_fornecedor f"
        "   JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra)"
        "  WHERE c.ano_processo = 2026 AND c.numero_processo = 870001)";
    // what labels any failure message. waits says whether the history insert is expected to block
    // behind the first session's write.
    struct Case {
        const char *what;
        std::string write;
        bool waits;
    };
    // A price and a participant's notes feed no fact, so they must not hold the facts row. A
    // contract link on an item row does feed the facts, so the other session must wait for it.
    const Case cases[] = {
        {"a price", "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = valor_unitario + 1,"
                    " valor_total = valor_total + quantidade WHERE id_cotacao_compra_fornecedor IN " + participantsOfOne,
         false},
        {"a participant's notes",
         "UPDATE korva_mat.cotacao_compra_fornecedor SET observacao = 'x' WHERE id_cotacao_compra_fornecedor IN " +
             participantsOfOne,
         false},
        {"a contract link", "UPDATE korva_mat.cotacao_compra_material SET id_contrato_fornecedor_item = 1"
                            " WHERE id_cotacao_compra_fornecedor IN " + participantsOfOne,
         true},
    };
    for (const Case &c : cases) {
        // The first session's transaction stays open, so any lock its write takes is still held
        // while the second session runs.
        must(first.get(), "BEGIN");
        // The write must touch rows. If it touched none it would hold no lock, and the case would
        // pass as "went on" without testing anything.
        EXPECT_GT(affected(first.get(), c.write), 0) << c.what;
        // With a 300 ms lock timeout, a blocked statement fails with SQLSTATE 55P03
        // (lock_not_available) instead of hanging the test.
        must(second.get(), "BEGIN; SET LOCAL lock_timeout = '300ms'");
        // The history insert targets the same quotation, so it has to update that quotation's
        // facts row.
        Result r = exec(second.get(), "INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo)"
                                      " SELECT id_cotacao_compra, 'PRAZO_ENTREGA' FROM korva_mat.cotacao_compra"
                                      " WHERE ano_processo = 2026 AND numero_processo = 870001");
        // A success becomes "went on" and a failure becomes its SQLSTATE. A case expected to wait
        // passes only on 55P03, and any other error fails every case.
        EXPECT_EQ(ok(r) ? std::string("went on") : sqlstate(r), c.waits ? "55P03" : "went on") << c.what;
        // Both transactions are rolled back, the blocked one first, so each case starts from the
        // same committed rows and holds no locks. The results are ignored because ROLLBACK also
        // ends an aborted transaction.
        exec(second.get(), "ROLLBACK");
        exec(first.get(), "ROLLBACK");
    }
}

} // namespace
