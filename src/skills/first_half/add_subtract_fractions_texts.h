#pragma once

#include <QStringView>

// Texts of the add-and-subtract-fractions exercise, and what screen readers say for it.
namespace tamreen::add_subtract_fractions_texts {

// Ends with a space, as always shown.
inline constexpr QStringView kTitle = u"اجمع واطرح الكسور في ورقه خارجيه ";
inline constexpr QStringView kPlus = u"+";
inline constexpr QStringView kMinus = u"-";
inline constexpr QStringView kEquals = u"=";
// Tk3(0) .. Tk3(3).
inline constexpr QStringView kBoxNames[4] = {u"بسط ناتج الجمع", u"مقام ناتج الجمع", u"بسط ناتج الطرح",
                                             u"مقام ناتج الطرح"};

} // namespace tamreen::add_subtract_fractions_texts
