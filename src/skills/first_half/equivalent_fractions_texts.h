#pragma once

#include <QStringView>

// Texts of the equivalent-fractions exercise, and what screen readers say for it.
namespace tamreen::equivalent_fractions_texts {

inline constexpr QStringView kTitle = u"اكتب الكسور المكافئه";
inline constexpr QStringView kEquals = u"=";
inline constexpr QStringView kRepeatsQuestion = u"يوجد اجابات تشبه السؤال";
inline constexpr QStringView kAnswersAlike = u"يوجد اجابات متشابهه";
// Tk1(0) .. Tk1(7).
inline constexpr QStringView kBoxNames[8] = {
    u"بسط الكسر المكافئ الأول",  u"مقام الكسر المكافئ الأول",  u"بسط الكسر المكافئ الثاني",
    u"مقام الكسر المكافئ الثاني", u"بسط الكسر المكافئ الثالث", u"مقام الكسر المكافئ الثالث",
    u"البسط الناقص في السطر الثاني", u"المقام الناقص في السطر الثالث",
};

} // namespace tamreen::equivalent_fractions_texts
