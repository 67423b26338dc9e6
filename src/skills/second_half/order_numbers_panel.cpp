#include "skills/second_half/order_numbers_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/order_numbers_texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
using namespace order_numbers_texts;

OrderNumbersPanel::OrderNumbersPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f10"), QStringLiteral("Command14"), parent)
{
    setTitle(QStringLiteral("Label16"), kTitle);

    // Right to left: column 0 of the grid is the rightmost, so am(0) and tta(0) stand
    // at the right and the others follow leftwards.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(14);
    grid->addWidget(sign(kArrow, QStringLiteral("Label20")), 0, 0);

    const QFontMetrics metrics(exerciseFont(true));
    const int cellWidth = metrics.horizontalAdvance(QStringLiteral("00.0000")) + 24;
    for (int k = 0; k < 4; ++k) {
        auto *cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("am[%1]").arg(k));
        cell->setFont(exerciseFont(true));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        cell->setLineWidth(1);
        cell->setMinimumSize(cellWidth, metrics.height() + 16);
        cell->setLayoutDirection(Qt::LeftToRight); // a number reads left to right
        m_numbers[size_t(k)] = cell;
        grid->addWidget(cell, 1, k);

        AnswerBox *box = addLoneBox(arrayName(u"tta", k), kBoxNames[k], k);
        box->setFixedWidth(cellWidth);
        m_boxes[size_t(k)] = box;
        grid->addWidget(box, 2, k);
    }
    grid->setColumnStretch(4, 1);
    grid->addWidget(takeConfirmButton(), 2, 5, Qt::AlignVCenter);

    body()->addStretch(1);
    body()->addLayout(grid);
    body()->addStretch(2);

    // Tab from the smallest box to the largest, then to the confirm button.
    setJudgingOrder(m_boxes);
}

void OrderNumbersPanel::Generate() { showExercise(generateOrderNumbers(drawing())); }

void OrderNumbersPanel::showExercise(const OrderNumbersExercise &exercise)
{
    m_exercise = exercise;
    for (size_t k = 0; k < 4; ++k) {
        m_numbers[k]->setText(m_exercise.shown[k]);
        m_numbers[k]->setAccessibleName(m_exercise.shown[k]);
    }
    showExpected(m_exercise.expected);
}

void OrderNumbersPanel::Check()
{
    // The judgement names no field: the focus stays where it is.
    finish(checkOrderNumbers(m_exercise, entries()));
}

} // namespace tamreen
