// The purchase state of a process, decided by the database from its orders,
// and the list of processes that shows it.

#include "quotation/CotacaoCompraSql.h"

#include "db/database.h"
#include "db/query.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <QThread>

#include <map>

namespace {

// One item row of an order: the ordered quantity and the quantity already received. criaProcesso
// stores both unchanged in item_compra.
struct Linha
{
    int quantidade;
    int recebida;
};

// One purchase order as criaProcesso inserts it. A null aprovado becomes SQL null, which the cases
// read as "awaiting approval". previsaoEmDias is added to today's date. baixada sets data_baixa to
// today. Each Linha becomes one item row. entregas is the number of delivery rows, all dated
// today.
struct Ordem
{
    const char *aprovado; // "S", "N" or nullptr
    int enviada;
    int previsaoEmDias;   // due date relative to today
    bool baixada;
    std::vector<Linha> linhas;
    // How many rows go into ordem_compra_entregue for this order. Zero means no delivery is
    // registered.
    int entregas;
};

// One parametrised case: the process state letter, its orders, and the number situacao() must
// return.
struct Caso
{
    const char *nome;
    const char *situacaoProcesso; // 'D' open, 'E' closed
    std::vector<Ordem> ordens;
    int esperado;                 // 0: no rule applies
};

// Every test in the suite shares one connection through the static database, opened once before
// the first test and deleted after the last.
class SituacaoCompra : public ::testing::TestWithParam<Caso>
{
protected:
    // Takes its connection parameters from the shared test database, so this connection sees the
    // same schema and data as the helper connections.
    static void SetUpTestSuite()
    {
        database = new db::Database(QStringLiteral("Data_Base"));
        database->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database->open();
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    // A process of its own for each case, with its quotation and orders.
    qlonglong criaProcesso(const Caso &c)
    {
        // A counter that lives for the whole test run and starts at 700000, so the first process
        // is 700001 and no two cases share a process number. Nothing here deletes these rows.
        static int next = 700000;
        const qlonglong numero = ++next;
        // The process year is always 2026, the company 1, the delivery place 1, and it opens
        // today. Only the state letter comes from the case.
        database->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                                      " data_abertura, situacao, codigo_empresa, sequencial_local_entrega)"
                                      " values (2026, $1, current_date, $2, 1, 1)"),
                       {numero, QString::fromLatin1(c.situacaoProcesso)});
        // One quotation per process, found later by year and process number (see the participant
        // inserts further down).
        database->exec(QStringLiteral("insert into korva_mat.cotacao_compra (ano_processo, numero_processo)"
                                      " values (2026, $1)"),
                       {numero});
        int ordem = 0;
        for (const Ordem &o : c.ordens) {
            // Each order is numbered process * 10 + its 1-based position, so process 700001 gets
            // 7000011, 7000012, and so on. The tests rebuild these numbers as numero * 10 + 1.
            // With more than ten orders, the numbers would run into the next process's first order
            // (700001's eleventh order is 7000021, which is 700002's first).
            const qlonglong numeroOrdem = numero * 10 + (++ordem);
            // The due date is today + previsaoEmDias: 0 means due today, -1 means overdue since
            // yesterday. The case expression leaves data_baixa null unless baixada is true.
            // Supplier 101 and company 1 are fixed.
            database->exec(QStringLiteral(
                               "insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                               " ano_processo, numero_processo, codigo_fornecedor, codigo_empresa, data_emissao,"
                               " previsao_entrega, aprovado, enviada, data_baixa)"
                               " values (2026, $1, 2026, $2, 101, 1, current_date, current_date + $3::integer,"
                               " $4, $5, case when $6::boolean then current_date end)"),
                           {numeroOrdem, numero, o.previsaoEmDias,
                            o.aprovado ? QVariant(QString::fromLatin1(o.aprovado)) : QVariant(), o.enviada,
                            o.baixada});
            // The material codes restart at 1001 for each order, so an order's lines are 1001,
            // 1002, and so on. Two orders of one case can share a material.
            int material = 1000;
            for (const Linha &l : o.linhas)
                database->exec(QStringLiteral("insert into korva_mat.item_compra (ano_ordem_compra,"
                                              " numero_ordem_compra, codigo_material, quantidade,"
                                              " quantidade_recebida) values (2026, $1, $2, $3, $4)"),
                               {numeroOrdem, ++material, l.quantidade, l.recebida});
            // Each delivery row carries today's date. The expected states tell apart orders with
            // and without one.
            for (int e = 0; e < o.entregas; ++e)
                database->exec(QStringLiteral("insert into korva_mat.ordem_compra_entregue (ano_ordem_compra,"
                                              " numero_ordem_compra, data_entrega) values (2026, $1, current_date)"),
                               {numeroOrdem});
        }
        return numero;
    }

    // Asks the database function for the state of process 2026/numero and maps an SQL null to 0.
    // That 0 matches esperado's "no rule applies".
    static int situacao(qlonglong numero)
    {
        db::Query q(database);
        q.setSql(QStringLiteral("select pkg_cotacao_compra.situacao_compra(2026, :numero) s"));
        q.setParam(QStringLiteral("numero"), numero);
        q.open();
        return q.field(QStringLiteral("s")).isNull() ? 0 : int(q.field(QStringLiteral("s")).asInteger());
    }

    static db::Database *database;
};

db::Database *SituacaoCompra::database = nullptr;

// Each case builds a process of its own, so the cases can run in any order without seeing each
// other's rows.
TEST_P(SituacaoCompra, FirstRuleThatHoldsGivesTheState)
{
    const Caso &c = GetParam();
    EXPECT_EQ(situacao(criaProcesso(c)), c.esperado) << c.nome;
}

// Item rows of 10 units: nothing received, all received, 4 of 10 received.
const Linha nada{10, 0}, tudo{10, 10}, parte{10, 4};

// The expected numbers pin down which rule wins when several could apply. An awaiting order reads
// 2 only while the purchase is closed ("E") and 1 while it is open. One overdue order outweighs
// another that is on time (6). A partial receipt with no delivery row stays 5 rather than 7. A
// written-off order with an unreceived line gives 9.
INSTANTIATE_TEST_SUITE_P(
    Regras, SituacaoCompra,
    ::testing::Values(
        Caso{"sem ordem, processo aberto", "D", {}, 1},
        Caso{"sem ordem, compra fechada", "E", {}, 1},
        Caso{"aguardando aprovação, compra fechada", "E", {{nullptr, 0, 10, false, {nada}, 0}}, 2},
        Caso{"aguardando aprovação, processo aberto", "D", {{nullptr, 0, 10, false, {nada}, 0}}, 1},
        Caso{"todas reprovadas", "E", {{"N", 0, 10, false, {nada}, 0}, {"N", 0, 10, false, {nada}, 0}}, 4},
        Caso{"uma reprovada e outra aguardando", "E", {{"N", 0, 10, false, {nada}, 0}, {nullptr, 0, 10, false, {nada}, 0}}, 2},
        Caso{"aprovada e não enviada", "E", {{"S", 0, 10, false, {nada}, 0}}, 3},
        Caso{"enviada, vence amanhã, sem entrega", "E", {{"S", 1, 1, false, {nada}, 0}}, 5},
        Caso{"enviada, vence hoje, sem entrega", "E", {{"S", 1, 0, false, {nada}, 0}}, 5},
        Caso{"enviada, venceu ontem, sem entrega", "E", {{"S", 1, -1, false, {nada}, 0}}, 6},
        Caso{"atrasada e outra no prazo", "E", {{"S", 1, -1, false, {nada}, 0}, {"S", 1, 5, false, {nada}, 0}}, 6},
        Caso{"recebida em parte com entrega", "E", {{"S", 1, -1, false, {parte, tudo}, 1}}, 7},
        Caso{"recebida em parte sem entrega registrada", "E", {{"S", 1, 5, false, {parte}, 0}}, 5},
        Caso{"recebida por inteiro", "E", {{"S", 1, -1, false, {tudo, tudo}, 1}}, 8},
        Caso{"baixada com tudo recebido e outra recebida", "E", {{"S", 1, -1, true, {tudo}, 1}, {"S", 1, 3, false, {tudo}, 1}}, 8},
        Caso{"baixada com linha sem recebimento", "E", {{"S", 1, -1, true, {tudo, nada}, 1}}, 9}));

TEST_F(SituacaoCompra, FollowsTheOrdersAsTheyChange)
{
    // A closed purchase with one approved, sent order due in five days and nothing received, which
    // reads 5 as in the "vence amanhã" case.
    const qlonglong numero = criaProcesso(Caso{"", "E", {{"S", 1, 5, false, {nada}, 0}}, 0});
    EXPECT_EQ(situacao(numero), 5);
    // The goods arrive: a delivery and the line received in full.
    database->exec(QStringLiteral("insert into korva_mat.ordem_compra_entregue (ano_ordem_compra,"
                                  " numero_ordem_compra, data_entrega) values (2026, $1, current_date)"),
                   {numero * 10 + 1});
    // Sets every line of order numero*10+1 to fully received. Together with the delivery row just
    // inserted, the order now matches the "recebida por inteiro" case, hence 8.
    database->exec(QStringLiteral("update korva_mat.item_compra set quantidade_recebida = quantidade"
                                  " where ano_ordem_compra = 2026 and numero_ordem_compra = $1"),
                   {numero * 10 + 1});
    EXPECT_EQ(situacao(numero), 8);
    // The order is cancelled: nothing left, the process is pending again.
    database->exec(QStringLiteral("delete from korva_mat.ordem_compra where ano_ordem_compra = 2026"
                                  " and numero_ordem_compra = $1"),
                   {numero * 10 + 1});
    // Deleting the only order leaves the process with no orders, which reads 1 as in the "sem
    // ordem" cases, even though the purchase is closed.
    EXPECT_EQ(situacao(numero), 1);
}

TEST_F(SituacaoCompra, ClosingAndReopeningThePurchaseMovesItsState)
{
    // An order awaiting approval counts as "Liberado Aprovação" only while the purchase is closed.
    const qlonglong numero = criaProcesso(Caso{"", "D", {{nullptr, 0, 10, false, {nada}, 0}}, 0});
    EXPECT_EQ(situacao(numero), 1);
    // One statement, reused with the state letter as $1: "E" closes the purchase and "D" reopens
    // it.
    const QString fecha = QStringLiteral("update korva_mat.processo_compra set situacao = $1"
                                         " where ano_processo = 2026 and numero_processo = $2");
    database->exec(fecha, {QStringLiteral("E"), numero});
    EXPECT_EQ(situacao(numero), 2);
    database->exec(fecha, {QStringLiteral("D"), numero});
    EXPECT_EQ(situacao(numero), 1);
}

TEST_F(SituacaoCompra, TheListShowsOnlyTheTickedStates)
{
    // pendente is open with no orders (state 1). atrasada is closed with a sent order three days
    // overdue and nothing received (state 6).
    const qlonglong pendente = criaProcesso(Caso{"", "D", {}, 0});
    const qlonglong atrasada = criaProcesso(Caso{"", "E", {{"S", 1, -3, false, {nada}, 0}}, 0});
    // Gives atrasada a single participant that is already closed (encerrada 1), so its count
    // column reads 1/1. pendente has no participant, so its count reads 0/0.
    database->exec(QStringLiteral("insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra,"
                                  " codigo_fornecedor, ordem, encerrada) select id_cotacao_compra, 101, 1, 1"
                                  " from korva_mat.cotacao_compra where ano_processo = 2026 and numero_processo = $1"),
                   {atrasada});
    db::Query lista(database);
    lista.setSql(korva::quotation::listaProcessosSql);
    lista.setParam(QStringLiteral("codigo_empresa"), 1);
    // The period runs from yesterday to today, which covers both processes, since each opens on
    // current_date.
    lista.setParam(QStringLiteral("data_inicial"), QDate::currentDate().addDays(-1));
    lista.setParam(QStringLiteral("data_final"), QDate::currentDate());
    // The ticked states are written as korva.clausula_in rows under key 99, replacing the previous
    // set. The expectations below show the list following those rows: no rows, nothing listed.
    auto listar = [&](std::initializer_list<int> estados) {
        database->exec(QStringLiteral("delete from korva.clausula_in where chave = 99"));
        for (int e : estados)
            database->exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (99, $1)"), {e});
        // Closing first makes open run the query again against the rows just written.
        lista.close();
        lista.open();
        // Maps each listed process number to "state|count|colour|contract", so a whole row is
        // compared with one string.
        QMap<qlonglong, QString> linhas;
        for (; !lista.eof(); lista.next())
            linhas[lista.field(QStringLiteral("numero_processo")).asInteger()] =
                lista.field(QStringLiteral("situacao_compra")).asString() + u'|'
                + lista.field(QStringLiteral("qtde_grid")).asString() + u'|'
                + lista.field(QStringLiteral("situacao_cor_grid")).asString() + u'|'
                + lista.field(QStringLiteral("contrato")).asString();
        return linhas;
    };
    EXPECT_TRUE(listar({}).isEmpty()); // nothing ticked, nothing listed
    auto pendentes = listar({1});
    ASSERT_TRUE(pendentes.contains(pendente));
    // No participant: "0/0" in red; no item row: every item "comes from a contract".
    EXPECT_EQ(pendentes[pendente], QStringLiteral("Pendente|0/0|vermelho|1"));
    EXPECT_FALSE(pendentes.contains(atrasada));
    // Ticks 6, 7 and 8 together. atrasada (6) must appear and pendente (1) must not.
    auto recebidas = listar({6, 7, 8}); // the "Recebidas" box
    ASSERT_TRUE(recebidas.contains(atrasada));
    EXPECT_EQ(recebidas[atrasada], QStringLiteral("Recebimento em Atraso|1/1|verde|1"));
    EXPECT_FALSE(recebidas.contains(pendente));
}

// "Contrato" is ticked only when every item row of the quotation comes from a
// contract of the process's company that is active, not written off and
// valid today.
TEST_F(SituacaoCompra, ContractTicksOnlyForContractsValidToday)
{
    // One contract shape to check the "contrato" column against: validity relative to today,
    // situation letter, written off or not, owning company, and whether a second item row sits
    // outside any contract.
    struct Contrato
    {
        const char *nome;
        int validadeEmDias;
        const char *situacao;
        bool baixado;
        int empresa;
        bool itemAvulso; // a second item row outside any contract
        int esperado;
    };
    const std::vector<Contrato> casos = {
        {"válido", 30, "A", false, 1, false, 1},
        {"vence hoje", 0, "A", false, 1, false, 1},
        {"venceu ontem", -1, "A", false, 1, false, 0},
        {"inativo", 30, "I", false, 1, false, 0},
        {"baixado", 30, "A", true, 1, false, 0},
        {"de outra empresa", 30, "A", false, 2, false, 0},
        {"válido, com outro item fora de contrato", 30, "A", false, 1, true, 0},
    };
    // Ties each new process to its case, so that list rows of processes from other tests are
    // skipped and each row can be checked against the right expectation.
    std::map<qlonglong, const Contrato *> porProcesso;
    for (const Contrato &c : casos) {
        const qlonglong numero = criaProcesso(Caso{"", "D", {}, 0});
        porProcesso[numero] = &c;
        // A supplier-101 contract for the case's company, valid until today + validadeEmDias.
        // data_baixa is set to today only when baixado. The returning clause hands back the new
        // id.
        const db::ResultPtr r = database->exec(
            QStringLiteral("insert into korva_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa,"
                           " data_validade, situacao, data_baixa) values (101, $1, current_date + $2::integer, $3,"
                           " case when $4::boolean then current_date end) returning id_contrato_fornecedor"),
            {c.empresa, c.validadeEmDias, QString::fromLatin1(c.situacao), c.baixado});
        // Reads the id as text from the first row and first column of the raw result.
        const qlonglong contrato = QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
        // Supplier 101 joins the quotation as its first participant, still open (encerrada 0).
        database->exec(QStringLiteral("insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra,"
                                      " codigo_fornecedor, ordem, encerrada) select id_cotacao_compra, 101, 1, 0"
                                      " from korva_mat.cotacao_compra where ano_processo = 2026"
                                      " and numero_processo = $1"),
                       {numero});
        // The CTE adds a contract item for material 1001 and, in the same statement, a quotation
        // item row for 1001 linked to it. The values list also offers 1002; its row is inserted
        // only when itemAvulso is true, and then without a contract item. Every row has quantity
        // 1.
        database->exec(QStringLiteral(
                           "with item as (insert into korva_mat.contrato_fornecedor_item (id_contrato_fornecedor,"
                           " codigo_material, valor_unitario) values ($1, 1001, 10)"
                           " returning id_contrato_fornecedor_item)"
                           " insert into korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor,"
                           " codigo_material, quantidade, id_contrato_fornecedor_item)"
                           " select f.id_cotacao_compra_fornecedor, m.codigo_material, 1,"
                           "        case when m.codigo_material = 1001 then item.id_contrato_fornecedor_item end"
                           "   from korva_mat.cotacao_compra_fornecedor f"
                           "   join korva_mat.cotacao_compra q on q.id_cotacao_compra = f.id_cotacao_compra,"
                           "        item, (values (1001::numeric), (1002)) m(codigo_material)"
                           "  where q.ano_processo = 2026 and q.numero_processo = $2"
                           "    and (m.codigo_material = 1001 or $3::boolean)"),
                       {contrato, numero, c.itemAvulso});
    }
    // Only state 1 is ticked. Every process built here is open with no orders, so all of them read
    // 1 and are listed.
    database->exec(QStringLiteral("delete from korva.clausula_in where chave = 99"));
    database->exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (99, 1)"));
    db::Query lista(database);
    lista.setSql(korva::quotation::listaProcessosSql);
    lista.setParam(QStringLiteral("codigo_empresa"), 1);
    // The period is today only, the day each process was opened.
    lista.setParam(QStringLiteral("data_inicial"), QDate::currentDate());
    lista.setParam(QStringLiteral("data_final"), QDate::currentDate());
    lista.open();
    // Counts the rows that belong to the cases. Comparing the count with casos.size() at the end
    // fails if any case's process was missing from the list.
    size_t vistos = 0;
    for (; !lista.eof(); lista.next()) {
        const auto it = porProcesso.find(lista.field(QStringLiteral("numero_processo")).asInteger());
        if (it == porProcesso.end())
            continue;
        ++vistos;
        EXPECT_EQ(lista.field(QStringLiteral("contrato")).asInteger(), it->second->esperado) << it->second->nome;
    }
    EXPECT_EQ(vistos, casos.size());
}

// Two buyers at once: b's statement runs while a's transaction is open, and
// a commits while b waits. Answers whether both statements went through.
bool emParalelo(db::Database *observador, const QByteArray &sqlA, const QByteArray &sqlB)
{
    // Runs one statement and waits for it. Any command or query result counts as success, and the
    // result is always freed.
    auto roda = [](PGconn *c, const char *sql) {
        PGresult *r = PQexec(c, sql);
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    };
    // Two connections of their own, separate from the observer, so one can hold a lock while the
    // other waits on it.
    PGconn *a = korva::test::TestDatabase::instance().connect();
    PGconn *b = korva::test::TestDatabase::instance().connect();
    // a begins and runs its statement inside an open transaction. b begins and only sends its
    // statement with PQsendQuery, so this call returns even if b blocks on a's lock. The && chain
    // stops at the first failure.
    bool ok = roda(a, "begin") && roda(a, sqlA.constData()) && roda(b, "begin")
              && PQsendQuery(b, sqlB.constData()) == 1;
    // b is waiting for a lock a holds, or has run through (nothing to wait for).
    for (int i = 0; ok && i < 500; ++i) {
        // Polls pg_stat_activity through the observer every 10 ms, up to 500 times (about 5
        // seconds), until b's backend is waiting on a lock. If that never happens, the code goes
        // on anyway, since b may already have finished.
        const db::ResultPtr r = observador->exec(
            QStringLiteral("select wait_event_type = 'Lock' from pg_stat_activity where pid = $1"),
            {PQbackendPID(b)});
        // PostgreSQL returns a boolean as the text "t" or "f", so the first character decides.
        if (PQntuples(r.get()) == 1 && PQgetvalue(r.get(), 0, 0)[0] == 't')
            break;
        QThread::msleep(10);
    }
    // Committing a releases its locks, which lets b's waiting statement finish.
    ok = ok && roda(a, "commit");
    // Drains every result of b's statement until PQgetResult returns null. Each result must be
    // PGRES_COMMAND_OK, so b's statement is expected to be a command without rows. The results are
    // freed even after a failure.
    while (PGresult *r = PQgetResult(b)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    ok = ok && roda(b, "commit");
    // Both connections are closed whatever the outcome, after the last commit.
    PQfinish(a);
    PQfinish(b);
    return ok;
}

// What one buyer's change did must survive the other's, on the quotation's
// counts and on the orders' state alike.
TEST_F(SituacaoCompra, ConcurrentChangesToOneProcessAreAllKept)
{
    // A closed purchase with no orders. Its state will come only from the orders the two buyers
    // add.
    const qlonglong numero = criaProcesso(Caso{"", "E", {}, 0});
    // The participant template takes the supplier (%1), its position (%2) and the process (%3).
    // Each participant is inserted already closed.
    const QString participante = QStringLiteral(
        "insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)"
        " select id_cotacao_compra, %1, %2, 1 from korva_mat.cotacao_compra"
        " where ano_processo = 2026 and numero_processo = %3");
    // Buyer a adds supplier 101 at position 1 and buyer b adds 102 at position 2 at the same
    // moment. Both statements must succeed.
    ASSERT_TRUE(emParalelo(database, participante.arg(101).arg(1).arg(numero).toUtf8(),
                           participante.arg(102).arg(2).arg(numero).toUtf8()));
    db::Query q(database);
    // The summary must count both participants and both closings: neither buyer's insert may
    // overwrite the other's.
    q.setSql(QStringLiteral("select qtde_participantes, qtde_encerradas from korva_mat.processo_compra_resumo"
                            " where ano_processo = 2026 and numero_processo = :numero"));
    q.setParam(QStringLiteral("numero"), numero);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("qtde_participantes")).asInteger(), 2);
    EXPECT_EQ(q.field(QStringLiteral("qtde_encerradas")).asInteger(), 2);

    // a: an order approved and not sent, with its line; b: an order rejected,
    // no line yet. Together they read "Aprovado"; b's order alone would read
    // "Recebimento Integral" (nothing left to receive).
    const QString ordem = QStringLiteral(
        "insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo,"
        " numero_processo, codigo_fornecedor, codigo_empresa, data_emissao, previsao_entrega, aprovado, enviada)"
        " values (2026, %1, 2026, %2, 101, 1, current_date, current_date + 10, '%3', 0)");
    // Wraps an order insert in a CTE, so the order and its item row (material 1001, 10 ordered, 0
    // received) are written by one statement.
    const QString comLinha = QStringLiteral(
        "with o as (%1 returning ano_ordem_compra, numero_ordem_compra)"
        " insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,"
        " quantidade_recebida) select ano_ordem_compra, numero_ordem_compra, 1001, 10, 0 from o");
    // a writes order numero*10+1, approved ("S"), together with its line. b writes order
    // numero*10+2, rejected ("N"), with no line.
    ASSERT_TRUE(emParalelo(database,
                           comLinha.arg(ordem.arg(numero * 10 + 1).arg(numero).arg(QLatin1Char('S'))).toUtf8(),
                           ordem.arg(numero * 10 + 2).arg(numero).arg(QLatin1Char('N')).toUtf8()));
    // 3 is the approved-and-not-sent state of the "aprovada e não enviada" case. It shows that b's
    // order did not hide a's.
    EXPECT_EQ(situacao(numero), 3);
}

} // namespace
