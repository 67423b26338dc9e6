#pragma once

#include <QStringView>

// The texts of the place-value exercise, and what screen readers say for its pieces.
namespace tamreen::place_value_texts {

inline constexpr QStringView kTitle = u"اختر القيمه المنزليه لرقم الملون بالون الاخظر في العدد"; // Label14
inline constexpr QStringView kSeparator = u"و"; // ss(6)
// ll(0) to ll(5), the place each option button o(i) names; ll(5) ends with a space.
inline constexpr QStringView kPlaceNames[] = {u"جزء من الف", u"جزء من ميئه", u"جزء من عشره",
                                              u"احاد",       u"عشرات",       u"ميئات "};

inline constexpr QStringView kGreenName = u"الرقم الملون بالأخضر";
inline constexpr QStringView kNumberName = u"العدد";

} // namespace tamreen::place_value_texts
