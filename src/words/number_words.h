#pragma once

#include <QString>

namespace tamreen {

// Whole numbers spelled in Arabic words, as the decimal-writing exercise shows
// them. Pure functions: no state, no failure.
//
// NumberToWords spells the whole part (the floor) of a number from 0 to
// 999,999,999,999: units before tens ("واحد وعشرون"), then hundreds,
// thousands, millions and billions, each part joined to the next by " و".
// Zero is the empty text. Outside the range (below 0, whole part above
// 999,999,999,999, NaN, infinities) the twelve-digit split has no meaning,
// so the result is the empty text as well.
//
// AmountToWords is the words of the whole part followed by one space, with the
// first two decimals (rounded, as digits, no leading zero) put behind them:
//   25    -> words(25) + " "
//   12.5  -> words(12) + " " + " و " + "50" + " "
//   0.07  -> "7 "
//   12.999 -> words(12) + " "  (the decimals round to 00; the whole part is not rounded)
//   0     -> ""
// Outside the range of NumberToWords it is the empty text.
QString NumberToWords(double value);
QString AmountToWords(double value);

} // namespace tamreen
