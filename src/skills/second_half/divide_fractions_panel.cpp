/*
 * Lays out three division rows and ties them to the functions that draw and judge the exercise.
 * The constructor builds the widgets once and keeps pointers to the labels whose numbers change.
 * Generate stores a new exercise in m_exercise and rewrites those labels from it, and Check judges
 * the entries against that same stored exercise, so the numbers on screen and the expected answers
 * come from one draw.
 */
#include "skills/second_half/divide_fractions_panel.h"

#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

DivideFractionsPanel::DivideFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F1"), QStringLiteral("Command1"), parent)
{
    setTitle(arrayName(u"Label3", 1), kDivideTitle);
    // One row per quotient: dividend ÷ divisor = the answer fraction.
    auto row = [this](QWidget *dividend, QWidget *divisor, int r) {
        QHBoxLayout *line = addRow();
        line->addWidget(dividend);
        line->addWidget(sign(kDivides, QStringLiteral("divides%1").arg(r + 1)));
        line->addWidget(divisor);
        line->addWidget(sign(kEquals, QStringLiteral("equals%1").arg(r + 1)));
        const QString what = exerciseName(r);
        // Row r owns boxes 2r and 2r + 1, so r = 2 gives boxes 4 over 5. This numbering must match
        // the slots of `expected` and the entry pairs the check reads.
        line->addWidget(addAnswerFraction(u"Tk1", 2 * r, numeratorOf(what), denominatorOf(what)));
        line->addStretch(1);
        addRowGap();
    };
    addRowGap();
    // The operands are created before each call because the lambda only places them.
    m_row1Fraction = fraction(arrayName(u"ap1", 0), arrayName(u"ap1", 1));
    m_row1Whole = number(arrayName(u"ap1", 2));
    row(m_row1Fraction, m_row1Whole, 0);
    m_row2Whole = number(arrayName(u"ap1", 3));
    m_row2Fraction = fraction(arrayName(u"ap1", 4), arrayName(u"ap1", 5));
    row(m_row2Whole, m_row2Fraction, 1);
    m_row3First = fraction(arrayName(u"ap1", 6), arrayName(u"ap1", 7));
    m_row3Second = fraction(arrayName(u"ap1", 8), arrayName(u"ap1", 9));
    row(m_row3First, m_row3Second, 2);

    // Set last, once the boxes of all three rows have been added.
    setJudgingOrder(boxesByIndex());
}

void DivideFractionsPanel::Generate()
{
    m_exercise = generateDivideFractions(drawing());
    const auto show = [](FractionLabel *label, const Fraction &f) {
        label->setFraction(QString::number(f.numerator), QString::number(f.denominator));
    };
    show(m_row1Fraction, m_exercise.fractionDividend);
    m_row1Whole->setText(QString::number(m_exercise.wholeDivisor));
    m_row2Whole->setText(QString::number(m_exercise.wholeDividend));
    show(m_row2Fraction, m_exercise.fractionDivisor);
    show(m_row3First, m_exercise.dividend);
    show(m_row3Second, m_exercise.divisor);
    // Expected answers are replaced together with the labels, so no box keeps an answer from the
    // previous exercise.
    showExpected(m_exercise.expected);
}

void DivideFractionsPanel::Check() { finish(checkDivideFractions(m_exercise, entries())); }

} // namespace tamreen
