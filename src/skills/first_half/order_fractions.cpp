#include "skills/first_half/order_fractions.h"

#include "skills/first_half/order_fractions_texts.h"
#include "skills/first_half/teaching_steps.h"

#include "common/numbers.h"

#include <algorithm>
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


QString describeOrderFractions(const OrderFractionsExercise &e)
{
    if (e.shown[1] == 0) // not drawn yet
        return {};
    namespace t = teaching_texts;
    QStringList fractions;
    for (int j = 0; j < 3; ++j)
        fractions << teaching::fractionText(e.shown[2 * j], e.shown[2 * j + 1]);
    using teaching::cat;
    return cat({order_fractions_texts::kTitle, t::kColon, u" ", fractions.join(cat({t::kBetween, u" "}))});
}

Solution solveOrderFractions(const OrderFractionsExercise &e)
{
    if (e.shown[1] == 0 || e.shown[3] == 0 || e.shown[5] == 0) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    const auto &lk2 = e.shown;
    const long long common =
        commonDenominator(commonDenominator(lk2[1], lk2[3]), lk2[5]);
    Solution s;
    s.steps << step(t::kOrderCommonDenominator.toString().arg(lk2[1]).arg(lk2[3]).arg(lk2[5]).arg(common));

    QList<MathTerm> rewritten;
    for (int j = 0; j < 3; ++j) {
        if (j > 0)
            rewritten << between();
        rewritten << MathTerm::fraction(lk2[2 * j], lk2[2 * j + 1]) << equals()
                  << MathTerm::fraction(lk2[2 * j] * (common / lk2[2 * j + 1]), common);
    }
    s.steps << step(t::kOrderRewrite, rewritten) << step(t::kOrderCompare);

    // Smallest first, compared exactly (a/b < c/d when a*d < c*b); equal values keep
    // their order, and either of them is right in both places.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int x, int y) {
        return lk2[2 * x] * lk2[2 * y + 1] < lk2[2 * y] * lk2[2 * x + 1];
    });
    QList<MathTerm> answer{sign(order_fractions_texts::kArrow)};
    for (int k = 0; k < 3; ++k) {
        const int j = order[k];
        if (k > 0)
            answer << between();
        answer << MathTerm::fraction(lk2[2 * j], lk2[2 * j + 1]);
        s.answer << NumberText(lk2[2 * j]) << NumberText(lk2[2 * j + 1]);
    }
    s.steps << step(t::kOrderAnswer, answer);
    return s;
}

} // namespace tamreen
