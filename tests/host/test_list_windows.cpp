// Every list window of the module, reached the way a buyer reaches it: the
// library loaded by the host, DBSync, the export that opens the window; then
// the list's own buttons. This binary links nothing of the module, so what
// the buttons reach is what the loaded library set up, nothing a test wired.
// One test per list window.

#include "module_session.h"

#include "testdb.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using hosttest::Module;
using hosttest::load;
using hosttest::closeList;
using hosttest::startSession;
using hosttest::topLevel;

// What a modal window looked like while it was up, and how it was left.
struct Modal
{
    QString className;
    QString objectName;
    QString title;
    QString documentTitle;
    QStringList texts;
};

// Arms a look at the next modal window; `close` leaves it as a user would.
void whenModal(Modal &seen, std::function<void(QWidget &)> close)
{
    QTimer::singleShot(0, [&seen, close] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal window came up";
            return;
        }
        seen.className = QString::fromLatin1(w->metaObject()->className());
        seen.objectName = w->objectName();
        seen.title = w->windowTitle();
        if (w->property("executed").isValid()) {
            // A preview: wait until the report is laid out, then read its first page.
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->property("executed").toBool(); }, 10000));
            seen.documentTitle = w->property("documentTitle").toString();
            QMetaObject::invokeMethod(w, "pageTexts", Qt::DirectConnection,
                                      Q_RETURN_ARG(QStringList, seen.texts), Q_ARG(int, 0));
        }
        close(*w);
    });
}

class ListWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = load();
        ASSERT_NE(module.handle, nullptr) << dlerror();
        startSession(module, host, 1);
    }
    void TearDown() override { closeList(module, host); }

    Module module;
    PGconn *host = nullptr;
};

TEST_F(ListWindow, CompraDeSuprimentosFilterAndPrintReachTheirWindows)
{
    module.open(0, 0);
    QWidget *window = topLevel(QStringLiteral("F_CotacaoCompra"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());

    // Filtro: the filter dialog of the list, left with Cancela.
    auto *filtro = window->findChild<QPushButton *>(QStringLiteral("B_Filtro"));
    ASSERT_NE(filtro, nullptr);
    ASSERT_TRUE(filtro->isEnabled());
    Modal dialog;
    whenModal(dialog, [](QWidget &w) {
        if (auto *cancela = w.findChild<QPushButton *>(QStringLiteral("B_Cancela")))
            cancela->click();
        else
            w.close();
    });
    filtro->click();
    EXPECT_EQ(dialog.className, "TF_FiltroGlobal");
    EXPECT_EQ(dialog.title, "Filtro");

    // Ctrl+F does the same.
    Modal pelaTecla;
    whenModal(pelaTecla, [](QWidget &w) { w.close(); });
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pelaTecla.className, "TF_FiltroGlobal");

    // The list's print: the listing of its grid in the preview, titled once.
    Modal preview;
    whenModal(preview, [](QWidget &w) { w.close(); });
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "B_PrintClick", Qt::DirectConnection));
    EXPECT_EQ(preview.className, "TF_Preview");
    EXPECT_EQ(preview.documentTitle, "Listagem Compra de Suprimentos");
    EXPECT_TRUE(preview.texts.contains("Listagem Compra de Suprimentos"))
        << preview.texts.join('|').toStdString();
    for (const char *column : {"Processo", "Descrição", "Cotações"})
        EXPECT_TRUE(preview.texts.contains(QString::fromUtf8(column))) << column;
}

// The demo world's first view (company 1, "Pendente", the last 30 days)
// shows what the list can tell: several processes, each colour of
// "Cotações", a process under contract.
TEST_F(ListWindow, CompraDeSuprimentosDemoOpensOnAListThatShowsItsColours)
{
    module.open(0, 0);
    QWidget *window = topLevel(QStringLiteral("F_CotacaoCompra"));
    ASSERT_NE(window, nullptr);
    auto *view = window->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *m = view->model();
    EXPECT_GE(m->rowCount(), 5);
    int cotacoes = -1, contrato = -1, situacao = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        if (t == QStringLiteral("Cotações"))
            cotacoes = c;
        else if (t == QStringLiteral("Contrato"))
            contrato = c;
        else if (t == QStringLiteral("Situação"))
            situacao = c;
    }
    ASSERT_GE(cotacoes, 0);
    ASSERT_GE(contrato, 0);
    ASSERT_GE(situacao, 0);
    QSet<QRgb> cores;
    int sobContrato = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        EXPECT_EQ(m->index(r, situacao).data().toString(), QStringLiteral("Pendente"));
        cores << m->index(r, cotacoes).data(Qt::ForegroundRole).value<QBrush>().color().rgb();
        const QString texto = m->index(r, cotacoes).data().toString();
        if (m->index(r, contrato).data(Qt::CheckStateRole).toInt() == Qt::Checked &&
            !texto.endsWith(QStringLiteral("/0")))
            ++sobContrato;
    }
    EXPECT_TRUE(cores.contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(cores.contains(QColor(0, 140, 0).rgb()));
    EXPECT_TRUE(cores.contains(QColor(215, 165, 0).rgb()));
    EXPECT_GE(sobContrato, 1) << "a process whose items all come from a contract";
}

} // namespace
