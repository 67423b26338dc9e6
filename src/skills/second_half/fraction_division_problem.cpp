/*
 * Builds, judges, describes and solves a pair of tasks: a product of two fractions named in words,
 * and the number of pieces cut from a board. The board length is worked backwards from the piece
 * and the count, so the division always comes out whole. The other functions read the struct that
 * makeFractionDivisionProblem fills, and a filled expected[0] tells the description and the
 * solution that there is something to show.
 */
#include "skills/second_half/fraction_division_problem.h"

#include "common/numbers.h"
#include "common/text.h"
#include "skills/second_half/fraction_math.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

namespace tamreen {

FractionDivisionProblemExercise makeFractionDivisionProblem(const std::array<int, 5> &nameIndices, int pieces)
{
    FractionDivisionProblemExercise e;
    e.nameIndices = nameIndices;
    e.namedProduct = TrimSpaces(FractionWords(nameIndices[0])) + QLatin1Char(' ') +
                     fraction_texts::kArticle.toString() + TrimSpaces(FractionWords(nameIndices[1]));

    // The same two indices supply the words above and the factors here, so the text and the
    // expected value cannot drift apart.
    const ExactFraction product =
        ExactFraction(FractionOfWord(nameIndices[0])) * ExactFraction(FractionOfWord(nameIndices[1]));
    e.piece = FractionOfWord(nameIndices[2]);
    e.pieces = pieces;
    // Doubling both terms leaves the length unchanged but hides the count a little. A piece of 1/4
    // and 12 pieces give 24/8, that is 3 metres, and 3 ÷ 1/4 is 12 again.
    e.board = {e.piece.numerator * pieces * 2, e.piece.denominator * 2};
    e.expected = {product.valueText(), QString(), NumberText(pieces)};
    return e;
}

FractionDivisionProblemExercise generateFractionDivisionProblem(Drawing &draw)
{
    draw.ReseedRandom();
    draw.QuestionCounter = 0;
    draw.FillDrawPool(0, 20);
    std::array<int, 5> names{};
    // The names are read before the pool is filled again below, since the second filling serves
    // the piece count with other bounds.
    for (int k = 0; k < 5; ++k)
        names[k] = draw.DrawPool(draw.poolLow() + draw.QuestionCounter + k);

    draw.QuestionCounter = 0;
    draw.FillDrawPool(10, 20);
    // poolLow() is asked again here because the lower bound is now that of the second filling.
    const int pieces = draw.DrawPool(draw.poolLow() + draw.QuestionCounter);
    return makeFractionDivisionProblem(names, pieces);
}

Judgement checkFractionDivisionProblem(const FractionDivisionProblemExercise &e, const QStringList &entries)
{
    // The upper fraction is judged as every typed fraction is: a denominator that
    // reads below 1 is refused rather than divided by.
    const Judgement upper = JudgeFractionRows({{0, 1, e.expected[0], entries.value(0), entries.value(1)}});
    // An upper verdict that is not correct is returned as it stands, so box 2 is judged only once
    // the fraction is right.
    if (!upper.isCorrect())
        return upper;
    return JudgeAnswerBoxes({{2, e.expected[2], entries.value(2)}});
}

QString describeFractionDivisionProblem(const FractionDivisionProblemExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    using namespace fraction_texts;
    const QChar space(u' ');
    const QString upper = kFind.toString() + space + e.namedProduct;
    const QString lower = QStringList{kBoardLength.toString(), fractionText(e.board), kMetre.toString(),
                                      kCutInto.toString(), fractionText(e.piece), kMetre.toString(),
                                      kHowManyPieces.toString()}
                              .join(space);
    // simplified() trims the ends and shrinks runs of blanks to one, so padding inside the panel
    // texts does not reach the one-line record.
    return joinParts({upper.simplified(), lower.simplified()});
}

Solution solveFractionDivisionProblem(const FractionDivisionProblemExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    const Fraction first = FractionOfWord(e.nameIndices[0]);
    const Fraction second = FractionOfWord(e.nameIndices[1]);
    const Fraction flippedPiece{e.piece.denominator, e.piece.numerator};
    // The product is rebuilt from the name indices and left unreduced, as the steps show it; 1/2 x
    // 1/4 gives 1 over 8.
    const long long numerator = (long long)first.numerator * second.numerator;
    const long long denominator = (long long)first.denominator * second.denominator;

    Solution s;
    s.steps << step(kNamedProductMeans.toString().arg(e.namedProduct), {term(first), times, term(second)});
    s.steps << step(kPiecesByDividing, {term(e.board), divides, term(e.piece)});
    // With the board built as (2 x n x pieces) / (2 x d) for a piece n/d, multiplying by d/n
    // cancels down to exactly pieces.
    s.steps << step(kTimesReciprocal, {term(e.board), times, term(flippedPiece)});
    s.steps << step(kThenDivideTerms);
    s.steps << step(kFractionAndPieces, {term(numerator, denominator), word(kAnd), word(kPieceCount), equals,
                                 MathTerm::number(e.pieces)});
    // The order is that of the boxes: numerator, denominator, then the count, taken directly from
    // e.pieces instead of being divided out again.
    s.answer = {QString::number(numerator), QString::number(denominator), QString::number(e.pieces)};
    return s;
}

} // namespace tamreen
