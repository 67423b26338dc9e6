#pragma once

// What the practice window says about a child's progress and effort: the mastery
// line under the marks, what a screen reader hears of them, and the praise lines.
// Counts in these lines are written with Arabic-Indic digits, as the mastery line
// "١٠ من آخر ١٢ — أتقنت هذه المهارة" was asked for; every exercise keeps 0-9.
namespace tamreen::texts {

// %1 is the number of right answers among the last twelve.
inline constexpr char kMasteredLine[] = "%1 من آخر ١٢ — أتقنت هذه المهارة";
inline constexpr char kNotYetMasteredLine[] = "%1 من آخر ١٢ — واصل حتى تصل إلى ١٠";
inline constexpr char kNoAnswersYetLine[] = "أجب لترى تقدمك هنا";

inline constexpr char kMarksAccessibleName[] = "تقدمك في هذه المهارة";
inline constexpr char kMarksRightOfLast[] = "%1 من آخر ١٢ صحيحة";
inline constexpr char kMarksWrong[] = "%1 خطأ";
inline constexpr char kMarksAfterAnswer[] = "%1 بعد رؤية الجواب";
inline constexpr char kMarksMastered[] = "أتقنت هذه المهارة";
inline constexpr char kMarksNone[] = "لا إجابات بعد";

inline constexpr char kPraiseBandAccessibleName[] = "تشجيع";

// A right answer after a wrong one on the same exercise.
inline constexpr const char *kPraiseCorrected[] = {
    "أحسنت، صححت إجابتك!",
    "رائع، حاولت مرة أخرى ونجحت!",
    "ممتاز، هكذا نتعلم من الخطأ!",
};
// Five right answers in a row (and every five after).
inline constexpr const char *kPraiseStreak[] = {
    "إجابات صحيحة متتالية، ممتاز!",
    "أنت على الطريق الصحيح، استمر!",
    "سلسلة رائعة من الإجابات الصحيحة!",
};
// A skill newly mastered.
inline constexpr const char *kPraiseMastered[] = {
    "مبروك! أتقنت هذه المهارة",
    "أحسنت! صرت تتقن هذه المهارة",
    "رائع! هذه مهارة أتقنتها",
};

} // namespace tamreen::texts
