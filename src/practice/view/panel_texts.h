#pragma once

#include <QStringView>

// Texts every exercise panel shows or says, exactly as the students see them.
namespace tamreen::panel_texts {

inline constexpr QStringView kConfirm = u"اعتمد الاجابه";
inline constexpr QStringView kPanelTitle = u"Frame1";
// Said by a screen reader on the box a wrong verdict points at, until it is edited.
inline constexpr QStringView kWrongBox = u"هذه الإجابة خطأ، صححها";

} // namespace tamreen::panel_texts
