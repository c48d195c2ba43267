// The request list reached as the host reaches it: the module loaded at run
// time, the connection handed over with DBSync, the list opened through its
// export, and its filter and print buttons pressed.

#include "host/exports.h"

#include "testdb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include "modal.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>

namespace {

using korva::test::whenModalShown;
using korva::test::whenShown;

QWidget *topLevel(const QString &name)
{
    // Only visible windows count, so one closed but not yet deleted is not found; the first match
    // is returned, otherwise null.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Reads the display text of each row from the grid's model, i.e. what the user sees rather than
// what the database holds.
QStringList coluna(QTableView *grid, int column)
{
    QStringList valores;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        valores << grid->model()->index(r, column).data().toString();
    return valores;
}

// The module loaded and synchronised as korva-erp does, the request list
// opened through its export.
struct Modulo
{
    // abre fills these in order, and the destructor checks each for null, so an assertion failing
    // halfway releases only what was set.
    void *handle = nullptr;
    LibExitFn libExit = nullptr;
    PGconn *host = nullptr;
    QWidget *janela = nullptr;
    QTableView *grid = nullptr;

    void abre(const char *idioma = "1")
    {
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here; RTLD_LOCAL
        // keeps the module's symbols out of the global namespace.
        handle = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        auto abreLista = reinterpret_cast<Ex_F_SolicitacaoCompraFn>(dlsym(handle, "Ex_F_SolicitacaoCompra"));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
        // ASSERT in a void method only returns from abre; callers wrap it in
        // ASSERT_NO_FATAL_FAILURE so the test stops too.
        ASSERT_TRUE(dbSync && abreLista && libExit);
        // The company and two session rows, the user name and the language code bound as $1, are
        // written before the connection is handed over.
        host = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
        PQclear(PQexec(host, "select pkg_korva.set_empresa(1)"));
        const char *valores[] = {idioma};
        PQclear(PQexecParams(host, "insert into korva.korva_session (name, c_value, n_value) values"
                                   " ('*BDE*USER NAME', 'ana_souza', 1), ('*BDE*LANGUAGE', $1, 2)",
                             1, nullptr, valores, nullptr, nullptr, 0));
        // DBSync must come first so the list opened next runs on the handed-over connection.
        dbSync(0, host, 0);
        abreLista(0, 0);
        // The window is found by object name among visible top-level widgets, not through a return
        // value of the export.
        janela = topLevel(QStringLiteral("F_Solicitacao_Compra2_Novo"));
        ASSERT_NE(janela, nullptr);
        grid = janela->findChild<QTableView *>();
        ASSERT_NE(grid, nullptr);
    }

    int coluna(const QString &titulo) const
    {
        // Matching by header title keeps the tests free of column order; -1 when no header
        // matches.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    }

    ~Modulo()
    {
        // The window is closed and its deferred deletion flushed before LibExit, and the
        // connection is finished only after the module has been told to exit.
        if (janela) {
            janela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (libExit)
            libExit();
        if (host)
            PQfinish(host);
    }
};

// Runs first: the first load of the module is the host's real road.
TEST(HostSolicitacoes, TheFilterButtonKeepsTheRequestsOfTheCriterion)
{
    Modulo m;
    ASSERT_NO_FATAL_FAILURE(m.abre());
    // Located by title; an absent column would make every later index meaningless, hence the
    // assertion.
    const int colunaMaterial = m.coluna(QStringLiteral("Código"));
    ASSERT_GE(colunaMaterial, 0);
    bool filtroAbriu = false;
    // The handler ignores any modal that is not the filter dialog, types the where clause and
    // presses OK, so the dialog is answered inside the click below.
    auto filtro = whenModalShown([&](QWidget *w) {
        if (!w || w->objectName() != QStringLiteral("F_FiltroGlobal"))
            return;
        filtroAbriu = true;
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("B_OK"));
        ASSERT_TRUE(memo && ok);
        // A clause matching material 1001 only; the grid is then checked row by row against it.
        memo->setPlainText(QStringLiteral(" \"codigo_material\" = 1001"));
        ok->click();
    });
    m.janela->findChild<QPushButton *>(QStringLiteral("B_Filtro"))->click();
    *filtro = false;
    ASSERT_TRUE(filtroAbriu) << "B_Filtro opened no filter dialog in the loaded module";
    const QStringList materiais = coluna(m.grid, colunaMaterial);
    EXPECT_FALSE(materiais.isEmpty());
    // The count of "1001" equals the size only when every row shows that code; together with the
    // non-empty check this rules out an empty or unfiltered grid.
    EXPECT_EQ(materiais.count(QStringLiteral("1001")), materiais.size()) << materiais.join(u',').toStdString();
}

TEST(HostSolicitacoes, TheHostOpensTheRequestListAndPrintsIt)
{
    Modulo m;
    // With "3" stored as the session language the titles below are expected in English.
    ASSERT_NO_FATAL_FAILURE(m.abre("3"));
    // In the user's language (English here).
    EXPECT_EQ(m.janela->windowTitle(), QStringLiteral("Purchase Request"));
    EXPECT_GE(m.coluna(QStringLiteral("Request No.")), 0);
    // The demo's company 1 requests awaiting approval, approved or in purchase.
    EXPECT_GT(m.grid->model()->rowCount(), 5);

    // Print: the listing of what the grid shows, in the preview.
    QString previa;
    // Records the object name of whatever modal the print button shows; the preview is expected.
    auto impressao = whenModalShown([&](QWidget *w) {
        if (w)
            previa = w->objectName();
    });
    m.janela->findChild<QPushButton *>(QStringLiteral("B_Print"))->click();
    *impressao = false;
    EXPECT_EQ(previa, QStringLiteral("F_Preview"));

    // After closing and flushing deferred deletes no such window may remain; janela is cleared so
    // the destructor does not close it a second time.
    m.janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevel(QStringLiteral("F_Solicitacao_Compra2_Novo")), nullptr);
    m.janela = nullptr;
}

} // namespace
