#pragma once

// Place value: a number of three whole and three decimal digits with one digit in
// green; the student picks the place of that digit among six option buttons.

#include "practice/drawing.h"
#include "practice/judgement.h"

#include <QString>
#include <array>

namespace tamreen {

namespace place_value_texts {
inline constexpr char kTitle[] = "اختر القيمه المنزليه لرقم الملون بالون الاخظر في العدد"; // Label14
inline constexpr char kSeparator[] = "و"; // ss(6)
// ll(0) to ll(5), the place each option button o(i) names; ll(5) ends with a space.
inline constexpr const char *kPlaceNames[] = {"جزء من الف", "جزء من ميئه", "جزء من عشره", "احاد", "عشرات", "ميئات "};
} // namespace place_value_texts

// Digit cells ss(0) to ss(5): thousandths, hundredths, tenths, ones, tens, hundreds.
// Option button o(i) names the place of cell ss(i).
constexpr int kPlaceCount = 6;
// ss(6) is the separator cell, which never changes.
constexpr int kSeparatorCell = 6;

struct PlaceValueExercise {
    int green = 2;                    // index of the green cell, 2 to 5
    QString greenTag;                 // the same as the hidden text (tag) of ss(0)
    std::array<int, kPlaceCount> digits{}; // caption of cell ss(k), 1 to 9
};

// Reseeds, draws the green cell (2 to 5: never hundredths or thousandths), then the
// six digits from ss(0) to ss(5).
PlaceValueExercise generatePlaceValue(Drawing &draw);

// `selected` is the index of the option button that is selected, -1 when none is.
// Correct when it is the button whose index the tag of ss(0) holds; no focus moves.
Judgement checkPlaceValue(const PlaceValueExercise &exercise, int selected);

} // namespace tamreen
