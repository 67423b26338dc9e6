#include "skills/second_half/multiply_fractions_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

MultiplyFractionsPanel::MultiplyFractionsPanel(PracticeContext &context, QWidget *parent)
    : FractionExercisePanel(context, QStringLiteral("F14"), QStringLiteral("Command18"), QStringLiteral("Tk"),
                            parent, /*titled=*/false)
{
    setTitle(QStringLiteral("aaffgh"), kMultiplyTitle.toString());
    addRowGap();

    QHBoxLayout *row1 = addRow();
    m_first = fraction(arrayName("ap", 0), arrayName("ap", 1));
    m_whole = number(arrayName("ap", 2));
    row1->addWidget(m_first);
    row1->addWidget(sign(kTimes, QStringLiteral("times1")));
    row1->addWidget(m_whole);
    row1->addWidget(sign(kEquals, QStringLiteral("equals1")));
    row1->addWidget(addAnswerFraction(0, exerciseName(0)));
    row1->addStretch(1);
    addRowGap();

    QHBoxLayout *row2 = addRow();
    m_second = fraction(arrayName("ap", 3), arrayName("ap", 4));
    m_third = fraction(arrayName("ap", 5), arrayName("ap", 6));
    row2->addWidget(m_second);
    row2->addWidget(sign(kTimes, QStringLiteral("times2")));
    row2->addWidget(m_third);
    row2->addWidget(sign(kEquals, QStringLiteral("equals2")));
    row2->addWidget(addAnswerFraction(2, exerciseName(1)));
    row2->addStretch(1);
    addRowGap();

    chainTabOrder();
}

void MultiplyFractionsPanel::Generate()
{
    m_exercise = generateMultiplyFractions(drawing());
    const auto show = [](FractionLabel *label, const Fraction &f) {
        label->setFraction(QString::number(f.numerator), QString::number(f.denominator));
    };
    show(m_first, m_exercise.fraction);
    m_whole->setText(QString::number(m_exercise.whole));
    show(m_second, m_exercise.left);
    show(m_third, m_exercise.right);
    showExpected({m_exercise.expected.begin(), m_exercise.expected.end()});
}

void MultiplyFractionsPanel::Check() { finish(checkMultiplyFractions(m_exercise, entries())); }

} // namespace tamreen
