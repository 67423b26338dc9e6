#pragma once

// Texts of the login and contact screens, exactly as the students have always seen them.
namespace tamreen::texts {

inline constexpr char kAlreadyRunning[] = "البرنامج شغال";
inline constexpr char kMessageOfDayDesign[] = "البرنامج مجهز بمهارة رياضيات رابع المهاره الاولى فقط";
inline constexpr char kSecondHalfCaption[] = "النصف الثاني";
inline constexpr char kNameCaption[] = "الاسم";
inline constexpr char kPasswordCaption[] = "كلمة السر";
inline constexpr char kLogin[] = "دخول";
inline constexpr char kSignUpNote[] = "عند طلب التسجيل سوف ينقلك لصفحة  التسجيل على الانترنت";
inline constexpr char kSignUp[] = "تسجيل";
inline constexpr char kForumInvitation[] = "شاركنا بمنتدى القرواند";
inline constexpr char kContactButton[] = "للملاحظات على البرنامج";
inline constexpr char kContactHeading[] = "معلومات الاتصال";
inline constexpr char kProgrammedBy[] = "برمجة";
inline constexpr char kMobile[] = "جوال";
inline constexpr char kEmail[] = "الاميل";
// When no browser could open a page: the address follows on a line of its own.
inline constexpr char kNoBrowser[] = "تعذر فتح المتصفح. اكتب هذا العنوان في المتصفح:";

} // namespace tamreen::texts
