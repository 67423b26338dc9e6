#pragma once

#include <QStringView>

// The texts of the ordering exercise, and what screen readers say for its boxes.
namespace tamreen::order_numbers_texts {

inline constexpr QStringView kTitle = u"رتب الاعداد ترتيبا تصاعديا";
// An arrow pointing left, from the smallest number towards the largest.
inline constexpr QStringView kArrow = u"<===";

// tta(0) to tta(3), from the right.
inline constexpr QStringView kBoxNames[4] = {
    u"أصغر عدد",
    u"العدد الثاني في الترتيب التصاعدي",
    u"العدد الثالث في الترتيب التصاعدي",
    u"أكبر عدد",
};

} // namespace tamreen::order_numbers_texts
