/*
 * Lays out the three angle pictures with a choice list under each, then fills and judges those
 * lists from the exercise it holds. The constructor fixes the layout once from the exercise's
 * picture order, and Generate renews only the entries and the expected positions.
 */
#include "skills/first_half/angle_classification_panel.h"

#include "skills/first_half/angle_classification_texts.h"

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
} // namespace

AngleClassificationPanel::AngleClassificationPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f4"), QStringLiteral("Command4"), parent),
      m_exercise(generateAngleClassification(context.drawing()))
{
    namespace t = angle_classification_texts;
    // Must run before the first PictureBox is given a path inside that resource. The helper stands
    // outside the namespace because Q_INIT_RESOURCE cannot be used within one.
    initAnglePictures();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Right to left: place 0 is the right-hand column.
    for (int place = 0; place < AngleClassificationExercise::kListCount; ++place) {
        const int number = m_exercise.pictures[place];
        auto *picture = new PictureBox(pictureFile(number), arrayName(u"zi", number), t::kPictureNames[place].toString(),
                                       this);
        // Shown at its drawn size, so the angle keeps its shape.
        picture->setFixedSize(picture->sizeHint());
        grid->addWidget(picture, 0, place, Qt::AlignCenter);

        // The list keeps its own index, not its place: the right-hand column, place 0, gets coz(1)
        // under zi(0).
        ChoiceList *list = addChoiceList(u"coz", m_exercise.listUnderPicture[place], t::kListNames[place]);
        list->setMinimumWidth(picture->width() * 2 / 3);
        grid->addWidget(list, 1, place, Qt::AlignHCenter | Qt::AlignTop);
    }
    body()->addStretch(1);
    body()->addLayout(grid);
    body()->addStretch(1);

    // The lists were added as coz(1), coz(0), coz(2), whereas the checker judges them from coz(0)
    // upwards.
    setJudgingOrder(listsByIndex(u"coz"));
}

void AngleClassificationPanel::Generate()
{
    m_exercise = generateAngleClassification(drawing());
    fillChoices(u"coz", m_exercise.entries);
    // Expected values are positions in the entries just filled in, so both calls must use the same
    // exercise.
    expectChoices(u"coz", m_exercise.expected);
}

void AngleClassificationPanel::Check() { finish(checkAngleClassification(m_exercise, choices(u"coz"))); }

} // namespace tamreen
