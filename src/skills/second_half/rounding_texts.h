#pragma once

#include <QStringView>

// The texts of the rounding exercise, and what screen readers say for its boxes.
namespace tamreen::rounding_texts {

inline constexpr QStringView kToWhole = u"قرب العدد لاقرب عدد صحيح";  // Label11
inline constexpr QStringView kToTenth = u"قرب العدد لاقرب جزء من عشره"; // Label2(49)

// Te1(0), Te1(1)
inline constexpr QStringView kBoxNames[2] = {
    u"العدد الأول مقربا لأقرب عدد صحيح",
    u"العدد الثاني مقربا لأقرب جزء من عشرة",
};

} // namespace tamreen::rounding_texts
