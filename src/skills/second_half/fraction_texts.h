#pragma once

#include <QString>
#include <QStringView>

// Texts of the fraction and mixed-number exercises of the second half, exactly as the
// students have always seen them (spaces included), and the names screen readers say
// for their answer fields.
namespace tamreen::fraction_texts {

// caption over the two products
inline constexpr QStringView kMultiplyTitle = u"اضرب الكسور";
inline constexpr QStringView kTimes = u"x";
inline constexpr QStringView kEquals = u"=";
inline constexpr QStringView kDivideTitle = u"اقسم الكسور في ورقه  واكتب الناتج";
inline constexpr QStringView kDivides = u"÷";
// "find", before the two fraction names
inline constexpr QStringView kFind = u"اوجد";
inline constexpr QStringView kBoardLength = u"طول قطعة خشب";
inline constexpr QStringView kMetre = u"م";
// ends with a space, as always shown
inline constexpr QStringView kCutInto = u"نريد ان نقسمها الى قطع ,طول كل منها ";
// two spaces before the question mark
inline constexpr QStringView kHowManyPieces = u"ماهو عدد القطع  ؟";
inline constexpr QStringView kPieceCount = u"عدد القطع";
// joins the two fraction names
inline constexpr QStringView kArticle = u"ال";
// shared by the mixed-number exercises and their word problems
inline constexpr QStringView kMixedTitle = u"اضرب واقسم  الاعدادالكسريه في ورقه  واكتب الناتج";
inline constexpr QStringView kDistanceTravelled = u"قطع قرواند مسافة";
inline constexpr QStringView kThenTravelled = u"كلم . ثم قطع مسافة";
inline constexpr QStringView kKilometre = u"كلم";
inline constexpr QStringView kDistanceQuestion = u"كم مجموع المسافه اللتي قطعها";
// starts with a space
inline constexpr QStringView kDistanceRestatement = u" مجموع المسافه اللتي قطعها";
inline constexpr QStringView kMohammedBought = u"اشترى محمد";
inline constexpr QStringView kKilogram = u"كجم";
// two spaces after the first word
inline constexpr QStringView kOfDatesGave = u"من  التمر واعطى جاره";
inline constexpr QStringView kRemainderQuestion = u"فكم بقي معه";
inline constexpr QStringView kRemainderRestatement = u"بقي من التمر مع محمد";
// ends with a space
inline constexpr QStringView kOsamaHas = u"مع اسامه ";
inline constexpr QStringView kBag = u"كيس";
inline constexpr QStringView kRicePerBag = u"من الرز في كل كيس";
inline constexpr QStringView kKilogramsOfRice = u"كجم من الرز";
inline constexpr QStringView kRiceQuestion = u"فكم كجم من الرز مع اسامه";
inline constexpr QStringView kRiceRestatement = u"مع اسامه";
// ends with a space
inline constexpr QStringView kKadyBought = u"اشترت كادي ";
inline constexpr QStringView kClothCutInto = u"من القماش فقسمتها الى";
inline constexpr QStringView kPieces = u"قطع";
inline constexpr QStringView kPieceQuestion = u"فكم طول كل قطعه";
inline constexpr QStringView kPieceRestatement = u"طول كل قطعه";

// Accessible names of the answer fields and pieces of the exercises.
inline constexpr QStringView kNumeratorOf = u"بسط ناتج";
inline constexpr QStringView kDenominatorOf = u"مقام ناتج";
inline constexpr QStringView kExercise = u"التمرين";
inline constexpr QStringView kProblem = u"المسألة";
inline constexpr QStringView kExerciseOrdinals[] = {u"الأول", u"الثاني", u"الثالث"};
inline constexpr QStringView kProblemOrdinals[] = {u"الأولى", u"الثانية", u"الثالثة", u"الرابعة"};

// "التمرين الأول", "المسألة الثانية" and the like: whose answer a box holds.
inline QString exerciseName(int index) { return kExercise.toString() + u' ' + kExerciseOrdinals[index].toString(); }
inline QString problemName(int index) { return kProblem.toString() + u' ' + kProblemOrdinals[index].toString(); }
// "بسط ناتج التمرين الأول": which term of which answer, for a screen reader.
inline QString numeratorOf(const QString &what) { return kNumeratorOf.toString() + u' ' + what; }
inline QString denominatorOf(const QString &what) { return kDenominatorOf.toString() + u' ' + what; }

} // namespace tamreen::fraction_texts
