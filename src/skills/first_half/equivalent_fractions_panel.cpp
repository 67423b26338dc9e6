/*
 * Shows three rows of equal fractions with blanks to fill in, and judges what is typed. The
 * constructor builds the rows once and keeps pointers to the labels that change; Generate writes
 * new numbers into them and stores the exercise that Check later judges against.
 */
#include "skills/first_half/equivalent_fractions_panel.h"

#include "skills/first_half/equivalent_fractions_texts.h"

#include <QLabel>

namespace tamreen {

EquivalentFractionsPanel::EquivalentFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f1"), QStringLiteral("Command1"), parent)
{
    namespace t = equivalent_fractions_texts;
    setTitle(QStringLiteral("Label8"), t::kTitle);

    // Numbers the equals signs in the order they are created: row 1 takes 0 to 2, row 2 takes 3
    // and row 3 takes 4. Adding one earlier would rename those after it.
    int equalsSigns = 0;
    const auto equals = [&] { return sign(t::kEquals, arrayName(u"Label12", equalsSigns++)); };

    // Row 1: the given fraction = three answers.
    QHBoxLayout *line = addBandRow();
    m_given[0] = fraction(QStringLiteral("lk1[0]"), QStringLiteral("lk1[1]"));
    line->addWidget(m_given[0]);
    for (int pair = 0; pair < 3; ++pair) {
        line->addWidget(equals());
        line->addWidget(addAnswerFraction(u"Tk1", 2 * pair, t::kBoxNames[2 * pair], t::kBoxNames[2 * pair + 1]));
    }
    line->addStretch(1);

    // Row 2: the given fraction = a typed numerator over a shown denominator.
    line = addBandRow();
    m_given[1] = fraction(QStringLiteral("lk1[2]"), QStringLiteral("lk1[3]"));
    line->addWidget(m_given[1]);
    line->addWidget(equals());
    // With 3/5 given and a factor of 4, this label shows 20 and box 6 expects 12.
    m_rowTwoDenominator = number(QStringLiteral("lk1[6]"));
    line->addWidget(stackFraction(addBox(u"Tk1", 6, t::kBoxNames[6]), m_rowTwoDenominator));
    line->addStretch(1);

    // Row 3: a shown numerator over a typed denominator = the given fraction.
    line = addBandRow();
    // With 2/7 drawn and a factor of 3, the given fraction shows 6/21, this label shows 2 and box
    // 7 expects 7.
    m_rowThreeNumerator = number(QStringLiteral("lk1[7]"));
    line->addWidget(stackFraction(m_rowThreeNumerator, addBox(u"Tk1", 7, t::kBoxNames[7])));
    line->addWidget(equals());
    m_given[2] = fraction(QStringLiteral("lk1[4]"), QStringLiteral("lk1[5]"));
    line->addWidget(m_given[2]);
    line->addStretch(1);

    setJudgingOrder(boxesByIndex());
}

void EquivalentFractionsPanel::Generate()
{
    m_exercise = generateEquivalentFractions(drawing());
    const auto &lk1 = m_exercise.shown;
    for (int f = 0; f < 3; ++f)
        m_given[f]->setFraction(QString::number(lk1[2 * f]), QString::number(lk1[2 * f + 1]));
    m_rowTwoDenominator->setText(QString::number(lk1[6]));
    m_rowThreeNumerator->setText(QString::number(lk1[7]));
    showExpected(m_exercise.expected);
}

void EquivalentFractionsPanel::Check() { finish(checkEquivalentFractions(m_exercise, entries())); }

} // namespace tamreen
