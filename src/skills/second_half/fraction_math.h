#pragma once

// What the fraction and mixed-number exercises share: exact fractions for their
// expected answers, and the ways they draw their numbers.

#include "practice/drawing.h"

#include <QString>
#include <QVector>
#include <cstdint>

namespace tamreen {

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

// The mixed number whose terms stand at j (numerator), j + 1 (denominator) and
// j + 2 (whole part) of a row of drawn numbers: the order in which they are drawn.
MixedNumber mixedAt(const QVector<int> &terms, int j);

// Sets QuestionCounter to 0, fills the pool with 2..20 and takes `count` consecutive
// elements from its first one, the counter going up by one after each: `count`
// different numbers from 2 to 20.
QVector<int> takeDifferentNumbers(Drawing &draw, int count);

// Makes the fraction of a mixed number proper: equal terms first grow the denominator
// by one, then a denominator below the numerator changes places with it.
void makeProper(int &numerator, int &denominator);

// Reseeds, draws `count` independent numbers from 2 to 8 and makes the fraction of
// every mixed number among them (terms j, j + 1, j + 2 for j = 0, 3, 6, ...) proper.
QVector<int> drawMixedNumberTerms(Drawing &draw, int count);

} // namespace tamreen
