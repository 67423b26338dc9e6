/*
 * Draws three fraction names, judges the six numbers typed for them, and writes the exercise out
 * as a record line or a worked solution. The drawn table index is the source of each row's name,
 * numerator and denominator. Row k owns positions 2k and 2k + 1, numerator first, in the expected
 * texts, in the entries and in the solution's answer. An exercise whose first name is empty counts
 * as not drawn, and both text functions return an empty result for it.
 */
#include "skills/first_half/read_write_fractions.h"

#include "skills/first_half/read_write_fractions_texts.h"
#include "skills/first_half/teaching_steps.h"

#include "common/numbers.h"

#include <algorithm>

namespace tamreen {

ReadWriteFractionsExercise generateReadWriteFractions(Drawing &draw)
{
    ReadWriteFractionsExercise e;
    draw.ReseedRandom();
    draw.QuestionCounter = 0;
    draw.FillDrawPool(0, 20);
    for (int k = 0; k < 3; ++k) {
        const int x = draw.DrawPool(draw.QuestionCounter + k);
        const Fraction f = FractionOfWord(x);
        e.wordIndex[k] = x;
        e.words[k] = FractionWords(x);
        // Row 1 fills positions 2 and 3, row 2 positions 4 and 5.
        e.expected[2 * k] = NumberText(f.numerator);
        e.expected[2 * k + 1] = NumberText(f.denominator);
    }
    return e;
}

Judgement checkReadWriteFractions(const ReadWriteFractionsExercise &e, const QStringList &entries)
{
    QList<AnswerField> boxes;
    // value(i) yields an empty string when fewer than six texts are passed, where entries[i] would
    // go out of range.
    for (int i = 0; i < 6; ++i)
        boxes.append({i, e.expected[i], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

QString describeReadWriteFractions(const ReadWriteFractionsExercise &e)
{
    if (e.words[0].isEmpty()) // not drawn yet
        return {};
    QStringList names;
    for (const QString &name : e.words)
        names << name.trimmed();
    using teaching::cat;
    return cat({read_write_fractions_texts::kTitle, teaching_texts::kColon, u" ",
                names.join(cat({teaching_texts::kBetween, u" "}))});
}

Solution solveReadWriteFractions(const ReadWriteFractionsExercise &e)
{
    if (e.words[0].isEmpty()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    Solution s;
    s.steps << step(t::kWordsGiveDenominator) << step(t::kWordsGiveNumerator);

    // An example with a numerator of 3 or 4, from the table but not from the exercise.
    for (int example : {8, 13, 17, 9}) {
        // The exercise holds three indices, so at least one of the four candidates is free: with
        // 8, 13 and 17 drawn, 9 is used.
        if (std::find(e.wordIndex.begin(), e.wordIndex.end(), example) != e.wordIndex.end())
            continue;
        const QString name = FractionWords(example).trimmed();
        const Fraction f = FractionOfWord(example);
        s.steps << step(t::kWordsExample.toString().arg(name),
                        {MathTerm::word(name), equals(), MathTerm::fraction(f.numerator, f.denominator)});
        break;
    }

    QList<MathTerm> answer;
    for (int k = 0; k < 3; ++k) {
        const Fraction f = FractionOfWord(e.wordIndex[k]);
        if (k > 0)
            answer << word(t::kBetweenGroups); // one row of the panel a line
        answer << MathTerm::word(e.words[k].trimmed()) << equals() << MathTerm::fraction(f.numerator, f.denominator);
        s.answer << NumberText(f.numerator) << NumberText(f.denominator);
    }
    s.steps << step(t::kWordsAnswer, answer);
    return s;
}

} // namespace tamreen
