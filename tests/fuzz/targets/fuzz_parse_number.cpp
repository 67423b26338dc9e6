// ParseNumber in both its forms and NumberText of what it reads.
//
// Besides "no crash", each input is held to the reading rule itself, through a
// second, deliberately plain reading: drop every blank, then take sign, digits with
// at most one period, and an exponent (E or D, sign, digits), and let strtod read
// exactly that. The two readings must give the same double. NumberText of a finite
// result must be a plain decimal text that reads back to itself.

#include "common/numbers.h"
#include "fuzz_support.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

using fuzz::Show;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `ascii` holds the text with every character outside ASCII replaced by '#', which
// fits nowhere in a number, as any such character does.
double plainReading(const std::string &ascii)
{
    std::string s;
    for (const char c : ascii)
        if (!isBlank(c))
            s += c;
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            digit = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i];
    }
    if (!digit)
        return 0.0;
    if (i < s.size() && std::strchr("eEdD", s[i]) && s[i] != '\0') {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const size_t first = j;
        while (j < s.size() && isDigit(s[j]))
            exponent += s[j++];
        if (j > first)
            number += exponent;
    }
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(number.c_str(), nullptr, c);
}

std::string asciiOf(std::string_view bytes)
{
    std::string out(bytes);
    for (char &c : out)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '#';
    return out;
}

std::string asciiOf(const QString &text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (const QChar c : text)
        out += c.unicode() < 0x80 ? char(c.unicode()) : '#';
    return out;
}

void checkNumberText(double value, const QString &input)
{
    const QString text = tamreen::NumberText(value);
    if (!std::isfinite(value))
        return;
    const auto where = [&] { return QStringLiteral("value %1 text \"%2\" input \"%3\"").arg(Show(value), text, Show(input)); };
    FUZZ_CHECK(!text.isEmpty(), "NumberText gives a text for every finite value", where());
    for (const QChar c : text)
        FUZZ_CHECK((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral(".-+E").contains(c),
              "NumberText uses digits, a period, a minus sign and the exponent only", where());
    FUZZ_CHECK(!text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('.')),
          "NumberText starts with a digit or a minus sign", where());
    FUZZ_CHECK(text.count(QLatin1Char('.')) <= 1, "NumberText has at most one decimal point", where());
    const QString mantissa = text.section(QLatin1Char('E'), 0, 0);
    if (mantissa.contains(QLatin1Char('.')))
        FUZZ_CHECK(!mantissa.endsWith(QLatin1Char('0')) && !mantissa.endsWith(QLatin1Char('.')),
              "NumberText keeps no trailing zeros after the point", where());
    QString digits = mantissa;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    FUZZ_CHECK(digits.size() <= 15, "NumberText writes at most 15 significant digits", where());
    // Read back and written again, the text stays the same: two values agree
    // exactly when their texts do, so this is what makes the comparison sound.
    const double again = tamreen::ParseNumber(text);
    FUZZ_CHECK(tamreen::NumberText(again) == text, "NumberText of ParseNumber of NumberText is the same text",
          where() + QStringLiteral(" read back %1").arg(Show(again)));
    FUZZ_CHECK(std::fabs(value) < 2.3e-308 || std::fabs(again - value) <= std::fabs(value) * 1e-14,
          "NumberText keeps the value to 15 significant digits", where());
}

void checkOne(double got, const std::string &ascii, const char *form, const QString &input)
{
    const double expected = plainReading(ascii);
    FUZZ_CHECK(fuzz::SameValue(got, expected), form,
          QStringLiteral("input \"%1\": read %2, the rule gives %3").arg(Show(input), Show(got), Show(expected)));
    checkNumberText(got, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString latin1 = QString::fromLatin1(bytes.data(), qsizetype(size));

    const double fromBytes = tamreen::ParseNumber(bytes);
    checkOne(fromBytes, asciiOf(bytes), "ParseNumber(string_view) follows the reading rule", latin1);

    // The same characters as a QString read the same.
    const double fromLatin1 = tamreen::ParseNumber(latin1);
    FUZZ_CHECK(fuzz::SameValue(fromBytes, fromLatin1), "both forms of ParseNumber agree on the same characters",
          QStringLiteral("input \"%1\": %2 and %3").arg(Show(bytes), Show(fromBytes), Show(fromLatin1)));

    // What a text box holds: any UTF-16, lone surrogates and Arabic-Indic digits included.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const QString utf16 = QString::fromUtf16(units.data(), qsizetype(units.size()));
    checkOne(tamreen::ParseNumber(utf16), asciiOf(utf16), "ParseNumber(QString) follows the reading rule", utf16);

    const QString utf8 = QString::fromUtf8(bytes.data(), qsizetype(size));
    checkOne(tamreen::ParseNumber(utf8), asciiOf(utf8), "ParseNumber(QString) follows the reading rule", utf8);
    return 0;
}
