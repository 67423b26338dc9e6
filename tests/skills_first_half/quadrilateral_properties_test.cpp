/*
 * Checks the quadrilateral table exercise without widgets: what the generator puts into it and how
 * the checker judges a list of chosen positions. The tests generate an exercise, turn its text
 * tags into positions where they need a known right answer, and then vary those positions. A
 * selection holds one position per row from top to bottom, with -1 for a row left empty. The
 * content is fixed, so the sweep over seeds also verifies that generating leaves the random source
 * and the question counter alone.
 */
#include "skills/first_half/quadrilateral_properties.h"

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tamreen;

namespace {

// The seed has no influence on the content, because the generator draws no number; the seed sweep
// below verifies that.
QuadrilateralPropertiesExercise fixedExercise()
{
    SeededRandomSource source(1);
    Drawing draw(source);
    return generateQuadrilateralProperties(draw);
}

// Turns the tags into positions, so the text 2 becomes the number 2. The cast cuts off fractions,
// so this suits generated tags and not the altered ones tried further down.
QList<int> key(const QuadrilateralPropertiesExercise &e)
{
    QList<int> positions;
    for (const QString &expected : e.expectedAnswers)
        positions << int(ParseNumber(expected));
    return positions;
}

TEST(QuadrilateralProperties, EntriesKeepTheirExactSpacing)
{
    const QuadrilateralPropertiesExercise e = fixedExercise();
    const QStringList entries = {
        QStringLiteral("[ع ط] , [ط س]"), QStringLiteral("س^ , ص^ , ع^ , ط^  ـ"), QStringLiteral("س ص ع ط"),
        QStringLiteral("س , ص , ع , ط"), QStringLiteral("[س ص] , [ع ط] "), QStringLiteral("[س ص] , [ص ع] , [ع ط] , [ط س]"),
        QStringLiteral("[س ع] , [ص ط] "),
    };
    EXPECT_EQ(e.entries, entries);
    EXPECT_TRUE(e.entries[4].endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(e.entries[6].endsWith(QLatin1Char(' ')));
    // The entry closes with two spaces and a tatweel (U+0640), which are easily lost when the
    // string is trimmed or retyped.
    EXPECT_TRUE(e.entries[1].endsWith(QStringLiteral("  ") + QChar(0x0640)));
    EXPECT_EQ(e.headings, QStringList({QStringLiteral("اسم الشكل"), QStringLiteral("رؤوسه"),
                                       QStringLiteral("أضلاعه"), QStringLiteral("زواياه"),
                                       QStringLiteral("قطراه"), QStringLiteral("ضلعان متواجهان"),
                                       QStringLiteral("ضلعان متتاليان")}));
}

TEST(QuadrilateralProperties, EachRowExpectsItsOwnEntryNotInRowOrder)
{
    const QuadrilateralPropertiesExercise e = fixedExercise();
    EXPECT_EQ(e.expectedAnswers, QStringList({"2", "3", "5", "1", "6", "4", "0"}));
    const QStringList expectedEntries = {
        QStringLiteral("س ص ع ط"), QStringLiteral("س , ص , ع , ط"),
        QStringLiteral("[س ص] , [ص ع] , [ع ط] , [ط س]"), QStringLiteral("س^ , ص^ , ع^ , ط^  ـ"),
        QStringLiteral("[س ع] , [ص ط] "), QStringLiteral("[س ص] , [ع ط] "),
        QStringLiteral("[ع ط] , [ط س]"),
    };
    const QList<int> positions = key(e);
    // Row 2 has the tag 5, for example, so entries[5], the four sides, has to equal
    // expectedEntries[2].
    for (int row = 0; row < QuadrilateralPropertiesExercise::kRowCount; ++row)
        EXPECT_EQ(e.entries[positions[row]], expectedEntries[row]) << "row " << row;
    // Each entry answers exactly one row.
    QList<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, QList<int>({0, 1, 2, 3, 4, 5, 6}));
}

TEST(QuadrilateralProperties, JudgesAllSevenRowsFromTopToBottom)
{
    const QuadrilateralPropertiesExercise e = fixedExercise();
    struct Case {
        const char *what;
        QList<int> selected;
        bool correct;
    };
    // Selections run in row order. The last one has six positions instead of seven and must come
    // out as wrong, not as correct on the rows that are there.
    const Case cases[] = {
        {"the key", {2, 3, 5, 1, 6, 4, 0}, true},
        // Rows 3 to 6 right is not enough: every row is judged.
        {"only sides, angles, diagonals and opposite sides filled", {-1, -1, 5, 1, 6, 4, -1}, false},
        {"name wrong", {3, 3, 5, 1, 6, 4, 0}, false},
        {"vertices wrong", {2, 2, 5, 1, 6, 4, 0}, false},
        {"consecutive sides empty", {2, 3, 5, 1, 6, 4, -1}, false},
        {"consecutive sides taken for opposite", {2, 3, 5, 1, 6, 4, 4}, false},
        {"entries in row order", {0, 1, 2, 3, 4, 5, 6}, false},
        {"nothing chosen", {-1, -1, -1, -1, -1, -1, -1}, false},
        {"a row missing", {2, 3, 5, 1, 6, 4}, false},
    };
    for (const Case &c : cases) {
        const Judgement j = checkQuadrilateralProperties(e, c.selected);
        EXPECT_EQ(j.isCorrect(), c.correct) << c.what;
        // A refusal is a different outcome from a wrong answer; empty and missing rows have to
        // count as wrong.
        EXPECT_FALSE(j.isRefused()) << c.what;
        EXPECT_EQ(j.focus, -1) << c.what << ": the focus does not move";
    }
}

TEST(QuadrilateralProperties, ReadsEachExpectedAnswerAsANumber)
{
    QuadrilateralPropertiesExercise e = fixedExercise();
    e.expectedAnswers[0] = QStringLiteral(" 2");
    EXPECT_TRUE(checkQuadrilateralProperties(e, {2, 3, 5, 1, 6, 4, 0}).isCorrect());
    // A tag that is no position matches no choice, an empty one means position 0.
    e.expectedAnswers[0] = QStringLiteral("2.5");
    // Position 2 must not match 2.5, so the tag is not cut down to a whole number before
    // comparing. With the empty tag below, position 0 is right in row 0 as well as in row 6.
    EXPECT_TRUE(checkQuadrilateralProperties(e, {2, 3, 5, 1, 6, 4, 0}).isWrong());
    e.expectedAnswers[0] = QString();
    EXPECT_TRUE(checkQuadrilateralProperties(e, {0, 3, 5, 1, 6, 4, 0}).isCorrect());
}

TEST(QuadrilateralProperties, GeneratedKeyIsTheOnlyCorrectAnswer)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // twin has the same seed but is not given to the generator. If the generator drew a
        // number, source would be a step ahead and the two next() values would differ.
        SeededRandomSource source(seed), twin(seed);
        Drawing draw(source);
        draw.QuestionCounter = int(seed % 89);
        const QuadrilateralPropertiesExercise e = generateQuadrilateralProperties(draw);
        ASSERT_EQ(draw.QuestionCounter, int(seed % 89));
        ASSERT_EQ(source.next(), twin.next()) << "the generator drew a number";
        const QList<int> positions = key(e);
        ASSERT_TRUE(checkQuadrilateralProperties(e, positions).isCorrect());
        for (int row = 0; row < QuadrilateralPropertiesExercise::kRowCount; ++row) {
            // Runs over -1 and the positions 0 to 6; without the right one that leaves 7 wrong
            // values per row, or 49 selections per seed.
            for (int changed = -1; changed < e.entries.size(); ++changed) {
                if (changed == positions[row])
                    continue;
                QList<int> selected = positions;
                selected[row] = changed;
                ASSERT_TRUE(checkQuadrilateralProperties(e, selected).isWrong()) << seed << " row " << row;
            }
        }
    }
    // Two rows changed at once (a swap among them included) is never right either.
    const QuadrilateralPropertiesExercise e = fixedExercise();
    const QList<int> positions = key(e);
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            for (int x = -1; x < 7; ++x)
                for (int y = -1; y < 7; ++y) {
                    // Both rows have to be wrong, as single changes are covered above. That gives
                    // 21 row pairs times 49 value pairs, 1029 selections.
                    if (x == positions[a] || y == positions[b])
                        continue;
                    QList<int> selected = positions;
                    selected[a] = x;
                    selected[b] = y;
                    ASSERT_TRUE(checkQuadrilateralProperties(e, selected).isWrong());
                }
}

} // namespace
