#include "skills/second_half/fraction_division_problem.h"

#include "common/numbers.h"
#include "common/text.h"
#include "practice/drawing.h"
#include "skills/second_half/fraction_math.h"
#include "skills/second_half/fraction_texts.h"

namespace tamreen {

FractionDivisionProblemExercise FractionDivisionProblemExercise::fromDraw(const std::array<int, 5> &x, int m)
{
    FractionDivisionProblemExercise e;
    e.wordIndex = x;
    e.words = TrimSpaces(FractionWords(x[0])) + QLatin1Char(' ') + QString::fromUtf8(fraction_texts::kArticle) +
              TrimSpaces(FractionWords(x[1]));

    const Fraction first = FractionOfWord(x[0]);
    const Fraction second = FractionOfWord(x[1]);
    const Fraction piece = FractionOfWord(x[2]);
    const ExactFraction product =
        ExactFraction(first.numerator, first.denominator) * ExactFraction(second.numerator, second.denominator);

    e.pieceNumerator = piece.numerator;
    e.pieceDenominator = piece.denominator;
    e.pieces = m;
    // The board is the piece times m, both terms doubled and left unreduced.
    e.boardNumerator = piece.numerator * m * 2;
    e.boardDenominator = piece.denominator * 2;
    e.expected = {product.valueText(), QString(), NumberText(m)};
    return e;
}

FractionDivisionProblemExercise generateFractionDivisionProblem(Drawing &draw)
{
    draw.ReseedRandom();
    draw.QuestionCounter = 0;
    draw.FillDrawPool(0, 20);
    std::array<int, 5> x{};
    for (int k = 0; k < 5; ++k)
        x[k] = draw.DrawPool(draw.poolLow() + draw.QuestionCounter + k);

    draw.QuestionCounter = 0;
    draw.FillDrawPool(10, 20);
    const int m = draw.DrawPool(draw.poolLow() + draw.QuestionCounter);
    return FractionDivisionProblemExercise::fromDraw(x, m);
}

Judgement checkFractionDivisionProblem(const FractionDivisionProblemExercise &e, const QStringList &entries)
{
    // The upper fraction is judged as every typed fraction is: a denominator that
    // reads below 1 is refused rather than divided by.
    const Judgement upper = JudgeFractionRows({{0, 1, e.expected.value(0), entries.value(0), entries.value(1)}});
    if (!upper.isCorrect())
        return upper;
    return JudgeAnswerBoxes({{2, e.expected.value(2), entries.value(2)}});
}

} // namespace tamreen
