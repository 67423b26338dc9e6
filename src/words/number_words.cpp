#include "words/number_words.h"

#include "common/numbers.h"
#include "words/texts.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace tamreen {
namespace {

using namespace words_texts;

constexpr int64_t kLargest = 999'999'999'999;

QString concat(std::initializer_list<QStringView> parts)
{
    QString text;
    for (const QStringView part : parts)
        text += part;
    return text;
}

// The whole part, or -1 when the number has no place in twelve digits.
int64_t wholePart(double value)
{
    if (!std::isfinite(value) || value < 0)
        return -1;
    const double whole = std::floor(value);
    if (whole > static_cast<double>(kLargest))
        return -1;
    return static_cast<int64_t>(whole);
}

// A higher part and the text below it: joined when both exist, otherwise
// whichever one exists.
QString joinParts(QString higher, const QString &lower)
{
    if (higher.isEmpty())
        return lower;
    if (!lower.isEmpty())
        higher += kPartJoiner;
    higher += lower;
    return higher;
}

QString spell(int64_t n);

// Words of a three-digit group of thousands, millions or billions.
QString groupWords(int64_t group, QStringView one, QStringView two, QStringView threeToTen,
                   QStringView aboveTen)
{
    if (group == 0)
        return {};
    if (group == 1)
        return one.toString();
    if (group == 2)
        return two.toString();
    return concat({spell(group), group <= 10 ? threeToTen : aboveTen});
}

QString spell(int64_t n)
{
    const int u = static_cast<int>(n % 10);
    const int t = static_cast<int>(n / 10 % 10);
    const int h = static_cast<int>(n / 100 % 10);
    const int64_t thousands = n / 1'000 % 1'000;
    const int64_t millions = n / 1'000'000 % 1'000;
    const int64_t billions = n / 1'000'000'000 % 1'000;

    // Units and tens; the order of these steps matters, each works on the last.
    const QString units = kOnesWords[u].toString();
    QString text = kTensWords[t].toString();
    if (t > 1 && !units.isEmpty())
        text = concat({units, kPartJoiner, text});
    if (text.isEmpty())
        text = units;
    if (u == 0 && t == 1)
        text += kTenSuffix;
    if (u == 1 && t == 1)
        text = kEleven.toString();
    if (u == 2 && t == 1)
        text = kTwelve.toString();
    if (u > 2 && t == 1)
        text = concat({units, kUnitsTenSpace, text});

    // Three to nine hundred: the units word loses its last letter and the
    // hundred is written straight after it ("ثلاثمائة").
    QString hundreds;
    if (h == 1)
        hundreds = kOneHundred.toString();
    else if (h == 2)
        hundreds = kTwoHundred.toString();
    else if (h >= 3)
        hundreds = concat({spell(h).chopped(1), kOneHundred});
    text = joinParts(hundreds, text);

    text = joinParts(groupWords(thousands, kOneThousand, kTwoThousand, kThousandsPlural,
                                kThousandsSingular),
                     text);
    text = joinParts(groupWords(millions, kOneMillion, kTwoMillion, kMillionsPlural,
                                kMillionsSingular),
                     text);
    // Billions have no plural form: three and ten take the same word as eleven.
    text = joinParts(groupWords(billions, kOneBillion, kTwoBillion, kBillions, kBillions), text);
    return text;
}

// The two decimals of the number written with two decimals, rounded on its
// exact value; 12.999 is written 13.00 and gives 0.
int hundredths(double value)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc() || end - buffer < 2)
        return 0;
    return (end[-2] - '0') * 10 + (end[-1] - '0');
}

} // namespace

QString NumberToWords(double value)
{
    const int64_t whole = wholePart(value);
    if (whole < 0)
        return {};
    return spell(whole);
}

QString AmountToWords(double value)
{
    const int64_t whole = wholePart(value);
    if (whole < 0)
        return {};
    const QString words = spell(whole);
    const int f = hundredths(value);
    if (f == 0)
        return words.isEmpty() ? QString() : concat({words, kAmountSpace});
    const QString digits = NumberText(f);
    if (words.isEmpty())
        return concat({digits, kAmountSpace});
    return concat({words, kAmountSpace, kAmountJoiner, digits, kAmountSpace});
}

} // namespace tamreen
