#include "skills/first_half/order_fractions_panel.h"

#include "skills/first_half/order_fractions_texts.h"

namespace tamreen {

OrderFractionsPanel::OrderFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f7"), QStringLiteral("Command7"), parent)
{
    namespace t = order_fractions_texts;
    setTitle(QStringLiteral("Label16"), t::kTitle);

    // One grid, so each answer stands under a given fraction; column 0 is at the right.
    QGridLayout *grid = addCentredGrid(90, 10);
    for (int j = 0; j < 3; ++j) {
        m_given[j] = fraction(arrayName(u"lk2", 2 * j), arrayName(u"lk2", 2 * j + 1));
        grid->addWidget(m_given[j], 0, j, Qt::AlignCenter);
    }
    // The arrow shows the order running from right to left; a sign, never mirrored.
    grid->addWidget(sign(t::kArrow, QStringLiteral("Label20")), 1, 0, 1, 3, Qt::AlignLeading | Qt::AlignVCenter);
    for (int j = 0; j < 3; ++j)
        grid->addWidget(addAnswerFraction(u"tta", 2 * j, t::kBoxNames[2 * j], t::kBoxNames[2 * j + 1]), 2, j,
                        Qt::AlignCenter);

    setJudgingOrder(boxesByIndex());
    setMarksWholeEntries(true);
}

void OrderFractionsPanel::Generate()
{
    m_exercise = generateOrderFractions(drawing());
    for (int j = 0; j < 3; ++j)
        m_given[j]->setFraction(QString::number(m_exercise.shown[2 * j]), QString::number(m_exercise.shown[2 * j + 1]));
    showExpected(m_exercise.expected);
}

void OrderFractionsPanel::Check() { finish(checkOrderFractions(m_exercise, entries())); }

} // namespace tamreen
