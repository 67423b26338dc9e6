#pragma once

#include <QStringView>

// The texts of the triangle-construction exercise, and what screen readers say for its pieces.
namespace tamreen::triangle_construction_texts {

inline constexpr int kStepCount = 5;

inline constexpr QStringView kTitle = u"ضع عند كل صوره رقم الخطوه لرسم مثلث معلوم  منه زاويه وضلعين"; // Label2(47), two spaces after the fourth word
// The instruction drawn on step cards imz(0) to imz(3), row by row as drawn (an empty
// row is none); the finished triangle imz(4) has none. Screen readers are given the
// same words.
inline constexpr QStringView kStepSentenceRows[kStepCount][2] = {
    {u"ارسم القطعة المستقيمة أب", u"طولها 45 ملم"},
    {u"ارسم عند النقطة أ", u"زاوية قياسها ⁦50°⁩"},
    {u"حدد النقطة جـ", u"على بعد 40 ملم من أ"},
    {u"صل النقطة جـ بالنقطة ب", {}},
    {{}, {}},
};

// The boxes say which card they number; the last card, which has no sentence, is described.
inline constexpr QStringView kBoxNamePrefix = u"رقم خطوة الصورة: ";
inline constexpr QStringView kFinishedTriangle =
    u"المثلث أ ب جـ كاملا: أب طوله 45 ملم، أجـ طوله 40 ملم، والزاوية عند أ قياسها ⁦50°⁩";

} // namespace tamreen::triangle_construction_texts
