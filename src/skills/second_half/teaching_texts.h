#pragma once

#include <QStringView>

// What the second half says beside its exercises: the words of the worked solutions
// (short sentences a fourth-grader reads; %1, %2... are the numbers of the exercise) and
// the few words that join the pieces of an exercise's description for the teacher.
namespace tamreen::second_half_teaching {

// Joining the pieces of a description, and the results of a last step.
inline constexpr QStringView kDescribeAfterTitle = u": ";
inline constexpr QStringView kDescribeListSeparator = u"، ";
inline constexpr QStringView kDescribePartSeparator = u"؛ ";
// In a line of text the multiplication sign is the neutral ×, so a right-to-left line
// keeps the numbers on either side of it (a Latin x would pull them out of order).
inline constexpr QStringView kTimesInText = u"×";
inline constexpr QStringView kAnd = u"و";
inline constexpr QStringView kApproximately = u"≈";
// Between a smaller number at the right and a larger one at the left.
inline constexpr QStringView kSmallerAtRight = u">";

// Said where any fraction of the same value is judged correct.
inline constexpr QStringView kOneOfMany = u"هذا جواب واحد، ويصح كل كسر يساويه.";
inline constexpr QStringView kResult = u"الناتج:";
inline constexpr QStringView kNumerator = u"البسط";
inline constexpr QStringView kAndDenominator = u"والمقام";
// The places of a decimal as the solutions name them, indexed as the place-value
// exercise numbers them: 0 thousandths, 1 hundredths, 2 tenths, 3 ones, 4 tens, 5 hundreds.
inline constexpr QStringView kPlaceNames[6] = {u"الأجزاء من ألف", u"الأجزاء من مئة", u"الأعشار",
                                              u"الآحاد",         u"العشرات",        u"المئات"};
inline constexpr int kTenthsPlace = 2;
inline constexpr QStringView kOrdinals[6] = {u"الأول", u"الثاني", u"الثالث", u"الرابع", u"الخامس", u"السادس"};

// Multiply fractions
inline constexpr QStringView kMultiplyByWhole = u"في التمرين الأول نضرب البسط في العدد، ويبقى المقام كما هو.";
inline constexpr QStringView kMultiplyTwoFractions =
    u"في التمرين الثاني نضرب البسط في البسط، والمقام في المقام.";
inline constexpr QStringView kMultiplyResult = u"نكتب حاصل الضرب كما هو، دون اختصار:";

// Divide fractions
inline constexpr QStringView kDivideByWhole = u"نقسم على العدد %1 بأن نضرب في مقلوبه 1/%1.";
inline constexpr QStringView kDivideByFraction = u"ونقسم على كسر بأن نضرب في مقلوبه: نبدل مكان البسط والمقام.";
inline constexpr QStringView kDivideThirdRow = u"وكذلك في التمرين الثالث:";
inline constexpr QStringView kMultiplyTerms = u"نضرب البسط في البسط، والمقام في المقام.";

// Fraction division word problem
inline constexpr QStringView kNamedProductMeans = u"«%1» تعني أن نضرب الكسرين:";
inline constexpr QStringView kPiecesByDividing = u"لنعرف عدد القطع نقسم طول قطعة الخشب على طول كل قطعة:";
inline constexpr QStringView kTimesReciprocal = u"نضرب في مقلوب طول القطعة:";
inline constexpr QStringView kThenDivideTerms = u"نضرب البسط في البسط والمقام في المقام، ثم نقسم البسط على المقام.";
inline constexpr QStringView kPieceCount = u"عدد القطع";
inline constexpr QStringView kFractionAndPieces = u"الناتج، ويصح في الأعلى كل كسر يساوي هذا الكسر:";

// Mixed numbers
inline constexpr QStringView kMixedToFraction =
    u"نحول كل عدد كسري إلى كسر: نضرب العدد الصحيح في المقام ونجمع البسط.";
inline constexpr QStringView kThenMultiply = u"ثم نضرب البسط في البسط، والمقام في المقام.";
inline constexpr QStringView kMixedToFractionForDivision = u"في القسمة نحول العددين الكسريين أيضا:";
inline constexpr QStringView kDivideBySecond = u"ونقسم بأن نضرب في مقلوب الكسر الثاني:";

// Mixed-number word problems
inline constexpr QStringView kAddDistances = u"نجمع المسافتين: نحولهما إلى كسرين، والمقام المشترك %1.";
inline constexpr QStringView kSubtractWeights = u"نطرح ما أعطاه محمد مما اشتراه، والمقام المشترك %1.";
inline constexpr QStringView kMultiplyBags = u"نضرب عدد الأكياس في ما في كل كيس:";
inline constexpr QStringView kDividePieces = u"نقسم طول القماش على عدد القطع، أي نضرب في مقلوبه:";
inline constexpr QStringView kComputeEachRow = u"نحسب كل مسألة. %1";

// Angle measure. The letters of each protractor picture: the vertex, the end of the arm
// along the base line (where the scale to read has its 0), the end of the other arm.
struct AngleLetters {
    QStringView vertex, baseEnd, otherEnd;
};
inline constexpr AngleLetters kAngleLetters[3] = {{u"ص", u"س", u"ع"}, {u"أ", u"ج", u"ب"}, {u"د", u"هـ", u"و"}};
inline constexpr QStringView kCentreOnVertex = u"نضع مركز المنقلة على رأس الزاوية %1.";
inline constexpr QStringView kStartAtZero = u"الضلع %1 يمر بالصفر، فنقرأ الأرقام %2 التي تبدأ من هذا الصفر.";
inline constexpr QStringView kBlueNumbers = u"الزرقاء";
inline constexpr QStringView kRedNumbers = u"الحمراء";
inline constexpr QStringView kFollowToArm = u"نتبع هذه الأرقام حتى الضلع %1، ونقرأ العدد عنده.";
inline constexpr QStringView kObtuse = u"الزاوية منفرجة، فقياسها أكبر من 90 درجة.";
inline constexpr QStringView kAcute = u"الزاوية حادة، فقياسها أصغر من 90 درجة.";
inline constexpr QStringView kMeasureIs = u"قياس الزاوية %1:";
inline constexpr QStringView kDegrees = u"درجة";

// Triangle construction steps
inline constexpr QStringView kConstructionSteps[4] = {
    u"نبدأ بالضلع المعلوم: نرسم القطعة أب، طولها 45 ملم.",
    u"ثم نرسم عند النقطة أ زاوية قياسها 50 درجة.",
    u"ثم نحدد النقطة جـ على الضلع الجديد، على بعد 40 ملم من أ.",
    u"ثم نصل النقطة جـ بالنقطة ب، فيكتمل المثلث أ ب جـ.",
};
inline constexpr QStringView kNumberTheCards =
    u"نكتب رقم كل خطوة على صورتها، وصورة المثلث الكامل هي الخطوة 5. من اليمين:";
inline constexpr QStringView kComma = u"،";
inline constexpr QStringView kTopRow = u"في الأعلى";
inline constexpr QStringView kBottomRow = u"وفي الأسفل";

// Write decimals
inline constexpr QStringView kWholeWords = u"الكلمات قبل «صحيح» هي العدد الصحيح:";
inline constexpr QStringView kPlaceWordMeans = u"«%1» تعني منزلة %2، فبعد الفاصلة العشرية %3.";
inline constexpr QStringView kDigitCounts[3] = {u"رقم واحد", u"رقمان", u"ثلاثة أرقام"};
inline constexpr QStringView kDecimalWords = u"والكلمات بعد «و» هي الجزء العشري:";
inline constexpr QStringView kWriteWholePointDecimals =
    u"نكتب العدد الصحيح، ثم الفاصلة العشرية، ثم الجزء العشري:";
inline constexpr QStringView kTrailingZero =
    u"نكتب العدد الصحيح، ثم الفاصلة العشرية، ثم الجزء العشري. والصفر في آخره لا يغير قيمته:";
inline constexpr QStringView kTrailingZeros =
    u"نكتب العدد الصحيح، ثم الفاصلة العشرية، ثم الجزء العشري. والصفران في آخره لا يغيران قيمته:";

// Place value
inline constexpr QStringView kGreenDigitIs = u"الرقم الأخضر هو %1.";
inline constexpr QStringView kSeparatorSplits = u"الحرف «و» يفصل العدد الصحيح على يساره عن الأجزاء على يمينه.";
inline constexpr QStringView kLeftOfSeparator =
    u"الرقم الأخضر هو %1 على يسار «و». من «و» إلى اليسار: الآحاد، ثم العشرات، ثم المئات.";
inline constexpr QStringView kRightOfSeparator =
    u"الرقم الأخضر هو الأول على يمين «و». من «و» إلى اليمين: الأعشار، ثم الأجزاء من مئة، ثم من ألف.";
inline constexpr QStringView kInPlaceChoose = u"الرقم الأخضر في منزلة %1، فنختار:";
// The green digit counted among the six digits from the left.
inline constexpr QStringView kGreenDigitFromLeft = u"الرقم الأخضر %1، وهو الرقم %2 من اليسار";

// Order numbers
inline constexpr QStringView kCompareWholeParts = u"نقارن أولا العدد الصحيح قبل الفاصلة العشرية: الأصغر يأتي أولا.";
inline constexpr QStringView kSameWholePart = u"للعددين %1 و%2 العدد الصحيح نفسه، فنقارن منزلة %3: %4 أصغر من %5.";
inline constexpr QStringView kEqualNumbers = u"العددان %1 و%2 متساويان، فلا يهم أيهما يأتي أولا.";
inline constexpr QStringView kWriteSmallestFirst =
    u"نكتب الأصغر في المربع الأيمن، ثم الذي يليه، حتى الأكبر في المربع الأيسر.";
inline constexpr QStringView kAscendingOrder = u"الترتيب التصاعدي، من اليمين:";

// Rounding
inline constexpr QStringView kToWholeLook = u"في العدد %1 رقم الأعشار هو %2، وهو الذي يقرر التقريب لأقرب عدد صحيح.";
inline constexpr QStringView kToWholeUp = u"الرقم %1 ليس أقل من 5، فنقرب إلى الأعلى: نزيد الآحاد 1 ونحذف ما بعد الفاصلة.";
inline constexpr QStringView kToWholeDown = u"الرقم %1 أقل من 5، فتبقى الآحاد كما هي ونحذف ما بعد الفاصلة.";
inline constexpr QStringView kToTenthLook =
    u"في العدد %1 رقم الأجزاء من مئة هو %2، وهو الذي يقرر التقريب لأقرب جزء من عشرة.";
inline constexpr QStringView kToTenthUp = u"الرقم %1 ليس أقل من 5، فنقرب إلى الأعلى: نزيد الأعشار 1 ونحذف ما بعدها.";
inline constexpr QStringView kToTenthDown = u"الرقم %1 أقل من 5، فتبقى الأعشار كما هي ونحذف ما بعدها.";
inline constexpr QStringView kRoundedResult = u"الناتج بعد التقريب:";

// Add and subtract numbers
inline constexpr QStringView kLineUpForAdding = u"نكمل المنازل الناقصة بعد الفاصلة بأصفار، ثم نكتب العددين واحدا تحت الآخر:";
inline constexpr QStringView kAddFromTheRight =
    u"الفاصلة تحت الفاصلة. نجمع كل منزلة من اليمين، وإذا زاد المجموع على 9 نحمل 1 إلى المنزلة التي على يسارها.";
inline constexpr QStringView kLineUpForSubtracting = u"في الطرح نكمل المنازل كذلك، ونكتب العدد الأكبر في الأعلى:";
inline constexpr QStringView kSubtractFromTheRight =
    u"نطرح كل منزلة من اليمين، وإذا كان الرقم الأعلى أصغر نأخذ 1 من المنزلة التي على يساره.";
inline constexpr QStringView kSumName = u"ناتج الجمع";
inline constexpr QStringView kDifferenceName = u"وناتج الطرح";

} // namespace tamreen::second_half_teaching
