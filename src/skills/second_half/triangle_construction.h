#pragma once

// Triangle construction steps: five step cards of drawing a triangle from two sides
// and the angle between them, shown out of order; the student numbers each card.

#include "practice/judgement.h"
#include "practice/teaching.h"
#include "skills/second_half/triangle_construction_texts.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

constexpr int kConstructionStepCount = triangle_construction_texts::kStepCount;

// The sentence of step card i as one line ("" for the last card).
QString StepSentence(int picture);

struct TriangleConstructionExercise {
    // Box i belongs to card i, which shows step i + 1.
    std::array<QString, kConstructionStepCount> expected;
};

// Nothing is drawn at random: the same cards every time.
TriangleConstructionExercise generateTriangleConstruction();

// entries[i] is the text of box i. Judged from box 0 to box 4; the first box that does
// not read as its step number gets the focus.
Judgement checkTriangleConstruction(const TriangleConstructionExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeTriangleConstruction(const TriangleConstructionExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveTriangleConstruction(const TriangleConstructionExercise &e);

} // namespace tamreen
