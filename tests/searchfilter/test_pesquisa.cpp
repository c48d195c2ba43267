// The shared search dialogs against the database.

#include "fixture.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using sftest::whenShown;

namespace {

class Dialogo : public sftest::DbTest
{
};

// Field names of the columns a user sees: a column counts only if it has a field, is not hidden in
// the view and is marked visible in the model.
QStringList gridFields(korva::DataGrid *g)
{
    QStringList l;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (const db::Field *f = g->model()->fieldOf(c);
            f && !g->view()->isColumnHidden(c) && g->model()->column(c).visible)
            l << f->name();
    return l;
}

// The model's column for a field, which onTitleClick takes.
int titleColumn(korva::DataGrid *g, const QString &field)
{
    return g->model()->columnOfField(field);
}

TEST_F(Dialogo, FreeSearchBindsTheTypedTextAndAnswersTheChosenRow)
{
    TF_PesquisaGlobal d;
    d.Query.setSql(
        QStringLiteral("select codigo, nome from sf_pessoa where upper(nome) like :WordSearch"
                       " order by codigo"));
    // The second column, nome, is what Open answers.
    d.ResultField = 2;
    // WordSearch shows the search panel and binds the typed text to :WordSearch.
    d.WordSearch = true;
    QVariant result;
    whenShown([&](QDialog &) {
        // An empty search binds "%%" and lists every row with a name.
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).value().toString(),
                  QStringLiteral("%%"));
        EXPECT_EQ(d.Query.recordCount(), 6);
        d.Word_Search->setText(QStringLiteral("ana"));
        d.RadioButton2->setChecked(true); // Iniciado por
        d.B_Pesquisa->click();
        // Iniciado por binds the upper-cased text followed by one %.
        EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).value().toString(),
                  QStringLiteral("ANA%"));
        EXPECT_EQ(d.Query.recordCount(), 2);
        d.RadioButton3->setChecked(true); // Finalizado por
        // The Pesquisar1 action searches just as the button does.
        d.Pesquisar1->trigger();
        EXPECT_EQ(d.Query.recordCount(), 1); // ANA only
        d.B_OK->click();
    });
    // Open runs the dialog modally and answers the result field of the chosen row.
    result = d.Open();
    EXPECT_EQ(result.toString(), QStringLiteral("ANA"));
    // GetResults reads each column of the chosen row by its 1-based number.
    EXPECT_EQ(d.GetResults(1).toInt(), 1);
    EXPECT_EQ(d.GetResults(2).toString(), QStringLiteral("ANA"));
    // The query is closed once Open returns.
    EXPECT_FALSE(d.Query.isOpen());
}

TEST_F(Dialogo, CancelAnswersNull)
{
    TF_PesquisaGlobal d;
    d.Query.setSql(QStringLiteral("select codigo, nome from sf_pessoa"));
    d.WordSearch = false;
    whenShown([&](QDialog &) {
        // Without WordSearch the panel is hidden and the search action disabled.
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        d.B_Cancela->click();
    });
    // Cancel answers a null value and leaves no results.
    EXPECT_TRUE(d.Open().isNull());
    EXPECT_TRUE(d.Results.isEmpty());

    TF_PesquisaGlobal5 d5;
    whenShown([&](QDialog &) { d5.B_Cancela->click(); });
    // Generation 5 takes the statement and the result field as arguments of Open.
    EXPECT_TRUE(d5.Open(QStringLiteral("select codigo from sf_pessoa"), 1).isNull());
}

TEST_F(Dialogo, FreeSearchTitleClickTogglesAndRestoresABadStatement)
{
    TF_PesquisaGlobal d;
    d.Query.setSql(
        QStringLiteral("select codigo, nome from sf_pessoa where upper(nome) like :WordSearch"));
    d.WordSearch = true;
    whenShown([&](QDialog &) {
        d.Word_Search->setText(QStringLiteral("a"));
        d.B_Pesquisa->click();
        const int n = d.Query.recordCount();
        const int col = titleColumn(d.DBGrid1, QStringLiteral("nome"));
        // The first title click appends an ascending ORDER BY tagged with a marker comment; ANA
        // comes first.
        d.DBGrid1->onTitleClick(col);
        EXPECT_TRUE(
            d.Query.sql().endsWith(QStringLiteral("ORDER BY \"nome\" ASC /* ORDER ASC */")));
        EXPECT_EQ(d.Query.field(QStringLiteral("nome")).asString(), QStringLiteral("ANA"));
        // A second click on the same title turns the tail to DESC, bringing EDUARDO first.
        d.DBGrid1->onTitleClick(titleColumn(d.DBGrid1, QStringLiteral("nome")));
        EXPECT_TRUE(
            d.Query.sql().endsWith(QStringLiteral("ORDER BY \"nome\" DESC /* ORDER DESC */")));
        EXPECT_EQ(d.Query.field(QStringLiteral("nome")).asString(), QStringLiteral("EDUARDO"));
        // The search condition and its value stay.
        EXPECT_EQ(d.Query.recordCount(), n);
        EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).value().toString(),
                  QStringLiteral("%A%"));
        d.B_Cancela->click();
    });
    d.Open();

    // A statement the split cannot reorder: the message, then the old statement.
    TF_PesquisaGlobal bad;
    // The inner ORDER BY sits inside a subquery.
    const QString sql = QStringLiteral("select codigo, nome from sf_pessoa p where exists"
                                       " (select 1 from sf_pessoa q order by 1)");
    bad.Query.setSql(sql);
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Erro no filtro!"));
    whenShown([&](QDialog &) {
        // The title click raises the queued error, then puts back the old statement and reopens it
        // with all six rows.
        bad.DBGrid1->onTitleClick(titleColumn(bad.DBGrid1, QStringLiteral("codigo")));
        EXPECT_EQ(bad.Query.sql(), sql);
        EXPECT_TRUE(bad.Query.isOpen());
        EXPECT_EQ(bad.Query.recordCount(), 6);
        bad.B_Cancela->click();
    });
    bad.Open();
}

TEST_F(Dialogo, Generation2SearchingTwiceReplacesTheCondition)
{
    TF_PesquisaGlobal2 d;
    QVariant r;
    whenShown([&](QDialog &) {
        // The dialog starts on nome with Iniciado, with focus in the value edit.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("nome"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_EQ(d.Word_Search, d.focusWidget());
        d.Word_Search->setText(QStringLiteral("an"));
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query.recordCount(), 2);
        // Enter in the value edit searches again, replacing the condition.
        d.ComboBox2->setCurrentText(QStringLiteral("="));
        d.Word_Search->setText(QStringLiteral("d'avila"));
        // Return in the value edit runs the search again.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.Word_Search, &enter);
        EXPECT_EQ(d.Query.recordCount(), 1);
        // After two searches the statement holds one WHERE and one marker: the second condition
        // replaced the first.
        EXPECT_EQ(d.Query.sql().count(QStringLiteral("\nWHERE ")), 1)
            << d.Query.sql().toStdString();
        EXPECT_EQ(d.Query.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
        // Sorting keeps the condition.
        d.DBGrid1->onTitleClick(titleColumn(d.DBGrid1, QStringLiteral("codigo")));
        EXPECT_EQ(d.Query.recordCount(), 1);
        // Generation 2 orders without a direction word or marker comment.
        EXPECT_TRUE(d.Query.sql().endsWith(QStringLiteral("ORDER BY \"codigo\"")));
        d.B_OK->click();
    });
    // The codigo of the row chosen with OK, 4, is the answer.
    r = d.Open(QStringLiteral("select codigo, nome from sf_pessoa"), 1, pgWordSearch, 2, 2);
    EXPECT_EQ(r.toInt(), 4);
}

TEST_F(Dialogo, Generation2CaseOptions)
{
    TF_PesquisaGlobal2 d;
    whenShown([&](QDialog &) {
        d.ComboBox1->setCurrentText(QStringLiteral("nome"));
        d.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        d.Word_Search->setText(QStringLiteral("Ana"));
        d.RadioIdentico->setChecked(true);
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query.recordCount(), 0); // the names are upper case
        d.RadioMinuscula->setChecked(true);
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query.recordCount(), 2);
        d.RadioMaiuscula->setChecked(true);
        d.ComboBox1->setCurrentText(QStringLiteral("valor"));
        d.ComboBox2->setCurrentText(QStringLiteral(">="));
        d.Word_Search->setText(QStringLiteral("30"));
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query.recordCount(), 3); // compared as numbers, not as text
        d.ComboBox1->setCurrentText(QStringLiteral("data"));
        d.ComboBox2->setCurrentText(QStringLiteral("<"));
        d.Word_Search->setText(QStringLiteral("01/02/2024"));
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query.recordCount(), 1); // day first
        d.B_Cancela->click();
    });
    d.Open(QStringLiteral("select codigo, nome, data, valor from sf_pessoa"), 1);
}

TEST_F(Dialogo, Generation5OneMatchChoosesTheRowNoneKeepsTheDialogOpen)
{
    TF_PesquisaGlobal5 d;
    bool stillOpen = false;
    whenShown([&](QDialog &dlg) {
        // Localiza stays disabled until there is text to look for.
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        d.ComboBox2->setCurrentText(QStringLiteral("="));
        d.Word_Search->setText(QStringLiteral("ninguem"));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        d.B_Localiza->click();
        EXPECT_EQ(d.Query.recordCount(), 0);
        // No match leaves the dialog open.
        stillOpen = dlg.isVisible();
        d.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        d.Word_Search->setText(QStringLiteral("ana"));
        d.B_Localiza->click();
        EXPECT_EQ(d.Query.recordCount(), 2);
        // Several matches leave the dialog open, with the first row current.
        EXPECT_EQ(d.Query.currentRow(), 0);
        EXPECT_TRUE(dlg.isVisible());
        d.Word_Search->setText(QStringLiteral("carl"));
        d.B_Localiza->click(); // one row: chosen at once
    });
    // carl matches one row, whose code 3 is answered.
    const QVariant r = d.Open(QStringLiteral("select codigo, nome from sf_pessoa"), 1,
                              QStringLiteral("codigo"), pgWordSearch, 1, 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r.toInt(), 3);
}

TEST_F(Dialogo, Generation5NeverOffersNorShowsTheRowIdentity)
{
    // PostgreSQL has no ROWID: callers select the row's ctid under that name.
    TF_PesquisaGlobal5 d;
    whenShown([&](QDialog &) {
        QStringList offered;
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            offered << d.ComboBox1->itemText(i);
        // The rowid column is not offered; the first offered field becomes the default.
        EXPECT_EQ(offered, (QStringList{"codigo", "nome"}));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("codigo"));
        EXPECT_EQ(gridFields(d.DBGrid1), (QStringList{"codigo", "nome"}));
        // Still hidden after a search and a title click reopened the query.
        d.ComboBox2->setCurrentText(QStringLiteral(">"));
        d.Word_Search->setText(QStringLiteral("2"));
        d.B_Localiza->click();
        d.DBGrid1->onTitleClick(titleColumn(d.DBGrid1, QStringLiteral("nome")));
        EXPECT_EQ(gridFields(d.DBGrid1), (QStringList{"codigo", "nome"}));
        EXPECT_EQ(d.Query.recordCount(), 4);
        d.B_OK->click();
    });
    // The answer is the chosen row's ctid, selected under the name rowid.
    const QVariant r = d.Open(QStringLiteral("select ctid as rowid, codigo, nome from sf_pessoa"),
                              1, QString(), pgWordSearch, 1, 2);
    // The chosen row's identity reads back the row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from sf_pessoa where ctid = $1::tid"), {r}), 1);
}

TEST_F(Dialogo, Generation5PlainListHidesThePanel)
{
    TF_PesquisaGlobal5 d;
    whenShown([&](QDialog &) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        // Ordered by the order column: ANA, ANABELA, BRUNO, ...
        EXPECT_EQ(d.Query.valueAt(1, 0).toInt(), 6);
        d.Query.moveTo(1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.DBGrid1->view(), &enter); // Enter in the grid chooses
    });
    // pgSingle gives the plain list; the order column may carry surrounding spaces.
    EXPECT_EQ(d.Open(QStringLiteral("select codigo, nome from sf_pessoa"), 1,
                     QStringLiteral(" nome "), pgSingle)
                  .toInt(),
              6);
}

TEST_F(Dialogo, MultiSelectionMarksAndAnswersTheMarkedValues)
{
    TF_PesquisaGlobal5Report d;
    // sel, the first column, holds each row's mark.
    d.parametrosPesquisa.Sql =
        QStringLiteral("select 0 sel, codigo, nome, ativo from sf_pessoa order by codigo");
    d.parametrosPesquisa.ResultField = 1;
    d.parametrosPesquisa.DefaultField = 2;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown([&](QDialog &) {
        EXPECT_TRUE(d.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(d.pnlAtivo->isVisible()); // "ATIVO" found in the statement
        QStringList offered;
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            offered << d.ComboBox1->itemText(i);
        // Neither sel nor ativo is offered as a search field.
        EXPECT_EQ(offered, (QStringList{"codigo", "nome"}));
        // DefaultField 2 makes nome the starting field.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("nome"));
        d.SelecionarTodos();
        d.Query.moveTo(2);
        // Selecting all and then inverting clears every mark, and the current row stays where it
        // was.
        d.InverterSelecao();
        EXPECT_EQ(d.Query.currentRow(), 2);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(d.Query.valueAt(r, 0).toInt(), 0);
        d.Query.moveTo(1);
        // The double-click marks row 1 and chooses at once, answering that row's codigo.
        d.DBGrid1->view()->doubleClicked(d.DBGrid1->model()->index(1, 1)); // marks and chooses
    });
    auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList{"2"});
}

TEST_F(Dialogo, MultiSelectionActiveFilterAndItsMessage)
{
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("select 0 sel, codigo, nome, ativo from sf_pessoa");
    // ResultField 2 makes the answer the names of the marked rows.
    d.parametrosPesquisa.ResultField = 2;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.expect(korva::BoxKind::Information, korva::DialogResult::Ok,
                   QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    whenShown([&](QDialog &) {
        d.chkInativos->click(); // only active rows
        EXPECT_EQ(d.Query.recordCount(), 4);
        d.chkAtivos->click(); // neither: the message, no search
        EXPECT_EQ(d.Query.recordCount(), 4);
        d.chkInativos->click(); // only inactive rows
        EXPECT_EQ(d.Query.recordCount(), 2);
        d.SelecionarTodos();
        d.B_OK->click();
    });
    auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    // The names of the two inactive rows, both marked.
    EXPECT_EQ(*r, (QStringList{"CARLA", "EDUARDO"}));

    whenShown([&](QDialog &) { d.B_Cancela->click(); });
    // Cancel answers no value at all.
    EXPECT_FALSE(d.Open().has_value());
}

TEST_F(Dialogo, SingleSelectionAnswersEveryColumnOfTheRow)
{
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("select codigo, nome from sf_pessoa order by codigo");
    // With no active field name, the active panel stays hidden.
    d.parametrosPesquisa.nomeCampoAtivo.clear();
    whenShown([&](QDialog &) {
        EXPECT_FALSE(d.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(d.pnlAtivo->isVisible());
        EXPECT_EQ(gridFields(d.DBGrid1), (QStringList{"codigo", "nome"}));
        d.Query.moveTo(3);
        d.B_OK->click();
    });
    auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    // Without multiple selection the answer is every column of the current row, as text.
    EXPECT_EQ(*r, (QStringList{"4", "D'AVILA"}));
}

} // namespace
