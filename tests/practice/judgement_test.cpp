/*
 * Feeds entered answers as plain data to the judges of number boxes, fraction rows and choices,
 * and checks the verdict together with the field it points to. A refusal is a third outcome beside
 * correct and wrong, and carries a message. A focus of -1 names no field.
 */
#include "practice/judgement.h"
#include "practice/texts.h"

#include <gtest/gtest.h>

using namespace tamreen;

TEST(JudgeAnswerBoxes, ComparesReadNumbersAndFocusesTheFirstWrongBox)
{
    struct Case { QStringList expected, entered; Judgement out; };
    // An empty box counts as 0, and "3abc" counts as 3 because the text after the number is
    // ignored. "1/2" is not worked out as a fraction, so it does not match 0.5.
    const QList<Case> cases = {
        {{"0", "0"}, {"", ""}, Judgement::correct()},
        {{"3"}, {" 3"}, Judgement::correct()},
        {{"3"}, {"3abc"}, Judgement::correct()},
        {{"3"}, {QStringLiteral("٣")}, Judgement::wrong(0)},
        {{"0.5"}, {"0.50"}, Judgement::correct()},
        {{"0.5"}, {".5"}, Judgement::correct()},
        {{"0.5"}, {"1/2"}, Judgement::wrong(0)},
        {{"1", "2", "3"}, {"1", "9", "9"}, Judgement::wrong(1)},
        {{"1"}, {"1e999"}, Judgement::wrong(0)},
    };
    for (const Case &c : cases) {
        QList<AnswerField> boxes;
        for (int i = 0; i < c.expected.size(); ++i)
            boxes << AnswerField{i, c.expected[i], c.entered[i]};
        EXPECT_EQ(JudgeAnswerBoxes(boxes), c.out) << c.entered.join(QLatin1Char('|')).toStdString();
    }
}

TEST(JudgeFractionRows, ByValueWithTheZeroDenominatorRefusal)
{
    const QString zero = QString::fromUtf8(texts::kZeroDenominator);
    struct Case { QString n, d; Judgement out; };
    // Fields 10 and 11 are the numerator and the denominator. An empty, negative or 0.5
    // denominator is refused with the focus on 11, while a wrong value puts it on 10. 1e999 is
    // beyond the range of a double and counts as wrong, not as a refusal.
    const QList<Case> cases = {
        {"3", "4", Judgement::correct()},
        {"6", "8", Judgement::correct()},
        {"7", "9", Judgement::wrong(10)},
        {"3", "", Judgement::refused(zero, 11)},
        {"3", "0.5", Judgement::refused(zero, 11)},
        {"3", "-2", Judgement::refused(zero, 11)},
        {"1e999", "1e999", Judgement::wrong(10)},
        {"3", "1e999", Judgement::wrong(10)},
        {"0", "1e999", Judgement::wrong(10)},
        {"3", "-1e999", Judgement::refused(zero, 11)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JudgeFractionRows({FractionRow{10, 11, "0.75", c.n, c.d}}), c.out) << c.n.toStdString() << "/"
                                                                                     << c.d.toStdString();
}

TEST(JudgeFractionRows, ZeroOverAHugeNumberIsNotAZeroDifference)
{
    EXPECT_TRUE(JudgeFractionRows({FractionRow{0, 1, "0", "0", "5"}}).isCorrect());
    // In floating point 0 divided by infinity is 0, which would match the expected 0, so comparing
    // the quotient is not enough.
    EXPECT_TRUE(JudgeFractionRows({FractionRow{0, 1, "0", "0", "1e999"}}).isWrong());
}

TEST(JudgeFractionRows, AWrongRowEndsTheJudgingBeforeLaterDenominators)
{
    // The second row alone would be refused for its empty denominator; 1/3 against 0.5 must end
    // the judging before that row is reached.
    const QList<FractionRow> rows = {{0, 1, "0.5", "1", "3"}, {2, 3, "0.5", "1", ""}};
    EXPECT_EQ(JudgeFractionRows(rows), Judgement::wrong(0));
}

TEST(JudgeChoices, NothingChosenIsWrong)
{
    EXPECT_TRUE(JudgeChoices({0, 1, 2}, {0, 1, 2}).isCorrect());
    EXPECT_TRUE(JudgeChoices({0, -1, 2}, {0, 1, 2}).isWrong());
    EXPECT_EQ(JudgeChoices({0, 1, 0}, {0, 1, 2}).focus, -1);
}
