// The module's session as the host hands it over: loaded at run time,
// synchronised with DBSync on the host's connection, which the module
// prepares (timeouts, ISO dates) and, when that connection is lost, resets
// and prepares again as the host had left it (company, program).

#include "host/exports.h"

#include "testdb.h"

#include <QApplication>
#include <QPointer>
#include <QTableView>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

QString text(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QStringLiteral("<none>");
    PQclear(r);
    return v;
}

void dropWindows()
{
    // Deleting one may delete others (its detail window is its child).
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_CotacaoCompra")
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

QWidget *window()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_CotacaoCompra" && w->isVisible())
            return w;
    return nullptr;
}

int listRows(QWidget *window)
{
    auto *grid = window->findChild<QWidget *>(QStringLiteral("DTVMaintable"));
    auto *view = grid ? grid->findChild<QTableView *>() : nullptr;
    return view && view->model() ? view->model()->rowCount() : -1;
}

TEST(ModuleSession, HostConnectionIsPreparedAndComesBackPreparedAfterALoss)
{
    void *lib = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<Ex_F_CotacaoCompraFn>(dlsym(lib, "Ex_F_CotacaoCompra"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);

    // The host's session, prepared its own way: a company, the program, and
    // a date style under which 31/12 would be misread.
    PGconn *host = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    PQclear(PQexec(host, "set datestyle = 'SQL, MDY'"));
    PQclear(PQexec(host, "select pkg_korva.set_empresa(1)"));
    PQclear(PQexec(host, "select pkg_korva.set_programa(7131)"));
    dbSync(0, host, 0);
    EXPECT_EQ(text(host, "select current_setting('lock_timeout')"), QStringLiteral("5s"));
    EXPECT_EQ(text(host, "select current_setting('statement_timeout')"), QStringLiteral("30s"));
    EXPECT_EQ(text(host, "select current_setting('DateStyle')"), QStringLiteral("ISO, DMY"));

    // The list of processes is open, filtered by purchase state through a
    // value list kept in a per-session table.
    open(0, 0);
    QPointer<QWidget> list = window();
    ASSERT_TRUE(list);
    const int rows = listRows(list);
    ASSERT_GT(rows, 0) << "the demo data has no pending process";

    // The host's server session dies; the module's next action meets the loss.
    const int pid = PQbackendPID(host);
    korva::test::adminExec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    QThread::msleep(300);
    try {
        open(0, 0);
    } catch (...) {
        // the opening stopped, telling what happened
    }
    // The open list was read again on the new session, with its value list.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listRows(list), rows);
    dropWindows();
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_NE(PQbackendPID(host), pid);
    EXPECT_EQ(text(host, "select pkg_korva.get_empresa()::text"), QStringLiteral("1"));
    EXPECT_EQ(text(host, "select pkg_korva.get_programa()::text"), QStringLiteral("7131"));
    EXPECT_EQ(text(host, "select current_setting('lock_timeout')"), QStringLiteral("5s"));
    EXPECT_EQ(text(host, "select current_setting('DateStyle')"), QStringLiteral("ISO, DMY"));

    // And the window opens on it.
    open(0, 0);
    QWidget *again = window();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    dropWindows();
    libExit();
    PQfinish(host);
}

} // namespace
