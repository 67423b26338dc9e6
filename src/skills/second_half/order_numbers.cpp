/*
 * Builds, checks, describes and explains an exercise of sorting four decimals.
 * generateOrderNumbers draws the values and hands them to makeOrderNumbers, which stores their
 * texts as drawn and again sorted. The checker and the worked solution both read the sorted texts,
 * so they agree on the answer. An empty first expected text marks an exercise not drawn yet.
 */
#include "skills/second_half/order_numbers.h"

#include "common/numbers.h"
#include "skills/second_half/decimal_format.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/order_numbers_texts.h"
#include "skills/second_half/teaching_format.h"

#include <cmath>

#include <utility>

namespace tamreen {

OrderNumbersExercise makeOrderNumbers(const std::array<double, 4> &drawn)
{
    OrderNumbersExercise e;
    e.drawn = drawn;
    for (size_t k = 0; k < drawn.size(); ++k)
        e.shown[k] = NumberText(drawn[k]);
    // Three exchange passes over the four numbers; only the expected answers are sorted,
    // the shown numbers keep the order of drawing.
    std::array<double, 4> sorted = drawn;
    // Each pass carries the largest number not yet placed to the end, so three passes settle four
    // numbers: 4, 3, 2, 1 becomes 3, 2, 1, 4, then 2, 1, 3, 4, then 1, 2, 3, 4.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t j = 0; j < 3; ++j) {
            if (sorted[j] > sorted[j + 1])
                std::swap(sorted[j], sorted[j + 1]);
        }
    }
    for (size_t i = 0; i < sorted.size(); ++i)
        e.expected[i] = NumberText(sorted[i]);
    return e;
}

OrderNumbersExercise generateOrderNumbers(Drawing &draw)
{
    std::array<double, 4> drawn{};
    // Nothing rejects a number drawn twice, so the solution has to handle ties.
    for (double &v : drawn) {
        draw.ReseedRandom();
        v = RoundThreeDecimals((draw.NextRandom() * 9999 + 100) / 1000);
    }
    return makeOrderNumbers(drawn);
}

Judgement checkOrderNumbers(const OrderNumbersExercise &e, const QStringList &entries)
{
    for (qsizetype i = 0; i < qsizetype(e.expected.size()); ++i) {
        // Compared as parsed numbers, not as text. A list that is too short yields an empty text
        // here instead of a read out of range.
        if (ParseNumber(entries.value(i)) != ParseNumber(e.expected[size_t(i)]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}

QString describeOrderNumbers(const OrderNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    return second_half_teaching::describeLine(order_numbers_texts::kTitle,
                                              QStringList(e.shown.begin(), e.shown.end()));
}

Solution solveOrderNumbers(const OrderNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    // The numbers in whole thousandths, so that their digits are compared exactly.
    std::array<long long, 4> sorted{};
    for (size_t i = 0; i < sorted.size(); ++i) {
        const double value = ParseNumber(e.expected[i]);
        // The limit keeps value * 1000 within 1e15, which fits a long long, before llround
        // converts it.
        if (!std::isfinite(value) || std::fabs(value) > 1e12)
            return {};
        sorted[i] = std::llround(value * 1000);
    }
    const auto text = [](long long thousandths) { return NumberText(double(thousandths) / 1000); };
    // Tenths, hundredths, thousandths of a number of thousandths.
    const auto digit = [](long long thousandths, int place) {
        const long long scale[] = {100, 10, 1};
        // For 2345 thousandths, place 0 gives 2345 / 100 % 10 = 3 and place 1 gives 4.
        return int(thousandths / scale[place] % 10);
    };

    Solution s;
    s.steps << step(kCompareWholeParts);
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        const long long a = sorted[i], b = sorted[i + 1];
        if (a / 1000 != b / 1000)
            continue;
        if (a == b) {
            s.steps << step(kEqualNumbers.toString().arg(text(a), text(b)));
            continue;
        }
        int place = 0;
        // Unequal numbers with the same whole part must differ in a decimal, so when two places
        // match the loop can stop at the thousandths untested. 2.345 and 2.371 stop at place 1,
        // where 4 meets 7.
        while (place < 2 && digit(a, place) == digit(b, place))
            ++place;
        s.steps << step(kSameWholePart.toString().arg(text(a), text(b), kPlaceNames[kTenthsPlace - place],
                                                      QString::number(digit(a, place)),
                                                      QString::number(digit(b, place))));
    }
    s.steps << step(kWriteSmallestFirst);

    QList<MathTerm> order;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            order << sign(sorted[i - 1] == sorted[i] ? fraction_texts::kEquals : kSmallerAtRight);
        order << MathTerm::number(e.expected[i]);
    }
    s.steps << step(kAscendingOrder, order);
    s.answer = QStringList(e.expected.begin(), e.expected.end());
    return s;
}

} // namespace tamreen
