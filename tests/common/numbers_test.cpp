/*
 * Pins down how text becomes a double, and how doubles become text, rounded integers and 16-bit
 * counts. The tests feed tables or single values to these conversions and compare the results. The
 * locale test changes process-wide state and puts it back when it ends.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <cmath>
#include <limits>

using namespace tamreen;

TEST(ParseNumber, ReadsTheNumberAtTheStart)
{
    struct Case { const char *in; double out; };
    // Spaces are skipped even inside a number, so "1 2" is 12 and "1e 2" is 100. D and E both open
    // an exponent, and one without digits is dropped: "2ex" is 2. Leading zeros in an exponent do
    // not count, so "1e0000000000000007" is 1e7.
    const Case cases[] = {
        {"12abc", 12}, {"1,5", 1}, {".5", 0.5}, {"2e3", 2000}, {"1 2", 12}, {"", 0},
        {"abc", 0}, {"  -3", -3}, {"+4", 4}, {"- 5", -5}, {"3 ", 3}, {"\t7\n", 7},
        {"1.2.3", 1.2}, {"2D2", 200}, {"2d-1", 0.2}, {"2E", 2}, {"2e+", 2}, {"2ex", 2},
        {".", 0}, {"-", 0}, {"0.50", 0.5}, {"1/2", 1}, {"&H10", 0}, {"1e 2", 100},
        {"3.", 3}, {"--3", 0}, {"1e-400", 0}, {"1e0000000000000007", 1e7}, {"1e-00000000000001", 0.1},
        {"2D00003", 2000},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.in)), c.out) << c.in;
        EXPECT_DOUBLE_EQ(ParseNumber(std::string_view(c.in)), c.out) << c.in;
    }
}

TEST(ParseNumber, ArabicIndicDigitsReadAsZero)
{
    EXPECT_EQ(ParseNumber(QString::fromUtf8("٣")), 0.0);
    EXPECT_EQ(ParseNumber(QString::fromUtf8("۵")), 0.0);
}

TEST(ParseNumber, HugeValuesBecomeInfinityNotACrash)
{
    EXPECT_TRUE(std::isinf(ParseNumber(QStringLiteral("1e999"))));
    // This exponent does not fit 64 bits itself, so it must not wrap round to a small one while
    // being read.
    EXPECT_TRUE(std::isinf(ParseNumber(QStringLiteral("-1e99999999999999999999"))));
    EXPECT_TRUE(std::isinf(ParseNumber(QString(400, QLatin1Char('9')))));
}

TEST(ParseNumber, IgnoresTheProcessLocale)
{
    // Qt sets the process locale from the environment; a decimal comma there must
    // change neither how an answer is read nor how a number is written.
    struct Restore {
        // setlocale may overwrite the text it returned at the next call, hence the copy. The
        // destructor also runs when the skip or the assertion below leaves the test early.
        std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        ~Restore() { std::setlocale(LC_NUMERIC, saved.c_str()); }
    } restore;
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (tools/setup.sh generates it)";
    // Without a comma really in force, the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("0.5")), 0.5);
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("2,5")), 2);
    EXPECT_DOUBLE_EQ(ParseNumber(std::string_view("1.25e1")), 12.5);
    EXPECT_EQ(NumberText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(NumberText(-1234.75), QStringLiteral("-1234.75"));
}

TEST(NumberText, FifteenSignificantDigits)
{
    struct Case { double in; const char *out; };
    // 0.1 + 0.2 is held as 0.30000000000000004, and fifteen digits bring it back to 0.3. Negative
    // zero loses its sign.
    const Case cases[] = {
        {5, "5"}, {0.5, "0.5"}, {1.0 / 3, "0.333333333333333"}, {-2.25, "-2.25"}, {0, "0"},
        {-0.0, "0"}, {2.0 / 3, "0.666666666666667"}, {0.1 + 0.2, "0.3"}, {1234567, "1234567"},
        {12.3, "12.3"}, {0.001, "0.001"}, {19.0 / 12, "1.58333333333333"}, {100, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText(c.in), QString::fromLatin1(c.out)) << c.out;
}

TEST(NumberText, EqualFractionsGiveEqualTexts)
{
    EXPECT_EQ(NumberText(2.0 / 4), NumberText(3.0 / 6));
    EXPECT_EQ(NumberText(10.0 / 12), NumberText(5.0 / 6));
    EXPECT_NE(NumberText(7.0 / 9), NumberText(0.75));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(3.5, -100, 100), 4);
    EXPECT_EQ(RoundHalfEven(2.5, -100, 100), 2);
    EXPECT_EQ(RoundHalfEven(-2.5, -100, 100), -2);
    EXPECT_EQ(RoundHalfEven(2.6, -100, 100), 3);
    // NaN has no neighbour and gives 0, while 1e300 stops at the upper limit.
    EXPECT_EQ(RoundHalfEven(std::nan(""), -100, 100), 0);
    EXPECT_EQ(RoundHalfEven(1e300, -100, 100), 100);
}

TEST(ToCount, ClampsToSixteenBits)
{
    EXPECT_EQ(ToCount(40000), 32767);
    EXPECT_EQ(ToCount(-40000), -32768);
    EXPECT_EQ(ToCount(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(ToCount(12.5), 12);
}
