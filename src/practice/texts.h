#pragma once

// Texts the practice screens show, exactly as the students have always seen them.
namespace tamreen::texts {

inline constexpr char kCorrect[] = "الاجابه صحيحه";
inline constexpr char kWrong[] = "الاجابه خطأ";
inline constexpr char kSaved[] = "تم حفظ النتيجه";
inline constexpr char kNoConnection[] = "لايوجد اتصال";
inline constexpr char kZeroDenominator[] = "لايمكن ان يكون المقام صفر";
inline constexpr char kConfirm[] = "اعتمد الاجابه";
inline constexpr char kPanelTitle[] = "Frame1";
inline constexpr char kSkillCaption[] = "المهاره";
inline constexpr char kCorrectCaption[] = "الاجابات الصحيحه";
inline constexpr char kWrongCaption[] = "الاجابات الخطاء";

} // namespace tamreen::texts
