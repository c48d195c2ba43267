#pragma once

// Shared set-up of the framework tests: the connection "Data_Base" on the
// binary's own database, scripted boxes that fail the test when a box nobody
// expected appears, and the errors that reached the event-loop guard.

#include "Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/updatesql.h"

#include "testdb.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace fwtest {

inline void exec(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql;
    PQclear(r);
}

// Runs `action` once `window` is showing modally; a window the action left
// open is hidden afterwards (closing hides at once) so the test never hangs
// in its event loop.
inline void whenShown(QDialog &window, std::function<void()> action)
{
    QTimer::singleShot(0, &window, [&window, action] {
        EXPECT_TRUE(window.isVisible());
        action();
        if (window.isVisible())
            window.hide();
    });
}

class DbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        exec(c, "create table if not exists tf_item ("
                " id integer primary key, nome varchar(40) not null, preco numeric(12,2),"
                " ativo integer, data date, tipo varchar(1))");
        exec(c, "create table if not exists tf_log (id integer, texto text)");
        exec(c, "create table if not exists tf_filho (id integer primary key,"
                " item_id integer not null references tf_item(id))");
        exec(c, "grant select, insert, update, delete on tf_item, tf_log, tf_filho to korva_user");
        PQfinish(c);
    }

    virtual QString user() const { return {}; }

    void SetUp() override
    {
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo(user())});
        database->open();
        resetData();
        dialogs.onUnexpected = [](const QString &why) { ADD_FAILURE() << why.toStdString(); };
        scope.emplace(&dialogs);
        previousHandler = korva::setExceptionHandler([this](const std::exception_ptr &e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::Error &err) {
                errors << err.message();
            } catch (const std::exception &err) {
                errors << QString::fromUtf8(err.what());
            }
        });
    }

    void TearDown() override
    {
        korva::setExceptionHandler(previousHandler);
        scope.reset();
        EXPECT_TRUE(dialogs.allAnswered()) << dialogs.pending() << " scripted answers left";
        database.reset();
    }

    virtual void resetData()
    {
        db::Database admin(QStringLiteral("tf_admin"));
        admin.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin.open();
        admin.execScript(QStringLiteral("truncate tf_filho, tf_log, tf_item;"
                                        "insert into tf_item values"
                                        " (1, 'Parafuso', 10.50, 1, '2026-01-31', 'A'),"
                                        " (2, 'Porca', 2.25, 0, null, 'B'),"
                                        " (3, 'Arruela', 1.00, 1, '2024-02-29', 'A');"
                                        "insert into tf_filho values (1, 3)"));
    }

    long long count(const QString &sql)
    {
        db::Query q(database.get());
        q.setSql(sql);
        q.open();
        return q.field(0).asInteger();
    }

    // The list's query: cached updates written through an update object.
    void openItems(db::Query &q, const QString &order = QStringLiteral("order by id"))
    {
        q.setSql(QStringLiteral("select id, nome, preco, ativo, data, tipo from tf_item\n") +
                 order);
        upd.modifySql =
            QStringLiteral("update tf_item set nome = :nome, preco = :preco, ativo = :ativo,"
                           " data = :data, tipo = :tipo where id = :OLD_id");
        upd.insertSql = QStringLiteral("insert into tf_item (id, nome, preco, ativo, data, tipo)"
                                       " values (:id, :nome, :preco, :ativo, :data, :tipo)");
        upd.deleteSql = QStringLiteral("delete from tf_item where id = :OLD_id");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }

    std::unique_ptr<db::Database> database;
    db::UpdateSql upd;
    korva::ScriptedDialogs dialogs;
    std::optional<korva::ScopedDialogProvider> scope;
    korva::ExceptionHandler previousHandler;
    QStringList errors;
};

} // namespace fwtest
