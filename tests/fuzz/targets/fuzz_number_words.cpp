// NumberToWords and AmountToWords on any double.
//
// An input of exactly 8 bytes is the double's own bits (NaN, infinities, negative
// zero, subnormals, huge values); any other input is read as a number with
// ParseNumber ("12.5", "999999999999.995"). Outside 0 to 999,999,999,999 both are
// the empty text. Inside, the amount starts with the words of the whole part, and
// the words depend on the whole part alone.

#include "common/numbers.h"
#include "fuzz_support.h"
#include "words/number_words.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using fuzz::Show;

constexpr double kLargest = 999999999999.0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    double value;
    if (size == sizeof value)
        std::memcpy(&value, data, sizeof value);
    else
        value = tamreen::ParseNumber(std::string_view(reinterpret_cast<const char *>(data), size));
    const auto where = [&] { return QStringLiteral("value %1").arg(Show(value)); };

    const QString words = tamreen::NumberToWords(value);
    const QString amount = tamreen::AmountToWords(value);
    const bool inRange = std::isfinite(value) && value >= 0 && std::floor(value) <= kLargest;
    if (!inRange) {
        FUZZ_CHECK(words.isEmpty() && amount.isEmpty(), "a number outside the twelve digits has no words", where());
        return 0;
    }
    for (const QString *text : {&words, &amount})
        for (const QChar c : *text)
            FUZZ_CHECK(c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF),
                  "the words hold Arabic letters, spaces and the digits of the hundredths only",
                  where() + QStringLiteral(" \"%1\"").arg(Show(*text)));
    const double whole = std::floor(value);
    FUZZ_CHECK(words.isEmpty() == (whole == 0), "only a whole part of zero has no words",
          where() + QStringLiteral(" \"%1\"").arg(Show(words)));
    FUZZ_CHECK(tamreen::NumberToWords(whole) == words, "the words depend on the whole part alone", where());
    FUZZ_CHECK(!words.startsWith(QLatin1Char(' ')) && !words.endsWith(QLatin1Char(' ')) && !words.contains(QLatin1String("  ")),
          "the words have no stray spaces", where() + QStringLiteral(" \"%1\"").arg(Show(words)));
    FUZZ_CHECK(words.isEmpty() || amount.startsWith(words), "the amount starts with the words of the whole part",
          where() + QStringLiteral(" \"%1\"").arg(Show(amount)));
    FUZZ_CHECK(amount.isEmpty() || amount.endsWith(QLatin1Char(' ')), "a non-empty amount ends with a space",
          where() + QStringLiteral(" \"%1\"").arg(Show(amount)));
    if (!words.isEmpty())
        FUZZ_CHECK(amount == words + QLatin1Char(' ') || amount.startsWith(words + QStringLiteral("  و ")),
              "the hundredths follow the words after two spaces and و",
              where() + QStringLiteral(" \"%1\"").arg(Show(amount)));
    return 0;
}
