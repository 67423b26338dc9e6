/*
 * Holds the Arabic wording of the recorded exercises and worked solutions as compile-time views of
 * string literals. Some texts are complete; others carry markers from %1 up to %4, to be filled
 * with QString::arg once the view is a QString. QString::arg replaces the lowest-numbered marker
 * still present, so values go in marker order. Several texts spell out the letters, places or
 * slopes of a particular picture and hold only as long as that picture stays as it is.
 */
#pragma once

#include <QStringView>

// What the first-half models write beside the exercises: the line that records an
// exercise for the teacher, and the steps of its worked solution for the child. The
// texts the panels show are in each skill's own *_texts.h and are used from there.
namespace tamreen::teaching_texts {

// Shared.
inline constexpr QStringView kAnswer = u"الاجابه:";
inline constexpr QStringView kBetween = u"،";          // between terms of a list of maths
inline constexpr QStringView kBetweenGroups = u"؛";    // between longer groups
inline constexpr QStringView kColon = u":";
inline constexpr QStringView kEmptyBox = u"؟";         // a box in the record of an exercise
inline constexpr QStringView kChoices = u"الاختيارات:"; // the entries of a list, in the record
inline constexpr QStringView kTimes = u"×";
inline constexpr QStringView kDivided = u"÷";

// Reading and writing fractions.
inline constexpr QStringView kWordsGiveDenominator =
    u"اسم الأجزاء يعطي المقام: نصف 2، ثلث 3، ربع 4، خمس 5، سدس 6، سبع 7.";
// The numerator comes from the count in the name; the Arabic dual «ربعين» carries its 2 in the
// ending, with no separate number word.
inline constexpr QStringView kWordsGiveNumerator =
    u"عدد الأجزاء يعطي البسط: «ربع» بسطه 1، و«ربعين» بسطه 2، و«ثلاثة ارباع» بسطه 3.";
inline constexpr QStringView kWordsExample = u"مثال: «%1» نكتبه هكذا:";
inline constexpr QStringView kWordsAnswer = u"الاجابه من الأعلى إلى الأسفل:";

// Equivalent fractions.
inline constexpr QStringView kEquivalentRowOne =
    u"في السطر الأول نضرب البسط والمقام في العدد نفسه: في 2، ثم في 3، ثم في 4.";
// %1 is the new denominator, %2 the old one and %3 the factor, so %1 = %2 × %3: from 3 to 12 the
// factor is 4. %3 stands twice, and a single arg() fills both places.
inline constexpr QStringView kEquivalentRowTwo =
    u"في السطر الثاني صار المقام %1 بعد أن كان %2، أي ضربناه في %3. فنضرب البسط في %3 أيضا.";
// Here the numerator is the known side and the step is a division, %1 = %2 ÷ %3: from 12 to 3, %3
// is 4.
inline constexpr QStringView kEquivalentRowThree =
    u"في السطر الثالث صار البسط %1 بعد أن كان %2، أي قسمناه على %3. فنقسم المقام على %3 أيضا.";
inline constexpr QStringView kEquivalentAnswer =
    u"الاجابه: كسور السطر الأول إجابة واحدة من إجابات كثيرة صحيحة.";

// Ordering fractions.
inline constexpr QStringView kOrderCommonDenominator =
    u"نبحث عن المقام المشترك: أصغر عدد يقبل القسمة على %1 و %2 و %3 هو %4.";
inline constexpr QStringView kOrderRewrite = u"نكتب كل كسر بالمقام المشترك: نضرب بسطه ومقامه في العدد نفسه.";
// Holds only after the rewrite to a common denominator: 1/2 and 1/3 become 3/6 and 2/6, so 1/3 is
// the smaller.
inline constexpr QStringView kOrderCompare = u"إذا تساوت المقامات فالكسر الأصغر هو الذي بسطه أصغر.";
inline constexpr QStringView kOrderAnswer = u"الاجابه من اليمين، من الأصغر إلى الأكبر:";

// Adding and subtracting fractions, and the word problems.
inline constexpr QStringView kSumCommonDenominator = u"في الجمع نوحد المقامين: المقام المشترك لـ %1 و %2 هو %3.";
inline constexpr QStringView kSumSameDenominator = u"في الجمع المقامان متساويان، فلا نغيرهما.";
inline constexpr QStringView kDifferenceCommonDenominator =
    u"في الطرح نوحد المقامين: المقام المشترك لـ %1 و %2 هو %3.";
inline constexpr QStringView kDifferenceSameDenominator = u"في الطرح المقامان متساويان، فلا نغيرهما.";
// Opens by telling the child why the story calls for addition. The markers are those of the plain
// sum: denominators 4 and 6 give %3 = 12.
inline constexpr QStringView kGiftsCommonDenominator =
    u"مجموع ما تصدق به نجده بالجمع. نوحد المقامين: المقام المشترك لـ %1 و %2 هو %3.";
inline constexpr QStringView kGiftsSameDenominator =
    u"مجموع ما تصدق به نجده بالجمع. المقامان متساويان، فلا نغيرهما.";
inline constexpr QStringView kClothCommonDenominator =
    u"ما بقي من الشريط نجده بالطرح. نوحد المقامين: المقام المشترك لـ %1 و %2 هو %3.";
inline constexpr QStringView kClothSameDenominator =
    u"ما بقي من الشريط نجده بالطرح. المقامان متساويان، فلا نغيرهما.";
// True only once the denominators agree: 3/12 + 2/12 is 5/12, not 5/24.
inline constexpr QStringView kAddNumerators = u"نجمع البسطين ونترك المقام كما هو.";
inline constexpr QStringView kSubtractNumerators = u"نطرح البسطين ونترك المقام كما هو.";

// Angles.
inline constexpr QStringView kAnglePictures = u"ثلاث صور من اليمين: زاوية حادة، زاوية قائمة، زاوية منفرجة";
inline constexpr QStringView kRightAngleLook = u"الزاوية القائمة مثل ركن الورقة، ويرسم عند رأسها مربع صغير.";
inline constexpr QStringView kAcuteAngleLook = u"الزاوية الحادة أصغر من القائمة: ذراعاها قريبان.";
inline constexpr QStringView kObtuseAngleLook = u"الزاوية المنفرجة أكبر من القائمة: ذراعاها متباعدان.";
inline constexpr QStringView kAngleCompare = u"نقارن كل زاوية بركن الورقة.";
inline constexpr QStringView kAngleAnswer = u"الاجابه تحت الصور، من اليمين:";

// Triangles.
inline constexpr QStringView kTrianglesByAngles = u"المثلث أ ب ج، المثلث س ص ع، المثلث د هـ و";
// Tells the triangles apart by their marks, on three sides, on two and on none, which is the
// right-to-left order of zm(3), zm(4) and zm(5).
inline constexpr QStringView kTrianglesBySides = u"مثلث بعلامة على كل ضلع، مثلث بعلامة على ضلعين، مثلث بلا علامات";
// The letters are the ones kPictureNames gives zm(1), so the picture, its name and this text must
// change together.
inline constexpr QStringView kRightTriangleLook = u"المثلث القائم فيه زاوية قائمة: في المثلث س ص ع مربع صغير عند ص.";
inline constexpr QStringView kObtuseTriangleLook =
    u"المثلث المنفرج فيه زاوية منفرجة: في المثلث د هـ و الزاوية عند هـ أكبر من القائمة.";
inline constexpr QStringView kAcuteTriangleLook = u"المثلث الحاد كل زواياه حادة، مثل زوايا المثلث أ ب ج.";
inline constexpr QStringView kEqualSidesLook =
    u"العلامة الصغيرة على الضلع تعني أنه يساوي الضلع الذي عليه علامة مثلها. نعد الأضلاع المتساوية.";
inline constexpr QStringView kTriangleAnswer = u"الاجابه من اليمين، الصف الأول ثم الصف الثاني:";

// Parallel lines.
inline constexpr QStringView kLinesInFigure = u"خمسة مستقيمات: أب، جـد، هو، طي، زح";
inline constexpr QStringView kLinesTable = u"الجدول: أب و زح مع جـد و طي و هو";
inline constexpr QStringView kParallelMeaning = u"المستقيمان المتوازيان يسيران في الاتجاه نفسه ولا يلتقيان أبدا.";
inline constexpr QStringView kParallelFirstPair = u"أب و جـد يميلان الميل نفسه، من أعلى اليسار إلى أسفل اليمين.";
inline constexpr QStringView kParallelSecondPair = u"طي و زح يميلان الميل نفسه، من أعلى اليمين إلى أسفل اليسار.";
inline constexpr QStringView kParallelOthers = u"هو أقل ميلا من أب و جـد. والمستقيمات التي تتقاطع ليست متوازية.";
// Names the columns in the same order as kLinesTable, so the answers can be read against the
// table.
inline constexpr QStringView kParallelAnswer = u"الاجابه في الجدول، والأعمدة من اليمين: جـد، طي، هو:";

// Quadrilateral.
inline constexpr QStringView kQuadrilateralFigure = u"الشكل س ص ع ط";
inline constexpr QStringView kQuadrilateralRows = u"صفوف الجدول:";
inline constexpr QStringView kVerticesLook =
    u"رؤوس الشكل هي الحروف الأربعة عند أركانه، واسمه هذه الحروف بالترتيب حول الشكل.";
inline constexpr QStringView kSidesAnglesLook = u"الضلع يصل بين رأسين متجاورين، والزاوية نكتبها بحرف رأسها ومعه ^.";
// Opposite corners are two letters apart in the name, so the diagonals are [س ع] and [ص ط].
inline constexpr QStringView kDiagonalsLook = u"القطر يصل بين رأسين متقابلين، وللشكل الرباعي قطران.";
// In س ص ع ط the sides [س ص] and [ع ط] are opposite, while [ع ط] and [ط س] share the vertex ط.
inline constexpr QStringView kOppositeSidesLook = u"الضلعان المتواجهان لا يلتقيان، والضلعان المتتاليان يلتقيان في رأس.";
inline constexpr QStringView kQuadrilateralAnswer = u"الاجابه من أعلى الجدول إلى أسفله:";

} // namespace tamreen::teaching_texts
