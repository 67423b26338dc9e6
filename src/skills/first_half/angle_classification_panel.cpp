#include "skills/first_half/angle_classification_panel.h"

#include "practice/view/widgets.h"

#include <QGridLayout>
#include <QPushButton>

// Resources of a static library are only linked in when something names them.
static void initAnglePictures() { Q_INIT_RESOURCE(angle_classification); }

namespace tamreen {
namespace {
// Picture zi(n) and its file.
QString pictureFile(int number)
{
    switch (number) {
    case 0: return QStringLiteral(":/first_half/angle_acute.svg");
    case 3: return QStringLiteral(":/first_half/angle_right.svg");
    default: return QStringLiteral(":/first_half/angle_obtuse.svg");
    }
}

// Said by screen readers; they name each place without giving the answer away.
const char *const kListNames[] = {"نوع الزاوية اليمنى", "نوع الزاوية الوسطى", "نوع الزاوية اليسرى"};
const char *const kPictureNames[] = {"صورة الزاوية اليمنى", "صورة الزاوية الوسطى", "صورة الزاوية اليسرى"};
} // namespace

AngleClassificationPanel::AngleClassificationPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f4"), QStringLiteral("Command4"), parent),
      m_exercise(generateAngleClassification(context.drawing()))
{
    initAnglePictures();
    for (int i = 0; i < AngleClassificationExercise::kListCount; ++i)
        m_lists << nullptr;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Right to left: place 0 is the right-hand column.
    for (int place = 0; place < AngleClassificationExercise::kListCount; ++place) {
        const int number = m_exercise.pictures[place];
        auto *picture = new PictureBox(pictureFile(number), QStringLiteral("zi[%1]").arg(number),
                                       QString::fromUtf8(kPictureNames[place]), this);
        // Shown at its drawn size, so the angle keeps its shape.
        picture->setFixedSize(picture->sizeHint());
        grid->addWidget(picture, 0, place, Qt::AlignCenter);

        const int index = m_exercise.listUnderPicture[place];
        auto *list = new ChoiceList(QStringLiteral("coz[%1]").arg(index), QString::fromUtf8(kListNames[place]), this);
        list->setMinimumWidth(picture->width() * 2 / 3);
        grid->addWidget(list, 1, place, Qt::AlignHCenter | Qt::AlignTop);
        m_lists[index] = list;
    }
    body()->addStretch(1);
    body()->addLayout(grid);
    body()->addStretch(1);

    // The keyboard follows the judging order, then the confirm button.
    setJudgingOrder(m_lists);
}

void AngleClassificationPanel::Generate()
{
    m_exercise = generateAngleClassification(drawing());
    for (ChoiceList *list : m_lists)
        list->setEntries(m_exercise.entries);
}

void AngleClassificationPanel::Check()
{
    QList<int> selected;
    for (ChoiceList *list : m_lists)
        selected << list->currentIndex();
    finish(checkAngleClassification(m_exercise, selected));
}

} // namespace tamreen
