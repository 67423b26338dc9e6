/*
 * Lays out two rows of task, number and answer box and ties them to the rounding functions.
 * Generate passes a fresh draw to showExercise, which stores it before filling the labels and the
 * expected answers. Check judges the entries against that stored copy, so the numbers on screen
 * are the ones judged.
 */
#include "skills/second_half/rounding_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/rounding_texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
using namespace rounding_texts;

RoundingPanel::RoundingPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F9"), QStringLiteral("Command13"), parent)
{
    // Two lines, each read from the right: the task, the number, the answer box.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(40);
    const QString captionNames[2] = {QStringLiteral("Label11"), QStringLiteral("Label2[49]")};
    const QStringView captions[2] = {kToWhole, kToTenth};

    QFont numberFont = exerciseFont(true);
    numberFont.setPointSize(12);
    // Seven characters plus 16 pixels, measured in the label's own font: a drawn number such as
    // 9.999 needs five, so the column keeps its width between exercises.
    const int numberWidth = QFontMetrics(numberFont).horizontalAdvance(QStringLiteral("00.0000")) + 16;
    for (int i = 0; i < 2; ++i) {
        QLabel *task = caption(captions[i], captionNames[i]);
        task->setFont(exerciseFont(true));
        grid->addWidget(task, i, 0);

        auto *number = new QLabel(this);
        number->setObjectName(QStringLiteral("af[%1]").arg(i));
        number->setFont(numberFont);
        number->setAlignment(Qt::AlignCenter);
        number->setMinimumWidth(numberWidth);
        number->setLayoutDirection(Qt::LeftToRight); // a number reads left to right
        m_numbers[size_t(i)] = number;
        grid->addWidget(number, i, 1);

        // Index i ties the box to its rule: checkRounding takes entry 0 as the whole-number answer
        // and entry 1 as the tenth.
        AnswerBox *box = addLoneBox(arrayName(u"Te1", i), kBoxNames[i], i);
        box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("00.000")) + 24);
        m_boxes[size_t(i)] = box;
        grid->addWidget(box, i, 2);
    }
    // The empty column 3 takes the spare width, which keeps each row together and pushes the
    // button to the far side.
    grid->setColumnStretch(3, 1);
    grid->addWidget(takeConfirmButton(), 1, 4, Qt::AlignVCenter);

    body()->addStretch(1);
    body()->addLayout(grid);
    body()->addStretch(2);

    setJudgingOrder(m_boxes);
}

void RoundingPanel::Generate() { showExercise(generateRounding(drawing())); }

void RoundingPanel::showExercise(const RoundingExercise &exercise)
{
    m_exercise = exercise;
    for (size_t i = 0; i < 2; ++i) {
        m_numbers[i]->setText(m_exercise.shown[i]);
        m_numbers[i]->setAccessibleName(m_exercise.shown[i]);
        // The box name gives only the task, so the description adds the number to be rounded.
        m_boxes[i]->setAccessibleDescription(m_exercise.shown[i]);
    }
    showExpected(m_exercise.expected);
}

void RoundingPanel::Check()
{
    // The judgement names no field: the focus stays where it is.
    finish(checkRounding(m_exercise, entries()));
}

} // namespace tamreen
