// Participant positions stay 1..n without gaps: the database renumbers them
// in the transaction of the removal, and two buyers removing participants of
// one quotation at once take turns. Driven over two connections of ERP users.

#include "quotation/desk/MesaCotacaoSql.h"

#include "db/sqltext.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <QThread>

#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using korva::test::TestDatabase;

// Runs one statement; fails the test when the server refuses it.
std::string exec(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string first;
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
        first = PQgetvalue(r, 0, 0);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql;
    PQclear(r);
    return first;
}

// The window's removal of a participant, with its key and its quotation's.
std::string remocao(long long participante, long long cotacao)
{
    const db::ParsedSql p = db::parseParameters(korva::desk::sql::excluiFornecedor);
    std::string texto = p.text.toStdString();
    // The statement's own parameters, in order, as literals of these keys.
    for (int i = int(p.names.size()); i >= 1; --i) {
        const QString nome = p.names.at(i - 1).toUpper();
        const long long valor = nome == QLatin1String("ID_COTACAO_COMPRA") ? cotacao : participante;
        const std::string marca = "$" + std::to_string(i);
        for (size_t at = texto.find(marca); at != std::string::npos; at = texto.find(marca))
            texto.replace(at, marca.size(), std::to_string(valor));
    }
    return texto;
}

class ReorganizaOrdem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        admin = TestDatabase::instance().connect();
        a = TestDatabase::instance().connect(QStringLiteral("ana_souza"));
        b = TestDatabase::instance().connect(QStringLiteral("bruno_lima"));
    }
    void TearDown() override
    {
        for (PGconn *c : {a, b, admin})
            PQfinish(c);
    }

    // A quotation whose participants (suppliers 101, 102, ... in this order)
    // stand at the given positions.
    long long cotacao(const std::vector<int> &posicoes)
    {
        static int numero = 810000;
        ++numero;
        const std::string n = std::to_string(numero);
        exec(admin, "insert into korva_mat.processo_compra (ano_processo, numero_processo, data_abertura,"
                    " codigo_usuario, codigo_empresa, sequencial_local_entrega)"
                    " values (2026, " + n + ", current_date, 'ana_souza', 1, 1)");
        const long long id = std::stoll(exec(admin, "insert into korva_mat.cotacao_compra (ano_processo,"
                                                    " numero_processo) values (2026, " + n +
                                                    ") returning id_cotacao_compra"));
        for (size_t i = 0; i < posicoes.size(); ++i)
            exec(admin, "insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor,"
                        " ordem) values (" + std::to_string(id) + ", " + std::to_string(101 + i) + ", " +
                            std::to_string(posicoes[i]) + ")");
        return id;
    }

    long long participante(long long cotacao, int fornecedor)
    {
        return std::stoll(exec(admin, "select id_cotacao_compra_fornecedor from korva_mat.cotacao_compra_fornecedor"
                                      " where id_cotacao_compra = " + std::to_string(cotacao) +
                                      " and codigo_fornecedor = " + std::to_string(fornecedor)));
    }

    // (supplier, position) of every participant, by position, as `c` sees them.
    std::vector<std::pair<int, int>> vistos(PGconn *c, long long cotacao)
    {
        std::vector<std::pair<int, int>> r;
        PGresult *res = PQexec(c, ("select codigo_fornecedor, ordem from korva_mat.cotacao_compra_fornecedor"
                                   " where id_cotacao_compra = " + std::to_string(cotacao) + " order by ordem")
                                      .c_str());
        EXPECT_EQ(PQresultStatus(res), PGRES_TUPLES_OK) << PQerrorMessage(c);
        for (int i = 0; i < PQntuples(res); ++i)
            r.emplace_back(std::stoi(PQgetvalue(res, i, 0)), std::stoi(PQgetvalue(res, i, 1)));
        PQclear(res);
        return r;
    }

    PGconn *admin = nullptr;
    PGconn *a = nullptr;
    PGconn *b = nullptr;
};

using Posicoes = std::vector<std::pair<int, int>>;

TEST_F(ReorganizaOrdem, RenumbersFromOneInThePresentOrder)
{
    struct Caso
    {
        std::vector<int> antes;
        Posicoes depois;
    };
    const Caso casos[] = {
        {{1, 2, 4}, {{101, 1}, {102, 2}, {103, 3}}},
        {{9, 3, 7}, {{102, 1}, {103, 2}, {101, 3}}},
        {{1, 2, 3}, {{101, 1}, {102, 2}, {103, 3}}},
        {{}, {}},
    };
    for (const Caso &c : casos) {
        const long long id = cotacao(c.antes);
        exec(a, "select pkg_cotacao_compra_fornecedor.reorganiza_ordem(" + std::to_string(id) + ")");
        EXPECT_EQ(vistos(admin, id), c.depois) << "from " << testing::PrintToString(c.antes);
    }
}

// Whatever removes a participant, the positions after it close up at once.
TEST_F(ReorganizaOrdem, AnyRemovalClosesTheGap)
{
    const long long id = cotacao({1, 2, 3, 4});
    exec(a, "delete from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra_fornecedor = " +
                std::to_string(participante(id, 102)));
    EXPECT_EQ(vistos(admin, id), (Posicoes{{101, 1}, {103, 2}, {104, 3}}));
    exec(a, "delete from korva_mat.cotacao_compra_fornecedor where codigo_fornecedor in (101, 104)"
            " and id_cotacao_compra = " + std::to_string(id));
    EXPECT_EQ(vistos(admin, id), (Posicoes{{103, 1}}));
}

// The removal and its renumbering are one change: another buyer sees the
// quotation before or after it, never with a gap; a rollback takes both back.
TEST_F(ReorganizaOrdem, RemovalAndRenumberingCommitTogether)
{
    for (const char *fim : {"rollback", "commit"}) {
        const long long id = cotacao({1, 2, 3});
        exec(a, "begin");
        exec(a, remocao(participante(id, 102), id));
        exec(a, "select pkg_cotacao_compra_fornecedor.reorganiza_ordem(" + std::to_string(id) + ")");
        EXPECT_EQ(vistos(a, id), (Posicoes{{101, 1}, {103, 2}}));
        EXPECT_EQ(vistos(b, id), (Posicoes{{101, 1}, {102, 2}, {103, 3}})) << "before the " << fim;
        exec(a, fim);
        const Posicoes esperado = std::string(fim) == "commit" ? Posicoes{{101, 1}, {103, 2}}
                                                                 : Posicoes{{101, 1}, {102, 2}, {103, 3}};
        EXPECT_EQ(vistos(b, id), esperado) << "after the " << fim;
    }
}

// Two buyers removing two participants of one quotation at the same time:
// the second waits for the first, then works from what it committed; no
// deadlock, no gap, no position twice.
TEST_F(ReorganizaOrdem, TwoBuyersRemovingAtOnceTakeTurns)
{
    const long long id = cotacao({1, 2, 3, 4});
    const long long segundo = participante(id, 102);
    const long long quarto = participante(id, 104);
    exec(a, "begin");
    exec(a, remocao(segundo, id));

    exec(b, "begin");
    ASSERT_EQ(PQsendQuery(b, remocao(quarto, id).c_str()), 1) << PQerrorMessage(b);
    // The second buyer's removal waits on the quotation the first one holds.
    const std::string pid = std::to_string(PQbackendPID(b));
    bool espera = false;
    for (int i = 0; i < 500 && !espera; ++i) {
        espera = exec(admin, "select count(*) from pg_stat_activity where pid = " + pid +
                                 " and wait_event_type = 'Lock'") == "1";
        if (!espera)
            QThread::msleep(10);
    }
    ASSERT_TRUE(espera) << "the second removal did not wait for the first";

    exec(a, "select pkg_cotacao_compra_fornecedor.reorganiza_ordem(" + std::to_string(id) + ")");
    exec(a, "commit");
    PGresult *r = nullptr;
    std::string resultado;
    while ((r = PQgetResult(b)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            resultado = PQresultErrorMessage(r);
        else
            resultado = PQcmdTuples(r);
        PQclear(r);
    }
    EXPECT_EQ(resultado, "1") << "the second removal found its participant";
    exec(b, "select pkg_cotacao_compra_fornecedor.reorganiza_ordem(" + std::to_string(id) + ")");
    exec(b, "commit");
    EXPECT_EQ(vistos(admin, id), (Posicoes{{101, 1}, {103, 2}}));
}

} // namespace
