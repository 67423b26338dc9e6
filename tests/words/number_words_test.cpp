/*
 * Compares the Arabic text from NumberToWords and AmountToWords with reference spellings. Tables
 * of rows feed parameterized tests, which build a QString from each row and expect an exact match,
 * spaces included. Plain tests cover fractions, input outside the range and a sweep of whole
 * numbers. The sweep ties the two functions together by using the result of one as the expected
 * text of the other.
 */
#include "words/number_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

// Readable failures: show the Arabic text, not the bytes of a QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tamreen;

namespace {

// The text is a zero-terminated UTF-16 literal, so the tables hold no QString and the conversion
// happens inside the test.
struct WordsCase {
    double number;
    const char16_t *words;
};

// GoogleTest finds this overload because it shares a namespace with the type. The stream's default
// six digits shorten large values, so 123456789 prints as 1.23457e+08; the test name keeps all the
// digits.
void PrintTo(const WordsCase &c, std::ostream *out)
{
    *out << c.number;
}

// GoogleTest accepts only letters, digits and underscores in a name, and each name must be unique
// within its suite. Rows therefore need distinct, non-negative whole numbers: 21.0 becomes "n21",
// while 21.5 would collide with it.
std::string caseName(double number)
{
    // Without the cast, std::to_string would give "21.000000", and the dot is not allowed in a
    // name.
    return "n" + std::to_string(static_cast<long long>(number));
}

// Reference spellings, one for each form the words take.
const WordsCase kWorkedResults[] = {
    {0.0, u""},
    {1.0, u"واحد"},
    {10.0, u"عشرة"},
    {11.0, u"احدى عشر"},
    {12.0, u"اثنى عشر"},
    {13.0, u"ثلاثة عشر"},
    {20.0, u"عشرون"},
    {21.0, u"واحد وعشرون"},
    {100.0, u"مائة"},
    {110.0, u"مائة وعشرة"},
    {112.0, u"مائة واثنى عشر"},
    {200.0, u"مئتان"},
    {300.0, u"ثلاثمائة"},
    {800.0, u"ثمانيمائة"},
    {999.0, u"تسعمائة وتسعة وتسعون"},
    {1000.0, u"الف"},
    {1001.0, u"الف وواحد"},
    {2000.0, u"الفان"},
    {2500.0, u"الفان وخمسمائة"},
    {3000.0, u"ثلاثة آلاف"},
    {10000.0, u"عشرة آلاف"},
    {11000.0, u"احدى عشر الف"},
    {101000.0, u"مائة وواحد الف"},
    {1000000.0, u"مليون"},
    {2000000.0, u"مليونان"},
    {3000000.0, u"ثلاثة ملايين"},
    {11000000.0, u"احدى عشر مليون"},
    {1000000000.0, u"مليار"},
    {3000000000.0, u"ثلاثة مليار"},
    {123456789.0, u"مائة وثلاثة وعشرون مليون واربعمائة وستة وخمسون الف وسبعمائة وتسعة وثمانون"},
};

// One row for every place where the spelling changes its rule.
const WordsCase kBoundaries[] = {
    {9.0, u"تسعة"},
    {19.0, u"تسعة عشر"},
    {22.0, u"اثنان وعشرون"},
    {30.0, u"ثلاثون"},
    {99.0, u"تسعة وتسعون"},
    {101.0, u"مائة وواحد"},
    {111.0, u"مائة واحدى عشر"},
    {210.0, u"مئتان وعشرة"},
    {900.0, u"تسعمائة"},
    {3001.0, u"ثلاثة آلاف وواحد"},
    {12000.0, u"اثنى عشر الف"},
    {20000.0, u"عشرون الف"},
    {100000.0, u"مائة الف"},
    {200000.0, u"مئتان الف"},
    {999999.0, u"تسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون"},
    {1000001.0, u"مليون وواحد"},
    {1001000.0, u"مليون والف"},
    {2002002.0, u"مليونان والفان واثنان"},
    {10000000.0, u"عشرة ملايين"},
    {2000000000.0, u"ملياران"},
    {1000000001.0, u"مليار وواحد"},
    {10000000000.0, u"عشرة مليار"},
    {11000000000.0, u"احدى عشر مليار"},
    {999999999999.0, u"تسعمائة وتسعة وتسعون مليار وتسعمائة وتسعة وتسعون مليون وتسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون"},
};

// Separate suites let a number appear in both tables without a name clash.
class WorkedResults : public testing::TestWithParam<WordsCase> {};
class Boundaries : public testing::TestWithParam<WordsCase> {};

TEST_P(WorkedResults, SpellTheNumber)
{
    // An empty expected text also matches a null QString, since Qt compares them as equal.
    EXPECT_EQ(NumberToWords(GetParam().number), QString::fromUtf16(GetParam().words));
}

TEST_P(Boundaries, SpellTheNumber)
{
    EXPECT_EQ(NumberToWords(GetParam().number), QString::fromUtf16(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(NumberToWords, WorkedResults, testing::ValuesIn(kWorkedResults),
                         [](const auto &info) { return caseName(info.param.number); });
INSTANTIATE_TEST_SUITE_P(NumberToWords, Boundaries, testing::ValuesIn(kBoundaries),
                         [](const auto &info) { return caseName(info.param.number); });

// A fraction is never rounded up into the next number.
TEST(NumberToWords, SpellsOnlyTheWholePart)
{
    EXPECT_EQ(NumberToWords(7.9), QString::fromUtf16(u"سبعة"));
    EXPECT_EQ(NumberToWords(12.999), QString::fromUtf16(u"اثنى عشر"));
    EXPECT_EQ(NumberToWords(19.99), QString::fromUtf16(u"تسعة عشر"));
    // The whole part is 0, which has the empty text just as 0.0 does in the table.
    EXPECT_EQ(NumberToWords(0.5), QString());
}

TEST(NumberToWords, OutsideTheRangeIsTheEmptyText)
{
    EXPECT_EQ(NumberToWords(-1), QString());
    EXPECT_EQ(NumberToWords(-0.5), QString());
    EXPECT_EQ(NumberToWords(1e12), QString());
    // Would wrap round to "one" if only the last twelve digits were read.
    EXPECT_EQ(NumberToWords(1000000000001.0), QString());
    // Too large for any 64-bit integer, so the range has to be settled before a conversion to one.
    EXPECT_EQ(NumberToWords(1e300), QString());
    // Every ordered comparison with NaN is false, so a test for "too small or too large" alone
    // would let it through.
    EXPECT_EQ(NumberToWords(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(NumberToWords(std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(NumberToWords(-std::numeric_limits<double>::infinity()), QString());
    // Still below 1e12, so it is in range and keeps its whole part; rounding first would push it
    // out.
    EXPECT_EQ(NumberToWords(999999999999.9), QString::fromUtf16(u"تسعمائة وتسعة وتسعون مليار وتسعمائة وتسعة وتسعون مليون وتسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون"));
}

// Every number the decimal-writing exercise can draw is spelled, and its amount is
// exactly its words and one space.
TEST(AmountToWords, WholeNumbersOfTheExerciseAreTheWordsAndOneSpace)
{
    for (int n = 1; n <= 998; ++n) {
        const QString words = NumberToWords(n);
        // Stops the sweep at the first empty result, because the space checks below would pass on
        // an empty text.
        ASSERT_FALSE(words.isEmpty()) << n;
        EXPECT_FALSE(words.startsWith(QLatin1Char(' ')) || words.endsWith(QLatin1Char(' ')))
            << n;
        // A doubled space would mean that an empty part had been joined in.
        EXPECT_FALSE(words.contains(QLatin1String("  "))) << n;
        EXPECT_EQ(AmountToWords(n), words + QLatin1Char(' ')) << n;
    }
}

// Rows carry their own name because caseName would turn 12.5, 12.05 and 12.999 all into "n12", and
// NaN has no integer value.
struct AmountCase {
    const char *name;
    double amount;
    const char16_t *text;
};

// The words end in one space and the joiner begins with another, hence the two spaces in 12.5.
// Hundredths are digits without padding, so 12.05 ends in "5 ", and with no whole part the joiner
// is dropped, so 0.07 is just "7 ". For 12.999 the hundredths round to 100, which counts as zero:
// they are left out and the whole part stays 12.
const AmountCase kAmounts[] = {
    {"Zero", 0, u""},
    {"One", 1, u"واحد "},
    {"WholeNumber", 25, u"خمسة وعشرون "},
    {"LargestNumerator", 998, u"تسعمائة وثمانية وتسعون "},
    {"HalfGivesFifty", 12.5, u"اثنى عشر  و 50 "},
    {"NoLeadingZero", 12.05, u"اثنى عشر  و 5 "},
    {"OnlyHundredths", 0.07, u"7 "},
    {"DecimalsRoundToZeroWholeNotRounded", 12.999, u"اثنى عشر "},
    {"BelowOneRoundingToZeroDecimals", 0.999, u""},
    {"Largest", 999999999999.0, u"تسعمائة وتسعة وتسعون مليار وتسعمائة وتسعة وتسعون مليون وتسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون "},
    {"LargestWholePartWithDecimals", 999999999999.5, u"تسعمائة وتسعة وتسعون مليار وتسعمائة وتسعة وتسعون مليون وتسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون  و 50 "},
    {"BelowZero", -0.01, u""},
    {"Negative", -5.0, u""},
    {"AboveRange", 1e12, u""},
    {"AboveRangeNotWrapped", 1000000000001.0, u""},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), u""},
    {"Infinity", std::numeric_limits<double>::infinity(), u""},
};

void PrintTo(const AmountCase &c, std::ostream *out)
{
    *out << c.amount;
}

class Amounts : public testing::TestWithParam<AmountCase> {};

TEST_P(Amounts, WordsAndHundredths)
{
    EXPECT_EQ(AmountToWords(GetParam().amount), QString::fromUtf16(GetParam().text));
}

// A new row needs a name of its own made of letters, digits or underscores, as it is used
// unchanged.
INSTANTIATE_TEST_SUITE_P(AmountToWords, Amounts, testing::ValuesIn(kAmounts),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
