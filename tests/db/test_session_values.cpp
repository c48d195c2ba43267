// What a session promises about values: ISO dates whatever the server's
// style, typed parameters where the layer knows the type, no NUL cut off in
// silence, timeouts and keepalives on the session and the link, and two
// buyers saving one purchase process without overwriting each other.
#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/sessionlimits.h"
#include "db/updatesql.h"

#include "testdb.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

using namespace db;
using korva::test::TestDatabase;

namespace {

// Reads a setting as the server reports it for this session, through the module's own exec with a
// bound parameter, so a lock timeout of 1500 ms comes back as the text "1500ms". Only row 0,
// column 0 is read.
QString setting(Database &db, const char *name)
{
    ResultPtr r = db.exec(QStringLiteral("select current_setting($1)"), {QString::fromLatin1(name)});
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// Reads an option of the open link as libpq holds it for the connection, not as the server sees
// it. The option array ends at the entry whose keyword is null. An option with no value, or a null
// array, gives an empty string. The array is freed before returning.
QString connOption(PGconn *conn, const char *keyword)
{
    QString value;
    PQconninfoOption *options = PQconninfo(conn);
    for (PQconninfoOption *o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val)
            value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

// Each test gets a Database named "Data_Base" that points at the test database but is not yet
// open, so a test can set limits, open it or adopt a connection first.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo()});
    }
    Database database{QStringLiteral("Data_Base")};
};

} // namespace

TEST_F(SessionTest, LimitsComeFromTheSettingsAndReachSessionAndLink)
{
    // The settings are given as text: "1,5" with a decimal comma is read as 1.5 seconds and
    // becomes 1500 ms, "45" seconds becomes 45000 ms, and "7" stays in seconds for keepalives. "x"
    // cannot be read.
    const QHash<QString, QString> settings = {{QStringLiteral("KORVA_LOCK_TIMEOUT"), QStringLiteral("1,5")},
                                              {QStringLiteral("KORVA_STATEMENT_TIMEOUT"), QStringLiteral("45")},
                                              {QStringLiteral("KORVA_KEEPALIVES_IDLE"), QStringLiteral("7")},
                                              {QStringLiteral("KORVA_TCP_USER_TIMEOUT"), QStringLiteral("x")}};
    // The lookup returns an empty QString for any name missing from the hash.
    const SessionLimits limits =
        SessionLimits::fromSettings([&settings](const QString &name) { return settings.value(name); });
    EXPECT_EQ(limits.lockTimeoutMs, 1500);
    EXPECT_EQ(limits.statementTimeoutMs, 45000);
    EXPECT_EQ(limits.keepalivesIdleS, 7);
    EXPECT_EQ(limits.tcpUserTimeoutMs, SessionLimits().tcpUserTimeoutMs); // unreadable: the default

    database.setLimits(limits);
    database.open();
    // Session limits are checked on the server, and link options through libpq.
    EXPECT_EQ(setting(database, "lock_timeout"), QStringLiteral("1500ms"));
    EXPECT_EQ(setting(database, "statement_timeout"), QStringLiteral("45s"));
    // DateStyle is not among the settings, yet open leaves it as ISO, DMY.
    EXPECT_EQ(setting(database, "DateStyle"), QStringLiteral("ISO, DMY"));
    EXPECT_EQ(connOption(database.handle(), "keepalives_idle"), QStringLiteral("7"));
    // The interval, count and user timeout are not in the hash, so these are the values the limits
    // carry otherwise.
    EXPECT_EQ(connOption(database.handle(), "keepalives_interval"), QStringLiteral("5"));
    EXPECT_EQ(connOption(database.handle(), "keepalives_count"), QStringLiteral("3"));
    EXPECT_EQ(connOption(database.handle(), "tcp_user_timeout"), QStringLiteral("20000"));
}

TEST_F(SessionTest, DatesAreReadAsIsoWhateverStyleTheSessionWasLeftIn)
{
    // The host's connection, in a style where 31/12 would be read wrongly.
    PGconn *host = TestDatabase::instance().connect();
    // In SQL, MDY style the server would write dates as 12/31/2026, which a day-first reader would
    // take wrongly.
    PQclear(PQexec(host, "set datestyle = 'SQL, MDY'"));
    // The test still holds the host's handle: it closes the database and then finishes the host
    // connection itself.
    database.adopt(host);
    // This runs after adopt, so the adopted session gets the module's date style before any query.
    database.applySessionSettings();
    Query q(&database);
    // The .250 checks that milliseconds survive the read.
    q.setSql(QStringLiteral("select date '2026-12-31' d, timestamp '2026-12-31 08:30:15.250' t"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("d")).asDate(), QDate(2026, 12, 31));
    EXPECT_EQ(q.field(QStringLiteral("t")).asDateTime(), QDateTime(QDate(2026, 12, 31), QTime(8, 30, 15, 250)));
    // The host changes the style behind the module's back.
    PQclear(PQexec(host, "set datestyle = 'German'"));
    // The expectation must hold whatever style the session has when the rows are read again.
    q.reopen();
    EXPECT_EQ(q.field(QStringLiteral("d")).asDate(), QDate(2026, 12, 31));
    database.close();
    PQfinish(host);
}

TEST_F(SessionTest, ParametersOfKnownTypesReachTheServerTyped)
{
    database.open();
    Query q(&database);
    // pg_typeof shows the type each parameter reached the server with. ":d is null" must be false
    // for a date that was sent. coalesce(:n, 0) + 1 only gives 2.25 if :n arrived as a number.
    q.setSql(QStringLiteral("select pg_typeof(:d)::text td, pg_typeof(:n)::text tn, pg_typeof(:t)::text tt,"
                            " :d is null sem_data, coalesce(:n, 0) + 1 soma"));
    q.setParam(QStringLiteral("d"), QDate(2026, 2, 28));
    // The result of parse is dereferenced without a check; "1.25" is a valid literal.
    q.setParam(QStringLiteral("n"), QVariant::fromValue(*Decimal::parse(std::string_view("1.25"))));
    q.setParam(QStringLiteral("t"), QDateTime(QDate(2026, 2, 28), QTime(9, 0)));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("td")).asString(), QStringLiteral("date"));
    EXPECT_EQ(q.field(QStringLiteral("tn")).asString(), QStringLiteral("numeric"));
    EXPECT_EQ(q.field(QStringLiteral("tt")).asString(), QStringLiteral("timestamp without time zone"));
    EXPECT_FALSE(q.field(QStringLiteral("sem_data")).asBoolean());
    EXPECT_EQ(q.field(QStringLiteral("soma")).asDecimal(), *Decimal::parse(std::string_view("2.25")));
}

TEST_F(SessionTest, TextWithNulIsRefusedNotCut)
{
    database.open();
    database.exec(QStringLiteral("create temp table tnul (t text)"));
    // A NUL in the middle of the text. Passed on as a C string, it would stop after "ABC", so the
    // insert would store a shortened value in silence.
    const QString typed = QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF");
    try {
        database.exec(QStringLiteral("insert into tnul values ($1)"), {typed});
        FAIL() << "a text with NUL was sent";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlState(), sqlstate::invalidValue);
        EXPECT_TRUE(e.message().contains(QStringLiteral("caractere nulo"))) << e.message().toStdString();
    }
    // A count of zero shows that the refusal happened before anything was inserted.
    ResultPtr r = database.exec(QStringLiteral("select count(*) from tnul"));
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "0");
}

// ---- two buyers, one purchase process ------------------------------------------

namespace {

class TwoBuyersTest : public ::testing::Test
{
protected:
    // One buyer's screen: the process row and the list's update statements.
    struct Buyer
    {
        // Each buyer opens its own connection in the constructor, so A and B are separate sessions
        // that can commit over each other.
        explicit Buyer(const QString &name) : database(name)
        {
            database.setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo()});
            database.open();
            // The statement names every column. The tests below expect the layer to write only
            // what changed, and to stop when another buyer changed the same column.
            upd.modifySql = QStringLiteral(
                "UPDATE KORVA_MAT.PROCESSO_COMPRA SET\n"
                "  DESCRICAO = :DESCRICAO,\n"
                "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,\n"
                "  POS_FOR1 = :POS_FOR1, POS_FOR2 = :POS_FOR2, POS_FOR3 = :POS_FOR3,\n"
                "  POS_FOR4 = :POS_FOR4, POS_FOR5 = :POS_FOR5,\n"
                "  REDESPACHO = :REDESPACHO\n"
                "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");
            q.setSql(QStringLiteral("select p.* from korva_mat.processo_compra p"
                                    " where ano_processo = :ano and numero_processo = :numero"));
            q.setCachedUpdates(true);
            q.setUpdateObject(&upd);
        }
        void open(const QVariant &ano, const QVariant &numero)
        {
            q.setParam(QStringLiteral("ano"), ano);
            q.setParam(QStringLiteral("numero"), numero);
            q.open();
        }
        void change(const char *field, const QVariant &value)
        {
            q.edit();
            q.field(QString::fromLatin1(field)).setValue(value);
        }
        // The edit is posted into the cache, the cached updates run inside the transaction, and
        // the cache is cleared only after commit. If any step throws, commit and commitUpdates are
        // skipped and the guard leaves scope uncommitted.
        void save()
        {
            TransactionGuard tx(database);
            q.post();
            q.applyUpdates();
            tx.commit();
            q.commitUpdates();
        }
        Database database;
        UpdateSql upd;
        // Declared after database and upd, so both exist when q is built with the database's
        // address.
        Query q{&database};
    };

    // Picks the first process by key and a delivery place other than its own. "is distinct from"
    // also matches when the process has no place. The row is then reset so every test starts from
    // "Original" and 0.
    void SetUp() override
    {
        admin.setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo()});
        admin.open();
        ResultPtr r = admin.exec(QStringLiteral(
            "select p.ano_processo, p.numero_processo, p.descricao, p.sequencial_local_entrega,"
            " (select min(l.sequencial_local_entrega) from korva_mat.local_entrega l"
            "   where l.sequencial_local_entrega is distinct from p.sequencial_local_entrega)"
            " from korva_mat.processo_compra p order by 1, 2 limit 1"));
        ASSERT_EQ(PQntuples(r.get()), 1) << "the demo data has no purchase process";
        ano = QString::fromLatin1(PQgetvalue(r.get(), 0, 0));
        numero = QString::fromLatin1(PQgetvalue(r.get(), 0, 1));
        // A null min, when there is no other place, comes back from PQgetvalue as an empty string,
        // which the next check refuses.
        outroLocal = QString::fromLatin1(PQgetvalue(r.get(), 0, 4));
        ASSERT_FALSE(outroLocal.isEmpty()) << "the demo data has a single delivery place";
        admin.exec(QStringLiteral("update korva_mat.processo_compra set descricao = 'Original', redespacho = 0"
                                  " where ano_processo = $1 and numero_processo = $2"),
                   {ano, numero});
    }

    // The place is given as text, or '' when it is null, so the row compares as a plain
    // QStringList.
    QStringList row()
    {
        ResultPtr r = admin.exec(QStringLiteral("select descricao, coalesce(sequencial_local_entrega::text, ''),"
                                                " redespacho::text from korva_mat.processo_compra"
                                                " where ano_processo = $1 and numero_processo = $2"),
                                 {ano, numero});
        return {QString::fromUtf8(PQgetvalue(r.get(), 0, 0)), QString::fromUtf8(PQgetvalue(r.get(), 0, 1)),
                QString::fromUtf8(PQgetvalue(r.get(), 0, 2))};
    }

    // The row's version on the server: it changes with every write.
    QByteArray version()
    {
        // xmin is the row's system version. Any UPDATE, even one that changes no value, gives a
        // new one, so an equal xmin proves that no statement touched the row.
        ResultPtr r = admin.exec(QStringLiteral("select xmin::text from korva_mat.processo_compra"
                                                " where ano_processo = $1 and numero_processo = $2"),
                                 {ano, numero});
        return PQgetvalue(r.get(), 0, 0);
    }

    // Both buyers open the process; B saves a new description and place,
    // while A's screen still shows the process as it was.
    void bSavesFirst()
    {
        // Both buyers read before B saves, so A's cached old values are the ones from before B's
        // change.
        a.open(ano, numero);
        b.open(ano, numero);
        b.change("descricao", QStringLiteral("Descrição de B"));
        b.change("sequencial_local_entrega", outroLocal);
        b.save();
    }

    Database admin{QStringLiteral("admin")};
    QString ano, numero, outroLocal;
    // Members are built in declaration order, admin then a then b, all before SetUp. The buyers
    // only read the row later, in bSavesFirst, after the reset.
    Buyer a{QStringLiteral("Data_Base")}, b{QStringLiteral("buyer_b")};
};

} // namespace

TEST_F(TwoBuyersTest, SecondSaveOfAChangedColumnStopsInsteadOfOverwriting)
{
    bSavesFirst();
    // A changed only the description.
    a.change("descricao", QStringLiteral("Descrição de A"));
    try {
        a.save();
        FAIL() << "A's save overwrote B's";
    } catch (const Error &e) {
        // B changed descricao after A read it, and A changed it too, so this is a conflict and not
        // an overwrite.
        EXPECT_EQ(e.sqlState(), sqlstate::updateFailed);
        EXPECT_TRUE(e.message().contains(QStringLiteral("alterado ou excluído por outro usuário")));
    }
    EXPECT_EQ(row(), (QStringList{QStringLiteral("Descrição de B"), outroLocal, QStringLiteral("0")}));
}

TEST_F(TwoBuyersTest, ColumnsTheBuyerDidNotTouchKeepWhatTheOtherSaved)
{
    bSavesFirst();
    // A changed a column B did not: nothing to conflict, nothing of B's undone.
    a.change("redespacho", 1);
    a.save();
    EXPECT_EQ(row(), (QStringList{QStringLiteral("Descrição de B"), outroLocal, QStringLiteral("1")}));

    // A row saved with no change writes nothing at all.
    const QByteArray before = version();
    // redespacho already holds 1, so the posted row differs from nothing on the server.
    a.change("redespacho", 1);
    a.save();
    EXPECT_EQ(version(), before);
}

TEST_F(TwoBuyersTest, AnAssignmentWrittenAsAnExpressionIsSavedWhenItReadsAChangedField)
{
    // DESCRICAO is now written through an expression rather than as a plain column assignment.
    a.upd.modifySql = QStringLiteral(
        "UPDATE KORVA_MAT.PROCESSO_COMPRA SET\n"
        "  DESCRICAO = upper(:DESCRICAO),\n"
        "  REDESPACHO = :REDESPACHO\n"
        "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");
    a.open(ano, numero);
    // Only the expression's field changed: it must still reach the row.
    a.change("descricao", QStringLiteral("em minúsculas"));
    a.save();
    EXPECT_EQ(row().at(0), QStringLiteral("EM MINÚSCULAS"));

    // An expression over an unchanged field, beside an unchanged plain
    // column: nothing to write.
    const QByteArray before = version();
    // redespacho gets the value it already holds and descricao is left alone. Even though
    // DESCRICAO appears inside upper(), the unchanged version shows that nothing was sent.
    a.change("redespacho", 0);
    a.save();
    EXPECT_EQ(version(), before);
}
