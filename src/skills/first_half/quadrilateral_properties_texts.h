#pragma once

#include <QStringView>

// Texts of the quadrilateral-properties exercise, and what screen readers say for it.
namespace tamreen::quadrilateral_properties_texts {

inline constexpr QStringView kCaption = u"املاء الجدول بخصائص الرباعي";
// Exact spacing matters: positions 4 and 6 end with a space, position 1 with two
// spaces and a tatweel.
inline constexpr QStringView kEntries[7] = {u"[ع ط] , [ط س]", u"س^ , ص^ , ع^ , ط^  ـ", u"س ص ع ط", u"س , ص , ع , ط",
                                            u"[س ص] , [ع ط] ", u"[س ص] , [ص ع] , [ع ط] , [ط س]", u"[س ع] , [ص ط] "};
// The table's right-hand column, top to bottom; also what each row's list is called.
inline constexpr QStringView kHeadings[7] = {u"اسم الشكل", u"رؤوسه", u"أضلاعه", u"زواياه",
                                             u"قطراه", u"ضلعان متواجهان", u"ضلعان متتاليان"};
inline constexpr QStringView kFigureName = u"الشكل الرباعي س ص ع ط";
inline constexpr QStringView kTableName = u"جدول خصائص الشكل الرباعي";

} // namespace tamreen::quadrilateral_properties_texts
