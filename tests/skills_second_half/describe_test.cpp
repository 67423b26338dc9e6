// Each second-half exercise, fixed, described for the teacher's record: one line with
// the exercise's own words and numbers, maths reading as on the screen (the first
// operand at the right, a mixed number's whole part at the left of its fraction).

#include "skills/second_half/add_subtract_numbers.h"
#include "skills/second_half/angle_measure.h"
#include "skills/second_half/divide_fractions.h"
#include "skills/second_half/fraction_division_problem.h"
#include "skills/second_half/mixed_number_problems.h"
#include "skills/second_half/mixed_numbers.h"
#include "skills/second_half/multiply_fractions.h"
#include "skills/second_half/order_numbers.h"
#include "skills/second_half/place_value.h"
#include "skills/second_half/rounding.h"
#include "skills/second_half/triangle_construction.h"
#include "skills/second_half/write_decimals.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace Qt::StringLiterals;

// A mixed number kept left to right in a right-to-left line.
QString lr(const char *text) { return QChar(0x2066) + QString::fromUtf8(text) + QChar(0x2069); }

// Every exercise is pinned to fixed inputs, so each description can be compared as one whole
// string: a change in wording, spacing, punctuation or number format fails the row. The triangle
// exercise is the one taken from its generator; its expected line holds no numbers, so nothing
// drawn has to be known here.
TEST(SecondHalfDescriptions, OneLinePerSkillAsTheChildSawIt)
{
    // The digits run from the smallest place up, so index 3 is the units digit, 5. The description
    // counts from the left instead: 7, 4, 5 makes it the third digit, and with six digits 6 - 3 =
    // 3, so the two counts happen to coincide.
    PlaceValueExercise placeValue;
    placeValue.greenPlace = 3;
    placeValue.expected = "3";
    placeValue.digits = {8, 1, 3, 5, 4, 7}; // thousandths .. hundreds: 745 و 318

    // The expected measure is looked up for the same picture number, which keeps the two fields
    // consistent. The description names the angle by its letters and does not give the measure
    // away.
    AngleMeasureExercise angle;
    angle.picture = 0;
    angle.expected = AngleMeasureOfPicture(0);

    // The skill name serves only as the failure message. Descriptions are computed while the table
    // is built, so every describe call has run before the first comparison.
    struct Row {
        const char *skill;
        QString description;
        QString expected;
    };
    // Mixed numbers are given as whole, numerator, denominator: {3, 3, 4} reads 3 3/4. Their
    // expected text includes the invisible direction marks that lr() adds, while plain fractions
    // carry none. In the wood problem 12 pieces of 2/3 m make 8 m, shown as 48/6. The last row
    // passes the number to be subtracted first, 851.235 before 898.598, yet reads 898.598 -
    // 851.235. The numbers to be ordered stay in the order given, not sorted.
    const Row rows[] = {
        {"multiply fractions", describeMultiplyFractions(makeMultiplyFractions({3, 4}, 2, {3, 5}, {7, 9})),
         u"اضرب الكسور: 3/4 × 2، 3/5 × 7/9"_s},
        {"divide fractions",
         describeDivideFractions(makeDivideFractions({3, 4}, 5, 4, {2, 3}, {6, 7}, {8, 9})),
         u"اقسم الكسور في ورقه واكتب الناتج: 3/4 ÷ 5، 4 ÷ 2/3، 6/7 ÷ 8/9"_s},
        // indices 0 and 3 name a half of the quarter; index 2 is the piece, 2/3 m, cut 12 times
        {"fraction division word problem", describeFractionDivisionProblem(makeFractionDivisionProblem({0, 3, 2, 5, 6}, 12)),
         u"اوجد نصف الربع؛ طول قطعة خشب 48/6 م نريد ان نقسمها الى قطع ,طول كل منها 2/3 م ماهو عدد القطع ؟"_s},
        {"mixed numbers",
         describeMixedNumbers(makeMixedNumbers({2, 2, 3}, {3, 3, 4}, {4, 3, 4}, {2, 2, 5})),
         u"اضرب واقسم الاعدادالكسريه في ورقه واكتب الناتج: "_s + lr("2 2/3") + u" × "_s + lr("3 3/4") + u"، "_s +
             lr("4 3/4") + u" ÷ "_s + lr("2 2/5")},
        {"mixed-number word problems",
         describeMixedNumberProblems(makeMixedNumberProblems({2, 2, 4}, {3, 2, 3}, {6, 3, 5}, {5, 7, 8}, {2, 2, 3},
                                                             {3, 3, 4}, {2, 2, 3}, 4)),
         u"قطع قرواند مسافة "_s + lr("2 2/4") + u" كلم . ثم قطع مسافة "_s + lr("3 2/3") + u" كلم؛ اشترى محمد "_s +
             lr("6 3/5") + u" كجم من التمر واعطى جاره "_s + lr("5 7/8") + u" كجم؛ مع اسامه "_s + lr("2 2/3") +
             u" كيس من الرز في كل كيس "_s + lr("3 3/4") + u" كجم من الرز؛ اشترت كادي "_s + lr("2 2/3") +
             u" م من القماش فقسمتها الى 4 قطع"_s},
        {"angle measure", describeAngleMeasure(angle), u"قياس الزاويه: منقلة على الزاوية س ص ع"_s},
        {"triangle construction steps", describeTriangleConstruction(generateTriangleConstruction()),
         u"ضع عند كل صوره رقم الخطوه لرسم مثلث معلوم منه زاويه وضلعين"_s},
        {"write decimals", describeWriteDecimals(makeWriteDecimals(12, 30)),
         u"اكتب العددالعشري التالي: اثنى عشر صحيح و ثلاثون من مئه"_s},
        {"place value", describePlaceValue(placeValue),
         u"اختر القيمه المنزليه لرقم الملون بالون الاخظر في العدد: "_s + lr("745 و 318") +
             u"، الرقم الأخضر 5، وهو الرقم الثالث من اليسار"_s},
        {"order numbers", describeOrderNumbers(makeOrderNumbers({3.5, 0.25, 10.05, 7})),
         u"رتب الاعداد ترتيبا تصاعديا: 3.5، 0.25، 10.05، 7"_s},
        {"rounding", describeRounding(makeRounding(2.5, 9.96)),
         u"قرب العدد لاقرب عدد صحيح: 2.5؛ قرب العدد لاقرب جزء من عشره: 9.96"_s},
        {"add and subtract numbers", describeAddSubtractNumbers(makeAddSubtractNumbers(512.347, 23.5, 851.235, 898.598)),
         u"اجمع العددين: 512.347 + 23.5؛ اطرح العددين: 898.598 - 851.235"_s},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the std::string
    // form makes both texts readable in the failure output.
    for (const Row &row : rows)
        EXPECT_EQ(row.description.toStdString(), row.expected.toStdString()) << row.skill;
}

// A default-constructed exercise must give empty text, not a sentence with blank or zero terms.
// For the angle, picture 0 is a real picture in the test above, so that number alone cannot mean
// nothing was drawn.
TEST(SecondHalfDescriptions, NothingBeforeTheFirstDraw)
{
    // Each {} becomes a default exercise of the function's own parameter type. The last two calls
    // hold the solve functions to the same rule.
    EXPECT_TRUE(describeMultiplyFractions({}).isEmpty());
    EXPECT_TRUE(describeMixedNumberProblems({}).isEmpty());
    EXPECT_TRUE(describeAngleMeasure({}).isEmpty());
    EXPECT_TRUE(describePlaceValue({}).isEmpty());
    EXPECT_TRUE(describeTriangleConstruction({}).isEmpty());
    EXPECT_TRUE(solveRounding({}).isEmpty());
    EXPECT_TRUE(solveDivideFractions({}).isEmpty());
}

} // namespace
} // namespace tamreen
