/*
 * Draws four decimals, sorts a copy of them for the expected answers and compares the entries by
 * numeric value. Repeated numbers are not excluded; equal ones simply give neighbouring boxes the
 * same answer.
 */
#include "skills/second_half/order_numbers.h"

#include "common/numbers.h"
#include "skills/second_half/decimal_format.h"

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
    // Three passes suffice for four numbers, even in reverse: 4 3 2 1 becomes 3 2 1 4, then 2 1 3
    // 4, then 1 2 3 4.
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
    for (double &v : drawn) {
        draw.ReseedRandom();
        // A random value of 0.5 gives (4999.5 + 100) / 1000 = 5.0995 before rounding.
        v = RoundThreeDecimals((draw.NextRandom() * 9999 + 100) / 1000);
    }
    return makeOrderNumbers(drawn);
}

Judgement checkOrderNumbers(const OrderNumbersExercise &e, const QStringList &entries)
{
    for (qsizetype i = 0; i < qsizetype(e.expected.size()); ++i) {
        // Both sides are parsed, so the comparison is between numbers and not between their
        // spellings.
        if (ParseNumber(entries.value(i)) != ParseNumber(e.expected[size_t(i)]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}

} // namespace tamreen
