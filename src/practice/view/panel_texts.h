#pragma once

#include <QStringView>

// Texts of the panel toolkit that the practice screens' own texts (practice/texts.h)
// do not hold.
namespace tamreen::panel_texts {

// Said by a screen reader on the box a wrong verdict points at, until it is edited.
inline constexpr QStringView kWrongBox = u"هذه الإجابة خطأ، صححها";

// What a screen reader calls the worked solution, and each of its steps (%1 its number).
inline constexpr QStringView kSolutionName = u"طريقة الحل";
inline constexpr QStringView kStepName = u"الخطوة %1";

} // namespace tamreen::panel_texts
