#pragma once

// Set-up of the search and filter tests: the connection "Data_Base" on the
// binary's own database with a small table of people, scripted boxes that fail
// the test when a box nobody expected appears, and the errors that reached the
// event-loop guard.

#include "Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include "testdb.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace sftest {

inline void exec(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql;
    PQclear(r);
}

// Runs `action` once the modal dialog is showing; a dialog the action left
// open is hidden afterwards so the test never hangs in its event loop.
inline void whenShown(std::function<void(QDialog &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no modal dialog showing";
            return;
        }
        action(*d);
        if (d->isVisible())
            d->hide();
    });
}

class DbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        exec(c, "create table if not exists sf_pessoa ("
                " codigo integer primary key, nome varchar(60), data date,"
                " valor numeric(15,2), ativo integer)");
        exec(c, "delete from sf_pessoa");
        exec(c, "insert into sf_pessoa values"
                " (1, 'ANA', '2024-01-31', 10.00, 1),"
                " (2, 'BRUNO', '2024-02-01', 20.50, 1),"
                " (3, 'CARLA', '2024-02-15', 30.00, 0),"
                " (4, 'D''AVILA', '2024-02-29', 40.00, 1),"
                " (5, 'EDUARDO', '2024-03-01', 50.00, 0),"
                " (6, 'ANABELA', NULL, NULL, 1)");
        exec(c, "grant select on sf_pessoa to public");
        PQfinish(c);
    }

    void SetUp() override
    {
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database->open();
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
        EXPECT_TRUE(dialogs.allAnswered())
            << dialogs.pending() << " box(es) expected but not asked";
        korva::setExceptionHandler(previousHandler);
        scope.reset();
        database.reset();
    }

    long long count(const QString &sql, const std::vector<QVariant> &values = {})
    {
        db::ResultPtr r = database->exec(sql, values);
        return QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    }

    std::unique_ptr<db::Database> database;
    korva::ScriptedDialogs dialogs;
    std::optional<korva::ScopedDialogProvider> scope;
    korva::ExceptionHandler previousHandler;
    QStringList errors;
};

} // namespace sftest
