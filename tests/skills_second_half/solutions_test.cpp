// The worked solutions of the second-half skills, against their checkers: for many
// exercises drawn as the screen draws them, the solution's answer is judged correct,
// its last step shows that answer, no step is empty, and every value a step writes
// down (a product, a common denominator, a number lined up with zeros...) is exact.

#include "common/numbers.h"
#include "common/text.h"
#include "practice/drawing.h"
#include "skills/second_half/add_subtract_numbers.h"
#include "skills/second_half/angle_measure.h"
#include "skills/second_half/divide_fractions.h"
#include "skills/second_half/fraction_division_problem.h"
#include "skills/second_half/fraction_math.h"
#include "skills/second_half/mixed_number_problems.h"
#include "skills/second_half/mixed_numbers.h"
#include "skills/second_half/multiply_fractions.h"
#include "skills/second_half/order_numbers.h"
#include "skills/second_half/place_value.h"
#include "skills/second_half/place_value_texts.h"
#include "skills/second_half/rounding.h"
#include "skills/second_half/teaching_texts.h"
#include "skills/second_half/triangle_construction.h"
#include "skills/second_half/write_decimals.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

// Texts in failure messages as UTF-8, not as lists of code units (found by argument
// lookup, so beside QString).
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace tamreen {
namespace {

namespace teach = second_half_teaching;
using Kind = MathTerm::Kind;

// The default number of exercises per skill. A skill can pass its own count as the last argument
// of drawnSolutions.
constexpr int kDraws = 10000;

// ---- exact values of what the steps write -------------------------------------------

// A decimal text ("512.347", "7", "0.25") as an exact fraction; nullopt if it is none.
std::optional<ExactFraction> decimalValue(const QString &text)
{
    // Digits, then optionally a point with one to six digits. A sign, a bare point or any other
    // character makes the text no number, so the functions built on this one never see a negative
    // value.
    static const QRegularExpression decimal(QStringLiteral("^(\\d+)(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The count of decimal digits sets the scale, so leading zeros keep their weight: "0.05" has
    // two digits and becomes 5/100, while "0.5" becomes 5/10. "512.347" becomes (512 * 1000 + 347)
    // / 1000.
    const QString decimals = m.captured(2);
    int64_t scale = 1;
    for (qsizetype i = 0; i < decimals.size(); ++i)
        scale *= 10;
    return ExactFraction(m.captured(1).toLongLong() * scale + (decimals.isEmpty() ? 0 : decimals.toLongLong()), scale);
}

// Words and symbols have no value and give nullopt, which evaluate() passes on to its caller.
std::optional<ExactFraction> valueOf(const MathTerm &t)
{
    switch (t.kind) {
    case Kind::Number:
        return decimalValue(t.text);
    case Kind::Fraction:
        // toLongLong() gives 0 for text that is not a number, so an empty or wordy denominator is
        // turned away here together with a real zero.
        if (t.denominator.toLongLong() == 0)
            return std::nullopt;
        return ExactFraction(t.numerator.toLongLong(), t.denominator.toLongLong());
    case Kind::Mixed:
        return ExactFraction(t.text.toLongLong()) + ExactFraction(t.numerator.toLongLong(), t.denominator.toLongLong());
    default:
        return std::nullopt;
    }
}

// Plain text of a term for failure messages, such as "6/4" or "2 1/3". Numbers, words and symbols
// print as their text.
QString shown(const MathTerm &t)
{
    switch (t.kind) {
    case Kind::Fraction:
        return t.numerator + '/' + t.denominator;
    case Kind::Mixed:
        return t.text + ' ' + t.numerator + '/' + t.denominator;
    default:
        return t.text;
    }
}

QString shown(const QList<MathTerm> &maths)
{
    QStringList texts;
    for (const MathTerm &t : maths)
        texts << shown(t);
    return texts.join(' ');
}

// One side of a relation: a value, or two values and the operation between them.
std::optional<ExactFraction> evaluate(const QList<MathTerm> &side)
{
    // Just two shapes are understood: one term, or value, symbol, value. A longer chain such as a
    // + b + c gives nullopt, and expectRelationsHold() reports that as a failure when the side
    // follows "=" or the ordering sign.
    if (side.size() == 1)
        return valueOf(side[0]);
    if (side.size() != 3 || side[1].kind != Kind::Symbol)
        return std::nullopt;
    const auto a = valueOf(side[0]);
    const auto b = valueOf(side[2]);
    if (!a || !b)
        return std::nullopt;
    const QString op = side[1].text;
    if (op == "x")
        return *a * *b;
    // Dividing by zero yields no value, so a step that writes it fails as "cannot evaluate"
    // instead of reaching the division.
    if (op == QStringLiteral("÷"))
        return b->numerator() == 0 ? std::nullopt : std::optional(*a / *b);
    if (op == "+")
        return *a + *b;
    if (op == "-")
        return *a - *b;
    return std::nullopt;
}

// The sign of the difference is read from its numerator alone, which relies on ExactFraction
// keeping the denominator positive.
bool less(const ExactFraction &a, const ExactFraction &b) { return (a - b).numerator() < 0; }

// Every "=" of a step's maths holds exactly, and every ">" has the smaller number at its
// right (read first). A word starts a new run: "البسط = 3 x 2 والمقام = 4".
void expectRelationsHold(const QList<MathTerm> &maths)
{
    // The terms gathered since the last relation sign or word. `previous` is the value of the side
    // before it, and `relation` the sign that stood between the two.
    QList<MathTerm> side;
    std::optional<ExactFraction> previous;
    QString relation;
    // Ends the current side: evaluates it, compares it with the side before, then makes it the
    // left side of the next relation. In "3 x 2 = 6" the first call stores 6 with "=" pending, and
    // the closing call compares 6 with 6. A chain a = b = c is thus checked pair by pair.
    const auto close = [&](const QString &next) {
        const auto value = side.isEmpty() ? std::nullopt : evaluate(side);
        // A side that cannot be evaluated is a failure only after "=" or the ordering sign. The
        // first side of a run, or one after the approximation sign, may be free text or a lone
        // symbol.
        if (!side.isEmpty() && !value && (relation == "=" || relation == teach::kSmallerAtRight.toString()))
            ADD_FAILURE() << "cannot evaluate " << shown(side).toStdString() << " in " << shown(maths).toStdString();
        // Nothing is compared at the start of a run, where `previous` is empty, or after the
        // approximation sign, where exact equality is not expected.
        if (previous && value) {
            if (relation == "=")
                EXPECT_TRUE(*previous == *value) << shown(maths).toStdString();
            else if (relation == teach::kSmallerAtRight.toString())
                EXPECT_TRUE(less(*previous, *value)) << shown(maths).toStdString();
        }
        previous = value;
        relation = next;
        side.clear();
    };
    for (const MathTerm &t : maths) {
        if (t.kind == Kind::Word) {
            // The side before the word must still be checked, so it is closed first. Dropping
            // `previous` afterwards keeps the values on the two sides of the word from being
            // compared.
            close({});
            previous.reset();
        } else if (t.kind == Kind::Symbol &&
                   (t.text == "=" || t.text == teach::kSmallerAtRight.toString() ||
                    t.text == teach::kApproximately.toString())) {
            close(t.text);
        } else {
            side << t;
        }
    }
    // No sign follows the last side, so without this call the final result of each step would go
    // unchecked.
    close({});
}

// ---- what the last step must show ---------------------------------------------------

// `wanted` appears in `maths` in this order, other terms between.
bool showsInOrder(const QList<MathTerm> &maths, const QList<MathTerm> &wanted)
{
    // `at` counts the wanted terms found so far. Taking the earliest match each time is enough to
    // find any ordered match, and one term of the maths can serve only one wanted term. An empty
    // `wanted` is satisfied at once.
    qsizetype at = 0;
    for (const MathTerm &t : maths)
        if (at < wanted.size() && t == wanted[at])
            ++at;
    return at == wanted.size();
}

// Reads the answer as numerator and denominator pairs: {"6", "4", "2", "15"} gives 6/4 and 2/15.
// An unpaired last entry is left out, so answers that mix fractions and numbers need their own
// function.
QList<MathTerm> answerFractions(const QStringList &answer)
{
    QList<MathTerm> terms;
    for (qsizetype i = 0; i + 1 < answer.size(); i += 2)
        terms << MathTerm::fraction(answer[i], answer[i + 1]);
    return terms;
}

QList<MathTerm> answerNumbers(const QStringList &answer)
{
    QList<MathTerm> terms;
    for (const QString &a : answer)
        terms << MathTerm::number(a);
    return terms;
}

// `i` is the index of the numerator in the flat answer list, not the number of the fraction: the
// second fraction starts at 2, the third at 4.
ExactFraction fractionAt(const QStringList &answer, int i)
{
    return ExactFraction(answer[i].toLongLong(), answer[i + 1].toLongLong());
}

// Whole thousandths of a decimal text with at most three places, exactly.
int64_t thousandths(const QString &text)
{
    const auto v = decimalValue(text);
    EXPECT_TRUE(v) << text.toStdString();
    // decimalValue() accepts no sign, so -1 cannot be mistaken for the result of a valid text. The
    // failure is already recorded above.
    if (!v)
        return -1;
    // "1.25" is 125/100 and becomes 1250/1. A fourth decimal place, as in "0.0005", leaves the
    // denominator at 2 and fails the next check instead of being rounded away.
    const ExactFraction t = *v * ExactFraction(1000);
    EXPECT_EQ(t.denominator(), 1) << text.toStdString();
    return t.numerator();
}

// Places as written, trailing zeros included: "3.40" has 2 and "7" has 0. The line-up check of
// AddSubtractNumbers depends on those zeros being counted.
int decimalsOf(const QString &number)
{
    const qsizetype point = number.indexOf('.');
    return point < 0 ? 0 : int(number.size() - point - 1);
}

// ---- one skill ----------------------------------------------------------------------

struct Skill {
    // Becomes the last part of the test's name, so it must be unique in kSkills and hold only
    // letters, digits or underscores.
    const char *name;
    std::function<void()> run;
};

// Lets GoogleTest print the parameter by its name; without it the raw bytes of the struct would be
// printed.
void PrintTo(const Skill &s, std::ostream *os) { *os << s.name; }

// Draws kDraws exercises as the screen does (the rounding counter bounded by SelectSkill's
// rule) and checks each solution; `showsAnswer` and `exact` are the skill's own checks.
template <typename Exercise>
std::function<void()> drawnSolutions(std::function<Exercise(Drawing &)> generate,
                                     std::function<Solution(const Exercise &)> solve,
                                     std::function<Judgement(const Exercise &, const QStringList &)> check,
                                     std::function<QList<MathTerm>(const Exercise &, const QStringList &)> showsAnswer,
                                     std::function<void(const Exercise &, const Solution &)> exact, int draws = kDraws)
{
    // Everything is captured by value because the returned function runs long after the arguments
    // of drawnSolutions() are gone.
    return [=] {
        // The fixed seed makes every run draw the same exercises, so the "draw n" of a failure
        // message can be reproduced.
        SeededRandomSource source(20270102);
        Drawing draw(source);
        for (int n = 0; n < draws; ++n) {
            // The reset comes before generating, so a generator meets a counter of at most 88 on
            // entry. The one Drawing lives through the whole loop, which lets its state carry over
            // from exercise to exercise as it does on the screen.
            if (draw.QuestionCounter > 88)
                draw.QuestionCounter = 0;
            const Exercise e = generate(draw);
            const Solution s = solve(e);
            SCOPED_TRACE("draw " + std::to_string(n));

            // Must stop here on failure, since steps.last() is read further down.
            ASSERT_FALSE(s.steps.isEmpty());
            EXPECT_LE(s.steps.size(), 6);
            for (const SolutionStep &step : s.steps) {
                EXPECT_FALSE(TrimSpaces(step.text).isEmpty());
                // Each kind of term fills different parts, so a term counts as blank only when all
                // three are empty.
                for (const MathTerm &t : step.maths)
                    EXPECT_FALSE(t.text.isEmpty() && t.numerator.isEmpty() && t.denominator.isEmpty());
                expectRelationsHold(step.maths);
            }
            // An assertion rather than an expectation: `showsAnswer` and `exact` read the answer
            // by index and count on a list the checker has accepted.
            ASSERT_TRUE(check(e, s.answer).isCorrect()) << s.answer.join('|').toStdString();
            EXPECT_TRUE(showsInOrder(s.steps.last().maths, showsAnswer(e, s.answer)))
                << shown(s.steps.last().maths).toStdString() << " / " << s.answer.join('|').toStdString();
            exact(e, s);
            // An ASSERT inside `exact` leaves only that function, so this check is what ends the
            // loop. Each skill is a test of its own, so a failure in one does not cut another
            // short.
            if (::testing::Test::HasFailure())
                return; // one broken exercise says enough
        }
    };
}

// The steps before the last never show a term of the answer.
void expectAnswerOnlyAtTheEnd(const Solution &s, const QList<MathTerm> &answerTerms)
{
    // Whole terms are compared, not digits: a step may show the number 6 when the answer is 6/4.
    // The step's text is not searched, so skills that need that check it themselves.
    for (const SolutionStep &step : s.stepsWithoutAnswer())
        for (const MathTerm &t : answerTerms)
            EXPECT_FALSE(step.maths.contains(t)) << shown(t).toStdString() << " in " << step.text.toStdString();
}

// Generic in the exercise type, so that one function converts to the std::function of every skill
// whose answer is a plain list of fractions. numbersShown does the same for numbers.
const auto fractionsShown = [](const auto &, const QStringList &answer) { return answerFractions(answer); };
const auto numbersShown = [](const auto &, const QStringList &answer) { return answerNumbers(answer); };

// Each entry passes, in order, how to generate, solve and check an exercise, which terms the last
// step must show, and the skill's own exact checks. Nothing is drawn while the table is built;
// that waits for run().
const Skill kSkills[] = {
    {"MultiplyFractions",
     drawnSolutions<MultiplyFractionsExercise>(
         generateMultiplyFractions, solveMultiplyFractions, checkMultiplyFractions, fractionsShown,
         [](const MultiplyFractionsExercise &e, const Solution &s) {
             // as multiplied, never reduced
             EXPECT_EQ(s.answer, (QStringList{QString::number(e.fraction.numerator * e.whole),
                                              QString::number(e.fraction.denominator),
                                              QString::number(e.left.numerator * e.right.numerator),
                                              QString::number(e.left.denominator * e.right.denominator)}));
             // A step may write 3 x 2 and 4 separately, since neither equals the fraction term
             // 6/4.
             expectAnswerOnlyAtTheEnd(s, answerFractions(s.answer));
         })},
    {"DivideFractions",
     drawnSolutions<DivideFractionsExercise>(
         generateDivideFractions, solveDivideFractions, checkDivideFractions, fractionsShown,
         [](const DivideFractionsExercise &e, const Solution &s) {
             // Compared by value, so the solution may leave a quotient unreduced: 6/4 agrees with
             // 3/2.
             EXPECT_TRUE(fractionAt(s.answer, 0) == ExactFraction(e.fractionDividend) / ExactFraction(e.wholeDivisor));
             EXPECT_TRUE(fractionAt(s.answer, 2) == ExactFraction(e.wholeDividend) / ExactFraction(e.fractionDivisor));
             EXPECT_TRUE(fractionAt(s.answer, 4) == ExactFraction(e.dividend) / ExactFraction(e.divisor));
             EXPECT_TRUE(s.steps.last().text.contains(teach::kOneOfMany.toString()));
         })},
    {"FractionDivisionProblem",
     drawnSolutions<FractionDivisionProblemExercise>(
         generateFractionDivisionProblem, solveFractionDivisionProblem, checkFractionDivisionProblem,
         [](const FractionDivisionProblemExercise &, const QStringList &answer) {
             // The answer is a fraction in entries 0 and 1 and a whole number in entry 2, which
             // fractionsShown would drop.
             return QList<MathTerm>{MathTerm::fraction(answer[0], answer[1]), MathTerm::number(answer[2])};
         },
         [](const FractionDivisionProblemExercise &e, const Solution &s) {
             EXPECT_TRUE(fractionAt(s.answer, 0) == ExactFraction(FractionOfWord(e.nameIndices[0])) *
                                                        ExactFraction(FractionOfWord(e.nameIndices[1])));
             // the board divided by the piece is the number of pieces, exactly
             EXPECT_TRUE(ExactFraction(e.board) / ExactFraction(e.piece) == ExactFraction(s.answer[2].toLongLong()));
             // the step that divides shows the board and the piece of the panel
             EXPECT_TRUE(showsInOrder(s.steps[1].maths, {MathTerm::fraction(e.board.numerator, e.board.denominator),
                                                         MathTerm::fraction(e.piece.numerator, e.piece.denominator)}));
         })},
    {"MixedNumbers",
     drawnSolutions<MixedNumbersExercise>(
         generateMixedNumbers, solveMixedNumbers, checkMixedNumbers, fractionsShown,
         [](const MixedNumbersExercise &e, const Solution &s) {
             // The product fills entries 0 and 1, the quotient entries 2 and 3.
             EXPECT_TRUE(fractionAt(s.answer, 0) == ExactFraction(e.multiplicand) * ExactFraction(e.multiplier));
             EXPECT_TRUE(fractionAt(s.answer, 2) == ExactFraction(e.dividend) / ExactFraction(e.divisor));
             // the first step turns the mixed numbers of the panel into fractions
             EXPECT_TRUE(showsInOrder(s.steps[0].maths,
                                      {MathTerm::mixed(e.multiplicand.whole, e.multiplicand.numerator,
                                                       e.multiplicand.denominator),
                                       MathTerm::mixed(e.multiplier.whole, e.multiplier.numerator,
                                                       e.multiplier.denominator)}));
         })},
    {"MixedNumberProblems",
     drawnSolutions<MixedNumberProblemsExercise>(
         generateMixedNumberProblems, solveMixedNumberProblems, checkMixedNumberProblems, fractionsShown,
         [](const MixedNumberProblemsExercise &e, const Solution &s) {
             // Four problems, each with a fraction of two entries: sum, difference, product and
             // quotient start at 0, 2, 4 and 6.
             EXPECT_TRUE(fractionAt(s.answer, 0) == ExactFraction(e.firstDistance) + ExactFraction(e.secondDistance));
             EXPECT_TRUE(fractionAt(s.answer, 2) == ExactFraction(e.datesBought) - ExactFraction(e.datesGiven));
             EXPECT_TRUE(fractionAt(s.answer, 4) == ExactFraction(e.bags) * ExactFraction(e.ricePerBag));
             EXPECT_TRUE(fractionAt(s.answer, 6) == ExactFraction(e.cloth) / ExactFraction(e.pieces));
             // the sum and the difference are written over the least common denominator,
             // which their steps name
             EXPECT_EQ(s.answer[1].toInt(), std::lcm(e.firstDistance.denominator, e.secondDistance.denominator));
             // Stricter than the value checks above: with denominators 4 and 6 the answer must be
             // over 12, and the same value over 24 fails.
             EXPECT_EQ(s.answer[3].toInt(), std::lcm(e.datesBought.denominator, e.datesGiven.denominator));
             // Ties the order of the steps to the problems: step 0 belongs to the sum and step 1
             // to the difference.
             EXPECT_TRUE(s.steps[0].text.contains(s.answer[1]));
             EXPECT_TRUE(s.steps[1].text.contains(s.answer[3]));
             // A positive numerator means that less is given away than was bought, so the
             // difference is never zero or negative.
             EXPECT_GT(s.answer[2].toInt(), 0);
         })},
    {"AngleMeasure",
     drawnSolutions<AngleMeasureExercise>(
         generateAngleMeasure, solveAngleMeasure,
         [](const AngleMeasureExercise &e, const QStringList &entries) { return checkAngleMeasure(e, entries.value(0)); },
         numbersShown,
         [](const AngleMeasureExercise &e, const Solution &s) {
             EXPECT_EQ(s.answer, QStringList{AngleMeasureOfPicture(e.picture)});
             // right or wrong scale: the step before the answer says which side of 90 it is
             const bool obtuse = s.answer[0].toInt() > 90;
             // The index is fixed, so adding or removing a step before this one in
             // solveAngleMeasure() breaks the check.
             EXPECT_EQ(s.steps[3].text, (obtuse ? teach::kObtuse : teach::kAcute).toString());
             // Searches the text for the digits themselves, so an answer of 50 would also be found
             // inside "150". Keep such numbers out of the earlier steps.
             for (const SolutionStep &step : s.stepsWithoutAnswer())
                 EXPECT_FALSE(step.text.contains(s.answer[0])) << step.text.toStdString();
         })},
    {"TriangleConstruction",
     drawnSolutions<TriangleConstructionExercise>(
         [](Drawing &) { return generateTriangleConstruction(); }, solveTriangleConstruction,
         checkTriangleConstruction,
         // the cards as they stand on the screen, each row from the right
         [](const TriangleConstructionExercise &, const QStringList &a) {
             // The answer list follows the order of the fields, while the last step follows the
             // cards. showsInOrder() is sensitive to order, so this list must change whenever the
             // cards are rearranged.
             return answerNumbers({a[1], a[4], a[2], a[0], a[3]});
         },
         [](const TriangleConstructionExercise &, const Solution &s) {
             expectAnswerOnlyAtTheEnd(s, answerNumbers(s.answer));
         },
         /*draws=*/1)},
    {"WriteDecimals",
     drawnSolutions<WriteDecimalsExercise>(
         generateWriteDecimals, solveWriteDecimals, checkWriteDecimals, numbersShown,
         [](const WriteDecimalsExercise &e, const Solution &s) {
             // w + f tenths, hundredths or thousandths, by the number of f's digits
             const int digits = QString::number(e.decimalPart).size();
             // A decimal part of 25 has two digits, so the scale is 100 and a whole of 3 gives
             // 3.25. A part of 5 always means tenths, because an integer cannot carry the leading
             // zero of 0.05.
             int64_t scale = 1;
             for (int i = 0; i < digits; ++i)
                 scale *= 10;
             EXPECT_TRUE(*decimalValue(s.answer[0]) ==
                         ExactFraction(e.whole) + ExactFraction(e.decimalPart, scale));
             expectAnswerOnlyAtTheEnd(s, answerNumbers(s.answer));
         })},
    {"PlaceValue",
     drawnSolutions<PlaceValueExercise>(
         generatePlaceValue, solvePlaceValue,
         [](const PlaceValueExercise &e, const QStringList &entries) {
             // The checker takes the number of an option, while solutions carry text, so the entry
             // is converted here.
             return checkPlaceValue(e, entries.value(0).toInt());
         },
         [](const PlaceValueExercise &, const QStringList &answer) {
             // the name beside the option button to choose
             return QList<MathTerm>{MathTerm::word(TrimSpaces(place_value_texts::kPlaceNames[answer[0].toInt()].toString()))};
         },
         [](const PlaceValueExercise &e, const Solution &s) {
             // The answer is the index of the marked digit in `digits`, and the same index selects
             // its name in kPlaceNames.
             EXPECT_EQ(s.answer, QStringList{QString::number(e.greenPlace)});
             EXPECT_TRUE(s.steps[0].text.contains(QString::number(e.digits[e.greenPlace])));
             // The name of the place is shown as maths, so keeping the earlier steps free of maths
             // keeps it for the last one.
             for (const SolutionStep &step : s.stepsWithoutAnswer())
                 EXPECT_TRUE(step.maths.isEmpty());
         })},
    {"OrderNumbers",
     drawnSolutions<OrderNumbersExercise>(
         generateOrderNumbers, solveOrderNumbers, checkOrderNumbers, numbersShown,
         [](const OrderNumbersExercise &e, const Solution &s) {
             // the answer holds the drawn numbers, each once
             QList<int64_t> drawnValues, answered;
             // Whole thousandths compare exactly and ignore how a number is written: 2.5 and 2.50
             // are both 2500.
             for (const QString &t : e.shown)
                 drawnValues << thousandths(t);
             for (const QString &t : s.answer)
                 answered << thousandths(t);
             // Only the drawn values are sorted. The answer stays as given, so the comparison
             // below proves both that it holds the same numbers, duplicates included, and that it
             // runs from smallest to largest.
             std::sort(drawnValues.begin(), drawnValues.end());
             EXPECT_EQ(answered, drawnValues);
             expectAnswerOnlyAtTheEnd(s, answerNumbers(s.answer));
         })},
    {"Rounding",
     drawnSolutions<RoundingExercise>(
         generateRounding, solveRounding, checkRounding, numbersShown,
         [](const RoundingExercise &e, const Solution &s) {
             // half up on the decimal digits, in whole thousandths
             const int64_t a = thousandths(e.shown[0]);
             const int64_t b = thousandths(e.shown[1]);
             // Integer division drops the remainder, so adding half a unit first rounds half up:
             // 12.5 gives (12500 + 500) / 1000 = 13, and 12.499 gives 12999 / 1000 = 12.
             EXPECT_EQ(s.answer[0], NumberText(double((a + 500) / 1000)));
             // Rounds to whole tenths first, then divides as a double: 3.25 gives (3250 + 50) /
             // 100 = 33, then 3.3.
             EXPECT_EQ(s.answer[1], NumberText(double((b + 50) / 100) / 10));
             // the digit that decides, read from the number as shown
             const auto digitAfterPoint = [](const QString &text, int place) {
                 const qsizetype point = text.indexOf('.');
                 // A place that is not written counts as 0: "7" has no tenths, and "2.4" has no
                 // second decimal.
                 if (point < 0 || point + place >= text.size())
                     return QStringLiteral("0");
                 return QString(text[point + place]);
             };
             // Rounding to a whole looks at the first decimal, rounding to a tenth at the second.
             // Steps 0 and 2 open the two parts, so this order is part of the check.
             EXPECT_EQ(s.steps[0].text, teach::kToWholeLook.toString().arg(e.shown[0], digitAfterPoint(e.shown[0], 1)));
             EXPECT_EQ(s.steps[2].text, teach::kToTenthLook.toString().arg(e.shown[1], digitAfterPoint(e.shown[1], 2)));
         })},
    {"AddSubtractNumbers",
     drawnSolutions<AddSubtractNumbersExercise>(
         generateAddSubtractNumbers, solveAddSubtractNumbers, checkAddSubtractNumbers, numbersShown,
         [](const AddSubtractNumbersExercise &e, const Solution &s) {
             // Added and subtracted as integers, so no binary rounding can hide a wrong last
             // digit. The first two numbers shown make the sum, the last two the difference.
             EXPECT_EQ(thousandths(s.answer[0]), thousandths(e.shown[0]) + thousandths(e.shown[1]));
             EXPECT_EQ(thousandths(s.answer[1]), thousandths(e.shown[2]) - thousandths(e.shown[3]));
             // lined up: both numbers with as many places as the longer, same values
             for (int row : {0, 2}) {
                 // `row` is both the index of the step and of the first of its two numbers: step 0
                 // lines up shown[0] and shown[1], step 2 lines up shown[2] and shown[3].
                 const QList<MathTerm> &m = s.steps[row].maths;
                 // Number, sign, number. The indices below need all three.
                 ASSERT_EQ(m.size(), 3);
                 EXPECT_EQ(decimalsOf(m[0].text), decimalsOf(m[2].text));
                 // For 3.4 and 1.256 both must be written with three places, 3.400 and 1.256. More
                 // zeros than the longer number needs would fail too.
                 EXPECT_EQ(decimalsOf(m[0].text), std::max(decimalsOf(e.shown[row]), decimalsOf(e.shown[row + 1])));
                 // The added zeros must not change the value: 3.400 and 3.4 are both 3400
                 // thousandths.
                 EXPECT_EQ(thousandths(m[0].text), thousandths(e.shown[row]));
                 EXPECT_EQ(thousandths(m[2].text), thousandths(e.shown[row + 1]));
             }
         })},
};

class SecondHalfSolutions : public ::testing::TestWithParam<Skill> {};

// One test body for all skills; the work is in the function that drawnSolutions() built for the
// parameter.
TEST_P(SecondHalfSolutions, AgreeWithTheCheckerOnDrawnExercises) { GetParam().run(); }

// Names each test after its skill instead of its index in kSkills, so a single skill can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Skills, SecondHalfSolutions, ::testing::ValuesIn(kSkills),
                         [](const ::testing::TestParamInfo<Skill> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamreen
