// The error window asks the database for the user's sentence by the error's
// SQLSTATE and constraint, so a server that writes its messages in another
// language (here Spanish, set for the user as an installation would) gives
// the same Portuguese sentences.
#include "erro/U_Erro.h"

#include "db/database.h"
#include "db/error.h"

#include "testdb.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class ErrorLanguage : public ::testing::Test
{
protected:
    // Runs sql on a fresh TestDatabase connection, separate from the session under test, then
    // closes it. It never throws, and it reports a failed statement only when mustWork is true.
    static void adminExec(const std::string &sql, bool mustWork = true)
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        PGresult *r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && mustWork)
            ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
    }

    void SetUp() override
    {
        const std::string db = korva::test::TestDatabase::instance().name().toStdString();
        // A role setting is tried on a connection: without the locale it fails.
        PGconn *c = korva::test::TestDatabase::instance().connect();
        PGresult *r = PQexec(c, "SET lc_messages = 'es_ES.UTF-8'");
        const bool available = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        // Both probe results are freed first and the connection is closed, so the SET stays on
        // that session only.
        if (!available)
            GTEST_SKIP() << "the machine has no es_ES.UTF-8 locale (korva test generates it)";
        // A role setting reaches only sessions that start afterwards, so it must precede
        // database.open(). That session then gets its server messages in Spanish.
        adminExec("ALTER ROLE bruno_lima IN DATABASE " + db + " SET lc_messages = 'es_ES.UTF-8'");
        database.setParams({QStringLiteral("CONNINFO=")
                            + korva::test::TestDatabase::instance().conninfo(QStringLiteral("bruno_lima"))});
        database.open();
        // Stands in for showing the dialog. It copies the error window's text into memo and
        // answers Accepted at once, so no window waits for a user.
        window.showModal = [this](QDialog &w) {
            if (auto *e = qobject_cast<TF_Erro *>(&w))
                memo = e->Memo1->toPlainText();
            return int(QDialog::Accepted);
        };
    }

    void TearDown() override
    {
        // mustWork is false because after a skip the setting was never made, and a failed reset
        // should not fail the test.
        adminExec("ALTER ROLE bruno_lima IN DATABASE " + korva::test::TestDatabase::instance().name().toStdString()
                      + " RESET lc_messages",
                  false);
    }

    // Runs sql expecting a db::Error. On error it copies the error into caught and returns it as
    // an exception_ptr for Translate. If sql succeeds it records a failure and returns a null
    // pointer.
    std::exception_ptr failure(const QString &sql, db::Error *caught)
    {
        try {
            database.exec(sql);
        } catch (const db::Error &e) {
            *caught = e;
            return std::current_exception();
        }
        ADD_FAILURE() << sql.toStdString() << " was accepted";
        return {};
    }

    db::Database database{QStringLiteral("Data_Base")};
    TF_Erro window;
    QString memo;
};

TEST_F(ErrorLanguage, TheWindowShowsTheSameSentencesWhateverTheServersLanguage)
{
    struct Case {
        const char *what;
        QString sql;
        const char *sqlState, *constraint;
        QString sentence; // the start of the sentence shown
    };
    const Case cases[] = {
        {"a participant twice",
         QStringLiteral("insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)"
                        " select f.id_cotacao_compra, f.codigo_fornecedor, 9 from korva_mat.cotacao_compra_fornecedor f"
                        " join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                        " where c.ano_processo = 2026 and c.numero_processo = 1 and f.ordem = 1"),
         "23505", "uk_cotacao_compra_fornecedor",
         // (the server names no key values to a user under row-level security)
         QStringLiteral("Este fornecedor já participa da cotação.")},
        {"a payment form in use",
         QStringLiteral("delete from korva_mat.forma_pagamento where codigo_forma_pagamento = 3"), "23503", nullptr,
         QStringLiteral("Não é possível excluir ou alterar este registro: existem registros em \"")},
        {"a percentage out of range",
         QStringLiteral("update korva_mat.condicao_pagamento_compra_item set percentual_pagamento = 150"),
         "23514", "ck_condicao_pagamento_compra_item_percentual",
         QStringLiteral("O percentual da parcela deve estar entre 0 e 100.")},
    };
    for (const Case &c : cases) {
        // A placeholder that failure() overwrites when the statement throws.
        db::Error caught(QString{});
        const std::exception_ptr error = failure(c.sql, &caught);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(caught.sqlState(), QString::fromLatin1(c.sqlState)) << c.what;
        // The foreign-key case has no constraint to check, so its null skips this comparison.
        if (c.constraint) {
            EXPECT_EQ(caught.constraintName(), QString::fromLatin1(c.constraint)) << c.what;
        }
        // The server's English constraint messages contain "violates", so its absence shows the
        // Spanish locale took effect.
        EXPECT_FALSE(caught.message().contains(QStringLiteral("violates"))) << "not Spanish: "
                                                                             << caught.message().toStdString();
        // Cleared so that a window that never opened leaves memo empty and fails the check below.
        memo.clear();
        window.Translate(error);
        // On failure the raw server text from sMensagemTecnica is shown beside the sentence.
        EXPECT_TRUE(memo.startsWith(c.sentence)) << c.what << "\nshown: " << memo.toStdString()
                                                 << "\nraw: " << window.sMensagemTecnica.toStdString();
    }
}

} // namespace
