#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/fraction_word_problems.h"

#include <array>

namespace tamreen {

// Panel "F2": two word problems, a sum of two shares and what is left of a strip of
// cloth, with the drawn fractions standing inside the sentences (answers Tk4(0)/Tk4(1)
// and Tk4(2)/Tk4(3)).
class FractionWordProblemsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit FractionWordProblemsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    QString describeExercise() const override { return describeFractionWordProblems(m_exercise); }
    Solution workedSolution() const override { return solveFractionWordProblems(m_exercise); }
    const FractionWordProblemsExercise &exercise() const { return m_exercise; }

protected:
    void Check() override;

private:
    FractionWordProblemsExercise m_exercise;
    std::array<FractionLabel *, 4> m_fractions{}; // ap4(0)/ap4(1) .. ap4(6)/ap4(7)
};

} // namespace tamreen
