#pragma once

// How the fraction and mixed-number exercises draw their numbers. The fraction types
// themselves (MixedNumber, ExactFraction) are in practice/fractions.h.

#include "practice/drawing.h"
#include "practice/fractions.h"

#include <QString>
#include <QVector>
#include <cstdint>

namespace tamreen {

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
