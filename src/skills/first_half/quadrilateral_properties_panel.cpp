#include "skills/first_half/quadrilateral_properties_panel.h"

#include "skills/first_half/quadrilateral_properties_texts.h"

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
    namespace t = quadrilateral_properties_texts;
    initQuadrilateralPictures();
    setTitle(QStringLiteral("Label24"), t::kCaption);

    auto *figure = new PictureBox(QStringLiteral(":/first_half/quadrilateral_figure.svg"), QStringLiteral("zm[8]"),
                                  t::kFigureName.toString(), this);
    figure->setFixedSize(figure->sizeHint()); // drawn size: the letters keep their shape
    body()->addWidget(figure, 0, Qt::AlignHCenter);

    auto *table = new PictureBox(QStringLiteral(":/first_half/quadrilateral_table.svg"), QStringLiteral("zm[9]"),
                                 t::kTableName.toString(), this);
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
        ChoiceList *list = addChoiceList(u"coz4", row, t::kHeadings[row]);
        list->setFont(listFont);
        list->setFixedSize(kAnswerColumnWidth - 24, kRowHeight - 6);
        // Each list's expected position is part of the table's design; drawing a new
        // exercise leaves it alone.
        list->setExpectedAnswer(m_exercise.expectedAnswers[row]);
        cells->addWidget(list, row, 1, Qt::AlignCenter);
    }
    body()->addWidget(table, 0, Qt::AlignHCenter);
    body()->addStretch(1);

    setJudgingOrder(listsByIndex(u"coz4"));
}

void QuadrilateralPropertiesPanel::Generate()
{
    m_exercise = generateQuadrilateralProperties(drawing());
    fillChoices(u"coz4", m_exercise.entries);
}

void QuadrilateralPropertiesPanel::Check() { finish(checkQuadrilateralProperties(m_exercise, choices(u"coz4"))); }

} // namespace tamreen
