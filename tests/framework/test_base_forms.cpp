// The base windows driven as a user would: buttons, menus, keys and boxes,
// over a small table of items with the list's query in cached updates.
#include "fixture.h"

#include "C_DetailGrid.h"
#include "C_EntryGrid.h"
#include "C_Form5.h"
#include "DataControls.h"
#include "DataGrid.h"
#include "report/TF_Preview.h"
#include "session/U_KORVA.h"

#include "screenshot.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

using namespace korva;
using fwtest::DbTest;
using fwtest::whenShown;

namespace {

// A detail window of items, as a derived window declares it.
template <typename Base> class ItemDetail : public Base
{
public:
    // Builds the form without binding it: three edits, a memo and a grid in the client area, with
    // the name edit as the first tab field. It adds extraButtons speed buttons named btnExtra_0 up
    // to btnExtra_(n-1), captioned X and with no action. The controls show no data until usa is
    // called.
    explicit ItemDetail(int extraButtons = 0)
    {
        this->setWindowTitle(QStringLiteral("Item"));
        DS = new DataSource(this);
        auto *form = new QFormLayout;
        edtId = new DBEdit(this->clientArea(), QStringLiteral("edtId"));
        edtNome = new DBEdit(this->clientArea(), QStringLiteral("edtNome"));
        edtPreco = new DBEdit(this->clientArea(), QStringLiteral("edtPreco"));
        memo = new DBMemo(this->clientArea(), QStringLiteral("memoNome"));
        memo->setMaximumHeight(60);
        grid = new DataGrid(this->clientArea(), QStringLiteral("cxGrid1"));
        form->addRow(QStringLiteral("Código"), edtId);
        form->addRow(QStringLiteral("Descrição"), edtNome);
        form->addRow(QStringLiteral("Preço"), edtPreco);
        form->addRow(QStringLiteral("Observação"), memo);
        auto *l = new QVBoxLayout(this->clientArea());
        l->addLayout(form);
        l->addWidget(grid, 1);
        this->FirstTabField = edtNome;
        // Counts each exit from the name edit. The save and Esc tests expect exactly 1, so leaving
        // the window through those paths fires the handler once, not twice.
        edtNome->onExit = [this](QWidget *) { ++nomeExits; };
        // ViewOnlyModeNeverWritesPastItsTable passes 600 here to go past
        // TF_DetailGrid5::MaxSavedObjects.
        for (int i = 0; i < extraButtons; ++i)
            this->addSpeedButton(QStringLiteral("btnExtra_%1").arg(i), QStringLiteral("X"), {});
    }
    // Binds every control to one DataSource over q and points the grid at the same query. Text
    // typed in the edits and values set straight on q's fields therefore reach the same current
    // row. The tests call this before NovoRegistro, AlteraRegistro or show.
    void usa(db::Query &q)
    {
        DS->setDataSet(&q);
        edtId->bind(DS, QStringLiteral("id"));
        edtNome->bind(DS, QStringLiteral("nome"));
        edtPreco->bind(DS, QStringLiteral("preco"));
        // The memo shows tipo, so pressing Enter in it during the keyboard test changes only that
        // field's text.
        memo->bind(DS, QStringLiteral("tipo"));
        grid->setQuery(&q);
    }
    DataSource *DS;
    DBEdit *edtId, *edtNome, *edtPreco;
    DBMemo *memo;
    DataGrid *grid;
    int nomeExits = 0;
};

// List of the first generation. It borrows the caller's query through the MainTable pointer, so
// the query must outlive the window.
class ItemList2 : public TF_EntryGrid2
{
public:
    explicit ItemList2(db::Query &q)
    {
        setWindowTitle(QStringLiteral("Itens"));
        MainTable = &q;
        cxGridTV = new DataGrid(clientArea(), QStringLiteral("cxGrid1"));
        // The search edit is created after the grid, so it follows the grid in focus order;
        // EnterMovesBetweenControlsByTheWindowsRule expects Enter in this grid to move focus out
        // of it.
        other = new DBEdit(clientArea(), QStringLiteral("edtBusca"));
        auto *l = new QVBoxLayout(clientArea());
        l->addWidget(other);
        l->addWidget(cxGridTV);
        cxGridTV->setQuery(&q);
        // Title clicks on this grid sort the list; TitleClicksSortTheListAscendingThenDescending
        // checks the order and the rewritten SQL.
        ligaCliqueTitulo(cxGridTV);
    }
    DBEdit *other;
};

// List of the fifth generation. It owns MainTable by value and builds its columns by hand.
class ItemList5 : public TF_EntryGrid5
{
public:
    ItemList5()
    {
        setWindowTitle(QStringLiteral("Condições de Pagamento"));
        // The WHERE and ORDER BY comment markers are part of the SQL. After a title click the sort
        // test expects the WHERE marker still present once and the ORDER BY after its marker
        // replaced.
        MainTable.setSql(
            QStringLiteral("select id, nome, preco, ativo from tf_item\n/* Clausula WHERE */\n"
                           "/* Clausula ORDER BY */\nORDER BY \"id\""));
        cxGridTV = new DataGrid(clientArea(), QStringLiteral("cxGrid1"));
        GridColumn c;
        c.fieldName = QStringLiteral("id");
        c.caption = QStringLiteral("Código");
        c.width = 70;
        // A count footer here and a sum footer on preco; ListAndDetailWindowsRender expects the
        // footer to be visible.
        c.footer = FooterKind::Count;
        c.footerFormat = QStringLiteral("Total: ,0");
        cxGridTV->addColumn(c);
        c = GridColumn();
        c.fieldName = QStringLiteral("nome");
        c.caption = QStringLiteral("Descrição");
        c.width = 260;
        cxGridTV->addColumn(c);
        c = GridColumn();
        c.fieldName = QStringLiteral("preco");
        c.caption = QStringLiteral("Preço");
        c.displayFormat = QStringLiteral(",0.00");
        c.footer = FooterKind::Sum;
        c.footerFormat = QStringLiteral(",0.00");
        c.width = 110;
        cxGridTV->addColumn(c);
        c = GridColumn();
        c.fieldName = QStringLiteral("ativo");
        c.caption = QStringLiteral("Ativo");
        c.kind = ColumnKind::CheckBox;
        c.width = 60;
        cxGridTV->addColumn(c);
        auto *l = new QVBoxLayout(clientArea());
        l->addWidget(cxGridTV);
        cxGridTV->setQuery(&MainTable);
        ligaCliqueTitulo(cxGridTV);
    }
};

class BaseFormsTest : public DbTest
{
};

} // namespace

// ---- the save cycle ---------------------------------------------------------

TEST_F(BaseFormsTest, NewRowTypedInEditsIsSavedAndTheExitHandlerRunsOnce)
{
    // NovoRegistro prepares a new row and shows the window; the callback given to whenShown drives
    // it while it is open, and the checks after NovoRegistro run once it has returned with the
    // window closed.
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> w;
    w.usa(q);
    whenShown(w, [&] {
        QApplication::setActiveWindow(&w);
        q.field(QStringLiteral("id")).setValue(10);
        w.edtNome->setFocus();
        // The name is typed and saved while focus is still in the edit. The checks expect the
        // typed text in the database and one exit, so saving takes the focused edit's text before
        // writing.
        QTest::keyClicks(w.edtNome, QStringLiteral("Rebite"));
        w.B_Grava->click();
    });
    w.NovoRegistro(q);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.nomeExits, 1);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from tf_item where id = 10 and nome = 'Rebite'")), 1);
    // After a successful save the query is back in Browse with nothing pending: the cached row was
    // written, not left queued.
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
}

// Both cases end in a failed first save. In the first, OnCommit throws after its own log insert;
// in the second, id 1 is already taken. Each case expects one error at the guard, the window still
// open in Edit, no item and no log row written, and no transaction left open. A second save with
// id 12 then writes the item and exactly one log row.
TEST_F(BaseFormsTest, FailedSaveLeavesNothingWrittenAndTheRowEditable)
{
    struct Case
    {
        const char *name;
        int id;
        bool failInOnCommit;
    };
    const std::vector<Case> cases = {
        {"OnCommit fails after its own insert", 11, true},
        {"the database refuses the row (duplicate key)", 1, false},
    };
    for (const Case &c : cases) {
        resetData();
        errors.clear();
        db::Query q(database.get());
        openItems(q);
        ItemDetail<TF_DetailGrid5> w;
        w.usa(q);
        // A mutable copy, because c is const and the retry inside the callback must be able to
        // turn the failure off.
        bool failOnCommit = c.failInOnCommit;
        w.OnCommit = [&](bool deleting) {
            EXPECT_FALSE(deleting);
            // OnCommit runs inside the save's transaction, which is why its log insert disappears
            // together with the refused item.
            EXPECT_TRUE(database->inTransaction());
            database->exec(QStringLiteral("insert into tf_log values (1, 'dependente')"));
            if (failOnCommit)
                throw std::runtime_error("Falha ao gravar os dependentes.");
        };
        bool stillOpen = false;
        db::DataSetState stateAfterFailure = db::DataSetState::Inactive;
        // -1 marks "never measured", so a callback that did not run cannot pass as a count of 0.
        long long itemsAfterFailure = -1, logsAfterFailure = -1;
        whenShown(w, [&] {
            q.field(QStringLiteral("id")).setValue(c.id);
            q.field(QStringLiteral("nome")).setValue(QStringLiteral("Rebite"));
            w.B_Grava->click();
            stillOpen = w.isVisible();
            stateAfterFailure = q.state();
            itemsAfterFailure =
                count(QStringLiteral("select count(*) from tf_item where nome = 'Rebite'"));
            logsAfterFailure = count(QStringLiteral("select count(*) from tf_log"));
            // The user corrects the row and saves again.
            failOnCommit = false;
            // Both cases retry with id 12: 11 would be free, but 1 is the duplicate.
            q.field(QStringLiteral("id")).setValue(12);
            w.B_Grava->click();
        });
        w.NovoRegistro(q);
        EXPECT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(stillOpen) << c.name;
        EXPECT_EQ(stateAfterFailure, db::DataSetState::Edit) << c.name;
        EXPECT_EQ(itemsAfterFailure, 0) << c.name;
        EXPECT_EQ(logsAfterFailure, 0) << c.name;
        EXPECT_FALSE(database->inTransaction()) << c.name;
        EXPECT_EQ(
            count(QStringLiteral("select count(*) from tf_item where id = 12 and nome = 'Rebite'")),
            1)
            << c.name;
        EXPECT_EQ(count(QStringLiteral("select count(*) from tf_log")), 1) << c.name;
    }
}

// Novo saves the current row and starts another in the same window. The query is expected in
// Insert straight after the click, and OnShow runs a second time for the new row, giving 2.
TEST_F(BaseFormsTest, NovoButtonSavesAndStartsAnotherRow)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> w;
    w.usa(q);
    int shows = 0;
    w.OnShow = [&] { ++shows; };
    whenShown(w, [&] {
        q.field(QStringLiteral("id")).setValue(20);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Primeiro"));
        w.B_Novo->click();
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        q.field(QStringLiteral("id")).setValue(21);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Segundo"));
        w.B_Grava->click();
    });
    w.NovoRegistro(q);
    EXPECT_EQ(shows, 2); // shown, then prepared again for the new row
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id in (20, 21)")), 2);
}

// Each answer to the close prompt, starting from item 1 edited to "Parafuso M8". Cancel keeps the
// window open with the edit still in the query and the stored name unchanged. Yes closes and saves
// the edit. No closes and discards it, so the query shows the stored name again.
TEST_F(BaseFormsTest, ClosePromptAnswers)
{
    struct Case
    {
        DialogResult answer;
        bool staysOpen;
        const char *nomeInDatabase;
        const char *nomeInQuery;
    };
    const std::vector<Case> cases = {
        {DialogResult::Cancel, true, "Parafuso", "Parafuso M8"},
        {DialogResult::Yes, false, "Parafuso M8", "Parafuso M8"},
        {DialogResult::No, false, "Parafuso", "Parafuso"},
    };
    for (const Case &c : cases) {
        resetData();
        db::Query q(database.get());
        openItems(q);
        ItemDetail<TF_DetailGrid5> w;
        w.usa(q);
        // Scripts the box kind, its text and the answer; allAnswered at the end checks that the
        // box really appeared.
        dialogs.expect(BoxKind::Confirmation, c.answer,
                       QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        bool open = false;
        QString typed;
        whenShown(w, [&] {
            q.field(QStringLiteral("nome")).setValue(QStringLiteral("Parafuso M8"));
            w.B_Sair->click();
            open = w.isVisible();
            typed = q.field(QStringLiteral("nome")).asString();
        });
        w.AlteraRegistro(q);
        EXPECT_EQ(open, c.staysOpen) << int(c.answer);
        EXPECT_EQ(typed, QString::fromUtf8(c.nomeInQuery)) << int(c.answer);
        EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 1 and nome = '%1'")
                            .arg(QString::fromUtf8(c.nomeInDatabase))),
                  1)
            << int(c.answer);
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

// Esc closes the window but first takes the text still in the edit. The change is therefore seen,
// the scripted prompt appears and Yes saves the typed text, and the exit handler fires once.
TEST_F(BaseFormsTest, EscWithTextStillInTheEditAsksBeforeLosingIt)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> w;
    w.usa(q);
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                   QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    whenShown(w, [&] {
        QApplication::setActiveWindow(&w);
        w.edtNome->setFocus();
        w.edtNome->selectAll();
        QTest::keyClicks(w.edtNome, QStringLiteral("Parafuso sextavado"));
        QTest::keyClick(w.edtNome, Qt::Key_Escape); // Sair1: the typed text is taken before closing
    });
    w.AlteraRegistro(q);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.nomeExits, 1);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from tf_item where nome = 'Parafuso sextavado'")), 1);
}

// No box is scripted, so any prompt on closing a row the user did not change fails the test.
TEST_F(BaseFormsTest, ClosingAnUnchangedRowAsksNothing)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> w;
    w.usa(q);
    bool open = true;
    whenShown(w, [&] {
        w.B_Sair->click();
        open = w.isVisible();
    });
    w.AlteraRegistro(q); // an unscripted box would fail the test
    EXPECT_FALSE(open);
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
}

// d2 and d5 are never shown or bound; ExcluiRegistro works on the query given to it. The first
// window asks: No keeps all three rows, Yes deletes item 1, passes true to OnCommit and leaves
// nothing pending. The second window takes the answer as an argument and shows no box, since none
// is scripted. Item 3 is referenced by tf_filho, so its delete throws db::Error.
TEST_F(BaseFormsTest, DeleteAsksOrTakesTheGivenAnswerAndRollsBackOnFailure)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> d2;
    ItemDetail<TF_DetailGrid5> d5;
    bool deletingSeen = false;
    d2.OnCommit = [&](bool deleting) { deletingSeen = deleting; };

    dialogs.expect(BoxKind::Confirmation, DialogResult::No,
                   QStringLiteral("Deseja excluir registro?"));
    d2.ExcluiRegistro(q); // row 1 stays
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item")), 3);

    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                   QStringLiteral("Deseja excluir registro?"));
    d2.ExcluiRegistro(q);
    EXPECT_TRUE(deletingSeen);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 1")), 0);
    EXPECT_FALSE(q.updatesPending());

    // After item 1 is deleted the current row is item 2; the calls below depend on that order.
    ASSERT_EQ(q.field(QStringLiteral("id")).asInteger(), 2);
    d5.ExcluiRegistro(q, false, 7); // "no" given, nothing asked
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 2")), 1);
    d5.ExcluiRegistro(q, false, 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 2")), 0);

    // Item 3 has a dependent row: the delete fails, the row comes back.
    ASSERT_EQ(q.field(QStringLiteral("id")).asInteger(), 3);
    EXPECT_THROW(d5.ExcluiRegistro(q, false, 6), db::Error);
    // One row left: items 1 and 2 are gone and item 3 was put back in the query after the failed
    // delete.
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id")).asInteger(), 3);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 3")), 1);
}

// A save or a delete that fails inside a transaction its caller opened takes
// back only its own work: the caller's earlier rows stay, and so does its
// transaction, for the caller to commit.
TEST_F(BaseFormsTest, FailedSaveOrDeleteInsideACallersTransactionKeepsTheCallersWork)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> w;
    w.usa(q);
    w.MainTable = &q;

    // Opens the caller's transaction, which Grava and ExcluiRegistro below must leave open when
    // they fail.
    db::TransactionGuard caller(*database);
    database->exec(QStringLiteral("insert into tf_log values (1, 'antes')"));
    q.append();
    q.field(QStringLiteral("id")).setValue(1); // taken: the database refuses the row
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Rebite"));
    // Still in the transaction with one log row afterwards: the failed save undid only its own
    // insert, not the caller's earlier one.
    EXPECT_THROW(w.Grava(), db::Error);
    ASSERT_TRUE(database->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_log")), 1);
    // Drops the refused cached row, so the locate and delete below start from the rows that were
    // read.
    q.cancelUpdates();

    database->exec(QStringLiteral("insert into tf_log values (2, 'entre')"));
    ASSERT_TRUE(q.locate({QStringLiteral("id")}, {3})); // has a dependent row
    EXPECT_THROW(w.ExcluiRegistro(q, false, 6), db::Error);
    ASSERT_TRUE(database->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_log")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_item where id = 3")), 1);

    // Commits both of the caller's log rows; the count of 2 shows neither failure removed them.
    caller.commit();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tf_log")), 2);
}

// While viewing, save and new are disabled in both button and menu form, and only leaving stays
// enabled. Afterwards the fifth generation restores each control's earlier state: B_Novo, disabled
// before, stays disabled, while Novo1 comes back enabled. The second generation enables the
// controls again whatever their earlier state.
TEST_F(BaseFormsTest, ConsultationLocksSavingAndGivesTheStatesBack)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> d5;
    d5.B_Novo->setEnabled(false); // the derived window had it off before
    bool locked = false;
    whenShown(d5, [&] {
        locked = !d5.B_Grava->isEnabled() && !d5.B_Novo->isEnabled() && !d5.Grava1->isEnabled() &&
                 !d5.Novo1->isEnabled() && d5.B_Sair->isEnabled();
        d5.B_Sair->click();
    });
    d5.ConsultaRegistro(q);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(d5.B_Grava->isEnabled());
    EXPECT_FALSE(d5.B_Novo->isEnabled()); // generation 5 gives back what was there
    EXPECT_TRUE(d5.Novo1->isEnabled());

    ItemDetail<TF_DetailGrid2> d2;
    d2.B_Novo->setEnabled(false);
    whenShown(d2, [&] { d2.B_Sair->click(); });
    d2.ConsultaRegistro(q);
    EXPECT_TRUE(d2.B_Novo->isEnabled()); // generation 2 enables the four again
}

// ---- keyboard -----------------------------------------------------------------

TEST_F(BaseFormsTest, EnterMovesBetweenControlsByTheWindowsRule)
{
    // Enter follows a different rule per control. In an edit it moves focus to the next edit. In a
    // memo it inserts a newline and focus stays. In the detail grid it moves from column 0 to
    // column 1 and focus stays in the grid. In the first generation's list grid it moves focus out
    // of the grid.
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> w;
    w.usa(q);
    w.show();
    QApplication::setActiveWindow(&w);
    w.edtId->setFocus();
    QTest::keyClick(w.edtId, Qt::Key_Return);
    EXPECT_TRUE(w.edtNome->hasFocus());
    w.memo->setFocus();
    QTest::keyClick(w.memo, Qt::Key_Return); // memos keep Enter for a new line
    EXPECT_TRUE(w.memo->hasFocus());
    EXPECT_TRUE(w.memo->toPlainText().contains(QLatin1Char('\n')));
    w.grid->view()->setFocus();
    w.grid->view()->setCurrentIndex(w.grid->model()->index(0, 0));
    QTest::keyClick(w.grid->view(), Qt::Key_Return);
    EXPECT_TRUE(w.grid->view()->hasFocus());
    EXPECT_EQ(w.grid->currentColumn(), 1);
    w.hide();

    // The first generation's list moves to the next control even from a grid.
    ItemList2 list(q);
    list.show();
    QApplication::setActiveWindow(&list);
    list.cxGridTV->view()->setFocus();
    QTest::keyClick(list.cxGridTV->view(), Qt::Key_Return);
    EXPECT_FALSE(list.cxGridTV->view()->hasFocus());
}

TEST_F(BaseFormsTest, SecondMenuKeysWinInsideTheirControl)
{
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> w;
    w.usa(q);
    // Attaches the second popup menu to the grid, so its keys take effect while the grid has
    // focus.
    w.attachPopupMenu2(w.grid);
    QStringList fired;
    for (QAction *a : {w.Novo1, w.Adiciona1, w.Modifica1})
        QObject::connect(a, &QAction::triggered, [&fired, a] { fired << a->objectName(); });
    // Novo1 works by clicking B_Novo; disabling the button keeps that click from saving, while the
    // action still fires.
    w.B_Novo->setEnabled(false); // Novo1 clicks it; nothing is saved here
    w.show();
    QApplication::setActiveWindow(&w);
    w.grid->view()->setFocus();
    w.grid->view()->setCurrentIndex(w.grid->model()->index(0, 0));
    // In the grid, Insert fires Adiciona1 and Return fires Modifica1 instead of moving a column,
    // so the current column stays 0. In the name edit, Insert falls back to Novo1. The order in
    // fired records this sequence.
    QTest::keyClick(w.grid->view(), Qt::Key_Insert);
    QTest::keyClick(w.grid->view(), Qt::Key_Return); // Modifica1's key in this generation
    EXPECT_EQ(w.grid->currentColumn(), 0);
    w.edtNome->setFocus();
    QTest::keyClick(w.edtNome, Qt::Key_Insert);
    EXPECT_EQ(fired, (QStringList{"Adiciona1", "Modifica1", "Novo1"}));
}

TEST_F(BaseFormsTest, MenuShortcutsClickTheirButtons)
{
    ItemList5 list;
    int novos = 0;
    QObject::connect(list.B_Novo, &QPushButton::clicked, [&] { ++novos; });
    list.show();
    QApplication::setActiveWindow(&list);
    // Insert sent to the window itself clicks B_Novo once; the checks below cover the other
    // shortcuts, the captions and the hidden main search button.
    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(novos, 1);
    EXPECT_EQ(list.Altera1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(list.Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(list.B_Novo->text(), "&Novo");
    EXPECT_EQ(list.B_Sair->toolTip(), "Fechar a janela");
    EXPECT_FALSE(list.B_Pesquisa_Principal->isVisible());
}

TEST_F(BaseFormsTest, PrintPreviewsTheGridUnderTheTitleListagemOnce)
{
    ItemList5 list;
    list.show();
    QString title;
    QStringList texts;
    // Runs once the modal preview's loop is running and inspects the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        // Closes the preview on every exit from the lambda, including a failed ASSERT that returns
        // early, so trigger() below always returns.
        struct Closer
        {
            QWidget *w;
            ~Closer() { w->close(); }
        } closer{preview};
        // Waits up to 5000 ms for the preview to finish before reading its document.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->Executed; }, 5000));
        title = preview->document().title;
        texts = preview->document().pageTexts(0);
    });
    ASSERT_TRUE(list.B_Print->isEnabled());
    list.Imprime1->trigger();
    // The title is "Listagem " followed by the window title, and it also appears among the texts
    // of page 0.
    EXPECT_EQ(title, "Listagem Condições de Pagamento");
    EXPECT_TRUE(texts.contains("Listagem Condições de Pagamento")) << texts.join('|').toStdString();
    // The table view's columns, all of them, under their captions.
    for (const char *caption : {"Código", "Descrição", "Preço", "Ativo"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
}

// listingColumns returns every grid column in grid order, hidden ones included, and copies
// caption, width, alignment and display format. A column with an empty caption gets its field name
// as the caption, as the hidden column shows with "cor".
TEST(ListingColumns, ThePrintedColumnsAreTheGridsAsShown)
{
    DataGrid grid;
    GridColumn codigo;
    codigo.fieldName = QStringLiteral("codigo");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 80;
    codigo.alignment = Qt::AlignRight;
    GridColumn oculto;
    oculto.fieldName = QStringLiteral("cor");
    oculto.visible = false;
    oculto.width = 10;
    GridColumn valor;
    valor.fieldName = QStringLiteral("valor");
    valor.caption = QStringLiteral("Valor");
    valor.width = 120;
    valor.displayFormat = QStringLiteral(",0.00");
    grid.addColumn(codigo);
    grid.addColumn(oculto);
    grid.addColumn(valor);

    const auto columns = listingColumns(grid);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].caption, QStringLiteral("Código"));
    EXPECT_EQ(columns[0].width, 80);
    EXPECT_EQ(columns[0].alignment, Qt::AlignRight);
    EXPECT_FALSE(columns[1].visible); // the listing decides by generation whether to print it
    EXPECT_EQ(columns[1].caption, QStringLiteral("cor")); // no caption, no field: its name
    EXPECT_EQ(columns[2].displayFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(columns[2].width, 120);
}

// The connection is closed before show, so the window cannot read its rights. It is expected to
// stay hidden, with one error reaching the guard; processEvents first lets any work queued by show
// run.
TEST_F(BaseFormsTest, ListWhoseRightsCannotBeReadIsNotShown)
{
    ItemList5 list;
    database->close();
    list.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(errors.size(), 1);
}

// ---- sorting and refreshing ----------------------------------------------------

TEST_F(BaseFormsTest, TitleClicksSortTheListAscendingThenDescending)
{
    db::Query q(database.get());
    q.setSql(QStringLiteral("select id, nome, preco from tf_item"));
    ItemList2 list(q);
    list.show();
    ASSERT_TRUE(q.isOpen());
    const int nome = list.cxGridTV->model()->columnOfField(QStringLiteral("nome"));
    auto firstName = [&] { return list.cxGridTV->model()->index(0, nome).data().toString(); };
    list.cxGridTV->onTitleClick(nome);
    EXPECT_EQ(firstName(), "Arruela");
    list.cxGridTV->onTitleClick(nome);
    EXPECT_EQ(firstName(), "Porca");
    list.cxGridTV->onTitleClick(nome);
    EXPECT_EQ(firstName(), "Arruela");
    EXPECT_EQ(q.sql().count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(list.ULTIMO_ORDER_BY_Filtro, "\"nome\"");
    EXPECT_EQ(list.GetSQLPrincipal(), "select id, nome, preco from tf_item");

    ItemList5 list5;
    list5.show();
    const int preco = list5.cxGridTV->model()->columnOfField(QStringLiteral("preco"));
    // In the fifth generation, sorting by preco puts Arruela, at 1.00 the cheapest, in the current
    // first row; only the text after the ORDER BY marker is replaced.
    list5.cxGridTV->onTitleClick(preco);
    EXPECT_EQ(list5.MainTable.field(QStringLiteral("nome")).asString(), "Arruela");
    EXPECT_TRUE(list5.MainTable.sql().endsWith(
        QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"preco\"")));
    EXPECT_EQ(list5.MainTable.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
}

// Another connection renames item 2 and changes its price. AtualizaValueFields reloads the current
// row by the given key field and sets both the value and the old value. The row therefore reads
// "Porca M6" without being in Edit, nothing is pending, the update SQL is unchanged and the
// current row stays at 1.
TEST_F(BaseFormsTest, AtualizaValueFieldsReloadsTheCurrentRowWithoutWritingIt)
{
    db::Query q(database.get());
    openItems(q);
    ItemList2 list(q);
    list.show();
    const QString modify = upd.modifySql;
    {
        db::Database other(QStringLiteral("tf_other"));
        other.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        other.open();
        other.exec(
            QStringLiteral("update tf_item set nome = 'Porca M6', preco = 3.10 where id = 2"));
    }
    // Row 1 in id order is item 2, the row changed above.
    q.moveTo(1);
    list.AtualizaValueFields(QStringLiteral("id"));
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), "Porca M6");
    EXPECT_EQ(q.field(QStringLiteral("nome")).oldValue().toString(), "Porca M6");
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(upd.modifySql, modify);
    EXPECT_EQ(q.currentRow(), 1);
    // A key list that is not a plain field name is expected to throw db::Error.
    EXPECT_THROW(list.AtualizaValueFields(QStringLiteral("id; drop table tf_item")), db::Error);
}

// ---- rights -------------------------------------------------------------------

namespace {

class RightsTest : public DbTest
{
protected:
    // Rights are read for this user name, which matches the row inserted in SetUp.
    QString user() const override { return QStringLiteral("bruno_lima"); }
    void SetUp() override
    {
        DbTest::SetUp();
        db::Database admin(QStringLiteral("tf_admin2"));
        admin.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin.open();
        // A program in which this buyer may only look at rows.
        admin.exec(QStringLiteral(
            "insert into korva.direito_programa (usuario, codigo_programa, no_insert,"
            " no_update, no_delete) values ('bruno_lima', 1679, 0, 1, 0)"
            " on conflict do nothing"));
    }
    void programa(int codigo)
    {
        // Passes the program code as a bound parameter, $1, to the database's program selector;
        // the lists created afterwards read their rights for that code.
        database->exec(QStringLiteral("select pkg_korva.set_programa($1)"), {codigo});
    }
};

} // namespace

TEST_F(RightsTest, ListButtonsFollowTheProgramRights)
{
    struct Case
    {
        int program;
        bool novo, altera, exclui;
        const char *alteraCaption;
    };
    // Program 1679 carries the no-update flag from SetUp. Its change button stays enabled but is
    // captioned &Visualiza, and create and delete stay allowed. Print is expected to stay enabled
    // in every case, and both list generations are expected to agree.
    const std::vector<Case> cases = {
        {7408, false, true, false, "&Altera"}, // may not create nor delete payment terms
        {7131, true, true, false, "&Altera"},  // may not delete purchase processes
        {1679, true, true, true, "&Visualiza"},
    };
    for (const Case &c : cases) {
        programa(c.program);
        ItemList5 list;
        list.show();
        EXPECT_EQ(list.B_Novo->isEnabled(), c.novo) << c.program;
        EXPECT_EQ(list.Novo1->isEnabled(), c.novo) << c.program;
        EXPECT_EQ(list.B_Altera->isEnabled(), c.altera) << c.program;
        EXPECT_EQ(list.B_Exclui->isEnabled(), c.exclui) << c.program;
        EXPECT_EQ(list.Exclui1->isEnabled(), c.exclui) << c.program;
        EXPECT_TRUE(list.B_Print->isEnabled()) << c.program;
        EXPECT_EQ(list.B_Altera->text(), QString::fromUtf8(c.alteraCaption)) << c.program;

        db::Query q(database.get());
        q.setSql(QStringLiteral("select id, nome from tf_item"));
        ItemList2 list2(q);
        list2.show();
        EXPECT_EQ(list2.B_Novo->isEnabled(), c.novo) << c.program;
        EXPECT_EQ(list2.B_Exclui->isEnabled(), c.exclui) << c.program;
        EXPECT_EQ(list2.B_Altera->text(), QString::fromUtf8(c.alteraCaption)) << c.program;
    }
    EXPECT_TRUE(AuditoriaLiberada);
}

// With no rows, only Novo stays enabled; change, delete and print have nothing to act on.
TEST_F(RightsTest, EmptyListDisablesChangeDeleteAndPrint)
{
    programa(7131);
    ItemList5 list;
    list.MainTable.setSql(QStringLiteral("select id, nome, preco, ativo from tf_item where false"));
    list.show();
    EXPECT_TRUE(list.B_Novo->isEnabled());
    EXPECT_FALSE(list.B_Altera->isEnabled());
    EXPECT_FALSE(list.B_Exclui->isEnabled());
    EXPECT_FALSE(list.Imprime1->isEnabled());
}

// Program 1679 has no update right, so AlteraRegistro opens the detail view-only. Both viewings
// must find the same locked state. The second one must not record the already locked controls as
// the states to restore, or the NovoRegistro below would bring back disabled buttons.
TEST_F(RightsTest, ViewOnlyModeLocksEverythingButLeavingAndTheNextNewRowRestoresIt)
{
    programa(1679);
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> w;
    w.usa(q);
    w.B_Novo->setEnabled(true);
    struct Seen
    {
        bool novo, grava, sair, novo1, grava1, sair1, adiciona1, gridReadOnly;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({w.B_Novo->isEnabled(), w.B_Grava->isEnabled(), w.B_Sair->isEnabled(),
                        w.Novo1->isEnabled(), w.Grava1->isEnabled(), w.Sair1->isEnabled(),
                        w.Adiciona1->isEnabled(), w.grid->isReadOnly()});
    };
    // Two viewings in a row: the second must not save the locked states.
    for (int i = 0; i < 2; ++i) {
        whenShown(w, [&] {
            look();
            w.B_Sair->click(); // closing asks nothing without update rights
        });
        w.AlteraRegistro(q);
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen &s : seen) {
        EXPECT_FALSE(s.novo);
        EXPECT_FALSE(s.grava);
        EXPECT_TRUE(s.sair);
        EXPECT_FALSE(s.novo1);
        EXPECT_FALSE(s.grava1);
        EXPECT_TRUE(s.sair1);
        EXPECT_FALSE(s.adiciona1);
        EXPECT_TRUE(s.gridReadOnly);
    }
    // The window marks itself as having no update right, and OnShow is empty while viewing.
    EXPECT_TRUE(w.NO_Update);
    EXPECT_FALSE(w.OnShow); // removed while viewing

    whenShown(w, [&] {
        look();
        w.B_Sair->click();
    });
    // A new row restores every control, clears the grid's read-only flag, sets OnShow again and
    // leaves no saved states behind.
    w.NovoRegistro(q);
    const Seen &after = seen.back();
    EXPECT_TRUE(after.novo && after.grava && after.sair && after.novo1 && after.grava1 &&
                after.adiciona1);
    EXPECT_FALSE(after.gridReadOnly);
    EXPECT_TRUE(w.OnShow);
    EXPECT_EQ(w.SavedObjectsCount, 0);
}

// With 600 extra buttons, the saved-state count stops at TF_DetailGrid5::MaxSavedObjects. Even so,
// all 600 are disabled while viewing, B_Sair stays usable, and the following NovoRegistro enables
// the save button and btnExtra_0 again.
TEST_F(RightsTest, ViewOnlyModeNeverWritesPastItsTable)
{
    programa(1679);
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid5> w(600);
    w.usa(q);
    int lockedExtras = 0;
    whenShown(w, [&] {
        for (int i = 0; i < 600; ++i)
            lockedExtras += w.button(QStringLiteral("btnExtra_%1").arg(i))->isEnabled() ? 0 : 1;
        w.B_Sair->click();
    });
    w.AlteraRegistro(q);
    EXPECT_EQ(w.SavedObjectsCount, TF_DetailGrid5::MaxSavedObjects);
    EXPECT_EQ(lockedExtras, 600);
    EXPECT_TRUE(w.B_Sair->isEnabled());
    whenShown(w, [&] { w.B_Sair->click(); });
    w.NovoRegistro(q);
    EXPECT_TRUE(w.B_Grava->isEnabled());
    EXPECT_TRUE(w.button(QStringLiteral("btnExtra_0"))->isEnabled());
}

// ---- language -----------------------------------------------------------------

namespace {
// Returns a text only for "&Sair" in the TF_DetailGrid5 context. For anything else it returns an
// empty string, which Qt takes as no translation, so the source text stays.
class EnglishCaptions : public QTranslator
{
public:
    // Returns false so Qt consults this translator even though it loads no file.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) == "TF_DetailGrid5" && QByteArray(source) == "&Sair")
            return QStringLiteral("E&xit");
        return {};
    }
};
} // namespace

TEST_F(BaseFormsTest, LanguageChangeRetranslatesCaptions)
{
    ItemDetail<TF_DetailGrid5> w;
    EnglishCaptions english;
    QCoreApplication::installTranslator(&english);
    // Installing or removing a translator posts a LanguageChange event; processEvents delivers it,
    // and the window updates its captions in response.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.B_Sair->text(), "E&xit");
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.B_Sair->text(), "&Sair");
}

// ---- how they look ------------------------------------------------------------

TEST_F(BaseFormsTest, ListAndDetailWindowsRender)
{
    // Renders both windows with data and saves their images under fixed names; the checks only
    // require non-empty images and a visible footer on the list grid.
    ItemList5 list;
    list.resize(620, 300);
    list.show();
    db::Query q(database.get());
    openItems(q);
    ItemDetail<TF_DetailGrid2> detail;
    detail.usa(q);
    detail.resize(560, 400);
    detail.show();
    const QImage a = list.grab().toImage();
    const QImage b = detail.grab().toImage();
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_TRUE(list.cxGridTV->footer()->isVisible());
    korva::test::salvaTela(a, QStringLiteral("framework-list"));
    korva::test::salvaTela(b, QStringLiteral("framework-detail"));
}
