/*
 * Exercises db::Query against the live test database: typed values, moving between rows, bound
 * parameters, the edit state machine and its events, cached and immediate updates under
 * TransactionGuard, calculated fields, observers with field batches, nested transactions, adopted
 * handles and recovery from a lost connection. The fixture creates tq_item once per suite and,
 * before each test, opens its Database and refills the table, so every test starts from ids 1, 2
 * and 3 whatever the previous one changed. useItemUpdates attaches the UpdateSql whose statements
 * write a query's changes back.
 */
#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/updatesql.h"

#include "testdb.h"

#include <QDate>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace db;

namespace {

Decimal dec(const char *s) { return *Decimal::parse(std::string_view(s)); }

class QueryTest : public ::testing::Test
{
protected:
    // Runs once per suite on its own libpq connection; if not exists lets an existing table be
    // reused. numeric(30,9) leaves 21 integer digits, room for row 2's 20-digit price.
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        PGresult *r = PQexec(c, "create table if not exists tq_item ("
                                " id integer primary key, nome text not null, preco numeric(30,9),"
                                " data date, momento timestamp(0), foto bytea, ativo integer)");
        PQclear(r);
        PQfinish(c);
    }

    void SetUp() override
    {
        // Each test opens through CONNINFO with the test server's connection string.
        database.setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database.open();
        // Row 2 has a hex bytea and null date and timestamp; row 3 a leap day and a null price,
        // which later tests rely on.
        database.execScript(QStringLiteral(
            "truncate tq_item;"
            "insert into tq_item values"
            " (1, 'Parafuso', 0.1, '2026-01-31', '2026-01-31 08:30:00', null, 1),"
            " (2, 'Porca', 12345678901234567890.123456789, null, null, '\\x00ff10', 0),"
            " (3, 'Arruela', null, '2024-02-29', null, null, null)"));
    }

    void openItems(Query &q)
    {
        q.setSql(QStringLiteral("select id, nome, preco, data, momento, foto, ativo from tq_item order by id"));
        q.open();
    }

    // Uses a new Query on the fixture's own connection; where is spliced into the SQL text, so it
    // takes only the tests' fixed conditions.
    long long count(const char *where = "true")
    {
        Query q(&database);
        q.setSql(QStringLiteral("select count(*) n from tq_item where ") + QString::fromUtf8(where));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    }

    void useItemUpdates(Query &q)
    {
        // :OLD_id is the id as read, so a row renumbered during the edit is still found by its old
        // id; :id and the others carry the new values.
        upd.modifySql = QStringLiteral("update tq_item set id = :id, nome = :nome, preco = :preco where id = :OLD_id");
        upd.insertSql = QStringLiteral("insert into tq_item (id, nome, preco) values (:id, :nome, :preco)");
        upd.deleteSql = QStringLiteral("delete from tq_item where id = :OLD_id");
        q.setUpdateObject(&upd);
    }

    // Named in mixed case so the lookup by data_base shows names match without regard to case.
    Database database{QStringLiteral("Data_Base")};
    UpdateSql upd;
};

TEST_F(QueryTest, ReadsTypedValuesNullsAndExactNumbers)
{
    Query q(QStringLiteral("data_base")); // the connection is found without regard to case
    ASSERT_EQ(q.database(), &database);
    openItems(q);
    ASSERT_EQ(q.recordCount(), 3);
    // Field names are found regardless of case, and the numeric column reads exactly as 0.1.
    EXPECT_EQ(q.field(QStringLiteral("ID")).type(), FieldType::Integer);
    EXPECT_EQ(q.field(QStringLiteral("preco")).type(), FieldType::Numeric);
    EXPECT_EQ(q.field(QStringLiteral("preco")).asDecimal(), dec("0.1"));
    EXPECT_EQ(q.field(QStringLiteral("data")).asDate(), QDate(2026, 1, 31));
    EXPECT_EQ(q.field(QStringLiteral("momento")).asDateTime(), QDateTime(QDate(2026, 1, 31), QTime(8, 30)));
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("preco")).asDecimal().toStdString(), "12345678901234567890.123456789");
    EXPECT_TRUE(q.field(QStringLiteral("data")).isNull());
    // A null field reads as an empty string here, and a null numeric as a default Decimal further
    // down.
    EXPECT_EQ(q.field(QStringLiteral("data")).asString(), QString());
    EXPECT_EQ(q.field(QStringLiteral("foto")).asBlob(), QByteArray::fromHex("00ff10"));
    q.next();
    EXPECT_TRUE(q.field(QStringLiteral("preco")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("preco")).asDecimal(), Decimal());
    // A date read as a string comes back as dd/MM/yyyy.
    EXPECT_EQ(q.field(QStringLiteral("data")).asString(), QStringLiteral("29/02/2024"));
}

TEST_F(QueryTest, WalksWithEofAndBofAndFindsRows)
{
    Query q(&database);
    openItems(q);
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("nome")).asString();
    EXPECT_EQ(names, (QStringList{"Parafuso", "Porca", "Arruela"}));
    EXPECT_EQ(q.recNo(), 3); // next() at the last row sets eof without moving
    // prior from the last row is an ordinary move, so bof stays false; only prior on the first row
    // sets it.
    q.prior();
    EXPECT_FALSE(q.bof());
    q.first();
    q.prior();
    EXPECT_TRUE(q.bof());

    // The third argument makes the match ignore case and the fourth allows a prefix, so porca
    // finds Porca and Arr finds Arruela.
    EXPECT_TRUE(q.locate({QStringLiteral("nome")}, {QStringLiteral("porca")}, true));
    EXPECT_EQ(q.field(QStringLiteral("id")).asInteger(), 2);
    const Bookmark mark = q.bookmark();
    EXPECT_TRUE(q.locate({QStringLiteral("nome")}, {QStringLiteral("Arr")}, false, true));
    EXPECT_FALSE(q.locate({QStringLiteral("nome")}, {QStringLiteral("arruela")})); // case matters by default
    // The value is read like typed text, so 0,1 matches row 1's numeric 0.1.
    EXPECT_TRUE(q.locate({QStringLiteral("preco")}, {QStringLiteral("0,1")}));
    // The bookmark taken on Porca returns there after the searches moved the cursor.
    EXPECT_TRUE(q.gotoBookmark(mark));
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("Porca"));
}

TEST_F(QueryTest, ParametersAreBoundNeverSpliced)
{
    Query q(&database);
    // The quote-laden name matches nothing because it is bound as data; the price matches row 2
    // and the date row 3, so ids are 2 and 3.
    q.setSql(QStringLiteral("select id from tq_item where nome = :nome or preco = :preco or data = :data"));
    q.setParam(QStringLiteral("nome"), QStringLiteral("x' or '1'='1"));
    q.setParam(QStringLiteral("preco"), QVariant::fromValue(dec("12345678901234567890.123456789")));
    q.setParam(QStringLiteral("data"), QDate(2024, 2, 29));
    q.open();
    QList<qlonglong> ids;
    for (; !q.eof(); q.next())
        ids << q.field(QStringLiteral("id")).asInteger();
    EXPECT_EQ(ids, (QList<qlonglong>{2, 3}));
    // A parameter keeps its value when the text changes but the name stays.
    q.setSql(QStringLiteral("select count(*) n from tq_item where data = :DATA"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 1);
    // A parameter the SQL does not name raises db::Error.
    EXPECT_THROW(q.param(QStringLiteral("nada")), db::Error);
}

TEST_F(QueryTest, EditCycleFollowsTheStates)
{
    Query q(&database);
    QStringList events;
    // Each handler records its own name, so events holds the order in which the query called them.
    auto log = [&events](const char *name) { return [&events, name](Query &) { events << QString::fromUtf8(name); }; };
    q.beforeEdit = log("beforeEdit");
    q.afterEdit = log("afterEdit");
    q.beforePost = log("beforePost");
    q.afterPost = log("afterPost");
    q.beforeInsert = log("beforeInsert");
    q.onNewRecord = [&events](Query &q) {
        events << QStringLiteral("onNewRecord");
        q.field(QStringLiteral("ativo")).setValue(1);
    };
    q.afterInsert = log("afterInsert");
    q.beforeCancel = log("beforeCancel");
    q.afterCancel = log("afterCancel");
    q.beforeScroll = log("beforeScroll");
    q.afterScroll = log("afterScroll");
    openItems(q);
    events.clear();

    // Writing outside edit or insert is refused.
    EXPECT_THROW(q.field(QStringLiteral("nome")).setValue(QStringLiteral("x")), db::Error);

    q.edit();
    EXPECT_EQ(q.state(), DataSetState::Edit);
    // From now on oldValue keeps the value as read while the field holds the new one.
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Parafuso sextavado"));
    EXPECT_TRUE(q.isModified());
    EXPECT_EQ(q.field(QStringLiteral("nome")).oldValue().toString(), QStringLiteral("Parafuso"));
    // A read-only field takes what the program writes, never what the user types.
    Field &preco = q.field(QStringLiteral("preco"));
    preco.readOnly = true;
    EXPECT_THROW(preco.setValue(QStringLiteral("2")), db::Error);
    preco.setValueFromProgram(QVariant::fromValue(dec("2.5")));
    EXPECT_EQ(preco.asDecimal(), dec("2.5"));
    EXPECT_TRUE(preco.readOnly);
    preco.readOnly = false;
    q.next(); // leaving a changed row posts it
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(q.valueAt(0, q.field(QStringLiteral("nome")).index()).toString(), QStringLiteral("Parafuso sextavado"));
    // The implicit post comes first: beforePost and afterPost fall between the edit events and the
    // scroll events.
    EXPECT_EQ(events, (QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost", "beforeScroll", "afterScroll"}));

    // An untouched new row disappears when the user moves away; values set
    // while the row is born do not count as a change.
    events.clear();
    q.append();
    EXPECT_EQ(q.recordCount(), 4);
    // The appended row makes 4; onNewRecord's ativo = 1 leaves it unmodified, so first() drops it
    // and the count is 3 again.
    EXPECT_EQ(q.field(QStringLiteral("ativo")).asInteger(), 1);
    EXPECT_FALSE(q.isModified());
    q.first();
    EXPECT_EQ(q.recordCount(), 3);
    // The new row is cancelled inside the move: afterScroll of the append, then beforeCancel and
    // afterCancel, then the scroll to the first row.
    EXPECT_EQ(events, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "afterScroll", "beforeCancel",
                                   "afterCancel", "beforeScroll", "afterScroll"}));

    // Deleting a row being inserted cancels it.
    q.insert();
    q.field(QStringLiteral("id")).setValue(9);
    // remove on a row still in Insert cancels it; nothing is written and the count stays 3.
    q.remove();
    EXPECT_EQ(q.recordCount(), 3);

    // A failing beforePost keeps the row in edit with what was typed.
    q.beforePost = [](Query &) { throw std::runtime_error("recusado"); };
    q.edit();
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Outro"));
    // The exception leaves post unchanged and the row keeps its state and typed value; cancel then
    // restores the value posted earlier.
    EXPECT_THROW(q.post(), std::runtime_error);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("Outro"));
    q.cancel();
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("Parafuso sextavado"));
}

TEST_F(QueryTest, EditOnEmptyResultInsertsAndRequiredFieldsStopPost)
{
    Query q(&database);
    q.setSql(QStringLiteral("select id, nome from tq_item where false"));
    q.open();
    // edit on an empty result switches to Insert instead of failing.
    q.edit();
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.field(QStringLiteral("nome")).required = true;
    // The required nome is empty, so post refuses; once set with setAsString it succeeds.
    EXPECT_THROW(q.post(), db::Error);
    q.field(QStringLiteral("nome")).setAsString(QStringLiteral("Bucha"));
    q.post();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Unmodified); // no cache, no update object: kept locally
}

TEST_F(QueryTest, CachedUpdatesApplyAsOneTransactionAndSurviveFailure)
{
    Query q(&database);
    q.setCachedUpdates(true);
    useItemUpdates(q);
    openItems(q);

    // In cached mode edit, delete and append only record changes in the query, as count()
    // confirms.
    q.edit();
    q.field(QStringLiteral("preco")).setValue(QVariant::fromValue(dec("19.99")));
    q.post();
    q.next();
    q.remove(); // Porca
    q.append();
    q.field(QStringLiteral("id")).setValue(3); // collides with Arruela: the save must fail
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Prego"));
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(count(), 3); // nothing reached the server yet

    {
        TransactionGuard tx(database);
        try {
            // The insert's duplicate key makes applyUpdates throw a unique violation, so commit is
            // never reached and the three changes stay pending for a retry.
            q.applyUpdates();
            tx.commit();
            FAIL() << "duplicate key saved";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.sqlState().toStdString();
        }
    } // the guard rolls back the update and the delete that did run
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count("preco = 19.99"), 0);
    EXPECT_TRUE(q.updatesPending());

    // The user corrects the new row and saves again.
    q.last();
    q.edit();
    q.field(QStringLiteral("id")).setValue(4);
    q.post();
    {
        TransactionGuard tx(database);
        q.applyUpdates();
        tx.commit();
    }
    // Only commitUpdates, after the server commit, clears the pending changes; the table then
    // holds ids 1 (at 19.99), 3 and 4, with 2 gone.
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count("id = 1 and preco = 19.99"), 1);
    EXPECT_EQ(count("id = 2"), 0);
    EXPECT_EQ(count("id = 4 and nome = 'Prego'"), 1);
}

TEST_F(QueryTest, CancelUpdatesBringsBackTheRowsAsRead)
{
    Query q(&database);
    q.setCachedUpdates(true);
    useItemUpdates(q);
    openItems(q);
    q.edit();
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Mudado"));
    q.post();
    q.next();
    q.remove();
    q.append();
    q.field(QStringLiteral("id")).setValue(7);
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Novo"));
    q.post();
    // cancelUpdates drops the edit, the delete and the appended row together, bringing back the
    // three rows as read.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("nome")).asString();
    EXPECT_EQ(names, (QStringList{"Parafuso", "Porca", "Arruela"}));
}

TEST_F(QueryTest, AStaleRowStopsTheSave)
{
    Query q(&database);
    q.setCachedUpdates(true);
    useItemUpdates(q);
    openItems(q);
    // Another user renumbers the row meanwhile.
    PGconn *other = korva::test::TestDatabase::instance().connect();
    // The other connection's update commits at once, so no row has id 1 when the query saves.
    PQclear(PQexec(other, "update tq_item set id = 10 where id = 1"));
    PQfinish(other);
    q.edit();
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Perdido"));
    q.post();
    TransactionGuard tx(database);
    try {
        // The modify statement finds nothing by :OLD_id 1; applyUpdates reports the untouched row
        // as updateFailed instead of success, and the guard rolls back when the test ends.
        q.applyUpdates();
        FAIL() << "a change to a vanished row was reported as saved";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.sqlState(), QString::fromLatin1(sqlstate::updateFailed));
    }
}

TEST_F(QueryTest, ImmediateUpdatesWriteOnPostAndKeepTheEditOnFailure)
{
    Query q(&database);
    useItemUpdates(q);
    openItems(q);
    q.edit();
    // Without cached updates post runs the modify at once; the duplicate id fails on the server
    // and the row stays in Edit with id 2 typed.
    q.field(QStringLiteral("id")).setValue(2); // duplicate
    EXPECT_THROW(q.post(), db::Error);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    q.field(QStringLiteral("id")).setValue(5);
    q.post();
    EXPECT_EQ(count("id = 5 and nome = 'Parafuso'"), 1);
    // remove also writes at once, deleting the row now stored as id 5.
    q.remove();
    EXPECT_EQ(count("id = 5"), 0);
}

TEST_F(QueryTest, CalculatedFieldsFollowTheRowAndTheEdit)
{
    Query q(&database);
    // onCalcFields fills dobro for each row: 0.1 doubles to 0.2, and row 1's price to
    // 24691357802469135780.246913578 with all nine decimals.
    q.addCalculatedField(QStringLiteral("dobro"), FieldType::Numeric);
    q.onCalcFields = [](Query &q) {
        q.field(QStringLiteral("dobro")).setValue(QVariant::fromValue(q.field(QStringLiteral("preco")).asDecimal() * 2));
    };
    openItems(q);
    const int dobro = q.field(QStringLiteral("dobro")).index();
    EXPECT_EQ(q.field(QStringLiteral("dobro")).asDecimal(), dec("0.2"));
    EXPECT_EQ(q.valueAt(1, dobro).value<Decimal>().toStdString(), "24691357802469135780.246913578");
    q.edit();
    // Changing preco reruns the calculation, so typed 1,5 gives dobro 3; writing dobro outside
    // onCalcFields is refused.
    q.field(QStringLiteral("preco")).setValue(QStringLiteral("1,5"));
    EXPECT_EQ(q.field(QStringLiteral("dobro")).asDecimal(), dec("3"));
    EXPECT_THROW(q.field(QStringLiteral("dobro")).setValue(1), db::Error);
}

// What an observer heard, in order: "changed 0", "state", ...
struct Ouvinte : QueryObserver
{
    // Notices in arrival order, compared whole by the test.
    std::vector<std::string> ouvido;
    void rowChanged(int row) override { ouvido.push_back("changed " + std::to_string(row)); }
    void stateChanged() override { ouvido.push_back("state"); }
};

TEST_F(QueryTest, AFieldBatchTellsEachRowOnceAndKeepsCalculatedFieldsRight)
{
    Query q(&database);
    q.addCalculatedField(QStringLiteral("dobro"), FieldType::Numeric);
    int calculos = 0;
    q.onCalcFields = [&calculos](Query &q) {
        ++calculos;
        q.field(QStringLiteral("dobro")).setValue(QVariant::fromValue(q.field(QStringLiteral("preco")).asDecimal() * 2));
    };
    q.setCachedUpdates(true); // the post stays in the query
    openItems(q);
    Ouvinte ouvinte;
    q.addObserver(&ouvinte);
    q.edit();
    // The edit's own notices and calculations are cleared so only the batch's effects are counted.
    ouvinte.ouvido.clear();
    calculos = 0;
    {
        // Inside a batch writes send no notices and run no calculation until a calculated field is
        // read; that read runs it once, 2 doubled to 4.
        const Query::FieldBatch lote(q);
        q.field(QStringLiteral("preco")).setValue(QStringLiteral("2"));
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Parafuso M6"));
        EXPECT_TRUE(ouvinte.ouvido.empty());
        EXPECT_EQ(calculos, 0);
        // Read inside the batch, a calculated field follows what was written.
        EXPECT_EQ(q.field(QStringLiteral("dobro")).asDecimal(), dec("4"));
        {
            // Ending a nested batch releases nothing; the notices wait for the outermost one.
            const Query::FieldBatch dentro(q);
            q.field(QStringLiteral("preco")).setValue(QStringLiteral("3"));
        }
        EXPECT_TRUE(ouvinte.ouvido.empty()); // the outer batch still holds the news
    }
    // At the outer end one notice for row 0 covers all three writes, and a second calculation
    // gives 3 doubled to 6.
    EXPECT_EQ(ouvinte.ouvido, std::vector<std::string>{"changed 0"});
    EXPECT_EQ(q.field(QStringLiteral("dobro")).asDecimal(), dec("6"));
    EXPECT_EQ(calculos, 2); // once when read in the batch, once at its end

    // Other news of the query comes after the rows changed before it.
    ouvinte.ouvido.clear();
    {
        const Query::FieldBatch lote(q);
        q.field(QStringLiteral("preco")).setValue(QStringLiteral("5"));
        // The post's state notice is sent after the row change gathered in the batch.
        q.post();
        EXPECT_EQ(q.field(QStringLiteral("dobro")).asDecimal(), dec("10"));
    }
    ASSERT_GE(ouvinte.ouvido.size(), 2u);
    EXPECT_EQ(ouvinte.ouvido.front(), "changed 0");
    EXPECT_NE(std::find(ouvinte.ouvido.begin(), ouvinte.ouvido.end(), "state"), ouvinte.ouvido.end());
    q.removeObserver(&ouvinte);
}

TEST_F(QueryTest, TransactionsStartOnlyWhenNoneIsActive)
{
    // The outer guard starts a transaction since none is active; the inner one owns nothing, so
    // its commit leaves it open and the outer rollback restores row 1.
    TransactionGuard outer(database);
    EXPECT_TRUE(outer.ownsTransaction());
    database.exec(QStringLiteral("delete from tq_item where id = 1"));
    {
        TransactionGuard inner(database);
        EXPECT_FALSE(inner.ownsTransaction());
        inner.commit(); // not its transaction: commits nothing
    }
    EXPECT_TRUE(database.inTransaction());
    outer.rollback();
    EXPECT_EQ(count("id = 1"), 1);
}

TEST_F(QueryTest, AdoptedHandleStaysOpenAndParametersWaitForNoHandle)
{
    PGconn *host = korva::test::TestDatabase::instance().connect();
    Database adopted(QStringLiteral("Hospede"));
    // An adopted handle is not owned: setParams is refused while it is held, and close releases it
    // without ending it, as the host's select 1 below shows.
    adopted.adopt(host);
    EXPECT_FALSE(adopted.ownsHandle());
    EXPECT_THROW(adopted.setParams({QStringLiteral("LANGUAGE=3")}), db::Error);
    Query q(&adopted);
    q.setSql(QStringLiteral("select count(*) n from tq_item"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 3);
    // Closing the Database closes the Query on it; setParams then works, and param finds language
    // regardless of case.
    adopted.close();
    EXPECT_FALSE(q.isOpen()); // releasing the handle closes the datasets
    adopted.setParams({QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(adopted.param(QStringLiteral("language")), QStringLiteral("3"));
    // The host's connection is still alive after the module let go of it.
    PGresult *r = PQexec(host, "select 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    PQfinish(host);
}

TEST_F(QueryTest, ALostConnectionIsAClearErrorAndTheNextActionWorks)
{
    const QString pid = QString::number(PQbackendPID(database.handle()));
    // The server ends this session from another connection, so the next statement meets a dead
    // link.
    korva::test::adminExec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    Query q(&database);
    q.setSql(QStringLiteral("select 1 as um"));
    try {
        // The first open fails with the reconnected state and a message saying the connection was
        // restored; the next open runs on the new session.
        q.open();
        FAIL() << "a dead connection answered";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.sqlState(), QString::fromLatin1(sqlstate::reconnected)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("foi restabelecida"))) << e.message().toStdString();
    }
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("um")).asInteger(), 1);
    Database none(QStringLiteral("Nenhuma"));
    // A Database never opened refuses statements with db::Error.
    EXPECT_THROW(none.exec(QStringLiteral("select 1")), db::Error);
}

} // namespace
