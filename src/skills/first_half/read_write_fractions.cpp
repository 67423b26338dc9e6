/*
 * Turns three drawn word indices into fraction names and expected numerator and denominator texts,
 * then judges six entries against those texts.
 */
#include "skills/first_half/read_write_fractions.h"

#include "common/numbers.h"

namespace tamreen {

ReadWriteFractionsExercise generateReadWriteFractions(Drawing &draw)
{
    ReadWriteFractionsExercise e;
    draw.ReseedRandom();
    draw.QuestionCounter = 0;
    draw.FillDrawPool(0, 20);
    for (int k = 0; k < 3; ++k) {
        // The loop leaves QuestionCounter at 0, so k alone moves through pool positions 0, 1 and
        // 2.
        const int x = draw.DrawPool(draw.QuestionCounter + k);
        const Fraction f = FractionOfWord(x);
        e.wordIndex[k] = x;
        e.words[k] = FractionWords(x);
        e.expected[2 * k] = NumberText(f.numerator);
        e.expected[2 * k + 1] = NumberText(f.denominator);
    }
    return e;
}

Judgement checkReadWriteFractions(const ReadWriteFractionsExercise &e, const QStringList &entries)
{
    // A list shorter than six is harmless: value(i) yields an empty string for a missing entry.
    QList<AnswerField> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.append({i, e.expected[i], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

} // namespace tamreen
