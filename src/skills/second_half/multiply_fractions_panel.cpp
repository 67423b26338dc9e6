/*
 * Presents two multiplication rows whose operands are filled in by Generate() and whose products
 * are typed into answer fractions. The labels are created once and reused for each exercise.
 * Check() compares the entries with the exercise stored by the latest Generate().
 */
#include "skills/second_half/multiply_fractions_panel.h"

#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

MultiplyFractionsPanel::MultiplyFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F14"), QStringLiteral("Command18"), parent, /*titled=*/false)
{
    setTitle(QStringLiteral("aaffgh"), kMultiplyTitle);
    // The first argument is the index of the numerator box, the second the exercise number used
    // only for the spoken names. The calls (0, 0) and (2, 1) leave two boxes for each product.
    auto answer = [this](int numerator, int exercise) {
        const QString what = exerciseName(exercise);
        return addAnswerFraction(u"Tk", numerator, numeratorOf(what), denominatorOf(what));
    };
    addRowGap();

    QHBoxLayout *row1 = addRow();
    m_first = fraction(arrayName(u"ap", 0), arrayName(u"ap", 1));
    m_whole = number(arrayName(u"ap", 2));
    row1->addWidget(m_first);
    row1->addWidget(sign(kTimes, QStringLiteral("times1")));
    row1->addWidget(m_whole);
    row1->addWidget(sign(kEquals, QStringLiteral("equals1")));
    row1->addWidget(answer(0, 0));
    row1->addStretch(1);
    addRowGap();

    // The label numbers run on from the first row, which used ap(0) to ap(2), so the two fractions
    // here take 3, 4 and 5, 6.
    QHBoxLayout *row2 = addRow();
    m_second = fraction(arrayName(u"ap", 3), arrayName(u"ap", 4));
    m_third = fraction(arrayName(u"ap", 5), arrayName(u"ap", 6));
    row2->addWidget(m_second);
    row2->addWidget(sign(kTimes, QStringLiteral("times2")));
    row2->addWidget(m_third);
    row2->addWidget(sign(kEquals, QStringLiteral("equals2")));
    row2->addWidget(answer(2, 1));
    row2->addStretch(1);
    addRowGap();

    setJudgingOrder(boxesByIndex());
}

void MultiplyFractionsPanel::Generate()
{
    m_exercise = generateMultiplyFractions(drawing());
    const auto show = [](FractionLabel *label, const Fraction &f) {
        label->setFraction(QString::number(f.numerator), QString::number(f.denominator));
    };
    // Labels are filled in the order the terms were drawn; m_second and m_third must receive left
    // and right, whose products the second row expects.
    show(m_first, m_exercise.fraction);
    m_whole->setText(QString::number(m_exercise.whole));
    show(m_second, m_exercise.left);
    show(m_third, m_exercise.right);
    showExpected(m_exercise.expected);
}

void MultiplyFractionsPanel::Check() { finish(checkMultiplyFractions(m_exercise, entries())); }

} // namespace tamreen
