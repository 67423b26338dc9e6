#pragma once

// The fixed texts of the decimal-writing panel, exactly as the exercise has always shown them.
namespace tamreen::write_decimals_texts {

// Two spaces before the last word, as written.
inline constexpr char16_t kTitle[] = u"اكتب العددالعشري  التالي";

// The words are joined with two spaces; AmountToWords ends in one more, so three stand
// between the number words and what follows them.
inline constexpr char16_t kGap[] = u"  ";
// "whole and", with the spaces between its two words as written.
inline constexpr char16_t kWholeAnd[] = u"صحيح  و";
// The place named by the decimal part: tenths, hundredths, thousandths.
inline constexpr char16_t kTenths[] = u"من عشره";
inline constexpr char16_t kHundredths[] = u"من مئه";
inline constexpr char16_t kThousandths[] = u"من الف";

} // namespace tamreen::write_decimals_texts
