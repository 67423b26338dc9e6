#pragma once

#include <QStringView>

// The texts of the column sum and difference, and what screen readers say for its boxes.
namespace tamreen::add_subtract_numbers_texts {

inline constexpr QStringView kAddTitle = u"اجمع العددين";
inline constexpr QStringView kSubtractTitle = u"اطرح العددين";
inline constexpr QStringView kPlus = u"+";
inline constexpr QStringView kMinus = u"-";
inline constexpr QStringView kEquals = u"=";

// Te6(0), Te6(1)
inline constexpr QStringView kBoxNames[2] = {u"ناتج الجمع", u"ناتج الطرح"};

} // namespace tamreen::add_subtract_numbers_texts
