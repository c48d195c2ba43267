// The detail window's save when the database misbehaves, pressed as a buyer
// presses it: a row held by another buyer, a statement that runs too long, a
// session that dies before the save, and a link cut at COMMIT, through a
// proxy on the loopback address. What the buyer reads is the error window's
// sentence for the error that reached the event loop.
#include "linkproxy.h"

#include "C_DetailGrid.h"
#include "DataControls.h"
#include "erro/U_Erro.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/updatesql.h"

#include "testdb.h"
#include "windowtest.h"

#include <QElapsedTimer>
#include <QFormLayout>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using korva::test::LinkProxy;
using korva::test::TestDatabase;

namespace {

// An item editor as a derived window declares it.
class ItemEditor : public TF_DetailGrid5
{
public:
    ItemEditor()
    {
        setWindowTitle(QStringLiteral("Item"));
        DS = new korva::DataSource(this);
        edtNome = new korva::DBEdit(clientArea(), QStringLiteral("edtNome"));
        auto *form = new QFormLayout(clientArea());
        form->addRow(QStringLiteral("Descrição"), edtNome);
        FirstTabField = edtNome;
    }
    void usa(db::Query &q)
    {
        DS->setDataSet(&q);
        edtNome->bind(DS, QStringLiteral("nome"));
    }
    korva::DataSource *DS;
    korva::DBEdit *edtNome;
};

class SaveFaultTest : public korva::test::WindowTest
{
protected:
    static void SetUpTestSuite()
    {
        PGconn *c = TestDatabase::instance().connect();
        korva::test::exec(c, "create table if not exists ts_item (id integer primary key, nome text not null)");
        PQfinish(c);
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        admin("truncate ts_item; insert into ts_item values (1, 'Parafuso'), (2, 'Porca')");
        // What reached the event loop, as the error window would word it.
        korva::setExceptionHandler([this](const std::exception_ptr &e) {
            shown << TF_Erro::mensagemUsuario(TF_Erro::textoDoErro(e));
            try {
                std::rethrow_exception(e);
            } catch (const db::Error &err) {
                states << err.sqlState();
            } catch (...) {
                states << QString();
            }
        });
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        proxy.reset();
    }

    static void admin(const char *sql)
    {
        PGconn *c = TestDatabase::instance().connect();
        korva::test::exec(c, sql);
        PQfinish(c);
    }

    // "Data_Base" through a proxy that can cut the link.
    void connectThroughProxy()
    {
        proxy = std::make_unique<LinkProxy>(TestDatabase::instance().conninfo());
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->setParams({QStringLiteral("CONNINFO=") + proxy->conninfo()});
        database->open();
    }

    void openItems(db::Query &q)
    {
        upd.modifySql = QStringLiteral("update ts_item set nome = :nome where id = :OLD_id");
        upd.insertSql = QStringLiteral("insert into ts_item (id, nome) values (:id, :nome)");
        upd.deleteSql = QStringLiteral("delete from ts_item where id = :OLD_id");
        q.setSql(QStringLiteral("select id, nome from ts_item order by id"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }

    // Shows the editor for a new row and runs `buyer` while it is up.
    void newRow(ItemEditor &w, db::Query &q, std::function<void()> buyer)
    {
        QTimer::singleShot(0, &w, [&w, buyer] {
            buyer();
            if (w.isVisible())
                w.hide();
        });
        w.NovoRegistro(q);
    }

    db::UpdateSql upd;
    std::unique_ptr<LinkProxy> proxy;
    QStringList shown, states;
};

} // namespace

TEST_F(SaveFaultTest, RowHeldByAnotherBuyerEndsInTheLockMessage)
{
    db::SessionLimits limits;
    limits.lockTimeoutMs = 300;
    database->setLimits(limits);
    database->applySessionSettings();
    // Another buyer holds the row in an open transaction; his session gives
    // up on its own after a while, so a save that waits forever fails here.
    PGconn *other = TestDatabase::instance().connect();
    korva::test::exec(other, "set idle_in_transaction_session_timeout = '15s'");
    korva::test::exec(other, "begin");
    korva::test::exec(other, "update ts_item set nome = 'Parafuso do outro' where id = 1");

    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    bool stillEditing = false;
    QTimer::singleShot(0, &w, [&] {
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Parafuso sextavado"));
        w.B_Grava->click();
        stillEditing = w.isVisible() && q.state() == db::DataSetState::Edit;
        w.hide();
    });
    w.AlteraRegistro(q);
    PQfinish(other);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(states.value(0), QStringLiteral("55P03"));
    EXPECT_EQ(shown.value(0), QStringLiteral("O registro está sendo alterado por outro usuário. "
                                             "Aguarde alguns instantes e tente novamente."));
    EXPECT_TRUE(stillEditing);
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(SaveFaultTest, StatementThatRunsTooLongEndsInTheTimeoutMessage)
{
    db::SessionLimits limits;
    limits.statementTimeoutMs = 200;
    database->setLimits(limits);
    database->applySessionSettings();
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    w.OnCommit = [this](bool) { database->exec(QStringLiteral("select pg_sleep(20)")); };
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        w.B_Grava->click();
    });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(states.value(0), QStringLiteral("57014"));
    EXPECT_EQ(shown.value(0), QStringLiteral("A operação excedeu o tempo máximo permitido e foi cancelada."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 0);
}

// A session the server ended while the buyer typed cost nothing of the save:
// the press that meets it reconnects and saves, once.
TEST_F(SaveFaultTest, SessionLostBeforeTheSaveIsReconnectedAndOnePressSaves)
{
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    bool closedByTheFirstPress = false;
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        const int pid = PQbackendPID(database->handle());
        PGconn *c = TestDatabase::instance().connect();
        korva::test::exec(c, QStringLiteral("select pg_terminate_backend(%1)").arg(pid).toUtf8().constData());
        PQfinish(c);
        QThread::msleep(300);
        w.B_Grava->click();
        closedByTheFirstPress = !w.isVisible();
    });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(closedByTheFirstPress);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item")), 3);
}

// The server gone in the middle of the save, and not back yet: the buyer reads
// the sentence, not what the client library said; the row stays on screen and,
// once the server is back, one press saves it, once.
TEST_F(SaveFaultTest, ServerGoneMidSaveIsToldPlainlyAndOnePressSavesOnceItIsBack)
{
    connectThroughProxy();
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    w.OnCommit = [this](bool) {
        proxy->refuseNewLinks(true);
        const int pid = PQbackendPID(database->handle());
        PGconn *c = TestDatabase::instance().connect();
        korva::test::exec(c, QStringLiteral("select pg_terminate_backend(%1)").arg(pid).toUtf8().constData());
        PQfinish(c);
        QThread::msleep(300);
    };
    bool keptOnScreen = false, closedByThePressAfter = false;
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        w.B_Grava->click();
        keptOnScreen = w.isVisible() && q.field(QStringLiteral("nome")).asString() == QStringLiteral("Arruela");
        w.OnCommit = nullptr;
        proxy->refuseNewLinks(false);
        w.B_Grava->click();
        closedByThePressAfter = !w.isVisible();
    });
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(states.value(0), QString::fromLatin1(db::sqlstate::connectionLost));
    EXPECT_EQ(shown.value(0),
              QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser restabelecida."));
    EXPECT_TRUE(keptOnScreen);
    EXPECT_TRUE(closedByThePressAfter);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 1);
}

// A COMMIT the server received but whose answer never comes, on a link that
// stays up: the window does not wait past the limits, and the save is settled
// by asking the server (recorded here), never repeated.
TEST_F(SaveFaultTest, CommitUnansweredOnALiveLinkIsSettledWithinTheLimits)
{
    connectThroughProxy();
    db::SessionLimits limits;
    limits.statementTimeoutMs = 1000;
    limits.answerGraceMs = 1000;
    database->setLimits(limits);
    database->applySessionSettings();
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    qint64 waitedMs = -1;
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        proxy->cutNextCommit(LinkProxy::Cut::SwallowAfterCommit);
        QElapsedTimer clock;
        clock.start();
        w.B_Grava->click();
        waitedMs = clock.elapsed();
    });
    EXPECT_EQ(proxy->cuts(), 1);
    // The answer's limit, then a new link and the question to the server.
    EXPECT_GE(waitedMs, limits.answerTimeoutMs());
    EXPECT_LT(waitedMs, limits.answerTimeoutMs() + 8000);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 1);
}

TEST_F(SaveFaultTest, LinkCutAtCommitSavesOnceAndTheBuyerIsNotToldItFailed)
{
    connectThroughProxy();
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        proxy->cutNextCommit(LinkProxy::Cut::AfterCommit);
        w.B_Grava->click();
    });
    EXPECT_EQ(proxy->cuts(), 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 1);
    // The list shows the server's row, read again by its key.
    EXPECT_EQ(q.field(QStringLiteral("id")).asInteger(), 3);
}

TEST_F(SaveFaultTest, CommitOfUnknownFateIsSaidPlainlyAndNeverSavedTwice)
{
    connectThroughProxy();
    db::Query q(database.get());
    openItems(q);
    ItemEditor w;
    w.usa(q);
    QString firstMessage;
    bool waitingAsSent = false, closedWhileDown = true;
    newRow(w, q, [&] {
        q.field(QStringLiteral("id")).setValue(3);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Arruela"));
        proxy->cutNextCommit(LinkProxy::Cut::AfterCommit);
        proxy->refuseNewLinks(true);
        w.B_Grava->click();
        firstMessage = shown.value(0);
        waitingAsSent = w.isVisible() && !q.isEditing() && q.commitInDoubt();
        w.B_Grava->click(); // still no server to ask: nothing is saved
        closedWhileDown = !w.isVisible();
        proxy->refuseNewLinks(false);
        w.B_Grava->click(); // the server tells: recorded; nothing is written again
    });
    EXPECT_TRUE(firstMessage.contains(QStringLiteral("não foi possível saber se ela foi registrada")))
        << firstMessage.toStdString();
    EXPECT_EQ(states.value(0), QString::fromLatin1(db::sqlstate::commitInDoubt));
    EXPECT_TRUE(waitingAsSent);
    EXPECT_FALSE(closedWhileDown);
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(states.value(1), QString::fromLatin1(db::sqlstate::connectionLost));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(q.commitInDoubt());
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(count(QStringLiteral("select count(*) from ts_item where id = 3")), 1);
}
