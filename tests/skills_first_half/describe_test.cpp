/*
 * Pins the exact Arabic text each skill's describe function gives, and checks that an exercise
 * nobody has filled yields neither text nor solution. The first test holds a table of rows, each
 * pairing a deferred describe call with its expected string, and compares them in one loop. The
 * fraction rows use exercises filled in by hand, so their numbers can be read off the table. The
 * picture rows call the generators through one Drawing over a scripted source, which keeps the
 * order of their choices fixed.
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
#include "support/scripted_random_source.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {

// The call is stored rather than its result, so it runs inside the loop. The lambdas capture the
// test's locals by reference, so a row must not outlive the test body.
struct Row {
    const char *skill;
    std::function<QString()> describe;
    const char *expected;
};

// Builds an exercise without a random draw. Index 5 reads as three quarters, 0 as a half and 16 as
// two sevenths in the expected text. The expected answers stay unset, so the result serves for
// describing, not for judging.
ReadWriteFractionsExercise readWrite(std::array<int, 3> indices)
{
    ReadWriteFractionsExercise e;
    for (int k = 0; k < 3; ++k) {
        e.wordIndex[k] = indices[k];
        // The words must come from the same index as wordIndex, or the two would name different
        // fractions.
        e.words[k] = FractionWords(indices[k]);
    }
    return e;
}

// The eight numbers are four fractions, numerator first: {2, 3, 3, 4, 5, 6, 2, 9} reads as 2/3 +
// 3/4 and 5/6 - 2/9. The word problems take the same layout.
AddSubtractFractionsExercise sumAndDifference(std::array<int, 8> shown)
{
    AddSubtractFractionsExercise e;
    e.shown = shown;
    return e;
}

} // namespace

// The line the teacher reads for each skill: what the child saw, fractions as "3/4",
// a box as "؟", in the panel's reading order (the first term at the right).
TEST(Describe, EverySkillWritesTheExerciseAsTheChildSawIt)
{
    tamreen::testing::ScriptedRandomSource source({0.5});
    Drawing draw(source);
    EquivalentFractionsExercise equivalent;
    // The shown numbers must follow from the drawn ones: 3/5 times 3 gives the 9/15 on show, 21 is
    // the given denominator for 4/7, and the last 3 is the given numerator of the third row.
    equivalent.drawn = {2, 3, 4, 7, 3, 5};
    equivalent.shown = {2, 3, 4, 7, 9, 15, 21, 3};
    OrderFractionsExercise order;
    // Deliberately unsorted, with the largest fraction first: the description must keep the order
    // on show and not give the answer away.
    order.shown = {9, 2, 3, 5, 4, 7};

    const Row rows[] = {
        {"read and write", [&] { return describeReadWriteFractions(readWrite({5, 0, 16})); },
         "اقراء الكسر ثم اكتبه: ثلاثة ارباع، نصف، سبعين"},
        {"equivalent", [&] { return describeEquivalentFractions(equivalent); },
         "اكتب الكسور المكافئه: 2/3 = ؟ = ؟ = ؟، 4/7 = ؟/21، 3/؟ = 9/15"},
        {"order", [&] { return describeOrderFractions(order); }, "رتب الكسور ترتيبا تصاعديا: 9/2، 3/5، 4/7"},
        {"add and subtract", [&] { return describeAddSubtractFractions(sumAndDifference({2, 3, 3, 4, 5, 6, 2, 9})); },
         "اجمع واطرح الكسور في ورقه خارجيه: 2/3 + 3/4 = ؟، 5/6 - 2/9 = ؟"},
        {"word problems", [&] { return describeFractionWordProblems(sumAndDifference({2, 8, 3, 6, 3, 4, 2, 7})); },
         "مسائل: تصدق محسن على فقيرين فاعطى الاول 2/8 مامعه واعطى الثاني 3/6 مامعه , مامجموع ماتصدق به ؟ "
         "مجموع ماتصدق به = ؟؛ شريط من القماش طوله 3/4 من المتر , قطع منه 2/7 المتر كم بقي منه ؟ بقي منه = ؟"},
        {"angles", [&] { return describeAngleClassification(generateAngleClassification(draw)); },
         "ثلاث صور من اليمين: زاوية حادة، زاوية قائمة، زاوية منفرجة؛ الاختيارات: قايمه، حاده، منفرجه"},
        {"triangles", [&] { return describeTriangleClassification(generateTriangleClassification(draw)); },
         "حدد نوع المثلث من حيث الزاوياء: المثلث أ ب ج، المثلث س ص ع، المثلث د هـ و (قائم، حاد، منفرج)؛ "
         "حدد نوع المثلث من حيث الاضلاع: مثلث بعلامة على كل ضلع، مثلث بعلامة على ضلعين، مثلث بلا علامات "
         "(مختلف الاضلاع، متطابق الضلعين، متطابق الاضلاع)"},
        {"parallel lines", [&] { return describeParallelLines(generateParallelLines(draw)); },
         "أكتشف المستقيمات المتوازيه واملأ الجدول: خمسة مستقيمات: أب، جـد، هو، طي، زح؛ "
         "الجدول: أب و زح مع جـد و طي و هو؛ الاختيارات: متوازي، غير متوازي"},
        {"quadrilateral", [&] { return describeQuadrilateralProperties(generateQuadrilateralProperties(draw)); },
         "املاء الجدول بخصائص الرباعي: الشكل س ص ع ط؛ صفوف الجدول: اسم الشكل، رؤوسه، أضلاعه، زواياه، قطراه، "
         "ضلعان متواجهان، ضلعان متتاليان؛ الاختيارات: [ع ط] , [ط س]؛ س^ , ص^ , ع^ , ط^  ـ؛ س ص ع ط؛ "
         "س , ص , ع , ط؛ [س ص] , [ع ط]؛ [س ص] , [ص ع] , [ع ط] , [ط س]؛ [س ع] , [ص ط]"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the skill name tells which row
    // failed.
    for (const Row &row : rows)
        EXPECT_EQ(row.describe().toStdString(), std::string(row.expected)) << row.skill;
}

// A panel asks before its first draw: nothing to record and nothing to solve (an
// unfilled exercise has denominators of 0 to divide by).
TEST(Describe, AnExerciseNotDrawnYetHasNoDescriptionAndNoSolution)
{
    EXPECT_TRUE(describeReadWriteFractions({}).isEmpty());
    EXPECT_TRUE(solveReadWriteFractions({}).isEmpty());
    EXPECT_TRUE(describeEquivalentFractions({}).isEmpty());
    EXPECT_TRUE(solveEquivalentFractions({}).isEmpty());
    EXPECT_TRUE(describeOrderFractions({}).isEmpty());
    EXPECT_TRUE(solveOrderFractions({}).isEmpty());
    EXPECT_TRUE(describeAddSubtractFractions({}).isEmpty());
    EXPECT_TRUE(solveAddSubtractFractions({}).isEmpty());
    EXPECT_TRUE(describeFractionWordProblems({}).isEmpty());
    EXPECT_TRUE(solveFractionWordProblems({}).isEmpty());
    EXPECT_TRUE(describeAngleClassification({}).isEmpty());
    EXPECT_TRUE(solveAngleClassification({}).isEmpty());
    EXPECT_TRUE(describeTriangleClassification({}).isEmpty());
    EXPECT_TRUE(solveTriangleClassification({}).isEmpty());
    EXPECT_TRUE(describeParallelLines({}).isEmpty());
    EXPECT_TRUE(solveParallelLines({}).isEmpty());
    EXPECT_TRUE(describeQuadrilateralProperties({}).isEmpty());
    EXPECT_TRUE(solveQuadrilateralProperties({}).isEmpty());
}
