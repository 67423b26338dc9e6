/*
 * Shows two rows, each with two mixed numbers, an operation sign and an answer fraction. The
 * constructor creates the widgets, Generate() fills them from a new exercise kept in m_exercise,
 * and Check() judges the entries against that same exercise.
 */
#include "skills/second_half/mixed_numbers_panel.h"

#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>

namespace tamreen {

using namespace fraction_texts;

MixedNumbersPanel::MixedNumbersPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F3"), QStringLiteral("Command3"), parent)
{
    setTitle(QStringLiteral("Label8"), kMixedTitle);
    // Label j of ap3 is a numerator, j + 1 its denominator, j + 2 the whole part.
    for (int m = 0; m < 4; ++m) {
        const int j = 3 * m;
        m_mixed[m] = mixed(arrayName(u"ap3", j + 2), arrayName(u"ap3", j), arrayName(u"ap3", j + 1));
    }
    const QStringView signs[] = {kTimes, kDivides};
    addRowGap();
    for (int r = 0; r < 2; ++r) {
        QHBoxLayout *row = addRow();
        // Row r takes operands 2r and 2r + 1, so row 1 shows m_mixed[2] ÷ m_mixed[3], and its
        // answer uses boxes 2 and 3.
        row->addWidget(m_mixed[2 * r]);
        row->addWidget(sign(signs[r], QStringLiteral("operation%1").arg(r + 1)));
        row->addWidget(m_mixed[2 * r + 1]);
        row->addWidget(sign(kEquals, QStringLiteral("equals%1").arg(r + 1)));
        const QString what = exerciseName(r);
        row->addWidget(addAnswerFraction(u"Tk3", 2 * r, numeratorOf(what), denominatorOf(what)));
        row->addStretch(1);
        addRowGap();
    }
    // The boxes are collected here because both rows have to have added theirs first.
    setJudgingOrder(boxesByIndex());
}

void MixedNumbersPanel::Generate()
{
    m_exercise = generateMixedNumbers(drawing());
    // Listed in the order of m_mixed; the second pair must stay dividend then divisor, as a
    // quotient changes when they are swapped.
    const MixedNumber shown[] = {m_exercise.multiplicand, m_exercise.multiplier, m_exercise.dividend,
                                 m_exercise.divisor};
    for (int m = 0; m < 4; ++m) {
        const MixedNumber &n = shown[m];
        m_mixed[m]->setMixed(QString::number(n.whole), QString::number(n.numerator), QString::number(n.denominator));
    }
    showExpected(m_exercise.expected);
}

void MixedNumbersPanel::Check() { finish(checkMixedNumbers(m_exercise, entries())); }

} // namespace tamreen
