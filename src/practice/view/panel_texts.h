#pragma once

#include <QStringView>

// Texts of the panel toolkit that the practice screens' own texts (practice/texts.h)
// do not hold.
namespace tamreen::panel_texts {

// Said by a screen reader on the box a wrong verdict points at, until it is edited.
inline constexpr QStringView kWrongBox = u"هذه الإجابة خطأ، صححها";

} // namespace tamreen::panel_texts
