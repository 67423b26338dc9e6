#include "skills/first_half/parallel_lines_panel.h"

#include "skills/first_half/parallel_lines_texts.h"

static void initParallelLinesPictures() { Q_INIT_RESOURCE(parallel_lines); }

namespace tamreen {
namespace {
// The grid of parallel_lines_table.svg, in its own pixels: the header column at the
// right, the header row at the top, then the body cells the lists sit in.
constexpr int kHeaderColumnWidth = 121;
constexpr int kColumnWidth = 173;
constexpr int kHeaderRowHeight = 40;
constexpr int kRowHeight = 52;
// Lower than the Arabic font's line height asks for, so figure and table fit the screen.
constexpr int kListHeight = 44;
} // namespace

ParallelLinesPanel::ParallelLinesPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f8"), QStringLiteral("Command6"), parent),
      m_exercise(generateParallelLines(context.drawing()))
{
    namespace t = parallel_lines_texts;
    initParallelLinesPictures();
    setTitle(QStringLiteral("Label23"), t::kCaption);

    auto *figure = new PictureBox(QStringLiteral(":/first_half/parallel_lines_figure.svg"), QStringLiteral("zm[6]"),
                                  t::kFigureName.toString(), this);
    figure->setFixedSize(figure->sizeHint()); // drawn size: the slopes stay as drawn
    body()->addWidget(figure, 0, Qt::AlignHCenter);

    auto *table = new PictureBox(QStringLiteral(":/first_half/parallel_lines_table.svg"), QStringLiteral("zm[7]"),
                                 t::kTableName.toString(), this);
    table->setFixedSize(table->sizeHint());
    // The lists lie over the body cells: a grid on the table picture, cut as the picture
    // is. Right to left, grid column 0 is the header column at the right.
    auto *cells = new QGridLayout(table);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    cells->setColumnMinimumWidth(0, kHeaderColumnWidth);
    cells->setRowMinimumHeight(0, kHeaderRowHeight);
    for (int column = 1; column <= ParallelLinesExercise::kColumns; ++column)
        cells->setColumnMinimumWidth(column, kColumnWidth);
    for (int row = 1; row <= ParallelLinesExercise::kRows; ++row)
        cells->setRowMinimumHeight(row, kRowHeight);

    for (int row = 0; row < ParallelLinesExercise::kRows; ++row) {
        for (int column = 0; column < ParallelLinesExercise::kColumns; ++column) {
            const int index = m_exercise.cellList[row * ParallelLinesExercise::kColumns + column];
            // Said by screen readers: the two lines of the cell.
            const QString name = t::kCellName.toString().arg(m_exercise.rowLines[row], m_exercise.columnLines[column]);
            ChoiceList *list = addChoiceList(u"coz3", index, name);
            list->setFixedSize(kColumnWidth - 16, kListHeight);
            cells->addWidget(list, row + 1, column + 1, Qt::AlignCenter);
        }
    }
    body()->addWidget(table, 0, Qt::AlignHCenter);
    body()->addStretch(1);

    setJudgingOrder(listsByIndex(u"coz3"));
}

void ParallelLinesPanel::Generate()
{
    m_exercise = generateParallelLines(drawing());
    fillChoices(u"coz3", m_exercise.entries);
    expectChoices(u"coz3", m_exercise.expected);
}

void ParallelLinesPanel::Check() { finish(checkParallelLines(m_exercise, choices(u"coz3"))); }

} // namespace tamreen
