/*
 * Sets up the database side of the framework tests in three steps. SetUpTestSuite creates the
 * three tables once per suite through a raw libpq connection. SetUp runs the base window set-up
 * and then resetData, so every test starts from the same three items. openItems opens a query in
 * cached-update mode that writes through the fixture's single upd member, so each call in a test
 * overwrites the same update SQL. Any query given to openItems holds a pointer to upd and must not
 * outlive the fixture.
 */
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
#include "windowtest.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include "modal.h"

#include <memory>
#include <optional>

namespace fwtest {

using korva::test::exec;
using korva::test::whenShown;

class DbTest : public korva::test::WindowTest
{
protected:
    static void SetUpTestSuite()
    {
        // The "if not exists" clauses let the suite run again on a database that already has the
        // tables; tf_filho's foreign key to tf_item is what later makes deleting item 3 fail.
        PGconn *c = korva::test::TestDatabase::instance().connect();
        exec(c, "create table if not exists tf_item ("
                " id integer primary key, nome varchar(40) not null, preco numeric(12,2),"
                " ativo integer, data date, tipo varchar(1))");
        exec(c, "create table if not exists tf_log (id integer, texto text)");
        exec(c, "create table if not exists tf_filho (id integer primary key,"
                " item_id integer not null references tf_item(id))");
        exec(c, "grant select, insert, update, delete on tf_item, tf_log, tf_filho to korva_user");
        // This connection is only for creating tables and is closed here; the tests use the
        // fixture's own database object.
        PQfinish(c);
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        // Runs after the base set-up, so the data reset is the last step before each test body.
        resetData();
    }

    // Virtual so a derived fixture can seed other rows. It uses its own connection named tf_admin,
    // apart from the test's database. Item 3 is the one referenced by tf_filho, item 2 has ativo 0
    // and a null date, and the other two dates differ in year.
    virtual void resetData()
    {
        db::Database admin(QStringLiteral("tf_admin"));
        admin.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin.open();
        // All three tables are truncated in one statement, so the foreign key from tf_filho to
        // tf_item does not block emptying tf_item.
        admin.execScript(QStringLiteral("truncate tf_filho, tf_log, tf_item;"
                                        "insert into tf_item values"
                                        " (1, 'Parafuso', 10.50, 1, '2026-01-31', 'A'),"
                                        " (2, 'Porca', 2.25, 0, null, 'B'),"
                                        " (3, 'Arruela', 1.00, 1, '2024-02-29', 'A');"
                                        "insert into tf_filho values (1, 3)"));
    }

    // The list's query: cached updates written through an update object.
    void openItems(db::Query &q, const QString &order = QStringLiteral("order by id"))
    {
        // The order clause goes after a newline; the default sorts by id, so row 0 is item 1, row
        // 1 is item 2 and row 2 is item 3.
        q.setSql(QStringLiteral("select id, nome, preco, ativo, data, tipo from tf_item\n") +
                 order);
        // Modify and delete bind :OLD_id, the id as it was read, so a row whose id was edited is
        // still found by its stored id.
        upd.modifySql =
            QStringLiteral("update tf_item set nome = :nome, preco = :preco, ativo = :ativo,"
                           " data = :data, tipo = :tipo where id = :OLD_id");
        upd.insertSql = QStringLiteral("insert into tf_item (id, nome, preco, ativo, data, tipo)"
                                       " values (:id, :nome, :preco, :ativo, :data, :tipo)");
        upd.deleteSql = QStringLiteral("delete from tf_item where id = :OLD_id");
        // Cached updates keep changes in the query until they are saved; the tests check this
        // through updatesPending().
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }

    // Shared by every query opened with openItems in a test; queries keep its address, so it must
    // live as long as they do.
    db::UpdateSql upd;
};

} // namespace fwtest
