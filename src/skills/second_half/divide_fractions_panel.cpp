#include "skills/second_half/divide_fractions_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

DivideFractionsPanel::DivideFractionsPanel(PracticeContext &context, QWidget *parent)
    : FractionExercisePanel(context, QStringLiteral("F1"), QStringLiteral("Command1"), QStringLiteral("Tk1"), parent)
{
    setTitle(arrayName("Label3", 1), kDivideTitle.toString());
    addRowGap();

    QHBoxLayout *row1 = addRow();
    m_row1Fraction = fraction(arrayName("ap1", 0), arrayName("ap1", 1));
    m_row1Whole = number(arrayName("ap1", 2));
    row1->addWidget(m_row1Fraction);
    row1->addWidget(sign(kDivides, QStringLiteral("divides1")));
    row1->addWidget(m_row1Whole);
    row1->addWidget(sign(kEquals, QStringLiteral("equals1")));
    row1->addWidget(addAnswerFraction(0, exerciseName(0)));
    row1->addStretch(1);
    addRowGap();

    QHBoxLayout *row2 = addRow();
    m_row2Whole = number(arrayName("ap1", 3));
    m_row2Fraction = fraction(arrayName("ap1", 4), arrayName("ap1", 5));
    row2->addWidget(m_row2Whole);
    row2->addWidget(sign(kDivides, QStringLiteral("divides2")));
    row2->addWidget(m_row2Fraction);
    row2->addWidget(sign(kEquals, QStringLiteral("equals2")));
    row2->addWidget(addAnswerFraction(2, exerciseName(1)));
    row2->addStretch(1);
    addRowGap();

    QHBoxLayout *row3 = addRow();
    m_row3First = fraction(arrayName("ap1", 6), arrayName("ap1", 7));
    m_row3Second = fraction(arrayName("ap1", 8), arrayName("ap1", 9));
    row3->addWidget(m_row3First);
    row3->addWidget(sign(kDivides, QStringLiteral("divides3")));
    row3->addWidget(m_row3Second);
    row3->addWidget(sign(kEquals, QStringLiteral("equals3")));
    row3->addWidget(addAnswerFraction(4, exerciseName(2)));
    row3->addStretch(1);
    addRowGap();

    chainTabOrder();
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
    showExpected({m_exercise.expected.begin(), m_exercise.expected.end()});
}

void DivideFractionsPanel::Check() { finish(checkDivideFractions(m_exercise, entries())); }

} // namespace tamreen
