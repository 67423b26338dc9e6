#pragma once

// Small pieces the first-half models build their records and solutions from.

#include "practice/teaching.h"
#include "skills/first_half/teaching_texts.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <numeric>

namespace tamreen::teaching {

// The pieces written one after the other (this Qt adds no QStringView to a QString).
inline QString cat(std::initializer_list<QStringView> parts)
{
    QString text;
    for (QStringView part : parts)
        text += part;
    return text;
}

// A fraction as a line of plain text writes it: "3/4".
inline QString fractionText(long long numerator, long long denominator)
{
    return QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
}

inline MathTerm word(QStringView text) { return MathTerm::word(text.toString()); }
inline MathTerm between() { return word(teaching_texts::kBetween); }
inline MathTerm sign(QStringView text) { return MathTerm::symbol(text.toString()); }
inline MathTerm equals() { return MathTerm::symbol(QStringLiteral("=")); }

// "a × k", "a ÷ k": a product or quotient still to be worked out.
inline QString times(long long a, long long k)
{
    return cat({QString::number(a), u" ", teaching_texts::kTimes, u" ", QString::number(k)});
}
inline QString dividedBy(long long a, long long k)
{
    return cat({QString::number(a), u" ", teaching_texts::kDivided, u" ", QString::number(k)});
}

inline SolutionStep step(const QString &text, QList<MathTerm> maths = {}) { return {text, std::move(maths)}; }
inline SolutionStep step(QStringView text, QList<MathTerm> maths = {}) { return {text.toString(), std::move(maths)}; }

inline long long commonDenominator(long long a, long long b) { return std::lcm(a, b); }

} // namespace tamreen::teaching
