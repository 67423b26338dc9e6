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
// What a screen reader says of each kind of control, beside its name.
inline constexpr QStringView kBoxHelp = u"اكتب العدد، ثم اضغط إدخال";
inline constexpr QStringView kListHelp = u"اختر من القائمة، ثم اضغط إدخال";
inline constexpr QStringView kOptionHelp = u"اختر هذا، ثم اضغط إدخال";
inline constexpr QStringView kConfirmHelp = u"يصحح إجابتك";

// The button a wrong verdict brings, and what a screen reader adds to its name.
inline constexpr QStringView kHowToSolve = u"كيف أحلها؟";
inline constexpr QStringView kHowToSolveHelp = u"يعرض خطوات حل هذا التمرين";

} // namespace tamreen::panel_texts
