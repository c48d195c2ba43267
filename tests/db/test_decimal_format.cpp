/*
 * Checks the exact Decimal type and the Portuguese-style conversions built on it: arithmetic,
 * rounding and comparison, display through formatNumber, reading typed numbers with
 * parseUserNumber, converting input with convertValue, and reading and formatting dates. Tables
 * pair each input with the exact text or value expected; a null expected value marks input that
 * must be refused.
 */
#include "db/decimal.h"
#include "db/error.h"
#include "db/field.h"
#include "db/format.h"

#include <gtest/gtest.h>

using db::Decimal;

// Throws with the literal when it does not parse, so a bad literal fails the test instead of
// reading an empty optional.
static Decimal dec(const char *s)
{
    auto d = Decimal::parse(std::string_view(s));
    if (!d)
        throw std::invalid_argument(s);
    return *d;
}

TEST(Decimal, ArithmeticIsExactToTheLastDecimal)
{
    // 0.1 + 0.2 is exactly 0.3, as money must be
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ((dec("19.99") * dec("3")).toStdString(), "59.97");
    // One unit in the ninth decimal carries, ...789 becoming ...790, with all 19 integer digits
    // kept.
    EXPECT_EQ((dec("1234567890123456789.123456789") + dec("0.000000001")).toStdString(),
              "1234567890123456789.123456790");
    EXPECT_EQ(dec("10").divided(dec("3"), 4).toStdString(), "3.3333");
    // divided takes the result's scale: 2/3 = 0.666… rounds to 0.67 at scale 2, and -2/3 mirrors
    // it to -0.67.
    EXPECT_EQ(dec("2").divided(dec("3"), 2).toStdString(), "0.67");
    EXPECT_EQ(dec("-2").divided(dec("3"), 2).toStdString(), "-0.67");
    EXPECT_THROW(dec("1").divided(dec("0"), 2), std::domain_error);
    // Two 20-digit factors give a 40-digit product, which is expected to raise overflow_error.
    EXPECT_THROW(dec("99999999999999999999") * dec("99999999999999999999"), std::overflow_error);
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case { const char *in; int scale; const char *out; };
    // 2.345 and -2.345 both move away from zero; 2.344999 looks only at the first cut digit, 4, so
    // it stays 2.34; 7 at scale 3 is padded to 7.000; 1.99999 at scale 0 carries to 2.
    for (const Case &c : {Case{"2.345", 2, "2.35"}, Case{"-2.345", 2, "-2.35"}, Case{"2.344999", 2, "2.34"},
                          Case{"0.005", 2, "0.01"}, Case{"7", 3, "7.000"}, Case{"1.99999", 0, "2"}})
        EXPECT_EQ(dec(c.in).rounded(c.scale).toStdString(), c.out) << c.in;
}

TEST(Decimal, ComparesAcrossScales)
{
    // Equality ignores trailing zeros, and parse also takes a comma as the decimal separator.
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("1.499"), dec("1.5"));
    EXPECT_GT(dec("-1.499"), dec("-1.5"));
    EXPECT_FALSE(Decimal::parse(std::string_view("1.2.3")));
    EXPECT_FALSE(Decimal::parse(std::string_view("abc")));
    EXPECT_FALSE(Decimal::parse(std::string_view("")));
    EXPECT_EQ(dec("1,25"), dec("1.25"));
}

struct FormatCase
{
    const char *value;
    const char *format;
    const char *shown;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(DisplayFormat, ShowsPortugueseSeparators)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(db::formatNumber(dec(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayFormat,
    ::testing::Values(FormatCase{"1234567.891", ",0.00", "1.234.567,89"}, FormatCase{"0.5", ",0.00", "0,50"},
                      FormatCase{"-1234.5", ",0.00", "-1.234,50"}, FormatCase{"1234.5", "#,##0.00", "1.234,50"},
                      FormatCase{"1234", "Total: ,0", "Total: 1.234"}, FormatCase{"12.3456", "0.0000", "12,3456"},
                      FormatCase{"12.3", "0.####", "12,3"}, FormatCase{"0", "#,##0.00;-#,##0.00;Zero", "Zero"},
                      FormatCase{"-5", "0.00;(0.00)", "(5,00)"}, FormatCase{"-0.001", ",0.00", "0,00"},
                      FormatCase{"999.995", ",0.00", "1.000,00"}, FormatCase{"42", "", "42"},
                      FormatCase{"3.1400", "", "3,14"}));

struct TypedNumber
{
    const char *text;
    const char *value; // nullptr: refused
};

class TypedNumbers : public ::testing::TestWithParam<TypedNumber>
{};

TEST_P(TypedNumbers, ReadAsAPersonWritingPortugueseMeansThem)
{
    const TypedNumber &c = GetParam();
    const auto read = db::parseUserNumber(QString::fromUtf8(c.text));
    if (!c.value) {
        // gtest streams the message only when the expectation fails, so read is dereferenced only
        // when it holds a value.
        EXPECT_FALSE(read) << c.text << " read as " << read->toStdString();
        return;
    }
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(*read, dec(c.value)) << c.text;
}

// A dot groups thousands when each group after it has three digits, so 1.500 is 1500; otherwise a
// single dot is a decimal point, as in 12.5. Mixed or misplaced separators, inner spaces, letters
// and exponents are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedNumbers,
    ::testing::Values(
        // thousands grouped by dots, decimals after the comma
        TypedNumber{"1.500", "1500"}, TypedNumber{"10.000", "10000"}, TypedNumber{"1.234.567", "1234567"},
        TypedNumber{"1.234,56", "1234.56"}, TypedNumber{"-1.500", "-1500"}, TypedNumber{" 1.500 ", "1500"},
        TypedNumber{"1234,56", "1234.56"}, TypedNumber{",5", "0.5"}, TypedNumber{"-3", "-3"},
        // a lone dot that cannot group thousands is a decimal point
        TypedNumber{"1234.56", "1234.56"}, TypedNumber{"0.500", "0.5"}, TypedNumber{"12.5", "12.5"},
        // foreign or broken forms are refused, not guessed at
        TypedNumber{"1,234.56", nullptr}, TypedNumber{"1,234,567", nullptr}, TypedNumber{"1.23.4", nullptr},
        TypedNumber{"1.234.5", nullptr}, TypedNumber{"12.34,5", nullptr}, TypedNumber{"1 500", nullptr},
        TypedNumber{"12a", nullptr}, TypedNumber{"1e5", nullptr}, TypedNumber{".", nullptr},
        TypedNumber{"-", nullptr},
        // more digits than a number keeps
        TypedNumber{"12345678901234567890123456789012345678901", nullptr},
        TypedNumber{"0,0000000000000000000000000000001", nullptr},
        TypedNumber{"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"}));

TEST(UserInput, IntegerFieldsTakeGroupedThousandsAndRefuseWhatDoesNotFit)
{
    // For an Integer field 10.000 becomes 10000; a fraction, or a value beyond a signed 64-bit
    // integer (about 9.22e18), typed or given as a Decimal, raises db::Error.
    EXPECT_EQ(db::convertValue(QStringLiteral("10.000"), db::FieldType::Integer, QStringLiteral("qtd")).toLongLong(),
              10000);
    EXPECT_THROW(db::convertValue(QStringLiteral("2,5"), db::FieldType::Integer, QStringLiteral("qtd")), db::Error);
    EXPECT_THROW(db::convertValue(QStringLiteral("99999999999999999999"), db::FieldType::Integer, QStringLiteral("qtd")),
                 db::Error);
    EXPECT_THROW(db::convertValue(QVariant::fromValue(dec("99999999999999999999")), db::FieldType::Integer,
                                  QStringLiteral("qtd")),
                 db::Error);
}

TEST(UserInput, TextWithANulCharacterIsRefusedWithAClearMessage)
{
    const QString typed = QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF");
    try {
        db::convertValue(typed, db::FieldType::Text, QStringLiteral("descricao"));
        FAIL() << "a text with NUL was accepted";
    } catch (const db::Error &e) {
        // The error carries the invalidValue state and a message naming both the NUL and the
        // field.
        EXPECT_EQ(e.sqlState(), db::sqlstate::invalidValue);
        EXPECT_TRUE(e.message().contains(QStringLiteral("caractere nulo"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("descricao")));
    }
    EXPECT_EQ(db::convertValue(QStringLiteral("ABC DEF"), db::FieldType::Text, QStringLiteral("descricao")).toString(),
              QStringLiteral("ABC DEF"));
}

TEST(UserInput, ReadsPortugueseDates)
{
    EXPECT_EQ(db::parseUserDate(QStringLiteral("31/12/2026")), QDate(2026, 12, 31));
    // An impossible day gives an invalid QDate rather than an exception.
    EXPECT_FALSE(db::parseUserDate(QStringLiteral("31/02/2026")).isValid());
    EXPECT_EQ(db::formatDate(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(db::formatDateTime(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9))), QStringLiteral("05/01/2026 14:03:09"));
    // In this pattern mm is the month and nn the minutes, so 14:03:09 shows as 14:03.
    EXPECT_EQ(db::formatDateTime(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9)), QStringLiteral("dd/mm/yyyy hh:nn")),
              QStringLiteral("05/01/2026 14:03"));
}
