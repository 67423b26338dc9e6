#pragma once

#include "skills/second_half/fraction_division_problem.h"
#include "practice/view/skill_panel.h"

namespace tamreen {

class FractionLabel;

// F2: a fraction of a fraction named in words, and a board cut into pieces.
class FractionDivisionProblemPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit FractionDivisionProblemPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    const FractionDivisionProblemExercise &exercise() const { return m_exercise; }
    QString describeExercise() const override { return describeFractionDivisionProblem(m_exercise); }
    Solution workedSolution() const override { return solveFractionDivisionProblem(m_exercise); }

protected:
    void Check() override;

private:
    FractionDivisionProblemExercise m_exercise;
    QLabel *m_words = nullptr;         // ap2(0)
    FractionLabel *m_board = nullptr;  // ap2(1) / ap2(2)
    FractionLabel *m_piece = nullptr;  // ap2(3) / ap2(4)
};

} // namespace tamreen
