#include "skills/second_half/triangle_construction.h"

#include "common/numbers.h"
#include "skills/second_half/teaching_format.h"

namespace tamreen {

QString StepSentence(int picture)
{
    if (picture < 0 || picture >= kConstructionStepCount)
        return {};
    QStringList rows;
    for (QStringView row : triangle_construction_texts::kStepSentenceRows[picture])
        if (!row.isEmpty())
            rows << row.toString();
    return rows.join(QLatin1Char(' '));
}

TriangleConstructionExercise generateTriangleConstruction()
{
    TriangleConstructionExercise exercise;
    for (int i = 0; i < kConstructionStepCount; ++i)
        exercise.expected[i] = NumberText(i + 1);
    return exercise;
}

Judgement checkTriangleConstruction(const TriangleConstructionExercise &exercise, const QStringList &entries)
{
    QList<AnswerField> boxes;
    // A list shorter than five gives an empty text here, so a missing entry is still judged.
    for (int i = 0; i < kConstructionStepCount; ++i)
        boxes.append({i, exercise.expected[i], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

namespace {
// The cards as the panel sets them out, each row from the right: the top row shows
// cards 1, 4 and 2, the bottom row cards 0 and 3.
constexpr int kTopRowCards[] = {1, 4, 2};
constexpr int kBottomRowCards[] = {0, 3};
} // namespace

QString describeTriangleConstruction(const TriangleConstructionExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    // The same five cards every time: the task itself says all.
    return triangle_construction_texts::kTitle.toString().simplified();
}

Solution solveTriangleConstruction(const TriangleConstructionExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    Solution s;
    for (QStringView sentence : kConstructionSteps)
        s.steps << step(sentence);
    // Each row's numbers from the right, with commas between them, so 2 5 3 never reads as 253.
    QList<MathTerm> cards;
    const auto addRow = [&](QStringView name, const auto &row) {
        cards << word(name);
        for (int card : row) {
            if (cards.last().kind == MathTerm::Kind::Number)
                cards << word(kComma);
            cards << MathTerm::number(e.expected[card]);
        }
    };
    addRow(kTopRow, kTopRowCards);
    addRow(kBottomRow, kBottomRowCards);
    s.steps << step(kNumberTheCards, cards);
    s.answer = QStringList(e.expected.begin(), e.expected.end());
    return s;
}

} // namespace tamreen
