/*
 * Holds the fraction names with their values, and the exact arithmetic for expected answers. The
 * names and the values are read from one table by the same index, so a drawn index gives a
 * matching pair. Each arithmetic operator builds its raw terms and leaves sign and reduction to
 * the constructor, and valueText makes the one step to a double at the end.
 */
#include "practice/fractions.h"

#include "common/numbers.h"

#include <numeric>

namespace tamreen {
namespace {

// The table of fraction names: word, numerator, denominator.
struct FractionWord {
    const char *word;
    int numerator;
    int denominator;
};
// Ordered by denominator, then numerator, each denominator d having d - 1 entries: quarters start
// at index 3, so index 4 is 2/4.
constexpr FractionWord kFractionWords[kFractionWordCount] = {
    {"نصف", 1, 2},          {"ثلث", 1, 3},          {"ثلثين", 2, 3},
    {"ربع", 1, 4},          {"ربعين", 2, 4},        {"ثلاثة ارباع", 3, 4},
    {"خمس", 1, 5},          {"خمسين", 2, 5},        {"ثلاثة اخماس", 3, 5},
    {"اربعة اخماس", 4, 5},  {"سدس", 1, 6},          {"سدسين", 2, 6},
    {"ثلاثة اسداس", 3, 6},  {"اربعة اسداس", 4, 6},  {"خمسة اسداس", 5, 6},
    {"سبع", 1, 7},          {"سبعين", 2, 7},        {"ثلاثة اسباع", 3, 7},
    {"اربعة اسباع", 4, 7},  {"خمسة اسباع", 5, 7},   {"ستة اسباع", 6, 7},
};

} // namespace

QString FractionWords(int index)
{
    if (index < 0 || index >= kFractionWordCount)
        return QString(kFractionWordWidth, QLatin1Char(' '));
    return QString::fromUtf8(kFractionWords[index].word).leftJustified(kFractionWordWidth, QLatin1Char(' '));
}

Fraction FractionOfWord(int index)
{
    // An index outside the table yields 0/1, the default Fraction, which can still be divided by.
    if (index < 0 || index >= kFractionWordCount)
        return {};
    return {kFractionWords[index].numerator, kFractionWords[index].denominator};
}

ExactFraction::ExactFraction(int64_t numerator, int64_t denominator)
    : m_numerator(numerator), m_denominator(denominator)
{
    if (m_denominator < 0) {
        m_numerator = -m_numerator;
        m_denominator = -m_denominator;
    }
    // A zero denominator is never drawn; it is kept as it is rather than divided by.
    const int64_t common = std::gcd(m_numerator, m_denominator);
    // Equality compares the terms, so equal values need equal terms: 0/5 has the common divisor 5
    // and becomes 0/1.
    if (common > 1) {
        m_numerator /= common;
        m_denominator /= common;
    }
}

ExactFraction ExactFraction::operator+(const ExactFraction &o) const
{
    // 1/2 + 1/4 gives 6/8, reduced to 3/4. The products are formed before reduction, so they must
    // fit in 64 bits themselves.
    return ExactFraction(m_numerator * o.m_denominator + o.m_numerator * m_denominator,
                         m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator-(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_denominator - o.m_numerator * m_denominator,
                         m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator*(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_numerator, m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator/(const ExactFraction &o) const
{
    // A negative divisor makes the new denominator negative, which the constructor turns round:
    // 1/2 over -3/4 gives 4/-6, then -2/3.
    return ExactFraction(m_numerator * o.m_denominator, m_denominator * o.m_numerator);
}

QString ExactFraction::valueText() const
{
    return NumberText(double(m_numerator) / double(m_denominator));
}

} // namespace tamreen
