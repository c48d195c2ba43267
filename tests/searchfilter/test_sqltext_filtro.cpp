// The SQL text of the filter and search dialogs, without a database.

#include "framework/filter/FiltroSql.h"
#include "framework/search/PesquisaSql.h"
#include "sqltokens.h"

#include "db/error.h"

#include <gtest/gtest.h>

using namespace korva;
using db::FieldType;
using filtro::Criterio;

namespace {

// ---- values -----------------------------------------------------------------

struct ValorCase
{
    // The raw text as typed, read as UTF-8.
    const char *value;
    // Which literal form formataValor must produce for the value.
    filtro::TipoValor tipo;
    const char *sql; // nullptr: a bad date
};

// One test per ValorCase listed below.
class FormataValorTest : public ::testing::TestWithParam<ValorCase>
{
};

// When no SQL is given, formataValor must throw DataInvalida and return no text at all. Otherwise
// the result must match the expected string exactly.
TEST_P(FormataValorTest, WritesTheValueAsALiteralOfItsType)
{
    const ValorCase &c = GetParam();
    if (!c.sql) {
        EXPECT_THROW(filtro::formataValor(QString::fromUtf8(c.value), c.tipo),
                     filtro::DataInvalida);
        return;
    }
    EXPECT_EQ(filtro::formataValor(QString::fromUtf8(c.value), c.tipo), QString::fromUtf8(c.sql));
}

// Text is single-quoted with inner quotes doubled, and digits stay text. A date is read as
// day/month/year, padded to two digits and wrapped in TO_DATE. An impossible day, year-first order
// or anything else is refused. Numbers with dot thousands and a comma decimal become dot-decimal,
// so "1.234,56" gives 1234.56. Text that does not read as a number becomes a quoted text literal,
// never bare SQL.
INSTANTIATE_TEST_SUITE_P(
    Tipos, FormataValorTest,
    ::testing::Values(
        ValorCase{"ABC", filtro::TipoValor::Texto, "'ABC'"},
        ValorCase{"D'AVILA", filtro::TipoValor::Texto, "'D''AVILA'"},
        ValorCase{"12", filtro::TipoValor::Texto, "'12'"},
        ValorCase{"01/02/2024", filtro::TipoValor::Data, "TO_DATE('01/02/2024', 'DD-MM-YYYY')"},
        ValorCase{"1/2/2024", filtro::TipoValor::Data, "TO_DATE('01/02/2024', 'DD-MM-YYYY')"},
        ValorCase{"30/02/2024", filtro::TipoValor::Data, nullptr},
        ValorCase{"2024-02-01", filtro::TipoValor::Data, nullptr},
        ValorCase{"x') or 1=1 --", filtro::TipoValor::Data, nullptr},
        ValorCase{"1.234,56", filtro::TipoValor::Numero, "1234.56"},
        ValorCase{"-3", filtro::TipoValor::Numero, "-3"},
        ValorCase{"2.5", filtro::TipoValor::Numero, "2.5"},
        ValorCase{"1 or 1=1", filtro::TipoValor::Numero, "'1 or 1=1'"},
        ValorCase{"0; drop table t", filtro::TipoValor::Numero, "'0; drop table t'"}));

// A comma inside quotes does not split, doubled quotes collapse to one, and items are trimmed.
// Empty unquoted items are dropped, but a quoted empty item is kept. Blank input gives an empty
// list.
TEST(ItensLista, SplitsAtCommasOutsideQuotes)
{
    EXPECT_EQ(filtro::itensLista(QStringLiteral("1, 2,3")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(filtro::itensLista(QStringLiteral("'A', 'O''BRIEN'")), (QStringList{"A", "O'BRIEN"}));
    EXPECT_EQ(filtro::itensLista(QStringLiteral("'A,B',C")), (QStringList{"A,B", "C"}));
    EXPECT_EQ(filtro::itensLista(QStringLiteral("SAO PAULO , ,RIO")),
              (QStringList{"SAO PAULO", "RIO"}));
    EXPECT_EQ(filtro::itensLista(QStringLiteral("''")), (QStringList{""}));
    EXPECT_TRUE(filtro::itensLista(QStringLiteral("  ")).isEmpty());
}

// ---- criterion rows -------------------------------------------------------------

struct LinhaCase
{
    // The five strings are used as connector (E/OU), field, operator, first value and second
    // value.
    Criterio row;
    // Whether the row is the first one, which is written without a connector.
    bool first;
    // The type of the field, which decides how the value is written.
    FieldType type;
    // The exact line expected, with its leading spaces.
    const char *line;
};

class LinhaCriterioTest : public ::testing::TestWithParam<LinhaCase>
{
};

// Compares the whole line, spacing included, because the condition is assembled by joining these
// lines.
TEST_P(LinhaCriterioTest, BuildsOneLinePerRow)
{
    const LinhaCase &c = GetParam();
    EXPECT_EQ(filtro::linhaCriterio(c.row, c.first, c.type), QString::fromUtf8(c.line));
}

// A first row starts with two spaces; later rows start with AND or OR, taken from E or OU. Field
// names are trimmed and double-quoted, and values are trimmed. The LIKE operators place % by
// position and cast non-text fields with ::text. ENTRE gives BETWEEN with two literals. DENTRO
// splits its items the way itensLista does and leaves integers unquoted. NULO ignores the values
// and ends with a space.
INSTANTIATE_TEST_SUITE_P(
    Operadores, LinhaCriterioTest,
    ::testing::Values(
        LinhaCase{
            {"E", "nome ", "IGUAL", " ACME ", ""}, true, FieldType::Text, "  \"nome\" = 'ACME'"},
        LinhaCase{
            {"E", "nome", "DIFERENTE", "X", ""}, false, FieldType::Text, "AND  \"nome\" <> 'X'"},
        LinhaCase{{"OU", "valor", "MAIOR", "1.000,5", ""},
                  false,
                  FieldType::Numeric,
                  "OR  \"valor\" > 1000.5"},
        LinhaCase{
            {"E", "valor", "MAIOR IGUAL", "0", ""}, true, FieldType::Numeric, "  \"valor\" >= 0"},
        LinhaCase{
            {"E", "codigo", "MENOR", "10", ""}, true, FieldType::Integer, "  \"codigo\" < 10"},
        LinhaCase{{"E", "data", "MENOR IGUAL", "29/02/2024", ""},
                  true,
                  FieldType::Date,
                  "  \"data\" <= TO_DATE('29/02/2024', 'DD-MM-YYYY')"},
        LinhaCase{
            {"E", "nome", "INICIADO", "AC", ""}, true, FieldType::Text, "  \"nome\" LIKE 'AC%'"},
        LinhaCase{
            {"E", "nome", "FINALIZADO", "ME", ""}, true, FieldType::Text, "  \"nome\" LIKE '%ME'"},
        LinhaCase{{"E", "nome", "CONTENDO", "O'B", ""},
                  true,
                  FieldType::Text,
                  "  \"nome\" LIKE '%O''B%'"},
        LinhaCase{{"E", "codigo", "INICIADO", "12", ""},
                  true,
                  FieldType::Integer,
                  "  \"codigo\"::text LIKE '12%'"},
        LinhaCase{{"E", "data", "ENTRE", "01/02/2024", "29/02/2024"},
                  true,
                  FieldType::Date,
                  "  \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                  "TO_DATE('29/02/2024', 'DD-MM-YYYY')"},
        LinhaCase{{"E", "codigo", "DENTRO", "1, 2,3", ""},
                  true,
                  FieldType::Integer,
                  "  \"codigo\" IN (1, 2, 3)"},
        LinhaCase{{"E", "uf", "DENTRO", "'SP', RJ", ""},
                  true,
                  FieldType::Text,
                  "  \"uf\" IN ('SP', 'RJ')"},
        LinhaCase{
            {"E", "nome", "NULO", "", ""}, false, FieldType::Text, "AND  \"nome\" IS NULL "}));

// A bad date in either value throws DataInvalida. An unknown operator or a blank field name throws
// db::Error, so none of these rows produce a line.
TEST(LinhaCriterio, RefusesWhatItCannotWriteSafely)
{
    EXPECT_THROW(
        filtro::linhaCriterio({"E", "data", "IGUAL", "31/13/2024", ""}, true, FieldType::Date),
        filtro::DataInvalida);
    EXPECT_THROW(
        filtro::linhaCriterio({"E", "data", "ENTRE", "01/01/2024", "ontem"}, true, FieldType::Date),
        filtro::DataInvalida);
    EXPECT_THROW(filtro::linhaCriterio({"E", "nome", "; DELETE", "x", ""}, true, FieldType::Text),
                 db::Error);
    EXPECT_THROW(filtro::linhaCriterio({"E", " ", "IGUAL", "x", ""}, true, FieldType::Text),
                 db::Error);
}

// A double quote inside a field name is doubled inside the identifier quotes, so the name stays
// one identifier.
TEST(LinhaCriterio, AFieldNameWithAQuoteStaysOneIdentifier)
{
    const QString line =
        filtro::linhaCriterio({"E", "a\"b", "IGUAL", "1", ""}, true, FieldType::Text);
    EXPECT_EQ(line, QStringLiteral("  \"a\"\"b\" = '1'"));
}

// Field types as aplicaCriterios sees them here: "data" is a date, "codigo" an integer, and any
// other name is text.
FieldType tipos(const QString &name)
{
    if (name == QLatin1String("data"))
        return FieldType::Date;
    if (name == QLatin1String("codigo"))
        return FieldType::Integer;
    return FieldType::Text;
}

// The rows replace the old condition entirely, so 'OLD' disappears. The order text stays, with its
// keyword written as ORDER BY. Each row goes on its own line after WHERE.
TEST(AplicaCriterios, TheRowsBecomeTheConditionAndTheOrderStays)
{
    const SqlMarcado lista = SqlMarcado::deMarcadores(
        QStringLiteral("select * from t\n/* Clausula WHERE */\nWHERE \n  \"nome\" = 'OLD'\n"
                       "/* Clausula ORDER BY */\norder by nome"));
    const auto c = filtro::aplicaCriterios(
        lista, {{"E", "data", "ENTRE", "01/02/2024", "29/02/2024"}, {"OU", "codigo", "MAIOR", "3", ""}},
        tipos);
    EXPECT_EQ(c.comando.texto(),
              QStringLiteral("select * from t\n/* Clausula WHERE */\nWHERE "
                             "  \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                             "TO_DATE('29/02/2024', 'DD-MM-YYYY')\nOR  \"codigo\" > 3\n"
                             "/* Clausula ORDER BY */\nORDER BY nome"));
    // The test statement has no order: it only has to parse, and returns no row.
    EXPECT_FALSE(c.teste.contains(QStringLiteral("ORDER BY nome")));
    // The test statement puts the whole condition in parentheses and adds AND 1 = 0. It keeps the
    // order marker but drops the order text.
    EXPECT_TRUE(c.teste.endsWith(QStringLiteral("OR  \"codigo\" > 3\n) AND 1 = 0\n"
                                                 "/* Clausula ORDER BY */")))
        << c.teste.toStdString();

    // No rows: no condition at all; again: nothing changes.
    const auto sem = filtro::aplicaCriterios(c.comando, {}, tipos);
    // With no rows, the WHERE keyword goes as well and only the markers and the order remain.
    EXPECT_EQ(sem.comando.texto(), QStringLiteral("select * from t\n/* Clausula WHERE */\n"
                                                  "/* Clausula ORDER BY */\nORDER BY nome"));
    // Even without a condition, the test statement still gets WHERE 1 = 0, so it returns no row.
    EXPECT_TRUE(sem.teste.contains(QStringLiteral("WHERE 1 = 0")));
    // Applying no rows to a statement that already has none gives the same command back.
    EXPECT_EQ(filtro::aplicaCriterios(sem.comando, {}, tipos).comando, sem.comando);
}

// ---- generation 2 -------------------------------------------------------------------

TEST(Filtro2, TestAndResultStatements)
{
    // montaFiltro2 wraps the base statement in SELECT * FROM (...) X and puts the condition and
    // the order after the markers.
    const auto both =
        filtro::montaFiltro2(QStringLiteral("select * from t"), QStringLiteral("(a = 1)"),
                             QStringLiteral("nome,\"data\" desc"));
    EXPECT_EQ(both.resultado.texto(),
              QStringLiteral("SELECT * FROM (\nselect * from t\n) X\n/* Clausula WHERE */\n"
                             "WHERE (a = 1)\n/* Clausula ORDER BY */\nORDER BY nome,\"data\" desc"));
    // Unlike aplicaCriterios, this test statement keeps the ORDER BY text. Only the condition goes
    // in parentheses with AND 1 = 0 added.
    EXPECT_EQ(both.teste,
              QStringLiteral("SELECT * FROM (\nselect * from t\n) X\n/* Clausula WHERE */\n"
                             "WHERE (\n(a = 1)\n) AND 1 = 0\n/* Clausula ORDER BY */\n"
                             "ORDER BY nome,\"data\" desc"));
    // An empty condition and order leave only the two markers in the result.
    const auto none = filtro::montaFiltro2(QStringLiteral("select * from t"), QString(), QString());
    EXPECT_EQ(none.resultado.texto(),
              QStringLiteral("SELECT * FROM (\nselect * from t\n) X\n/* Clausula WHERE */\n"
                             "/* Clausula ORDER BY */"));
    EXPECT_TRUE(none.teste.contains(QStringLiteral("WHERE 1 = 0")));
}

// ---- generation 2 -------------------------------------------------------------------

TEST(Filtro2, ConditionJoinsCriterionAndExtraCondition)
{
    // Each part that is not blank is put in parentheses, and the two are joined with AND. Inner
    // spacing is kept as given. A blank part is dropped, and when both are blank the result is an
    // empty string.
    EXPECT_EQ(
        filtro::condicao(QStringLiteral(" \"nome\" = 'A'"), QStringLiteral("SITUACAO = 'A' ")),
        QStringLiteral("( \"nome\" = 'A') AND (SITUACAO = 'A' )"));
    EXPECT_EQ(filtro::condicao(QStringLiteral("x = 1"), QStringLiteral("  ")),
              QStringLiteral("(x = 1)"));
    EXPECT_EQ(filtro::condicao(QString(), QStringLiteral("y = 2")), QStringLiteral("(y = 2)"));
    EXPECT_EQ(filtro::condicao(QStringLiteral(" \n"), QString()), QString());
}

TEST(Filtro2, OrderEntriesWithDescending)
{
    const QStringList entries = {QStringLiteral("NOME"), QStringLiteral("DATA desc")};
    // An entry ending in " desc" gets its field quoted, with desc kept outside the quotes. A plain
    // entry stays unquoted.
    EXPECT_EQ(filtro::ajustaOrdem(entries), QStringLiteral("NOME,\"DATA\" desc"));
    // What the list window remembers reads back into the same entries.
    const QString comma = filtro::textoVirgulas(entries);
    // An entry that contains a space is quoted whole, so " desc" stays inside it when the entries
    // are joined with commas.
    EXPECT_EQ(comma, QStringLiteral("NOME,\"DATA desc\""));
    EXPECT_EQ(filtro::entradasVirgulas(comma), entries);
    // The title click remembers the column in double quotes.
    EXPECT_EQ(filtro::entradasVirgulas(QStringLiteral("\"nome\"")), QStringList{"nome"});
    // An empty text gives no entries at all, not one empty entry.
    EXPECT_TRUE(filtro::entradasVirgulas(QString()).isEmpty());
}

TEST(Filtro2, OperatorButtonTexts)
{
    // trechoComparacao inserts the value as given, so the caller must format it first.
    // trechoPadrao trims and escapes the value itself, writes a lowercase like and casts a number
    // field with ::text. trechoPeriodo inserts both bounds verbatim.
    EXPECT_EQ(filtro::trechoComparacao(QStringLiteral("nome"), QStringLiteral("<>"),
                                       QStringLiteral("'X'")),
              QStringLiteral(" \"nome\" <> 'X'"));
    EXPECT_EQ(filtro::trechoPadrao(QStringLiteral("nome"), filtro::Padrao::IniciadoPor,
                                   QStringLiteral(" O'B "), filtro::TipoValor::Texto),
              QStringLiteral(" \"nome\" like 'O''B%'"));
    EXPECT_EQ(filtro::trechoPadrao(QStringLiteral("codigo"), filtro::Padrao::Contendo,
                                   QStringLiteral("1"), filtro::TipoValor::Numero),
              QStringLiteral(" \"codigo\"::text like '%1%'"));
    EXPECT_EQ(
        filtro::trechoPeriodo(QStringLiteral("data"), QStringLiteral("A"), QStringLiteral("B")),
        QStringLiteral(" \"data\" BETWEEN A AND B"));
}

// ---- search dialogs -------------------------------------------------------------------

TEST(Pesquisa, OperatorListsInTheirOrders)
{
    // Both generations offer the same nine operators. Only the order of the three LIKE operators
    // differs.
    EXPECT_EQ(pesquisa::operadoresGeracao2(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(pesquisa::operadoresGeracao5(),
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(Pesquisa, Predicado)
{
    // The value is trimmed, single-quoted with its quotes doubled, and followed by a space. An
    // operator that is not in the list throws db::Error.
    EXPECT_EQ(pesquisa::Predicado(QStringLiteral("Contendo"), QStringLiteral(" ab ")),
              QStringLiteral("LIKE '%ab%' "));
    EXPECT_EQ(pesquisa::Predicado(QStringLiteral("Iniciado"), QStringLiteral("ab")),
              QStringLiteral("LIKE 'ab%' "));
    EXPECT_EQ(pesquisa::Predicado(QStringLiteral("Finalizado"), QStringLiteral("ab")),
              QStringLiteral("LIKE '%ab' "));
    EXPECT_EQ(pesquisa::Predicado(QStringLiteral(">="), QStringLiteral("O'B")),
              QStringLiteral(">= 'O''B' "));
    EXPECT_THROW(pesquisa::Predicado(QStringLiteral("= 1 or"), QStringLiteral("x")), db::Error);
}

TEST(Pesquisa, WhereLineByCaseOptionAndType)
{
    using pesquisa::Caixa;
    // Maiusculas wraps the field in Upper and uppercases the value; Minusculas does the same with
    // Lower. Identico leaves both as they are. An integer compared with an operator keeps a quoted
    // value and gets no Upper. Under LIKE it is cast with ::text inside Upper. A date value is
    // rewritten as a year-month-day literal.
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("nome"), FieldType::Text, Caixa::Maiusculas,
                                   QStringLiteral("Iniciado"), QStringLiteral("ac")),
              QStringLiteral("WHERE Upper(\"nome\") LIKE 'AC%' "));
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("nome"), FieldType::Text, Caixa::Minusculas,
                                   QStringLiteral("="), QStringLiteral("AC")),
              QStringLiteral("WHERE Lower(\"nome\") = 'ac' "));
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("nome"), FieldType::Text, Caixa::Identico,
                                   QStringLiteral("Contendo"), QStringLiteral("Ac")),
              QStringLiteral("WHERE \"nome\" LIKE '%Ac%' "));
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("codigo"), FieldType::Integer, Caixa::Maiusculas,
                                   QStringLiteral(">"), QStringLiteral("10")),
              QStringLiteral("WHERE \"codigo\" > '10' "));
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("codigo"), FieldType::Integer, Caixa::Maiusculas,
                                   QStringLiteral("Iniciado"), QStringLiteral("1")),
              QStringLiteral("WHERE Upper(\"codigo\"::text) LIKE '1%' "));
    EXPECT_EQ(pesquisa::linhaWhere(QStringLiteral("data"), FieldType::Date, Caixa::Maiusculas,
                                   QStringLiteral("="), QStringLiteral("01/02/2024")),
              QStringLiteral("WHERE \"data\" = '2024-02-01' "));
}

TEST(Pesquisa, WrappedStatementsAndTheFreeSearchOrder)
{
    // The search wraps its statement with alias X and orders it by the trimmed column, quoted. The
    // report wraps with alias T and adds no order.
    EXPECT_EQ(pesquisa::envolveSelect(QStringLiteral("select a from t"), QStringLiteral(" a ")).texto(),
              QStringLiteral("SELECT * FROM (\nselect a from t\n) X\n/* Clausula WHERE */\n"
                             "/* Clausula ORDER BY */\nORDER BY \"a\""));
    EXPECT_EQ(pesquisa::envolveSelectRelatorio(QStringLiteral("select 0 sel, a from t")).texto(),
              QStringLiteral("SELECT T.*  FROM (\nselect 0 sel, a from t\n) T \n"
                             "/* Clausula WHERE */\n/* Clausula ORDER BY */"));
    // The free search toggles; a click on the column it is plainly ordered by drops the order.
    const QString asc = pesquisa::ordemPesquisa(QString(), QStringLiteral("nome"));
    // From no order, a click gives ascending order with its marker comment.
    EXPECT_EQ(asc, QStringLiteral("\"nome\" ASC /* ORDER ASC */"));
    const QString desc = pesquisa::ordemPesquisa(asc, QStringLiteral("nome"));
    EXPECT_EQ(desc, QStringLiteral("\"nome\" DESC /* ORDER DESC */"));
    // A third click brings back the ascending order of the first click.
    EXPECT_EQ(pesquisa::ordemPesquisa(desc, QStringLiteral("nome")), asc);
    // A column that is plainly quoted, without an ASC or DESC marker, loses its order on a click.
    EXPECT_EQ(pesquisa::ordemPesquisa(QStringLiteral("\"nome\""), QStringLiteral("nome")), QString());
}

TEST(Pesquisa, WordSearchPattern)
{
    using pesquisa::Modo;
    // The text is trimmed and uppercased, accented letters included, and % is placed by the mode.
    // Empty content gives "%%".
    EXPECT_EQ(pesquisa::padraoWordSearch(QString(), Modo::Conteudo), QStringLiteral("%%"));
    EXPECT_EQ(pesquisa::padraoWordSearch(QStringLiteral(" aço "), Modo::IniciadoPor),
              QStringLiteral("AÇO%"));
    EXPECT_EQ(pesquisa::padraoWordSearch(QStringLiteral("x"), Modo::FinalizadoPor),
              QStringLiteral("%X"));
}

// ---- hostile input ------------------------------------------------------------------------

const QStringList &hostis()
{
    // Values carrying quotes, comment openers and closers, statement separators, backslash
    // escapes, dollar quoting, double quotes and parentheses.
    static const QStringList l = {
        QStringLiteral("'"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("x'); DROP TABLE t; --"),
        QStringLiteral("-- comentario"),
        QStringLiteral("/* aberto"),
        QStringLiteral("*/ OR 1=1 /*"),
        QStringLiteral("1; DELETE FROM t"),
        QStringLiteral("1 OR 1=1"),
        QStringLiteral("\\' OR 1=1 --"),
        QStringLiteral("$$ OR 1=1 $$"),
        QStringLiteral("\" OR \"a\"=\"a"),
        QStringLiteral("''; SELECT pg_sleep(10); --"),
        QStringLiteral("abc) OR (1=1"),
    };
    return l;
}

// A typed value may change the literals of a statement, never its shape: the
// shape of the line for each hostile value equals the shape for a plain one.
TEST(Hostis, CriterionRowsKeepTheirShapeForEveryOperator)
{
    // The LIKE operators; for a date field these take plain text rather than a date.
    const QStringList padroes = {"INICIADO", "FINALIZADO", "CONTENDO"};
    for (const QString &op : filtro::operadores()) {
        if (op == QLatin1String("DENTRO"))
            continue; // checked below: its shape grows with the items
        for (FieldType type :
             {FieldType::Text, FieldType::Integer, FieldType::Numeric, FieldType::Date}) {
            // For a date field, any operator other than a LIKE operator or NULO needs a real date.
            // So every hostile value must throw instead of producing a line.
            const bool dateValue =
                type == FieldType::Date && !padroes.contains(op) && op != QLatin1String("NULO");
            if (dateValue) {
                // A date that does not read as one never reaches the statement.
                for (const QString &h : hostis())
                    EXPECT_THROW(filtro::linhaCriterio({"E", "data", op, h, h}, true, type),
                                 filtro::DataInvalida)
                        << op.toStdString() << " " << h.toStdString();
                continue;
            }
            // A plain row gives the reference shape. Both values are set, so ENTRE is covered too.
            const Criterio plain{"OU", "nome", op, "abc", "abd"};
            const QStringList expected = sqltest::shape(filtro::linhaCriterio(plain, false, type));
            for (const QString &h : hostis()) {
                const Criterio row{"OU", "nome", op, h, h};
                const QString line = filtro::linhaCriterio(row, false, type);
                SCOPED_TRACE(line.toStdString());
                EXPECT_EQ(sqltest::shape(line), expected) << op.toStdString();
                for (const QString &lit : sqltest::literals(line)) {
                    // A literal equal to DD/MM/YYYY is not a typed value. Every other literal must
                    // hold the whole trimmed hostile text.
                    if (lit != QLatin1String("DD/MM/YYYY")) {
                        EXPECT_TRUE(sqltest::holdsValue(lit, h.trimmed())) << lit.toStdString();
                    }
                }
            }
        }
    }
}

TEST(Hostis, ListItemsAreLiteralsOnly)
{
    // DENTRO is checked by its tokens, since its shape grows with the number of items.
    for (const QString &h : hostis()) {
        for (FieldType type : {FieldType::Text, FieldType::Integer}) {
            const QString line = filtro::linhaCriterio({"E", "nome", "DENTRO", h, ""}, true, type);
            SCOPED_TRACE(line.toStdString());
            const auto tokens = sqltest::tokenize(line);
            // The ASSERT ends the test on a shorter line, before the indexing below.
            ASSERT_GE(tokens.size(), 4u);
            EXPECT_EQ(tokens[0].text, QStringLiteral("nome"));
            EXPECT_EQ(tokens[1].text, QStringLiteral("IN"));
            EXPECT_EQ(tokens[2].text, QStringLiteral("("));
            EXPECT_EQ(tokens.back().text, QStringLiteral(")"));
            // Between the parentheses: literal (or number), comma, literal, ...
            for (size_t i = 3; i + 1 < tokens.size(); ++i) {
                // Counted from the first item, even positions must be values and odd ones commas.
                // For example, token 3 is a value, token 4 a comma and token 5 a value.
                if ((i - 3) % 2 == 0)
                    EXPECT_TRUE(tokens[i].kind == sqltest::Kind::Literal ||
                                tokens[i].kind == sqltest::Kind::Number)
                        << tokens[i].text.toStdString();
                else
                    EXPECT_EQ(tokens[i].text, QStringLiteral(","));
            }
        }
    }
}

TEST(Hostis, SearchWhereLineKeepsItsShape)
{
    using pesquisa::Caixa;
    // Every operator, case option and type gives a reference shape with "abc", which each hostile
    // value must match.
    for (const QString &op : pesquisa::operadoresGeracao2()) {
        for (Caixa caixa : {Caixa::Maiusculas, Caixa::Minusculas, Caixa::Identico}) {
            for (FieldType type : {FieldType::Text, FieldType::Integer, FieldType::Date}) {
                const QStringList expected = sqltest::shape(pesquisa::linhaWhere(
                    QStringLiteral("nome"), type, caixa, op, QStringLiteral("abc")));
                for (const QString &h : hostis()) {
                    const QString line =
                        pesquisa::linhaWhere(QStringLiteral("nome"), type, caixa, op, h);
                    SCOPED_TRACE(line.toStdString());
                    EXPECT_EQ(sqltest::shape(line), expected);
                    QStringList lits = sqltest::literals(line);
                    // After the DD/MM/YYYY literals are removed, exactly one literal must remain.
                    // It must hold the value, compared without case because Upper and Lower change
                    // the value's case.
                    lits.removeAll(QStringLiteral("DD/MM/YYYY"));
                    ASSERT_EQ(lits.size(), 1);
                    EXPECT_TRUE(sqltest::holdsValue(lits[0], h.trimmed(), Qt::CaseInsensitive));
                }
            }
        }
    }
}

TEST(Hostis, OperatorButtonsOfTheFreeFilterKeepTheirShape)
{
    for (const QString &h : hostis()) {
        for (auto p : {filtro::Padrao::IniciadoPor, filtro::Padrao::Contendo,
                       filtro::Padrao::FinalizadoPor}) {
            const QString t =
                filtro::trechoPadrao(QStringLiteral("nome"), p, h, filtro::TipoValor::Texto);
            // The expected shape lists LIKE for the lowercase like that trechoPadrao writes, with
            // one literal after it.
            EXPECT_EQ(sqltest::shape(t), (QStringList{"\"nome\"", "LIKE", "<lit>"}))
                << t.toStdString();
        }
        for (auto tipo : {filtro::TipoValor::Texto, filtro::TipoValor::Numero}) {
            // The value goes through formataValor as text and as a number. Neither form may become
            // bare SQL: each gives one literal equal to the untrimmed hostile text.
            const QString t = filtro::trechoComparacao(QStringLiteral("nome"), QStringLiteral("="),
                                                       filtro::formataValor(h, tipo));
            EXPECT_EQ(sqltest::shape(t), (QStringList{"\"nome\"", "=", "<lit>"}))
                << t.toStdString();
            EXPECT_EQ(sqltest::literals(t), QStringList{h});
        }
    }
}

} // namespace
