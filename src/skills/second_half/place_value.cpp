#include "skills/second_half/place_value.h"

#include "common/numbers.h"
#include "common/text.h"
#include "skills/second_half/place_value_texts.h"
#include "skills/second_half/teaching_format.h"

#include <cmath>

namespace tamreen {

PlaceValueExercise generatePlaceValue(Drawing &draw)
{
    PlaceValueExercise exercise;
    draw.ReseedRandom();
    exercise.greenPlace = draw.RandomInt(4, 2);
    exercise.expected = NumberText(exercise.greenPlace);
    for (int k = 0; k < kPlaceCount; ++k)
        exercise.digits[k] = draw.RandomInt(9, 1);
    return exercise;
}

Judgement checkPlaceValue(const PlaceValueExercise &exercise, int selected)
{
    const double choice = ParseNumber(exercise.expected);
    // A text that names no option button (not a whole number of 0 to 5, or beyond a
    // double) can never be matched: wrong, never a crash.
    if (!std::isfinite(choice) || choice != std::floor(choice) || choice < 0 || choice >= kPlaceCount)
        return Judgement::wrong();
    if (selected < 0 || selected != int(choice))
        return Judgement::wrong();
    return Judgement::correct();
}

namespace {
bool isGreenPlace(int place) { return place >= 2 && place < kPlaceCount; }
} // namespace

QString describePlaceValue(const PlaceValueExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    using namespace second_half_teaching;
    if (!isGreenPlace(e.greenPlace))
        return {};
    // The cells from the left: hundreds, tens, ones, the separator, tenths, hundredths,
    // thousandths; kept left to right as the cells stand.
    QString number = QChar(0x2066);
    for (int place = kPlaceCount - 1; place >= 0; --place) {
        number += QString::number(e.digits[place]);
        if (place == 3)
            number += QLatin1Char(' ') + place_value_texts::kSeparator.toString() + QLatin1Char(' ');
    }
    number += QChar(0x2069);
    const QString green = kGreenDigitFromLeft.toString().arg(QString::number(e.digits[e.greenPlace]),
                                                            kOrdinals[kPlaceCount - 1 - e.greenPlace]);
    return describeLine(place_value_texts::kTitle, {number, green});
}

Solution solvePlaceValue(const PlaceValueExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    using namespace second_half_teaching;
    if (!isGreenPlace(e.greenPlace))
        return {};
    const int g = e.greenPlace;
    Solution s;
    s.steps << step(kGreenDigitIs.toString().arg(e.digits[g]));
    s.steps << step(kSeparatorSplits);
    // The ones stand first on the left of the separator, the tenths first on its right.
    s.steps << step(g >= 3 ? kLeftOfSeparator.toString().arg(kOrdinals[g - 3]) : kRightOfSeparator.toString());
    s.steps << step(kInPlaceChoose.toString().arg(kPlaceNames[g]),
                    {MathTerm::word(TrimSpaces(place_value_texts::kPlaceNames[g].toString()))});
    s.answer = {QString::number(g)};
    return s;
}

} // namespace tamreen
