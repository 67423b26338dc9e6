#pragma once

#include <QStringView>

// Texts of the order-fractions exercise, and what screen readers say for it.
namespace tamreen::order_fractions_texts {

inline constexpr QStringView kTitle = u"رتب الكسور ترتيبا تصاعديا";
inline constexpr QStringView kArrow = u"<===";
inline constexpr QStringView kWriteDenominator = u"اكتب المقام";
// tta(0) .. tta(5), from the right.
inline constexpr QStringView kBoxNames[6] = {
    u"بسط الكسر الأصغر، أول كسر من اليمين", u"مقام الكسر الأصغر، أول كسر من اليمين",
    u"بسط الكسر الأوسط",                    u"مقام الكسر الأوسط",
    u"بسط الكسر الأكبر، آخر كسر إلى اليسار", u"مقام الكسر الأكبر، آخر كسر إلى اليسار",
};

} // namespace tamreen::order_fractions_texts
