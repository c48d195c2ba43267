// The grid over a query: rows read without moving the cursor, the current row
// shared both ways, edits written through the fields, columns and footers.
#include "fixture.h"

#include "DataControls.h"
#include "DataGrid.h"
#include "QueryModel.h"

#include "db/decimal.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace korva;
using fwtest::DbTest;

namespace {

// Every message above debug and info level lands here while the handler is installed; the model
// tester in Warning mode reports its failures that way.
QStringList modelWarnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        modelWarnings << msg;
}

// Adds nothing to DbTest; it only gives these tests their own suite name.
class QueryModelTest : public DbTest
{
};

// Caption is read as UTF-8 so accented titles such as "Preço" survive; an empty caption is the
// default.
GridColumn column(const char *field, const char *caption = "")
{
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    return c;
}

} // namespace

TEST_F(QueryModelTest, ModelStaysConsistentThroughTheEditCycle)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    model.setQuery(&q);
    modelWarnings.clear();
    // The previous handler is kept so it can be put back once the tester is gone.
    auto previous = qInstallMessageHandler(collectWarnings);
    {
        // The tester checks the model's invariants on every signal while it lives; its scope
        // closes before the handler is restored.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        q.moveTo(1);
        // With the three item rows and the cursor on row 1, insert adds a row before it, so the
        // model goes from 3 to 4 rows.
        q.insert(); // before row 1
        EXPECT_EQ(model.rowCount(), 4);
        q.field(QStringLiteral("id")).setValue(9);
        q.field(QStringLiteral("nome")).setValue(QStringLiteral("Rebite"));
        q.post();
        // An appended row that is cancelled must leave the model exactly as before.
        q.append();
        q.cancel();
        q.first();
        // Removing the first of the 4 rows after the post leaves 3.
        q.remove();
        EXPECT_EQ(model.rowCount(), 3);
        q.cancelUpdates();
        q.reopen();
        q.close();
        // A closed query shows no rows.
        EXPECT_EQ(model.rowCount(), 0);
        q.open();
    }
    qInstallMessageHandler(previous);
    // The collected warnings are printed with the failure so the broken invariant can be read.
    EXPECT_TRUE(modelWarnings.isEmpty()) << modelWarnings.join(QLatin1Char('\n')).toStdString();
    // After open the model shows the three rows from the database again, Parafuso first.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, model.columnOfField(QStringLiteral("nome"))).data().toString(),
              "Parafuso");
}

TEST_F(QueryModelTest, RowsAboutToGoOrComeAreStillTheQuerysOldRows)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    model.setQuery(&q);
    const int nome = model.columnOfField(QStringLiteral("nome"));
    // What a view reads while it is being told: the rows as they still are.
    QStringList seen;
    // Each slot reads the model at the moment the about-to signal arrives, so it sees the rows
    // before the change; what is captured by value because the outer lambda returns before the
    // slot runs.
    auto record = [&](const char *what) {
        return [&, what](const QModelIndex &, int first, int) {
            seen << QStringLiteral("%1 %2 of %3: %4")
                        .arg(QLatin1String(what))
                        .arg(first)
                        .arg(model.rowCount())
                        .arg(model.index(first, nome).data().toString());
        };
    };
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model, record("remove"));
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &model, record("insert"));
    q.moveTo(1);
    // Removing row 1 of 3: the view is told while the model still has 3 rows and row 1 is still
    // Porca.
    q.remove();
    q.moveTo(1);
    // Inserting before row 1 of the remaining 2: the model still reports 2 rows and row 1 is
    // Arruela.
    q.insert();
    // Cancelling the insert removes the blank row, which is still there (3 rows, empty name) when
    // the view is told.
    q.cancel();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("remove 1 of 3: Porca"), QStringLiteral("insert 1 of 2: Arruela"),
                                 QStringLiteral("remove 1 of 3: ")}));
}

TEST_F(QueryModelTest, ViewsOutliveTheirQuery)
{
    struct Case
    {
        const char *name;
        bool connected; // a query without a connection was once taken for alive forever
    };
    for (const Case &c : {Case{"open query on the connection", true}, Case{"query without a connection", false}}) {
        // In the unconnected case the query has no connection and is never opened.
        auto q = std::make_unique<db::Query>(c.connected ? database.get() : nullptr);
        if (c.connected)
            openItems(*q);
        DataGrid grid;
        grid.setQuery(q.get());
        grid.resize(400, 200);
        DataSource source(nullptr, q.get());
        DBEdit edit(nullptr, QStringLiteral("edtNome"));
        edit.bind(&source, QStringLiteral("nome"));
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);

        // Destroying the query must clear it from the grid's model and from the DataSource, reset
        // the model once and empty the bound edit.
        q.reset();
        EXPECT_EQ(grid.model()->query(), nullptr) << c.name;
        EXPECT_EQ(source.dataSet(), nullptr) << c.name;
        EXPECT_EQ(grid.model()->rowCount(), 0) << c.name;
        EXPECT_EQ(resets.count(), 1) << c.name;
        EXPECT_EQ(edit.text(), QString()) << c.name;
        (void)grid.grab(); // paints with no query behind it

        // The views go on with another query.
        db::Query other(database.get());
        openItems(other);
        // The same grid and source take another query and show its rows and current record.
        grid.setQuery(&other);
        source.setDataSet(&other);
        EXPECT_EQ(grid.model()->rowCount(), 3) << c.name;
        EXPECT_EQ(edit.text(), QStringLiteral("Parafuso")) << c.name;
    }
}

TEST_F(QueryModelTest, InsertedRowShowsWhereTheQueryPutIt)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    model.setQuery(&q);
    const int nome = model.columnOfField(QStringLiteral("nome"));
    // The new row appears at the cursor's position, 1, and Porca moves down to 2; after cancel
    // Porca is back at 1.
    q.moveTo(1);
    q.insert();
    q.field(QStringLiteral("nome")).setValue(QStringLiteral("Novo"));
    EXPECT_EQ(model.index(1, nome).data().toString(), "Novo");
    EXPECT_EQ(model.index(2, nome).data().toString(), "Porca");
    q.cancel();
    EXPECT_EQ(model.index(1, nome).data().toString(), "Porca");
}

TEST_F(QueryModelTest, CurrentRowIsSharedBothWaysAndPaintingDoesNotMoveIt)
{
    db::Query q(database.get());
    openItems(q);
    DataGrid grid(nullptr, QStringLiteral("cxGrid1"));
    grid.setQuery(&q);
    grid.resize(500, 200);
    // The grid starts on the query's current row, 0.
    ASSERT_EQ(grid.view()->currentIndex().row(), 0);

    // The query moving makes the view follow.
    q.moveTo(2);
    EXPECT_EQ(grid.view()->currentIndex().row(), 2);

    // The view moving makes the query follow, so the current field reads row 1's Porca.
    grid.view()->setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(q.currentRow(), 1);
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), "Porca");

    int scrolls = 0;
    // afterScroll counts cursor moves; painting reads every row without moving the cursor, so the
    // count stays 0 and the current row stays 1.
    q.afterScroll = [&](db::Query &) { ++scrolls; };
    (void)grid.grab(); // paints every row
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(q.currentRow(), 1);
}

TEST_F(QueryModelTest, LeavingARowWhosePostIsRefusedKeepsTheGridOnIt)
{
    db::Query q(database.get());
    openItems(q);
    DataGrid grid;
    grid.setQuery(&q);
    const int nome = grid.model()->columnOfField(QStringLiteral("nome"));
    // Writing a cell through the model puts the query into Edit on that row.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(0, nome), QStringLiteral("Parafuso M8")));
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    // beforePost refuses every post; the message reaches the errors list.
    q.beforePost = [](db::Query &) { throw std::runtime_error("Informe o preço."); };

    // Leaving the edited row tries to post; since that fails, the query stays on row 0 in Edit and
    // the view snaps back to row 0.
    grid.view()->setCurrentIndex(grid.model()->index(2, nome));
    EXPECT_EQ(errors, QStringList{"Informe o preço."});
    EXPECT_EQ(q.currentRow(), 0);
    EXPECT_EQ(grid.view()->currentIndex().row(), 0);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
}

TEST_F(QueryModelTest, EditingCellsWritesFieldsByKind)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    GridColumn ativo = column("ativo", "Ativo");
    ativo.kind = ColumnKind::CheckBox;
    GridColumn tipo = column("tipo", "Tipo");
    tipo.kind = ColumnKind::DropDown;
    tipo.items = {QStringLiteral("Almoxarifado"), QStringLiteral("Bens")};
    tipo.itemValues = {QStringLiteral("A"), QStringLiteral("B")};
    GridColumn preco = column("preco", "Preço");
    preco.displayFormat = QStringLiteral(",0.00");
    GridColumn id = column("id", "Código");
    id.readOnly = true;
    // Columns are added before the query is set, and their order fixes the indexes used below: id
    // 0, ativo 1, tipo 2, preco 3.
    model.addColumn(id);
    model.addColumn(ativo);
    model.addColumn(tipo);
    model.addColumn(preco);
    model.setQuery(&q);

    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Tipo");
    // A CheckBox column shows the field as a check state: row 0 checked, row 1 unchecked.
    EXPECT_EQ(model.index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A DropDown column shows the item paired with the stored value; row 1 shows Bens, the item
    // whose value is B.
    EXPECT_EQ(model.index(1, 2).data().toString(), "Bens");
    // Row 0's price 10.5 under ",0.00" shows as "10,50", with a comma for decimals.
    EXPECT_EQ(model.index(0, 3).data().toString(), "10,50");
    // A readOnly column is neither editable nor writable through setData.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), 77));

    // Checking row 1 moves the query to row 1, enters Edit and writes 1 into ativo.
    ASSERT_TRUE(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q.currentRow(), 1);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    EXPECT_EQ(q.field(QStringLiteral("ativo")).asInteger(), 1);
    // Choosing an item writes its paired value, Almoxarifado to A.
    ASSERT_TRUE(model.setData(model.index(1, 2), QStringLiteral("Almoxarifado")));
    EXPECT_EQ(q.field(QStringLiteral("tipo")).asString(), "A");
    // Input is read with '.' grouping and ',' decimals: "1.234,5" becomes 1234.5 and shows back as
    // "1.234,50".
    ASSERT_TRUE(model.setData(model.index(1, 3), QStringLiteral("1.234,5")));
    EXPECT_EQ(q.field(QStringLiteral("preco")).asDecimal(),
              *db::Decimal::parse(std::string_view("1234.5")));
    EXPECT_EQ(model.index(1, 3).data().toString(), "1.234,50");

    // A value the field refuses reaches the error handler and changes nothing.
    EXPECT_FALSE(model.setData(model.index(1, 3), QStringLiteral("abc")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(q.field(QStringLiteral("preco")).asDecimal(),
              *db::Decimal::parse(std::string_view("1234.5")));

    // A read-only model drops the checkable and editable flags from every cell.
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(1, 3)) & Qt::ItemIsEditable);
}

TEST_F(QueryModelTest, FootersFollowTheRows)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    GridColumn nome = column("nome");
    nome.footer = FooterKind::Count;
    nome.footerFormat = QStringLiteral("Total: ,0");
    GridColumn preco = column("preco");
    preco.footer = FooterKind::Sum;
    preco.footerFormat = QStringLiteral(",0.00");
    model.addColumn(nome);
    model.addColumn(preco);
    model.setQuery(&q);
    QSignalSpy changed(&model, &QueryModel::footersChanged);

    // Count of 3 rows gives "Total: 3"; the prices 10.50 + 2.25 + 1.00 sum to 13,75.
    EXPECT_EQ(model.footerText(0), "Total: 3");
    EXPECT_EQ(model.footerText(1), "13,75");
    q.last();
    q.edit();
    q.field(QStringLiteral("preco")).setValue(QStringLiteral("1000.01"));
    // The last row's 1.00 becomes 1000.01 while still in Edit: 10.50 + 2.25 + 1000.01 = 1.012,76.
    EXPECT_EQ(model.footerText(1), "1.012,76"); // the row being edited counts with its new value
    q.post();
    q.first();
    q.remove();
    // Removing the first row (10.50) leaves 2 rows summing 2.25 + 1000.01 = 1.002,26.
    EXPECT_EQ(model.footerText(0), "Total: 2");
    EXPECT_EQ(model.footerText(1), "1.002,26");
    // footersChanged fires at least once for the edit and once for the removal.
    EXPECT_GE(changed.count(), 2);
}

TEST_F(QueryModelTest, StyleHookColoursCellsPerRow)
{
    db::Query q(database.get());
    openItems(q);
    QueryModel model;
    model.setQuery(&q);
    const int precoCol = model.columnOfField(QStringLiteral("preco"));
    const int precoField = q.field(QStringLiteral("preco")).index();
    // The hook is asked per cell with the row, the column and a style to fill; it reads the row's
    // price with valueAt, so styling does not move the cursor.
    model.setCellStyleHook([&](int row, const GridColumn &c, CellStyle &s) {
        // The lowest price of the list in green and bold, as the comparison grids do.
        if (c.fieldName == QLatin1String("preco") &&
            q.valueAt(row, precoField).value<db::Decimal>() == db::Decimal(1)) {
            s.background = QColor(Qt::green);
            QFont f;
            f.setBold(true);
            s.font = f;
        }
    });
    // Row 2 has the price 1, so its cell gets the green background and bold font; row 0's hook
    // leaves the style untouched, so no background role is returned.
    EXPECT_EQ(model.index(2, precoCol).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::green));
    EXPECT_TRUE(model.index(2, precoCol).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.index(0, precoCol).data(Qt::BackgroundRole).isValid());
}

TEST_F(QueryModelTest, EnterMovesToTheNextVisibleColumnAndWraps)
{
    db::Query q(database.get());
    openItems(q);
    DataGrid grid;
    grid.addColumn(column("id"));
    GridColumn hidden = column("nome");
    hidden.visible = false;
    grid.addColumn(hidden);
    grid.addColumn(column("preco"));
    grid.setQuery(&q);
    grid.show();
    grid.view()->setCurrentIndex(grid.model()->index(1, 0));
    // Return from column 0 skips the hidden column 1 and lands on 2; a second Return wraps to 0 on
    // the same row.
    QTest::keyClick(grid.view(), Qt::Key_Return);
    EXPECT_EQ(grid.currentColumn(), 2); // the hidden column is skipped
    QTest::keyClick(grid.view(), Qt::Key_Return);
    EXPECT_EQ(grid.currentColumn(), 0);
    EXPECT_EQ(grid.view()->currentIndex().row(), 1); // same row
}

TEST_F(QueryModelTest, TitleClicksAndBandsAreReported)
{
    db::Query q(database.get());
    openItems(q);
    DataGrid grid;
    // addBand answers the band's index, which the column then names to sit under it.
    const int band = grid.addBand(QStringLiteral("Fornecedor 1"));
    GridColumn preco = column("preco", "Valor");
    preco.band = band;
    grid.addColumn(column("nome"));
    grid.addColumn(preco);
    grid.setQuery(&q);
    grid.show();
    // The band header is visible because a column belongs to a band; no column sets a footer and
    // the footer stays hidden.
    EXPECT_TRUE(grid.bandHeader()->isVisible());
    EXPECT_FALSE(grid.footer()->isVisible());
    int clicked = -1;
    grid.onTitleClick = [&](int c) { clicked = c; };
    QSignalSpy spy(&grid, &DataGrid::titleClicked);
    QHeaderView *h = grid.view()->horizontalHeader();
    // Clicks 5 pixels into section 1, the preco column, halfway down the header.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    // The click reaches both the callback and the titleClicked signal with column 1.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(QueryModelTest, EllipsisAndDropDownCellsOpenTheirEditors)
{
    db::Query q(database.get());
    openItems(q);
    DataGrid grid;
    GridColumn nome = column("nome");
    nome.kind = ColumnKind::Ellipsis;
    GridColumn tipo = column("tipo");
    tipo.kind = ColumnKind::DropDown;
    tipo.items = {QStringLiteral("A"), QStringLiteral("B")};
    grid.addColumn(nome);
    grid.addColumn(tipo);
    grid.setQuery(&q);
    grid.show();
    int pressed = -1;
    grid.onEllipsisClick = [&](int c) { pressed = c; };
    grid.view()->setCurrentIndex(grid.model()->index(1, 0));
    // Opening the editor on an Ellipsis cell creates a button named EllipsisButton; clicking it
    // reports column 0.
    grid.view()->edit(grid.model()->index(1, 0));
    auto *button = grid.view()->findChild<QToolButton *>(QStringLiteral("EllipsisButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(pressed, 0);

    grid.view()->setCurrentIndex(grid.model()->index(1, 1));
    grid.view()->edit(grid.model()->index(1, 1));
    // The DropDown editor opens on row 1 showing its stored B; with no itemValues, the item text
    // itself is what gets written.
    auto *combo = grid.view()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "B");
    combo->setCurrentText(QStringLiteral("A"));
    // Moving to row 2 commits A into row 1 before the query moves.
    grid.view()->setCurrentIndex(grid.model()->index(2, 1)); // leaving the cell commits it
    EXPECT_EQ(q.currentRow(), 2);
    EXPECT_EQ(q.valueAt(1, q.field(QStringLiteral("tipo")).index()).toString(), "A");
}

TEST_F(QueryModelTest, DataAwareControlsWriteOnLeavingThenRunTheExitHandler)
{
    db::Query q(database.get());
    openItems(q);
    QWidget form;
    DataSource ds(&form, &q);
    auto *nome = new DBEdit(&form, QStringLiteral("edtNome"));
    auto *data = new DBDateEdit(&form, QStringLiteral("edtData"));
    auto *ativo = new DBCheckBox(&form, QStringLiteral("chkAtivo"));
    auto *tipo = new DBRadioGroup(&form, QStringLiteral("rgTipo"));
    auto *texto = new DBText(&form, QStringLiteral("lblNome"));
    nome->bind(&ds, QStringLiteral("nome"));
    data->bind(&ds, QStringLiteral("data"));
    ativo->bind(&ds, QStringLiteral("ativo"));
    tipo->setItems({QStringLiteral("Almoxarifado"), QStringLiteral("Bens")},
                   {QStringLiteral("A"), QStringLiteral("B")});
    tipo->bind(&ds, QStringLiteral("tipo"));
    texto->bind(&ds, QStringLiteral("nome"));
    form.show();

    EXPECT_EQ(nome->text(), "Parafuso");
    // Dates show as day/month/year; row 1 has no date, so dateText is empty.
    EXPECT_EQ(data->text(), "31/01/2026");
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 0);
    q.next();
    EXPECT_EQ(nome->text(), "Porca");
    EXPECT_EQ(data->dateText(), "");
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 1);

    QStringList exits;
    nome->onExit = [&](QWidget *sender) {
        exits << sender->objectName() + QStringLiteral("=") +
                     q.field(QStringLiteral("nome")).asString();
    };
    // The form is made active so focus changes deliver the focus-out that writes the field.
    QApplication::setActiveWindow(&form);
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Porca sextavada"));
    // Typing alone does not put the query into Edit.
    EXPECT_EQ(q.state(), db::DataSetState::Browse); // nothing written while typing
    // Leaving the edit writes nome, so the query enters Edit, onExit then sees the new value and
    // the DBText bound to the same field shows it.
    data->setFocus(); // leaving the edit writes, then the handler runs
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    EXPECT_EQ(exits, QStringList{"edtNome=Porca sextavada"});
    EXPECT_EQ(texto->text(), "Porca sextavada");

    data->selectAll();
    // Digits typed as day, month and year: 29022024 is 29 February 2024, a valid leap day, written
    // when focus moves to the check box.
    QTest::keyClicks(data, QStringLiteral("29022024"));
    ativo->setFocus();
    EXPECT_EQ(q.field(QStringLiteral("data")).asDate(), QDate(2024, 2, 29));
    ativo->click();
    EXPECT_EQ(q.field(QStringLiteral("ativo")).asInteger(), 1);
    tipo->setItemIndex(0);
    EXPECT_EQ(q.field(QStringLiteral("tipo")).asString(), "A");

    // An impossible date is refused and the focus goes back to the box.
    data->setFocus();
    data->selectAll();
    // 31022024 is 31 February: the write is refused, one error is reported, the field keeps 29
    // February and focus returns to the date box.
    QTest::keyClicks(data, QStringLiteral("31022024"));
    nome->setFocus();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(q.field(QStringLiteral("data")).asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(data->hasFocus());
}

TEST_F(QueryModelTest, EditShowsTheFormattedValueAndEditsThePlainOne)
{
    db::Query q(database.get());
    openItems(q);
    q.field(QStringLiteral("preco")).displayFormat = QStringLiteral(",0.00");
    q.last();
    q.edit();
    // The last row is in Edit with 1234.5 before the edit is bound, so the control shows the edit
    // buffer's value.
    q.field(QStringLiteral("preco")).setValue(QStringLiteral("1234.5"));
    QWidget form;
    DataSource ds(&form, &q);
    auto *preco = new DBEdit(&form, QStringLiteral("edtPreco"));
    auto *other = new DBEdit(&form, QStringLiteral("edtOutro"));
    preco->bind(&ds, QStringLiteral("preco"));
    // Without focus the edit shows the display format, "1.234,50".
    EXPECT_EQ(preco->text(), "1.234,50");
    form.show();
    QApplication::setActiveWindow(&form);
    preco->setFocus();
    // With focus it shows the plain value, "1234,5", so typing "1" at the end gives "1234,51".
    EXPECT_EQ(preco->text(), "1234,5");
    QTest::keyClick(preco, Qt::Key_End);
    QTest::keyClicks(preco, QStringLiteral("1"));
    other->setFocus();
    // Leaving writes 1234.51, shown formatted again as "1.234,51".
    EXPECT_EQ(preco->text(), "1.234,51");
    EXPECT_EQ(q.field(QStringLiteral("preco")).asString(), "1234,51");
}

TEST_F(QueryModelTest, LookupComboAndMemoWriteTheirFields)
{
    db::Query q(database.get());
    openItems(q);
    db::Query tipos(database.get());
    // Two lookup rows ordered by key: A Almoxarifado, B Bens.
    tipos.setSql(QStringLiteral(
        "select 'A' codigo, 'Almoxarifado' nome union all select 'B', 'Bens' order by 1"));
    tipos.open();
    QWidget form;
    DataSource ds(&form, &q);
    auto *combo = new DBLookupCombo(&form, QStringLiteral("cmbTipo"));
    combo->bind(&ds, QStringLiteral("tipo"));
    // The list's codigo is what gets written into tipo; its nome is what the combo shows.
    combo->setListSource(&tipos, QStringLiteral("codigo"), QStringLiteral("nome"));
    auto *memo = new DBMemo(&form, QStringLiteral("memoNome"));
    memo->bind(&ds, QStringLiteral("nome"));
    auto *other = new DBEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);

    // Row 0's tipo A shows as Almoxarifado.
    EXPECT_EQ(combo->currentText(), "Almoxarifado");
    combo->setFocus();
    // Choosing with the keyboard writes at once, without waiting for focus to leave.
    QTest::keyClick(combo, Qt::Key_Down); // choosing the next entry writes its key
    EXPECT_EQ(q.field(QStringLiteral("tipo")).asString(), "B");

    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // The memo's appended text is written when focus moves to the other edit.
    QTest::keyClicks(memo, QStringLiteral(" grande"));
    other->setFocus();
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), "Parafuso grande");

    // Another field of the row written: the memo keeps its cursor and what can be undone.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(3);
    memo->setTextCursor(cursor);
    // Writing another field of the row refreshes the bound controls; the memo's own field did not
    // change, so its text, cursor and undo history stay.
    q.field(QStringLiteral("tipo")).setValue(QStringLiteral("A"));
    EXPECT_EQ(memo->textCursor().position(), 3);
    EXPECT_TRUE(memo->document()->isUndoAvailable());
    EXPECT_EQ(memo->toPlainText(), "Parafuso grande");
}
