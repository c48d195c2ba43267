#pragma once

// What the tests that drive the loaded module share: a buyer's session handed
// over as the host hands it, the list window it opens, the list's rows found
// by their process, and the module's modal windows waited for as they come up.

#include "module_loader.h"

#include "testdb.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace hosttest {

// Hands the module a session of `user` in `language` (0 Portuguese, 1
// Spanish, 2 English) over a new connection of that user, as the host does:
// the company, the user and the language in korva_session, then DBSync.
inline void startSession(Module &module, PGconn *&host, int language,
                         const QString &user = QStringLiteral("ana_souza"))
{
    host = korva::test::TestDatabase::instance().connect(user);
    PQclear(PQexec(host, "select pkg_korva.set_empresa(1)"));
    const QByteArray sql = "insert into korva.korva_session (name, c_value, n_value) values"
                           " ('*BDE*USER NAME', '" + user.toUtf8() + "', 1), ('*BDE*LANGUAGE', '" +
                           QByteArray::number(language) + "', 2)";
    PQclear(PQexec(host, sql.constData()));
    module.dbSync(0, host, 0);
}

// The session, then "Compra de Suprimentos" through the export. Answers the
// list window, or null (the test has failed).
inline QWidget *openList(Module &module, PGconn *&host, int language,
                         const QString &user = QStringLiteral("ana_souza"))
{
    startSession(module, host, language, user);
    module.open(0, 0);
    QWidget *lista = topLevel(QStringLiteral("F_CotacaoCompra"));
    EXPECT_NE(lista, nullptr) << "the list window did not open";
    return lista;
}

// The host's side of leaving: the list closed, the module told, the connection ended.
inline void closeList(Module &module, PGconn *&host)
{
    if (QWidget *w = topLevel(QStringLiteral("F_CotacaoCompra")))
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (module.libExit)
        module.libExit();
    if (host)
        PQfinish(host);
    host = nullptr;
}

// The list's row of a process ("2026/15"), whatever the language of the titles; or -1.
inline int rowOfProcess(const QTableView &view, const QString &process)
{
    const QAbstractItemModel *m = view.model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == process)
                return r;
    return -1;
}

// The list's column with this title, or -1.
inline int columnTitled(const QTableView &view, const QString &title)
{
    const QAbstractItemModel *m = view.model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

inline bool named(const QWidget &w, const char *name) { return w.objectName() == QLatin1String(name); }

// Runs `action` on the next modal window `accepts` takes, once it is done
// loading (the wait cover lets timers run), its event loop running. An error
// window that comes up instead fails the test with its text and is closed;
// a window that never comes up within `timeoutMs` fails it too.
inline void whenModal(std::function<bool(QWidget &)> accepts, std::function<void(QWidget &)> action,
                      int timeoutMs = 30000)
{
    auto *wait = new QTimer;
    auto start = std::make_shared<QElapsedTimer>();
    start->start();
    QObject::connect(wait, &QTimer::timeout, [wait, start, accepts, action, timeoutMs] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && named(*w, "F_Erro")) {
            QStringList texts;
            for (QLabel *l : w->findChildren<QLabel *>())
                texts << l->text();
            ADD_FAILURE() << "error window: " << texts.join(u'|').toStdString();
            static_cast<QDialog *>(w)->reject();
            return;
        }
        const bool loading = w && w->findChild<QWidget *>(QStringLiteral("F_Loading"));
        if (w && !loading && accepts(*w)) {
            wait->stop();
            wait->deleteLater();
            action(*w);
        } else if (start->elapsed() > timeoutMs) {
            wait->stop();
            wait->deleteLater();
            ADD_FAILURE() << "the modal window never came up";
            if (w)
                w->close();
        }
    });
    wait->start(20);
}

// The same for the dialog with this object name.
inline void whenDialog(const QString &name, std::function<void(QDialog &)> action)
{
    whenModal([name](QWidget &w) { return w.objectName() == name && qobject_cast<QDialog *>(&w); },
              [action](QWidget &w) { action(static_cast<QDialog &>(w)); });
}

// A test of the module as a buyer reaches it, in the language of its
// parameter: abre() loads the module and opens the list, which stays with
// its table and the host's connection until the test ends.
class ModuleListTest : public ::testing::TestWithParam<int>
{
protected:
    void abre(int idioma)
    {
        module = load();
        ASSERT_NE(module.handle, nullptr) << dlerror();
        lista = openList(module, host, idioma);
        ASSERT_NE(lista, nullptr);
        view = lista->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override { closeList(module, host); }

    static QPushButton *botao(QWidget *w, const char *nome)
    {
        return w->findChild<QPushButton *>(QLatin1String(nome));
    }

    Module module;
    PGconn *host = nullptr;
    QWidget *lista = nullptr;
    QTableView *view = nullptr;
};

} // namespace hosttest
