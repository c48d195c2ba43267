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
#include "windowtest.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace sftest {

using korva::test::exec;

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

class DbTest : public korva::test::WindowTest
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

};

} // namespace sftest
