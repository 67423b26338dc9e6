#include "skills/first_half/order_fractions.h"

#include "skills/first_half/order_fractions_texts.h"

#include "common/numbers.h"

#include <cmath>
#include <utility>

namespace tamreen {
namespace {

// Each entry is kept as its NumberText and read back from it. A value too large for
// a double stays infinite instead: its text ("Infinity") would read back as 0 and
// turn a denominator of 1e999 into "write the denominator".
double enteredValue(const QString &entry)
{
    const double value = ParseNumber(entry);
    return std::isfinite(value) ? ParseNumber(NumberText(value)) : value;
}

} // namespace

OrderFractionsExercise generateOrderFractions(Drawing &draw)
{
    OrderFractionsExercise e;
    draw.QuestionCounter = 0;
    draw.FillDrawPool(2, 9);
    for (int k = 0; k < 6; ++k) {
        e.shown[k] = draw.DrawPool(draw.QuestionCounter + 2);
        ++draw.QuestionCounter;
    }

    QString v[3];
    for (int j = 0; j < 3; ++j)
        v[j] = NumberText(double(e.shown[2 * j]) / double(e.shown[2 * j + 1]));
    // Two passes of neighbour exchanges on the texts. Every value lies between 2/9
    // and 9/2 (one digit before the point), so text order is number order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < 2; ++j) {
            if (QString::compare(v[j], v[j + 1], Qt::CaseSensitive) > 0)
                std::swap(v[j], v[j + 1]);
        }
    }
    e.expected[0] = v[0];
    e.expected[2] = v[1];
    e.expected[4] = v[2];
    return e;
}

Judgement checkOrderFractions(const OrderFractionsExercise &e, const QStringList &entries)
{
    double t[6];
    for (int k = 0; k < 6; ++k)
        t[k] = enteredValue(entries.value(k));
    for (int i = 0; i < 6; i += 2) {
        const QString expected = NumberText(ParseNumber(e.expected[i]));
        if (!(t[i + 1] >= 1))
            return Judgement::refused(order_fractions_texts::kWriteDenominator.toString());
        if (NumberText(t[i] / t[i + 1]) != expected)
            return Judgement::wrong(i);
    }
    return Judgement::correct();
}

} // namespace tamreen
