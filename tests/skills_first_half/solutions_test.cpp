/*
 * Checks the worked solutions of the first-half skills against their own checkers over many seeded
 * draws. Each table entry generates an exercise, solves it, has the checker judge the answer and
 * packs the results into a Drawn. The test then applies the common rules to it: step count,
 * non-empty text, exact equalities, and a last step that shows the answer. Small parsers turn the
 * displayed terms back into exact fractions, so the maths is verified as the child reads it. Rules
 * peculiar to one skill travel along as a callback.
 */
#include "skills/first_half/add_subtract_fractions.h"
#include "skills/first_half/angle_classification.h"
#include "skills/first_half/equivalent_fractions.h"
#include "skills/first_half/fraction_word_problems.h"
#include "skills/first_half/order_fractions.h"
#include "skills/first_half/parallel_lines.h"
#include "skills/first_half/quadrilateral_properties.h"
#include "skills/first_half/read_write_fractions.h"
#include "skills/first_half/triangle_classification.h"
#include "skills/second_half/fraction_math.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace tamreen;

namespace {

// An upper bound for each skill, since the loop stops drawing once anything has failed.
constexpr int kDraws = 10000;

// One drawn exercise: its solution, what the checker says of the solution's answer,
// and, for the skills answered with lists, the entry the answer picks under each
// picture or in each cell, in the order the answer step shows them.
struct Drawn {
    // The table entries fill this struct by position, as {solution, {}, {}, entries}, so the order
    // of the members matters. The judgement and the picks are set afterwards, because they need
    // the solution's answer.
    Solution solution;
    Judgement judged;
    QStringList pickedInShownOrder; // empty for the skills answered in boxes
    QStringList entries;            // every entry of the lists
    // Runs after the entry's draw function has returned, so the lambdas capture the exercise by
    // value.
    std::function<void(const Solution &)> extraChecks = {};
};

// Reads a slice of the answer as list positions: from 3, count 3 takes answers 3, 4 and 5. An
// answer that is too short yields -1 instead of 0, which would pass for the first entry.
QList<int> positions(const QStringList &answer, int from, int count)
{
    QList<int> out;
    for (int i = from; i < from + count; ++i)
        out << answer.value(i, QStringLiteral("-1")).toInt();
    return out;
}

// A term's number, worked out exactly: "12", "3 × 4", "12 ÷ 3" (only when it goes
// exactly), "9 + 10", "9 - 4". Anything else is not a number.
std::optional<int64_t> valueOf(const QString &text)
{
    // Splitting at single spaces turns "3 × 4" into three parts and "12" into one, so the operator
    // needs a space on both sides.
    const QStringList parts = text.split(QLatin1Char(' '));
    bool ok = false;
    const int64_t a = parts.value(0).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (parts.size() == 1)
        return a;
    // With only two parts the missing operand is an empty string and fails to convert. Longer
    // expressions are turned down by the size check, so operator precedence never arises.
    const int64_t b = parts.value(2).toLongLong(&ok);
    if (!ok || parts.size() != 3)
        return std::nullopt;
    const QString op = parts[1];
    if (op == QStringLiteral("×"))
        return a * b;
    if (op == QStringLiteral("+"))
        return a + b;
    if (op == QStringLiteral("-"))
        return a - b;
    // "12 ÷ 3" gives 4, while "12 ÷ 5" has no value, because rounding down would let a false
    // equality pass.
    if (op == QStringLiteral("÷") && b != 0 && a % b == 0)
        return a / b;
    return std::nullopt;
}

// Numerator and denominator may themselves be expressions, so a fraction written as "8 + 9" over
// "12" comes out as 17/12.
std::optional<ExactFraction> valueOf(const MathTerm &term)
{
    switch (term.kind) {
    case MathTerm::Kind::Number:
        if (auto n = valueOf(term.text))
            return ExactFraction(*n);
        return std::nullopt;
    case MathTerm::Kind::Fraction: {
        const auto n = valueOf(term.numerator);
        const auto d = valueOf(term.denominator);
        // A zero or negative denominator counts as unreadable, and no ExactFraction is built from
        // it.
        if (n && d && *d > 0)
            return ExactFraction(*n, *d);
        return std::nullopt;
    }
    case MathTerm::Kind::Mixed: {
        const auto w = valueOf(term.text);
        const auto n = valueOf(term.numerator);
        const auto d = valueOf(term.denominator);
        // A mixed number becomes a single fraction: 1 5/12 is (1 × 12 + 5)/12 = 17/12.
        if (w && n && d && *d > 0)
            return ExactFraction(*w * *d + *n, *d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Every chain "x = y = z" of a step's maths (chains part at the list separators) holds
// exactly: each side is fractions and numbers joined by + and -, worked out with
// exact fractions. A side that is a word (a name) is a label and is skipped. Returns
// what fails, empty when all hold.
QString firstFalseEquality(const SolutionStep &step)
{
    using Side = QList<MathTerm>;
    using Chain = QList<Side>;
    // Starts with one chain holding one empty side, so last() is valid from the first term on. A
    // separator opens a new chain, "=" opens a new side, and other terms join the current side.
    QList<Chain> chains{Chain{Side{}}};
    for (const MathTerm &term : step.maths) {
        if (term.kind == MathTerm::Kind::Word && (term.text == u"،" || term.text == u"؛" || term.text == u":"))
            chains.append(Chain{Side{}});
        else if (term.kind == MathTerm::Kind::Symbol && term.text == u"=")
            chains.last().append(Side{});
        else
            chains.last().last().append(term);
    }
    for (const auto &chain : chains) {
        std::optional<ExactFraction> first;
        for (const auto &side : chain) {
            // An empty side is left, for example, when a separator ends the maths. Skipped sides
            // do not set the reference value, so in "name = 3/4 = 6/8" the comparison starts at
            // 3/4.
            if (side.isEmpty() || side.first().kind == MathTerm::Kind::Word ||
                (side.size() == 1 && side.first().kind == MathTerm::Kind::Symbol))
                continue;
            std::optional<ExactFraction> value;
            // Terms are worked from left to right. The first one is taken as it stands, and each
            // later one is added or subtracted by the latest operator.
            QString op = QStringLiteral("+");
            bool readable = true;
            for (const MathTerm &term : side) {
                if (term.kind == MathTerm::Kind::Symbol && (term.text == u"+" || term.text == u"-")) {
                    op = term.text;
                    continue;
                }
                if (term.kind == MathTerm::Kind::Symbol)
                    continue; // the order arrow
                const auto v = valueOf(term);
                if (!v) {
                    // A term that cannot be read makes the whole step fail, so a new notation is
                    // reported instead of passing unchecked.
                    readable = false;
                    break;
                }
                value = !value ? *v : (op == u"+" ? *value + *v : *value - *v);
            }
            if (!readable || !value)
                return QStringLiteral("a side that cannot be worked out in: ") + step.text;
            // Comparing each side with the first is enough, as equality carries over. In 2/3 + 3/4
            // = 8/12 + 9/12 = 17/12 the three sides each come to 17/12.
            if (!first)
                first = value;
            else if (!(*first == *value))
                return QStringLiteral("a false equality in: ") + step.text;
        }
    }
    return {};
}

// The numbers the maths of a step shows, in reading order (a fraction: numerator,
// then denominator).
QStringList shownNumbers(const SolutionStep &step)
{
    // The texts are collected as written, so a numerator "8 + 9" stays one entry and does not
    // count as showing 17. A mixed 1 5/12 gives "1", "5", "12".
    QStringList numbers;
    for (const MathTerm &term : step.maths) {
        if (term.kind == MathTerm::Kind::Number)
            numbers << term.text;
        else if (term.kind == MathTerm::Kind::Fraction)
            numbers << term.numerator << term.denominator;
        else if (term.kind == MathTerm::Kind::Mixed)
            numbers << term.text << term.numerator << term.denominator;
    }
    return numbers;
}

// Tells whether the wanted numbers occur in this order, with others allowed between them: 3, 4 is
// found in 1, 3, 2, 4, but 4, 3 is not. An empty wanted list is found in anything.
bool isSubsequence(const QStringList &wanted, const QStringList &within)
{
    qsizetype at = 0;
    for (const QString &w : wanted) {
        while (at < within.size() && within[at] != w)
            ++at;
        if (at == within.size())
            return false;
        // Moves past the match, so a number wanted twice must also be shown twice.
        ++at;
    }
    return true;
}

// Keeps the words that are list entries, in shown order, and drops labels and separators. The
// entries must be passed trimmed, as the comparison is exact.
QStringList shownWords(const SolutionStep &step, const QStringList &entries)
{
    QStringList words;
    for (const MathTerm &term : step.maths)
        if (term.kind == MathTerm::Kind::Word && entries.contains(term.text))
            words << term.text;
    return words;
}

// The Drawing is passed by reference, so successive calls continue the same random sequence.
struct Skill {
    const char *name;
    std::function<Drawn(Drawing &)> draw;
};

// List entries may carry padding that the words in the maths do not have.
QStringList trimmed(const QStringList &entries)
{
    QStringList out;
    for (const QString &e : entries)
        out << e.trimmed();
    return out;
}

// Entries for skills answered in boxes leave the picks empty, and the test uses that to choose
// between comparing numbers and comparing words.
const Skill kSkills[] = {
    {"read and write",
     [](Drawing &d) {
         const auto e = generateReadWriteFractions(d);
         Drawn out{solveReadWriteFractions(e), {}, {}, {}};
         out.judged = checkReadWriteFractions(e, out.solution.answer);
         out.extraChecks = [e](const Solution &s) {
             // Each name = the fraction the table gives it; the example is a name not asked.
             const auto &answer = s.steps.last().maths;
             // The answer runs in groups of four terms, with the name at 4k and its fraction at 4k
             // + 2, so k = 1 looks at terms 4 and 6.
             for (int k = 0; k < 3; ++k) {
                 const Fraction f = FractionOfWord(e.wordIndex[k]);
                 EXPECT_EQ(answer.value(4 * k).text, e.words[k].trimmed());
                 EXPECT_EQ(answer.value(4 * k + 2), MathTerm::fraction(f.numerator, f.denominator));
             }
             const MathTerm example = s.steps[2].maths.value(0);
             for (const QString &word : e.words)
                 EXPECT_NE(example.text, word.trimmed()) << "the example gives an answer away";
         };
         return out;
     }},
    {"equivalent",
     [](Drawing &d) {
         const auto e = generateEquivalentFractions(d);
         Drawn out{solveEquivalentFractions(e), {}, {}, {}};
         out.judged = checkEquivalentFractions(e, out.solution.answer);
         out.extraChecks = [e](const Solution &s) {
             // Row 2's denominator and row 3's numerator are the ones on the panel.
             EXPECT_EQ(s.steps[1].maths.value(2).denominator, QString::number(e.shown[6]));
             // The last two shown numbers are the given parts of rows 2 and 3, and row 3 must
             // start from the fraction in shown[4] and shown[5].
             EXPECT_EQ(s.steps[2].maths.value(2).numerator, QString::number(e.shown[7]));
             EXPECT_EQ(s.steps[2].maths.value(0), MathTerm::fraction(e.shown[4], e.shown[5]));
         };
         return out;
     }},
    {"order",
     [](Drawing &d) {
         const auto e = generateOrderFractions(d);
         Drawn out{solveOrderFractions(e), {}, {}, {}};
         out.judged = checkOrderFractions(e, out.solution.answer);
         out.extraChecks = [e](const Solution &s) {
             // One denominator for all three, a multiple of each given one.
             const auto &rewritten = s.steps[1].maths;
             // Three groups have their given fraction at 4j and the rewritten one at 4j + 2, so
             // the last index used is 10. The size is asserted first because the indexing below
             // relies on it.
             ASSERT_EQ(rewritten.size(), 11);
             const QString common = rewritten[2].denominator;
             for (int j = 0; j < 3; ++j) {
                 EXPECT_EQ(rewritten[4 * j].denominator, QString::number(e.shown[2 * j + 1]));
                 EXPECT_EQ(rewritten[4 * j + 2].denominator, common);
                 EXPECT_EQ(common.toInt() % e.shown[2 * j + 1], 0);
             }
             // The answer from the right runs from the smallest to the largest.
             QList<ExactFraction> shown;
             for (const MathTerm &t : s.steps.last().maths)
                 if (t.kind == MathTerm::Kind::Fraction)
                     shown << *valueOf(t);
             ASSERT_EQ(shown.size(), 3);
             // The order is read from the sign of the exact difference, so no rounding is
             // involved, and equal neighbours are accepted.
             for (int k = 1; k < 3; ++k)
                 EXPECT_GE((shown[k] - shown[k - 1]).numerator(), 0);
         };
         return out;
     }},
    {"add and subtract",
     [](Drawing &d) {
         const auto e = generateAddSubtractFractions(d);
         Drawn out{solveAddSubtractFractions(e), {}, {}, {}};
         out.judged = checkAddSubtractFractions(e, out.solution.answer);
         out.extraChecks = [e](const Solution &s) {
             // The first four numbers form the sum and the last four the difference, each fraction
             // with its numerator first.
             const auto &ap = e.shown;
             const auto answer = s.steps.last().maths;
             EXPECT_EQ(*valueOf(answer.value(0)), ExactFraction(ap[0], ap[1]) + ExactFraction(ap[2], ap[3]));
             EXPECT_EQ(*valueOf(answer.value(2)), ExactFraction(ap[4], ap[5]) - ExactFraction(ap[6], ap[7]));
             // The numerators step leads to the result without stating it.
             EXPECT_EQ(*valueOf(s.steps[1].maths.value(0)), *valueOf(answer.value(0)));
             // The numerator must still hold its plus sign, as in "8 + 9" over 12: equal in value
             // to the answer, yet not worked out.
             EXPECT_TRUE(s.steps[1].maths.value(0).numerator.contains(QLatin1Char('+')));
         };
         return out;
     }},
    {"word problems",
     [](Drawing &d) {
         const auto e = generateFractionWordProblems(d);
         Drawn out{solveFractionWordProblems(e), {}, {}, {}};
         out.judged = checkFractionWordProblems(e, out.solution.answer);
         out.extraChecks = [e](const Solution &s) {
             const auto &ap = e.shown;
             const auto answer = s.steps.last().maths;
             EXPECT_EQ(answer.value(0).kind, MathTerm::Kind::Word) << "the result is named as on the panel";
             // Each result stands two terms after its group starts, so the sum is term 2 and the
             // difference term 6.
             EXPECT_EQ(*valueOf(answer.value(2)), ExactFraction(ap[0], ap[1]) + ExactFraction(ap[2], ap[3]));
             EXPECT_EQ(*valueOf(answer.value(6)), ExactFraction(ap[4], ap[5]) - ExactFraction(ap[6], ap[7]));
         };
         return out;
     }},
    {"angles",
     [](Drawing &d) {
         const auto e = generateAngleClassification(d);
         Drawn out{solveAngleClassification(e), {}, {}, e.entries};
         // The picks are indexed by list, while the solution shows them by picture. The loop below
         // translates: if the pictures use lists 2, 0, 1, the picks are appended in that order.
         const QList<int> picked = positions(out.solution.answer, 0, 3);
         out.judged = checkAngleClassification(e, picked);
         for (int list : e.listUnderPicture)
             out.pickedInShownOrder << e.entries.value(picked[list]);
         return out;
     }},
    {"triangles",
     [](Drawing &d) {
         const auto e = generateTriangleClassification(d);
         // Both sets of entries are joined so that words from either one are recognised in the
         // last step.
         Drawn out{solveTriangleClassification(e), {}, {}, e.angleEntries + e.sideEntries};
         const QList<int> byAngles = positions(out.solution.answer, 0, 3);
         // The answer holds the three angle picks first and the three side picks after them, and
         // the shown order below follows the same sequence.
         const QList<int> bySides = positions(out.solution.answer, 3, 3);
         out.judged = checkTriangleClassification(e, byAngles, bySides);
         for (int list : e.angleListUnderPicture)
             out.pickedInShownOrder << e.angleEntries.value(byAngles[list]);
         for (int list : e.sideListUnderPicture)
             out.pickedInShownOrder << e.sideEntries.value(bySides[list]);
         return out;
     }},
    {"parallel lines",
     [](Drawing &d) {
         const auto e = generateParallelLines(d);
         Drawn out{solveParallelLines(e), {}, {}, e.entries};
         // One pick for each of the six cells, and cellList gives the order in which the cells are
         // shown.
         const QList<int> picked = positions(out.solution.answer, 0, 6);
         out.judged = checkParallelLines(e, picked);
         for (int list : e.cellList)
             out.pickedInShownOrder << e.entries.value(picked[list]);
         return out;
     }},
    {"quadrilateral",
     [](Drawing &d) {
         const auto e = generateQuadrilateralProperties(d);
         Drawn out{solveQuadrilateralProperties(e), {}, {}, e.entries};
         const QList<int> picked = positions(out.solution.answer, 0, 7);
         out.judged = checkQuadrilateralProperties(e, picked);
         // The answer is already in shown order here, so no translation is needed. The entries are
         // trimmed to match the words in the maths.
         for (int position : picked)
             out.pickedInShownOrder << e.entries.value(position).trimmed();
         return out;
     }},
};

} // namespace

// For many drawn exercises of every skill, as the screen draws them one after the
// other: the checker accepts the solution's answer, the last step shows that answer,
// no step is empty or long-winded, and every equality in the maths holds exactly.
TEST(Solutions, EverySkillsSolutionIsWhatItsCheckerAccepts)
{
    for (const Skill &skill : kSkills) {
        SCOPED_TRACE(skill.name);
        // Seeding from the name gives each skill its own sequence. The value of std::hash depends
        // on the standard library, so another platform may see other draws.
        SeededRandomSource source(0x5eed + std::hash<std::string>{}(skill.name));
        Drawing drawing(source);
        // HasFailure covers the whole test, so after one skill fails the later ones draw nothing.
        // This keeps a single fault from filling the log.
        for (int draw = 0; draw < kDraws && !::testing::Test::HasFailure(); ++draw) {
            const Drawn d = skill.draw(drawing);
            const Solution &s = d.solution;
            SCOPED_TRACE(draw);
            // Asserted rather than expected, because last() and the second step are used below
            // without a further size check.
            ASSERT_GE(s.steps.size(), 2);
            EXPECT_LE(s.steps.size(), 5) << "a few short steps";
            EXPECT_TRUE(d.judged.isCorrect()) << s.answer.join(QLatin1Char(' ')).toStdString();
            for (const SolutionStep &step : s.steps) {
                EXPECT_FALSE(step.text.trimmed().isEmpty());
                // A fraction may leave its text empty, so a term counts as blank only when its
                // numerator is empty too.
                for (const MathTerm &term : step.maths)
                    EXPECT_FALSE(term.text.isEmpty() && term.numerator.isEmpty()) << step.text.toStdString();
                EXPECT_EQ(firstFalseEquality(step), QString()) << draw;
            }
            const SolutionStep &last = s.steps.last();
            if (d.pickedInShownOrder.isEmpty()) {
                // The last step may show other numbers besides the answer, so the answer only has
                // to appear in order among them.
                EXPECT_TRUE(isSubsequence(s.answer, shownNumbers(last)))
                    << "answer " << s.answer.join(QLatin1Char(' ')).toStdString() << " not shown by "
                    << shownNumbers(last).join(QLatin1Char(' ')).toStdString();
            } else {
                // Picks are compared exactly: an extra, missing or misplaced entry in the last
                // step fails.
                EXPECT_EQ(shownWords(last, trimmed(d.entries)), d.pickedInShownOrder);
            }
            if (d.extraChecks)
                d.extraChecks(s);
        }
    }
}
