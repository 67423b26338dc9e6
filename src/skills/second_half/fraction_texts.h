#pragma once

// Texts of the fraction and mixed-number exercises of the second half, exactly as the
// students have always seen them (spaces included), and the names screen readers say
// for their answer fields.
namespace tamreen::fraction_texts {

// caption over the two products
inline constexpr char kMultiplyTitle[] = "اضرب الكسور";
inline constexpr char kTimes[] = "x";
inline constexpr char kEquals[] = "=";
inline constexpr char kDivideTitle[] = "اقسم الكسور في ورقه  واكتب الناتج";
inline constexpr char kDivides[] = "÷";
// "find", before the two fraction names
inline constexpr char kFind[] = "اوجد";
inline constexpr char kBoardLength[] = "طول قطعة خشب";
inline constexpr char kMetre[] = "م";
// ends with a space, as always shown
inline constexpr char kCutInto[] = "نريد ان نقسمها الى قطع ,طول كل منها ";
// two spaces before the question mark
inline constexpr char kHowManyPieces[] = "ماهو عدد القطع  ؟";
inline constexpr char kPieceCount[] = "عدد القطع";
// joins the two fraction names
inline constexpr char kArticle[] = "ال";
// shared by the mixed-number exercises and their word problems
inline constexpr char kMixedTitle[] = "اضرب واقسم  الاعدادالكسريه في ورقه  واكتب الناتج";
inline constexpr char kDistanceTravelled[] = "قطع قرواند مسافة";
inline constexpr char kThenTravelled[] = "كلم . ثم قطع مسافة";
inline constexpr char kKilometre[] = "كلم";
inline constexpr char kDistanceQuestion[] = "كم مجموع المسافه اللتي قطعها";
// starts with a space
inline constexpr char kDistanceRestatement[] = " مجموع المسافه اللتي قطعها";
inline constexpr char kMohammedBought[] = "اشترى محمد";
inline constexpr char kKilogram[] = "كجم";
// two spaces after the first word
inline constexpr char kOfDatesGave[] = "من  التمر واعطى جاره";
inline constexpr char kRemainderQuestion[] = "فكم بقي معه";
inline constexpr char kRemainderRestatement[] = "بقي من التمر مع محمد";
// ends with a space
inline constexpr char kOsamaHas[] = "مع اسامه ";
inline constexpr char kBag[] = "كيس";
inline constexpr char kRicePerBag[] = "من الرز في كل كيس";
inline constexpr char kKilogramsOfRice[] = "كجم من الرز";
inline constexpr char kRiceQuestion[] = "فكم كجم من الرز مع اسامه";
inline constexpr char kRiceRestatement[] = "مع اسامه";
// ends with a space
inline constexpr char kKadyBought[] = "اشترت كادي ";
inline constexpr char kClothCutInto[] = "من القماش فقسمتها الى";
inline constexpr char kPieces[] = "قطع";
inline constexpr char kPieceQuestion[] = "فكم طول كل قطعه";
inline constexpr char kPieceRestatement[] = "طول كل قطعه";

// Accessible names of the answer fields and pieces of the exercises.
inline constexpr char kNumeratorOf[] = "بسط ناتج";
inline constexpr char kDenominatorOf[] = "مقام ناتج";
inline constexpr char kExercise[] = "التمرين";
inline constexpr char kProblem[] = "المسألة";
inline constexpr const char *kExerciseOrdinals[] = {"الأول", "الثاني", "الثالث"};
inline constexpr const char *kProblemOrdinals[] = {"الأولى", "الثانية", "الثالثة", "الرابعة"};

} // namespace tamreen::fraction_texts
