// The ERP database as the loader builds it from database/: loaded again, it
// must end up identical; the keys the purchasing windows rely on must refuse
// what they promise to refuse; the error translation (whatever the server's
// language), the per-session scratch lists and the session routines must
// behave per user and per session; every foreign key has its index.
#include "pg.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace korva::pgtest;

namespace {

// Row count of every table and last value of every sequence of the ERP schemas.
std::map<std::string, std::string> snapshot(PGconn *c)
{
    // Keys carry a "table " or "sequence " prefix, so a table and a sequence with the same
    // qualified name stay separate entries, and comparing two snapshots compares both kinds at
    // once.
    std::map<std::string, std::string> out;
    // Names are quoted with quote_ident so each one can be pasted straight into the count query
    // below. public.dual is the one table outside the korva schemas that is counted.
    for (const auto &t : column(c, "SELECT quote_ident(schemaname) || '.' || quote_ident(tablename) "
                                   "FROM pg_tables WHERE schemaname LIKE 'korva%' "
                                   "OR (schemaname = 'public' AND tablename = 'dual') ORDER BY 1"))
        out["table " + t] = scalar(c, "SELECT count(*) FROM " + t);
    // A sequence that has never been called has a NULL last_value. The '-' turns that state into a
    // value of its own, so a second load that first advances a sequence shows up as a difference
    // between the snapshots.
    Result r = must(c, "SELECT schemaname || '.' || sequencename, coalesce(last_value::text, '-') "
                       "FROM pg_sequences WHERE schemaname LIKE 'korva%'");
    // If the sequence query fails, the map simply holds no sequence entries. Nothing is thrown
    // here.
    for (int i = 0; ok(r) && i < PQntuples(r.get()); ++i)
        out[std::string("sequence ") + PQgetvalue(r.get(), i, 0)] = PQgetvalue(r.get(), i, 1);
    return out;
}

// The database is created and loaded twice, once for the whole suite. Every test then gets its own
// fresh connection to it. The static members carry the outcome of that one setup to all tests.
class SchemaTest : public ::testing::Test
{
protected:
    // Stays empty until the name is chosen. TearDownTestSuite reads empty as "nothing to drop".
    static inline std::string dbName;
    // A non-empty text makes SetUp fail every test with this reason, instead of each test failing
    // in its own way.
    static inline std::string loadError;
    // Snapshots taken after the first and second loads. LoadingAgainChangesNoRowAndNoSequence
    // compares them.
    static inline std::map<std::string, std::string> afterFirstLoad;
    static inline std::map<std::string, std::string> afterSecondLoad;

    static void SetUpTestSuite()
    {
        // Without these variables no database is created, and every test fails in SetUp with this
        // message.
        if (env("KORVA_TEST_CONNINFO").empty() || env("KORVA_SOURCE_DIR").empty()) {
            loadError = "KORVA_TEST_CONNINFO and KORVA_SOURCE_DIR must be set (run through ./korva test)";
            return;
        }
        // The process id plus the clock count modulo 1000000 makes the name unique across parallel
        // runs. For example, pid 4242 and count 1234567890123 give t_schema_4242_890123. Only
        // lowercase letters, digits and underscores appear, so the name goes unquoted into CREATE
        // and DROP DATABASE.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000;
        dbName = "t_schema_" + std::to_string(getpid()) + "_" + std::to_string(stamp);
        try {
            // CREATE DATABASE runs from a connection to the postgres database. That connection
            // closes when admin leaves scope, before the loads start.
            Conn admin = connect(conninfoFor("postgres"));
            // The result is checked here, rather than thrown, so the server's own message becomes
            // loadError.
            Result r = exec(admin.get(), "CREATE DATABASE " + dbName);
            if (!ok(r)) {
                loadError = PQresultErrorMessage(r.get());
                return;
            }
            // The first load finds an empty database, the second one an
            // existing one: migrations already recorded, base files again.
            for (int pass = 1; pass <= 2; ++pass) {
                std::string output;
                // A failing load stops both passes. The loader's output, prefixed with the pass
                // number, becomes the reason every test reports.
                if (loadSchema(dbName, &output) != 0) {
                    loadError = "load " + std::to_string(pass) + ": " + output;
                    return;
                }
                // A new connection after each load sees whatever the loader committed.
                Conn db = connect(conninfoFor(dbName));
                (pass == 1 ? afterFirstLoad : afterSecondLoad) = snapshot(db.get());
            }
        } catch (const std::exception &e) {
            // Exceptions from the helpers land in loadError, so a connection problem fails each
            // test with its text instead of aborting the suite.
            loadError = e.what();
        }
    }

    // Drops the suite's database after the last test.
    static void TearDownTestSuite()
    {
        // Nothing was created when the environment check failed before a name was chosen.
        if (dbName.empty())
            return;
        try {
            Conn admin = connect(conninfoFor("postgres"));
            // WITH (FORCE) drops the database even while sessions are still connected to it.
            // Errors are swallowed so that teardown never throws.
            exec(admin.get(), "DROP DATABASE IF EXISTS " + dbName + " WITH (FORCE)");
        } catch (...) {
        }
    }

    // Stops each test at once if the suite setup failed. Otherwise it opens a connection that
    // belongs to this test alone.
    void SetUp() override
    {
        ASSERT_TRUE(loadError.empty()) << loadError;
        conn = connect(conninfoFor(dbName));
    }

    // Destroyed along with the fixture after each test, which ends the session and its
    // session-scoped state.
    Conn conn;
};

TEST_F(SchemaTest, LoadingAgainChangesNoRowAndNoSequence)
{
    // Two empty maps would compare equal, so an empty first snapshot must fail here rather than
    // pass the comparison below.
    ASSERT_FALSE(afterFirstLoad.empty());
    EXPECT_EQ(afterFirstLoad, afterSecondLoad);
    // The comparison means something only when the demo world is there.
    EXPECT_EQ(afterSecondLoad["table korva_mat.fornecedor"], "20");
    // These expected counts belong to the demo data the loader is expected to bring in.
    EXPECT_EQ(afterSecondLoad["table korva_mat.material"], "50");
    EXPECT_EQ(afterSecondLoad["table korva_fis.empresa"], "2");
}

// Each name is a table, view or sequence that must exist after loading.
TEST_F(SchemaTest, EveryObjectTheWindowsNameExists)
{
    const std::vector<std::string> names = {
        "korva.config_korva", "korva.log_korva", "korva.korva_session", "korva.clausula_in",
        "korva.empresas_permitidas", "korva.notificacao", "korva.notificacao_anexo",
        "korva.processo_notificacao", "korva.auto_texto", "korva.sq_notificacao",
        "korva.sq_notificacao_anexo", "public.dual", "public.all_users",
        "korva_fis.empresa", "korva_fis.filial", "korva_fis.conta_contabil",
        "korva_fis.conta_contabil_objeto_custo", "korva_fis.inconsistencia_contabilizacao",
        "korva_fin.indice", "korva_fin.cidade", "korva_fin.cliente", "korva_fin.representante",
        "korva_fin.credito_pagar", "korva_fin.credito_pagar_identificado", "korva_fin.pagamento_fatura",
        "korva_fin.titulo_pagar", "korva_fin.especie_titulo", "korva_fin.tipo_baixa",
        "korva_fin.parametros", "korva_fin.v_dados_forma_pagamento", "korva_fin.sq_pagamento_fatura",
        "korva_fin.sq_credito_pagar_identificado",
        "korva_ger.empenho", "korva_ger.objeto_custo", "korva_ger.objeto_custo_funcionario",
        "korva_ger.alcada_wf", "korva_ger.alcada_wf_grupo", "korva_ger.alcada_wf_grupo_valor",
        "korva_ger.alcada_wf_custo", "korva_ger.alcada_wf_custo_valor", "korva_ger.historico_workflow",
        "korva_rh.funcionario", "korva_man.ordem_servico",
        "korva_ven.entidade", "korva_ven.entidade_email", "korva_ven.v_entidade",
        "korva_ven.relacionamento_entidade", "korva_ven.tipo_entidade", "korva_ven.transportadora",
        "korva_ven.sq_entidade_email",
        "korva_mat.processo_compra", "korva_mat.cotacao_compra", "korva_mat.cotacao_compra_fornecedor",
        "korva_mat.cotacao_compra_material", "korva_mat.cotacao_compra_material_log",
        "korva_mat.hist_alt_cotacao_compra", "korva_mat.cotacao_compra_forma_pagar",
        "korva_mat.parametro_materiais", "korva_mat.parametro_cotacao_participante",
        "korva_mat.solicitacao_compra", "korva_mat.solicitacao_compra_anexos", "korva_mat.solicitacao_lote",
        "korva_mat.ordem_compra", "korva_mat.item_compra", "korva_mat.pagamento_compra",
        "korva_mat.ordem_compra_entregue", "korva_mat.aprovacao_ordem_compra", "korva_mat.forma_pagamento",
        "korva_mat.condicao_pagamento_compra", "korva_mat.condicao_pagamento_compra_item",
        "korva_mat.contrato_fornecedor", "korva_mat.contrato_fornecedor_item", "korva_mat.material",
        "korva_mat.fornecedor", "korva_mat.local_entrega", "korva_mat.material_fornecedor",
        "korva_mat.grupo_fornecedor", "korva_mat.familia", "korva_mat.grupo", "korva_mat.grupo_usuario",
        "korva_mat.grupo_objeto_empenho", "korva_mat.grupo_conta_contabil", "korva_mat.identificacao",
        "korva_mat.estoque", "korva_mat.saldo_estoque", "korva_mat.almoxarifado",
        "korva_mat.endereco_almoxarifado", "korva_mat.historico_bloqueio_material",
        "korva_mat.conversao_unidade", "korva_mat.nota_entrada", "korva_mat.item_entrada",
        "korva_mat.nota_saida", "korva_mat.nota_devolucao", "korva_mat.brc_tipo_material",
        "korva_mat.brc_homolog_fornec_material", "korva_mat.condicoes_compra", "korva_mat.alcada",
        "korva_mat.alcada_especial", "korva_mat.v_almoxarifado", "korva_mat.v_conversao_unidade",
        "korva_mat.v_brc_homolog_forncedor", "korva_mat.v_solicitacao_compra_aberto",
        "korva_mat.v_solicitacao_compra_usuario", "korva_mat.v_historico_consumo_compra",
        "korva_mat.sq_numero_processo_compra", "korva_mat.sq_cotacao_compra",
        "korva_mat.sq_cotacao_compra_fornecedor", "korva_mat.sq_cotacao_compra_forma_pagar",
        "korva_mat.sq_solicitacao_compra", "korva_mat.sq_solicitacao_compra_anexos",
        "korva_mat.sq_condicao_pagamento_compra", "korva_mat.sq_condicao_pagamento_compra_i",
    };
    // to_regclass gives NULL for a name with no relation instead of raising an error, so a missing
    // object fails only its own expectation. The text "<null>" stands for that case.
    for (const auto &n : names)
        EXPECT_NE(scalar(conn.get(), "SELECT to_regclass(" + literal(conn.get(), n) + ")::text"), "<null>")
            << n << " is missing";
}

// A process of company 1 with its quotation, supplier 101 as participant 1
// and its item row for flour; all undone by the test's rollback.
void quotationFixture(PGconn *c)
{
    // Opens a transaction and leaves it open. Every caller must end it with ROLLBACK, which also
    // removes the fixture rows. Supplier 101, material 1001 and unit KG must already exist in the
    // loaded data.
    must(c, "BEGIN");
    must(c, "INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
            "codigo_empresa, sequencial_local_entrega) VALUES (2026, 900001, DATE '2026-12-10', 1, 1)");
    // Each insert references the row inserted before it, so the order follows the foreign keys:
    // process, quotation, participant, item.
    must(c, "INSERT INTO korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) "
            "VALUES (900001, 2026, 900001)");
    must(c, "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
            "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900001, 900001, 101, 1)");
    // This is the one item row for participant 900001 and material 1001. The duplicate and
    // translation cases build on it.
    must(c, "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, "
            "codigo_material, codigo_unidade_medida, quantidade) VALUES (900001, 1001, 'KG', 3500)");
}

// Each case must be refused with exactly the expected SQLSTATE: 23505 is a unique violation and
// 23503 a foreign key violation.
TEST_F(SchemaTest, QuotationKeysRefuseWhatTheWindowsCountOn)
{
    struct Case {
        const char *what;
        const char *statement;
        const char *sqlstate;
    };
    // The position case runs SET CONSTRAINTS ALL IMMEDIATE first. The uniqueness of the position
    // is checked at commit, so without it the insert would pass inside the savepoint. Both
    // statements go in one call, and the insert's error is what comes back.
    const Case cases[] = {
        {"a second quotation for the same process",
         "INSERT INTO korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) "
         "VALUES (900002, 2026, 900001)",
         "23505"},
        {"the same supplier twice in one quotation",
         "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900002, 900001, 101, 2)",
         "23505"},
        {"two item rows of one participant for one material",
         "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material) "
         "VALUES (900001, 1001)",
         "23505"},
        {"an item row of a participant that does not exist",
         "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material) "
         "VALUES (999999999, 1001)",
         "23503"},
        {"a participant of a quotation that does not exist",
         "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900003, 999999999, 102, 1)",
         "23503"},
        {"a quotation of a process that does not exist",
         "INSERT INTO korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) "
         "VALUES (900004, 2026, 999999999)",
         "23503"},
        {"two participants at the same position (checked at commit)",
         "SET CONSTRAINTS ALL IMMEDIATE; "
         "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900005, 900001, 102, 1)",
         "23505"},
        {"a second default delivery place",
         "UPDATE korva_mat.local_entrega SET local_default = 1 WHERE sequencial_local_entrega = 2", "23505"},
        {"a request bound to a process that does not exist",
         "UPDATE korva_mat.solicitacao_compra SET ano_processo = 2026, numero_processo = 999999999 "
         "WHERE numero_solicitacao = 1",
         "23503"},
    };
    // Opens the transaction that the savepoints below live in.
    quotationFixture(conn.get());
    for (const auto &c : cases) {
        // A failed statement aborts the whole transaction. Rolling back to this savepoint after
        // each case restores it, so the next case still runs and the fixture rows are still there.
        must(conn.get(), "SAVEPOINT caso");
        Result r = exec(conn.get(), c.statement);
        EXPECT_FALSE(ok(r)) << c.what << " was accepted";
        // Also catches a refusal for the wrong reason, for example a foreign key error where a
        // duplicate was expected.
        EXPECT_EQ(sqlstate(r), c.sqlstate) << c.what << ": " << PQresultErrorMessage(r.get());
        must(conn.get(), "ROLLBACK TO SAVEPOINT caso");
    }
    // Undoes the fixture. The cases themselves were already undone at their savepoints.
    must(conn.get(), "ROLLBACK");
}

// Deleting a participant must take its item rows and payment terms with it, instead of being
// refused by them.
TEST_F(SchemaTest, RemovingAParticipantTakesItsItemRowsAndTermsAlong)
{
    quotationFixture(conn.get());
    // Payment condition 7 must exist in the loaded data for this insert to pass.
    must(conn.get(), "INSERT INTO korva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, "
                     "id_condicao_pagamento_compra) VALUES (900001, 7)");
    // Would fail with a foreign key violation if either child table refused the delete instead of
    // cascading.
    must(conn.get(), "DELETE FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 900001");
    EXPECT_EQ(scalar(conn.get(), "SELECT count(*) FROM korva_mat.cotacao_compra_material "
                                 "WHERE id_cotacao_compra_fornecedor = 900001"), "0");
    EXPECT_EQ(scalar(conn.get(), "SELECT count(*) FROM korva_mat.cotacao_compra_forma_pagar "
                                 "WHERE id_cotacao_compra_fornecedor = 900001"), "0");
    // Ends the fixture's transaction, removing everything the test inserted.
    must(conn.get(), "ROLLBACK");
}

// The raw text of the error a statement raises, as the client receives it.
std::string errorOf(PGconn *c, const std::string &statement)
{
    // Needs an open transaction, since SAVEPOINT fails outside one. The statement's changes are
    // always rolled back, refused or not.
    must(c, "SAVEPOINT erro");
    Result r = exec(c, statement);
    // "<accepted>" marks a statement that passed. The message text of a refusal carries the
    // severity prefix and any DETAIL or CONTEXT lines, just as a client would show it.
    std::string text = ok(r) ? std::string("<accepted>") : PQresultErrorMessage(r.get());
    must(c, "ROLLBACK TO SAVEPOINT erro");
    return text;
}

// The one-argument form gives the server routine nothing but the raw text to work from.
std::string translate(PGconn *c, const std::string &raw)
{
    return scalar(c, "SELECT pkg_erro.mensagem_erro(" + literal(c, raw) + ")");
}

// Each translated sentence must contain the expected phrase and none of the server's "ERROR" or
// "CONTEXT" markers.
TEST_F(SchemaTest, ServerErrorsBecomePortugueseSentences)
{
    struct Case {
        const char *what;
        const char *statement;
        const char *expected; // part of the sentence
    };
    const Case cases[] = {
        {"duplicate participant (sentence registered for the key)",
         "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900002, 900001, 101, 2)",
         "Este fornecedor já participa da cotação."},
        {"duplicate key without a registered sentence",
         "INSERT INTO korva_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario) "
         "VALUES (1, 1001, 9)",
         "já existe um registro com estes dados"},
        {"missing referenced record",
         "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material) "
         "VALUES (999999999, 1001)",
         "não existe no cadastro relacionado"},
        {"record with dependants",
         "DELETE FROM korva_mat.forma_pagamento WHERE codigo_forma_pagamento = 3",
         "existem registros em"},
        {"process that still has its quotation (sentence registered for the key)",
         "DELETE FROM korva_mat.processo_compra WHERE numero_processo = 900001",
         "O processo de compra possui cotação."},
        {"required field",
         "INSERT INTO korva_mat.familia (codigo_familia, nome) VALUES (99, NULL)", "preenchimento obrigatório"},
        {"check rule",
         "UPDATE korva_mat.cotacao_compra_material SET vencedor = 7 WHERE id_cotacao_compra_fornecedor = 900001",
         "não é permitido pela regra"},
        {"text too long",
         "UPDATE korva_mat.familia SET nome = repeat('x', 300) WHERE codigo_familia = 1",
         "tamanho máximo de 100 caracteres"},
    };
    // All cases run against the fixture rows inside its transaction. errorOf isolates each one
    // with a savepoint.
    quotationFixture(conn.get());
    for (const auto &c : cases) {
        const std::string raw = errorOf(conn.get(), c.statement);
        // An accepted statement would leave nothing to translate, so the test stops here.
        ASSERT_NE(raw, "<accepted>") << c.what;
        const std::string sentence = translate(conn.get(), raw);
        EXPECT_NE(sentence.find(c.expected), std::string::npos)
            << c.what << "\nraw: " << raw << "\ntranslated: " << sentence;
        EXPECT_EQ(sentence.find("ERROR"), std::string::npos) << c.what << ": " << sentence;
        EXPECT_EQ(sentence.find("CONTEXT"), std::string::npos) << c.what << ": " << sentence;
    }
    // Ends the fixture's transaction. The BEGIN after it gives errorOf the open transaction it
    // needs for the DO block.
    must(conn.get(), "ROLLBACK");

    // A routine's own message comes through word for word.
    must(conn.get(), "BEGIN");
    // A message raised by a routine has no SQLSTATE-specific sentence. It must pass through
    // unchanged.
    const std::string raised = errorOf(conn.get(),
        "DO $$ BEGIN RAISE EXCEPTION 'Fornecedor 118 bloqueado para compras.'; END $$");
    must(conn.get(), "ROLLBACK");
    // Runs after the rollback, outside any transaction, which scalar allows.
    EXPECT_EQ(translate(conn.get(), raised), "Fornecedor 118 bloqueado para compras.");
}

// Both lock waits must come out as the same "record being changed by another user" sentence.
TEST_F(SchemaTest, LocksAndLostConnectionsBecomeSentencesAndUnknownTextStays)
{
    // A row locked by another session, with a short lock time-out here.
    Conn other = connect(conninfoFor(dbName));
    // The other session holds the row lock until its ROLLBACK below.
    must(other.get(), "BEGIN");
    must(other.get(), "SELECT 1 FROM korva_mat.familia WHERE codigo_familia = 1 FOR UPDATE");
    must(conn.get(), "BEGIN");
    // SET LOCAL lasts only until the end of the transaction, which is why BEGIN comes first.
    // Without the time-out the update would wait for the other session forever.
    must(conn.get(), "SET LOCAL lock_timeout = '200ms'");
    const std::string lockError = errorOf(conn.get(), "UPDATE korva_mat.familia SET nome = nome WHERE codigo_familia = 1");
    // This session is rolled back before the lock holder, so nothing is left waiting when the lock
    // is released.
    must(conn.get(), "ROLLBACK");
    must(other.get(), "ROLLBACK");
    ASSERT_NE(lockError, "<accepted>");
    EXPECT_EQ(translate(conn.get(), lockError),
              "O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.")
        << lockError;

    // The same row asked for without waiting.
    must(other.get(), "BEGIN");
    must(other.get(), "SELECT 1 FROM korva_mat.familia WHERE codigo_familia = 2 FOR UPDATE");
    must(conn.get(), "BEGIN");
    const std::string nowaitError =
        errorOf(conn.get(), "SELECT 1 FROM korva_mat.familia WHERE codigo_familia = 2 FOR UPDATE NOWAIT");
    must(conn.get(), "ROLLBACK");
    must(other.get(), "ROLLBACK");
    ASSERT_NE(nowaitError, "<accepted>");
    EXPECT_EQ(translate(conn.get(), nowaitError),
              "O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.")
        << nowaitError;

    // This text comes from the client library when the connection drops, not from the server. It
    // must be recognised by its wording alone.
    const std::string lost = "server closed the connection unexpectedly\n\tThis probably means the server "
                             "terminated abnormally\n\tbefore or while processing the request.\n";
    EXPECT_EQ(translate(conn.get(), lost),
              "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.");

    // Texts the routine does not recognise must come back word for word.
    for (const std::string unknown : {"Tipo de dado inválido!", "qualquer texto sem padrão conhecido"})
        EXPECT_EQ(translate(conn.get(), unknown), unknown);
}

// Rows written to the scratch lists and the session table are visible only to the session that
// wrote them.
TEST_F(SchemaTest, ScratchListsOfOneSessionAreInvisibleToAnother)
{
    Conn other = connect(conninfoFor(dbName));
    // Both sessions run in autocommit here, so each insert is committed before the other session
    // looks.
    must(conn.get(), "INSERT INTO korva.clausula_in (chave, numero) VALUES (0, 10), (0, 11)");
    must(conn.get(), "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    must(other.get(), "INSERT INTO korva.clausula_in (chave, numero) VALUES (0, 99)");

    EXPECT_EQ(column(conn.get(), "SELECT numero FROM korva.clausula_in WHERE chave = 0 ORDER BY numero"),
              (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(column(other.get(), "SELECT numero FROM korva.clausula_in WHERE chave = 0"),
              (std::vector<std::string>{"99"}));
    // The other session wrote nothing to the session table, so it must see none of this session's
    // entry.
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM korva.korva_session"), "0");

    // Clearing a key in one session leaves the other session's list alone.
    must(other.get(), "DELETE FROM korva.clausula_in WHERE chave = 0");
    // Deletes only what the other session can see. The checks below prove this session's rows
    // survive it.
    must(other.get(), "DELETE FROM korva.korva_session WHERE name LIKE '*BDE*%'");
    EXPECT_EQ(scalar(conn.get(), "SELECT count(*) FROM korva.clausula_in WHERE chave = 0"), "2");
    EXPECT_EQ(scalar(conn.get(), "SELECT c_value FROM korva.korva_session WHERE name = '*BDE*LANGUAGE'"), "3");

    // The same holds for buyers, who reach the lists through the views only.
    must(other.get(), "SET ROLE ana_souza");
    must(other.get(), "INSERT INTO korva.clausula_in (chave, caracter) VALUES (99, 'A')");
    // Its own rows with key 0 were deleted above, so only the row just inserted is counted, and
    // none of this session's rows.
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM korva.clausula_in"), "1");
    // 42501 is insufficient privilege. A buyer is refused the table behind the view.
    EXPECT_EQ(sqlstate(exec(other.get(), "SELECT count(*) FROM korva.clausula_in_base")), "42501");
    // The database lives for the whole suite, so this session clears its own rows and later tests
    // do not count them.
    must(conn.get(), "DELETE FROM korva.clausula_in");
    must(conn.get(), "DELETE FROM korva.korva_session");
}

// The permitted companies and the program's insert, update and delete restrictions depend on the
// role and on the program set for the session.
TEST_F(SchemaTest, CompaniesAndProgramRightsFollowTheUser)
{
    struct Case {
        const char *role;
        const char *program;
        std::vector<std::string> companies;
        const char *noInsert, *noUpdate, *noDelete;
    };
    const Case cases[] = {
        {"ana_souza", "7131", {"1", "2"}, "0", "0", "0"},
        {"ana_souza", "7408", {"1", "2"}, "0", "0", "0"},
        {"bruno_lima", "7131", {"1"}, "0", "0", "1"},
        {"bruno_lima", "7408", {"1"}, "1", "0", "1"},
        {"bruno_lima", "2073", {"1"}, "0", "0", "0"},
    };
    for (const auto &c : cases) {
        // Labels any failure with the role and program of the current case.
        SCOPED_TRACE(std::string(c.role) + " in program " + c.program);
        must(conn.get(), std::string("SET ROLE ") + c.role);
        // Sets the program whose restrictions the get_no_* calls below report.
        must(conn.get(), std::string("SELECT pkg_korva.set_programa(") + c.program + ")");
        EXPECT_EQ(column(conn.get(), "SELECT codigo_empresa FROM korva.empresas_permitidas ORDER BY 1"), c.companies);
        // Expected to be "1" exactly when the role is permitted both companies, so ana_souza gives
        // "1" and bruno_lima gives "0".
        EXPECT_EQ(scalar(conn.get(), "SELECT korva.permissao_empresa(2)"), c.companies.size() == 2 ? "1" : "0");
        // COALESCE makes a restriction that is not set read as "0", the same as an explicit 0.
        Result r = must(conn.get(), "SELECT COALESCE(pkg_korva.get_no_insert(), 0), "
                                    "COALESCE(pkg_korva.get_no_update(), 0), COALESCE(pkg_korva.get_no_delete(), 0) "
                                    "FROM dual");
        ASSERT_TRUE(ok(r));
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), c.noInsert);
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), c.noUpdate);
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 2), c.noDelete);
        // Returns to the session user, so the next case's SET ROLE does not start from the
        // previous buyer.
        must(conn.get(), "RESET ROLE");
    }
}

// Each session keeps its own current company, and only permitted companies can be chosen.
TEST_F(SchemaTest, CurrentCompanyIsPerSessionAndLimitedToPermittedCompanies)
{
    Conn other = connect(conninfoFor(dbName));
    must(conn.get(), "SET ROLE ana_souza");
    must(other.get(), "SET ROLE bruno_lima");

    EXPECT_EQ(scalar(conn.get(), "SELECT pkg_korva.get_empresa()"), "1"); // her default company
    must(conn.get(), "SELECT pkg_korva.set_empresa(2)");
    EXPECT_EQ(scalar(conn.get(), "SELECT pkg_korva.get_empresa()"), "2");
    // The other session's company stays unchanged by this session's set_empresa.
    EXPECT_EQ(scalar(other.get(), "SELECT pkg_korva.get_empresa()"), "1");

    // Company 2 is not permitted for bruno_lima, so the call is refused with 42501.
    EXPECT_EQ(sqlstate(exec(other.get(), "SELECT pkg_korva.set_empresa(2)")), "42501");
    // P0002 is the no-data-found condition, returned here for company 77.
    EXPECT_EQ(sqlstate(exec(other.get(), "SELECT pkg_korva.set_empresa(77)")), "P0002");
    // Neither refused call changed the session's current company.
    EXPECT_EQ(scalar(other.get(), "SELECT pkg_korva.get_empresa()"), "1");

    // A buyer can neither read nor grant himself companies or rights.
    EXPECT_EQ(sqlstate(exec(other.get(), "INSERT INTO korva.usuario_empresa (usuario, codigo_empresa) "
                                         "VALUES ('bruno_lima', 2)")), "42501");
    // Rights tables refuse writes from a buyer just like the company table does.
    EXPECT_EQ(sqlstate(exec(other.get(), "UPDATE korva.direito_programa SET no_delete = 0")), "42501");
    EXPECT_EQ(sqlstate(exec(other.get(), "UPDATE korva.config_korva SET ativa_log_auditoria = 1")), "42501");
}

TEST_F(SchemaTest, SessionSettingsMakeDayMonthYearDatesAndTheServerClockHasNoFractions)
{
    // The session settings make day/month/year the input order, so 05/11/2026 is read as 5
    // November.
    must(conn.get(), "SELECT korva.set_nls_parameters()");
    EXPECT_EQ(scalar(conn.get(), "SELECT '05/11/2026'::date = DATE '2026-11-05'"), "t");
    // True only when sysdate carries no fraction of a second.
    EXPECT_EQ(scalar(conn.get(), "SELECT korva.sysdate() = date_trunc('second', korva.sysdate())"), "t");
    // The settings made before SET ROLE still hold for the buyer's insert through the view.
    must(conn.get(), "SET ROLE bruno_lima");
    must(conn.get(), "INSERT INTO korva.clausula_in (chave, data) VALUES (3, '25/12/2026')");
    // The date entered as 25/12/2026 comes back in ISO form as 2026-12-25.
    EXPECT_EQ(scalar(conn.get(), "SELECT data FROM korva.clausula_in WHERE chave = 3"), "2026-12-25");
}

// A refusal as the client receives it: the raw text, the SQLSTATE and the
// constraint it names.
struct Refusal {
    // constraint stays empty when the error names no constraint, for example a division by zero.
    std::string raw, code, constraint;
};

// Same savepoint pattern as errorOf, so an open transaction is required. On acceptance, raw is
// "<accepted>" and the other two fields stay empty.
Refusal refusalOf(PGconn *c, const std::string &statement)
{
    must(c, "SAVEPOINT erro");
    Result r = exec(c, statement);
    Refusal out;
    if (ok(r))
        out.raw = "<accepted>";
    else
        out = {PQresultErrorMessage(r.get()), sqlstate(r), errorField(r, PG_DIAG_CONSTRAINT_NAME)};
    must(c, "ROLLBACK TO SAVEPOINT erro");
    return out;
}

// An empty constraint is passed as SQL NULL, not as an empty string.
std::string translate(PGconn *c, const Refusal &e)
{
    return scalar(c, "SELECT pkg_erro.mensagem_erro(" + literal(c, e.raw) + ", " + literal(c, e.code) + ", "
                         + (e.constraint.empty() ? std::string("NULL") : literal(c, e.constraint)) + ")");
}

// The sentence comes from the SQLSTATE and the constraint, so a server that
// writes its messages in another language gets the same sentences.
TEST_F(SchemaTest, ErrorsBecomeTheSameSentencesWhateverTheServersLanguage)
{
    struct Case {
        const char *what;
        const char *statement;
        const char *expected;
    };
    // Each expected value is the whole sentence, with a DETAIL-derived second line where the key
    // values are quoted.
    const Case cases[] = {
        {"duplicate participant", "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (900002, 900001, 101, 2)",
         "Este fornecedor já participa da cotação.\nValor repetido: id_cotacao_compra, codigo_fornecedor = 900001, 101."},
        {"duplicate key without a registered sentence",
         "INSERT INTO korva_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario) "
         "VALUES (1, 1001, 9)",
         "Não foi possível gravar: já existe um registro com estes dados.\n"
         "Valor repetido: id_contrato_fornecedor, codigo_material = 1, 1001."},
        {"missing referenced record",
         "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material) "
         "VALUES (999999999, 1001)",
         "Não foi possível gravar: o registro informado não existe no cadastro relacionado.\n"
         "Valor não encontrado em \"cotacao_compra_fornecedor\": id_cotacao_compra_fornecedor = 999999999."},
        {"record with dependants", "DELETE FROM korva_mat.forma_pagamento WHERE codigo_forma_pagamento = 3",
         "Não é possível excluir ou alterar este registro: existem registros em \"condicao_pagamento_compra_item\" "
         "que dependem dele."},
        {"process that still has its quotation", "DELETE FROM korva_mat.processo_compra WHERE numero_processo = 900001",
         "O processo de compra possui cotação. Exclua a cotação antes do processo."},
        {"required field", "INSERT INTO korva_mat.familia (codigo_familia, nome) VALUES (99, NULL)",
         "O campo \"nome\" é de preenchimento obrigatório (familia)."},
        {"check rule",
         "UPDATE korva_mat.cotacao_compra_material SET vencedor = 7 WHERE id_cotacao_compra_fornecedor = 900001",
         "O valor informado não é permitido pela regra \"ck_cotacao_compra_material_vencedor\" de "
         "\"cotacao_compra_material\"."},
        {"registered check rule",
         "INSERT INTO korva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, "
         "codigo_forma_pagamento, percentual_pagamento) VALUES (1, 1, 150)",
         "O percentual da parcela deve estar entre 0 e 100."},
        {"text too long", "UPDATE korva_mat.familia SET nome = repeat('x', 300) WHERE codigo_familia = 1",
         "O texto informado ultrapassa o tamanho máximo de 100 caracteres."},
        {"invalid number", "SELECT 'doze'::numeric", "Número inválido. Verifique o valor informado."},
        {"invalid date", "SELECT '31/02/2026'::date", "Data inválida. Informe a data no formato dd/mm/aaaa."},
        {"division by zero", "SELECT 1 / 0", "Divisão por zero no cálculo. Verifique os valores informados."},
        {"a routine's own message", "DO $$ BEGIN RAISE EXCEPTION 'Fornecedor 118 bloqueado para compras.'; END $$",
         "Fornecedor 118 bloqueado para compras."},
    };
    // Opens the transaction that the SET LOCAL settings and savepoints below live in.
    quotationFixture(conn.get());
    // Makes 31/02/2026 read as day 31 of February, which does not exist, so the date case is
    // refused.
    must(conn.get(), "SET LOCAL datestyle = 'ISO, DMY'");
    // If the locale cannot be set, the transaction is aborted, so it is rolled back before the
    // test is skipped.
    if (!ok(exec(conn.get(), "SAVEPOINT idioma; SET LOCAL lc_messages = 'es_ES.UTF-8'"))) {
        must(conn.get(), "ROLLBACK");
        GTEST_SKIP() << "the machine has no es_ES.UTF-8 locale (korva test generates it)";
    }
    must(conn.get(), "RELEASE SAVEPOINT idioma");
    // The payment form deleted below keeps one table depending on it: of two
    // refusing foreign keys the server names the one whose trigger's name
    // sorts first, and those names change from one load to the next.
    must(conn.get(), "DELETE FROM korva_mat.pagamento_compra WHERE codigo_forma_pagamento = 3");
    // Each case is run once with English (C) messages and once with Spanish. Both must translate
    // to the same sentence.
    for (const auto &c : cases) {
        must(conn.get(), "SET LOCAL lc_messages = 'C'");
        const Refusal english = refusalOf(conn.get(), c.statement);
        must(conn.get(), "SET LOCAL lc_messages = 'es_ES.UTF-8'");
        const Refusal spanish = refusalOf(conn.get(), c.statement);
        // Switches back to C so the next case starts from English messages.
        must(conn.get(), "SET LOCAL lc_messages = 'C'");
        ASSERT_NE(english.raw, "<accepted>") << c.what;
        // The SQLSTATE is the same in both languages, which is what the translation relies on.
        EXPECT_EQ(spanish.code, english.code) << c.what;
        EXPECT_EQ(translate(conn.get(), english), c.expected) << c.what << "\nraw: " << english.raw;
        EXPECT_EQ(translate(conn.get(), spanish), c.expected) << c.what << "\nraw: " << spanish.raw;
        // The client passes no constraint name: what the message quotes serves.
        EXPECT_EQ(translate(conn.get(), Refusal{spanish.raw, spanish.code, ""}), c.expected) << c.what;
    }
    // The server did speak Spanish: a text-only translation has nothing to go by.
    const Refusal spanish = [&] {
        must(conn.get(), "SET LOCAL lc_messages = 'es_ES.UTF-8'");
        return refusalOf(conn.get(), cases[0].statement);
    }();
    // The Spanish message must not contain the English wording.
    EXPECT_EQ(spanish.raw.find("duplicate key"), std::string::npos) << spanish.raw;
    // Ends the fixture's transaction, which also undoes the delete and the SET LOCAL settings.
    must(conn.get(), "ROLLBACK");
}

// Deleting a parent row or joining from it looks its rows up by the foreign
// key: every foreign key of the ERP schemas leads an index.
TEST_F(SchemaTest, EveryForeignKeyHasAnIndex)
{
    // Lists every foreign key of the korva schemas with no index whose first n key columns, where
    // n is the number of foreign key columns, are the same set as the foreign key's columns. The
    // list must be empty. For a key on columns 3 and 5, an index on (5, 3, 7) counts, because its
    // first two are {3, 5}. An index on (3, 7, 5) does not, because its first two are {3, 7}.
    // indkey numbers from 0, hence the slice from 0 to n - 1.
    EXPECT_EQ(column(conn.get(),
                     "SELECT c.conrelid::regclass::text || ' ' || c.conname"
                     "  FROM pg_constraint c"
                     " WHERE c.contype = 'f'"
                     "   AND c.connamespace::regnamespace::text LIKE 'korva%'"
                     "   AND NOT EXISTS (SELECT 1 FROM pg_index i"
                     "                    WHERE i.indrelid = c.conrelid"
                     "                      AND (SELECT array_agg(k ORDER BY k) FROM unnest("
                     "                             (i.indkey::int2[])[0:cardinality(c.conkey) - 1]) k)"
                     "                        = (SELECT array_agg(k ORDER BY k) FROM unnest(c.conkey) k))"
                     " ORDER BY 1"),
              std::vector<std::string>{});
}

} // namespace
