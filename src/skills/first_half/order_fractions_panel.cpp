#include "skills/first_half/order_fractions_panel.h"

#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

namespace tamreen {
namespace {

const char *const kBoxNames[6] = {
    "بسط الكسر الأصغر، أول كسر من اليمين", "مقام الكسر الأصغر، أول كسر من اليمين",
    "بسط الكسر الأوسط",                    "مقام الكسر الأوسط",
    "بسط الكسر الأكبر، آخر كسر إلى اليسار", "مقام الكسر الأكبر، آخر كسر إلى اليسار",
};

} // namespace

OrderFractionsPanel::OrderFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f7"), QStringLiteral("Command7"), parent)
{
    namespace t = texts::order_fractions;
    setTitle(QStringLiteral("Label16"), QString::fromUtf8(t::kTitle));

    // One grid, so each answer stands under a given fraction; column 0 is at the right.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(90);
    grid->setVerticalSpacing(10);
    for (int j = 0; j < 3; ++j) {
        m_given[j] = new FractionLabel(QStringLiteral("lk2[%1]").arg(2 * j), QStringLiteral("lk2[%1]").arg(2 * j + 1),
                                       this);
        grid->addWidget(m_given[j], 0, j, Qt::AlignCenter);
    }
    // The arrow shows the order running from right to left; it must point left as
    // written, so it is a sign, never mirrored.
    auto *arrow = new SignLabel(QString::fromUtf8(t::kArrow), QStringLiteral("Label20"), this);
    grid->addWidget(arrow, 1, 0, 1, 3, Qt::AlignLeading | Qt::AlignVCenter);
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 2; ++k) {
            const int i = 2 * j + k;
            m_boxes[i] = new AnswerBox(QStringLiteral("tta[%1]").arg(i), QString::fromUtf8(kBoxNames[i]));
            m_boxes[i]->setFixedHeight(46);
            registerField(i, m_boxes[i]);
        }
        grid->addWidget(new AnswerFraction(m_boxes[2 * j], m_boxes[2 * j + 1], this), 2, j, Qt::AlignCenter);
    }

    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    body()->addStretch(1);
    body()->addLayout(centred);
    body()->addStretch(2);

    setJudgingOrder(m_boxes);
}

void OrderFractionsPanel::Generate()
{
    m_exercise = generateOrderFractions(drawing());
    for (int j = 0; j < 3; ++j)
        m_given[j]->setFraction(QString::number(m_exercise.shown[2 * j]), QString::number(m_exercise.shown[2 * j + 1]));
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setExpectedAnswer(m_exercise.expected[i]);
}

void OrderFractionsPanel::Check()
{
    QStringList entries;
    for (AnswerBox *box : m_boxes)
        entries << box->text();
    finish(checkOrderFractions(m_exercise, entries));
}

} // namespace tamreen
