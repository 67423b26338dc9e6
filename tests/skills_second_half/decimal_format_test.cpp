#include "common/numbers.h"
#include "skills/second_half/decimal_format.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace tamreen;

namespace {

struct Case {
    double value;
    const char *text;
};

// The "###.###" pattern: three places at most, halves away from zero on the decimal
// text, digits before the point only as needed.
TEST(ThreeDecimalsText, WritesThePattern)
{
    const Case cases[] = {
        {3.456, "3.456"},
        {0.25, ".25"},
        {7, "7"},
        {7.0004, "7"},
        {7.0005, "7.001"},      // the double lies below 7.0005; its decimal text does not
        {1.0005, "1.001"},
        {2.0004999, "2"},
        {9.9995, "10"},         // the carry runs into the whole part
        {999.9996, "1000"},
        {0.0005, ".001"},
        {0.00049, "0"},
        {0.00001, "0"},
        {0.1, ".1"},
        {10.099, "10.099"},
        {1009.999, "1009.999"},
        {535.8470000000001, "535.847"},
        {0.0009999999999994458, ".001"}, // 10.001 - 10 in doubles
        {-1.2345, "-1.235"},    // away from zero on the negative side too
        {-1.2344, "-1.234"},
        {-0.0001, "0"},
        {0, "0"},
        {-0.0, "0"},
        {123456789012.3456, "123456789012.346"},
        {1e20, "100000000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThreeDecimalsText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(ThreeDecimalsText, NotFiniteGivesNoText)
{
    EXPECT_TRUE(ThreeDecimalsText(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(ThreeDecimalsText(-std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(ThreeDecimalsText(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_TRUE(std::isinf(RoundThreeDecimals(std::numeric_limits<double>::infinity())));
}

TEST(RoundThreeDecimals, ReadsTheTextBack)
{
    EXPECT_EQ(RoundThreeDecimals(0.25), 0.25);
    EXPECT_EQ(RoundThreeDecimals(7.0005), 7.001);
    EXPECT_EQ(RoundThreeDecimals(10.001 - 10), 0.001);
    EXPECT_EQ(RoundThreeDecimals(512.347 + 23.5), 535.847);
    EXPECT_EQ(RoundThreeDecimals(-2.0005), -2.001);
}

// Every whole number of thousandths in the ranges the exercises draw comes back as
// itself, and so does any value within a small error of it.
TEST(RoundThreeDecimals, KeepsThousandths)
{
    for (int n = 100; n <= 1'009'999; n += 37) {
        const double exact = n / 1000.0;
        ASSERT_EQ(RoundThreeDecimals(exact), exact) << n;
        ASSERT_EQ(RoundThreeDecimals(exact + 1e-9), exact) << n;
        ASSERT_EQ(RoundThreeDecimals(exact - 1e-9), exact) << n;
        ASSERT_EQ(NumberText(RoundThreeDecimals(exact)), NumberText(exact)) << n;
    }
}

} // namespace
