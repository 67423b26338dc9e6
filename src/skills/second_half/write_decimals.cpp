#include "skills/second_half/write_decimals.h"

#include "common/numbers.h"
#include "common/text.h"
#include "skills/second_half/write_decimals_texts.h"
#include "words/number_words.h"

namespace tamreen {
using namespace write_decimals_texts;

QString DecimalPlaceWord(int fraction)
{
    if (fraction < 10)
        return QString::fromUtf16(kTenths);
    if (fraction < 100)
        return QString::fromUtf16(kHundredths);
    return QString::fromUtf16(kThousandths);
}

WriteDecimalsExercise makeWriteDecimals(int whole, int fraction)
{
    WriteDecimalsExercise e;
    e.whole = whole;
    e.fraction = fraction;
    const QString gap = QString::fromUtf16(kGap);
    e.wholeWords = TrimSpaces(AmountToWords(whole) + gap + QString::fromUtf16(kWholeAnd));
    e.fractionWords = TrimSpaces(AmountToWords(fraction) + gap + DecimalPlaceWord(fraction));
    e.caption = TrimSpaces(e.wholeWords + gap + e.fractionWords);
    // f keeps its own digits, so the number of decimals is the number of digits of f,
    // which is what its place word says.
    e.decimalText = QString::number(whole) + QLatin1Char('.') + QString::number(fraction);
    e.ExpectedAnswer = NumberText(ParseNumber(e.decimalText));
    return e;
}

WriteDecimalsExercise generateWriteDecimals(Drawing &draw)
{
    draw.ReseedRandom();
    const int whole = draw.RandomInt(99, 1);
    const int fraction = draw.RandomInt(998, 1);
    return makeWriteDecimals(whole, fraction);
}

Judgement checkWriteDecimals(const WriteDecimalsExercise &e, const QStringList &entries)
{
    const QString entered = entries.value(0);
    if (NumberText(ParseNumber(entered)) == NumberText(ParseNumber(e.ExpectedAnswer)))
        return Judgement::correct();
    return Judgement::wrong(kWriteDecimalsAnswerField);
}

} // namespace tamreen
