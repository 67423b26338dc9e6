#pragma once

#include <QStringView>

// Texts of the angle-classification exercise, and what screen readers say for it.
namespace tamreen::angle_classification_texts {

// What every list holds, in this order; feminine, agreeing with "angle".
inline constexpr QStringView kEntries[3] = {u"قايمه", u"حاده", u"منفرجه"};
// By place, right to left; they name each place without giving the answer away.
inline constexpr QStringView kListNames[3] = {u"نوع الزاوية اليمنى", u"نوع الزاوية الوسطى", u"نوع الزاوية اليسرى"};
inline constexpr QStringView kPictureNames[3] = {u"صورة الزاوية اليمنى", u"صورة الزاوية الوسطى",
                                                 u"صورة الزاوية اليسرى"};

} // namespace tamreen::angle_classification_texts
