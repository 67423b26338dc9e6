/*
 * Tells the sum and the difference of the add-and-subtract exercise as two stories, one about
 * gifts and one about a strip of cloth. Drawing, judging and solving are handed to the shared
 * functions, so a change there changes this exercise too; only the wording is chosen here.
 */
#include "skills/first_half/fraction_word_problems.h"

#include "skills/first_half/fraction_word_problems_texts.h"
#include "skills/first_half/teaching_steps.h"

namespace tamreen {

FractionWordProblemsExercise generateFractionWordProblems(Drawing &draw)
{
    return generateAddSubtractFractions(draw);
}

Judgement checkFractionWordProblems(const FractionWordProblemsExercise &exercise, const QStringList &entries)
{
    return checkAddSubtractFractions(exercise, entries);
}


QString describeFractionWordProblems(const FractionWordProblemsExercise &e)
{
    if (e.shown[1] == 0) // not drawn yet
        return {};
    using teaching::fractionText;
    namespace t = teaching_texts;
    namespace w = fraction_word_problems_texts;
    const auto &ap = e.shown;
    using teaching::cat;
    const QString box = cat({u" ", w::kEquals, u" ", t::kEmptyBox});
    // Labels 0 to 3 belong to the sum and 4 to 7 to the difference, the same split the shared
    // checker and solver use.
    const QString gifts = cat({w::kGaveFirst, u" ", fractionText(ap[0], ap[1]), u" ", w::kGaveSecond, u" ",
                               fractionText(ap[2], ap[3]), u" ", w::kAskSum, u" ", w::kSum, box});
    const QString cloth = cat({w::kStripLength, u" ", fractionText(ap[4], ap[5]), u" ", w::kCutFrom, u" ",
                               fractionText(ap[6], ap[7]), u" ", w::kMetre, u" ", w::kAskLeft, u" ", w::kLeft, box});
    // The panel's own spacing ("المتر  ,") is kept on the screen; one line of record
    // needs single spaces.
    return cat({w::kTitle, t::kColon, u" ", gifts, t::kBetweenGroups, u" ", cloth}).simplified();
}

Solution solveFractionWordProblems(const FractionWordProblemsExercise &e)
{
    namespace t = teaching_texts;
    namespace w = fraction_word_problems_texts;
    // The last two names are not empty, so each result gets its own labelled line. For 1/2 and 1/3
    // the first sentence receives 2, 3 and 6, and the sum is 5/6.
    return solveSumAndDifference(e, {t::kGiftsCommonDenominator, t::kGiftsSameDenominator, t::kClothCommonDenominator,
                                     t::kClothSameDenominator, w::kSum, w::kLeft});
}

} // namespace tamreen
