/*
 * Lays out two rows of three triangle pictures with a choice list under each, and passes the
 * chosen positions on for judging. The constructor builds the grid once from the exercise's
 * tables; Generate only refills the lists and sets what they expect, which works because the
 * exercise places its pictures the same way each time. The array names coz1 and coz2 tie the steps
 * together and must match wherever they are used.
 */
#include "skills/first_half/triangle_classification_panel.h"

#include "skills/first_half/triangle_classification_texts.h"

#include <QLabel>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside tamreen.
static void initTrianglePictures() { Q_INIT_RESOURCE(triangle_classification); }

namespace tamreen {
namespace {
// Picture zm(n) and its file.
const char *const kPictureFiles[] = {
    ":/first_half/triangle_acute.svg",       ":/first_half/triangle_right.svg",
    ":/first_half/triangle_obtuse.svg",      ":/first_half/triangle_equilateral.svg",
    ":/first_half/triangle_isosceles.svg",   ":/first_half/triangle_scalene.svg",
};

// The lists keep the 18-point type but are a little lower than the Arabic font's line
// height asks for, so both rows of triangles fit the screen.
constexpr int kListHeight = 42;
} // namespace

// The exercise is generated in the initializer list because the grid below indexes its picture and
// list tables, which are empty in a default-constructed exercise.
TriangleClassificationPanel::TriangleClassificationPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F5"), QStringLiteral("Command5"), parent),
      m_exercise(generateTriangleClassification(context.drawing()))
{
    namespace t = triangle_classification_texts;
    initTrianglePictures();
    setTitle(QStringLiteral("Label21"), t::kAngleCaption);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);

    // One row of pictures with their lists; place 0 is the right-hand column.
    const auto addPictureRow = [&](int gridRow, const QList<int> &pictures, const QList<int> &listUnder,
                                   const QStringView *listNames, QStringView array) {
        for (int place = 0; place < TriangleClassificationExercise::kListsPerRow; ++place) {
            const int number = pictures[place];
            auto *picture = new PictureBox(QString::fromLatin1(kPictureFiles[number]), arrayName(u"zm", number),
                                           t::kPictureNames[number].toString(), this);
            // setFixedSize also resizes the widget, so width() below already returns the final
            // width: a picture 150 wide gives a list at least 100 wide.
            picture->setFixedSize(picture->sizeHint()); // drawn size: the triangle keeps its shape
            grid->addWidget(picture, gridRow, place, Qt::AlignCenter);

            // List number and spoken name follow different orders: the upper right-hand list is
            // coz1(1) but takes listNames[0], the name for the right-hand triangle.
            ChoiceList *list = addChoiceList(array, listUnder[place], listNames[place]);
            list->setFixedHeight(kListHeight);
            list->setMinimumWidth(picture->width() * 2 / 3);
            grid->addWidget(list, gridRow + 1, place, Qt::AlignHCenter | Qt::AlignTop);
        }
    };
    addPictureRow(0, m_exercise.anglePictures, m_exercise.angleListUnderPicture, t::kAngleListNames, u"coz1");

    QLabel *sides = caption(t::kSideCaption, QStringLiteral("Label22"));
    sides->setFont(exerciseFont(true));
    sides->setAlignment(Qt::AlignCenter);
    // Each group takes two grid rows, pictures over lists: 0 and 1, then 3 and 4, with this
    // caption across row 2.
    grid->addWidget(sides, 2, 0, 1, TriangleClassificationExercise::kListsPerRow);

    addPictureRow(3, m_exercise.sidePictures, m_exercise.sideListUnderPicture, t::kSideListNames, u"coz2");
    body()->addLayout(grid);
    body()->addStretch(1);

    // coz1(0..2), then coz2(0..2), then confirm.
    setJudgingOrder(listsByIndex(u"coz1") + listsByIndex(u"coz2"));
}

void TriangleClassificationPanel::Generate()
{
    m_exercise = generateTriangleClassification(drawing());
    fillChoices(u"coz1", m_exercise.angleEntries);
    fillChoices(u"coz2", m_exercise.sideEntries);
    expectChoices(u"coz1", m_exercise.expectedByAngles);
    expectChoices(u"coz2", m_exercise.expectedBySides);
}

void TriangleClassificationPanel::Check()
{
    finish(checkTriangleClassification(m_exercise, choices(u"coz1"), choices(u"coz2")));
}

} // namespace tamreen
