#include "skills/second_half/write_decimals.h"

#include "common/numbers.h"
#include "common/text.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"
#include "skills/second_half/write_decimals_texts.h"
#include "words/number_words.h"

namespace tamreen {
using namespace write_decimals_texts;

// The digit count alone decides: 5 means 0.5 and 50 means 0.50, while 0.05 cannot be expressed.
QString DecimalPlaceWord(int decimalPart)
{
    if (decimalPart < 10)
        return kTenths.toString();
    if (decimalPart < 100)
        return kHundredths.toString();
    return kThousandths.toString();
}

WriteDecimalsExercise makeWriteDecimals(int whole, int decimalPart)
{
    WriteDecimalsExercise e;
    e.whole = whole;
    e.decimalPart = decimalPart;
    const QString gap = kGap.toString();
    // An int has no decimals of its own, so AmountToWords adds no digits after the words.
    e.wholeWords = TrimSpaces(AmountToWords(whole) + gap + kWholeAnd.toString());
    e.decimalWords = TrimSpaces(AmountToWords(decimalPart) + gap + DecimalPlaceWord(decimalPart));
    e.words = TrimSpaces(e.wholeWords + gap + e.decimalWords);
    // The decimal part keeps its own digits, so the number of decimals is its number
    // of digits, which is what its place word says.
    e.drawnFigures = QString::number(whole) + QLatin1Char('.') + QString::number(decimalPart);
    e.expected = NumberText(ParseNumber(e.drawnFigures));
    return e;
}

WriteDecimalsExercise generateWriteDecimals(Drawing &draw)
{
    draw.ReseedRandom();
    const int whole = draw.RandomInt(99, 1);
    const int decimalPart = draw.RandomInt(998, 1);
    return makeWriteDecimals(whole, decimalPart);
}

Judgement checkWriteDecimals(const WriteDecimalsExercise &e, const QStringList &entries)
{
    const QString entered = entries.value(0);
    // For 12 and 50, an entry of 12.5 or 12.50 is correct, since both parse to the same number.
    if (NumberText(ParseNumber(entered)) == NumberText(ParseNumber(e.expected)))
        return Judgement::correct();
    return Judgement::wrong(kWriteDecimalsAnswerField);
}

QString describeWriteDecimals(const WriteDecimalsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    return second_half_teaching::describeLine(kTitle, {e.words});
}

Solution solveWriteDecimals(const WriteDecimalsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    using namespace second_half_teaching;
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    const auto inWords = [](int n) { return TrimSpaces(AmountToWords(n)).simplified(); };
    // one digit after the point: tenths; two: hundredths; three: thousandths
    const int digits = e.decimalPart < 10 ? 1 : e.decimalPart < 100 ? 2 : 3;

    Solution s;
    s.steps << step(kWholeWords, {MathTerm::word(inWords(e.whole)), equals, MathTerm::number(e.whole)});
    s.steps << step(kPlaceWordMeans.toString().arg(DecimalPlaceWord(e.decimalPart),
                                                    kPlaceNames[kTenthsPlace + 1 - digits], kDigitCounts[digits - 1]));
    s.steps << step(kDecimalWords, {MathTerm::word(inWords(e.decimalPart)), equals, MathTerm::number(e.decimalPart)});
    // 12.30 is the number the words spell; its last zero changes nothing.
    if (e.drawnFigures != e.expected) {
        const bool twoZeros = e.drawnFigures.endsWith(QStringLiteral("00"));
        s.steps << step(twoZeros ? kTrailingZeros : kTrailingZero,
                        {MathTerm::number(e.drawnFigures), equals, MathTerm::number(e.expected)});
    }
    else
        s.steps << step(kWriteWholePointDecimals, {MathTerm::number(e.expected)});
    s.answer = {e.expected};
    return s;
}

} // namespace tamreen
