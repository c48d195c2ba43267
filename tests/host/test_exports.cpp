// The module as the host sees it: a library loaded at run time, three C
// exports, a connection handed over with parameter rows beside it.

#include "module_loader.h"

#include "testdb.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>


namespace {

using hosttest::Module;
using hosttest::load;
using hosttest::topLevel;

long long scalar(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    long long v = PQntuples(r) > 0 ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return v;
}

TEST(ModuleLibrary, LoadSyncOpenAndExitAsTheHostDoes)
{
    Module m = load();
    ASSERT_NE(m.handle, nullptr) << dlerror();
    ASSERT_TRUE(m.dbSync && m.open && m.libExit);
    // Loading created the shared windows, hidden.
    for (const char *name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                             "F_PesquisaGlobal5Report", "F_Erro"}) {
        QWidget *w = topLevel(QString::fromUtf8(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
    }

    PGconn *host = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    PQclear(PQexec(host, "select pkg_korva.set_empresa(1)"));
    PQclear(PQexec(host, "insert into korva.korva_session (name, c_value, n_value) values"
                         " ('*BDE*USER NAME', 'ana_souza', 1), ('*BDE*LANGUAGE', '3', 2)"));

    m.dbSync(0, host, 0);
    EXPECT_EQ(scalar(host, "select count(*) from korva.korva_session"), 0);

    // Non-modal: no clock check, the window lives on its own, in English.
    m.open(0, 0);
    QWidget *window = topLevel(QStringLiteral("F_CotacaoCompra"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Supplies Purchasing"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevel(QStringLiteral("F_CotacaoCompra")), nullptr);

    m.libExit();
    EXPECT_EQ(topLevel(QStringLiteral("F_PesquisaGlobal")), nullptr);
    EXPECT_EQ(topLevel(QStringLiteral("F_Erro")), nullptr);
    // The host's connection is the host's: still open after the module let go.
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(scalar(host, "select 1"), 1);
    PQfinish(host);
}

TEST(ModuleLibrary, MissingOrBadLanguageFallsBackToPortuguese)
{
    Module m = load();
    ASSERT_NE(m.handle, nullptr) << dlerror();
    PGconn *host = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    PQclear(PQexec(host, "insert into korva.korva_session (name, c_value, n_value) values"
                         " ('*BDE*LANGUAGE', 'xx', 1)"));
    m.dbSync(0, host, 0);
    m.open(0, 0);
    QWidget *window = topLevel(QStringLiteral("F_CotacaoCompra"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compra de Suprimentos"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m.libExit();
    PQfinish(host);
}

TEST(ModuleLibrary, AnOpeningThatFailsLeavesNoWindowBehind)
{
    Module m = load();
    ASSERT_NE(m.handle, nullptr) << dlerror();
    PGconn *host = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    m.dbSync(0, host, 0);
    // The host leaves its session in a failed transaction: every statement of
    // the module fails, reading the server's clock first.
    PQclear(PQexec(host, "begin"));
    PQclear(PQexec(host, "select 1 / 0"));
    for (std::uint8_t modal : {std::uint8_t(0), std::uint8_t(1)}) {
        bool raised = false;
        try {
            m.open(0, modal);
        } catch (const std::exception &) {
            raised = true; // the exports let errors reach the host
        }
        EXPECT_TRUE(raised) << int(modal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(topLevel(QStringLiteral("F_CotacaoCompra")), nullptr) << int(modal);
    }
    PQclear(PQexec(host, "rollback"));
    m.libExit();
    PQfinish(host);
}

} // namespace
