// What a buyer can do from any client, tried as each demo user connected as
// himself and prepared as the host prepares a session (company 1, the
// purchasing program): ana_souza works in both companies with every right,
// bruno_lima in company 1 only, may not delete purchase processes and may
// neither create nor delete payment terms. The server must hold what the
// windows assume: company rows, session state, program rights, audit rows
// and installation parameters.
#include "pg.h"

#include "quotation/CotacaoCompraSql.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace korva::pgtest;

namespace {

Conn connectAs(const char *role)
{
    return buyerSession(korva::test::TestDatabase::instance().conninfo(QString::fromLatin1(role)).toStdString());
}

// Runs the statements of a case in a transaction that is rolled back: its
// outcome is "error SQLSTATE" for a refusal, else the value the check reads
// (or the rows the last statement touched).
std::string attempt(PGconn *c, const std::string &statements, const std::string &check)
{
    must(c, "BEGIN");
    Result r = exec(c, statements);
    std::string outcome;
    if (!ok(r))
        outcome = "error " + sqlstate(r);
    else if (check.empty())
        outcome = std::string("rows ") + PQcmdTuples(r.get());
    else {
        Result v = exec(c, check);
        outcome = ok(v) && PQntuples(v.get()) > 0 ? PQgetvalue(v.get(), 0, 0) : "check failed: " + sqlstate(v);
    }
    exec(c, "ROLLBACK");
    return outcome;
}

// How the quotation list deletes a process: its participants (with their
// item rows) and quotation (with its history) first, then the process.
const std::string deleteProcessOne =
    "DELETE FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra IN "
    " (SELECT id_cotacao_compra FROM korva_mat.cotacao_compra WHERE ano_processo = 2026 AND numero_processo = 1);"
    "DELETE FROM korva_mat.cotacao_compra WHERE ano_processo = 2026 AND numero_processo = 1;"
    "DELETE FROM korva_mat.processo_compra WHERE ano_processo = 2026 AND numero_processo = 1";

struct Case {
    const char *what;
    std::string statements;
    std::string check;
    std::string ana, bruno; // expected outcome for each user
};

TEST(Rights, EachDemoUserGetsWhatHisCompaniesAndRightsAllow)
{
    const Case cases[] = {
        {"reads the process of company 2",
         "SELECT 1", "SELECT count(*) FROM korva_mat.processo_compra WHERE numero_processo = 10", "1", "0"},
        {"reads the item rows of company 2's quotation",
         "SELECT 1",
         "SELECT count(*) FROM korva_mat.cotacao_compra_material m"
         " JOIN korva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
         " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra) WHERE c.numero_processo = 10",
         "4", "0"},
        {"reads company 2's requests through the request view",
         "SELECT 1", "SELECT count(*) > 0 FROM korva_mat.v_solicitacao_compra_usuario WHERE codigo_empresa = 2",
         "t", "f"},
        {"updates the process of company 2",
         "UPDATE korva_mat.processo_compra SET descricao = 'X' WHERE numero_processo = 10", "", "rows 1", "rows 0"},
        {"changes a price of company 2's quotation",
         "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = 0.01 WHERE id_cotacao_compra_fornecedor IN"
         " (SELECT f.id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_fornecedor f"
         "  JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra) WHERE c.numero_processo = 10)",
         "", "rows 4", "rows 0"},
        {"moves a process of company 1 into company 2",
         "UPDATE korva_mat.processo_compra SET codigo_empresa = 2 WHERE numero_processo = 1", "", "rows 1",
         "error 42501"},
        {"creates a process in company 2",
         "INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, codigo_empresa)"
         " VALUES (2026, 990001, current_date, 2)",
         "", "rows 1", "error 42501"},
        {"deletes a process with its quotation", deleteProcessOne,
         "SELECT count(*) FROM korva_mat.processo_compra WHERE numero_processo = 1", "0", "error 42501"},
        {"deletes a participant of a quotation (a change of the process)",
         "DELETE FROM korva_mat.cotacao_compra_fornecedor WHERE ordem = 2 AND id_cotacao_compra ="
         " (SELECT id_cotacao_compra FROM korva_mat.cotacao_compra WHERE numero_processo = 1)",
         "", "rows 1", "rows 1"},
        {"chooses company 2 with set_config",
         "SELECT set_config('korva.empresa', '2', false)", "SELECT pkg_korva.get_empresa()", "1", "1"},
        {"chooses company 2 with set_empresa",
         "SELECT pkg_korva.set_empresa(2)", "SELECT pkg_korva.get_empresa()", "2", "error 42501"},
        {"writes the session state itself",
         "UPDATE korva.sessao_estado SET codigo_empresa = 2", "", "error 42501", "error 42501"},
        {"records company 2 through the session's own writer",
         "SELECT korva.grava_empresa_sessao(2)", "SELECT pkg_korva.get_empresa()", "2", "1"},
        {"clears the program with set_config",
         "SELECT set_config('korva.programa', '', false)", "SELECT pkg_korva.get_no_delete()", "0", "1"},
        {"clears the program with set_programa",
         "SELECT pkg_korva.set_programa(NULL)", "", "error P0002", "error P0002"},
        {"writes an audit row in another user's name",
         "INSERT INTO korva.log_korva (usuario, data, form, action, observacao)"
         " VALUES ('korva', DATE '2001-01-01', 'F_Teste', 'UPDATE', 'x')",
         "SELECT usuario || ' ' || (data > DATE '2001-01-01') FROM korva.log_korva WHERE form = 'F_Teste'",
         "ana_souza true", "bruno_lima true"},
        {"changes the web link address of the purchase parameters",
         "UPDATE korva_mat.parametro_materiais SET url_criptografia_cotacao = 'http://example.invalid/'",
         "", "error 42501", "error 42501"},
        {"creates a payment term",
         "INSERT INTO korva_mat.condicao_pagamento_compra (descricao) VALUES ('30 DIAS TESTE')", "", "rows 1",
         "error 42501"},
        {"changes a payment term",
         "UPDATE korva_mat.condicao_pagamento_compra SET desconto = desconto", "", "rows 9", "rows 9"},
        {"deletes a payment term's instalments",
         "DELETE FROM korva_mat.condicao_pagamento_compra_item WHERE id_condicao_pagamento_compra = 1", "",
         "rows 1", "rows 1"},
        {"deletes a payment term",
         "DELETE FROM korva_mat.condicao_pagamento_compra_item WHERE id_condicao_pagamento_compra = 1;"
         "DELETE FROM korva_mat.condicao_pagamento_compra WHERE id_condicao_pagamento_compra = 1",
         "", "rows 1", "error 42501"},
    };
    std::map<std::string, Conn> users;
    users.emplace("ana_souza", connectAs("ana_souza"));
    users.emplace("bruno_lima", connectAs("bruno_lima"));
    for (const Case &c : cases) {
        for (auto &[role, conn] : users) {
            const std::string &expected = role == "ana_souza" ? c.ana : c.bruno;
            EXPECT_EQ(attempt(conn.get(), c.statements, c.check), expected) << role << " " << c.what;
        }
    }
    // The refused delete left the process and its quotation where they were.
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor f"
                                  " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = 1"),
              "2");
}

// The quotation list (and whatever criterion a filter adds to it) runs as the
// user: asked for company 2, a user who may not see it gets nothing.
TEST(Rights, TheQuotationListShowsOnlyTheUsersCompanies)
{
    for (const auto &[role, expected] : {std::pair{"ana_souza", true}, std::pair{"bruno_lima", false}}) {
        db::Database database(QStringLiteral("Data_Base"));
        database.setParams({QStringLiteral("CONNINFO=")
                            + korva::test::TestDatabase::instance().conninfo(QString::fromLatin1(role))});
        database.open();
        database.exec(QStringLiteral("delete from korva.clausula_in where chave = 99"));
        database.exec(QStringLiteral("insert into korva.clausula_in (chave, numero)"
                                     " select 99, g from generate_series(1, 9) g"));
        db::Query q(&database);
        q.setSql(korva::quotation::listaProcessosSql);
        q.setParam(QStringLiteral("codigo_empresa"), 2);
        q.setParam(QStringLiteral("data_inicial"), QDate::currentDate().addYears(-1));
        q.setParam(QStringLiteral("data_final"), QDate::currentDate());
        q.open();
        EXPECT_EQ(q.recordCount() > 0, expected) << role;
    }
}

// The quotation, its participants and their offers carry their process's
// company, which row security reads. Whatever company a buyer writes into
// them, a row stays its parent's: a row put under a quotation of a company
// the buyer may not see is refused, one of his own stays in his company, and
// a process moved to another company takes its whole quotation along.
TEST(Rights, QuotationRowsCarryTheirProcesssCompanyWhateverTheBuyerSends)
{
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
    const std::string participantOfTen = scalar(
        admin.get(), "SELECT f.id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_fornecedor f"
                     " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra)"
                     " WHERE c.numero_processo = 10 AND f.ordem = 1");
    const std::string quotationOfTen =
        scalar(admin.get(), "SELECT id_cotacao_compra FROM korva_mat.cotacao_compra WHERE numero_processo = 10");
    const std::string offerOfOne = scalar(
        admin.get(), "SELECT m.id_cotacao_compra_material FROM korva_mat.cotacao_compra_material m"
                     " JOIN korva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
                     " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra)"
                     " WHERE c.numero_processo = 1 AND f.ordem = 1 AND m.codigo_material = 1001");
    ASSERT_EQ(scalar(admin.get(), "SELECT codigo_empresa FROM korva_mat.cotacao_compra_fornecedor"
                                  " WHERE id_cotacao_compra_fornecedor = " + participantOfTen),
              "2");
    // The companies of process 1's quotation rows, as the user reads them.
    const std::string companiesOfOne =
        "SELECT coalesce(string_agg(DISTINCT e::text, ','), 'none') FROM ("
        " SELECT c.codigo_empresa FROM korva_mat.cotacao_compra c WHERE c.numero_processo = 1"
        " UNION ALL SELECT f.codigo_empresa FROM korva_mat.cotacao_compra_fornecedor f"
        "  JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra) WHERE c.numero_processo = 1"
        " UNION ALL SELECT m.codigo_empresa FROM korva_mat.cotacao_compra_material m"
        "  JOIN korva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
        "  JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra) WHERE c.numero_processo = 1) x(e)";

    const Case cases[] = {
        {"adds a participant to company 2's quotation, naming company 1",
         "INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_empresa)"
         " VALUES (" + quotationOfTen + ", 101, 3, 1)",
         "SELECT codigo_empresa FROM korva_mat.cotacao_compra_fornecedor WHERE codigo_fornecedor = 101"
         " AND id_cotacao_compra = " + quotationOfTen,
         "2", "error 42501"},
        {"adds an offer to a participant of company 2, naming company 1",
         "INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_empresa)"
         " VALUES (" + participantOfTen + ", 1001, 1)",
         "SELECT codigo_empresa FROM korva_mat.cotacao_compra_material WHERE codigo_material = 1001"
         " AND id_cotacao_compra_fornecedor = " + participantOfTen,
         "2", "error 42501"},
        {"moves an offer of company 1 to a participant of company 2",
         "UPDATE korva_mat.cotacao_compra_material SET id_cotacao_compra_fornecedor = " + participantOfTen +
             " WHERE id_cotacao_compra_material = " + offerOfOne,
         "SELECT codigo_empresa FROM korva_mat.cotacao_compra_material WHERE id_cotacao_compra_material = " +
             offerOfOne,
         "2", "error 42501"},
        {"writes company 2 into the offers of company 1's quotation",
         "UPDATE korva_mat.cotacao_compra_material m SET codigo_empresa = 2 FROM korva_mat.cotacao_compra_fornecedor f"
         " JOIN korva_mat.cotacao_compra c USING (id_cotacao_compra)"
         " WHERE f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor AND c.numero_processo = 1",
         companiesOfOne, "1", "1"},
        {"writes company 2 into company 1's quotation and participants",
         "UPDATE korva_mat.cotacao_compra SET codigo_empresa = 2 WHERE numero_processo = 1;"
         "UPDATE korva_mat.cotacao_compra_fornecedor SET codigo_empresa = 2 WHERE id_cotacao_compra ="
         " (SELECT id_cotacao_compra FROM korva_mat.cotacao_compra WHERE numero_processo = 1)",
         companiesOfOne, "1", "1"},
        {"moves a process of company 1 into company 2", "UPDATE korva_mat.processo_compra SET codigo_empresa = 2"
                                                         " WHERE numero_processo = 1",
         companiesOfOne, "2", "error 42501"},
    };
    std::map<std::string, Conn> users;
    users.emplace("ana_souza", connectAs("ana_souza"));
    users.emplace("bruno_lima", connectAs("bruno_lima"));
    for (const Case &c : cases) {
        for (auto &[role, conn] : users) {
            const std::string &expected = role == "ana_souza" ? c.ana : c.bruno;
            EXPECT_EQ(attempt(conn.get(), c.statements, c.check), expected) << role << " " << c.what;
        }
    }
}

// Waits (a bounded while) until the backend of `waiting` waits on a lock.
bool waitsOnALock(PGconn *observer, PGconn *waiting)
{
    const std::string sql = "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND pid = " +
                            std::to_string(PQbackendPID(waiting));
    for (int i = 0; i < 200; ++i) {
        if (scalar(observer, sql) == "1")
            return true;
        usleep(50000);
    }
    return false;
}

// A participant added while another buyer moves the process to another
// company: whichever comes second waits for the first, so the new row ends
// in the company its process ends in, or is refused; never left behind.
TEST(Rights, AParticipantAddedWhileItsProcessChangesCompanyFollowsIt)
{
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
    Conn adds = connectAs("ana_souza");
    Conn moves = connectAs("ana_souza");
    const std::string quotation =
        scalar(admin.get(), "SELECT id_cotacao_compra FROM korva_mat.cotacao_compra WHERE numero_processo = 1");
    const std::string insert = "INSERT INTO korva_mat.cotacao_compra_fornecedor"
                               " (id_cotacao_compra, codigo_fornecedor, ordem) VALUES (" + quotation + ", 116, 3)";
    const std::string move = "UPDATE korva_mat.processo_compra SET codigo_empresa = 2 WHERE numero_processo = 1";
    const std::string companyOfNewParticipant =
        "SELECT codigo_empresa FROM korva_mat.cotacao_compra_fornecedor WHERE codigo_fornecedor = 116"
        " AND id_cotacao_compra = " + quotation;

    // The participant first: the move waits for it and then takes it along.
    must(adds.get(), "BEGIN");
    must(adds.get(), insert);
    must(moves.get(), "BEGIN");
    ASSERT_EQ(PQsendQuery(moves.get(), move.c_str()), 1);
    EXPECT_TRUE(waitsOnALock(admin.get(), moves.get()));
    must(adds.get(), "COMMIT");
    {
        Result r(PQgetResult(moves.get()));
        EXPECT_TRUE(ok(r)) << PQresultErrorMessage(r.get());
        while (PGresult *more = PQgetResult(moves.get()))
            PQclear(more);
    }
    EXPECT_EQ(scalar(moves.get(), companyOfNewParticipant), "2");
    must(moves.get(), "ROLLBACK");
    EXPECT_EQ(scalar(admin.get(), companyOfNewParticipant), "1");
    must(admin.get(), "DELETE FROM korva_mat.cotacao_compra_fornecedor WHERE codigo_fornecedor = 116"
                      " AND id_cotacao_compra = " + quotation);

    // The move first: the participant waits for it and is then refused, its
    // quotation's company being another than the one it read.
    must(moves.get(), "BEGIN");
    must(moves.get(), move);
    must(adds.get(), "BEGIN");
    ASSERT_EQ(PQsendQuery(adds.get(), insert.c_str()), 1);
    EXPECT_TRUE(waitsOnALock(admin.get(), adds.get()));
    must(moves.get(), "COMMIT");
    {
        Result r(PQgetResult(adds.get()));
        EXPECT_EQ(sqlstate(r), "23503") << PQresultErrorMessage(r.get());
        while (PGresult *more = PQgetResult(adds.get()))
            PQclear(more);
    }
    must(adds.get(), "ROLLBACK");
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor"
                                  " WHERE id_cotacao_compra = " + quotation + " AND codigo_empresa <> 2"),
              "0");
    must(admin.get(), "UPDATE korva_mat.processo_compra SET codigo_empresa = 1 WHERE numero_processo = 1");
}

} // namespace
