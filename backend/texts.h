/*
 * Holds the Arabic wording the backend uses as named compile-time strings, with no logic, state or
 * placeholders. Numbers, names and dates are not formatted into a text, so a caller has to put
 * them before or after a fragment. Because the arrays are inline constexpr, several source files
 * can include them and share one definition, and pointers to them stay valid for the whole run.
 * Some limits are written out in the wording itself, so changing such a rule elsewhere means
 * editing the text here too.
 */
#pragma once

// Every text the server answers or shows, in one place. The answers are read by the
// program and shown to the student as they stand.
namespace tamreen::backend::texts {

// Login and uploads
inline constexpr const char kWrongCredentials[] = "اسم المستخدم أو كلمة المرور غير صحيحة";
// The wait of one minute is part of the sentence; it does not follow the limiter's setting.
inline constexpr const char kTooManyAttempts[] = "محاولات كثيرة، حاول بعد دقيقة";
inline constexpr const char kServerBusy[] = "الخادم مشغول الآن، حاول مرة أخرى بعد قليل";
// Any failure no other answer covers.
inline constexpr const char kServerError[] = "حدث خطأ في الخادم، حاول مرة أخرى بعد قليل";
inline constexpr const char kOtherStudent[] = "لا يمكنك حفظ نتيجة طالب آخر";
// Skill numbers run from 0 to kSkillCount - 1, so 0 and 100 are real skills and 101 is not.
inline constexpr const char kBadSkillNumber[] = "رقم المهارة غير صحيح";
// Says the number itself is invalid, while kCountNotNext is about a number that does not follow
// the stored one: with 7 stored, 8 is next and 9 is not.
inline constexpr const char kBadCount[] = "العدد غير صحيح";
// An upload whose count is not the stored one plus one (a count set by hand).
inline constexpr const char kCountNotNext[] = "لم تحفظ النتيجة: العدد لا يوافق سجلك";
inline constexpr const char kStoreFailed[] = "تعذر حفظ النتيجة، حاول مرة أخرى";
// The database file was removed or replaced under the running server.
inline constexpr const char kStoreGone[] = "لم تحفظ النتيجة: يجب إعادة تشغيل الخادم";

// Sign-up page
inline constexpr const char kSignUpTitle[] = "إنشاء حساب طالب";
inline constexpr const char kNameLabel[] = "اسم المستخدم";
inline constexpr const char kPasswordLabel[] = "كلمة المرور";
inline constexpr const char kPasswordAgainLabel[] = "أعد كتابة كلمة المرور";
inline constexpr const char kHalfLabel[] = "نصف العام الدراسي";
inline constexpr const char kFirstHalf[] = "النصف الأول";
inline constexpr const char kSecondHalf[] = "النصف الثاني";
inline constexpr const char kCreateButton[] = "إنشاء الحساب";
// The limit of 40 is repeated in kNameTooLong, so the two change together. It speaks of
// characters, not bytes: 40 Arabic letters take 80 bytes in UTF-8.
inline constexpr const char kNameHint[] = "من 1 إلى 40 حرفا";
// The minimum of 4 appears again in kPasswordTooShort; keep both equal to the rule that is
// enforced.
inline constexpr const char kPasswordHint[] = "4 أحرف على الأقل";
inline constexpr const char kNameMissing[] = "اكتب اسم المستخدم";
inline constexpr const char kNameTooLong[] = "اسم المستخدم أطول من 40 حرفا";
inline constexpr const char kNameBadCharacters[] = "اسم المستخدم فيه رموز مخفية أو غير مسموحة";
inline constexpr const char kNameTooManyMarks[] = "اسم المستخدم فيه حركات كثيرة";
inline constexpr const char kNameNoLetter[] = "اسم المستخدم يجب أن يحتوي على حرف واحد على الأقل";
inline constexpr const char kNameTaken[] = "هذا الاسم مستخدم، اختر اسما آخر";
// Worded apart from kNameTaken because the name is not the same as an existing one, only
// confusable with it, as NameClaim separates Taken from LooksLike.
inline constexpr const char kNameLooksLike[] = "هذا الاسم يشبه اسما مستخدما، اختر اسما آخر";
inline constexpr const char kPasswordTooShort[] = "كلمة المرور قصيرة: 4 أحرف على الأقل";
inline constexpr const char kPasswordBadCharacters[] = "كلمة المرور فيها رموز غير مسموحة";
inline constexpr const char kPasswordsDiffer[] = "كلمتا المرور غير متطابقتين";
inline constexpr const char kHalfMissing[] = "اختر نصف العام الدراسي";
inline constexpr const char kClassCodeLabel[] = "رمز الصف";
inline constexpr const char kClassCodeHint[] = "من المعلم، ويمكن تركه فارغا";
inline constexpr const char kClassCodeWrong[] = "رمز الصف غير صحيح";
inline constexpr const char kSignUpFailed[] = "تعذر إنشاء الحساب، حاول مرة أخرى";
// The hour is fixed in the wording, as the minute is in kTooManyAttempts.
inline constexpr const char kSignUpLimit[] = "أنشئت حسابات كثيرة من هذا الجهاز، حاول بعد ساعة";
inline constexpr const char kSignedUpTitle[] = "تم إنشاء الحساب";
inline constexpr const char kSignedUpText[] = "يمكنك الآن الدخول من البرنامج باسم المستخدم وكلمة المرور.";

// Forum page
inline constexpr const char kForumTitle[] = "المنتدى";

// Teacher's report
inline constexpr const char kReportTitle[] = "نتائج الطلاب";
inline constexpr const char kReportCsvLink[] = "تنزيل الجدول (CSV)";
inline constexpr const char kReportNoStudents[] = "لا يوجد طلاب بعد.";
inline constexpr const char kSkillNumberHeader[] = "رقم المهارة";
inline constexpr const char kSkillHeader[] = "المهارة";
inline constexpr const char kCorrectHeader[] = "صحيحة";
inline constexpr const char kWrongHeader[] = "خاطئة";
inline constexpr const char kChartHeader[] = "الرسم";
inline constexpr const char kSkillFallback[] = "مهارة";
inline constexpr const char kLastActivity[] = "آخر نشاط";
inline constexpr const char kStudentHeader[] = "الطالب";
inline constexpr const char kOverallHeader[] = "كل المهارات";
inline constexpr const char kShareHeader[] = "نسبة الصواب";
inline constexpr const char kStudentsCount[] = "عدد الطلاب";
inline constexpr const char kWeakestSkills[] = "أضعف المهارات في الصف:";
// A fragment that needs a threshold after it. Its three letters are six bytes in UTF-8, so sizeof
// gives 7 with the terminating zero.
inline constexpr const char kBelow[] = "دون";
inline constexpr const char kNoAnswersYet[] = "لا توجد إجابات بعد.";
inline constexpr const char kLegendTitle[] = "الألوان: نسبة الإجابات الصحيحة";
// This and the next three are pieces of range labels. With bounds 50 and 80 they read "less than
// 50", "from 50 to 80" and "80 or more": the number follows the first three pieces but comes
// before kOrMore.
inline constexpr const char kLessThan[] = "أقل من";
inline constexpr const char kFrom[] = "من";
inline constexpr const char kTo[] = "إلى";
inline constexpr const char kOrMore[] = "فأكثر";
inline constexpr const char kNoAnswers[] = "لا إجابات";
inline constexpr const char kSortHint[] = "اضغط عنوان عمود لترتيب الجدول به، واضغط اسم الطالب لترى صفحته.";
inline constexpr const char kBarsLegendTitle[] = "الرسم:";
inline constexpr const char kBackToOverview[] = "العودة إلى نتائج الصف";
// Storage::studentReport gives nullopt both for an unknown id and for a student outside the
// teacher's scope, so wording that told the two apart would have nothing to rest on.
inline constexpr const char kStudentNotFound[] = "لا يوجد طالب بهذا الرقم.";
inline constexpr const char kClassHeader[] = "الصف";
inline constexpr const char kWideCsvLink[] = "تنزيل جدول طالب في كل سطر (CSV)";
inline constexpr const char kAnswersCount[] = "عدد الإجابات";
inline constexpr const char kProgressHeader[] = "التقدم أسبوعا بعد أسبوع";
inline constexpr const char kClassWorkTitle[] = "المهارات: التقدم والأخطاء الشائعة";
inline constexpr const char kFrequentWrong[] = "أكثر الإجابات الخاطئة";
// The colon is part of the text, so a number can follow directly and the noun need not agree with
// it, which Arabic would otherwise require.
inline constexpr const char kChildren[] = "طلاب:";
inline constexpr const char kNoWrongEntries[] = "لا أخطاء مسجلة";
inline constexpr const char kAttemptsTitle[] = "آخر المحاولات";
inline constexpr const char kWhenHeader[] = "الوقت";
inline constexpr const char kExerciseHeader[] = "التمرين";
inline constexpr const char kEntriesHeader[] = "ما كتبه الطالب";
inline constexpr const char kVerdictHeader[] = "الحكم";
// Same words as kCorrectHeader and kWrongHeader, but kept apart: those head counts, these name the
// verdict of a single attempt, and either pair can be reworded alone.
inline constexpr const char kRightVerdict[] = "صحيحة";
inline constexpr const char kWrongVerdict[] = "خاطئة";
inline constexpr const char kSolutionHeader[] = "الحل";
// This and the next two match the values of solutionSeen in order: 0 none, 1 the steps, 2 the
// steps with the answer.
inline constexpr const char kSolutionNone[] = "لم يره";
inline constexpr const char kSolutionSteps[] = "رأى الخطوات";
inline constexpr const char kSolutionAnswer[] = "رأى الخطوات والجواب";
inline constexpr const char kNotRecorded[] = "غير مسجل";
inline constexpr const char kWeekOf[] = "أسبوع";

} // namespace tamreen::backend::texts
