#pragma once

#include <QStringView>

// The fixed texts of the decimal-writing exercise, exactly as it has always shown them,
// and the name screen readers say for its answer box.
namespace tamreen::write_decimals_texts {

// Two spaces before the last word, as written.
inline constexpr QStringView kTitle = u"اكتب العددالعشري  التالي";

// The words are joined with two spaces; AmountToWords ends in one more, so three stand
// between the number words and what follows them.
inline constexpr QStringView kGap = u"  ";
// "whole and", with the spaces between its two words as written.
inline constexpr QStringView kWholeAnd = u"صحيح  و";
// The place named by the decimal part: tenths, hundredths, thousandths.
inline constexpr QStringView kTenths = u"من عشره";
inline constexpr QStringView kHundredths = u"من مئه";
inline constexpr QStringView kThousandths = u"من الف";

inline constexpr QStringView kAnswerName = u"العدد العشري مكتوبا بالأرقام";

} // namespace tamreen::write_decimals_texts
