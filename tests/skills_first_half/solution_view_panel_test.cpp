// The worked solutions of the first-half skills as the child sees them: each panel
// hands on the exercise on show and its solution, which the panel itself judges
// correct; every solution reads whole in the solution view, beside the panel, at its
// room on the screen; with TAMREEN_SHOT_DIR set, each is saved there too (steps only,
// and with the answer), at the zoom Qt is given (QT_SCALE_FACTOR=1.5 as the Zoom
// setting sets it).

#include "skills/first_half/add_subtract_fractions.h"
#include "skills/first_half/angle_classification.h"
#include "skills/first_half/equivalent_fractions.h"
#include "skills/first_half/fraction_word_problems.h"
#include "skills/first_half/order_fractions.h"
#include "skills/first_half/parallel_lines.h"
#include "skills/first_half/quadrilateral_properties.h"
#include "skills/first_half/read_write_fractions.h"
#include "skills/first_half/triangle_classification.h"
#include "skills/first_half/first_half_panels.h"
#include "support/fake_practice.h"
#include "support/solution_look.h"

#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

struct Skill {
    const char *file;
    std::function<Solution(Drawing &)> solve;
};

const Skill kSkills[] = {
    {"read_write_fractions", [](Drawing &d) { return solveReadWriteFractions(generateReadWriteFractions(d)); }},
    {"equivalent_fractions", [](Drawing &d) { return solveEquivalentFractions(generateEquivalentFractions(d)); }},
    {"order_fractions", [](Drawing &d) { return solveOrderFractions(generateOrderFractions(d)); }},
    {"add_subtract_fractions", [](Drawing &d) { return solveAddSubtractFractions(generateAddSubtractFractions(d)); }},
    {"fraction_word_problems", [](Drawing &d) { return solveFractionWordProblems(generateFractionWordProblems(d)); }},
    {"angle_classification", [](Drawing &d) { return solveAngleClassification(generateAngleClassification(d)); }},
    {"triangle_classification",
     [](Drawing &d) { return solveTriangleClassification(generateTriangleClassification(d)); }},
    {"parallel_lines", [](Drawing &d) { return solveParallelLines(generateParallelLines(d)); }},
    {"quadrilateral_properties",
     [](Drawing &d) { return solveQuadrilateralProperties(generateQuadrilateralProperties(d)); }},
};

// Where each answer of a solution goes on the panel of list position p: the lists of
// the picture panels by array, in the order the answer holds them; the boxes by index.
const QList<QStringList> kListArrays = {{}, {}, {}, {}, {}, {"coz"}, {"coz1", "coz2"}, {"coz3"}, {"coz4"}};

void enterAnswer(SkillPanel &panel, const QStringList &arrays, const QStringList &answer)
{
    if (arrays.isEmpty()) {
        for (int i = 0; i < answer.size(); ++i)
            if (AnswerBox *box = panel.box(i))
                box->setText(answer[i]);
        return;
    }
    int at = 0;
    for (const QString &array : arrays) {
        for (int i = 0;; ++i) {
            auto *list = panel.findChild<ChoiceList *>(QStringLiteral("%1[%2]").arg(array).arg(i));
            if (!list)
                break;
            list->setCurrentIndex(answer.value(at++).toInt());
        }
    }
    EXPECT_EQ(at, answer.size()) << "every answer has its list";
}

// The room a solution gets beside the first-half panel.
constexpr QSize kRoom(480, kFirstHalfPanelSize.height());

} // namespace

TEST(FirstHalfSolutions, EachPanelHandsOnItsExerciseAndJudgesItsSolutionCorrect)
{
    FakePracticeContext ctx(77);
    QWidget parent;
    const QList<SkillPanel *> panels = createFirstHalfPanels(ctx, &parent);
    ASSERT_EQ(panels.size(), kListArrays.size());
    for (int p = 0; p < panels.size(); ++p) {
        SkillPanel &panel = *panels[p];
        SCOPED_TRACE(panel.objectName().toStdString());
        if (kListArrays[p].isEmpty()) {
            // A drawn exercise before its first draw (the picture panels hold their fixed one).
            EXPECT_TRUE(panel.describeExercise().isEmpty()) << "nothing drawn yet";
            EXPECT_TRUE(panel.workedSolution().isEmpty());
        }
        ctx.panel = &panel;
        for (int round = 0; round < 5; ++round) {
            panel.newExercise(false);
            EXPECT_FALSE(panel.describeExercise().isEmpty());
            const Solution solution = panel.workedSolution();
            ASSERT_FALSE(solution.isEmpty());
            enterAnswer(panel, kListArrays[p], solution.answer);
            ctx.verdicts.clear();
            panel.confirmButton()->click();
            EXPECT_TRUE(ctx.recorded.shown.isEmpty()) << ctx.recorded.shown.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(ctx.verdicts, QList<bool>{true});
        }
    }
}

TEST(FirstHalfSolutions, EverySolutionReadsWholeInTheView)
{
    const QString zoom = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const Skill &skill : kSkills) {
        SCOPED_TRACE(skill.file);
        // A few fixed draws: the same pictures on every run.
        SeededRandomSource source(2027);
        Drawing drawing(source);
        for (int draw = 0; draw < 3; ++draw) {
            const Solution solution = skill.solve(drawing);
            for (const bool answer : {false, true}) {
                SolutionView view;
                view.resize(kRoom);
                view.show();
                view.setSolution(solution, answer);
                expectWholeSolutionReadable(view);
                if (draw == 0)
                    saveShot(*view.widget(), QStringLiteral("solution_%1_%2_zoom%3.png")
                                       .arg(QLatin1String(skill.file), answer ? "answer" : "steps", zoom));
            }
        }
    }
}
