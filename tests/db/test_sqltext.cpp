/*
 * Checks the SQL text helpers on fixed inputs, with no server involved. parseParameters must turn
 * each :name outside quotes, comments and dollar-quoted bodies into a numbered $n placeholder and
 * list the names in order of first use. quoteText and quoteLiteral must render values as literals
 * whose quotes stay closed. isIdentifier and checkedIdentifier must accept only plain dotted
 * names.
 */
#include "db/decimal.h"
#include "db/error.h"
#include "db/sqltext.h"

#include <QDate>

#include <gtest/gtest.h>

using db::parseParameters;

// One parser case: the input SQL, the exact rewritten text expected, and the parameter names
// expected.
struct ParamCase
{
    const char *sql;
    const char *text;  // what reaches the server
    // Index 0 becomes $1, index 1 becomes $2, and so on; a name repeated in another letter case
    // reuses its number and keeps the spelling of its first use, as the :Empresa/:EMPRESA row
    // shows.
    QStringList names;
};

class ParameterParser : public ::testing::TestWithParam<ParamCase>
{};

// Both the text and the name list are compared, so a case passes only when untouched regions stay
// the same character for character and no false parameter is listed.
TEST_P(ParameterParser, FindsOnlyRealParameters)
{
    const ParamCase &c = GetParam();
    const db::ParsedSql p = parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text, QString::fromUtf8(c.text));
    EXPECT_EQ(p.names, c.names);
}

// Each row isolates a context where a colon must not start a parameter: doubled quotes, E-strings
// with backslash escapes, quoted identifiers, line and nested block comments, dollar quotes, the
// :: cast, :=, an unterminated string and a bare trailing colon; :1 and :OLD_a are still
// parameters.
INSTANTIATE_TEST_SUITE_P(
    TrickyTexts, ParameterParser,
    ::testing::Values(
        ParamCase{"select * from t where a = :a and b = :b", "select * from t where a = $1 and b = $2", {"a", "b"}},
        // the same name twice (any case) is one parameter
        ParamCase{"where x = :Empresa or y = :EMPRESA", "where x = $1 or y = $1", {"Empresa"}},
        ParamCase{"select ':nao' from dual where a = :sim", "select ':nao' from dual where a = $1", {"sim"}},
        ParamCase{"select 'it''s :x' , :y", "select 'it''s :x' , $1", {"y"}},
        ParamCase{"select E'a\\' :x' , :y", "select E'a\\' :x' , $1", {"y"}},
        ParamCase{"select \"col:x\" from t where :y = 1", "select \"col:x\" from t where $1 = 1", {"y"}},
        ParamCase{"select 1 -- :comentario\n, :real", "select 1 -- :comentario\n, $1", {"real"}},
        ParamCase{"select /* :a /* :b */ :c */ :d", "select /* :a /* :b */ :c */ $1", {"d"}},
        ParamCase{"select :valor::numeric(12,2)", "select $1::numeric(12,2)", {"valor"}},
        ParamCase{"select $$ :nao $$, $tag$ :nao $tag$, :sim", "select $$ :nao $$, $tag$ :nao $tag$, $1", {"sim"}},
        ParamCase{"x := :y", "x := $1", {"y"}},
        ParamCase{"select korva.f(:1) from dual", "select korva.f($1) from dual", {"1"}},
        ParamCase{"update t set a = :a where a = :OLD_a", "update t set a = $1 where a = $2", {"a", "OLD_a"}},
        ParamCase{"select 'unterminated :x", "select 'unterminated :x", {}},
        ParamCase{"select 1 /*PRG# 2073*/ from t where a= :a/* Clausula WHERE */",
                  "select 1 /*PRG# 2073*/ from t where a= $1/* Clausula WHERE */", {"a"}},
        ParamCase{"select a: from t", "select a: from t", {}}));

// quoteText doubles each single quote; when the value holds a backslash the expected output
// becomes an E'' literal with the backslash doubled too. quoteLiteral gives NULL for an invalid
// QVariant, a DATE literal in ISO form for a date, and bare text for numbers, with the Decimal
// keeping its scale as -12.50.
TEST(Quoting, LiteralsCannotBreakOutOfTheirQuotes)
{
    EXPECT_EQ(db::quoteText(QStringLiteral("b's")), QStringLiteral("'b''s'"));
    EXPECT_EQ(db::quoteText(QStringLiteral("x'; drop table t; --")), QStringLiteral("'x''; drop table t; --'"));
    EXPECT_EQ(db::quoteText(QStringLiteral("a\\' or 1=1")), QStringLiteral("E'a\\\\'' or 1=1'"));
    EXPECT_EQ(db::quoteLiteral(QVariant()), QStringLiteral("NULL"));
    EXPECT_EQ(db::quoteLiteral(QDate(2026, 12, 31)), QStringLiteral("DATE '2026-12-31'"));
    EXPECT_EQ(db::quoteLiteral(42), QStringLiteral("42"));
    EXPECT_EQ(db::quoteLiteral(QVariant::fromValue(*db::Decimal::parse(std::string_view("-12.50")))), QStringLiteral("-12.50"));
}

TEST(Identifiers, OnlyPlainNamesPass)
{
    // Accepted names have one to three dot-separated parts, each starting with a letter, later
    // characters may include digits, underscores and $.
    for (const char *ok : {"korva_mat.sq_cotacao_compra", "SQ_X", "a.b.c", "tabela$1"})
        EXPECT_TRUE(db::isIdentifier(QString::fromUtf8(ok))) << ok;
    for (const char *bad : {"", "1abc", "a;drop table x", "a b", "a.b.c.d", "x--", "\"q\"", "a)", "a.", ".a"})
        EXPECT_FALSE(db::isIdentifier(QString::fromUtf8(bad))) << bad;
    // With false as second argument a dotted name is refused.
    EXPECT_FALSE(db::isIdentifier(QStringLiteral("korva.sq"), false));
    // checkedIdentifier trims surrounding spaces before checking and returns the trimmed name.
    EXPECT_EQ(db::checkedIdentifier(QStringLiteral("  korva.sq  ")), QStringLiteral("korva.sq"));
    try {
        db::checkedIdentifier(QStringLiteral("sq; delete from t"));
        FAIL() << "accepted a statement as a name";
    } catch (const db::Error &e) {
        // The refusal must carry the invalidIdentifier SQLSTATE, not merely throw.
        EXPECT_EQ(e.sqlState(), QString::fromLatin1(db::sqlstate::invalidIdentifier));
    }
}
