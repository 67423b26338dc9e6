#pragma once

#include <QStringView>

// Texts of the parallel-lines exercise, and what screen readers say for it.
namespace tamreen::parallel_lines_texts {

inline constexpr QStringView kCaption = u"أكتشف المستقيمات المتوازيه واملأ الجدول";
inline constexpr QStringView kEntries[2] = {u"متوازي", u"غير متوازي"};
// The table's header column, top to bottom, and header row, right to left.
inline constexpr QStringView kRowLines[2] = {u"أب", u"زح"};
inline constexpr QStringView kColumnLines[3] = {u"جـد", u"طي", u"هو"};
inline constexpr QStringView kFigureName = u"خمسة مستقيمات مسماة بحروف أطرافها";
inline constexpr QStringView kTableName = u"جدول المستقيمات المتوازية";
// A cell's list, said with its two lines (row line, column line).
inline constexpr QStringView kCellName = u"المستقيم %1 مع المستقيم %2";

} // namespace tamreen::parallel_lines_texts
