#pragma once

#include <QString>

namespace tamreen {

// The decimals of the ordering and column-sum exercises are brought to three places
// the way the "###.###" number pattern writes them: the value's decimal text (15
// significant digits) is cut after the third decimal and a cut-off half or more goes
// away from zero, so 1.0005 gives 1.001 even though its double lies just below.
//
// The text has digits before the point only as needed (0.25 -> ".25"), at most three
// after it, no trailing zeros and no point for whole values (7.0004 -> "7"); zero is
// "0". A value that is not finite gives the empty text.
QString ThreeDecimalsText(double value);

// ThreeDecimalsText read back as a number; a value that is not finite comes back as it is.
double RoundThreeDecimals(double value);

} // namespace tamreen
