#pragma once

// Two word problems, one sum and one difference of proper fractions. The numbers are
// drawn and judged exactly as in the add-and-subtract exercise, on this panel's own
// labels and boxes, so the model is that one.

#include "skills/first_half/add_subtract_fractions.h"

namespace tamreen {

namespace texts::fraction_word_problems {
inline constexpr char kTitle[] = "مسائل";
// Problem 1, the sum of two shares.
inline constexpr char kGaveFirst[] = "تصدق محسن على فقيرين فاعطى الاول";
inline constexpr char kGaveSecond[] = "مامعه واعطى الثاني";
inline constexpr char kAskSum[] = "مامعه , مامجموع ماتصدق به ؟";
inline constexpr char kSum[] = "مجموع ماتصدق به";
// Problem 2, what is left of a strip of cloth.
inline constexpr char kStripLength[] = "شريط من القماش طوله";
inline constexpr char kCutFrom[] = "من المتر  , قطع منه";
inline constexpr char kMetre[] = "المتر ";
inline constexpr char kAskLeft[] = "كم بقي منه ؟";
inline constexpr char kLeft[] = "بقي منه";
inline constexpr char kEquals[] = "=";
} // namespace texts::fraction_word_problems

// ap4(0) .. ap4(7) are `shown`; Tk4(0) .. Tk4(3) the answer boxes 0 .. 3. Problem 2's
// strip is never shorter than the piece cut from it.
using FractionWordProblemsExercise = AddSubtractFractionsExercise;

FractionWordProblemsExercise generateFractionWordProblems(Drawing &draw);
Judgement checkFractionWordProblems(const FractionWordProblemsExercise &exercise, const QStringList &entries);

} // namespace tamreen
