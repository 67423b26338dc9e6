#include "skills/first_half/quadrilateral_properties_panel.h"

#include "practice/view/widgets.h"

#include <QGridLayout>
#include <QPushButton>

static void initQuadrilateralPictures() { Q_INIT_RESOURCE(quadrilateral_properties); }

namespace tamreen {
namespace {
// The grid of quadrilateral_table.svg, in its own pixels: the headings' column at the
// right, the answers' column at the left, seven rows.
constexpr int kHeadingColumnWidth = 190;
constexpr int kAnswerColumnWidth = 410;
constexpr int kRowHeight = 40;
// Seven rows must fit under the figure: the lists use a smaller type than the
// exercise texts, still larger than the screen's own.
constexpr int kListPointSize = 13;
} // namespace

QuadrilateralPropertiesPanel::QuadrilateralPropertiesPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f9"), QStringLiteral("Command8"), parent),
      m_exercise(generateQuadrilateralProperties(context.drawing()))
{
    initQuadrilateralPictures();
    setTitle(QStringLiteral("Label24"), m_exercise.caption);

    auto *figure = new PictureBox(QStringLiteral(":/first_half/quadrilateral_figure.svg"), QStringLiteral("zm[8]"),
                                  QStringLiteral("الشكل الرباعي س ص ع ط"), this);
    figure->setFixedSize(figure->sizeHint()); // drawn size: the letters keep their shape
    body()->addWidget(figure, 0, Qt::AlignHCenter);

    auto *table = new PictureBox(QStringLiteral(":/first_half/quadrilateral_table.svg"), QStringLiteral("zm[9]"),
                                 QStringLiteral("جدول خصائص الشكل الرباعي"), this);
    table->setFixedSize(table->sizeHint());
    // The lists stand in the empty left-hand column: a grid on the table picture, cut as
    // the picture is. Right to left, grid column 0 is the headings' column.
    auto *cells = new QGridLayout(table);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    cells->setColumnMinimumWidth(0, kHeadingColumnWidth);
    cells->setColumnMinimumWidth(1, kAnswerColumnWidth);
    QFont listFont = exerciseFont(false);
    listFont.setPointSize(kListPointSize);
    for (int row = 0; row < QuadrilateralPropertiesExercise::kRowCount; ++row) {
        cells->setRowMinimumHeight(row, kRowHeight);
        // Said by screen readers: the row's heading.
        auto *list = new ChoiceList(QStringLiteral("coz4[%1]").arg(row), m_exercise.headings[row], table);
        list->setFont(listFont);
        list->setFixedSize(kAnswerColumnWidth - 24, kRowHeight - 6);
        // Each list's expected position is part of the table's design; drawing a new
        // exercise leaves it alone.
        list->setExpectedAnswer(m_exercise.expectedAnswers[row]);
        cells->addWidget(list, row, 1, Qt::AlignCenter);
        m_lists << list;
    }
    body()->addWidget(table, 0, Qt::AlignHCenter);
    body()->addStretch(1);

    // The keyboard follows the judging order, top to bottom, then confirm.
    setJudgingOrder(m_lists);
}

void QuadrilateralPropertiesPanel::Generate()
{
    m_exercise = generateQuadrilateralProperties(drawing());
    for (ChoiceList *list : m_lists)
        list->setEntries(m_exercise.entries);
}

void QuadrilateralPropertiesPanel::Check()
{
    QList<int> selected;
    for (ChoiceList *list : m_lists)
        selected << list->currentIndex();
    finish(checkQuadrilateralProperties(m_exercise, selected));
}

} // namespace tamreen
