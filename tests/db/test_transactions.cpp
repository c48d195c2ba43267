// Transactions that tell the truth: a commit that raises when nothing was
// recorded, savepoints for guards inside another's transaction, a lost
// connection reset with the unsaved edits kept, and a commit whose answer is
// lost on the way, through a proxy that cuts the link at COMMIT.
#include "linkproxy.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/updatesql.h"

#include "testdb.h"

#include <QDate>
#include <QThread>

#include <gtest/gtest.h>

using namespace db;
using korva::test::LinkProxy;
using korva::test::TestDatabase;

namespace {

// A statement on a connection of its own, beside the module's.
long long adminValue(const QString &sql)
{
    PGconn *c = TestDatabase::instance().connect();
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto status = PQresultStatus(r);
    long long v = 0;
    if (status == PGRES_TUPLES_OK && PQntuples(r) > 0)
        v = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
    else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql.toStdString();
    PQclear(r);
    PQfinish(c);
    return v;
}

// Ends the server session behind `db` and waits until the server has let it go.
void killBackendOf(Database &db)
{
    const int pid = PQbackendPID(db.handle());
    adminValue(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    for (int i = 0; i < 200; ++i) {
        if (adminValue(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)) == 0)
            return;
        QThread::msleep(20);
    }
    ADD_FAILURE() << "the server session did not end";
}

class TransactionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        adminValue(QStringLiteral("create table if not exists tt_item (id integer primary key, nome text not null)"));
    }

    void SetUp() override
    {
        adminValue(QStringLiteral("truncate tt_item"));
        adminValue(QStringLiteral("insert into tt_item values (1, 'Parafuso'), (2, 'Porca')"));
        connect(TestDatabase::instance().conninfo());
    }

    void connect(const QString &conninfo)
    {
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->setParams({QStringLiteral("CONNINFO=") + conninfo});
        database->open();
    }

    long long items(const char *where = "true")
    {
        return adminValue(QStringLiteral("select count(*) from tt_item where ") + QString::fromUtf8(where));
    }

    // The list of items in cached updates, written through an update object.
    void openItems(Query &q)
    {
        upd.modifySql = QStringLiteral("update tt_item set nome = :nome where id = :OLD_id");
        upd.insertSql = QStringLiteral("insert into tt_item (id, nome) values (:id, :nome)");
        upd.deleteSql = QStringLiteral("delete from tt_item where id = :OLD_id");
        q.setSql(QStringLiteral("select id, nome from tt_item order by id"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }

    void addItem(Query &q, int id, const char *nome)
    {
        q.append();
        q.field(QStringLiteral("id")).setValue(id);
        q.field(QStringLiteral("nome")).setValue(QString::fromUtf8(nome));
        q.post();
    }

    // The save of a detail window: apply and commit in one transaction.
    void save(Query &q)
    {
        TransactionGuard tx(*database);
        q.applyUpdates();
        tx.commit();
        q.commitUpdates();
    }

    std::unique_ptr<Database> database;
    UpdateSql upd;
};

} // namespace

TEST_F(TransactionTest, CommitAfterACaughtFailureRaisesAndRecordsNothing)
{
    TransactionGuard tx(*database);
    database->exec(QStringLiteral("insert into tt_item values (3, 'Arruela')"));
    EXPECT_THROW(database->exec(QStringLiteral("insert into tt_item values (1, 'Repetido')")), Error);
    try {
        tx.commit();
        FAIL() << "commit reported success for a transaction the server had undone";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlState(), sqlstate::transactionAborted);
        EXPECT_TRUE(e.message().contains(QStringLiteral("nada foi gravado"))) << e.message().toStdString();
    }
    EXPECT_EQ(items("id = 3"), 0);
    // The connection is free for the next save.
    EXPECT_FALSE(database->inTransaction());
    database->exec(QStringLiteral("insert into tt_item values (4, 'Rebite')"));
    EXPECT_EQ(items("id = 4"), 1);
}

TEST_F(TransactionTest, GuardInsideAnotherTransactionUndoesOnlyItsOwnWork)
{
    TransactionGuard outer(*database);
    ASSERT_TRUE(outer.ownsTransaction());
    database->exec(QStringLiteral("insert into tt_item values (3, 'Arruela')"));
    {
        TransactionGuard inner(*database);
        EXPECT_FALSE(inner.ownsTransaction());
        database->exec(QStringLiteral("insert into tt_item values (5, 'Bucha')"));
        EXPECT_THROW(database->exec(QStringLiteral("insert into tt_item values (1, 'Repetido')")), Error);
        // leaves without commit: its savepoint goes back
    }
    {
        TransactionGuard inner(*database);
        database->exec(QStringLiteral("insert into tt_item values (6, 'Prego')"));
        inner.commit();
    }
    database->exec(QStringLiteral("insert into tt_item values (4, 'Rebite')"));
    outer.commit();
    EXPECT_EQ(items("id in (3, 4, 6)"), 3);
    EXPECT_EQ(items("id = 5"), 0);
}

// db::inTransaction: its own transaction when none is open, a savepoint of the
// caller's otherwise; a throw takes back only what the call began.
TEST_F(TransactionTest, InTransactionCommitsItsOwnOrUndoesOnlyItsSavepoint)
{
    const int kept = inTransaction(*database, [&] {
        database->exec(QStringLiteral("insert into tt_item values (3, 'Arruela')"));
        return 3;
    });
    EXPECT_EQ(kept, 3); // the value passes through
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(items("id = 3"), 1); // committed: another connection sees it

    TransactionGuard outer(*database);
    database->exec(QStringLiteral("insert into tt_item values (4, 'Rebite')"));
    EXPECT_THROW(inTransaction(*database,
                               [&] {
                                   database->exec(QStringLiteral("insert into tt_item values (5, 'Bucha')"));
                                   database->exec(QStringLiteral("insert into tt_item values (1, 'Repetido')"));
                               }),
                 Error);
    ASSERT_TRUE(database->inTransaction()); // the caller's transaction is still open
    inTransaction(*database, [&] { database->exec(QStringLiteral("insert into tt_item values (6, 'Prego')")); });
    EXPECT_EQ(items("id in (4, 6)"), 0); // nothing committed behind the caller's back
    outer.commit();
    EXPECT_EQ(items("id in (4, 6)"), 2);
    EXPECT_EQ(items("id = 5"), 0);
}

TEST_F(TransactionTest, GuardWhoseTransactionIsGoneFromTheServerRaises)
{
    {
        TransactionGuard tx(*database);
        database->exec(QStringLiteral("insert into tt_item values (3, 'Arruela')"));
        database->exec(QStringLiteral("ROLLBACK")); // behind the guard's back
        EXPECT_THROW(
            {
                try {
                    tx.commit();
                } catch (const Error &e) {
                    EXPECT_EQ(e.sqlState(), sqlstate::transactionLost);
                    throw;
                }
            },
            Error);
    }
    {
        // The connection was lost and reset under the guard; its caller
        // caught that and carried on.
        TransactionGuard tx(*database);
        database->exec(QStringLiteral("insert into tt_item values (5, 'Bucha')"));
        killBackendOf(*database);
        EXPECT_THROW(database->exec(QStringLiteral("select 1")), Error);
        try {
            tx.commit();
            FAIL() << "a guard committed a transaction that died with its connection";
        } catch (const Error &e) {
            EXPECT_EQ(e.sqlState(), sqlstate::transactionLost);
        }
    }
    EXPECT_EQ(items("id in (3, 5)"), 0);
    // Committed through the layer by a routine inside the guard's transaction
    // (the audit row does that): recorded, so the guard's commit is no lie.
    TransactionGuard tx(*database);
    database->exec(QStringLiteral("insert into tt_item values (4, 'Rebite')"));
    database->commit();
    EXPECT_NO_THROW(tx.commit());
    EXPECT_EQ(items("id = 4"), 1);
}

TEST_F(TransactionTest, ApplyUpdatesRefusesToRunOutsideATransaction)
{
    Query q(database.get());
    openItems(q);
    addItem(q, 3, "Arruela");
    EXPECT_THROW(q.applyUpdates(), Error);
    EXPECT_EQ(items("id = 3"), 0);
    EXPECT_TRUE(q.updatesPending());
    save(q);
    EXPECT_EQ(items("id = 3"), 1);
}

TEST_F(TransactionTest, BackendKilledBeforeCommitRecordsNothingAndTheConnectionComesBack)
{
    Query edited(database.get());
    openItems(edited);
    Query other(database.get());
    other.setSql(QStringLiteral("select count(*) n from tt_item"));
    other.open();
    const quint64 generation = database->generation();

    TransactionGuard tx(*database);
    database->exec(QStringLiteral("insert into tt_item values (3, 'Arruela')"));
    edited.first();
    edited.edit();
    edited.field(QStringLiteral("nome")).setValue(QStringLiteral("Parafuso sextavado"));
    edited.post();
    adminValue(QStringLiteral("insert into tt_item values (9, 'Outro usuário')"));
    killBackendOf(*database);

    try {
        tx.commit();
        FAIL() << "commit reported success on a dead session";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlState(), sqlstate::reconnected);
        EXPECT_TRUE(e.message().contains(QStringLiteral("nada foi gravado"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("1 registro"))) << e.message().toStdString();
    }
    EXPECT_EQ(items("id = 3"), 0);
    EXPECT_GT(database->generation(), generation);
    // The unsaved edit is still on screen; the dataset without edits was read again.
    EXPECT_TRUE(edited.updatesPending());
    EXPECT_EQ(edited.field(QStringLiteral("nome")).asString(), QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(other.field(QStringLiteral("n")).asInteger(), 3);
    // The next action works, and saving again writes the edit once.
    save(edited);
    EXPECT_EQ(items("nome = 'Parafuso sextavado'"), 1);
}

TEST_F(TransactionTest, ALostConnectionIsResetWithTheSessionSettingsAndPerSessionRows)
{
    // A value list for an IN condition lives in a per-session table.
    const QString fill = QStringLiteral("insert into korva.clausula_in (chave, numero) values (:chave, :numero)");
    database->exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 7)"));
    database->keepForSession(QStringLiteral("lista 77"), fill, {77, 7});
    killBackendOf(*database);
    try {
        database->exec(QStringLiteral("select 1"));
        FAIL() << "a statement on a dead session reported success";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlState(), sqlstate::reconnected);
        EXPECT_TRUE(e.message().contains(QStringLiteral("não foi concluída"))) << e.message().toStdString();
    }
    ResultPtr r = database->exec(QStringLiteral("select current_setting('lock_timeout'),"
                                                " current_setting('DateStyle'),"
                                                " (select numero from korva.clausula_in where chave = 77)"));
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "5s");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "ISO, DMY");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 2), "7");
}

// ---- the answer to COMMIT lost on the way ---------------------------------------

class LostCommitTest : public TransactionTest
{
protected:
    void SetUp() override
    {
        TransactionTest::SetUp();
        proxy = std::make_unique<LinkProxy>(TestDatabase::instance().conninfo());
        connect(proxy->conninfo());
    }
    void TearDown() override
    {
        database.reset();
        proxy.reset();
    }
    std::unique_ptr<LinkProxy> proxy;
};

TEST_F(LostCommitTest, TheServerTellsWhatBecameOfTheCommitAfterTheReset)
{
    struct Case
    {
        const char *name;
        LinkProxy::Cut cut;
        bool recorded; // what the server answers once the link is back
    };
    for (const Case &c : {Case{"COMMIT reached the server", LinkProxy::Cut::AfterCommit, true},
                          Case{"COMMIT never reached the server", LinkProxy::Cut::BeforeCommit, false}}) {
        adminValue(QStringLiteral("delete from tt_item where id = 3"));
        Query q(database.get());
        openItems(q);
        addItem(q, 3, "Arruela");
        proxy->cutNextCommit(c.cut);
        QString failure;
        try {
            save(q);
        } catch (const Error &e) {
            failure = e.sqlState() + u' ' + e.message();
        }
        if (c.recorded) {
            EXPECT_TRUE(failure.isEmpty()) << c.name << ": " << failure.toStdString();
        } else {
            EXPECT_TRUE(failure.startsWith(QLatin1String(sqlstate::reconnected))) << c.name;
            EXPECT_TRUE(failure.contains(QStringLiteral("nada foi gravado"))) << c.name << ": "
                                                                             << failure.toStdString();
        }
        EXPECT_EQ(items("id = 3"), c.recorded ? 1 : 0) << c.name;
        EXPECT_FALSE(q.commitInDoubt()) << c.name;
        EXPECT_EQ(q.updatesPending(), !c.recorded) << c.name;
        // Saving again writes the row once, never twice.
        save(q);
        EXPECT_EQ(items("id = 3"), 1) << c.name;
    }
    EXPECT_EQ(proxy->cuts(), 2);
}

TEST_F(LostCommitTest, UnknownFateHoldsTheChangesUntilTheServerTells)
{
    Query q(database.get());
    openItems(q);
    addItem(q, 3, "Arruela");
    proxy->cutNextCommit(LinkProxy::Cut::AfterCommit);
    proxy->refuseNewLinks(true);
    try {
        save(q);
        FAIL() << "a commit of unknown fate reported success";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlState(), sqlstate::commitInDoubt);
        EXPECT_TRUE(e.message().contains(QStringLiteral("não foi possível saber se ela foi registrada")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(database->hasCommitInDoubt());
    EXPECT_TRUE(q.commitInDoubt());
    EXPECT_TRUE(q.updatesPending());
    // No new change and no second save while the fate is unknown.
    EXPECT_THROW(q.edit(), Error);
    EXPECT_THROW(save(q), Error);

    proxy->refuseNewLinks(false);
    EXPECT_THROW(database->exec(QStringLiteral("select 1")), Error); // meets the loss, resets, settles
    EXPECT_FALSE(database->hasCommitInDoubt());
    EXPECT_FALSE(q.commitInDoubt());
    EXPECT_FALSE(q.updatesPending());
    save(q);
    EXPECT_EQ(items("id = 3"), 1);
}
