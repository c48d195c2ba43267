// The preview window over a three-page report, and the print window's guarded buttons.
#include "report/Hooks.h"
#include "report/NumEdit.h"
#include "report/TF_Preview.h"
#include "report/TF_Print_Form.h"

#include "session/exceptions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Three bands each taller than what is left of a page: three pages, "A", "B", "C".
struct ThreePages
{
    // Each of the three 900-high bands overflows what is left of a page, so rendering gives each
    // its own page; the page footer's SysData prints the "n de 3" text.
    Report report;
    // Counts beforePrint calls, which tells a test how many times the report was laid out.
    int renders = 0;
    ThreePages()
    {
        report.title = QStringLiteral("Três páginas");
        report.band(BandType::Title).height = 900;
        report.band(BandType::Title).addLabel(QStringLiteral("a"), QStringLiteral("Página A"), QRectF(0, 0, 300, 40));
        report.band(BandType::Detail).height = 900;
        report.band(BandType::Detail).addLabel(QStringLiteral("b"), QStringLiteral("Página B"), QRectF(0, 0, 300, 40));
        report.band(BandType::Summary).height = 900;
        report.band(BandType::Summary).addLabel(QStringLiteral("c"), QStringLiteral("Página C"), QRectF(0, 0, 300, 40));
        auto &n = report.band(BandType::PageFooter).add<SysData>(QStringLiteral("n"), QRectF(0, 0, 300, 16));
        n.kind = SysDataKind::PageNumberOfCount;
        // The hook captures this, so a ThreePages must stay where it is for as long as its report
        // can be rendered.
        report.beforePrint = [this](Report &) { ++renders; };
    }
};

// Closes the window when a check inside its modal loop stops early.
struct CloseOnExit
{
    // Not owned; the destructor only closes it.
    QWidget *window;
    // Closing ends the modal loop, so Execute returns even when an ASSERT leaves the timer lambda
    // early.
    ~CloseOnExit() { window->close(); }
};

// Sends one press and release of k to w, with an optional modifier.
void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(w, k, m);
}

// The preview runs a modal loop inside Execute, so every check runs from a zero-delay timer that
// fires inside that loop and must close the window itself to let Execute return.
TEST(Preview, PagesScrollThenTurnAndJumpToTheEnds)
{
    ThreePages pages;
    TF_Preview p;
    EXPECT_EQ(p.windowTitle(), "Visualização");
    // The zoom box offers nine choices; indices 0, 1 and 5 are picked below.
    EXPECT_EQ(p.AdrockComboBox1->count(), 9);
    // Building the window lays nothing out; that waits for Execute.
    EXPECT_EQ(pages.renders, 0);
    bool ran = false;
    QTimer::singleShot(0, &p, [&] {
        CloseOnExit closer{&p};
        ran = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &p);
        // Executed turns true once the report is laid out; this waits up to five seconds for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.Executed; }, 5000)) << "laid out when the page box took the focus";
        PageViewer *v = p.ppViewer1;
        QScrollBar *bar = v->verticalScrollBar();
        EXPECT_EQ(v->pageCount(), 3);
        EXPECT_EQ(v->currentPage(), 1);
        EXPECT_EQ(p.L_Status->text(), "Página 1 de 3");
        EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
        // A positive maximum means a page at page width is taller than the viewport, which the
        // PgDn loop below needs.
        ASSERT_GT(bar->maximum(), 0) << "at page width a page is taller than the window";

        // PgDn scrolls down page 1 and, at its bottom, shows page 2 from its top.
        int presses = 0;
        // The cap of 500 presses ends the loop even if paging never turned the page.
        while (v->currentPage() == 1 && presses < 500) {
            key(p.NumEdit1, Qt::Key_PageDown);
            ++presses;
        }
        EXPECT_GT(presses, 1);
        EXPECT_EQ(v->currentPage(), 2);
        // Turning forward puts the scroll bar back at the top of the new page.
        EXPECT_EQ(bar->value(), bar->minimum());
        EXPECT_EQ(p.NumEdit1->value(), db::Decimal(2));
        EXPECT_EQ(p.L_Status->text(), "Página 2 de 3");

        key(p.NumEdit1, Qt::Key_Down);
        // From the top, Down scrolls by exactly one single step.
        EXPECT_EQ(bar->value(), bar->singleStep());
        key(p.NumEdit1, Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        key(p.NumEdit1, Qt::Key_Home);
        EXPECT_EQ(bar->value(), bar->minimum());
        // Home and End move within the page and never turn it.
        EXPECT_EQ(v->currentPage(), 2);

        // PgUp at the top goes back and shows the previous page's bottom.
        key(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v->currentPage(), 1);
        // Turning back lands at the bottom of the previous page, the mirror of PgDn.
        EXPECT_EQ(bar->value(), bar->maximum());

        // Ctrl+End and Ctrl+Home jump to the last and the first page.
        key(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v->currentPage(), 3);
        EXPECT_EQ(p.NumEdit1->text(), "3");
        key(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v->currentPage(), 1);

        // A page typed in the box, confirmed with Enter.
        p.NumEdit1->selectAll();
        // selectAll first, so the typed digit replaces the number instead of being appended to it.
        QTest::keyClicks(p.NumEdit1, QStringLiteral("3"));
        key(p.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(v->currentPage(), 3);
        p.NumEdit1->selectAll();
        // Nine is past the three pages; the viewer keeps the last one.
        QTest::keyClicks(p.NumEdit1, QStringLiteral("9"));
        key(p.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(v->currentPage(), 3) << "beyond the last page stays on the last";

        // Whole page: nothing to scroll, PgDn turns the page at once; the focus
        // returns to the page box, and the report is not laid out again.
        key(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        // Emitting activated acts as a user's pick in the zoom box; index 1 is whole page.
        emit p.AdrockComboBox1->activated(1);
        // Lets queued work, such as the focus moving back to the page box, run before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(v->zoomMode(), PageViewer::ZoomMode::WholePage);
        // At whole page the bar has no range, so the next PgDn turns the page at once.
        EXPECT_EQ(bar->maximum(), 0);
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        key(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(v->currentPage(), 2);
        emit p.AdrockComboBox1->activated(5);
        // Index 5 gives half scale.
        EXPECT_DOUBLE_EQ(v->scale(), 0.5);
        emit p.AdrockComboBox1->activated(0);
        // Three zoom changes still leave a single render: zoom works on the document already laid
        // out.
        EXPECT_EQ(pages.renders, 1);

        // A screenshot to look at by hand; nothing checks it.
        p.grab().save(QStringLiteral("/tmp/korva_preview.png"));
        // Escape closes the preview and ends Execute's loop.
        key(p.NumEdit1, Qt::Key_Escape);
    });
    p.Execute(pages.report);
    // Proves the timer fired inside the modal loop, not after it.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(p.isVisible());
    // The document outlives the hidden window, so its pages can still be read.
    EXPECT_EQ(p.document().pageCount(), 3);
    EXPECT_TRUE(p.document().pageTexts(2).contains(QStringLiteral("Página C")));
    // Index 2 is the third page; its footer shows the page number of the count.
    EXPECT_TRUE(p.document().pageTexts(2).contains(QStringLiteral("3 de 3")));
}

TEST(Preview, ToolbarButtonsTurnPages)
{
    ThreePages pages;
    TF_Preview p;
    QTimer::singleShot(0, &p, [&] {
        CloseOnExit closer{&p};
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.Executed; }, 5000));
        // B_Ultima goes to page 3; B_Anterior then goes back one.
        p.B_Ultima->click();
        EXPECT_EQ(p.ppViewer1->currentPage(), 3);
        p.B_Anterior->click();
        EXPECT_EQ(p.ppViewer1->currentPage(), 2);
        p.B_Primeira->click();
        // B_Anterior on page 1 stays on page 1.
        p.B_Anterior->click();
        EXPECT_EQ(p.ppViewer1->currentPage(), 1);
        p.B_Proxima->click();
        EXPECT_EQ(p.NumEdit1->value(), db::Decimal(2));
        // B_Sair closes the window, so Execute returns.
        p.B_Sair->click();
    });
    p.Execute(pages.report);
    EXPECT_FALSE(p.isVisible());
}

// ---- print window ---------------------------------------------------------------------

struct PrintFormFixture : ::testing::Test
{
    // The three widgets below are children of the form's content area, so the form owns and
    // deletes them.
    TF_Print_Form form;
    QLineEdit *edit = new QLineEdit(form.Conteudo());
    QLineEdit *edit2 = new QLineEdit(form.Conteudo());
    // Two rows by three columns, used by the Enter test for the wrap from the last column.
    QTableWidget *grid = new QTableWidget(2, 3, form.Conteudo());
    // Every exception the form reports, in order.
    std::vector<std::exception_ptr> shown;
    // The handler in place before SetUp, put back in TearDown so later tests keep it.
    korva::ExceptionHandler previous;

    void SetUp() override
    {
        auto *l = new QVBoxLayout(form.Conteudo());
        l->addWidget(edit);
        l->addWidget(edit2);
        l->addWidget(grid);
        // setExceptionHandler returns the handler it replaces, which is kept in previous.
        previous = korva::setExceptionHandler([this](const std::exception_ptr &e) { shown.push_back(e); });
        form.show();
        form.activateWindow();
        // The focus and key tests need the form to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { korva::setExceptionHandler(previous); }
};

// The print right comes from the host through the permission hook, asked
// for the window's own name; without an answer printing stays allowed.
TEST(PrintForm, TheButtonsFollowTheHostsPrintRight)
{
    const struct
    {
        const char *name;
        // An empty hook means none is installed.
        report::PermissionHook hook;
        bool enabled;
    } cases[] = {
        {"allowed", [](const QString &, const QString &) { return true; }, true},
        {"refused", [](const QString &, const QString &) { return false; }, false},
        {"no hook", {}, true},
        {"failing hook", [](const QString &, const QString &) -> bool { throw std::runtime_error("sem sessão"); },
         true},
    };
    // Each case installs its hook, builds a fresh form and reads the buttons right after show.
    for (const auto &c : cases) {
        QStringList asked;
        // Wraps the case's hook to record each action/form pair it is asked; an empty case hook
        // stays empty, so the "no hook" path is really tested.
        report::setPermissionHook(c.hook ? report::PermissionHook([&](const QString &action, const QString &form) {
            asked << action + QLatin1Char('/') + form;
            return c.hook(action, form);
        })
                                         : report::PermissionHook());
        TF_Print_Form form;
        // The object name is what the hook receives as its form argument, so it is set before
        // show.
        form.setObjectName(QStringLiteral("F_Relatorio_Teste"));
        form.show();
        // Only a false answer disables both buttons; a hook that throws leaves them enabled, as
        // with no hook.
        EXPECT_EQ(form.B_Visualiza->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(form.B_Imprime->isEnabled(), c.enabled) << c.name;
        // Exactly one question, for the print action.
        if (c.hook)
            EXPECT_EQ(asked, QStringList{QStringLiteral("print/F_Relatorio_Teste")}) << c.name;
    }
    // Clears the global hook so later tests do not inherit it.
    report::setPermissionHook({});
}

TEST_F(PrintFormFixture, ASecondClickWhileOneRunsIsIgnored)
{
    int previews = 0, prints = 0;
    // The buttons run these callbacks.
    form.EventoImprimeFilho = [&] { ++prints; };
    form.EventoVisualizaFilho = [&] {
        ++previews;
        // BotaoClicado stays set while a callback runs.
        EXPECT_TRUE(form.BotaoClicado);
        // The user clicks again while the report is still being built.
        form.B_Visualiza->click();
        form.B_Imprime->click();
    };
    form.B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 0);
    // The flag is cleared once the callback returns.
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_TRUE(shown.empty()) << "the refused click aborts silently";
    // With the first click done, the other button works again.
    form.B_Imprime->click();
    EXPECT_EQ(prints, 1);
}

TEST_F(PrintFormFixture, AFailingReportFreesTheButtons)
{
    int calls = 0;
    // Only the first call throws; the second succeeds.
    form.EventoVisualizaFilho = [&] {
        if (++calls == 1)
            throw std::runtime_error("relatório com erro");
    };
    form.B_Visualiza->click();
    // A throw still clears the flag, so the buttons are not left locked.
    EXPECT_FALSE(form.BotaoClicado);
    // The exception reaches the installed handler instead of escaping click.
    ASSERT_EQ(shown.size(), 1u);
    // The second click runs its callback, proving the flag was freed.
    form.B_Visualiza->click();
    EXPECT_EQ(calls, 2);
}

TEST_F(PrintFormFixture, APendingEditReachesItsFieldBeforeTheReport)
{
    bool finished = false;
    // editingFinished fires when the edit loses focus or takes Enter; this records whether it
    // happened.
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { finished = true; });
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("2026"));
    bool finishedWhenRun = false;
    // Captures the flag as it stands when the callback runs, not afterwards.
    form.EventoImprimeFilho = [&] { finishedWhenRun = finished; };
    form.B_Imprime->click();
    EXPECT_TRUE(finishedWhenRun);
}

TEST_F(PrintFormFixture, EnterMovesToTheNextFieldAndAcrossGridColumns)
{
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    EXPECT_EQ(form.B_Visualiza->text(), "&Visualiza");
    EXPECT_EQ(form.B_Imprime->toolTip(), "Imprime o relatório");
    EXPECT_TRUE(form.B_Visualiza->isEnabled());

    edit->setFocus();
    // Return in a line edit moves the focus to the next field.
    key(edit, Qt::Key_Return);
    EXPECT_TRUE(edit2->hasFocus());

    // Starts in the middle column of the last row.
    grid->setCurrentCell(1, 1);
    key(grid, Qt::Key_Return);
    // Enter in the grid moves one column right.
    EXPECT_EQ(grid->currentColumn(), 2);
    key(grid, Qt::Key_Return);
    // From the last column it wraps to column 0, and the row stays 1.
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->currentRow(), 1);
}

} // namespace
