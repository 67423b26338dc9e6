/*
 * Checks exact fraction arithmetic and the lookup of fractions written in Arabic words. The
 * ExactFraction tests put each result into a table beside its expected terms, and termsOf reads
 * numerator and denominator back so that they are compared as integers. The word tests use one
 * index to reach both the padded text and the terms belonging to it.
 */
#include "practice/fractions.h"

#include <gtest/gtest.h>

using namespace tamreen;

namespace {
struct Terms {
    int64_t numerator, denominator;
};
Terms termsOf(const ExactFraction &f) { return {f.numerator(), f.denominator()}; }
} // namespace

TEST(ExactFraction, KeptInLowestTermsWithAPositiveDenominator)
{
    struct Case { ExactFraction made; int64_t n, d; };
    // A mixed number folds in its whole part before reducing: 2 6/8 is 22/8, so 11/4. Zero has one
    // form, 0/1, whatever sign the denominator had.
    const Case cases[] = {
        {{2, 4}, 1, 2},     {{-3, -6}, 1, 2},  {{3, -6}, -1, 2}, {{-12, 18}, -2, 3},
        {{0, 5}, 0, 1},     {{0, -5}, 0, 1},   {{7, 1}, 7, 1},   {{35, 7}, 5, 1},
        {Fraction{2, 4}, 1, 2},                {MixedNumber{2, 6, 8}, 11, 4},
    };
    for (const auto &c : cases) {
        const Terms t = termsOf(c.made);
        EXPECT_EQ(t.numerator, c.n) << c.n << "/" << c.d;
        EXPECT_EQ(t.denominator, c.d) << c.n << "/" << c.d;
    }
    EXPECT_EQ(ExactFraction(2, 4), ExactFraction(1, 2)); // equal values are equal terms
}

TEST(ExactFraction, ArithmeticGivesReducedExactTerms)
{
    struct Case { ExactFraction result; int64_t n, d; };
    const Case cases[] = {
        {ExactFraction(1, 2) + ExactFraction(1, 3), 5, 6},
        {ExactFraction(3, 4) - ExactFraction(1, 4), 1, 2},
        {ExactFraction(1, 3) - ExactFraction(1, 2), -1, 6},
        {ExactFraction(2, 3) * ExactFraction(3, 4), 1, 2},
        {ExactFraction(1, 2) / ExactFraction(1, 4), 2, 1},
        {ExactFraction(1, 2) / ExactFraction(-1, 4), -2, 1},
        {ExactFraction(MixedNumber{1, 1, 2}) * ExactFraction(MixedNumber{2, 2, 3}), 4, 1},
    };
    for (const auto &c : cases) {
        const Terms t = termsOf(c.result);
        EXPECT_EQ(t.numerator, c.n) << c.n << "/" << c.d;
        EXPECT_EQ(t.denominator, c.d) << c.n << "/" << c.d;
    }
    // A long product stays small: terms far below 2^53, as valueText relies on.
    ExactFraction product(1);
    // The factors cancel in a chain, 2/3 * 3/4 * ... * 40/41 = 2/41. Without reducing on the way
    // the numerator would head for 40!, far beyond int64_t.
    for (int k = 2; k <= 40; ++k)
        product = product * ExactFraction(k, k + 1);
    EXPECT_EQ(termsOf(product).numerator, 2);
    EXPECT_EQ(termsOf(product).denominator, 41);
    EXPECT_EQ(ExactFraction(1, 3).valueText(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(ExactFraction(MixedNumber{2, 3, 4}).valueText(), QStringLiteral("2.75"));
}

TEST(FractionWords, FortyCharacterFieldsAndTheirFractions)
{
    EXPECT_EQ(FractionWords(5).size(), 40);
    EXPECT_EQ(FractionWords(5).trimmed(), QStringLiteral("ثلاثة ارباع"));
    EXPECT_EQ(FractionWords(5).trimmed().size(), 11);
    struct Case { int i, n, d; };
    // The samples fit an order by denominator, then numerator: 1/2, 1/3, 2/3, 1/4, 2/4 and so on.
    // Terms stay unreduced, so index 4 is 2/4 and not 1/2.
    const Case cases[] = {{0, 1, 2}, {2, 2, 3}, {4, 2, 4}, {9, 4, 5}, {12, 3, 6}, {20, 6, 7}};
    for (const auto &c : cases) {
        EXPECT_EQ(FractionOfWord(c.i).numerator, c.n) << c.i;
        EXPECT_EQ(FractionOfWord(c.i).denominator, c.d) << c.i;
    }
}
