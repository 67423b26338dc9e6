#include "practice/judgement.h"

#include "common/numbers.h"
#include "practice/texts.h"

#include <cmath>

namespace tamreen {

Judgement JudgeAnswerBoxes(const QList<AnswerField> &boxes)
{
    for (const AnswerField &box : boxes) {
        if (ParseNumber(box.expected) != ParseNumber(box.entered))
            return Judgement::wrong(box.field);
    }
    return Judgement::correct();
}

Judgement JudgeFractionRows(const QList<FractionRow> &rows)
{
    for (const FractionRow &row : rows) {
        const double d = ParseNumber(row.denominator);
        // "not below 1" rather than "below 1", so that a NaN never slips through.
        if (!(d >= 1))
            return Judgement::refused(QString::fromUtf8(texts::kZeroDenominator), row.denominatorField);
        const double n = ParseNumber(row.numerator);
        // A number too large for a double is never a right answer, not even 0 over it.
        if (std::isinf(n) || std::isinf(d) || NumberText(n / d) != NumberText(ParseNumber(row.expected)))
            return Judgement::wrong(row.numeratorField);
    }
    return Judgement::correct();
}

Judgement JudgeChoices(const QList<int> &selected, const QList<int> &expected)
{
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const int position = i < selected.size() ? selected[i] : -1;
        if (position < 0 || position != expected[i])
            return Judgement::wrong();
    }
    return Judgement::correct();
}

} // namespace tamreen
