#include "skills/first_half/triangle_classification_panel.h"

#include "practice/view/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

static void initTrianglePictures() { Q_INIT_RESOURCE(triangle_classification); }

namespace tamreen {
namespace {
// Picture zm(n) and its file.
const char *const kPictureFiles[] = {
    ":/first_half/triangle_acute.svg",       ":/first_half/triangle_right.svg",
    ":/first_half/triangle_obtuse.svg",      ":/first_half/triangle_equilateral.svg",
    ":/first_half/triangle_isosceles.svg",   ":/first_half/triangle_scalene.svg",
};

// Said by screen readers, by place (right, middle, left); they never give the answer away.
const char *const kAngleListNames[] = {"نوع المثلث الأيمن من حيث الزوايا", "نوع المثلث الأوسط من حيث الزوايا",
                                       "نوع المثلث الأيسر من حيث الزوايا"};
const char *const kSideListNames[] = {"نوع المثلث الأيمن من حيث الأضلاع", "نوع المثلث الأوسط من حيث الأضلاع",
                                      "نوع المثلث الأيسر من حيث الأضلاع"};
const char *const kPictureNames[] = {
    "المثلث أ ب ج", "المثلث س ص ع", "المثلث د هـ و",
    "صورة المثلث الأيمن في الصف الثاني", "صورة المثلث الأوسط في الصف الثاني", "صورة المثلث الأيسر في الصف الثاني",
};

// The lists keep the 18-point type but are a little lower than the Arabic font's line
// height asks for, so both rows of triangles fit the screen.
constexpr int kListHeight = 42;
} // namespace

TriangleClassificationPanel::TriangleClassificationPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F5"), QStringLiteral("Command5"), parent),
      m_exercise(generateTriangleClassification(context.drawing()))
{
    initTrianglePictures();
    setTitle(QStringLiteral("Label21"), m_exercise.angleCaption);
    for (int i = 0; i < TriangleClassificationExercise::kListsPerRow; ++i) {
        m_byAngles << nullptr;
        m_bySides << nullptr;
    }

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);

    // One row of pictures with their lists; place 0 is the right-hand column.
    auto addRow = [&](int gridRow, const QList<int> &pictures, const QList<int> &listUnder, QList<ChoiceList *> &lists,
                      const char *const *listNames, const char *listPrefix) {
        for (int place = 0; place < TriangleClassificationExercise::kListsPerRow; ++place) {
            const int number = pictures[place];
            auto *picture = new PictureBox(QString::fromLatin1(kPictureFiles[number]), QStringLiteral("zm[%1]").arg(number),
                                           QString::fromUtf8(kPictureNames[number]), this);
            picture->setFixedSize(picture->sizeHint()); // drawn size: the triangle keeps its shape
            grid->addWidget(picture, gridRow, place, Qt::AlignCenter);

            const int index = listUnder[place];
            auto *list = new ChoiceList(QStringLiteral("%1[%2]").arg(QLatin1String(listPrefix)).arg(index),
                                        QString::fromUtf8(listNames[place]), this);
            list->setFixedHeight(kListHeight);
            list->setMinimumWidth(picture->width() * 2 / 3);
            grid->addWidget(list, gridRow + 1, place, Qt::AlignHCenter | Qt::AlignTop);
            lists[index] = list;
        }
    };
    addRow(0, m_exercise.anglePictures, m_exercise.angleListUnderPicture, m_byAngles, kAngleListNames, "coz1");

    m_sideCaption = new QLabel(m_exercise.sideCaption, this);
    m_sideCaption->setObjectName(QStringLiteral("Label22"));
    m_sideCaption->setFont(exerciseFont(true));
    m_sideCaption->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_sideCaption, 2, 0, 1, TriangleClassificationExercise::kListsPerRow);

    addRow(3, m_exercise.sidePictures, m_exercise.sideListUnderPicture, m_bySides, kSideListNames, "coz2");
    body()->addLayout(grid);
    body()->addStretch(1);

    // The keyboard follows the judging order: coz1(0..2), coz2(0..2), then confirm.
    QList<QWidget *> order;
    for (ChoiceList *list : m_byAngles)
        order << list;
    for (ChoiceList *list : m_bySides)
        order << list;
    setJudgingOrder(order);
}

void TriangleClassificationPanel::Generate()
{
    m_exercise = generateTriangleClassification(drawing());
    for (int i = 0; i < TriangleClassificationExercise::kListsPerRow; ++i) {
        m_byAngles[i]->setEntries(m_exercise.angleEntries);
        m_bySides[i]->setEntries(m_exercise.sideEntries);
    }
}

void TriangleClassificationPanel::Check()
{
    QList<int> byAngles, bySides;
    for (ChoiceList *list : m_byAngles)
        byAngles << list->currentIndex();
    for (ChoiceList *list : m_bySides)
        bySides << list->currentIndex();
    finish(checkTriangleClassification(m_exercise, byAngles, bySides));
}

} // namespace tamreen
