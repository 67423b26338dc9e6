#pragma once

// The fraction types of both halves: a drawn fraction, a mixed number, an exact
// fraction for computing expected answers, an answer row typed as a fraction, and
// the table of fraction names.

#include <QString>
#include <cstdint>

namespace tamreen {

struct Fraction {
    int numerator = 0;
    int denominator = 1;
};

constexpr int kFractionWordCount = 21;
constexpr int kFractionWordWidth = 40;
// Entry i of the fraction-name table as its 40-character field (word, then spaces).
QString FractionWords(int index);
// The fraction entry i names, unreduced (entry 4 is 2/4).
Fraction FractionOfWord(int index);

// A whole part and a fraction beside it, as the exercises show them: 2 3/4.
struct MixedNumber {
    int whole = 0;
    int numerator = 0;
    int denominator = 1;
    bool operator==(const MixedNumber &) const = default;
};

// A fraction of whole numbers, kept reduced with a positive denominator, so that an
// expected answer is computed exactly before it becomes a double.
class ExactFraction {
public:
    ExactFraction(int64_t numerator = 0, int64_t denominator = 1);
    ExactFraction(const Fraction &f) : ExactFraction(f.numerator, f.denominator) {}
    // whole + numerator / denominator, as whole × denominator + numerator over denominator.
    ExactFraction(const MixedNumber &m)
        : ExactFraction(int64_t(m.whole) * m.denominator + m.numerator, m.denominator)
    {
    }

    int64_t numerator() const { return m_numerator; }
    int64_t denominator() const { return m_denominator; }

    ExactFraction operator+(const ExactFraction &other) const;
    ExactFraction operator-(const ExactFraction &other) const;
    ExactFraction operator*(const ExactFraction &other) const;
    ExactFraction operator/(const ExactFraction &other) const;
    bool operator==(const ExactFraction &) const = default;

    // The double nearest to the exact value, written with NumberText: the form in which
    // a fraction answer is stored and judged. Both terms are far below 2^53, so one
    // division of the two as doubles is that nearest double.
    QString valueText() const;

private:
    int64_t m_numerator;
    int64_t m_denominator;
};

// One answer entered as a fraction. `expected` is the value of the whole fraction
// (NumberText form), kept on the numerator box.
struct FractionRow {
    int numeratorField = -1;
    int denominatorField = -1;
    QString expected;
    QString numerator;
    QString denominator;
};

} // namespace tamreen
