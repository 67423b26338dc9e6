#pragma once

// How the second-half skills write the pieces of their descriptions and solutions:
// fractions and mixed numbers as text for the teacher's record, and as the maths of a
// step, drawn as the panels draw them.

#include "practice/drawing.h"
#include "practice/teaching.h"
#include "skills/second_half/fraction_math.h"
#include "skills/second_half/teaching_texts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tamreen::second_half_teaching {

// "3/4".
QString fractionText(int numerator, int denominator);
inline QString fractionText(const Fraction &f) { return fractionText(f.numerator, f.denominator); }
// "2 2/3", kept left to right inside isolate marks, so that in a right-to-left line the
// whole part stays at the left of its fraction, as the panels show it.
QString mixedText(const MixedNumber &m);

// The pieces of a description as one plain line: the title, then the pieces joined;
// runs of spaces (the captions keep theirs on the screen) become one.
QString describeLine(QStringView title, const QStringList &pieces,
                     QStringView separator = kDescribeListSeparator);
// Several such lines, one per exercise of a panel, joined with "؛ ".
QString joinParts(const QStringList &parts);

MathTerm term(const Fraction &f);
// A fraction as computed, not reduced (6/4 stays 6/4).
MathTerm term(long long numerator, long long denominator);
MathTerm term(const MixedNumber &m);
MathTerm sign(QStringView symbol);
// The signs of the panels ("x", "÷", "=", "+", "-") as terms of a step's maths.
struct PanelSigns {
    MathTerm times, divides, equals, plus, minus;
};
const PanelSigns &panelSigns();
// " × ": a sign between two operands in a line of text.
QString spaced(QStringView sign);
MathTerm word(QStringView text);

SolutionStep step(const QString &text, QList<MathTerm> maths = {});
inline SolutionStep step(QStringView text, QList<MathTerm> maths = {}) { return step(text.toString(), std::move(maths)); }

} // namespace tamreen::second_half_teaching
