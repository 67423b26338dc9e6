#pragma once

#include <QStringView>

// Texts of the read-and-write-fractions exercise, and what screen readers say for it.
namespace tamreen::read_write_fractions_texts {

inline constexpr QStringView kTitle = u"اقراء الكسر ثم اكتبه";
// Tk(0) .. Tk(5), row by row.
inline constexpr QStringView kBoxNames[6] = {
    u"بسط الكسر الأول",  u"مقام الكسر الأول",  u"بسط الكسر الثاني",
    u"مقام الكسر الثاني", u"بسط الكسر الثالث", u"مقام الكسر الثالث",
};

} // namespace tamreen::read_write_fractions_texts
