#include "skills/second_half/decimal_format.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tamreen {
namespace {

constexpr int kSignificant = 15;
constexpr int kDecimals = 3;

// Adds one to a string of decimal digits.
void increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString ThreeDecimalsText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return QStringLiteral("0");

    // "d.dddddddddddddde+XX": the fifteen significant digits and the decimal exponent.
    // snprintf's %e writes no locale-dependent character other than the point, which
    // is skipped by position.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, std::fabs(value));
    const std::string text(buffer);
    std::string digits;
    digits += text[0];
    size_t at = 1;
    while (at < text.size() && !(text[at] >= '0' && text[at] <= '9'))
        ++at; // the point
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        digits += text[at++];
    const size_t e = text.find_first_of("eE", at);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);

    // Keep the digits up to the third decimal: they spell the value times 1000.
    const int keep = exponent + 1 + kDecimals;
    std::string kept;
    if (keep < 0) {
        kept = "0"; // below half a thousandth by at least a factor of ten
    } else if (keep >= kSignificant) {
        kept = digits + std::string(size_t(keep - kSignificant), '0');
    } else {
        kept = digits.substr(0, size_t(keep));
        const bool up = digits[size_t(keep)] >= '5';
        if (kept.empty())
            kept = "0";
        if (up)
            increment(kept);
    }

    if (kept.size() < size_t(kDecimals) + 1)
        kept.insert(kept.begin(), size_t(kDecimals) + 1 - kept.size(), '0');
    std::string whole = kept.substr(0, kept.size() - kDecimals);
    std::string decimals = kept.substr(kept.size() - kDecimals);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    const size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);

    if (whole.empty() && decimals.empty())
        return QStringLiteral("0");
    std::string out = value < 0 ? "-" : "";
    out += whole;
    if (!decimals.empty())
        out += '.' + decimals;
    return QString::fromLatin1(out.c_str());
}

double RoundThreeDecimals(double value)
{
    if (!std::isfinite(value))
        return value;
    return ParseNumber(ThreeDecimalsText(value));
}

} // namespace tamreen
