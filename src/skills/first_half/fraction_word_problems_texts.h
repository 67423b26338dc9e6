#pragma once

#include <QStringView>

// Texts of the fraction word problems, exactly as always shown (spaces included), and
// what screen readers say for them.
namespace tamreen::fraction_word_problems_texts {

inline constexpr QStringView kTitle = u"مسائل";
// Problem 1, the sum of two shares.
inline constexpr QStringView kGaveFirst = u"تصدق محسن على فقيرين فاعطى الاول";
inline constexpr QStringView kGaveSecond = u"مامعه واعطى الثاني";
inline constexpr QStringView kAskSum = u"مامعه , مامجموع ماتصدق به ؟";
inline constexpr QStringView kSum = u"مجموع ماتصدق به";
// Problem 2, what is left of a strip of cloth.
inline constexpr QStringView kStripLength = u"شريط من القماش طوله";
inline constexpr QStringView kCutFrom = u"من المتر  , قطع منه";
inline constexpr QStringView kMetre = u"المتر ";
inline constexpr QStringView kAskLeft = u"كم بقي منه ؟";
inline constexpr QStringView kLeft = u"بقي منه";
inline constexpr QStringView kEquals = u"=";
// Tk4(0) .. Tk4(3).
inline constexpr QStringView kBoxNames[4] = {
    u"بسط مجموع ما تصدق به", u"مقام مجموع ما تصدق به", u"بسط ما بقي من الشريط", u"مقام ما بقي من الشريط",
};

} // namespace tamreen::fraction_word_problems_texts
