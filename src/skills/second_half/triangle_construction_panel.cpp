#include "skills/second_half/triangle_construction_panel.h"

#include "practice/view/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Resources of a static library must be registered by hand, from the global namespace.
static void registerTriangleConstructionPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(triangle_construction);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace tamreen {
namespace {

using namespace triangle_construction_texts;

// The panel's background: the system's active-border colour, as the sheet always had.
const QColor kActiveBorder(180, 180, 180);

// Where each card stands (row, column; column 0 is the right in the right-to-left
// screen): top row imz(1), imz(4), imz(2); bottom row imz(0), imz(3), the button.
struct Place {
    int row;
    int column;
};
constexpr Place kCardPlaces[kConstructionStepCount] = {{1, 0}, {0, 0}, {0, 2}, {1, 1}, {0, 1}};

} // namespace

TriangleConstructionPanel::TriangleConstructionPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F6"), QStringLiteral("Command7"), parent)
{
    registerTriangleConstructionPictures();
    takeConfirmButton();
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kActiveBorder);
    setPalette(background);

    auto *title = new QLabel(kTitle.toString(), this);
    title->setObjectName(QStringLiteral("Label2[47]"));
    title->setFont(exerciseFont(true));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    body()->addWidget(title);

    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    for (int i = 0; i < kConstructionStepCount; ++i) {
        const QString sentence = StepSentence(i);
        const QString described = sentence.isEmpty() ? kFinishedTriangle.toString() : sentence;
        auto *card = new QWidget(this);
        auto *stack = new QGridLayout(card);
        stack->setContentsMargins(0, 0, 0, 0);
        m_pictures[i] = new PictureBox(QStringLiteral(":/second_half/triangle_construction_imz%1.svg").arg(i),
                                       QStringLiteral("imz[%1]").arg(i), described, card);
        m_boxes[i] = addLoneBox(arrayName(u"tk6", i), QString(kBoxNamePrefix.toString() + described), i);
        // One digit: a small box, so the card keeps its room for the drawing.
        m_boxes[i]->setFixedSize(56, 44);
        // The box lies on the top of its own card, over the room the card leaves for it.
        auto *onTop = new QVBoxLayout;
        onTop->setContentsMargins(0, 6, 0, 0);
        onTop->addWidget(m_boxes[i], 0, Qt::AlignHCenter);
        onTop->addStretch(1);
        stack->addWidget(m_pictures[i], 0, 0);
        stack->addLayout(onTop, 0, 0);
        m_boxes[i]->raise();
        grid->addWidget(card, kCardPlaces[i].row, kCardPlaces[i].column);
    }
    grid->addWidget(confirmButton(), 1, 2, Qt::AlignCenter);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    body()->addLayout(grid, 1);

    // Tab follows the judging order, tk6(0) to tk6(4), whatever their places.
    setJudgingOrder(m_boxes);
}

void TriangleConstructionPanel::Generate()
{
    m_exercise = generateTriangleConstruction();
    // This generator empties the boxes itself, however it is run.
    for (AnswerBox *box : m_boxes)
        box->clear();
    showExpected(m_exercise.expected);
}

void TriangleConstructionPanel::Check()
{
    finish(checkTriangleConstruction(m_exercise, entries()));
}

} // namespace tamreen
