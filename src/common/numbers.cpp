#include "common/numbers.h"

#include <QByteArray>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace tamreen {
namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// strtod in the "C" locale: the application's own locale (set by Qt at start)
// must never turn a period into something else.
double strtodC(const std::string &clean)
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(clean.c_str(), nullptr, cLocale);
}

template <typename CharAt>
double parseWith(size_t length, CharAt charAt)
{
    std::string clean;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < length && isBlank(charAt(i)))
            ++i;
    };
    skipBlanks();
    if (i < length && (charAt(i) == U'+' || charAt(i) == U'-')) {
        clean += static_cast<char>(charAt(i));
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= length)
            break;
        const char32_t c = charAt(i);
        if (isDigit(c)) {
            clean += static_cast<char>(c);
            anyDigit = true;
        } else if (c == U'.' && !seenPoint) {
            clean += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    // Exponent: a letter E or D, an optional sign, at least one digit.
    if (i < length) {
        const char32_t e = charAt(i);
        if (e == U'e' || e == U'E' || e == U'd' || e == U'D') {
            size_t j = i + 1;
            auto skip = [&] {
                while (j < length && isBlank(charAt(j)))
                    ++j;
            };
            skip();
            bool negative = false;
            if (j < length && (charAt(j) == U'+' || charAt(j) == U'-')) {
                negative = charAt(j) == U'-';
                ++j;
            }
            // The exponent as a number that saturates far beyond the length of any
            // text (so a mantissa's zeros are still weighed against it); leading
            // zeros count for nothing.
            long long exponent = 0;
            bool expDigit = false;
            for (;; ++j) {
                skip();
                if (j >= length || !isDigit(charAt(j)))
                    break;
                exponent = std::min(1'000'000'000'000LL, exponent * 10 + (long long)(charAt(j) - U'0'));
                expDigit = true;
            }
            if (expDigit)
                clean += (negative ? "e-" : "e") + std::to_string(exponent);
        }
    }
    return strtodC(clean);
}

} // namespace

double ParseNumber(const QString &text)
{
    return parseWith(static_cast<size_t>(text.size()),
                     [&](size_t i) { return static_cast<char32_t>(text.at(static_cast<qsizetype>(i)).unicode()); });
}

double ParseNumber(std::string_view text)
{
    return parseWith(text.size(),
                     [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); });
}

QString NumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0"); // also -0
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    // snprintf honours LC_NUMERIC; put the period back whatever the locale says.
    std::string text(buffer);
    const char *point = localeconv()->decimal_point;
    if (point && std::string(point) != ".") {
        const auto at = text.find(point);
        if (at != std::string::npos)
            text.replace(at, std::string(point).size(), ".");
    }
    // %G keeps no trailing zeros after the point; the exponent form keeps its
    // two-digit exponent ("1E+20"), as the program has always written it.
    return QString::fromLatin1(text.c_str());
}

int64_t RoundHalfEven(double value, int64_t low, int64_t high)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(low))
        return low;
    if (value >= static_cast<double>(high))
        return high;
    return static_cast<int64_t>(std::nearbyint(value)); // default mode rounds halves to even
}

int16_t ToCount(double value)
{
    return static_cast<int16_t>(RoundHalfEven(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

} // namespace tamreen
