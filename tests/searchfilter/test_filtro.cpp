// The filter dialogs of both list generations against the database, driven
// through list windows as the module's windows use them.

#include "fixture.h"

#include "C_EntryGrid.h"
#include "C_FiltroGlobal.h"
#include "C_FiltroGlobal2.h"
#include "FiltroSql.h"
#include "framework/search/PesquisaSql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using sftest::whenShown;

namespace {

// The list statement both list generations start from; it holds neither the WHERE nor the ORDER BY
// marker, so the tests see what each filter adds to a bare statement.
const QString listaSql = QStringLiteral("select codigo, nome, data, valor, ativo from sf_pessoa");

// Generation-2 list window whose MainTable points at a query the window owns; opens counts each
// opening of that query, so a test can tell whether a filter run reopened the list.
class Lista2 : public TF_EntryGrid2
{
public:
    Lista2()
    {
        q.setSql(listaSql);
        // q is a member, so it is constructed before this body runs and lives as long as the
        // window that points at it.
        MainTable = &q;
        // The handler captures this and adds one per opening, whoever triggers it: show, filter or
        // AplicaFiltro.
        q.afterOpen = [this](db::Query &) { ++opens; };
    }
    db::Query q{QStringLiteral("Data_Base")};
    int opens = 0;
};

// Generation-5 list window, whose MainTable is an object rather than a pointer; the optional
// statement lets a test start from a list that already carries the markers and an order tail.
class Lista5 : public TF_EntryGrid5
{
public:
    explicit Lista5(const QString &sql = listaSql)
    {
        MainTable.setSql(sql);
        MainTable.afterOpen = [this](db::Query &) { ++opens; };
    }
    int opens = 0;
};

// Looks up the field's index once and reads it from every fetched row through valueAt, so an
// expectation compares the whole result column in row order.
QStringList column(db::Query &q, const QString &field)
{
    QStringList l;
    const int i = q.field(field).index();
    for (int r = 0; r < q.recordCount(); ++r)
        l << q.valueAt(r, i).toString();
    return l;
}

class Filtro : public sftest::DbTest
{
protected:
    // The list window as the user sees it: shown, its query open.
    template <typename W> void mostra(W &w)
    {
        w.show();
        QApplication::processEvents();
        // An error collected while the window showed and opened its query stops the test here,
        // before any filter is tried.
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    TF_FiltroGlobal *dialogo1()
    {
        // The filter dialog runs modally inside the button click, so while it is up it is the
        // active modal widget; the cast gives null for any other modal widget, which the first
        // test checks.
        return qobject_cast<TF_FiltroGlobal *>(QApplication::activeModalWidget());
    }
    TF_FiltroGlobal2 *dialogo2()
    {
        return qobject_cast<TF_FiltroGlobal2 *>(QApplication::activeModalWidget());
    }

    static void seleciona(QListWidget *l, const QString &text)
    {
        // Requires exactly one item with that text, then sets both the current item and the
        // selection, the state a user's click on the item leaves.
        const auto items = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        l->setCurrentItem(items.first());
        items.first()->setSelected(true);
    }
};

// ---- generation 2 -----------------------------------------------------------------

TEST_F(Filtro, Generation2CriterionFromTheOperatorButtonsWithAQuote)
{
    Lista2 w;
    mostra(w);
    // Answers for the two value prompts, queued in the order the operator buttons ask: the text
    // for Contendo, then the number for Maior ou igual a.
    dialogs.expectInput(QStringLiteral("d'avila"), QStringLiteral("Contendo"));
    dialogs.expectInput(QStringLiteral("20,5"), QStringLiteral("Maior ou igual a"));
    whenShown([&](QDialog &) {
        TF_FiltroGlobal *d = dialogo1();
        ASSERT_TRUE(d);
        // Five entries, one for each field of listaSql.
        EXPECT_EQ(d->ListFieldWhere->count(), 5);
        seleciona(d->ListFieldWhere, QStringLiteral("nome"));
        d->B_Contendo->click();
        d->B_OU->click();
        seleciona(d->ListFieldWhere, QStringLiteral("valor"));
        d->B_MaiorIgual->click();
        // Worked: the quote in d'avila is doubled inside the literal, Contendo wraps the text in %
        // for like, the field names are quoted, and the 20,5 typed with a decimal comma becomes
        // 20.5.
        EXPECT_EQ(d->MemoWhere->toPlainText(),
                  QStringLiteral(" \"nome\" like '%d''avila%' OR  \"valor\" >= 20.5"));
        // The memo is free text: what OK applies is whatever it holds, here the button-built text
        // edited by hand into an upper-case comparison.
        d->MemoWhere->setPlainText(
            QStringLiteral(" upper(\"nome\") like '%D''AVILA%' OR  \"valor\" >= 20.5"));
        d->B_OK->click();
    });
    // The dialog opens inside this click; the callback registered above drives it and closes it
    // with OK.
    w.B_Filtro->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The upper-case match OR valor >= 20.5 selects four of the rows.
    EXPECT_EQ(column(w.q, QStringLiteral("codigo")), (QStringList{"2", "3", "4", "5"}));
    // The criterion is remembered exactly as applied, so the next run starts from it.
    EXPECT_EQ(w.ULTIMO_CRITERIO_Filtro,
              QStringLiteral(" upper(\"nome\") like '%D''AVILA%' OR  \"valor\" >= 20.5"));
}

TEST_F(Filtro, Generation2OkWithoutChangesReopensNothing)
{
    Lista2 w;
    mostra(w);
    // First run: a criterion typed straight into the memo.
    whenShown([&](QDialog &) {
        dialogo1()->MemoWhere->setPlainText(QStringLiteral("\"ativo\" = 1"));
        dialogo1()->B_OK->click();
    });
    w.B_Filtro->click();
    // ativo = 1 keeps four rows.
    ASSERT_EQ(w.q.recordCount(), 4);
    const QString sql = w.q.sql();
    const int opens = w.opens;
    whenShown([&](QDialog &) {
        // The dialog starts from the remembered criterion.
        EXPECT_EQ(dialogo1()->MemoWhere->toPlainText(), QStringLiteral("\"ativo\" = 1"));
        dialogo1()->B_OK->click();
    });
    w.B_Filtro->click();
    // OK with the remembered text unchanged neither reopens the query nor touches its statement.
    EXPECT_EQ(w.opens, opens);
    EXPECT_EQ(w.q.sql(), sql);
    // Cancel changes nothing either.
    whenShown([&](QDialog &) {
        dialogo1()->MemoWhere->setPlainText(QStringLiteral("\"ativo\" = 0"));
        // Cancel after an edit opens nothing and keeps the remembered criterion.
        dialogo1()->B_Cancela->click();
    });
    w.B_Filtro->click();
    EXPECT_EQ(w.opens, opens);
    EXPECT_EQ(w.ULTIMO_CRITERIO_Filtro, QStringLiteral("\"ativo\" = 1"));
}

TEST_F(Filtro, Generation2CriterionPlusExtraConditionAndOrderWithDescending)
{
    Lista2 w;
    mostra(w);
    whenShown([&](QDialog &) {
        TF_FiltroGlobal *d = dialogo1();
        d->MemoWhere->setPlainText(QStringLiteral("\"valor\" > 10"));
        // ativo is added before the descending box is checked, so only data gets desc.
        seleciona(d->ListFieldOrder, QStringLiteral("ativo"));
        d->B_adiciona->click();
        d->ckDesc->setChecked(true);
        seleciona(d->ListFieldOrder, QStringLiteral("data"));
        d->B_adiciona->click();
        // The chosen entry carries its direction in its text.
        EXPECT_EQ(d->ListFieldOrderSelect->item(1)->text(), QStringLiteral("data desc"));
        // A field added to the order leaves the list of fields still available.
        EXPECT_FALSE(d->ListFieldOrder->findItems(QStringLiteral("data"), Qt::MatchExactly).size());
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // Fields follow in the order they were added, each with its direction.
    EXPECT_TRUE(w.q.sql().endsWith(QStringLiteral("ORDER BY ativo,\"data\" desc")))
        << w.q.sql().toStdString();
    // Valor > 10, then ativo ascending and data descending within it, gives 5, 3, 4, 2.
    EXPECT_EQ(column(w.q, QStringLiteral("codigo")), (QStringList{"5", "3", "4", "2"}));

    // A window adds its fixed condition; the user's criterion and order stay.
    w.AplicaFiltro(QStringLiteral("ATIVO = 1 "));
    // The criterion and the extra condition are each wrapped in parentheses and joined by AND, so
    // an OR inside either cannot loosen the other.
    EXPECT_TRUE(w.q.sql().contains(QStringLiteral("WHERE (\"valor\" > 10) AND (ATIVO = 1 )")))
        << w.q.sql().toStdString();
    // Of the rows with valor > 10, only codes 4 and 2 are active, still in the chosen order.
    EXPECT_EQ(column(w.q, QStringLiteral("codigo")), (QStringList{"4", "2"}));
    EXPECT_EQ(w.ULTIMA_CONDICAO_EXTRA, QStringLiteral("ATIVO = 1 "));
    // The next visible run keeps the extra condition.
    whenShown([&](QDialog &) {
        // The order chosen in the first run is offered again.
        EXPECT_EQ(dialogo1()->ListFieldOrderSelect->count(), 2);
        // With the criterion cleared, only the remembered extra condition restricts the list.
        dialogo1()->MemoWhere->clear();
        dialogo1()->B_OK->click();
    });
    w.B_Filtro->click();
    // Descending puts the row without a date first, as the server sorts nulls.
    EXPECT_EQ(column(w.q, QStringLiteral("codigo")), (QStringList{"6", "4", "2", "1"}));
}

TEST_F(Filtro, Generation2BadCriterionKeepsTheDialogOpenWithTheServersMessage)
{
    Lista2 w;
    mostra(w);
    const QString before = w.q.sql();
    bool stayed = false;
    // OK on a syntax error leaves the dialog up; the callback records that and cancels itself,
    // since otherwise the modal run would never return to the test.
    whenShown([&](QDialog &dlg) {
        dialogo1()->MemoWhere->setPlainText(QStringLiteral("\"nome\" = = 'x'"));
        dialogo1()->B_OK->click();
        stayed = dlg.isVisible();
        dialogo1()->B_Cancela->click();
    });
    // The error box is queued before the click that raises it.
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok);
    w.B_Filtro->click();
    EXPECT_TRUE(stayed);
    // One box only: the failed OK, and nothing from the later calls.
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const QString msg = dialogs.asked().front().text;
    // The message is a fixed prefix followed by the server's own text.
    EXPECT_TRUE(msg.startsWith(
        QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n")));
    EXPECT_TRUE(msg.contains(QStringLiteral("syntax error"))) << msg.toStdString();
    // The failed run leaves the list's statement as it was.
    EXPECT_EQ(w.q.sql(), before);

    // Hidden, a failing criterion ends silently and leaves the list alone.
    w.ULTIMO_CRITERIO_Filtro = QStringLiteral("no_such_column = 1");
    w.AplicaFiltro(QStringLiteral("ativo = 1"));
    EXPECT_EQ(w.q.sql(), before);
    EXPECT_TRUE(errors.isEmpty());
    // ... and a condition that never reached the list is not remembered.
    EXPECT_TRUE(w.ULTIMA_CONDICAO_EXTRA.isEmpty());
    // An empty extra condition is still AplicaFiltro: no dialog appears.
    w.ULTIMO_CRITERIO_Filtro.clear();
    // Empty criterion and empty extra condition: still no dialog and no box.
    w.AplicaFiltro(QString());
    // Every queued answer was used and none is left over.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(Filtro, Generation2BadDateAndMissingField)
{
    Lista2 w;
    mostra(w);
    // Answers and boxes are queued in the order the clicks below consume them.
    dialogs.expectInput(QStringLiteral("31/02/2024"), QStringLiteral("Valor igual a"));
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"));
    dialogs.expectInput(QStringLiteral("x"), QStringLiteral("Diferente de"));
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Selecione um campo disponível!"));
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Nenhum campo foi selecionado !"));
    dialogs.expectInput(QStringLiteral("01/02/2024"), QStringLiteral("Valor Inicial"));
    dialogs.expectInput(QStringLiteral("29/02/2024"), QStringLiteral("Valor Final"));
    whenShown([&](QDialog &) {
        TF_FiltroGlobal *d = dialogo1();
        seleciona(d->ListFieldWhere, QStringLiteral("data"));
        // February 31st is refused: the error box follows and nothing is written to the memo.
        d->B_Igual->click();
        EXPECT_TRUE(d->MemoWhere->toPlainText().isEmpty());
        // With no field selected, Diferente and Iniciado por each end in one of the two queued
        // field errors and add nothing.
        d->ListFieldWhere->clearSelection();
        d->B_Diferente->click();
        d->B_IniciadoPor->click();
        seleciona(d->ListFieldWhere, QStringLiteral("data"));
        // Período asks for a start and an end value and builds a BETWEEN with TO_DATE in
        // day-month-year form.
        d->B_Periodo->click();
        // 29/02/2024 is accepted because 2024 is a leap year.
        EXPECT_EQ(d->MemoWhere->toPlainText(),
                  QStringLiteral(" \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                                 "TO_DATE('29/02/2024', 'DD-MM-YYYY')"));
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // Three rows fall in February 2024.
    EXPECT_EQ(column(w.q, QStringLiteral("codigo")).size(), 3);
}

// ---- generation 5 -----------------------------------------------------------------

TEST_F(Filtro, Generation5FirstRunAppendsTheBlockAndBetweenDates)
{
    Lista5 w;
    mostra(w);
    whenShown([&](QDialog &) {
        TF_FiltroGlobal2 *d = dialogo2();
        ASSERT_TRUE(d);
        // novaLinha returns the new row's index, which the accessors below take.
        const int r = d->novaLinha();
        EXPECT_EQ(d->campo(r)->currentText(), QStringLiteral("codigo")); // the first field
        EXPECT_EQ(d->operador(r)->currentText(), QStringLiteral("IGUAL"));
        EXPECT_EQ(d->conector(r)->currentText(), QStringLiteral("E"));
        // The second value stays read-only until an operator that needs two values, ENTRE, is
        // chosen.
        EXPECT_TRUE(d->valor2(r)->isReadOnly());
        d->campo(r)->setCurrentText(QStringLiteral("data"));
        d->operador(r)->setCurrentText(QStringLiteral("ENTRE"));
        EXPECT_FALSE(d->valor2(r)->isReadOnly());
        d->valor1(r)->setText(QStringLiteral("01/02/2024"));
        // setText does not emit editingFinished, so the tests emit it by hand; the value is read
        // when that signal arrives.
        emit d->valor1(r)->editingFinished();
        d->valor2(r)->setText(QStringLiteral("29/02/2024"));
        emit d->valor2(r)->editingFinished();
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // A statement without markers gets the WHERE marker, the condition and the ORDER BY marker
    // appended, each on its own line.
    EXPECT_EQ(w.MainTable.sql(),
              listaSql + QStringLiteral("\n/* Clausula WHERE */\nWHERE "
                                        "  \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY')"
                                        " AND TO_DATE('29/02/2024', 'DD-MM-YYYY')\n"
                                        "/* Clausula ORDER BY */"));
    EXPECT_EQ(column(w.MainTable, QStringLiteral("codigo")), (QStringList{"2", "3", "4"}));
    // The dialog is released once the run ends.
    EXPECT_EQ(w.F_FiltroGlobal2, nullptr);
    // The rows are remembered for the next run.
    EXPECT_EQ(w.Q_Criterio_Filtro2.recordCount(), 1);
}

TEST_F(Filtro, Generation5KeepsTheOrderTailAndRemovingAllRowsRemovesTheBlock)
{
    // A statement that already carries both markers and a lower-case order tail.
    const QString sql =
        listaSql +
        QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by nome desc");
    Lista5 w(sql);
    mostra(w);
    whenShown([&](QDialog &) {
        TF_FiltroGlobal2 *d = dialogo2();
        int r = d->novaLinha();
        d->campo(r)->setCurrentText(QStringLiteral("nome"));
        d->valor1(r)->setText(QStringLiteral("D'AVILA"));
        emit d->valor1(r)->editingFinished();
        r = d->novaLinha();
        d->conector(r)->setCurrentText(QStringLiteral("OU"));
        d->campo(r)->setCurrentText(QStringLiteral("valor"));
        d->operador(r)->setCurrentText(QStringLiteral("DENTRO"));
        // The DENTRO list has stray spaces and one quoted item.
        d->valor1(r)->setText(QStringLiteral("10, 20.5 ,'50'"));
        emit d->valor1(r)->editingFinished();
        r = d->novaLinha();
        d->campo(r)->setCurrentText(QStringLiteral("data"));
        d->operador(r)->setCurrentText(QStringLiteral("NULO"));
        EXPECT_TRUE(d->valor1(r)->isReadOnly());
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // The order tail after the marker is kept, with its keyword in upper case.
    EXPECT_TRUE(w.MainTable.sql().endsWith(
        QStringLiteral("\n/* Clausula ORDER BY */\nORDER BY nome desc")));
    // Worked: the quote in D'AVILA is doubled; the list items are trimmed and, valor being
    // numeric, '50' becomes 50; each later row starts its line with its connector; NULO needs no
    // value.
    EXPECT_TRUE(w.MainTable.sql().contains(QStringLiteral("  \"nome\" = 'D''AVILA'\n"
                                                          "OR  \"valor\" IN (10, 20.5, 50)\n"
                                                          "AND  \"data\" IS NULL ")))
        << w.MainTable.sql().toStdString();
    // D'AVILA or (valor in (...) and data is null): only D'AVILA.
    EXPECT_EQ(column(w.MainTable, QStringLiteral("nome")), (QStringList{"D'AVILA"}));

    whenShown([&](QDialog &) {
        TF_FiltroGlobal2 *d = dialogo2();
        EXPECT_EQ(d->Q_Criterio.recordCount(), 3); // the rows of the last run
        // nbDelete removes one row per click, so the loop runs until the rows are gone.
        while (d->Q_Criterio.recordCount() > 0)
            d->nbDelete->click();
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // With no rows left the condition goes, but both markers and the order tail stay.
    EXPECT_EQ(w.MainTable.sql(),
              listaSql + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n"
                                        "ORDER BY nome desc"));
    // All six rows are back.
    EXPECT_EQ(w.MainTable.recordCount(), 6);
    // The empty set of rows is what the next run remembers.
    EXPECT_EQ(w.Q_Criterio_Filtro2.recordCount(), 0);
}

TEST_F(Filtro, Generation5RefusedCriterionAndBadDateLeaveTheListAsItWas)
{
    Lista5 w;
    mostra(w);
    const QString before = w.MainTable.sql();
    const int opens = w.opens;
    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Erro no Critério de Seleção!"));
    whenShown([&](QDialog &) {
        TF_FiltroGlobal2 *d = dialogo2();
        const int r = d->novaLinha();
        d->campo(r)->setCurrentText(QStringLiteral("valor"));
        // A word typed for the numeric field valor.
        d->valor1(r)->setText(QStringLiteral("dez"));
        emit d->valor1(r)->editingFinished();
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // The refused run leaves both the statement and the open count unchanged.
    EXPECT_EQ(w.MainTable.sql(), before);
    EXPECT_EQ(w.opens, opens);
    EXPECT_EQ(w.Q_Criterio_Filtro2.recordCount(), 0); // not remembered

    dialogs.expect(korva::BoxKind::Error, korva::DialogResult::Ok,
                   QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
    whenShown([&](QDialog &) {
        TF_FiltroGlobal2 *d = dialogo2();
        const int r = d->novaLinha();
        d->campo(r)->setCurrentText(QStringLiteral("data"));
        // A year-first date is refused with the format message; the list is again left as it was.
        d->valor1(r)->setText(QStringLiteral("2024-02-01"));
        emit d->valor1(r)->editingFinished();
        d->B_OK->click();
    });
    w.B_Filtro->click();
    EXPECT_EQ(w.MainTable.sql(), before);
    EXPECT_EQ(w.opens, opens);
}

// Hostile values through every operator on the real server: the statement
// runs (no syntax error) and selects exactly the rows the same comparison
// selects with the value bound as a parameter.
TEST_F(Filtro, HostileValuesNeitherBreakTheStatementNorWidenIt)
{
    // Values that try to close a literal, open or close a comment, end the statement or use dollar
    // quoting.
    const QStringList hostis = {
        QStringLiteral("'"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("x'); DELETE FROM sf_pessoa; --"),
        QStringLiteral("-- comentario"),
        QStringLiteral("/* aberto"),
        QStringLiteral("*/ OR 1=1 /*"),
        QStringLiteral("1; DELETE FROM sf_pessoa"),
        QStringLiteral("ANA' OR 'x'='x"),
        QStringLiteral("\\' OR 1=1 --"),
        QStringLiteral("$$ OR 1=1 $$"),
        QStringLiteral("D'AVILA"),
        QStringLiteral("ANA%' OR nome LIKE '%"),
    };
    // Each operator paired with the same comparison written with bound parameters, whose count is
    // the truth the built statement must match.
    struct Ref
    {
        const char *op;
        const char *where; // the same comparison with bound values
        // How many parameters the reference binds: none for NULO, two for ENTRE.
        int values;
    };
    const Ref refs[] = {
        {"IGUAL", "nome = $1", 1},
        {"DIFERENTE", "nome <> $1", 1},
        {"MAIOR", "nome > $1", 1},
        {"MAIOR IGUAL", "nome >= $1", 1},
        {"MENOR", "nome < $1", 1},
        {"MENOR IGUAL", "nome <= $1", 1},
        // The pattern operators look for the text as typed: % and _ are letters.
        {"INICIADO", "starts_with(nome, $1)", 1},
        {"FINALIZADO", "right(nome, length($1)) = $1", 1},
        {"CONTENDO", "strpos(nome, $1) > 0", 1},
        {"ENTRE", "nome BETWEEN $1 AND $2", 2},
        {"NULO", "nome IS NULL", 0},
    };
    // Every field is reported as text, so all values go in as text literals.
    auto tipo = [](const QString &) { return db::FieldType::Text; };
    for (const QString &h : hostis) {
        for (const Ref &ref : refs) {
            // One criterion row: connector E, field nome, the operator, the hostile value and, for
            // ENTRE, the same value with a Z appended.
            const auto cmd = korva::filtro::aplicaCriterios(
                korva::SqlMarcado::deMarcadores(listaSql),
                {{"E", "nome", QString::fromLatin1(ref.op), h, h + QStringLiteral("Z")}}, tipo);
            SCOPED_TRACE(cmd.comando.texto().toStdString());
            long long got = -1;
            // The command is counted as a subquery; the line break before the closing parenthesis
            // keeps a trailing line comment in the command from swallowing it.
            EXPECT_NO_THROW(got = count(QStringLiteral("select count(*) from (") +
                                        cmd.comando.texto() + QStringLiteral("\n) x")));
            std::vector<QVariant> values;
            // The reference binds the trimmed value, matching how the built comparison treats it.
            if (ref.values >= 1)
                values.push_back(h.trimmed());
            if (ref.values >= 2)
                values.push_back(h.trimmed() + QStringLiteral("Z"));
            const long long want = count(QStringLiteral("select count(*) from sf_pessoa where ") +
                                             QString::fromLatin1(ref.where),
                                         values);
            EXPECT_EQ(got, want) << ref.op;
            // The test text built alongside the command must run as well.
            EXPECT_NO_THROW(count(QStringLiteral("select count(*) from (") + cmd.teste +
                                  QStringLiteral("\n) x")));
        }
        // DENTRO: each item one literal.
        const auto cmd = korva::filtro::aplicaCriterios(korva::SqlMarcado::deMarcadores(listaSql),
                                                        {{"E", "nome", "DENTRO", h, ""}}, tipo);
        // itensLista splits the value as DENTRO does; each item is bound as its own parameter,
        // numbered $1, $2 and so on.
        const QStringList items = korva::filtro::itensLista(h);
        std::vector<QVariant> values;
        QStringList marks;
        for (const QString &i : items) {
            values.push_back(i.trimmed());
            marks << QStringLiteral("$%1").arg(values.size());
        }
        long long got = -1;
        EXPECT_NO_THROW(got = count(QStringLiteral("select count(*) from (") +
                                    cmd.comando.texto() + QStringLiteral("\n) x")))
            << cmd.comando.texto().toStdString();
        EXPECT_EQ(got, count(QStringLiteral("select count(*) from sf_pessoa where nome in (") +
                                 marks.join(',') + QLatin1Char(')'),
                             values))
            << cmd.comando.texto().toStdString();
    }
    // After every run the table still holds its six rows, so no value ran as a statement of its
    // own.
    EXPECT_EQ(count(QStringLiteral("select count(*) from sf_pessoa")), 6);
}

// Two filter runs in a row through the dialog, the first value holding a
// line break and the WHERE marker, the second SQL that would change the
// session's company: the list only ever compares names with them.
TEST_F(Filtro, Generation5TwoRunsWithMarkersInTheValuesStayComparisons)
{
    // A list that starts with both markers and an order tail.
    Lista5 w(listaSql + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by nome"));
    mostra(w);
    // The session setting starts at 1; the value below that calls set_config must not change it.
    database->exec(QStringLiteral("select set_config('korva.empresa', '1', false)"));
    const QStringList valores = {
        QStringLiteral("A\n/* Clausula WHERE */\nB"),
        QStringLiteral("x' OR set_config('korva.empresa', '2', false) IS NOT NULL --"),
        QStringLiteral("A\n/* Clausula ORDER BY */\n"),
    };
    for (const QString &valor : valores) {
        whenShown([&](QDialog &) {
            TF_FiltroGlobal2 *d = dialogo2();
            // Q_Criterio keeps the last run's rows, so each iteration first deletes them.
            while (d->Q_Criterio.recordCount() > 0)
                d->nbDelete->click();
            const int r = d->novaLinha();
            d->campo(r)->setCurrentText(QStringLiteral("nome"));
            d->operador(r)->setCurrentText(QStringLiteral("CONTENDO"));
            // setValor puts the text into the row as it stands, line breaks included.
            d->setValor(r, QStringLiteral("valor1"), valor);
            d->B_OK->click();
        });
        w.B_Filtro->click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        // No name contains these texts, so each run lists no rows.
        EXPECT_EQ(w.MainTable.recordCount(), 0) << valor.toStdString();
        // A marker inside a value does not split the statement: the order tail stays last.
        EXPECT_TRUE(w.MainTable.sql().endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY nome")));
        // Still 1, so the set_config inside the value stayed part of a comparison.
        EXPECT_EQ(count(QStringLiteral("select current_setting('korva.empresa')::integer")), 1);
    }
    // After three runs the statement still holds exactly one WHERE marker.
    EXPECT_EQ(w.MainTable.sql().count(QStringLiteral("\n/* Clausula WHERE */\n")), 1);
}

// After a filter of the first generation (the statement wrapped, its own
// order marker inside), a title click orders the filtered rows.
TEST_F(Filtro, Generation2TitleClickAfterAFilterSortsTheFilteredRows)
{
    Lista2 w;
    // An order marker and tail of the list's own, which the first-generation filter keeps inside
    // the statement it wraps.
    w.q.setSql(listaSql + QStringLiteral("\n/* Clausula ORDER BY */\norder by codigo"));
    korva::DataGrid grid(&w, QStringLiteral("grid"));
    grid.setQuery(&w.q);
    // The grid's title clicks now go to the window's ordering.
    w.ligaCliqueTitulo(&grid);
    mostra(w);
    whenShown([&](QDialog &) {
        TF_FiltroGlobal *d = dialogo1();
        d->MemoWhere->setPlainText(QStringLiteral("\"valor\" > 10"));
        d->B_OK->click();
    });
    w.B_Filtro->click();
    // The codes left by the filter, for the row count after sorting.
    const QStringList filtrados = column(w.q, QStringLiteral("codigo"));
    const int nome = grid.model()->columnOfField(QStringLiteral("nome"));
    // The first click on the nome title sorts the filtered rows ascending.
    grid.onTitleClick(nome);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QStringList nomes = column(w.q, QStringLiteral("nome"));
    QStringList ordenados = nomes;
    ordenados.sort();
    EXPECT_EQ(nomes, ordenados);
    // Sorting neither adds nor drops rows.
    EXPECT_EQ(nomes.size(), filtrados.size());
    // A second click on the same title reverses the order.
    grid.onTitleClick(nome);
    nomes = column(w.q, QStringLiteral("nome"));
    std::reverse(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    // The grid is detached from w.q before both go out of scope.
    grid.setQuery(nullptr);
}

// %, _ and \ in a searched text are the letters the buyer typed, in every
// builder of a pattern (the criteria of both filter generations, the column
// search, the free word search); a NUL is refused before any statement.
TEST_F(Filtro, PatternTextsAreFoundAsTyped)
{
    // Names holding %, _ and a backslash, each beside a lookalike without the sign.
    database->exec(QStringLiteral("create table if not exists sf_sinal (codigo integer primary key, nome text)"));
    database->exec(QStringLiteral("delete from sf_sinal"));
    // In C++ the literal sends E'C:\\TEMP', which the E-string reads as C:\TEMP.
    database->exec(QStringLiteral("insert into sf_sinal values (1, '50% OFF'), (2, '50 OFF'), (3, 'A_B'),"
                                  " (4, 'AXB'), (5, E'C:\\\\TEMP'), (6, 'C:TEMP'), (7, 'soja')"));
    struct Case
    {
        korva::filtro::Padrao padrao;
        const char *texto;
        QStringList codigos;
    };
    using P = korva::filtro::Padrao;
    // Each text with the only codes it may find: the % alone finds code 1, not every row.
    const Case cases[] = {
        {P::Contendo, "%", {"1"}},
        {P::Contendo, "_", {"3"}},
        {P::Contendo, "\\", {"5"}},
        {P::IniciadoPor, "50%", {"1"}},
        {P::FinalizadoPor, "_B", {"3"}},
        {P::Contendo, ":\\T", {"5"}},
        {P::Contendo, "0 O", {"2"}},
        {P::Contendo, "oj", {"7"}},
    };
    // Runs one WHERE against sf_sinal, binding values by position, and returns the codes in
    // ascending order.
    auto codigos = [&](const QString &where, const std::vector<QVariant> &values = {}) {
        db::Query q(database.get());
        q.setSql(QStringLiteral("select codigo from sf_sinal where ") + where + QStringLiteral(" order by codigo"));
        for (size_t i = 0; i < values.size(); ++i)
            q.params().at(i).setValue(values[i]);
        q.open();
        QStringList l;
        for (q.first(); !q.eof(); q.next())
            l << q.field(QStringLiteral("codigo")).asString();
        return l;
    };
    for (const Case &c : cases) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(texto.toStdString());
        // The same pattern spelled as each builder names it.
        const char *operador = c.padrao == P::Contendo ? "CONTENDO" : c.padrao == P::IniciadoPor ? "INICIADO" : "FINALIZADO";
        const char *pesquisa = c.padrao == P::Contendo ? "Contendo" : c.padrao == P::IniciadoPor ? "Iniciado" : "Finalizado";
        const auto modo = c.padrao == P::Contendo      ? korva::pesquisa::Modo::Conteudo
                          : c.padrao == P::IniciadoPor ? korva::pesquisa::Modo::IniciadoPor
                                                       : korva::pesquisa::Modo::FinalizadoPor;
        // The criterion line of the filters.
        EXPECT_EQ(codigos(korva::filtro::linhaCriterio({"E", "nome", QString::fromLatin1(operador), texto, {}}, true,
                                                       db::FieldType::Text)),
                  c.codigos);
        // The shared pattern builder, with the value typed as text.
        EXPECT_EQ(codigos(korva::filtro::trechoPadrao(QStringLiteral("nome"), c.padrao, texto,
                                                      korva::filtro::TipoValor::Texto)),
                  c.codigos);
        // The column search, matching case as typed.
        EXPECT_EQ(codigos(korva::pesquisa::condicaoPesquisa(QStringLiteral("nome"), db::FieldType::Text,
                                                            korva::pesquisa::Caixa::Identico,
                                                            QString::fromLatin1(pesquisa), texto)),
                  c.codigos);
        // The word search binds its pattern against upper(nome); like is case-sensitive, so for oj
        // to find soja the bound pattern must be upper case as well.
        EXPECT_EQ(codigos(QStringLiteral("upper(nome) like :WordSearch"),
                          {korva::pesquisa::padraoWordSearch(texto, modo)}),
                  c.codigos);
    }
    // A NUL in the middle of the text.
    const QString nul = QStringLiteral("AN") + QChar(0) + QStringLiteral("A");
    for (const char *operador : {"CONTENDO", "IGUAL", "DENTRO"}) {
        try {
            // Each operator must throw before building anything; reaching ADD_FAILURE means a
            // statement was built.
            korva::filtro::linhaCriterio({"E", "nome", QString::fromLatin1(operador), nul, {}}, true,
                                         db::FieldType::Text);
            ADD_FAILURE() << operador << ": a NUL went into the statement";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.sqlState(), QLatin1String(db::sqlstate::invalidValue)) << operador;
            EXPECT_TRUE(e.message().contains(QStringLiteral("caractere nulo"))) << e.message().toStdString();
        }
    }
    // The column search refuses the NUL as well.
    EXPECT_THROW(korva::pesquisa::condicaoPesquisa(QStringLiteral("nome"), db::FieldType::Text,
                                                   korva::pesquisa::Caixa::Identico, QStringLiteral("Contendo"), nul),
                 db::Error);
}

} // namespace
