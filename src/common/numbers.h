#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace tamreen {

// The one rule for reading a number typed by a student or sent by the server:
// blanks (space, tab, line feed) are skipped wherever they stand, then an optional
// sign, ASCII digits with at most one period, and an optional exponent (E or D).
// Reading stops at the first character that does not fit; no digit reads as 0.
// Never uses the locale. A value too large for a double reads as +/- infinity.
double ParseNumber(const QString &text);
double ParseNumber(std::string_view text);

// Up to 15 significant digits, a period, no trailing zeros, no point for whole
// values: 5 -> "5", 0.5 -> "0.5", 1/3 -> "0.333333333333333". Two values agree
// when these texts agree.
QString NumberText(double value);

// Nearest whole number, halves to the even neighbour; NaN gives 0 and values
// beyond the range give its ends.
int64_t RoundHalfEven(double value, int64_t low, int64_t high);

// The counts are signed 16-bit: a value outside is clamped, never wrapped.
int16_t ToCount(double value);

} // namespace tamreen
