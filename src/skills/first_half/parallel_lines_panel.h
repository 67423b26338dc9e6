#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/parallel_lines.h"

namespace tamreen {

// Panel f8: a figure of five named lines over a table of six pairs, a list coz3(...)
// in each body cell of the table (the list numbers do not follow the cells).
class ParallelLinesPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit ParallelLinesPanel(PracticeContext &context, QWidget *parent = nullptr);
    void Generate() override;
    QString describeExercise() const override { return describeParallelLines(m_exercise); }
    Solution workedSolution() const override { return solveParallelLines(m_exercise); }

protected:
    void Check() override;

private:
    ParallelLinesExercise m_exercise;
};

} // namespace tamreen
