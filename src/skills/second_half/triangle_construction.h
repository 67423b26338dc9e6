#pragma once

// Triangle construction steps: five step cards of drawing a triangle from two sides
// and the angle between them, shown out of order; the student numbers each card.

#include "practice/judgement.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

constexpr int kConstructionStepCount = 5;

namespace triangle_construction_texts {
inline constexpr char kTitle[] = "ضع عند كل صوره رقم الخطوه لرسم مثلث معلوم  منه زاويه وضلعين"; // Label2(47), two spaces after the fourth word
// The instruction drawn on step cards imz(0) to imz(3), row by row as drawn; the
// finished triangle imz(4) has none. Screen readers are given the same words.
inline constexpr const char *kStepSentenceRows[kConstructionStepCount][2] = {
    {"ارسم القطعة المستقيمة أب", "طولها 45 ملم"},
    {"ارسم عند النقطة أ", "زاوية قياسها ⁦50°⁩"},
    {"حدد النقطة جـ", "على بعد 40 ملم من أ"},
    {"صل النقطة جـ بالنقطة ب", nullptr},
    {nullptr, nullptr},
};
} // namespace triangle_construction_texts

// The sentence of step card i as one line ("" for the last card).
QString StepSentence(int picture);

struct TriangleConstructionExercise {
    // Box tk6(i) belongs to picture imz(i), which shows step i + 1.
    std::array<QString, kConstructionStepCount> ExpectedAnswer;
    // What the boxes hold once the exercise is drawn: every exercise starts empty.
    std::array<QString, kConstructionStepCount> boxTexts;
};

// Nothing is drawn at random: the same cards every time, with the boxes emptied.
TriangleConstructionExercise generateTriangleConstruction();

// entries[i] is the text of tk6(i). Judged from tk6(0) to tk6(4); the first box that
// does not read as its step number gets the focus.
Judgement checkTriangleConstruction(const TriangleConstructionExercise &exercise, const QStringList &entries);

} // namespace tamreen
