#pragma once

#include <QStringView>

// The texts of the angle-measure exercise, and what screen readers say for its pieces.
namespace tamreen::angle_measure_texts {

inline constexpr QStringView kCaption = u"قياس الزاويه  "; // ap1(13), trailing spaces included
inline constexpr QStringView kEquals = u"=";

// The protractor pictures zi(0) to zi(2); the letters are those drawn on each picture.
inline constexpr QStringView kPictureNames[] = {u"منقلة على الزاوية س ص ع", u"منقلة على الزاوية ج أ ب",
                                                u"منقلة على الزاوية هـ د و"};
inline constexpr QStringView kBoxName = u"قياس الزاوية بالدرجات";

} // namespace tamreen::angle_measure_texts
