#include "skills/first_half/parallel_lines_panel.h"

#include "practice/view/widgets.h"

#include <QGridLayout>
#include <QPushButton>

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
    initParallelLinesPictures();
    setTitle(QStringLiteral("Label23"), m_exercise.caption);
    for (int i = 0; i < ParallelLinesExercise::kListCount; ++i)
        m_lists << nullptr;

    auto *figure = new PictureBox(QStringLiteral(":/first_half/parallel_lines_figure.svg"), QStringLiteral("zm[6]"),
                                  QStringLiteral("خمسة مستقيمات مسماة بحروف أطرافها"), this);
    figure->setFixedSize(figure->sizeHint()); // drawn size: the slopes stay as drawn
    body()->addWidget(figure, 0, Qt::AlignHCenter);

    auto *table = new PictureBox(QStringLiteral(":/first_half/parallel_lines_table.svg"), QStringLiteral("zm[7]"),
                                 QStringLiteral("جدول المستقيمات المتوازية"), this);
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
            // Said by screen readers: the two lines of the cell, e.g. "المستقيم أب مع المستقيم جـد".
            const QString name = QStringLiteral("المستقيم %1 مع المستقيم %2")
                                     .arg(m_exercise.rowLines[row], m_exercise.columnLines[column]);
            auto *list = new ChoiceList(QStringLiteral("coz3[%1]").arg(index), name, table);
            list->setFixedSize(kColumnWidth - 16, kListHeight);
            cells->addWidget(list, row + 1, column + 1, Qt::AlignCenter);
            m_lists[index] = list;
        }
    }
    body()->addWidget(table, 0, Qt::AlignHCenter);
    body()->addStretch(1);

    // The keyboard follows the judging order coz3(0) .. coz3(5), then confirm.
    setJudgingOrder(m_lists);
}

void ParallelLinesPanel::Generate()
{
    m_exercise = generateParallelLines(drawing());
    for (ChoiceList *list : m_lists)
        list->setEntries(m_exercise.entries);
}

void ParallelLinesPanel::Check()
{
    QList<int> selected;
    for (ChoiceList *list : m_lists)
        selected << list->currentIndex();
    finish(checkParallelLines(m_exercise, selected));
}

} // namespace tamreen
