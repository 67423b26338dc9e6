// What every second-half panel says about the exercise on show: its description and its
// worked solution belong to that exercise (the solution's answer, put into the panel's
// own fields, is judged correct there), and the solution reads whole in the solution
// view at the panel's width.

#include "practice/view/solution_view.h"
#include "skills/second_half/second_half_panels.h"

#include "picture_panel_support.h"

#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tamreen {
namespace {

using namespace testing;

// The one panel whose answer is an option button rather than boxes.
constexpr int kPlaceValuePosition = 8;

void enterAnswer(SkillPanel &panel, int position, const QStringList &answer)
{
    if (position == kPlaceValuePosition) {
        auto *option = child<QRadioButton>(panel, QStringLiteral("o[%1]").arg(answer.value(0)));
        ASSERT_NE(option, nullptr);
        option->click();
        return;
    }
    for (int field = 0; field < answer.size(); ++field) {
        AnswerBox *box = panel.box(field);
        ASSERT_NE(box, nullptr) << "field " << field;
        box->setText(answer[field]);
    }
}

// Each panel a window of its own, as the tests show them.
std::vector<std::unique_ptr<SkillPanel>> ownedPanels(PracticeContext &ctx)
{
    std::vector<std::unique_ptr<SkillPanel>> owned;
    for (SkillPanel *panel : createSecondHalfPanels(ctx, nullptr))
        owned.emplace_back(panel);
    return owned;
}

// Every step of the view inside its page, no label narrower than its text, no line of
// maths wider than the view (it wraps instead of scrolling sideways).
void expectSolutionReadable(SolutionView &view)
{
    QApplication::processEvents();
    QWidget *page = view.widget();
    ASSERT_NE(page, nullptr);
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        EXPECT_TRUE(page->rect().contains(placeIn(widget, *page))) << widget->objectName().toStdString();
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    for (QWidget *maths : page->findChildren<QWidget *>(QStringLiteral("stepMaths")))
        for (QWidget *term : maths->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(maths->rect().contains(term->geometry())) << "a term beyond its line's edge";
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

TEST(SecondHalfTeaching, EveryPanelDescribesAndSolvesTheExerciseOnShow)
{
    FakePracticeContext ctx(27);
    const auto panels = ownedPanels(ctx);
    ASSERT_EQ(panels.size(), 12u);
    for (size_t position = 0; position < panels.size(); ++position) {
        SkillPanel &panel = *panels[position];
        SCOPED_TRACE(panel.objectName().toStdString());
        ctx.panel = &panel;
        EXPECT_TRUE(panel.describeExercise().isEmpty()) << "nothing drawn yet";
        EXPECT_TRUE(panel.workedSolution().isEmpty());
        showPanel(panel);

        // Two exercises in a row: after the first is solved the panel draws the next,
        // and the hooks follow it.
        for (int round = 0; round < 2; ++round) {
            if (round == 0)
                panel.newExercise();
            const QString description = panel.describeExercise();
            const Solution solution = panel.workedSolution();
            EXPECT_FALSE(description.isEmpty());
            EXPECT_FALSE(description.contains(QLatin1Char('\n')));
            ASSERT_FALSE(solution.isEmpty());

            const qsizetype verdicts = ctx.verdicts.size();
            enterAnswer(panel, int(position), solution.answer);
            confirm(panel);
            ASSERT_EQ(ctx.verdicts.size(), verdicts + 1) << "no refusal";
            EXPECT_TRUE(ctx.verdicts.last()) << solution.answer.join(QLatin1Char('|')).toStdString();
        }
        panel.hide();
    }
}

TEST(SecondHalfTeaching, EverySolutionReadsWholeAtThePanelsWidth)
{
    FakePracticeContext ctx(3);
    const auto panels = ownedPanels(ctx);
    for (const auto &panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->newExercise();
        for (const QSize room : {kPanelSize, QSize(420, 600)}) {
            SolutionView view;
            view.resize(room);
            view.show();
            view.setSolution(panel->workedSolution(), true);
            expectSolutionReadable(view);
            saveShot(view, QStringLiteral("solution_%1_%2.png").arg(panel->objectName()).arg(room.width()));
        }
    }
}

} // namespace
} // namespace tamreen
