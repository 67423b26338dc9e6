#pragma once

#include "practice/view/skill_panel.h"
#include "skills/first_half/add_subtract_fractions.h"

#include <array>

namespace tamreen {

// Panel "F3": a sum and a difference of two proper fractions, each answered as a
// fraction (boxes Tk3(0)/Tk3(1) the sum, Tk3(2)/Tk3(3) the difference).
class AddSubtractFractionsPanel : public SkillPanel {
    Q_OBJECT
public:
    explicit AddSubtractFractionsPanel(PracticeContext &context, QWidget *parent = nullptr);

    void Generate() override;
    QString describeExercise() const override { return describeAddSubtractFractions(m_exercise); }
    Solution workedSolution() const override { return solveAddSubtractFractions(m_exercise); }
    const AddSubtractFractionsExercise &exercise() const { return m_exercise; }

protected:
    void Check() override;

private:
    AddSubtractFractionsExercise m_exercise;
    std::array<FractionLabel *, 4> m_fractions{}; // ap3(0)/ap3(1) .. ap3(6)/ap3(7)
};

} // namespace tamreen
