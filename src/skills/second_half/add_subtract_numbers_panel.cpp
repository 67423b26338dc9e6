/*
 * Builds a column sum and a column difference side by side and keeps their labels and answer boxes
 * in arrays numbered like the exercise's own. The constructor creates the widgets once through a
 * few lambdas; the numbers arrive later, when Generate() passes a new exercise to showExercise().
 * That method stores it in m_exercise, which Check() judges the entries against, so what is shown
 * and what is judged come from the same exercise.
 */
#include "skills/second_half/add_subtract_numbers_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/add_subtract_numbers_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
namespace {

using namespace add_subtract_numbers_texts;

QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(2);
    return line;
}

} // namespace

AddSubtractNumbersPanel::AddSubtractNumbersPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f11"), QStringLiteral("Command5"), parent)
{
    const QFontMetrics metrics(exerciseFont(true));
    // The sample has nine characters, one more than the longest generated number, such as
    // 1009.999, and 16 pixels are added as a margin. Number labels and answer boxes share this
    // width so that they line up.
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("0000.0000")) + 16;

    // The signs are smaller than the numbers they stand beside.
    auto smallSign = [this](QStringView text, const QString &name) {
        SignLabel *label = sign(text, name);
        QFont font = label->font();
        font.setPointSizeF(13.5);
        label->setFont(font);
        return label;
    };
    // The index is the label's place in m_numbers and also the number's place in the exercise's
    // shown array; showExercise() relies on the two matching.
    auto numberLabel = [&](int index) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("af6[%1]").arg(index));
        label->setFont(exerciseFont(true));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(numberWidth);
        label->setLayoutDirection(Qt::LeftToRight); // a number reads left to right
        m_numbers[size_t(index)] = label;
        return label;
    };

    // One column sum: the title, two numbers one under the other with the sign at the
    // right of the lower one, a rule, then "=" at the right of the answer box. Column 0
    // of each grid is its rightmost.
    auto column = [&](QStringView title, const QString &titleName, int first, QStringView sign,
                      const QString &signName, const QString &equalsName, int box) {
        // `first` picks the pair of numbers: 0 gives labels 0 and 1 for the sum, 2 gives labels 2
        // and 3 for the difference.
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        QLabel *heading = caption(title, titleName);
        heading->setFont(exerciseFont(true));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, 0, 1, 2);
        grid->addWidget(numberLabel(first), 1, 1);
        // The parameter `sign` hides the panel's sign() inside this lambda, so the label is made
        // through smallSign, which is defined outside it.
        grid->addWidget(smallSign(sign, signName), 2, 0);
        grid->addWidget(numberLabel(first + 1), 2, 1);
        grid->addWidget(rule(this), 3, 0, 1, 2);
        grid->addWidget(smallSign(kEquals, equalsName), 4, 0);
        AnswerBox *answer = addLoneBox(arrayName(u"Te6", box), kBoxNames[box], box);
        answer->setFixedWidth(numberWidth);
        m_boxes[size_t(box)] = answer;
        grid->addWidget(answer, 4, 1);
        return grid;
    };

    auto *row = new QHBoxLayout;
    row->setSpacing(70);
    row->addSpacing(30);
    row->addLayout(column(kAddTitle, QStringLiteral("Label15"), 0, kPlus, QStringLiteral("ll[7]"),
                          QStringLiteral("ll[9]"), 0));
    row->addLayout(column(kSubtractTitle, QStringLiteral("Label17"), 2, kMinus, QStringLiteral("ll[8]"),
                          QStringLiteral("ll[6]"), 1));
    row->addStretch(1);
    row->addWidget(takeConfirmButton(), 0, Qt::AlignBottom);

    body()->addStretch(1);
    body()->addLayout(row);
    body()->addStretch(2);

    setJudgingOrder(m_boxes);
}

void AddSubtractNumbersPanel::Generate() { showExercise(generateAddSubtractNumbers(drawing())); }

void AddSubtractNumbersPanel::showExercise(const AddSubtractNumbersExercise &exercise)
{
    m_exercise = exercise;
    for (size_t k = 0; k < 4; ++k) {
        m_numbers[k]->setText(m_exercise.shown[k]);
        m_numbers[k]->setAccessibleName(m_exercise.shown[k]);
    }
    showExpected(m_exercise.expected);
    // The box names say only that a sum or a difference is wanted, so the description adds the
    // numbers; in the difference shown[2] is the larger one, as the generator placed it.
    m_boxes[0]->setAccessibleDescription(m_exercise.shown[0] + QStringLiteral(" + ") + m_exercise.shown[1]);
    m_boxes[1]->setAccessibleDescription(m_exercise.shown[2] + QStringLiteral(" - ") + m_exercise.shown[3]);
}

void AddSubtractNumbersPanel::Check()
{
    finish(checkAddSubtractNumbers(m_exercise, entries()));
}

} // namespace tamreen
